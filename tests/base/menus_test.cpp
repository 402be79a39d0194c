// Menus and input on the in-memory screen with scripted keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/menus.h"

namespace {

struct MenuTest : ::testing::Test {
    void SetUp() override {
        mem_reset();
        con_start();
    }
};

const char* const FIVE[] = {"Continue", "Add coach", "Remove coach", "Change Name", "Coaching mode"};
const char* const TWELVE[] = {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a12"};

// A numbered list of n entries registered as list type 36 for the duration of a test.
int list_n = 0;
int build_numbers(int, int* items, int cap) {
    int e = std::min(list_n, cap);
    for (int i = 0; i < e; i++) items[i] = i;
    return e;
}
void number_text(int item, int, char* line, int cap) { std::snprintf(line, cap, "Entry %03d", item + 1); }
void use_numbers(int n) {
    list_n = n;
    set_list_kind(36, {build_numbers, number_text, nullptr, nullptr, nullptr});
}

}  // namespace

TEST_F(MenuTest, GeteventFoldsKeysAndSequences) {
    struct Case {
        std::initializer_list<int> keys;
        int want;
    } cases[] = {
        {{'a'}, 'A'},
        {{'Z'}, 'Z'},
        {{10}, K_ENTER},
        {{RK_DOWN}, K_DOWN},
        {{RK_A1}, K_HOME},
        {{RK_C3}, K_PGDN},
        {{27, 'O', 'A'}, K_UP},
        {{27, 'O', 'r'}, K_DOWN},
        {{27, 'O', 'y'}, K_PGUP},
        {{27, 'O', 'z'}, 'z'},           // unknown after O: returned as read
        {{27, '[', '1', '~'}, K_HOME},
        {{27, '[', '6', '~'}, K_PGDN},
        {{27, '[', 'A', 'x'}, 'A'},      // the key after the sequence is its terminator
        {{27, 'q', '5'}, '5'},           // Esc and an unknown follower are both swallowed
        {{RK_BACKSPACE}, RK_BACKSPACE},  // other terminal keys pass through
    };
    for (const Case& c : cases) {
        mem_reset();
        mem_keys(c.keys);
        EXPECT_EQ(getevent(), c.want);
        EXPECT_EQ(mem_keys_left(), 0);
    }
}

TEST_F(MenuTest, MenuChoosesByEnterDigitsAndWraps) {
    mem_keys({K_ENTER});
    EXPECT_EQ(menu(5, FIVE), 1);
    mem_keys({'4'});
    EXPECT_EQ(menu(5, FIVE), 4);
    mem_keys({RK_LEFT, 10});  // wraps from the first item to the last
    EXPECT_EQ(menu(5, FIVE), 5);
    mem_keys({RK_RIGHT, RK_RIGHT, RK_RIGHT, RK_RIGHT, RK_RIGHT, 10});  // and back to the first
    EXPECT_EQ(menu(5, FIVE), 1);
    mem_keys({9, 'x', '6', 10});  // Tab moves, other keys and digits past n are ignored
    EXPECT_EQ(menu(5, FIVE), 2);
}

TEST_F(MenuTest, MenuDrawsItemsInTheirColumnsAndClearsTheRow) {
    mem_keys({'9'});  // not an item: ignored; the script then runs out
    EXPECT_THROW(menu(5, FIVE), ScriptExhausted);
    std::string row = mem_row(22);
    EXPECT_EQ(row.substr(0, 8), "Continue");
    EXPECT_EQ(row.substr(16, 9), "Add coach");
    EXPECT_EQ(row.substr(64), "Coaching mode");
    EXPECT_TRUE(mem_bold_at(22, 0));  // the current item is highlighted
    mem_keys({10});
    menu(5, FIVE);
    EXPECT_EQ(mem_row(22), "");
}

TEST_F(MenuTest, LongMenuShowsOnlyTheCurrentItem) {
    mem_keys({RK_RIGHT, RK_RIGHT});
    EXPECT_THROW(menu(12, TWELVE), ScriptExhausted);
    EXPECT_EQ(mem_row(22), std::string(12, ' ') + "a3");
    mem_keys({'9'});  // digits reach items 1..9 only
    EXPECT_EQ(menu(12, TWELVE), 9);
    mem_keys({RK_LEFT, RK_LEFT, 10});
    EXPECT_EQ(menu(12, TWELVE), 11);
}

TEST_F(MenuTest, Menu2EmptyListReturnsZeroWithoutAKey) {
    use_numbers(0);
    EXPECT_EQ(menu2(36, -1, "Nothing here", 0, nullptr, nullptr), 0);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(mem_row(0), "Nothing here");
}

TEST_F(MenuTest, Menu2ShortListHasNoScrollHints) {
    use_numbers(5);
    mem_keys({RK_DOWN, RK_DOWN, 10});
    EXPECT_EQ(menu2(36, -1, "Pick", 1, nullptr, nullptr), 3);
    EXPECT_EQ(mem_row(4), "Done");
    EXPECT_EQ(mem_row(5), "Entry 001");
    EXPECT_EQ(mem_row(3), "");
    EXPECT_EQ(mem_row(20), "");
}

TEST_F(MenuTest, Menu2ScrollsPagesAndClamps) {
    use_numbers(40);
    int top = 0, sel = 0;
    // Down past the window scrolls one line.
    mem_keys({'3', RK_DOWN, 10});  // page down: selected 17, top 17; then 18
    EXPECT_EQ(menu2(36, -1, "Pick", 0, &top, &sel), 18);
    EXPECT_EQ(top, 17);
    EXPECT_EQ(mem_row(3), "Scroll up");
    EXPECT_EQ(mem_row(20), "Scroll down");
    EXPECT_EQ(mem_row(4), "Entry 017");

    // End clamps the window to the last 16 entries; Home goes back to the first.
    mem_keys({RK_END, 10});
    EXPECT_EQ(menu2(36, -1, "Pick", 0, &top, &sel), 40);
    EXPECT_EQ(top, 25);
    EXPECT_EQ(mem_row(19), "Entry 040");
    EXPECT_EQ(mem_row(20), "");
    mem_keys({'7', 10});
    EXPECT_EQ(menu2(36, -1, "Pick", 0, &top, &sel), 1);
    EXPECT_EQ(top, 1);

    // Past either end the selection stays on the list.
    mem_keys({RK_UP, RK_UP, 10});
    EXPECT_EQ(menu2(36, -1, "Pick", 0, nullptr, nullptr), 1);
    mem_keys({'1', RK_DOWN, '3', 10});
    EXPECT_EQ(menu2(36, -1, "Pick", 0, nullptr, nullptr), 40);
    // Page up from near the top stops at the first entry.
    mem_keys({RK_DOWN, RK_DOWN, RK_PPAGE, 10});
    EXPECT_EQ(menu2(36, -1, "Pick", 0, nullptr, nullptr), 1);
}

TEST_F(MenuTest, Menu2RemembersItsPlaceAndExtraEntries) {
    use_numbers(30);
    int top = 10, sel = 12;
    mem_keys({10});
    EXPECT_EQ(menu2(36, -1, "Pick", 3, &top, &sel), 12);  // dn 3 means Done and Cancel
    EXPECT_EQ(mem_row(4), "Entry 008");                   // entry 10 = list item 8
    top = 1;
    sel = 2;
    mem_keys({10});
    EXPECT_EQ(menu2(36, -1, "Pick", 3, &top, &sel), 2);
    EXPECT_EQ(mem_row(4), "Done");
    EXPECT_EQ(mem_row(5), "Cancel");
}

TEST_F(MenuTest, Menu2TeamListReturnsTeamIndexAfterExtras) {
    NTEAMS = TNTEAMS = 6;
    NPLAYERS = 6 * 65;
    NDIVS = 1;
    CLEN = 10;
    initmem();
    for (int t = 0; t < NTEAMS; t++) std::snprintf(TEAMS[t].name, sizeof TEAMS[t].name, "Team %d", t);
    GM[2] = 1;
    GM[4] = 2;
    mem_keys({RK_DOWN, RK_DOWN, 10});  // Done, Team 2, Team 4
    EXPECT_EQ(menu2(17, -1, "Users", 1, nullptr, nullptr), 1 + 1 + 4);
    mem_keys({RK_DOWN, 10});
    EXPECT_EQ(menu2(18, -1, "Computer", 1, nullptr, nullptr), 1 + 1 + 0);
    EXPECT_EQ(mem_row(22), "S: search by conference");
}

TEST_F(MenuTest, EnterintAcceptsUpToFourDigits) {
    struct Case {
        const char* typed;
        int want;
    } cases[] = {{"42\n", 42}, {"9999\n", 9999}, {"12345\n", 0}, {"4a\n", 0}, {"\n", 0}, {"0007\n", 7}};
    for (const Case& c : cases) {
        mem_reset();
        mem_text(c.typed);
        EXPECT_EQ(enterint(), c.want) << c.typed;
    }
    mem_reset();
    mem_text("123");
    mem_keys({127, 127, '5', 10});  // backspace removes the last character
    EXPECT_EQ(enterint(), 15);
}

TEST_F(MenuTest, EditnameRefusesLeadingDigitAndHonoursMax) {
    char buf[40];
    mem_keys({'7', RK_BACKSPACE, 'B', 'o', 'b', '7', 10});
    EXPECT_STREQ(editname(buf, 29, "name for new coach"), "Bob7");
    EXPECT_EQ(mem_row(21), "Enter name for new coach (29 chars max)");
    EXPECT_EQ(mem_row(22), "Bob7");

    mem_reset();
    mem_text("Abcdef\n");
    EXPECT_STREQ(editname(buf, 3, "x"), "Abc");

    mem_reset();
    mem_keys({'A', 'b', 8, RK_DC, 127, 'Z', 10});  // extra backspaces on an empty field do nothing
    EXPECT_STREQ(editname(buf, 10, "x"), "Z");
}

TEST(LineReaders, TabsBecomeBlanksAndLineEndsAreCut) {
    char path[] = "/tmp/torvane_lines_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::FILE* f = fdopen(fd, "w+");
    std::fputs("Abc\tdef\r\nsecond line\n", f);
    std::rewind(f);
    char buf[64];
    ASSERT_NE(upfgets(buf, sizeof buf, f), nullptr);
    EXPECT_STREQ(buf, "ABC DEF");
    ASSERT_NE(noupfgets(buf, sizeof buf, f), nullptr);
    EXPECT_STREQ(buf, "second line");
    EXPECT_EQ(noupfgets(buf, sizeof buf, f), nullptr);
    std::fclose(f);
    std::remove(path);
}

TEST(Namecmp, ComparesSurnameThenInitial) {
    EXPECT_EQ(namecmp("B.Smith", "A.Jones"), 1);
    EXPECT_EQ(namecmp("A.Jones", "B.Smith"), 0);
    EXPECT_EQ(namecmp("B.Smith", "A.Smith"), 1);
    EXPECT_EQ(namecmp("A.Smith", "B.Smith"), 0);
    EXPECT_EQ(namecmp("A.Smith", "A.Smith"), 0);
}
