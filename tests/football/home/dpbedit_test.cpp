// The defensive playbook editor: every action writes exactly its field and digit, the
// receiver screen never leaves a line usable against no formation, every line is listed
// whatever receiver count the latest call met, and the screens show the stored values.
#include "football/home/dpbedit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "football/base/playfile.h"
#include "football/defcall.h"
#include "support/calls.h"
#include "support/games.h"

namespace {

// Runs scripted key sessions through dbook(0) against an in-memory console and checks what they
// leave in team 0's record and on the screen. The fixture gives each of the six books three
// built-in packages, and each test queues keys before calling dbook. A session that ends by itself
// is compared with the expected record, while one that runs out of keys throws ScriptExhausted
// with its last screen still there to read. TEAMS, dpkglist and WRMASK are globals shared with the
// editor, so tests set them up first and put back what could leak into later tests.
int B() { return TEAM_PKGS * NTEAMS; }

// Keys that choose entry e (0 = the extra entry "Done") of a scrolling list.
std::vector<int> entry(int e) {
    // Home comes first so that the downs count from the top of the list, wherever the cursor
    // stood. The closing 10 is the Enter key.
    std::vector<int> k{RK_HOME};
    for (int i = 0; i < e; i++) k.push_back(RK_DOWN);
    k.push_back(10);
    return k;
}

std::vector<int> cat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class DefenseEditor : public ::testing::Test {
protected:
    void SetUp() override {
        calling_game();
        mem_reset();
        mem_on_exhausted_return(-2);
        // One bit per receiver count 0 to 5, so 63 means all six. TearDown sets it again because a
        // test here narrows it.
        WRMASK = 63;
        tmtype& T = TEAMS[0];
        std::strcpy(T.name, "Rivertown");
        // The low six bits of a receiver byte are the counts a line is used against: 0xcf gives
        // 0123, 0xd8 gives 34 and 0xf0 gives 45. The top two bits are set in all three, so an edit
        // that drops them shows up in the comparison.
        const int fr[3] = {123, 63, 3}, wr[3] = {0xcf, 0xd8, 0xf0};
        for (int s = 0; s < 6; s++) {
            T.dplaybk[s][0] = 3;
            for (int k = 1; k <= 3; k++) {
                // The last book starts three packages further on. The other books match the normal
                // one, so this is the book where copying the normal book makes a visible
                // difference.
                T.dplaybk[s][k] = static_cast<short>(B() + k - 1 + (s == 5 ? 3 : 0));
                T.dplayfr[s][k] = static_cast<byte>(fr[k - 1]);
                T.dplaywr[s][k] = static_cast<byte>(wr[k - 1]);
            }
            T.sits[s][6] = 232;
        }
    }
    void TearDown() override { WRMASK = 63; }
    static void keys(const std::vector<int>& v) {
        for (int k : v) mem_keys({k});
    }
};

// One session and its expected outcome. expect edits a copy of the starting record, so any field
// it leaves alone must come back unchanged.
struct Case {
    const char* name;
    std::vector<int> keys;                // the whole session, from dbook(0) to its return
    std::function<void(tmtype&)> expect;  // the record the session must leave
};

TEST_F(DefenseEditor, EveryActionWritesExactlyItsFieldAndDigit) {
    const int b = B();
    const std::vector<Case> cases = {
        {"add: frequency, catch-up use and use against the run 5, every receiver count",
         cat({{'2', '2'}, entry(7), {'5', '5', '5', '1'}, entry(0), {'1', '1'}}),
         [b](tmtype& T) {
             T.dplaybk[0][0] = 4;
             T.dplaybk[0][4] = static_cast<short>(b + 6);
             // Frequency is stored as it is, catch-up use less one counts tens and use against the
             // run less one counts fifties: 5 + 10*4 + 50*4 = 245.
             T.dplayfr[0][4] = 245;
             T.dplaywr[0][4] = 255;
         }},
        {"add ignores a package already in the book; receiver counts 0 and 5 off",
         cat({{'3', '2'}, entry(1), entry(9), {'1', '1', '1', '2', '7', '1'}, entry(0), {'1', '1'}}),
         [b](tmtype& T) {
             T.dplaybk[1][0] = 4;
             T.dplaybk[1][4] = static_cast<short>(b + 8);
             T.dplayfr[1][4] = 1;
             // A new line starts with all bits on. Keys 2 to 7 on the receiver screen flip counts
             // 0 to 5, so 2 and 7 clear bits 1 and 32, and key 1 leaves.
             T.dplaywr[1][4] = 255 ^ 1 ^ 32;
         }},
        {"the receiver screen stays until a count is on",
         cat({{'2', '2'}, entry(4), {'2', '3', '4', '2', '3', '4', '5', '6', '7', '1', '4', '1'}, entry(0),
              {'1', '1'}}),
         [b](tmtype& T) {
             T.dplaybk[0][0] = 4;
             T.dplaybk[0][4] = static_cast<short>(b + 3);
             // Keys 2, 3, 4 give frequency 2, catch-up use 3 and run use 4. The arguments run from
             // the highest part down, the first two already less one: 50*3 + 10*2 + 2 = 172.
             T.dplayfr[0][4] = packed(3, 2, 2);
             // Keys 2 to 7 turn all six counts off, so the first 1 is refused. Key 4 turns count 2
             // back on and the next 1 leaves; the top two bits stay set throughout.
             T.dplaywr[0][4] = 0xc0 | 4;
         }},
        {"delete the first line", cat({{'2', '3'}, entry(1), entry(0), {'1', '1'}}),
         [](tmtype& T) {
             T.dplaybk[0][0] = 2;
             for (int k = 1; k <= 2; k++) {
                 T.dplaybk[0][k] = T.dplaybk[0][k + 1];
                 T.dplayfr[0][k] = T.dplayfr[0][k + 1];
                 T.dplaywr[0][k] = T.dplaywr[0][k + 1];
             }
         }},
        {"weights rewrite the frequency byte; the receiver bits go on from the line's own",
         cat({{'4', '4'}, entry(2), {'1', '2', '3', '2', '1'}, entry(0), {'1', '1'}}),
         [](tmtype& T) {
             // Use 1, 2, 3 becomes 1 + 10*1 + 50*2 = 111.
             T.dplayfr[2][2] = 111;
             T.dplaywr[2][2] = 0xd8 ^ 1;
         }},
        {"usage of the short-yardage book: as the offense sees it", {'3', '5', '6', '1', '1'},
         [](tmtype& T) { T.sits[1][1] = 5; }},
        {"usage of the normal book changes nothing", {'2', '5', '1', '1'}, [](tmtype&) {}},
        {"keys guess, run, pass", {'2', '6', '4', '2', '3', '1', '1'}, [](tmtype& T) { T.sits[0][2] = 113; }},
        {"zone cover always, trailing never, against the run more", {'6', '7', '2', '5', '1', '4', '1', '1', '1'},
         [](tmtype& T) { T.sits[4][3] = 154; }},
        {"blitz", {'6', '7', '3', '1', '2', '3', '1', '1', '1'}, [](tmtype& T) { T.sits[4][4] = 110; }},
        {"line stunt", {'6', '7', '4', '3', '3', '3', '1', '1', '1'}, [](tmtype& T) { T.sits[4][5] = 122; }},
        {"call alteration keeps the offense's part", {'7', '7', '5', '3', '1', '1', '1'},
         [](tmtype& T) { T.sits[5][6] = 132; }},
        {"erase outside normal: the refusal, then the usage prompt, then a new line",
         cat({{'3', '8', '1', ' ', '2', '2'}, entry(1), {'1', '1', '1', '1'}, entry(0), {'1', '1'}}),
         [b](tmtype& T) {
             T.sits[1][1] = 1;
             // Erasing resets the count and the new package takes slot 1. Slots 2 and 3 must still
             // hold their old bytes, because the whole record is compared.
             T.dplaybk[1][0] = 1;
             T.dplaybk[1][1] = static_cast<short>(b);
             T.dplayfr[1][1] = 1;
             T.dplaywr[1][1] = 255;
         }},
        {"erase in normal: the refusal alone",
         cat({{'2', '8', '1', ' ', '2'}, entry(2), {'1', '1', '1', '1'}, entry(0), {'1', '1'}}),
         [b](tmtype& T) {
             T.dplaybk[0][0] = 1;
             T.dplaybk[0][1] = static_cast<short>(b + 1);
             T.dplayfr[0][1] = 1;
             T.dplaywr[0][1] = 255;
         }},
        {"copy the normal book to the other five", {'9', '1'},
         [](tmtype& T) {
             for (int s = 1; s < 6; s++) {
                 std::memcpy(T.dplaybk[s], T.dplaybk[0], sizeof T.dplaybk[s]);
                 std::memcpy(T.dplayfr[s], T.dplayfr[0], sizeof T.dplayfr[s]);
                 std::memcpy(T.dplaywr[s], T.dplaywr[0], sizeof T.dplaywr[s]);
             }
         }},
        {"auto declined", {'8', '2', '1'}, [](tmtype&) {}},
        {"auto accepted: the default books", {'8', '1', '1'},
         [](tmtype& T) {
             // aidpb works on TEAMS, so the expected record is swapped in, rebuilt and copied out.
             // The live record then goes back, so that the session itself still has to do the
             // rebuilding.
             const tmtype keep = TEAMS[0];
             TEAMS[0] = T;
             aidpb(0);
             T = TEAMS[0];
             TEAMS[0] = keep;
         }},
    };
    const tmtype start = TEAMS[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEAMS[0] = start;
        tmtype want = TEAMS[0];
        c.expect(want);
        mem_reset();
        keys(c.keys);
        dbook(0);
        // Leftover keys would mean the session returned early, at a different menu from the one
        // the script was written for.
        EXPECT_EQ(mem_keys_left(), 0);
        // This covers the whole record, including fields no case names. The loops below repeat the
        // check on the book and settings arrays to show which element differs.
        EXPECT_EQ(std::memcmp(&TEAMS[0], &want, sizeof want), 0);
        for (int s = 0; s < 6; s++) {
            for (int x = 0; x < 26; x++) {
                EXPECT_EQ(TEAMS[0].dplaybk[s][x], want.dplaybk[s][x]) << s << " " << x;
                EXPECT_EQ(TEAMS[0].dplayfr[s][x], want.dplayfr[s][x]) << s << " " << x;
                EXPECT_EQ(TEAMS[0].dplaywr[s][x], want.dplaywr[s][x]) << s << " " << x;
            }
            for (int x = 0; x < 16; x++) EXPECT_EQ(TEAMS[0].sits[s][x], want.sits[s][x]) << s << " " << x;
        }
    }
}

TEST_F(DefenseEditor, EveryLineIsListedWhateverTheLatestCallMet) {
    // The latest defensive call in a game met two receivers: the in-game list would offer
    // only the second line. The editor offers all three and leaves the mask as it found it.
    tmtype& T = TEAMS[0];
    // The three lines serve counts 0, 2 and 1 in turn, so a mask of 4 (count 2) matches just the
    // second.
    T.dplaywr[0][1] = 0x01;
    T.dplaywr[0][2] = 0x04;
    T.dplaywr[0][3] = 0x02;
    const short third = T.dplaybk[0][3];
    WRMASK = 4;
    keys(cat({{'2', '3'}, entry(3)}));
    EXPECT_THROW(dbook(0), ScriptExhausted);  // the list again, the third line gone
    EXPECT_EQ(T.dplaybk[0][0], 2);
    EXPECT_NE(T.dplaybk[0][1], third);
    EXPECT_NE(T.dplaybk[0][2], third);
    EXPECT_EQ(mem_row(0), "Select play to remove");
    EXPECT_TRUE(mem_contains(" 3 " + std::string(dpkglist[B()].n)));
    EXPECT_TRUE(mem_contains(" 3 " + std::string(dpkglist[B() + 1].n)));

    // The session above ended in a throw, so the mask is checked on a fresh one that returns
    // normally.
    WRMASK = 4;
    mem_reset();
    keys({'1'});
    dbook(0);
    EXPECT_EQ(WRMASK, 4);
}

TEST_F(DefenseEditor, AddingStopsAtFifteenLines) {
    tmtype& T = TEAMS[0];
    for (int j = 0; j < 7; j++) {
        dpkgtype& k = dpkglist[j];
        k = dpkglist[B()];
        // A different first letter gives each copy its own name in the list.
        k.n[0] = static_cast<char>('a' + j);
    }
    T.dplaybk[0][0] = 14;
    for (int k = 1; k <= 14; k++) {
        T.dplaybk[0][k] = static_cast<short>(k <= 7 ? k - 1 : B() + k - 8);
        T.dplayfr[0][k] = 3;
        T.dplaywr[0][k] = 255;
    }
    // The list: "Done", own 0..6, built-ins 0..8; the fifteenth line is built-in 8, then the
    // additions end without the list, and "Add Pkg" is no longer offered.
    keys(cat({{'2', '2'}, entry(16), {'2', '2', '2', '1', '2', '1', '1'}}));
    dbook(0);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(T.dplaybk[0][0], 15);
    EXPECT_EQ(T.dplaybk[0][15], B() + 8);
    // Three answers of 2 give 50*1 + 10*1 + 2 = 62.
    EXPECT_EQ(T.dplayfr[0][15], packed(1, 1, 2));
    // dpkglist is global, so the borrowed slots are blanked to keep them out of later lists.
    for (int j = 0; j < 7; j++) dpkglist[j] = dpkgtype{};
}

TEST_F(DefenseEditor, TheScreens) {
    tmtype& T = TEAMS[0];
    T.sits[0][1] = 5;
    // Guess is 3, run 1 and pass 2, packed like the weights: 3 + 10*1 + 50*2 = 113.
    T.sits[0][2] = 113;
    // 0x15 has bits 0, 2 and 4 set, which the screen shows as 024.
    T.dplaywr[0][2] = 0x15;
    keys({'2'});
    EXPECT_THROW(dbook(0), ScriptExhausted);
    EXPECT_EQ(mem_row(0), "Rivertown: Normal playbook, usage Match Off, keys Guess/Run/Pass");
    EXPECT_EQ(mem_row(1), "");
    char line[100];
    std::snprintf(line, sizeof line, " 3 %s, catchup use 3, use vs. run 3, use vs. 0123 WR", dpkglist[B()].n);
    EXPECT_EQ(mem_row(2), line);
    std::snprintf(line, sizeof line, " 3 %s, catchup use 2, use vs. run 2, use vs. 024 WR", dpkglist[B() + 1].n);
    EXPECT_EQ(mem_row(3), line);
    std::snprintf(line, sizeof line, " 3 %s, catchup use 1, use vs. run 1, use vs. 45 WR", dpkglist[B() + 2].n);
    EXPECT_EQ(mem_row(4), line);

    mem_reset();
    T.dplaybk[3][0] = 0;
    keys({'5'});
    EXPECT_THROW(dbook(0), ScriptExhausted);
    EXPECT_EQ(mem_row(0), "Rivertown: Red Zn playbook, usage Normal, keys Guess/Guess/Guess");
    EXPECT_EQ(mem_row(2), "no packages");

    mem_reset();
    // For these settings the ones part is also stored less one: usage 5, behind 1 and run 4 give 4
    // + 10*0 + 50*3 = 154.
    T.sits[2][3] = 154;
    T.sits[2][6] = 132;
    keys({'4', '7'});
    EXPECT_THROW(dbook(0), ScriptExhausted);
    EXPECT_EQ(mem_row(0), "Rivertown: long yardage defense settings");
    EXPECT_EQ(mem_row(2), "Zone Cover: usage 5, plus 1 when behind and 4 vs. run");
    EXPECT_EQ(mem_row(3), "Blitz: usage 3, plus 3 when behind and 3 vs. run");
    EXPECT_EQ(mem_row(5), "Call Alter: Normal");

    mem_reset();
    // The low bits of 0xc5 are 000101, so counts 0 and 2 read yes.
    T.dplaywr[0][1] = 0xc5;
    keys(cat({{'2', '4'}, entry(1), {'1', '1', '1'}}));
    EXPECT_THROW(dbook(0), ScriptExhausted);
    EXPECT_EQ(mem_row(0), "Select use against number of WRs in offense:");
    const char* yes[6] = {"yes", "no", "yes", "no", "no", "no"};
    for (int d = 0; d < 6; d++) EXPECT_EQ(mem_row(1 + d), "  " + std::to_string(d) + ": " + yes[d]);
}

TEST_F(DefenseEditor, ACountBeyondTheRowIsReadAsTheRowAndNeverWritten) {
    tmtype& T = TEAMS[0];
    // A row has 26 entries, the count and 25 lines, so a count of 40 points past its end.
    T.dplaybk[2][0] = 40;
    for (int k = 1; k <= 25; k++) {
        T.dplaybk[2][k] = static_cast<short>(B() + k % 9);
        T.dplayfr[2][k] = static_cast<byte>(k);
        T.dplaywr[2][k] = static_cast<byte>(k);
    }
    const tmtype start = T;
    keys(cat({{'4', '2', '3'}, entry(25), entry(0), {'1', '1'}}));  // no "Add Pkg"; the last line
    dbook(0);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(T.dplaybk[2][0], 24);
    EXPECT_EQ(std::memcmp(T.dplayfr[2], start.dplayfr[2], sizeof T.dplayfr[2]), 0);
    // The copy of a normal book holding 40 lines gives the others the 25 there are.
    EXPECT_EQ(T.dplaybk[0][0], 3);
    T.dplaybk[0][0] = 40;
    mem_reset();
    keys({'9', '1'});
    dbook(0);
    for (int s = 1; s < 6; s++) EXPECT_EQ(T.dplaybk[s][0], 25) << s;
}

TEST(Wrstr, TheReceiverCountsOfAMask) {
    EXPECT_STREQ(wrstr(63), "012345");
    // The remainder drops the top two bits of a stored byte: 255 % 64 = 63.
    EXPECT_STREQ(wrstr(255 % 64), "012345");
    EXPECT_STREQ(wrstr(0), "");
    EXPECT_STREQ(wrstr(0x21), "05");
    EXPECT_STREQ(wrstr(0x0c), "23");
}

}  // namespace
