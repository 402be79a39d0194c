// The bowl table: the season's tie-ins from the preseason order, and the two bowl screens
// with their one page rule.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/col/bowls.h"
#include "football/col/postseason.h"
#include "football/col/schedule.h"
#include "support/postseason_league.h"

namespace {

// Conference 0 (8 teams, its own bowl a major bowl), conference 1 (6 teams, its own bowl
// bowl 0), conference 2 (6 teams, no bowl of its own), the two independents' groups; bowl 0
// ties conferences 1 and 2, bowl 1 conferences 1 and 0.
void tie_in_league() {
    hand_league({{8, 3, 1, 7, false}, {6, 2, 1, 0, false}, {6, 2, 1, -1, false},
                 {2, 3, 1, -1, false}, {2, 2, 1, -1, false}},
                8);
    bowls[0][0] = 1;
    bowls[0][1] = 2;
    bowls[1][0] = 1;
    bowls[1][1] = 0;
}

void order(const std::vector<int>& first) {
    std::vector<bool> in(NTEAMS, false);
    int k = 0;
    for (int t : first) {
        RANKS[k++] = static_cast<short>(t);
        in[t] = true;
    }
    for (int t = 0; t < NTEAMS; t++)
        if (!in[t]) RANKS[k++] = static_cast<short>(t);
}

}  // namespace

// A conference whose own bowl is not a major bowl keeps only that one; the place it gives
// up goes to the best-ranked conference still without a bowl.
TEST(SetBowls, AGivenUpPlaceGoesToTheBestConferenceWithoutABowl) {
    tie_in_league();
    order({14});  // conference 2's best team leads the preseason order
    setbowls();
    EXPECT_EQ(bowls[0][0], 1) << "conference 1 keeps its own bowl";
    EXPECT_EQ(bowls[1][0], 2) << "its other place goes to conference 2";
    EXPECT_EQ(bowls[0][1], 0) << "conference 2's old place goes to conference 0, which has "
                                 "bowl-worthy teams left";
    EXPECT_EQ(bowls[1][1], 0);
    for (int b = 2; b < 8; b++) EXPECT_EQ(bowls[b][0], -1) << "major bowls end at-large";
    EXPECT_EQ(setbowls_unfilled(), 0);
}

// A place given to an independent's group becomes at-large, and a tie then stands first.
TEST(SetBowls, APlaceForTheIndependentsIsAtLarge) {
    tie_in_league();
    order({20});  // an independent leads the preseason order
    setbowls();
    EXPECT_EQ(bowls[1][0], 0);
    EXPECT_EQ(bowls[1][1], -1);
    EXPECT_EQ(bowls[0][0], 1);
}

// Only the lower half of a conference (and nobody else) is left: the third pass gives the
// place to that conference; with nobody at all left, the place stays at-large and is counted.
TEST(SetBowls, APlaceNoPassCanGiveStaysAtLarge) {
    hand_league({{4, 3, 1, -1, false}, {1, 3, 1, -1, false}, {1, 2, 1, -1, false}}, 10);
    // group 0: positions 0..2 worthy, position 3 not; the independents are worthy too
    for (int b = 0; b < 4; b++) bowls[b][0] = bowls[b][1] = -1;
    srnd(1);
    setbowls();
    int tied = 0, open = 0;
    for (int b = 0; b < 4; b++)
        for (int j = 0; j < 2; j++) (bowls[b][j] == 0 ? tied : open)++;
    EXPECT_EQ(tied, 4) << "every team of group 0 carries one place, the last in the third pass";
    EXPECT_EQ(open, 4);
    EXPECT_GE(setbowls_unfilled(), 1);
    for (int b = 0; b < 4; b++) EXPECT_FALSE(bowls[b][0] < 0 && bowls[b][1] >= 0);
}

// With more open places than tie-in teams, the second place of a lower-half bowl stays
// at-large about one time in five.
TEST(SetBowls, LowerHalfSecondPlacesStayOpenOneTimeInFive) {
    int stayed = 0;
    const int runs = 500;
    hand_league({{8, 3, 1, -1, false}, {8, 3, 1, -1, false}, {8, 2, 1, -1, false},
                 {1, 3, 1, -1, false}, {1, 2, 1, -1, false}},
                8);
    for (int r = 0; r < runs; r++) {
        for (int b = 0; b < 2; b++) bowls[b][0] = bowls[b][1] = -1;
        srnd(static_cast<unsigned>(1000 + r));
        setbowls();
        ASSERT_GE(bowls[0][0], 0);
        if (bowls[0][1] < 0) stayed++;
        ASSERT_GE(bowls[1][1], 0) << "an upper-half bowl never stays open";
    }
    EXPECT_GT(stayed, runs / 5 - 35);
    EXPECT_LT(stayed, runs / 5 + 35);
}

// The shipped table, season after season: tie-ins only to real conferences, never one
// conference twice in a bowl, and every conference with a bowl of its own keeps it.
TEST(SetBowls, ShippedTableStaysSoundOverSeasons) {
    load_shipped_league();
    QuickSeason qs;
    qs.start(9);
    const int B = NDIA() - 2;
    for (int year = 1; year <= 12; year++) {
        qs.begin(year);  // sets the preseason order and calls setbowls
        for (int b = 0; b < NBOWLS; b++) {
            for (int j = 0; j < 2; j++) EXPECT_TRUE(bowls[b][j] >= -1 && bowls[b][j] < B);
            if (b >= NBOWLS - 6) {
                EXPECT_EQ(bowls[b][0], -1);
            }
            EXPECT_FALSE(bowls[b][0] >= 0 && bowls[b][0] == bowls[b][1]) << bn[b];
            EXPECT_FALSE(bowls[b][0] < 0 && bowls[b][1] >= 0) << bn[b];
        }
        for (int c = 0; c < B; c++) {
            const int own = division(c).bowl;
            if (own >= 0 && own < NBOWLS - 6) {
                EXPECT_TRUE(bowls[own][0] == c || bowls[own][1] == c) << division(c).name;
            }
        }
        for (int w = 1; w <= 18; w++) qs.day(w);
    }
}

// ---- the screens ----

namespace {

// Runs screen() with `keys` scripted keys and returns the screen when it asks for one more.
std::string page(void (*screen)(), int keys) {
    mem_reset();
    con_start();
    for (int k = 0; k < keys; k++) mem_keys({' '});
    try {
        screen();
    } catch (const ScriptExhausted&) {
    }
    return mem_screen();
}

int bowl_week = 0;
void show_week() { showbowls(bowl_week); }

// How often each "<name> Bowl:" line start appears on the pages.
std::map<std::string, int> bowls_on(const std::vector<std::string>& pages, const char* tag) {
    std::map<std::string, int> seen;
    for (const std::string& p : pages)
        for (int b = 0; b < NBOWLS; b++) {
            const std::string key = std::string(bn[b]) + tag;
            for (size_t at = p.find(key); at != std::string::npos; at = p.find(key, at + 1))
                if (at == 0 || p[at - 1] == '\n') seen[bn[b]]++;
        }
    return seen;
}

}  // namespace

TEST(ShowBowls, TieInsPageBeforeTheMajorBowls) {
    load_shipped_league();
    bowl_week = 1;
    const std::string first = page(show_week, 0), second = page(show_week, 1);
    EXPECT_EQ(first.substr(0, first.find('\n')), "Bowl games, year 1:");
    EXPECT_EQ(second.substr(0, second.find('\n')), "Championships:");
    EXPECT_NE(first.find("\nFrontier Bowl: Iron Range Conference vs. At-large\n"),
              std::string::npos);
    EXPECT_NE(second.find("\nZenith Bowl: Major bowl\n"), std::string::npos);
    for (int b = 0; b < NBOWLS; b++) {
        const std::string line = std::string("\n") + bn[b] + " Bowl: ";
        const bool major = b >= NBOWLS - 6;
        EXPECT_EQ(first.find(line) != std::string::npos, !major) << bn[b];
        EXPECT_EQ(second.find(line) != std::string::npos, major) << bn[b];
    }
    mem_reset();
    mem_keys({' ', ' '});
    showbowls(1);
    EXPECT_EQ(mem_keys_left(), 0);
}

TEST(ShowBowls, ALongTableBreaksWhenAPageIsFullAndShowsEveryBowlOnce) {
    hand_league({{40, 3, 1, -1, false}, {40, 3, 1, -1, false}, {1, 3, 1, -1, false},
                 {1, 2, 1, -1, false}},
                40);
    bowl_week = 3;
    std::vector<std::string> pages;
    for (int k = 0; k < 3; k++) pages.push_back(page(show_week, k));
    EXPECT_EQ(pages[1].substr(0, pages[1].find('\n')), "Bowl games, year 1:");
    EXPECT_EQ(pages[2].substr(0, pages[2].find('\n')), "Championships:");
    const auto seen = bowls_on(pages, " Bowl: ");
    EXPECT_EQ(seen.size(), 40u);
    for (const auto& [name, n] : seen) EXPECT_EQ(n, 1) << name;
    for (const std::string& p : pages) EXPECT_NE(p.find("Press any key"), std::string::npos);
}

TEST(ShowBowls, MatchupsAndScoresOnceTheBowlsArePlayed) {
    hand_league({{8, 3, 1, -1, false}, {8, 3, 1, -1, false}, {1, 3, 1, -1, false},
                 {1, 2, 1, -1, false}},
                6);
    for (int k = 0; k < 6; k++) {
        tms[k][0] = static_cast<short>(2 * k);
        tms[k][1] = static_cast<short>(2 * k + 1);
    }
    for (int t = 0; t < 18; t++) appoll[t] = static_cast<short>(t == 1 ? 30 : t + 1);
    hand_result(16, 0, 1);  // bowl 0 is played on day 16
    YEAR = 4;
    bowl_week = 16;
    const std::string p = page(show_week, 0);  // six major bowls: one page
    EXPECT_EQ(p.substr(0, p.find('\n')), "Bowl games, year 4:");
    EXPECT_NE(p.find("\nBowl0 Bowl: #1 T0 (1-0) 30, T1 (0-1) 12\n"), std::string::npos);
    EXPECT_NE(p.find("\nBowl3 Bowl: #7 T6 (0-0) vs. #8 T7 (0-0)\n"), std::string::npos);
}

namespace {
void matchups() { showmatchups(); }
}  // namespace

TEST(ShowBowls, MatchupScreenUsesTheSamePageRule) {
    load_shipped_league();
    for (int k = 0; k < NBOWLS; k++) {
        tms[k][0] = static_cast<short>(2 * k);
        tms[k][1] = static_cast<short>(2 * k + 1);
    }
    for (int t = 0; t < NTEAMS; t++) appoll[t] = static_cast<short>(t + 1);
    const std::string first = page(matchups, 1), second = page(matchups, 2);
    EXPECT_EQ(first.substr(0, first.find('\n')), "Bowl Matchups:");
    EXPECT_EQ(second.substr(0, second.find('\n')), "Bowl Matchups:");
    const auto seen = bowls_on({first, second}, " bowl: ");
    EXPECT_EQ(static_cast<int>(seen.size()), NBOWLS);
    for (const auto& [name, n] : seen) EXPECT_EQ(n, 1) << name;
    EXPECT_NE(second.find(std::string("\n") + bn[NBOWLS - 6] + " bowl: "), std::string::npos);
    EXPECT_EQ(first.find(std::string("\n") + bn[NBOWLS - 6] + " bowl: "), std::string::npos);
    const std::string frontier = std::string("\nFrontier bowl: #1 ") + TEAMS[0].name + " (0-0) vs. #2 " +
                                 TEAMS[1].name + " (0-0)\n";
    EXPECT_NE(first.find(frontier), std::string::npos);
}
