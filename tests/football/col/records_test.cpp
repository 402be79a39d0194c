// The league's records: single-game records from the day's box scores, season leaders, the
// team analysis scale, season and team records, career records and the graduates file.
#include "football/col/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/attrib.h"
#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/playergen.h"
#include "base/savefile.h"
#include "support/fixtures.h"
#include "support/scratch.h"

namespace {

// Reads the whole file in binary mode, so line ends compare byte for byte. A file that cannot be
// opened gives an empty string rather than an error.
std::string slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Four teams in one division (TA..TD, tier 2), empty rosters, records unset, season 3.
struct RecordsTest : InScratchDir {
    void SetUp() override {
        InScratchDir::SetUp();
        // Each team gets a block of 65 player slots: team t starts at t * 65, so the tests place
        // players at 0, 65, 130 and 195.
        tiny_league(4, 4 * 65, 10);
        fixed_norms();
        division(0) = divtype{};
        division(0).f = 0;
        division(0).l = 3;
        division(0).n = 4;
        division(0).ng = 1;
        for (int t = 0; t < 4; t++) {
            std::snprintf(TEAMS[t].name, sizeof TEAMS[t].name, "Team %c", 'A' + t);
            std::snprintf(TEAMS[t].cname, sizeof TEAMS[t].cname, "T%c", 'A' + t);
            TEAMS[t].level = 2;
        }
        // Both lists are cleared, the season one (index 0) and the all-time one (index 1). The
        // mark is -1 because 0 would look like a real figure.
        for (auto& side : grecs[0])
            for (grectype& g : side) g.rec = -1;
        YEAR = 3;
        SWEEK = 4;
        // A full share of the season, so the minimum attempts behind the averages apply unscaled
        // unless a test lowers it.
        PCT = 1.0f;
        // With AUTO set, an error message does not wait for a key; the last test turns it off to
        // check the wait.
        AUTO = 1;
        BEST_TOTAL = 0;
        mem_reset();
        con_start();
    }
    // A player of team t in slot p with name "X.Name" and position pos.
    static int player(int t, int p, int pos, const char* name) {
        add_player(t, p, pos, 20, 50, 200);
        std::snprintf(PLAYERS[p].name, sizeof PLAYERS[p].name, "%s", name);
        return p;
    }
    // Today's only game: team a (visitor, side 0) against team b, scores sa and sb.
    static void one_game(int a, int b, int sa, int sb) {
        CG = 1;
        GMS[0] = daygame{{static_cast<short>(a), static_cast<short>(b)},
                         {static_cast<short>(sa), static_cast<short>(sb)}};
        // Only the team boxes are wiped. Player box figures stay, so a test may set them before or
        // after this call, but must itself zero those left from an earlier game.
        std::memset(TBOX[0], 0, sizeof(tbtype));
    }
    // Wins and losses together are the games played, the divisor when season totals are turned
    // into 13-game rates.
    static void games(int t, int w, int l) {
        TEAMS[t].rec[0][1] = static_cast<byte>(w);
        TEAMS[t].rec[0][2] = static_cast<byte>(l);
    }
};

// Walks one record through three checks: set, tied and beaten. Both lists start unset, so the
// first game has to fill both with the same value and text.
TEST_F(RecordsTest, AGameThatBeatsARecordReplacesItAndATieDoesNot) {
    const int qa = player(0, 0, POS_QB, "Q.Adams");
    const int qb = player(1, 65, POS_QB, "Q.Baker");
    one_game(0, 1, 31, 17);
    PLAYERS[qa].box[2] = 300;
    PLAYERS[qb].box[2] = 120;
    checkgrecs();
    EXPECT_EQ(grecs[0][0][0].rec, 300);
    // The holder's own team comes first whichever side it played on: Baker, on side 1, later gets
    // "TB vs. TA". The position is padded to three characters.
    EXPECT_STREQ(grecs[0][0][0].str, "Q.Adams (QB ), TA vs. TB, Year 3");
    EXPECT_EQ(grecs[0][1][0].rec, 300);
    EXPECT_STREQ(grecs[0][1][0].str, grecs[0][0][0].str);
    // Record 16 is a team record, the points scored, and its text uses full team names without a
    // player.
    EXPECT_EQ(grecs[0][0][16].rec, 31);
    EXPECT_STREQ(grecs[0][0][16].str, "Team A vs. Team B, Year 3");

    // The next day the other quarterback only ties: the holder stays.
    SWEEK = 5;
    // Adams is set to zero so that the 300 in this check can come only from Baker.
    PLAYERS[qa].box[2] = 0;
    PLAYERS[qb].box[2] = 300;
    checkgrecs();
    EXPECT_EQ(grecs[0][0][0].rec, 300);
    EXPECT_STREQ(grecs[0][0][0].str, "Q.Adams (QB ), TA vs. TB, Year 3");
    // One more yard and he has it, in both lists.
    PLAYERS[qb].box[2] = 301;
    checkgrecs();
    EXPECT_STREQ(grecs[0][0][0].str, "Q.Baker (QB ), TB vs. TA, Year 3");
    EXPECT_EQ(grecs[0][1][0].rec, 301);
}

// The season list acts as a gate for the all-time list. Here 400 would beat the unset all-time
// slot, but it fails against this season's 500, so the second comparison must not happen.
TEST_F(RecordsTest, ASeasonValueThatDoesNotBeatThisSeasonNeverReachesTheAllTimeList) {
    player(0, 0, POS_QB, "Q.Adams");
    one_game(0, 1, 7, 3);
    grecs[0][0][0].rec = 500;  // this season's record; the all-time slot is still unset
    PLAYERS[0].box[2] = 400;
    checkgrecs();
    EXPECT_EQ(grecs[0][0][0].rec, 500);
    EXPECT_EQ(grecs[0][1][0].rec, -1);
    // beating this season but not the all-time record changes only the season list
    grecs[0][1][0].rec = 600;
    PLAYERS[0].box[2] = 550;
    checkgrecs();
    EXPECT_EQ(grecs[0][0][0].rec, 550);
    EXPECT_EQ(grecs[0][1][0].rec, 600);
}

// Each row puts a 9 in a single box element of a single player, then looks at one record. Rows
// marked false pair a position with a record it cannot hold, such as a quarterback's passing yards
// under the receiving record 4.
TEST_F(RecordsTest, EveryRecordReadsItsOwnBoxFigure) {
    // player rows: who qualifies and which box element counts
    struct Case { int pos, elem, n; bool counts; } cases[] = {
        {POS_QB, 2, 0, true},  {POS_QB, 3, 1, true},  {POS_QB, 5, 2, true},  {POS_TB, 6, 3, true},
        {POS_WR, 2, 4, true},  {POS_TE, 3, 5, true},  {POS_QB, 2, 4, false}, {POS_OG, 5, 2, false},
        {POS_SF, 1, 6, true},  {POS_CB, 2, 7, true},  {POS_OLB, 3, 8, true}, {POS_DE, 4, 9, true},
        {POS_PK, 8, 10, true}, {POS_PN, 8, 10, false}, {POS_WR, 1, 6, false},
    };
    // Without this reset, a 9 left by one row would make the next row pass or fail wrongly.
    auto unset = [] {
        for (auto& side : grecs[0])
            for (grectype& g : side) g.rec = -1;
    };
    for (const Case& c : cases) {
        unset();
        // Takes the previous row's player off the team, since slot 0 is filled again with another
        // position.
        TEAMS[0].roster[0] = 0;
        player(0, 0, c.pos, "P.Ellis");
        one_game(0, 1, 0, 0);
        PLAYERS[0].box[c.elem] = 9;
        checkgrecs();
        // Rows that do not count are only required to differ from 9; whether the slot stays unset
        // or takes a zero is left open.
        EXPECT_EQ(grecs[0][0][c.n].rec == 9, c.counts) << "pos " << c.pos << " record " << c.n;
    }
    unset();
    TEAMS[0].roster[0] = 0;
    // team rows from the game's team boxes: side 0 is team 0's offense, side 1 its opponent's
    one_game(0, 1, 20, 13);
    short* own = TBOX[0][0];
    short* opp = TBOX[0][1];
    // The unlike figures show which box each record reads. Records 11 to 14 copy team A's own
    // line, 15 adds 210 + 140 = 350, and 17 adds the opponent's 90 + 60 = 150. Records 18 to 20
    // come from elements 7 to 9 of the opponent's box.
    own[2] = 210, own[3] = 2, own[5] = 140, own[6] = 1;
    opp[2] = 90, opp[5] = 60, opp[7] = 3, opp[8] = 4, opp[9] = 2;
    checkgrecs();
    const int want[21] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                          210, 2, 140, 1, 350, 20, 150, 3, 4, 2};
    // The first eleven entries of want are fillers that keep the index equal to the record number;
    // the player records were covered above.
    for (int n = 11; n < 21; n++) EXPECT_EQ(grecs[0][0][n].rec, want[n]) << "record " << n;
    EXPECT_STREQ(grecs[0][0][17].str, "Team A vs. Team B, Year 3");
}

// Record 17 runs the other way round: the lower value wins. The unset mark -1 is lower than any
// real total, so it has to be recognised as empty, or no game could ever set this record.
TEST_F(RecordsTest, YardsAllowedAreBeatenByFewer) {
    one_game(0, 1, 10, 0);
    TBOX[0][1][2] = 100;  // team A allows 100 + 50, team B allows 400
    TBOX[0][1][5] = 50;
    TBOX[0][0][2] = 400;
    checkgrecs();
    EXPECT_EQ(grecs[0][0][17].rec, 150);
    // Now 120 + 50 = 170, which loses to 150. The later 40 + 50 = 90 wins in both lists.
    TBOX[0][1][2] = 120;  // more allowed does not beat it
    checkgrecs();
    EXPECT_EQ(grecs[0][0][17].rec, 150);
    TBOX[0][1][2] = 40;
    checkgrecs();
    EXPECT_EQ(grecs[0][0][17].rec, 90);
    EXPECT_EQ(grecs[0][1][17].rec, 90);
}

// Team A stays at level 2 throughout, so a single opponent at level 1 or 11 is enough to rule a
// game out. The middle case has two level 2 teams and fails on the exhibition mark alone.
TEST_F(RecordsTest, LowerDivisionAndExhibitionGamesSetNoRecords) {
    player(0, 0, POS_QB, "Q.Adams");
    PLAYERS[0].box[2] = 300;
    struct Case { int level_b, exh; } cases[] = {{1, 0}, {2, 1}, {11, 0}};
    for (const Case& c : cases) {
        TEAMS[1].level = static_cast<byte>(c.level_b);
        // Written in every round, so the mark from the exhibition case is cleared again and the
        // last case depends on the level only.
        EXH[0][SWEEK] = static_cast<short>(c.exh);
        one_game(0, 1, 30, 0);
        checkgrecs();
        EXPECT_EQ(grecs[0][0][0].rec, -1) << c.level_b << " " << c.exh;
        EXPECT_EQ(grecs[0][0][16].rec, -1);
    }
}

// initstats clears the season list for each year tried, but the all-time list only when YEAR is
// exactly 5; year 6 shows that later seasons keep it.
TEST_F(RecordsTest, TheSeasonListResetsEverySeasonTheAllTimeListInSeasonFive) {
    for (int year : {3, 5, 6}) {
        YEAR = static_cast<short>(year);
        // Both values are put back each round because the previous initstats call may have cleared
        // them.
        grecs[0][0][4].rec = 250;
        grecs[0][1][4].rec = 270;
        initstats();
        EXPECT_EQ(grecs[0][0][4].rec, -1) << year;
        EXPECT_EQ(grecs[0][1][4].rec, year == 5 ? -1 : 270) << year;
    }
}

TEST_F(RecordsTest, LeadersAreTheTenBestInOrderWithTheEarlierFirstOnTies) {
    // twelve tailbacks over the four teams, one game each
    const int yards[12] = {50, 200, 120, 120, 0, 90, 300, 10, 120, 60, 75, 30};
    for (int i = 0; i < 12; i++) {
        // Three runners per team: entry 7 goes to team 2 as its second player, slot 2 * 65 + 1 =
        // 131.
        const int t = i / 3;
        const int p = player(t, t * 65 + i % 3, POS_TB, "R.Runner");
        PLAYERS[p].stats[5] = static_cast<short>(yards[i]);
        PLAYERS[p].stats[4] = 20;
    }
    // With one game played, a total is multiplied by 13, so 300 yards become a rate of 3900.
    for (int t = 0; t < 4; t++) games(t, 1, 0);
    getbest(0);
    // The values 0 and 10 fall off the end of the list. The three runners with 120 keep their
    // input order, 2, 3 and 8, so a later equal value must not push ahead of an earlier one.
    const float want[10] = {300, 200, 120, 120, 120, 90, 75, 60, 50, 30};
    const int who[10] = {6, 1, 2, 3, 8, 5, 10, 9, 0, 11};  // index into the list above
    for (int j = 0; j < 10; j++) {
        EXPECT_FLOAT_EQ(best[3][j], 13.0f * want[j]) << j;
        const int i = who[j];
        EXPECT_EQ(bestn[3][j], (i / 3) * 65 + i % 3) << j;
        EXPECT_EQ(bestt[3][j], i / 3) << j;
    }
    // totals instead of rates
    BEST_TOTAL = 1;
    // The same runner now shows his plain 300 instead of 3900.
    getbest(-1);
    EXPECT_FLOAT_EQ(best[3][0], 300.0f);
}

TEST_F(RecordsTest, FewerThanTenLeadersLeaveEmptyPlacesAndNoStalePlayers) {
    const int p = player(0, 0, POS_QB, "Q.Adams");
    PLAYERS[p].stats[2] = 1500;
    // Six wins and seven losses make 13 games, so the rate equals the total and 1500 can be
    // compared directly.
    games(0, 6, 7);
    getbest(0);
    EXPECT_FLOAT_EQ(best[0][0], 1500.0f);
    EXPECT_EQ(bestn[0][0], p);
    for (int j = 1; j < 10; j++) {
        EXPECT_EQ(best[0][j], 0.0f);
        // An empty place holds -1 for both player and team, because 0 is a valid index for each.
        EXPECT_EQ(bestn[0][j], -1);
        EXPECT_EQ(bestt[0][j], -1);
    }
    // the next call forgets him once he has nothing
    PLAYERS[p].stats[2] = 0;
    getbest(0);
    EXPECT_EQ(bestn[0][0], -1);
    // a team without games rates nobody
    PLAYERS[p].stats[2] = 1500;
    games(0, 0, 0);
    getbest(0);
    EXPECT_EQ(bestn[0][0], -1);
}

// getbest and getbestAA fill the same arrays, so the results of the first must be read before the
// second is called. Carter's 90 beats Adams's 40 and would lead the first list if the levels were
// mixed.
TEST_F(RecordsTest, TopDivisionAndLowerDivisionLeadersAreKeptApart) {
    TEAMS[2].level = 1;
    const int a = player(0, 0, POS_SF, "S.Adams");
    const int c = player(2, 130, POS_SF, "S.Carter");
    PLAYERS[a].stats[1] = 40;
    PLAYERS[c].stats[1] = 90;
    games(0, 10, 3);
    games(2, 10, 3);
    getbest(0);
    EXPECT_EQ(bestn[11][0], a);
    EXPECT_EQ(bestn[11][1], -1);
    getbestAA(0);
    EXPECT_EQ(bestn[11][0], c);
    EXPECT_EQ(bestn[11][1], -1);
}

// An average divides by the real attempts or by the minimum times PCT, whichever is larger. By
// plain average the runner with 3 carries would lead, 10 yards to 4; the minimum of 30 carries
// brings him down to 1.
TEST_F(RecordsTest, AveragesEarlyInTheSeasonAreTakenOverTheMinimumAttempts) {
    // a runner with 3 carries for 30 yards against one with 40 for 160, a third of the way in
    PCT = 0.3f;
    const int few = player(0, 0, POS_TB, "R.Few");
    const int many = player(1, 65, POS_TB, "R.Many");
    PLAYERS[few].stats[4] = 3, PLAYERS[few].stats[5] = 30;
    PLAYERS[many].stats[4] = 40, PLAYERS[many].stats[5] = 160;
    games(0, 4, 0);
    games(1, 4, 0);
    EXPECT_FLOAT_EQ(leader_value(few, 4, 1), 1.0f);    // 30 / (100 * 0.3)
    EXPECT_FLOAT_EQ(leader_value(many, 4, 1), 4.0f);
    getbest(0);
    EXPECT_EQ(bestn[4][0], many);
    EXPECT_EQ(bestn[4][1], few);
    // With 1 as the last argument, counts come back unscaled. Five catches for 100 yards are
    // divided by 50 * 0.3 = 15, while 30 punts exceed 7.5 and give the true 1200 / 30 = 40.
    // Category 9 adds elements 2 and 5, and category 10 adds 3 and 6.
    struct Case { int pos, k; short s[13]; float want; } cases[] = {
        {POS_WR, 7, {0, 5, 100}, 100.0f / 15},                          // catches below 50 * PCT
        {POS_PK, 14, {0, 0, 0, 0, 0, 0, 0, 2, 2}, 100.0f * 2 / 4.5f},  // 2 of 2 over 15 * PCT
        {POS_PN, 15, {0, 0, 0, 0, 0, 30, 1200}, 40.0f},                 // 30 punts beat 25 * PCT
        {POS_TE, 9, {0, 10, 100, 0, 5, 50}, 150.0f},
        {POS_TE, 10, {0, 10, 100, 2, 5, 50, 1}, 3.0f},
        {POS_ILB, 13, {0, 0, 0, 0, 4}, 4.0f},
        {POS_QB, 6, {0, 10, 100}, 0.0f},  // a quarterback has no receiving yards
    };
    for (const Case& cs : cases) {
        const int p = player(3, 195, cs.pos, "K.Case");
        std::memcpy(PLAYERS[p].stats, cs.s, sizeof cs.s);
        EXPECT_FLOAT_EQ(leader_value(p, cs.k, 1), cs.want) << "category " << cs.k;
        // Frees slot 195 for the next case, which needs another position there.
        TEAMS[3].roster[0] = 0;
    }
}

// getanal pools the players at a position before dividing: team 1 gets (4 + 3) / (6 + 4) = 0.7,
// not the mean of two separate percentages. annorm then holds the league's lowest value and the
// factor that stretches the spread to 10.
TEST_F(RecordsTest, TeamAnalysisScalesEachFigureOverTheLeague) {
    const int q0 = player(0, 0, POS_QB, "Q.A"), q1 = player(1, 65, POS_QB, "Q.B");
    const int q1b = player(1, 66, POS_QB, "Q.C");
    PLAYERS[q0].stats[0] = 10, PLAYERS[q0].stats[1] = 5;    // 5 of 10
    PLAYERS[q1].stats[0] = 6, PLAYERS[q1].stats[1] = 4;     // together 7 of 10
    PLAYERS[q1b].stats[0] = 4, PLAYERS[q1b].stats[1] = 3;
    const int k = player(2, 130, POS_PK, "K.A");
    PLAYERS[k].stats[8] = 3;  // no attempts: the summed numerator stays
    getanal();
    EXPECT_FLOAT_EQ(anal[0][POS_QB][0], 0.5f);
    EXPECT_FLOAT_EQ(anal[1][POS_QB][0], 0.7f);
    EXPECT_FLOAT_EQ(anal[2][POS_QB][0], 0.0f);
    EXPECT_FLOAT_EQ(anal[2][POS_PK][1], 3.0f);
    EXPECT_FLOAT_EQ(annorm[POS_QB][0][0], 0.0f);
    // The lowest value is 0, from the teams without a quarterback, and the highest 0.7, so the
    // factor is 10 / 0.7, about 14.3.
    EXPECT_FLOAT_EQ(annorm[POS_QB][0][1], 10.0f / 0.7f);
    EXPECT_FLOAT_EQ(annorm[POS_PK][1][1], 10.0f / 3.0f);
    // Equal values everywhere would mean dividing by zero; the factor is a fixed large number
    // instead.
    EXPECT_FLOAT_EQ(annorm[POS_DT][0][1], 1000000.0f);  // nobody plays there: no spread
}

// In seasons 1 and 5 the old record gives way even to a lower value, here 1300 against 2600. In
// season 3 it has to be beaten.
TEST_F(RecordsTest, SeasonRecordsAreReplacedWhenBeatenAndInSeasonsOneAndFive) {
    const int p = player(0, 0, POS_QB, "Q.Adams");
    games(0, 13, 0);
    PLAYERS[p].stats[2] = 1300;  // 1300 over 13 games
    recs[0][0] = rectype{"Z.Old", "TD", {}, 2600.0f, 2, {}};
    struct Case { int year; bool replaced; } cases[] = {{3, false}, {1, true}, {5, true}};
    for (const Case& c : cases) {
        YEAR = static_cast<short>(c.year);
        // Restored every round, since a round that replaces the record would otherwise leave 1300
        // for the next one.
        recs[0][0] = rectype{"Z.Old", "TD", {}, 2600.0f, 2, {}};
        records();
        EXPECT_EQ(std::string(recs[0][0].name) == "Q.Adams", c.replaced) << c.year;
        if (c.replaced) {
            EXPECT_STREQ(recs[0][0].team, "TA");
            EXPECT_FLOAT_EQ(recs[0][0].rec, 1300.0f);
            EXPECT_EQ(recs[0][0].year, c.year);
        }
    }
    YEAR = 3;
    // The record to beat is now the 1300 left by the season 5 round, no longer the old 2600.
    PLAYERS[p].stats[2] = 3000;
    records();
    EXPECT_FLOAT_EQ(recs[0][0].rec, 3000.0f);
    EXPECT_EQ(recs[0][0].year, 3);
}

// Season 5 forces the old entry out although category 13 has no leader. The leader index is then
// -1, which must not be used to look up a player; name and team become empty and the value 0.
TEST_F(RecordsTest, ARecordWithoutALeaderIsBlankNotAStalePlayer) {
    YEAR = 5;
    recs[0][13] = rectype{"Z.Old", "TD", {}, 16.0f, 4, {}};
    records();  // nobody has a sack this season
    EXPECT_STREQ(recs[0][13].name, "");
    EXPECT_STREQ(recs[0][13].team, "");
    EXPECT_EQ(recs[0][13].rec, 0.0f);
}

// Allowed figures are stored negated, so the same "greater is better" comparison serves all
// thirteen records. Team A's 1000 allowed over ten games become -1300 and beat team B's -3900.
TEST_F(RecordsTest, TeamRecordsAreThirteenGameRatesWithYardsAllowedNegated) {
    YEAR = 1;
    games(0, 8, 2);  // ten games
    short* s = TEAMS[0].stats;
    s[2] = 2000, s[3] = 20, s[5] = 1500, s[6] = 10;
    // The team line has two halves: the first 13 elements are the team's own figures, and those
    // from 13 on hold the allowed ones and the defensive counts.
    s[13 + 2] = 1000, s[13 + 3] = 5, s[13 + 5] = 800, s[13 + 6] = 5;
    s[13 + 7] = 12, s[13 + 8] = 25, s[13 + 9] = 9;
    games(1, 1, 9);
    TEAMS[1].stats[2] = 100;
    TEAMS[1].stats[13 + 2] = 3000;
    TEAMS[1].stats[13 + 3] = 30;
    TEAMS[1].stats[13 + 5] = 2000;
    records();
    const float r = 13.0f / 10;
    const float want[13] = {2000 * r, 20 * r,    1500 * r, 10 * r, 3500 * r, 30 * r, -1000 * r,
                            -800 * r, -1800 * r, -10 * r,  12 * r, 25 * r,   9 * r};
    for (int k = 0; k < 13; k++) EXPECT_FLOAT_EQ(trecs[0][k].rec, want[k]) << k;
    EXPECT_STREQ(trecs[0][0].str, "Team A, Year 1");
    // a later season keeps them unless beaten
    YEAR = 2;
    // At ten games, 1000 gives 1300 and loses to the stored 2600, while 500 allowed gives -650 and
    // beats -1300. One call thus shows a record kept and another replaced.
    s[2] = 1000;
    s[13 + 2] = 500;
    records();
    EXPECT_FLOAT_EQ(trecs[0][0].rec, 2000 * r);
    EXPECT_FLOAT_EQ(trecs[0][6].rec, -500 * r);
    EXPECT_STREQ(trecs[0][6].str, "Team A, Year 2");
}

// crscore works from the career line hist[5]. Averages use a minimum divisor, as the season
// leaders do, but a fixed one: 1200 yards on 200 carries give 1200 / 300 = 4, and 350 of 350 in
// category 10 gives 350 / 700 = 0.5.
TEST_F(RecordsTest, CareerValuesByCategory) {
    struct Case { int pos, k; short s[11]; float want; } cases[] = {
        {POS_QB, 0, {400, 250}, 250},
        {POS_QB, 1, {0, 0, 312}, 3120},                        // yards kept in tens
        {POS_QB, 4, {0, 0, 312}, 0},                           // a quarterback is not class 1
        {POS_WR, 5, {120, 0, 1800}, 15},
        {POS_WR, 5, {40, 0, 800}, 8},                          // under 100 catches: over 100
        {POS_TB, 8, {0, 0, 0, 0, 200, 1200}, 4},               // under 300 carries
        {POS_OG, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 630, 700}, 0.9f},
        {POS_OG, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 350, 350}, 0.5f},
        {POS_CB, 12, {200, 150}, 0.75f},
        {POS_CB, 14, {0, 20, 0, 0, 0, 5}, 0.1f},
        {POS_CB, 17, {0, 0, 20, 8, 0, 0, 140}, 0.2f},
        {POS_DT, 15, {0, 0, 0, 0, 21}, 21},
        {POS_PK, 18, {0, 0, 0, 0, 0, 0, 0, 30, 24}, 24},
        {POS_PK, 19, {0, 0, 0, 0, 0, 0, 0, 30, 24}, 0.8f},
        {POS_PK, 19, {0, 0, 0, 0, 0, 0, 0, 15, 12}, 0.75f},   // 15 attempts: over 16
        {POS_PK, 20, {0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 600}, 60},
        {POS_PK, 20, {0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 70}, 10},
        {POS_PN, 21, {0, 0, 0, 0, 0, 200, 850}, 42.5f},
        {POS_PN, 11, {0, 40}, 0},
    };
    for (const Case& c : cases) {
        const int p = make_player(0, c.pos, 22, 50, 200);
        // All eleven elements are copied, and those a case leaves out are zero, so nothing from
        // the previous case remains.
        std::memcpy(PLAYERS[p].hist[5].stats, c.s, sizeof c.s);
        EXPECT_FLOAT_EQ(crscore(p, c.k), c.want) << "pos " << c.pos << " category " << c.k;
    }
    const int q = make_player(0, POS_QB, 22, 50, 200);
    const short line[11] = {500, 300, 400, 30, 0, 0, 0, 10};
    std::memcpy(PLAYERS[q].hist[5].stats, line, sizeof line);
    // The stored 400 has to be turned back into 4000 yards before the rating. Element 7 (10) is
    // passed ahead of element 3 (30), so swapping them would change the result.
    EXPECT_FLOAT_EQ(crscore(q, 2), effic(500, 300, 10, 30, 4000, 2.5f));
}

// A career enters above the first place it strictly beats, and everything below moves down one.
// The second argument of crcheck picks the team name: an index of 0 or more names that team, while
// -1 takes the name from hist[0].
TEST_F(RecordsTest, CareerTablesTakeStrictlyBetterCareersFromTheTop) {
    // Zeroed places count as empty, which is why a career value of 0 cannot enter.
    std::memset(crecs, 0, sizeof crecs);
    YEAR = 7;
    auto leaver = [](int slot, const char* name, short tackles, const char* team) {
        const int p = make_player(slot, POS_SF, 22, 50, 200);
        std::snprintf(PLAYERS[p].name, sizeof PLAYERS[p].name, "%s", name);
        PLAYERS[p].hist[5].stats[1] = tackles;
        PLAYERS[p].hist[0].lv = 0;
        std::snprintf(PLAYERS[p].hist[0].team, sizeof PLAYERS[p].hist[0].team, "%s", team);
        return p;
    };
    crcheck(leaver(10, "S.One", 200, "TB"), 0);
    crcheck(leaver(11, "S.Two", 300, "TC"), -1);   // his last season line names the team
    crcheck(leaver(12, "S.Three", 200, "TC"), 2);  // ties the second: goes below him
    crcheck(leaver(13, "S.None", 0, "TC"), 2);     // nothing to enter
    EXPECT_STREQ(crecs[11][0].name, "S.Two");
    EXPECT_STREQ(crecs[11][0].team, "TC");
    EXPECT_STREQ(crecs[11][1].name, "S.One");
    // Team 0 was passed for S.One, so "TA" is stored and the "TB" of his history line is ignored.
    EXPECT_STREQ(crecs[11][1].team, "TA");
    EXPECT_STREQ(crecs[11][2].name, "S.Three");
    EXPECT_FLOAT_EQ(crecs[11][2].rec, 200);
    EXPECT_EQ(crecs[11][2].year, 7);
    EXPECT_EQ(crecs[11][3].rec, 0.0f);
    // a full table drops its tenth place for a better career and ignores a worse one
    for (int i = 0; i < 7; i++) crcheck(leaver(20 + i, "S.Filler", static_cast<short>(100 + i), "TD"), 3);
    // Three careers and seven fillers, 100 to 106, make exactly ten. The 150 then enters above the
    // fillers and pushes out the 100, leaving 101 in tenth place.
    EXPECT_FLOAT_EQ(crecs[11][9].rec, 100);
    crcheck(leaver(30, "S.Late", 150, "TD"), 3);
    EXPECT_FLOAT_EQ(crecs[11][9].rec, 101);
    crcheck(leaver(31, "S.Low", 50, "TD"), 3);
    EXPECT_FLOAT_EQ(crecs[11][9].rec, 101);
}

// The marker file switches the output on by existing; its content does not matter, as it is empty
// here. Two calls must give two blocks, so foutgrad appends.
TEST_F(RecordsTest, GraduatesFileOnlyWhileSavegradExists) {
    const int p = player(1, 65, POS_WR, "W.Ivanov");
    pltype& pl = PLAYERS[p];
    for (int k = 0; k < 13; k++) pl.stats[k] = static_cast<short>(k);
    pl.age = 22, pl.fname = 22, pl.attrn2 = 3, pl.spec = 0x20;
    // Seasons with 255 here are printed as rows of -1. The block therefore has two played seasons,
    // three unused ones and the career line hist[5] last.
    for (int h = 0; h < 5; h++) pl.hist[h].lv = h < 2 ? 0 : 255;
    for (int k = 0; k < 11; k++) pl.hist[0].stats[k] = pl.hist[5].stats[k] = static_cast<short>(k + 1);
    foutgrad(p, 1);
    EXPECT_FALSE(std::filesystem::exists("grads"));
    { std::ofstream("savegrad") << ""; }
    foutgrad(p, 1);
    foutgrad(p, 1);
    // The values set above appear in decimal, so the spec value 0x20 ends its line as 32.
    const std::string block =
        "W.Ivanov\nTeam B\n0 1 2 3 4 5 6 7 8 9 10 11 12 \n"
        "50 200 50 200 50 200 50 200 50 200 50 200 50 200 50 200 \n"
        "22 3 22 50 3 32\n"
        "1 2 3 4 5 6 7 8 9 10 11 \n0 0 0 0 0 0 0 0 0 0 0 \n"
        "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 \n-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 \n"
        "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 \n1 2 3 4 5 6 7 8 9 10 11 \n";
    EXPECT_EQ(slurp("grads"), block + block);
}

TEST_F(RecordsTest, AHistoryFileThatCannotBeWrittenIsNamedOnTheScreen) {
    { std::ofstream("cawards.txt") << "Coaching Awards:\n"; }
    // A directory under the temporary file's name makes that file impossible to create, which
    // forces the write to fail. The old history must then be left untouched.
    std::filesystem::create_directory("cawards.txt.tmp");
    AUTO = 1;
    EXPECT_FALSE(history_append("cawards.txt", "   3 Team A\n"));
    EXPECT_TRUE(mem_contains("Error writing cawards.txt"));
    EXPECT_EQ(slurp("cawards.txt"), "Coaching Awards:\n");
    // in normal mode the message waits for a key, then the season goes on
    AUTO = 0;
    ONESSN = 0;
    mem_reset();
    // Exactly one key is queued; finding none left afterwards proves that the message waited for
    // it.
    mem_keys({' '});
    EXPECT_FALSE(history_append("cawards.txt", "   3 Team A\n"));
    EXPECT_EQ(mem_keys_left(), 0);
    // AUTO is a global and outlives this test, so it is set back to the value SetUp gives it.
    AUTO = 1;
}

}  // namespace
