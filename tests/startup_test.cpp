// Start-up screens: the coach list, the game options, file-name checks, coach records.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/attrib.h"
#include "base/console.h"
#include "base/console_mem.h"
#include "base/datafile.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "startup.h"
#include "support/fixtures.h"
#include "support/scratch.h"

namespace {

// Each test runs on fresh globals as well as in a scratch directory, because the screens under
// test keep their state in globals such as NCCH and AUTO, and one test's coaches or options would
// otherwise show up in the next.
struct StartupTest : InScratchDir {
    void SetUp() override {
        // The override replaces the base SetUp, so it has to be called here by hand. It comes
        // first so that the rest of the setup already runs in the scratch directory.
        InScratchDir::SetUp();
        tiny_league(4, 4 * 65, 20);
        NCCH = 0;
        ANYCCH = 0;
        ANYGM = 0;
        AUTO = 0;
        PBP = 0;
        ALLF = 0;
        RMODE = 0;
        mem_reset();
        con_start();
    }
    static void name_coach(int i, const char* name) {
        // strcpy writes only up to its terminating zero, so the whole field is wiped first and no
        // tail of a longer earlier name remains. The name and its zero must fit the field.
        std::memset(COACHES[i].name, 0, sizeof COACHES[i].name);
        std::strcpy(COACHES[i].name, name);
    }
};

}  // namespace

// A loaded league works out again what the file's tables imply, and keeps the
// statistics-level norms of the season it was saved in.
TEST_F(StartupTest, ALoadedLeagueIsWorkedOutAgain) {
    fixed_norms();
    attnorm();
    const float fixed23[2] = {NORMS[4][1][0], NORMS[9][2][1]};
    int slot = 1;
    for (int t = 0; t < NTEAMS; t++) slot = stock_roster(t, slot);
    GM[2] = 1;
    NCCH = 1;
    const int p = TEAMS[1].roster[7];
    for (int phase : {7, 0, 16}) {
        SWEEK = static_cast<short>(phase);
        PCT = phase == 7 ? 7 / 13.0f : 1.0f;
        rnkplr(p, 1);
        ranktype want;
        std::memcpy(want, pranks[p], sizeof want);
        // What a load leaves: the file's tables, and stale derived values.
        PCT = -1;
        ANYGM = 0;
        NORMS[4][0][0] = 0.25f;  // a season's own statistics norm
        NORMS[4][1][0] = NORMS[9][2][1] = 99.0f;
        ATTN[0][3] = 0;
        std::memset(pranks, 0, sizeof(ranktype) * (NPLAYERS + 65));
        std::memset(NPS, 0, sizeof(NPS[0]) * TNTEAMS);
        for (int t = 0; t < NTEAMS; t++) DRANKS[t] = 0;
        rebuild_loaded_league();
        EXPECT_FLOAT_EQ(PCT, phase == 7 ? 7 / 13.0f : 1.0f) << phase;
        EXPECT_EQ(ANYGM, 1);
        EXPECT_EQ(NORMS[4][0][0], 0.25f);
        EXPECT_EQ(NORMS[4][1][0], fixed23[0]);
        EXPECT_EQ(NORMS[9][2][1], fixed23[1]);
        EXPECT_GT(ATTN[0][3], 0.0f);
        EXPECT_EQ(std::memcmp(want, pranks[p], sizeof want), 0);
        for (int t = 0; t < NTEAMS; t++) {
            EXPECT_EQ(DRANKS[t], t);
            for (int i = 0; i < NPOS; i++) EXPECT_EQ(NPS[t][i], npos(t, i)) << t << " " << i;
        }
    }
}

// The limits are eight characters before the period, three after it and twelve in all; an empty
// name is accepted. The 13-letter name breaks both the base and the total limit, and the total is
// the one reported.
TEST_F(StartupTest, CheckfnJudgesFileNames) {
    struct Case {
        const char* name;
        const char* why;  // null: valid
    } cases[] = {
        {"", nullptr},
        {"coach", nullptr},
        {"abcdefgh.txt", nullptr},                        // 8 + 1 + 3 = 12
        {"abcdefghi.tx", "Filename base too long"},       // nine before the period
        {"abcdefghi", "Filename base too long"},          // nine without a period
        {"a.b.c", "Filename has two periods"},
        {"abc.defg", "Filename extension too long"},
        {"abcdefghijklm", "Filename too long"},
    };
    for (const Case& c : cases) {
        mem_reset();
        // Only a refused name gets a key, since only a refusal waits for one. Resetting the screen
        // first keeps the message of the case before from satisfying the row checks.
        if (c.why) mem_keys({'x'});
        EXPECT_EQ(checkfn(c.name), c.why ? 1 : 0) << c.name;
        if (c.why) {
            EXPECT_EQ(mem_row(4), std::string(c.why) + "") << c.name;
            EXPECT_EQ(mem_row(5), "Press any key") << c.name;
            EXPECT_EQ(mem_keys_left(), 0) << c.name;
        }
    }
}

// The keys are one script for a single call of the screen: '2' adds, '4' renames, '3' removes and
// '1' leaves. The zero keys left at the end prove that each prompt took exactly its share.
TEST_F(StartupTest, CoachListAddsRenamesAndRemoves) {
    register_coach_list();
    // Add two coaches, rename the first, remove the second, continue.
    mem_keys({'2'});
    mem_text("Pat Brennan\n");
    mem_keys({'2'});
    mem_text("Lee Okafor\n");
    // The first RK_DOWN lands on the first coach and a second one on the next, so the number of
    // presses equals the coach's place in the list counted from 1. The 10 confirms the choice.
    mem_keys({'4', RK_DOWN, 10});  // Change Name: first coach
    mem_text("Pat Brennan Jr\n");
    mem_keys({'3', RK_DOWN, RK_DOWN, 10});  // Remove coach: second coach
    mem_keys({'1'});
    coach_list_screen();
    ASSERT_EQ(NCCH, 1);
    EXPECT_STREQ(COACHES[0].name, "Pat Brennan Jr");
    EXPECT_EQ(COACHES[0].team, -1);
    EXPECT_EQ(COACHES[0].hist[3][3], -1);
    // Removal must also blank the vacated record, not just lower NCCH.
    EXPECT_STREQ(COACHES[1].name, "");
    EXPECT_TRUE(mem_contains("Pat Brennan Jr"));
    EXPECT_EQ(mem_keys_left(), 0);
}

TEST_F(StartupTest, CoachListShowsModeAndEmptyList) {
    register_coach_list();
    mem_keys({'5'});  // Coaching mode toggles
    // The script has no '1' to leave with, so the screen throws when it asks for another key. That
    // leaves its last drawing in place for the text checks below.
    EXPECT_THROW(coach_list_screen(), ScriptExhausted);
    EXPECT_EQ(ANYCCH, 1);
    EXPECT_TRUE(mem_contains("No coaches defined"));
    EXPECT_TRUE(mem_contains("May coach any team"));
    EXPECT_EQ(mem_row(0), "Name                         Team             Rtg CRtg");
    // Removing or renaming with no coaches does nothing and asks nothing.
    mem_reset();
    // If '3' or '4' asked which coach was meant, it would swallow the '1' and the script would run
    // out with an exception.
    mem_keys({'3', '4', '1'});
    coach_list_screen();
    EXPECT_EQ(NCCH, 0);
}

TEST_F(StartupTest, FullCoachListRefusesAnother) {
    NCCH = 255;
    // No name is queued after the '2', just one 'x' before the '1' that leaves, so the add has to
    // be turned down before any name is entered.
    mem_keys({'2', 'x', '1'});
    coach_list_screen();
    EXPECT_EQ(NCCH, 255);
}

TEST_F(StartupTest, DeletingACoachRenumbersTheTeams) {
    for (int i = 0; i < 3; i++) addcch();
    name_coach(0, "A");
    name_coach(1, "B");
    name_coach(2, "C");
    // GM holds coach numbers counted from 1, while COACHES is indexed from 0: the 3 stands for
    // COACHES[2], named C.
    GM[0] = 1;
    GM[2] = 3;
    // Number 2 is COACHES[1], so B goes and C moves down a place. Team 2 must follow its coach
    // from 3 to 2, while team 0 keeps 1, which lies below the gap.
    delcch(2);
    EXPECT_EQ(NCCH, 2);
    EXPECT_STREQ(COACHES[1].name, "C");
    EXPECT_EQ(GM[0], 1);
    EXPECT_EQ(GM[2], 2);
}

TEST_F(StartupTest, OptionsCycleAndGameModeNeedsNoUserCoach) {
    // Two presses of '2' take PBP from 0 to 2; the other options are pressed once each and go from
    // 0 to 1.
    mem_keys({'2', '2', '3', '4', '5', '1'});
    options_screen();
    EXPECT_EQ(PBP, 2);
    EXPECT_EQ(ALLF, 1);
    EXPECT_EQ(AUTO, 1);
    EXPECT_EQ(RMODE, 1);
    mem_keys({'2', '1'});
    options_screen();
    EXPECT_EQ(PBP, 0);  // wraps from game control to off

    // With a user coach holding a team the game mode stays normal.
    AUTO = 0;
    ANYGM = 1;
    mem_keys({'4'});
    // The refused '4' leaves the screen open with no key to read, hence the exception. The mode
    // line can then be read from the last drawing.
    EXPECT_THROW(options_screen(), ScriptExhausted);
    EXPECT_EQ(AUTO, 0);
    EXPECT_TRUE(mem_contains("Game mode: normal"));
}

TEST_F(StartupTest, HistoryFilesAreCreatedOnceWithTheirHeaders) {
    create_history_files();
    // A file that can't be opened reads as an empty string, so a missing file fails the comparison
    // with its header.
    auto read = [](const char* f) {
        std::ifstream in(f);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read("champs.txt"), "History of Champions:\n\n");
    EXPECT_EQ(read("fame.txt"), "Hall of Fame:\n\n");
    EXPECT_EQ(read("cawards.txt"), "Coaching Awards:\nYear Improved      GM            Talented      Coach\n");
    EXPECT_EQ(read("pawards.txt"), "Player Awards:\nYear Kestrel               Defense\n");
    { std::ofstream("champs.txt", std::ios::app) << "1 Somebody\n"; }
    // The appended line is on disk by now, as the stream closed at its brace. A second call that
    // rewrote the file would lose it.
    create_history_files();
    EXPECT_EQ(read("champs.txt"), "History of Champions:\n\n1 Somebody\n");
}

// A new league from the shipped data: every team gets a full roster and its coaching settings.
TEST_F(StartupTest, NewLeagueFromTheShippedData) {
    // The loaders take their files from the current directory, so the data is copied into the
    // scratch one under the same names.
    for (const char* f : {"teaminfo.txt", "namefile", "plays"})
        std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/" + f, f);
    ASSERT_TRUE(readdatafile());
    initmem();
    ASSERT_EQ(loaddata(), 1);
    // A fixed seed gives the same league on each run, so a failure can be repeated.
    srnd(11);
    new_league();
    // Indexed by player number, this holds the team that has claimed him, or -1. A second claim
    // finds a value other than -1 and names the player.
    std::vector<int> owner(NPLAYERS + 65, -1);
    for (int t = 0; t < NTEAMS; t++) {
        const tmtype& tm = TEAMS[t];
        // Entry 0 of a roster is its player count and the players follow from entry 1, so the
        // count is checked before it bounds the loop.
        ASSERT_GE(tm.roster[0], 40) << tm.name;
        ASSERT_LE(tm.roster[0], 65) << tm.name;
        for (int i = 1; i <= tm.roster[0]; i++) {
            const int p = tm.roster[i];
            // This must stop the test rather than just record a failure, because p indexes owner
            // and PLAYERS next.
            ASSERT_LT(p, NPLAYERS);
            EXPECT_EQ(owner[p], -1) << "player " << p << " on two rosters";
            owner[p] = t;
            EXPECT_NE(PLAYERS[p].fname, -1);
        }
        EXPECT_GE(tm.coach, 123);
        EXPECT_LE(tm.coach, 127);
        EXPECT_GE(tm.coach2, 3);
        EXPECT_LE(tm.coach2, 7);
        EXPECT_EQ(tm.off, 123);
        for (int j = 0; j < 6; j++) {
            EXPECT_EQ(tm.playbk[j][0], 1);
            EXPECT_EQ(tm.playbk[j][1], 55 * NTEAMS);
            EXPECT_EQ(tm.sits[j][2], 183);
        }
    }
    // RANKS lists team numbers from the highest gm down. Neighbours are compared pairwise, and
    // equal values are allowed.
    for (int k = 1; k < NTEAMS; k++) EXPECT_GE(TEAMS[RANKS[k - 1]].gm, TEAMS[RANKS[k]].gm);
}

namespace {

std::string option_output(const char* arg, bool* handled) {
    std::FILE* f = std::tmpfile();
    *handled = info_option(arg, f);
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

}  // namespace

// Only the exact option words answer; anything else (near misses included) is left to the
// one-season run and prints nothing.
TEST(CommandLine, OnlyTheInformationOptionsAnswer) {
    struct Case {
        const char* arg;
        bool handled;
        const char* starts;
    };
    const Case cases[] = {
        {"--help", true, "Usage: torvane"}, {"-h", true, "Usage: torvane"},
        {"--version", true, "Torvane, v8.4\n"}, {"1", false, ""}, {"test", false, ""},
        {"--HELP", false, ""}, {"--helpme", false, ""}, {"-help", false, ""}, {"-v", false, ""},
        {"--version2", false, ""}, {"", false, ""},
    };
    for (const Case& c : cases) {
        bool handled = false;
        const std::string out = option_output(c.arg, &handled);
        EXPECT_EQ(handled, c.handled) << c.arg;
        EXPECT_EQ(out.rfind(c.starts, 0), 0u) << c.arg << ": " << out;
        if (!c.handled) {
            EXPECT_EQ(out, "") << c.arg;
        }
    }
    bool handled = false;
    EXPECT_EQ(option_output("--version", &handled), std::string(BANNER) + "\n");
}

// The usage keeps to the width of the screen and tells how a league is chosen and started.
TEST(CommandLine, UsageFitsTheScreenWidth) {
    bool handled = false;
    const std::string out = option_output("--help", &handled);
    size_t start = 0;
    for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << out.substr(start, end - start);
    for (const char* text : {"current folder", "TORVANE_SEED", "make play LEAGUE=dir", "ARG"})
        EXPECT_NE(out.find(text), std::string::npos) << text;
}

struct LeagueHere : InScratchDir {};

// Any one of the league's own files makes the folder a league folder (the start-up then reports
// what is missing); history files or other files alone do not.
TEST_F(LeagueHere, AnyLeagueFileMakesALeagueFolder) {
    EXPECT_FALSE(league_here());
    for (const char* other : {"champs.txt", "notes.txt", "year0001.sts", "playlog.txt"})
        std::ofstream(other) << "x\n";
    EXPECT_FALSE(league_here());
    for (const char* f : {"tolvar.dat", "tolvar.set", "teaminfo.dat", "teaminfo.txt", "datafile",
                          "namefile", "plays", "usrplays"}) {
        std::ofstream(f) << "x\n";
        EXPECT_TRUE(league_here()) << f;
        std::filesystem::remove(f);
        EXPECT_FALSE(league_here()) << f;
    }
}

// The message of an empty folder names a folder that holds the shipped files, so the copy it
// shows works, and it creates nothing.
TEST_F(LeagueHere, TheNoLeagueMessageNamesTheShippedFiles) {
    const std::string text = no_league_text();
    EXPECT_EQ(text.rfind("No league here", 0), 0u) << text;
    const std::string dir = shipped_data_dir();
    ASSERT_FALSE(dir.empty());
    for (const char* f : {"teaminfo.txt", "namefile", "plays"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + f)) << dir << "/" << f;
    const size_t cp = text.find("    cp ");
    ASSERT_NE(cp, std::string::npos) << text;
    const std::string line = text.substr(cp, text.find('\n', cp) - cp);
    EXPECT_NE(line.find(dir), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 4), "/* .") << line;
    EXPECT_TRUE(std::filesystem::is_empty("."));
}
