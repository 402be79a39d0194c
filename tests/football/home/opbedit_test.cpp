// The offensive playbook editor: every action writes exactly its field and digit, the limits
// of a playbook row hold whatever the record held, and the screens show what the play calling
// reads.
#include "football/home/opbedit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <cstdio>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "football/aicoach.h"
#include "football/base/playfile.h"
#include "football/playbook.h"
#include "support/calls.h"
#include "support/games.h"

namespace {

int B() { return TEAM_PKGS * NTEAMS; }

// Keys that choose entry e (0 = the extra entry "Done") of a scrolling list.
std::vector<int> entry(int e) {
    std::vector<int> k{RK_HOME};
    for (int i = 0; i < e; i++) k.push_back(RK_DOWN);
    k.push_back(10);
    return k;
}

class OffenseEditor : public ::testing::Test {
protected:
    void SetUp() override {
        calling_game();
        mem_reset();
        mem_on_exhausted_return(-2);
        tmtype& T = TEAMS[0];
        std::strcpy(T.name, "Rivertown");
        // Normal: three built-in packages; the others keep the computer's one-package books.
        T.playbk[0][0] = 3;
        const int fr[3] = {123, 131, 144}, rp[3] = {70, 28, 140};
        for (int k = 1; k <= 3; k++) {
            T.playbk[0][k] = static_cast<short>(B() + k - 1);
            T.playfr[0][k] = static_cast<byte>(fr[k - 1]);
            T.playrp[0][k] = static_cast<byte>(rp[k - 1]);
        }
        for (int s = 0; s < 6; s++) T.sits[s][6] = 232;  // play alteration 2, call 3, defense 4
    }
    static void keys(std::initializer_list<std::vector<int>> parts) {
        for (const auto& p : parts)
            for (int k : p) mem_keys({k});
    }
    static std::vector<int> k(std::initializer_list<int> v) { return v; }
};

struct Case {
    const char* name;
    std::function<void()> before;           // extra set-up of team 0 (may be empty)
    std::vector<int> keys;                  // the whole session, from book(0) to its return
    std::function<void(tmtype&)> expect;    // the record the session must leave
};

std::vector<int> cat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(OffenseEditor, EveryActionWritesExactlyItsFieldAndDigit) {
    const int b = B();
    const std::vector<Case> cases = {
        {"add: frequency 5, catch-up 1, run share 100, catch-up change 5", nullptr,
         cat({{'2', '2'}, entry(4), {'5', '1', '9', '5'}, entry(0), {'1', '1'}}),
         [b](tmtype& T) {
             T.playbk[0][0] = 4;
             T.playbk[0][4] = static_cast<short>(b + 3);
             T.playfr[0][4] = 105;
             T.playrp[0][4] = 240;
         }},
        {"add ignores a package already in the book, then frequency 1, catch-up 5", nullptr,
         cat({{'2', '2'}, entry(2), entry(6), {'1', '5', '1', '1'}, entry(0), {'1', '1'}}),
         [b](tmtype& T) {
             T.playbk[0][0] = 4;
             T.playbk[0][4] = static_cast<short>(b + 5);
             T.playfr[0][4] = 141;
             T.playrp[0][4] = 0;
         }},
        {"delete the second line: the third moves up", nullptr,
         cat({{'2', '3'}, entry(2), entry(0), {'1', '1'}}),
         [](tmtype& T) {
             T.playbk[0][0] = 2;
             T.playbk[0][2] = T.playbk[0][3];
             T.playfr[0][2] = T.playfr[0][3];
             T.playrp[0][2] = T.playrp[0][3];
         }},
        {"package use rewrites the line's frequency and run share", nullptr,
         cat({{'2', '4'}, entry(1), {'3', '2', '5', '3'}, entry(0), {'1', '1'}}),
         [](tmtype& T) {
             T.playfr[0][1] = 113;
             T.playrp[0][1] = 120;
         }},
        {"usage of the short-yardage book", nullptr, {'3', '5', '4', '1', '1'},
         [](tmtype& T) { T.sits[1][0] = 3; }},
        {"usage of the normal book changes nothing", nullptr, {'2', '5', '1', '1'}, [](tmtype&) {}},
        {"erase, refused exit, a new package", nullptr,
         cat({{'2', '7', '1', ' ', '2'}, entry(2), {'2', '2', '2', '2'}, entry(0), {'1', '1'}}),
         [b](tmtype& T) {
             T.playbk[0][0] = 1;
             T.playbk[0][1] = static_cast<short>(b + 1);
             T.playfr[0][1] = 112;
             T.playrp[0][1] = 58;
         }},
        {"play alteration keeps call alteration and the defense's part", nullptr,
         {'4', '6', '2', '5', '1', '1', '1'}, [](tmtype& T) { T.sits[2][6] = 234; }},
        {"call alteration keeps play alteration and the defense's part", nullptr,
         {'4', '6', '3', '1', '1', '1', '1'}, [](tmtype& T) { T.sits[2][6] = 202; }},
        {"call alteration over a defense's part above 4 stays a byte the calling reads",
         [] { TEAMS[0].sits[2][6] = 255; }, {'4', '6', '3', '3', '1', '1', '1'},
         [](tmtype& T) { T.sits[2][6] = 225; }},
        {"run option: draws most, preferred ahead", nullptr,
         {'5', '6', '4', '4', '5', '1', '1', '1', '1', '1'},
         [](tmtype& T) { T.sits[3][10] = 42; }},  // 122: tens digit 4, hundreds 0
        {"run option: FB runs never, preferred behind", nullptr,
         {'2', '6', '4', '2', '1', '5', '1', '1', '1', '1'},
         [](tmtype& T) { T.sits[0][7] = 140; }},  // 122: ones digit 0, tens digit 4
        {"pass option: rollout never, preferred behind", nullptr,
         {'7', '6', '5', '7', '1', '5', '1', '1', '1', '1'},
         [](tmtype& T) { T.sits[5][14] = 202; }},
        {"copy the normal book to the other five", nullptr, {'9', '1'},
         [](tmtype& T) {
             for (int s = 1; s < 6; s++) {
                 std::memcpy(T.playbk[s], T.playbk[0], sizeof T.playbk[s]);
                 std::memcpy(T.playfr[s], T.playfr[0], sizeof T.playfr[s]);
                 std::memcpy(T.playrp[s], T.playrp[0], sizeof T.playrp[s]);
             }
         }},
        {"auto declined", nullptr, {'8', '2', '1'}, [](tmtype&) {}},
        {"auto accepted: the computer's books", nullptr, {'8', '1', '1'},
         [](tmtype& T) {
             const tmtype keep = TEAMS[0];
             TEAMS[0] = T;
             aipb(0);
             T = TEAMS[0];
             TEAMS[0] = keep;
         }},
    };
    const tmtype start = TEAMS[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEAMS[0] = start;
        if (c.before) c.before();
        tmtype want = TEAMS[0];
        c.expect(want);
        mem_reset();
        for (int key : c.keys) mem_keys({key});
        book(0);
        EXPECT_EQ(mem_keys_left(), 0);
        EXPECT_EQ(std::memcmp(&TEAMS[0], &want, sizeof want), 0);
        for (int s = 0; s < 6; s++)
            for (int x = 0; x < 26; x++) {
                EXPECT_EQ(TEAMS[0].playbk[s][x], want.playbk[s][x]) << s << " " << x;
                EXPECT_EQ(TEAMS[0].playfr[s][x], want.playfr[s][x]) << s << " " << x;
                EXPECT_EQ(TEAMS[0].playrp[s][x], want.playrp[s][x]) << s << " " << x;
            }
        for (int s = 0; s < 6; s++)
            for (int x = 0; x < 16; x++) EXPECT_EQ(TEAMS[0].sits[s][x], want.sits[s][x]) << s << " " << x;
    }
}


TEST_F(OffenseEditor, AddingStopsAtTwentyLines) {
    // Fourteen packages of the team's own and the six built-in ones: room for twenty lines.
    tmtype& T = TEAMS[0];
    for (int j = 0; j < 14; j++) own_package(0, j, {4, 1, 1, 0}, {run_play(11, 2), pass_play(31, 5)}, "Own");
    T.playbk[0][0] = 19;
    for (int k = 1; k <= 19; k++) {
        T.playbk[0][k] = static_cast<short>(k <= 14 ? k - 1 : B() + k - 15);
        T.playfr[0][k] = 125;
        T.playrp[0][k] = 70;
    }
    // The list: "Done", own packages 0..13, built-ins 0..5; the twentieth line is built-in 5.
    // After it the additions end without the list; "Add pkg" is then no longer offered.
    keys({k({'2', '2'}), entry(20), k({'5', '5', '5', '5', '2', '1', '1'})});
    book(0);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(T.playbk[0][0], 20);
    EXPECT_EQ(T.playbk[0][20], B() + 5);
    EXPECT_EQ(T.playfr[0][20], 145);
    EXPECT_EQ(T.playrp[0][20], 220);  // run share "50", catch-up change 5
    EXPECT_EQ(T.playbk[0][21], 0);
    EXPECT_FALSE(badopb(0));
}

TEST_F(OffenseEditor, ACountBeyondTheRowIsReadAsTheRowAndNeverWritten) {
    // A record holding more lines than a row has (a damaged file): the editor shows and moves
    // the 25 lines there are, and the count it writes is one the play calling reads.
    tmtype& T = TEAMS[0];
    T.playbk[0][0] = 30;
    for (int k = 1; k <= 25; k++) {
        T.playbk[0][k] = static_cast<short>(B() + k % 6);
        T.playfr[0][k] = static_cast<byte>(120 + k % 6);
        T.playrp[0][k] = static_cast<byte>(k);
    }
    const tmtype start = T;
    keys({k({'2', '2', '3'}), entry(1), entry(0), k({'1', '1'})});  // "Add pkg" not offered
    book(0);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(T.playbk[0][0], 24);
    for (int k = 1; k <= 24; k++) {
        EXPECT_EQ(T.playbk[0][k], start.playbk[0][k + 1]) << k;
        EXPECT_EQ(T.playrp[0][k], start.playrp[0][k + 1]) << k;
    }
    EXPECT_EQ(std::memcmp(T.sits, start.sits, sizeof T.sits), 0);
    EXPECT_EQ(std::memcmp(T.playbk[1], start.playbk[1], 5 * sizeof T.playbk[1]), 0);

    // Copying such a book gives the others the 25 lines, not 30.
    T.playbk[0][0] = 30;
    mem_reset();
    mem_keys({'9', '1'});
    book(0);
    for (int s = 1; s < 6; s++) EXPECT_EQ(T.playbk[s][0], 25) << s;
}

TEST_F(OffenseEditor, RemovingTheLastPackageLeavesTheRefusal) {
    tmtype& T = TEAMS[0];
    T.playbk[1][0] = 1;
    // Short yardage: delete its only line (the list ends by itself), then try to leave.
    keys({k({'3', '3'}), entry(1), k({'1'})});
    EXPECT_THROW(book(0), ScriptExhausted);  // waiting on "Press any key"
    EXPECT_EQ(T.playbk[1][0], 0);
    EXPECT_EQ(mem_row(0), "Need at least 1 package");
    EXPECT_TRUE(mem_contains("Press any key"));
}

TEST_F(OffenseEditor, ThePlaybookScreen) {
    keys({k({'2'})});
    EXPECT_THROW(book(0), ScriptExhausted);
    EXPECT_EQ(mem_row(0), std::string("Rivertown: Normal playbook, usage 3"));
    for (int k = 1; k <= 3; k++) {
        char line[80];
        std::snprintf(line, sizeof line, "%2d %s, catchup use %d", TEAMS[0].playfr[0][k] % 10,
                      pkglist[B() + k - 1].n, (TEAMS[0].playfr[0][k] / 10) % 5);
        EXPECT_EQ(mem_row(k), line);
    }
    EXPECT_EQ(mem_row(22).substr(0, 26), "Exit       Add pkg    Dele");

    mem_reset();
    TEAMS[0].playbk[4][0] = 0;
    keys({k({'6'})});
    EXPECT_THROW(book(0), ScriptExhausted);
    EXPECT_EQ(mem_row(0), "Rivertown: Goal Ln playbook, usage 3");
    EXPECT_EQ(mem_row(1), "no plays");
}

TEST_F(OffenseEditor, TheOptionsScreen) {
    set_option(0, 3, 2 * 5, 4);      // draws: most
    set_option(0, 3, 2 * 5 + 1, 0);  // ahead
    set_option(0, 3, 2 * 11 + 1, 4); // rollout: behind
    keys({k({'5', '6'})});
    EXPECT_THROW(book(0), ScriptExhausted);
    EXPECT_EQ(mem_row(0), "Rivertown: red zone offense settings");
    EXPECT_EQ(mem_row(2), "Play alteration: Normal");
    EXPECT_EQ(mem_row(3), "Call alteration: More");
    EXPECT_EQ(mem_row(4), "    FB Runs: Normal, preferentially when Close");
    EXPECT_EQ(mem_row(6), "      Draws: Most, preferentially when Ahead");
    EXPECT_EQ(mem_row(10), "  TE Passes: Normal, preferentially when Close");
    EXPECT_EQ(mem_row(15), "    Rollout: Normal, preferentially when Behind");
}

TEST(SetOopt, EachValueLandsInItsPart) {
    calling_game();
    // value i, the value written, and the byte that results from 122 (parts 2, 2, 2)
    struct Row { int i, x, byteno, want; };
    const Row rows[] = {{0, 4, 7, 124}, {1, 0, 7, 102}, {2, 4, 7, 222}, {3, 1, 8, 121},
                        {13, 3, 11, 132}, {23, 0, 14, 22}};
    for (const Row& r : rows) {
        newleague_sits(TEAMS[0]);
        setoopt(0, 2, r.i, r.x);
        EXPECT_EQ(TEAMS[0].sits[2][r.byteno], r.want) << r.i;
        EXPECT_EQ(oopt(TEAMS[0].sits[2], r.i), r.x) << r.i;
        for (int b = 7; b < 15; b++)
            if (b != r.byteno) {
                EXPECT_EQ(TEAMS[0].sits[2][b], 122) << r.i;
            }
    }
    // A value past 0..4 is refused.
    newleague_sits(TEAMS[0]);
    setoopt(0, 2, 0, 5);
    setoopt(0, 2, 24, 1);
    EXPECT_EQ(TEAMS[0].sits[2][7], 122);
}

}  // namespace
