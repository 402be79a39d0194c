// The statistics screens on the in-memory console: the team statistics screens, one game's
// individual statistics, the players of the day and the team analysis.
#include "football/home/statscreens.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/codes.h"
#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/roster.h"
#include "football/base/statlines.h"
#include "support/fixtures.h"
#include "support/games.h"

namespace {

// The screen as it stands when f waits for its (k+1)-th key, one string per row.
std::vector<std::string> screen_at(int k, const std::function<void()>& f, int pre = -1) {
    // Drops keys and rows left by an earlier call, so the wait number k is counted from the start
    // of f.
    mem_reset();
    // pre is queued ahead of the 'x' keys and does not count towards k. It serves functions that
    // first ask for a choice, as analysis does with its team list; -1 means no such key.
    if (pre >= 0) mem_keys({pre});
    for (int i = 0; i < k; i++) mem_keys({'x'});
    bool waited = false;
    try {
        // The script runs dry at the wait after the queued keys, and the exception leaves the
        // console as f had drawn it. With k = 2 the two 'x' keys pass screens 0 and 1 and the rows
        // of screen 2 are read.
        f();
    } catch (const ScriptExhausted&) {
        waited = true;
    }
    // An EXPECT, because gtest's ASSERT macros need a void function. If f returned early, the
    // failure is recorded and the rows of its last state are still returned.
    EXPECT_TRUE(waited) << "screen " << k << " never came";
    std::vector<std::string> rows;
    for (int y = 0; y < SCREEN_ROWS; y++) rows.push_back(mem_row(y));
    return rows;
}

// Number of key waits of f when every key is answered.
int key_waits(const std::function<void()>& f) {
    mem_reset();
    // 200 is the upper limit for a count: an f that asks for more keys throws ScriptExhausted out
    // of this helper. f must also return by itself when it gets nothing but 'x'.
    for (int i = 0; i < 200; i++) mem_keys({'x'});
    f();
    return 200 - mem_keys_left();
}

// Returns a std::string rather than the raw array so that callers can use + and size() on the
// name.
std::string pname(int p) { return PLAYERS[p].name; }

// One block of players on the screens: first and last are position codes, both inclusive, and md
// is the number passed to stat_header for the block's column header.
struct GroupSpec {
    int first, last;
    const char* title;
    int md;
};
// In screen order, because the tests compute screen numbers from the index. The ranges join
// without gap or overlap from 0 to 15, so a player with a position code in that range belongs to
// exactly one group.
const GroupSpec GROUPS[5] = {{0, 4, "Offense:", 1},
                             {5, 7, "Offensive Line:", 1},
                             {8, 11, "Defense:", 2},
                             {12, 13, "Defensive Line:", 2},
                             {14, 15, "Kickers:", 3}};

// The players of team t in group g, in roster order (the roster sorted by position).
std::vector<int> group_players(int t, const GroupSpec& g, bool only_played = false) {
    // roster[0] holds the number of players and the players themselves start at index 1.
    // only_played keeps those for whom played() is true, as the box screens of a single game need.
    std::vector<int> out;
    for (int i = 1; i <= TEAMS[t].roster[0]; i++) {
        const int p = TEAMS[t].roster[i];
        if (PLAYERS[p].pos >= g.first && PLAYERS[p].pos <= g.last && (!only_played || played(p)))
            out.push_back(p);
    }
    return out;
}

// A group screen: title, header, the players' lines from row `first_row`, then the key prompt.
void expect_group_screen(const std::vector<std::string>& rows, const std::string& title,
                         const char* header, const std::vector<int>& players) {
    // Title, header and prompt take the three extra rows. The ASSERT also protects the indexing
    // below, but it leaves just this helper; the calling test goes on.
    ASSERT_LE(players.size() + 3, static_cast<size_t>(SCREEN_ROWS)) << title;
    EXPECT_EQ(rows[0], title);
    std::string h(header);
    h.erase(h.find_last_not_of(' ') + 1);  // the screen rows come without trailing blanks
    EXPECT_EQ(rows[1], h) << title;
    // Compares the name at the start of the line and no figures, so the tests check single columns
    // themselves.
    for (size_t i = 0; i < players.size(); i++)
        EXPECT_EQ(rows[2 + i].substr(0, pname(players[i]).size()), pname(players[i]))
            << title << " line " << i;
    // The prompt follows the last player directly; with no players it stands on row 2, right below
    // the header.
    EXPECT_EQ(rows[2 + players.size()], "Press any key") << title;
    // The rows below the prompt must be blank, which catches remains of a longer screen shown
    // before.
    for (size_t y = 3 + players.size(); y < rows.size(); y++) EXPECT_EQ(rows[y], "") << title;
}

class StatScreens : public ::testing::Test {
protected:
    void SetUp() override {
        game_league(4);
        mem_reset();
        con_start();
        SWEEK = 3;
        CG = 0;
        // Box figures are cleared for every player, so that a test's lines and scores come from
        // the figures it sets itself.
        for (int p = 0; p < NPLAYERS; p++) std::memset(PLAYERS[p].box, 0, sizeof PLAYERS[p].box);
    }
};

TEST_F(StatScreens, TeamScreensFitTheScreenUnderTheirHeaders) {
    TEAMS[1].stats[TS_PA] = 250;
    TEAMS[1].stats[TS_PY] = 2100;
    const int qb = TEAMS[1].roster[1];
    PLAYERS[qb].stats[OS_PA] = 250;
    auto show = [] { outtm(1); };
    // One screen with the team block, then statistics and ratings for each of the five groups: 1 +
    // 5 * 2 = 11.
    ASSERT_EQ(key_waits(show), 11);
    const auto first = screen_at(0, show);
    EXPECT_EQ(first[0], "TeamB: Team Stats");
    EXPECT_EQ(first[2], "Offense:");
    EXPECT_EQ(first[3], HDR_TEAM);
    EXPECT_EQ(first[4].substr(0, 8), " 250   0");
    EXPECT_EQ(first[6], "Defense:");
    EXPECT_EQ(first[7], HDR_TEAM);
    EXPECT_EQ(first[9], "Press any key");
    for (int g = 0; g < 5; g++) {
        const auto players = group_players(1, GROUPS[g]);
        // Without this check an empty group would pass the comparison below without testing a
        // single line.
        EXPECT_FALSE(players.empty());
        // Screen 0 is the team block, so group g has its statistics at 1 + 2g and its ratings at 2
        // + 2g; the kickers, g = 4, come at 9 and 10.
        expect_group_screen(screen_at(1 + 2 * g, show), GROUPS[g].title, stat_header(GROUPS[g].md),
                            players);
        expect_group_screen(screen_at(2 + 2 * g, show), GROUPS[g].title, HDR_RATINGS, players);
    }
    // the quarterback's statistics are his own line
    const auto off = screen_at(1, show);
    // The name fills columns 0 to 11 and the first figure is four wide, so 250 appears as " 250".
    EXPECT_EQ(off[2].substr(12, 4), " 250");
}

TEST_F(StatScreens, AnEmptyRosterStillShowsItsBlockAndEmptyGroups) {
    TEAMS[2].roster[0] = 0;
    auto show = [] { outtm(2); };
    ASSERT_EQ(key_waits(show), 11);
    EXPECT_EQ(screen_at(0, show)[2], "Offense:");
    for (int g = 0; g < 5; g++) {
        expect_group_screen(screen_at(1 + 2 * g, show), GROUPS[g].title, stat_header(GROUPS[g].md), {});
        expect_group_screen(screen_at(2 + 2 * g, show), GROUPS[g].title, HDR_RATINGS, {});
    }
}

// A group longer than a screen goes on over a second screen under the same title.
TEST_F(StatScreens, ALongGroupTakesMoreThanOneScreen) {
    tiny_league(1, 80, 10);
    fixed_norms();
    test_names();
    std::strcpy(TEAMS[0].name, "Deep");
    short counts[16] = {};
    counts[POS_WR] = 30;
    counts[POS_PK] = 1;
    stock_roster(0, 0, counts);
    // Numbered names make the players distinguishable, so a wrong order or a wrong page break
    // shows up in the name comparison.
    for (int i = 1; i <= TEAMS[0].roster[0]; i++)
        std::snprintf(PLAYERS[TEAMS[0].roster[i]].name, 13, "W.Rec%02d", i);
    auto show = [] { outtm(0); };
    // block, offense 2 + 2, then one screen each for the other groups' statistics and ratings
    ASSERT_EQ(key_waits(show), 1 + 4 + 8);
    const auto all = group_players(0, GROUPS[0]);
    // 22 players plus title, header and prompt make 25 rows. The 30 receivers therefore split into
    // 22 and 8.
    const std::vector<int> page1(all.begin(), all.begin() + 22), page2(all.begin() + 22, all.end());
    expect_group_screen(screen_at(1, show), "Offense:", HDR_OFFENSE, page1);
    expect_group_screen(screen_at(2, show), "Offense:", HDR_OFFENSE, page2);
    expect_group_screen(screen_at(3, show), "Offense:", HDR_RATINGS, page1);
    expect_group_screen(screen_at(4, show), "Offense:", HDR_RATINGS, page2);
}

TEST_F(StatScreens, OneGamesBoxShowsThePlayersWhoTookPart) {
    CG = 1;
    GMS[0].tm[0] = 2;  // game 1 of the day
    GMS[0].tm[1] = 0;
    const int qb = TEAMS[2].roster[1];
    PLAYERS[qb].box[OS_PA] = 31;
    PLAYERS[qb].box[OS_PY] = 288;
    const int lb = TEAMS[0].roster[ppos(0, POS_ILB, 1)];
    PLAYERS[lb].box[DS_TCK] = 9;
    const int pk = TEAMS[0].roster[ppos(0, POS_PK, 1)];
    PLAYERS[pk].box[KS_KO] = 5;
    auto show = [] { show1box(1); };
    // Two teams with five groups each and no ratings screens. Groups in which nobody played still
    // get their screen.
    ASSERT_EQ(key_waits(show), 10);
    for (int side = 0; side < 2; side++) {
        const int t = GMS[0].tm[side];
        for (int g = 0; g < 5; g++) {
            const auto rows = screen_at(side * 5 + g, show);
            expect_group_screen(rows, std::string(TEAMS[t].name) + " " + GROUPS[g].title,
                                stat_header(GROUPS[g].md), group_players(t, GROUPS[g], true));
        }
    }
    const auto off = screen_at(0, show);
    // The name is padded to 12 columns, followed by fields of 4, 4 and 5 characters, 13 in all.
    EXPECT_EQ(off[2].substr(0, 12 + 13), pname(qb) + std::string(12 - pname(qb).size(), ' ') +
                                             "  31   0  288");
    // The second team's screens start at 5: its defense is 5 + 2 = 7 and its kickers, below, are 5
    // + 4 = 9.
    EXPECT_EQ(screen_at(7, show)[2].substr(0, pname(lb).size()), pname(lb));
    EXPECT_EQ(screen_at(9, show)[2].substr(0, pname(pk).size()), pname(pk));
}

// The players of the day: the best scores of the day's games, the first met on a tie.
TEST_F(StatScreens, PlayersOfTheDay) {
    CG = 2;
    GMS[0].tm[0] = 0, GMS[0].tm[1] = 1;  // games 1 and 2 of the day
    GMS[1].tm[0] = 2, GMS[1].tm[1] = 3;
    const int qb0 = TEAMS[0].roster[1], qb1 = TEAMS[1].roster[1], qb2 = TEAMS[2].roster[1];
    const int tb3 = TEAMS[3].roster[ppos(3, POS_TB, 1)];
    const int cb1 = TEAMS[1].roster[ppos(1, POS_CB, 1)];
    const int de2 = TEAMS[2].roster[ppos(2, POS_DE, 2)];
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::string offense, defense;
    } cases[] = {
        {"nobody scored", [] {}, "Offense: None", "Defense: None"},
        {"equal quarterbacks: the earlier game",
         [&] {
             PLAYERS[qb2].box[OS_PY] = 200;  // 100 points
             PLAYERS[qb0].box[OS_PY] = 180;  // 90 + 10
             PLAYERS[qb0].box[OS_PTD] = 1;
         },
         "Offense: " + pname(qb0) + ", QB  (TA)", "Defense: None"},
        {"equal sides of one game: the first team",
         [&] {
             PLAYERS[qb1].box[OS_PY] = 200;
             PLAYERS[qb0].box[OS_PY] = 200;
         },
         "Offense: " + pname(qb0) + ", QB  (TA)", "Defense: None"},
        {"a tailback's touchdowns beat a passer's yards",
         [&] {
             PLAYERS[qb0].box[OS_PY] = 200;  // 100
             PLAYERS[tb3].box[OS_RY] = 120;  // 80 + 15 + 15 = 110
             PLAYERS[tb3].box[OS_RTD] = 2;
             PLAYERS[cb1].box[DS_INT] = 1;   // 20 + 2
             PLAYERS[cb1].box[DS_TCK] = 1;
             PLAYERS[de2].box[DS_SCK] = 2;   // 20 + 2: the same score, a later game
             PLAYERS[de2].box[DS_TCK] = 1;
         },
         "Offense: " + pname(tb3) + ", TB  (TD)", "Defense: " + pname(cb1) + ", CB  (TB)"},
        {"an exhibition does not count",
         [&] {
             // The mark is set for team 0 alone, yet the interceptions of team 1's cornerback must
             // not count either: the whole game drops out, and 100 yards from the other game win.
             EXH[0][3] = 1;
             PLAYERS[qb0].box[OS_PY] = 400;
             PLAYERS[qb2].box[OS_PY] = 100;
             PLAYERS[cb1].box[DS_INT] = 3;
         },
         "Offense: " + pname(qb2) + ", QB  (TC)", "Defense: None"},
    };
    for (const Case& c : cases) {
        for (int p = 0; p < NPLAYERS; p++) std::memset(PLAYERS[p].box, 0, sizeof PLAYERS[p].box);
        // Takes back the mark of an exhibition case, so that the cases do not depend on their
        // order.
        for (int t = 0; t < 4; t++) EXH[t][3] = 0;
        c.setup();
        const auto rows = screen_at(0, getwbest);
        EXPECT_EQ(rows[0], "Players of the week") << c.what;
        EXPECT_EQ(rows[2], c.offense) << c.what;
        // A chosen player adds a header and a line of figures below his name, which moves the
        // defense from row 4 to row 6.
        const int d = c.offense == "Offense: None" ? 4 : 6;
        if (c.offense != "Offense: None") {
            EXPECT_EQ(rows[3], HDR_OFFENSE) << c.what;
        }
        EXPECT_EQ(rows[d], c.defense) << c.what;
        if (c.defense != "Defense: None") {
            EXPECT_EQ(rows[d + 1], HDR_DEFENSE) << c.what;
        }
    }
}

TEST_F(StatScreens, TeamAnalysisOfAChosenTeam) {
    for (int p = 0; p < 16; p++)
        for (int k = 0; k < 5; k++) {
            anal[1][p][k] = 0.75f;
            annorm[p][k][0] = 0.25f;  // standing (0.75 - 0.25) * 10 = 5
            annorm[p][k][1] = 10.0f;
        }
    // The standing is (value - norm 0) * norm 1, here (7.5 - 5) * 2 = 5. With the common norms it
    // would be 72.5, so the 5 shows that this cell's own norms are used.
    anal[1][POS_QB][1] = 7.5f;
    annorm[POS_QB][1][0] = 5.0f;
    annorm[POS_QB][1][1] = 2.0f;  // 5
    // (42.25 - 40) * 4 = 9, a standing that differs from the 5 everywhere else.
    anal[1][POS_PN][0] = 42.25f;
    annorm[POS_PN][0][0] = 40.0f;
    annorm[POS_PN][0][1] = 4.0f;  // 9
    // Down twice: past "Done" and the first team to the second.
    auto off = screen_at(0, [&] {
        // Queued inside the lambda because screen_at resets the console before it calls f; keys
        // queued earlier would be lost.
        mem_keys({K_DOWN, K_DOWN, K_ENTER});
        analysis();
    });
    EXPECT_EQ(off[0], "TeamB:");
    EXPECT_EQ(off[2], "Offense:");
    EXPECT_EQ(off[3], "Pos Comp %     Pass Av    Rush Av    Block %    TO %");
    EXPECT_EQ(off[4], "QB  0.750  5    7.50  5    0.75  5   0.750  5   0.750  5");
    EXPECT_EQ(off[8], "TE  0.750  5    0.75  5    0.75  5   0.750  5   0.750  5");
    EXPECT_EQ(off[10], "Offensive Line:");
    EXPECT_EQ(off[11], "Pos Block %    Sack Rtg");
    EXPECT_EQ(off[12], "C   0.750  5   0.750  5");
    EXPECT_EQ(off[16], "Press any key");
    // the list opens where it was left, on the second team
    const auto def = screen_at(1, analysis, K_ENTER);
    // Enter takes the remembered team and the one 'x' passes the offense screen, so the run stops
    // at the defense. This relies on the choice made by the call above.
    EXPECT_EQ(def[0], "TeamB:");
    EXPECT_EQ(def[3], "Pos Tck %      Bat %      Int %      Sack %     Fmb %");
    EXPECT_EQ(def[4], "SF  0.750  5   0.750  5   0.750  5   0.750  5   0.750  5");
    EXPECT_EQ(def[11], "Kicking:");
    EXPECT_EQ(def[12], "Pos Punt Av    FG %       KO Av");
    EXPECT_EQ(def[13], "PK   0.75  5   0.750  5    0.75  5");
    EXPECT_EQ(def[14], "PN  42.25  9   0.750  5    0.75  5");
    EXPECT_EQ(def[16], "Press any key");
    // The list keeps its place: Enter again shows the same team; Home and Enter is "Done".
    mem_reset();
    // The two 'x' keys answer the offense and defense screens, after which the list comes back and
    // needs its own way out.
    mem_keys({K_ENTER, 'x', 'x', K_HOME, K_ENTER});
    analysis();
    EXPECT_EQ(mem_keys_left(), 0);
}

TEST_F(StatScreens, TheRKeyOfAPlayerListShowsTheTeamScreens) {
    register_player_lists();
    register_stat_screens();
    mem_reset();
    mem_keys({'R'});
    // R is the only key in the script, so the exception is the expected end; what counts is the
    // screen it leaves behind.
    try {
        menu2(LT_ROSTER, 1, "Roster", 0, nullptr, nullptr);
    } catch (const ScriptExhausted&) {
    }
    EXPECT_EQ(mem_row(0), "TeamB: Team Stats");
}
}  // namespace
