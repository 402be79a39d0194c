// The newspaper on a seeded league after a few game days: the headlines kept, the front page,
// each section's screen read back from the in-memory console, the way to stop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/base/statlines.h"
#include "gameday.h"
#include "home/newspaper.h"
#include "rankings.h"
#include "support/games.h"
#include "support/scratch.h"

namespace {

// With eight teams each day has four games, well under the limit of thirteen headlines, so each
// game can keep its own. SetUp pairs one day more than DAYS, which gives the picks an unplayed day
// to work on.
constexpr int TEAMS_N = 8, DAYS = 3;

// The struct is zeroed before the two fields are set, and snprintf cuts a text that is too long
// for the news field, so the string stays terminated.
newstype item(float rtg, const char* text) {
    newstype n{};
    n.rtg = rtg;
    std::snprintf(n.news, sizeof n.news, "%s", text);
    return n;
}

// The "at " depends on the global SWEEK, so the result is right only while SWEEK is still the day
// of the game. The first team's text ends in ", " so that the two halves join into one line, such
// as "at A 21, B 14".
std::string team_score(int t, int score, bool first) {
    char buf[64];
    std::snprintf(buf, sizeof buf, first ? "%s %d, " : "%s %d", TEAMS[t].name, score);
    return (HOME[t][SWEEK] == 1 ? "at " : "") + std::string(buf);
}

// The games are really played, and their results stay in globals such as GMS, TEAMS and nws. Each
// test then scripts keys, calls a screen function and compares the console rows with those
// globals, so the expected texts follow whatever the seeded games produced.
class Newspaper : public ::testing::Test {
protected:
    // The order matters: the league must exist before days are paired, and the console is reset
    // again at the end so that a test starts from a blank screen with no leftover keys. SWEEK
    // stays at 3, the last day played.
    void SetUp() override {
        game_league(TEAMS_N);
        log_to_temp();
        mem_reset();
        AUTO = 1;  // the days are played without the screens
        QUIT = 0;
        PCT = 0;
        // A fixed seed gives the same games in each test, whatever ran before it.
        srnd(21);
        // Day 4 is paired here but not played by the loop below.
        for (int w = 1; w <= DAYS + 1; w++) setpairings(w, round(w));
        for (int w = 1; w <= DAYS; w++) {
            SWEEK = static_cast<short>(w);
            playday();
        }
        read_log();
        AUTO = 0;
        mem_reset();
    }
    void TearDown() override {
        // The saver is a global hook, so one installed by a quit test would otherwise stay in
        // place for the tests after it.
        set_news_saver(nullptr);
        log_done();
    }
    // Day w of a round robin of the eight teams, homes varying.
    static std::vector<Pairing> round(int w) {
        // Team 0 stands still while the other seven rotate one place a day, so each team plays
        // once a day and no pairing returns within seven days. Day 1 gives 0-1, 2-7, 3-6, 4-5 and
        // day 2 gives 0-2, 3-1, 4-7, 5-6.
        std::vector<Pairing> day;
        for (int k = 0; k < TEAMS_N / 2; k++) {
            const int a = k == 0 ? 0 : 1 + (k + w - 1) % (TEAMS_N - 1);
            const int b = 1 + (TEAMS_N - 1 - k + w - 1) % (TEAMS_N - 1);
            // The third value runs through 1 to 3 with the day and the game: on day 1 it is 2, 3,
            // 1, 2.
            day.push_back({static_cast<short>(a), static_cast<short>(b),
                           static_cast<short>(1 + (w + k) % 3)});
        }
        return day;
    }
};

// ---- headlines --------------------------------------------------------------------------

TEST(Headlines, KeptInFallingImportanceAtMostThirteen) {
    // Each case lists importances in the order they are added and the ones expected to remain,
    // most important first. The cases of fourteen items go one past the limit from both ends: a
    // new item that enters at the top, and one that doesn't beat the last.
    struct Case {
        const char* what;
        std::vector<float> in;
        std::vector<float> kept;
    } cases[] = {
        {"in order", {5, 4, 3}, {5, 4, 3}},
        {"reversed", {1, 2, 3}, {3, 2, 1}},
        {"fourteen: the lowest is dropped", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
        {"a fourteenth below the last is discarded",
         {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 1},
         {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8}},
        {"a fourteenth equal to the last is discarded",
         {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 8},
         {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8}},
    };
    for (const Case& c : cases) {
        // Setting the count to zero is all the emptying the list gets; old entries stay in nws,
        // which is why the size is asserted before any entry is read.
        nnws = 0;
        for (float r : c.in) addnews(item(r, "x"));
        ASSERT_EQ(nnws, static_cast<short>(c.kept.size())) << c.what;
        // nws is filled from index 1, hence the shift against the vector.
        for (size_t i = 0; i < c.kept.size(); i++) EXPECT_EQ(nws[i + 1].rtg, c.kept[i]) << c.what;
    }
}

// The tie is between two items of importance 3, with a 5 added in between, so the later 3 has to
// pass the top item and stop behind its equal.
TEST(Headlines, EqualImportanceGoesAfterTheEarlierItem) {
    nnws = 0;
    addnews(item(3, "first"));
    addnews(item(5, "top"));
    addnews(item(3, "second"));
    EXPECT_STREQ(nws[1].news, "top");
    EXPECT_STREQ(nws[2].news, "first");
    EXPECT_STREQ(nws[3].news, "second");
}

TEST_F(Newspaper, EveryGameOfTheDayMakesAHeadlineAndADayWithoutGamesNone) {
    // CG counts the games of the last day played, not of the season: 4 here, although 12 games
    // have been played.
    ASSERT_EQ(CG, TEAMS_N / 2);
    EXPECT_EQ(nnws, CG);
    for (int i = 2; i <= nnws; i++) EXPECT_GE(nws[i - 1].rtg, nws[i].rtg);
    AUTO = 1;
    SWEEK = 5;
    setpairings(5, {});
    playday();
    EXPECT_EQ(CG, 0);
    // The headlines of day 3 must go even though no new game replaces them.
    EXPECT_EQ(nnws, 0);
    AUTO = 0;
    news();
    EXPECT_EQ(mem_row(3), "Slow news day...");
}

// ---- the front page ---------------------------------------------------------------------

TEST_F(Newspaper, FrontPageShowsTheHeadlinesAndTheContentsAboveTheMenu) {
    // Key 1 leaves the front page, so shownews returns and the page is still on the console.
    mem_keys({'1'});
    shownews();
    EXPECT_EQ(mem_row(0), "FOOTBALL WEEK");
    EXPECT_EQ(mem_row(1), "vol. 3");
    // Headline 1 stands on row 3, so a full list of thirteen would end on row 15, just above
    // "Inside:".
    for (int i = 1; i <= nnws; i++) EXPECT_EQ(mem_row(2 + i), nws[i].news);
    EXPECT_EQ(mem_row(16), "Inside:");
    EXPECT_EQ(mem_row(17), "Page 2                  Page 3                    Page 4");
    EXPECT_EQ(mem_row(20), "Players of the Day      Season Stats              Lines");
    // the menu row below leaves the last line of the contents standing
    EXPECT_EQ(mem_row(21), "Individual Leaders      Analysis                  Info");
    EXPECT_EQ(QUIT, 0);
}

TEST_F(Newspaper, AfterTheBowlsTheContentsHaveNoLinesAndTheSectionDoesNothing) {
    // Only the week number is moved on; no games are played for it, since the contents are chosen
    // by SWEEK.
    SWEEK = 18;
    news();
    EXPECT_EQ(mem_row(20), "Players of the Day      Season Stats");
    // Page 4, Lines, Exit, Continue: Lines reads no key of its own.
    mem_keys({'4', '4', '1', '1'});
    shownews();
    // If Lines did read a key, it would take the first 1, the second would only leave Page 4, and
    // shownews would run out of script.
    EXPECT_EQ(mem_keys_left(), 0);
}

TEST_F(Newspaper, StandingsSectionAgreesWithTheStandings) {
    mem_keys({'2', '2'});  // Page 2, Standings; stop at its key wait
    mem_on_exhausted_return(-2);
    // The exception leaves shownews in the middle of its key wait, with the standings still on the
    // console for the checks below. A normal return means that there was no wait, and fails the
    // test.
    try {
        shownews();
        ADD_FAILURE() << "the standings did not wait for a key";
    } catch (const ScriptExhausted&) {
    }
    // rfind with position 0 can match only at the start of the row, so a result of 0 means that
    // the row begins with this text.
    EXPECT_EQ(mem_row(0).rfind("Overall and Conference Standings:", 0), 0u) << mem_row(0);
    int row = 2;
    if (mem_row(row) != " W  L   W  L") row++;  // a sub-division's name first
    ASSERT_EQ(mem_row(row), " W  L   W  L");
    for (int k = 0; k < TEAMS_N; k++) {
        const tmtype& tm = TEAMS[DRANKS[k]];
        const std::string line = mem_row(row + 1 + k);
        char rec[16];
        // Two wins and a loss give " 2  1", the start of the team's row.
        std::snprintf(rec, sizeof rec, "%2d%3d", tm.rec[0][1], tm.rec[0][2]);
        EXPECT_EQ(line.rfind(rec, 0), 0u) << line;
        EXPECT_NE(line.find(tm.name), std::string::npos) << line;
        if (k > 0) {
            // Comparing wins alone is enough for the order, because each team has played the same
            // number of games.
            EXPECT_LE(tm.rec[0][1], TEAMS[DRANKS[k - 1]].rec[0][1]) << k;
        }
    }
}

// ---- scores -----------------------------------------------------------------------------

TEST_F(Newspaper, ScoresShowEveryGameTheEngineWrote) {
    // The user team makes its game's row bold; the loop below expects that on the last row and on
    // no other.
    GM[GMS[CG - 1].tm[0]] = 1;  // a user team in the day's last game
    fixscrn(1);
    EXPECT_EQ(mem_row(0), "Game Day 3");
    EXPECT_TRUE(mem_bold_at(0, 0));
    for (int k = 0; k < CG; k++) {
        const daygame& d = GMS[k];
        const std::string want =
            team_score(d.tm[0], d.ts[0], true) + team_score(d.tm[1], d.ts[1], false);
        // A game's line is cut to 39 characters, so long names can lose the end of the second
        // score.
        EXPECT_EQ(mem_row(2 + k), want.substr(0, 39)) << k;
        EXPECT_EQ(mem_bold_at(2 + k, 0), k == CG - 1) << k;
        // SCR holds the score plus 2, so a team held to 0 points has a 2 there and differs from
        // the 0 of a team without a game.
        EXPECT_EQ(d.ts[0], SCR[d.tm[0]][SWEEK] - 2);
    }
    EXPECT_EQ(mem_row(2 + CG), "");
}

// The days are picked around the points where the title changes: 13 is the last numbered game day,
// 14 stands alone, 15 and 17 share a title and 18 has its own.
TEST(Scores, TitleByGameDay) {
    struct Case {
        int w;
        const char* title;
    } cases[] = {{0, "Preseason Game Day 0"}, {1, "Game Day 1"}, {13, "Game Day 13"},
                 {14, "Conference Championship Games"}, {15, "Bowl Games"},
                 {17, "Bowl Games"}, {18, "Tournament Championships"}};
    for (const Case& c : cases) {
        // Without the reset a title from the case before could still stand on row 0.
        mem_reset();
        SWEEK = static_cast<short>(c.w);
        nfixscrn();
        EXPECT_EQ(mem_row(0), c.title) << c.w;
    }
}

// ---- box scores -------------------------------------------------------------------------

TEST_F(Newspaper, BoxScoreAgreesWithTheGamesBoxes) {
    // Games are numbered from 1 on the screen and from 0 in GMS, TBOX and ISTAT, so game 2 is
    // entry 1.
    const int g = 2;
    const daygame& d = GMS[g - 1];
    showtbox(g);
    EXPECT_EQ(mem_row(0).rfind((HOME[d.tm[0]][SWEEK] == 1 ? "at " : "") +
                                   std::string(TEAMS[d.tm[0]].name) + ": " +
                                   std::to_string(d.ts[0]) + ", ",
                               0),
              0u)
        << mem_row(0);
    EXPECT_NE(mem_row(0).find(std::string(TEAMS[d.tm[1]].name) + ": " + std::to_string(d.ts[1])),
              std::string::npos);
    EXPECT_EQ(mem_row(2), "Name           1  2  3  4 OT");
    for (int side = 0; side < 2; side++) {
        const std::string row = mem_row(3 + side);
        EXPECT_EQ(row.rfind(TEAMS[d.tm[side]].name, 0), 0u);
        // The last four characters hold the final score; stoi skips the blanks in front of it.
        EXPECT_EQ(std::stoi(row.substr(row.size() - 4)), d.ts[side]) << row;
        EXPECT_EQ(ISTAT[g - 1][side][5], d.ts[side]);
    }
    EXPECT_EQ(mem_row(6), "Name         " + std::string(HDR_TEAM));
    for (int side = 0; side < 2; side++) {
        char buf[STATLINE_LEN];
        short n = 0;
        tstat_outpt(buf, &n, TBOX[g - 1][side], 0);
        char name[16];
        std::snprintf(name, sizeof name, "%-13s", TEAMS[d.tm[side]].name);
        // tstat_outpt reports the length in n, and the line's trailing newline and blanks are
        // taken off before it is compared with a console row.
        std::string line(buf, static_cast<size_t>(n));
        while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
        EXPECT_EQ(mem_row(7 + side), name + line);
    }
}

TEST_F(Newspaper, BoxScoreMenuMovesWithinTheDaysGames) {
    auto first_team_of = [](int g) { return std::string(TEAMS[GMS[g - 1].tm[0]].name); };
    // Previous at game 1 stays; Next three times reaches the last; once more stays; Exit.
    mem_keys({'2'});
    // With four games the position goes 1, 1, 2, 3, 4, 4 and the last key leaves.
    mem_keys({'3', '3', '3', '3', '1'});
    showbox();
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_NE(mem_row(0).find(first_team_of(CG)), std::string::npos);
    mem_reset();
    mem_keys({'2', '1'});
    showbox();
    EXPECT_NE(mem_row(0).find(first_team_of(1)), std::string::npos);
}

TEST_F(Newspaper, IndividualStatsAreThoseOfTheGameShown) {
    mem_keys({'3', '4'});  // Next Game (game 2), Individual Stats; stop at its first screen
    mem_on_exhausted_return(-2);
    try {
        showbox();
        ADD_FAILURE() << "the individual statistics did not wait for a key";
    } catch (const ScriptExhausted&) {
    }
    const std::string first = TEAMS[GMS[1].tm[0]].name;
    // A team plays once a day, so this name can't come from game 1, where the menu started.
    EXPECT_EQ(mem_row(0).rfind(first + " ", 0), 0u) << mem_row(0);
}

TEST_F(Newspaper, YourBoxShowsOnlyTheUserTeamsGamesAndNothingWithoutThem) {
    showhbox();  // no user team: no key is read (a read would throw)
    const int g = 3;
    // The user team is put on side 1, so a search that looked at side 0 alone would miss the game.
    GM[GMS[g - 1].tm[1]] = 1;
    mem_keys({'3', '1'});  // Next stays on the only game
    showhbox();
    EXPECT_NE(mem_row(0).find(TEAMS[GMS[g - 1].tm[1]].name), std::string::npos);
    EXPECT_NE(mem_row(0).find(TEAMS[GMS[g - 1].tm[0]].name), std::string::npos);
}

// ---- leaders ----------------------------------------------------------------------------

TEST_F(Newspaper, LeadersComeFromTheLeaderTables) {
    // Three places are filled in each category and the rest are marked empty with -1. In category
    // 15 the places go to players 15, 16 and 17, all on team 0.
    for (int i = 0; i < 16; i++)
        for (int j = 0; j < 10; j++) {
            bestn[i][j] = static_cast<short>(j < 3 ? (i + j) % 40 : -1);
            bestt[i][j] = static_cast<short>(j < 3 ? 0 : -1);
            best[i][j] = static_cast<float>(100 - j);
        }
    // A blank answers each key wait, so showbest runs through its categories without a script.
    mem_on_exhausted_return(' ');
    showbest();
    // the last category stands on the screen
    EXPECT_EQ(mem_row(0), "Individual Leaders: " + std::string(RECNAME[15]));
    for (int j = 0; j < 3; j++) {
        char want[40];
        std::snprintf(want, sizeof want, "%2d %-12s %-4s ", j + 1, PLAYERS[(15 + j) % 40].name,
                      TEAMS[0].cname);
        EXPECT_EQ(mem_row(2 + j).rfind(want, 0), 0u) << mem_row(2 + j);
    }
    // An empty place still shows its number, but no name.
    EXPECT_EQ(mem_row(5), " 4");
}

// ---- ratings and lines ------------------------------------------------------------------

TEST_F(Newspaper, RatingsListTheTopTeamsWithTheirRanks) {
    mem_on_exhausted_return(-2);  // stop at the key wait under the list
    try {
        showranks();
        ADD_FAILURE() << "no key wait under the rankings";
    } catch (const ScriptExhausted&) {
    }
    EXPECT_EQ(mem_row(0), "Current Rankings");
    EXPECT_EQ(mem_row(2), std::string(14 + 5, ' ') + "  Sched  Win/Loss  Score Diff    RPI     Poll");
    EXPECT_EQ(mem_row(3), "Team           W  L   Str  Rnk Rating Rnk Rating Rnk Rating  Rnk");
    for (int k = 0; k < TEAMS_N; k++) {
        const int t = RANKS[k];
        char want[120];
        std::snprintf(want, sizeof want, "%-13s %2d %2d%7.3f %3d %6.3f %3d %6.3f %3d %6.4f %4d",
                      TEAMS[t].name, TEAMS[t].rec[0][1], TEAMS[t].rec[0][2], ss[t], rlist[t][1],
                      ranks[t][1], rlist[t][2], ranks[t][2], rlist[t][3], ranks[t][3], appoll[t]);
        EXPECT_EQ(mem_row(4 + k), want) << k;
        // Each team met one opponent on each of the three days, and wins and losses must account
        // for them all.
        EXPECT_EQ(TEAMS[t].rec[0][1] + TEAMS[t].rec[0][2], DAYS);
    }
    // a key, and the playoff rankings follow
    mem_reset();
    mem_keys({' '});
    try {
        showranks();
    } catch (const ScriptExhausted&) {
    }
    EXPECT_EQ(mem_row(0), "Playoff Rankings");
}

TEST_F(Newspaper, LinesAreTheSpreadOfTheRatings) {
    mem_keys({' '});
    picks();
    EXPECT_EQ(mem_row(0).rfind("Game Day 4 Picks home avg: ", 0), 0u) << mem_row(0);
    // When the two means add up to 4 the root is 1 and the scale is avsc times the square root of
    // two; higher means widen the spread.
    const double scale = std::sqrt((mean[0] + mean[1] - 4.0) / avsc + 1.0) * avsc * 1.4142136;
    int k = 0;
    for (int t = 0; t < TEAMS_N; t++) {
        const int o = SCH[t][4];
        // Each game is taken once, from its lower-numbered team, and a team without a game (-1) is
        // skipped too. Day 4 therefore lists 0-4, 1-7, 2-6 and 3-5 in that order.
        if (o <= t) continue;
        // The home side gains shome; if neither team has the home flag, nothing is added.
        double x = rank[t] - rank[o] + (HOME[t][4] == 1 ? shome : 0) - (HOME[o][4] == 1 ? shome : 0);
        const double spread = x * M1 * scale;
        const int fav = spread >= 0 ? t : o, dog = spread >= 0 ? o : t;
        // Both branches round the size of the spread to the nearest point, halves upward: 6.5 and
        // -6.5 both give 7, and the sign only decides the favorite. An even game goes to the
        // lower-numbered team.
        const int pts = spread >= 0 ? static_cast<int>(spread + 0.5) : static_cast<int>(0.5 - spread);
        auto lead = [](int tm) {
            std::string s = HOME[tm][4] == 1 ? "at " : "";
            // Only poll places 1 to 25 are shown, after the "at ": a home team in third place
            // starts with "at #3 ".
            if (appoll[tm] >= 1 && appoll[tm] < 26) s += "#" + std::to_string(appoll[tm]) + " ";
            return s;
        };
        const std::string want = lead(fav) + TEAMS[fav].cname + " -" + std::to_string(pts) + " " +
                                 lead(dog) + TEAMS[dog].cname;
        EXPECT_EQ(mem_row(2 + k), want) << t;
        k++;
    }
    EXPECT_EQ(k, TEAMS_N / 2);
}

// ---- information page -------------------------------------------------------------------

TEST(HistoryFiles, MissingOrUnreadableFileSaysSoAndReturns) {
    // The files are named without a path, so the scratch directory has to be set up before any of
    // them is made or opened.
    ScratchDir dir("news_files");
    mem_reset();
    mem_keys({' '});
    showfile("champs.txt");
    EXPECT_EQ(mem_row(0), "Unable to find information");
    EXPECT_EQ(mem_keys_left(), 0);
    std::filesystem::create_directory("fame.txt");  // opens, but cannot be read
    mem_reset();
    mem_keys({' '});
    showfile("fame.txt");
    EXPECT_EQ(mem_row(0), "Unable to read information");
    EXPECT_EQ(mem_keys_left(), 0);
}

TEST(HistoryFiles, LongFileIsPagedUnderItsTwoHeadingLines) {
    ScratchDir dir("news_paging");
    {
        // The inner block closes the stream, so the text is on disk before showfile opens it.
        std::ofstream f("champs.txt");
        f << "Champions\n=========\n";
        for (int i = 1; i <= 30; i++) f << "Year " << i << "\tteam\n";
    }
    mem_reset();
    mem_keys({' '});  // the first page waits
    mem_on_exhausted_return(-2);
    try {
        showfile("champs.txt");
        ADD_FAILURE() << "the second page did not wait for a key";
    } catch (const ScriptExhausted&) {
    }
    EXPECT_EQ(mem_row(0), "Champions");
    EXPECT_EQ(mem_row(1), "=========");
    // The headings are repeated on each page. The remaining lines, 19 to 30, take rows 2 to 13,
    // which puts the prompt on row 14.
    EXPECT_EQ(mem_row(2), "Year 19 team");  // 20 lines on the first page: heading and 18
    EXPECT_EQ(mem_row(13), "Year 30 team");
    EXPECT_EQ(mem_row(14).rfind("Press any key", 0), 0u);
}

TEST_F(Newspaper, CoachesScreenShowsEachTeamLineAndTheTotals) {
    NCCH = 1;
    cchtype& c = COACHES[0];
    std::memset(&c, 0, sizeof c);
    std::strcpy(c.name, "Pat Quarry");
    c.yr = 3;
    c.team = 2;
    // The screen shows half of these values, rounded down: 301 becomes 150 and 99 becomes 49.
    c.gm = 301;
    c.cgm = 99;
    // A -1 in slot 3 marks a row as unused; the two teams below then get real values there.
    for (int k = 0; k < 16; k++) c.hist[k][3] = -1;
    // The slots hold ties, wins, losses, while the screen prints wins, losses, ties: 1, 7, 5 below
    // appears as 7 5 1.
    c.hist[0][0] = 0, c.hist[0][1] = 2, c.hist[0][2] = 1, c.hist[0][3] = 2;
    std::strcpy(c.hteam[0], "TB");
    c.hist[1][0] = 1, c.hist[1][1] = 7, c.hist[1][2] = 5, c.hist[1][3] = 1;
    std::strcpy(c.hteam[1], "OLD");
    // Row 15 repeats the record of the earlier team, and the lifetime line must count it once: 2 +
    // 7 wins, 1 + 5 losses, 0 + 1 ties.
    c.hist[15][0] = 1, c.hist[15][1] = 7, c.hist[15][2] = 5;
    c.prec[1] = 2, c.prec[2] = 1, c.prec[3] = 1;
    mem_keys({' '});
    showcoaches();
    EXPECT_EQ(mem_row(0), "Pat Quarry");
    EXPECT_EQ(mem_row(2), "3 years, current team: " + std::string(TEAMS[2].name));
    EXPECT_EQ(mem_row(3), "Rating: 150 lifetime, 49 at current job");
    EXPECT_EQ(mem_row(4), "   W    L    T Team");
    EXPECT_EQ(mem_row(5), "   2    1    0 TB");
    EXPECT_EQ(mem_row(6), "   7    5    1 OLD");
    EXPECT_EQ(mem_row(7), "   9    6    1 Lifetime");
    EXPECT_EQ(mem_row(8), "   2    1    0 Postseason, 1 Championships");
}

// ---- the way to stop --------------------------------------------------------------------

int saves = 0;
// The count is at least 1 after the increment, so this reports success while recording the call.
bool save_ok() { return ++saves > 0; }
bool save_fails() {
    ++saves;
    return false;
}

TEST_F(Newspaper, QuitSavesTheLeagueAndEnds) {
    saves = 0;
    set_news_saver(save_ok);
    // There is no key after the 5: a successful save must end shownews without another read.
    mem_keys({'5'});
    shownews();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(QUIT, 1);
}

TEST_F(Newspaper, QuitThatCannotSaveSaysSoAndStays) {
    saves = 0;
    set_news_saver(save_fails);
    // The blank answers the failure message; the next read, on the front page again, finds the
    // script empty and ends the run.
    mem_keys({'5', ' '});
    mem_on_exhausted_return(-2);
    try {
        shownews();
    } catch (const ScriptExhausted&) {
    }
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(QUIT, 0);
    EXPECT_EQ(mem_row(0), "FOOTBALL WEEK");  // back on the front page
    mem_reset();
    // This run adds a working exit after the failed save, showing that the menu still obeys and
    // that leaving by 1 doesn't set QUIT. It calls the saver again, so the count had to be checked
    // earlier.
    mem_keys({'5', ' ', '1'});
    shownews();
    EXPECT_EQ(QUIT, 0);
}

TEST_F(Newspaper, SectionsOpenAndCloseBackToTheirPage) {
    mem_on_exhausted_return(-2);
    // Page 2, Standings (one screen per key), Exit; Page 3, Scores, a key, Exit; Continue.
    mem_keys({'2', '2'});
    mem_keys({' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '});
    // This part passes whether the keys run out or not, since the number of standings screens
    // isn't fixed here.
    try {
        shownews();
    } catch (const ScriptExhausted&) {
    }
    mem_reset();
    mem_keys({'3', '2', ' ', '1', '1'});
    shownews();
    EXPECT_EQ(mem_row(0), "FOOTBALL WEEK");
    EXPECT_EQ(QUIT, 0);
    // Season Stats and Schedules: "Done" at once leaves the team list.
    mem_reset();
    // 13 is Enter, pressed while "Done" is selected. Each 1 leaves a page, and the last one leaves
    // the front page.
    mem_keys({'3', '4', 13, '1', '4', '2', 13, '1', '1'});
    shownews();
    EXPECT_EQ(mem_keys_left(), 0);
}

TEST_F(Newspaper, ScheduleOfAChosenTeam) {
    // Page 4, Schedules, team 0 (Down past "Done"), its schedule, Enter, Done, Exit, Continue.
    mem_keys({'4', '2', RK_DOWN, 13});
    mem_on_exhausted_return(-2);
    try {
        shownews();
    } catch (const ScriptExhausted&) {
    }
    // The script ends on the schedule's key wait, so its heading is still on row 0.
    EXPECT_EQ(mem_row(0), "Schedule for " + std::string(TEAMS[0].name) + ":");
}

}  // namespace
