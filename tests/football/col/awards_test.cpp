// The season's honours: All-American ratings and selection, the individual awards, the
// coaching awards and user-coach ratings, and the Hall of Fame.
#include "football/col/awards.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/attrib.h"
#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "football/base/statfiles.h"
#include "polls.h"
#include "power.h"
#include "rankings.h"
#include "support/fixtures.h"
#include "support/scratch.h"

namespace {

std::string slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Seven teams in one division (tier 2), empty rosters, ten games each, statistics ratings
// set by hand (norms mean 0, scale 1), schedule multipliers of the test's own.
struct AwardsTest : InScratchDir {
    // The rankings module's own tables, filled by hand (they belong to the module, which
    // makes and remakes them for the league's size).
    double (*m)[3] = nullptr;
    double (*dm)[3] = nullptr;
    double* sr = nullptr;
    double* od = nullptr;
    static constexpr int NT = 7;

    void SetUp() override {
        InScratchDir::SetUp();
        tiny_league(NT, NT * 65, 10);
        fixed_norms();
        for (int e = 0; e < 16; e++) NORMS[e][0][0] = 0, NORMS[e][0][1] = 1;
        division(0) = divtype{};
        division(0).f = 0;
        division(0).l = NT - 1;
        division(0).n = NT;
        division(0).ng = 1;
        for (int t = 0; t < NT; t++) {
            std::snprintf(TEAMS[t].name, sizeof TEAMS[t].name, "Team %c", 'A' + t);
            std::snprintf(TEAMS[t].cname, sizeof TEAMS[t].cname, "T%c", 'A' + t);
            TEAMS[t].level = 2;
            TEAMS[t].rec[0][1] = 6;
            TEAMS[t].rec[0][2] = 4;
        }
        rank_tables();  // the tables for NT teams
        setmults();
        m = mults, dm = dmults, sr = srank, od = odrank;
        for (int t = 0; t < NT; t++) {
            for (int v = 0; v < 3; v++) m[t][v] = dm[t][v] = 1.0;
            sr[t] = od[t] = 0.0;
        }
        tsorted = 2;  // the ratings count as worked out: the awards read the values set here
        YEAR = 25;
        AUTO = 1;
        mem_reset();
        con_start();
    }
    void TearDown() override {
        tsorted = 0;
        InScratchDir::TearDown();
    }
    // Player in slot p of team t (t < 0: on no roster) with statistics rating r.
    static int player(int t, int p, int pos, const char* name, float r = 1.0f) {
        if (t >= 0)
            add_player(t, p, pos, 21, 50, 200);
        else
            make_player(p, pos, 21, 50, 200);
        std::snprintf(PLAYERS[p].name, sizeof PLAYERS[p].name, "%s", name);
        pranks[p][0][0] = static_cast<short>(r * 10000);
        pranks[p][0][1] = 0;
        return p;
    }
};

TEST_F(AwardsTest, AllAmericanRatingFromParticipationAndTheSchedule) {
    m[0][0] = 1.5;
    dm[0][0] = 2.0;
    TEAMS[1].level = 1;
    const double root2 = std::sqrt(2.0), dfac = std::pow(2.0, -0.075);
    struct Case { int t, pos, elem; short v; double want; } cases[] = {
        {0, POS_QB, 11, 1000, root2 * 1.5},        // 1000 plays in 10 games: c = 2, root taken
        {0, POS_QB, 11, 250, 0.25 * 1.5},          // c = 0.5, squared
        {0, POS_CB, 11, 1000, root2 * 1.5 * dfac},  // defenders: the defensive correction
        {0, POS_PK, 7, 50, 1.0},                   // kickers: attempts, no schedule multiplier
        {0, POS_PN, 5, 60, root2},
        {1, POS_QB, 11, 1000, 0.01 * root2},       // lower division: a hundredth
        {1, POS_CB, 11, 1000, 0.01 * root2},
        {-1, POS_QB, 11, 10000, 0.01 * root2},     // on no roster: a 100-game season
    };
    int slot = 0;
    for (const Case& c : cases) {
        const int p = player(c.t, slot++, c.pos, "A.Case", 2.0f);
        PLAYERS[p].stats[c.elem] = c.v;
        EXPECT_NEAR(starrank(p, c.t), 2.0 * c.want, 1e-5) << "case " << slot;
        if (c.t >= 0) {
            EXPECT_NEAR(starrank(p, -1), 2.0 * c.want, 1e-5) << "looked up, case " << slot;
        }
    }
    EXPECT_TRUE(starpos(POS_QB));
    EXPECT_FALSE(starpos(16));
}

TEST_F(AwardsTest, AllAmericansFillEveryPositionToItsCount) {
    int slot = 0;
    for (int t = 0; t < NT; t++)
        for (int e = 0; e < 16; e++) {
            const int p = player(t, slot++, e, "A.Star", 0.5f + 0.01f * ((t * 5 + e) % 7));
            PLAYERS[p].stats[11] = 400;
            PLAYERS[p].stats[7] = PLAYERS[p].stats[9] = 20;
            PLAYERS[p].stats[5] = 30;
        }
    allstar();
    int total = 0;
    for (int e = 0; e < 16; e++) {
        int n = 0;
        for (int p = 0; p < slot; p++)
            if (PLAYERS[p].pos == e && (PLAYERS[p].award & 1)) n++;
        EXPECT_EQ(n, NSTARS[e]) << "position " << e;
        total += n;
    }
    EXPECT_EQ(total, 52);  // the per-position counts add up to 52
}

TEST_F(AwardsTest, ALowerDivisionPlayerIsChosenOnlyWhenThePositionIsShort) {
    TEAMS[3].level = 1;
    const int star = player(0, 0, POS_QB, "Q.Top", 1.0f);
    const int low = player(3, 195, POS_QB, "Q.Low", 3.0f);  // better, but a hundredth counts
    PLAYERS[star].stats[11] = PLAYERS[low].stats[11] = 1000;
    allstar();
    EXPECT_TRUE(PLAYERS[star].award & 1);
    EXPECT_TRUE(PLAYERS[low].award & 1);  // only two quarterbacks for two places
    PLAYERS[star].award = PLAYERS[low].award = 0;
    const int other = player(1, 65, POS_QB, "Q.Other", 0.5f);
    PLAYERS[other].stats[11] = 250;
    allstar();
    EXPECT_TRUE(PLAYERS[other].award & 1);
    EXPECT_FALSE(PLAYERS[low].award & 1);
}

TEST_F(AwardsTest, AllAmericanScreenListsEveryPlaceWithNoneForAnEmptyOne) {
    AUTO = 0;
    const int q = player(2, 130, POS_QB, "Q.Carter");
    PLAYERS[q].stats[11] = 500;
    mem_keys({' ', ' '});
    allstar();
    EXPECT_EQ(mem_keys_left(), 0);  // 52 places: two screens
    // the first screen was overwritten by the second; look at what a tiny table shows
    nstars_var = [] {
        static short two[16] = {2};
        return two;
    }();
    mem_reset();
    mem_keys({' '});
    allstar();
    nstars_var = NSTARS;
    EXPECT_EQ(mem_row(0), "All-Americans:");
    EXPECT_EQ(mem_row(1), "QB  TC   Q.Carter");
    EXPECT_EQ(mem_row(2), "QB       None");
    EXPECT_EQ(mem_row(3), "");
}

// Team t's season plays: its own 400 (passes and runs), its opponents' 400.
void plays(int t) {
    TEAMS[t].stats[0] = 250, TEAMS[t].stats[4] = 150;
    TEAMS[t].stats[13] = 220, TEAMS[t].stats[17] = 180;
}

TEST_F(AwardsTest, TheAwardScoresCompareStatisticsThroughTheScheduleMultipliers) {
    plays(0);
    plays(1);
    const int qb = player(0, 0, POS_QB, "Q.Adams");
    PLAYERS[qb].stats[0] = 300, PLAYERS[qb].stats[4] = 20, PLAYERS[qb].stats[11] = 400;
    const int tb = player(1, 65, POS_TB, "R.Baker");
    PLAYERS[tb].stats[4] = 200, PLAYERS[tb].stats[10] = 40, PLAYERS[tb].stats[11] = 300;
    const int ol = player(1, 66, POS_OG, "O.Big", 5.0f);  // a lineman is no candidate
    PLAYERS[ol].stats[10] = 500, PLAYERS[ol].stats[11] = 400;
    const int sf = player(0, 1, POS_SF, "S.Fox");
    PLAYERS[sf].stats[11] = 400;
    const int de = player(1, 67, POS_DE, "D.Part");  // on the field for half the plays
    PLAYERS[de].stats[11] = 200;
    indAwards(nullptr);
    const double qscore = std::sqrt(221.0 / 20), tscore = std::sqrt(240.0 / 20);
    EXPECT_EQ(BESTn[0][0], tb);
    EXPECT_NEAR(BEST[0][0], tscore, 1e-5);
    EXPECT_EQ(BESTn[0][1], qb);
    EXPECT_NEAR(BEST[0][1], qscore, 1e-5);
    EXPECT_EQ(BESTn[0][2], -1);
    EXPECT_EQ(BESTn[1][0], sf);
    EXPECT_NEAR(BEST[1][0], std::sqrt(20.0), 1e-5);
    EXPECT_EQ(BESTn[1][1], de);
    EXPECT_NEAR(BEST[1][1], std::sqrt(10.0) * 200 / 240, 1e-5);
    // A harder schedule for the quarterback's team turns it round.
    m[0][0] = 1.2;
    dm[0][0] = 4.0;  // and a stronger defense of its own weighs its defender down
    indAwards(nullptr);
    EXPECT_EQ(BESTn[0][0], qb);
    EXPECT_NEAR(BEST[0][0], qscore * 1.2, 1e-5);
    EXPECT_NEAR(BEST[1][0], std::sqrt(20.0) * 1.2 * std::pow(4.0, -0.075), 1e-5);
    EXPECT_EQ(BESTp[0][0], POS_QB);
    EXPECT_EQ(BESTt[0][0], 0);
}

TEST_F(AwardsTest, WinnersAreMarkedShownAndWrittenAndNoCandidateGivesNone) {
    { std::ofstream("pawards.txt") << "Player Awards:\n"; }
    plays(0);
    const int qb = player(0, 0, POS_QB, "Q.Adams");
    PLAYERS[qb].stats[0] = 300, PLAYERS[qb].stats[11] = 400;
    AUTO = 0;
    mem_keys({' '});
    awards();
    EXPECT_EQ(PLAYERS[qb].award, 4);
    EXPECT_TRUE(mem_contains("Kestrel winner: Q.Adams, QB  (Team A)"));
    EXPECT_TRUE(mem_contains("Granite winner: None"));
    EXPECT_EQ(slurp("pawards.txt"), "Player Awards:\n"
                                    "  25 Q.Adams     QB  TA    None                  \n");
    // a second season appends
    YEAR = 26;
    const int sf = player(0, 1, POS_SF, "S.Fox");
    PLAYERS[sf].stats[11] = 400;
    AUTO = 1;
    awards();
    EXPECT_EQ(PLAYERS[sf].award, 8);
    EXPECT_EQ(slurp("pawards.txt"), "Player Awards:\n"
                                    "  25 Q.Adams     QB  TA    None                  \n"
                                    "  26 Q.Adams     QB  TA    S.Fox       SF  TA    \n");
}

TEST_F(AwardsTest, CoachingAwardsAndACoachFarAboveHisTierGetsTheMostAMove) {
    // Equal talent everywhere and last year's talent as this year's: only the season counts.
    for (int t = 0; t < NT; t++) TEAMS[t].gm = taltrank3(t);
    sr[0] = 7.0;  // P = 5.25, S = 5.25; every other team 0
    TEAMS[0].cch = 10.0f;
    TEAMS[3].cch = -2.0f;  // improves by 2, the most
    NCCH = 2;
    for (int c = 0; c < 2; c++) {
        COACHES[c] = cchtype{};
        COACHES[c].gm = COACHES[c].cgm = 100.0f;
        COACHES[c].cch = COACHES[c].ccch = 1.0f;
        COACHES[c].team = static_cast<short>(c);
        GM[c] = static_cast<short>(c + 1);
    }
    const CoachAwards w = coach_awards();
    EXPECT_EQ(w.coach, 0);
    EXPECT_EQ(w.improved, 3);
    EXPECT_EQ(w.talented, 0);  // all equal: the first
    EXPECT_FLOAT_EQ(TEAMS[0].cch, 5.25f);
    EXPECT_FLOAT_EQ(TEAMS[3].cch, 0.0f);
    // z of team 0 = (5.25 - 0.75) / sigma / sqrt 3 + 1 = 2.41: the top of the scale
    EXPECT_NEAR(COACHES[0].gm, 75.0 + 500, 1e-3);
    EXPECT_NEAR(COACHES[0].cgm, 66.7 + 666, 1e-3);
    EXPECT_NEAR(COACHES[0].cch, 0.75 + 0.25 * 6.25, 1e-4);
    EXPECT_NEAR(COACHES[0].ccch, 0.6 + 0.4 * 6.25, 1e-4);
    const double sigma = std::sqrt(5.25 * 5.25 / 7 - 0.75 * 0.75);
    const double z = -0.75 * 0.57735027 / sigma + 1;
    EXPECT_NEAR(COACHES[1].gm, 75.0 + 250 * z, 1e-3);
    EXPECT_NEAR(COACHES[1].cgm, 66.7 + 333 * z, 1e-3);
    EXPECT_NEAR(COACHES[1].cch, 0.75 + 0.25, 1e-5);
}

TEST_F(AwardsTest, CoachingAwardsScreenAndHistoryLine) {
    { std::ofstream("cawards.txt") << "Coaching Awards:\n"; }
    for (int t = 0; t < NT; t++) TEAMS[t].gm = taltrank3(t);
    sr[4] = 3.0;
    AUTO = 0;
    mem_keys({' ', ' ', ' ', ' '});  // coaching awards, two All-American screens, awards
    sawards();
    EXPECT_EQ(mem_keys_left(), 0);
    const std::string line = slurp("cawards.txt");
    ASSERT_EQ(line.substr(0, 17), "Coaching Awards:\n");
    EXPECT_EQ(line.substr(17, 5), "  25 ");
    EXPECT_EQ(line.substr(22, 14), "Team E        ");  // most improved
    EXPECT_EQ(line.substr(22 + 28, 14), "Team A        ");  // most talented: all equal
    EXPECT_EQ(line.substr(22 + 42, 14), "Team E        ");  // coach of the year
    EXPECT_EQ(line.size(), 17u + 5 + 56 + 1);
}

TEST_F(AwardsTest, HallOfFameScoresByPosition) {
    struct Case { int pos, age; short s[11]; double want; } cases[] = {
        {POS_QB, 22, {0, 250, 1000, 40, 0, 0, 0, 10}, 2.8 * 10250 / 100 / 2},
        {POS_TB, 22, {0, 20, 200, 2, 500, 2500, 30, 4, 0, 25},
         2.8 * ((5500 - 400.0 * 500 / 520) / 10 + (400 - 400.0 * 20 / 520) / 20 + 2) / 2},
        {POS_WR, 21, {0, 0, 0, 0, 0, 0, 0, 0, 0, 35}, 2.8 * 3 / std::sqrt(3.0)},
        {POS_OG, 22, {0, 0, 0, 0, 0, 0, 0, 0, 10, 500, 600}, 112},
        {POS_SF, 22, {0, 300, 20, 10, 5, 3}, 2.8 * 138 / 2},
        {POS_DE, 22, {0, 200, 0, 0, 20, 4}, 2.8 * 104 / 2},
        {POS_PK, 22, {0, 0, 0, 0, 0, 0, 0, 60, 55, 200, 1400}, 0},
        {POS_OG, 18, {0, 0, 0, 0, 0, 0, 0, 0, 0, 50}, 28},  // no division by zero at 18
    };
    for (const Case& c : cases)
        EXPECT_NEAR(checkfame(c.s, c.pos, c.age), c.want, 1e-3) << "pos " << c.pos;
    // of two equal careers the older player scores lower
    EXPECT_GT(checkfame(cases[4].s, POS_SF, 22), checkfame(cases[4].s, POS_SF, 23));
}

TEST_F(AwardsTest, AnElectedPlayerGetsHisBlockInFameTxtAndOneBelowDoesNot) {
    { std::ofstream("fame.txt") << "Hall of Fame:\n\n"; }
    const int p = player(0, 0, POS_OG, "O.Grant");
    PLAYERS[p].age = 22;
    const short career[11] = {0, 0, 0, 0, 0, 0, 0, 0, 10, 500, 600};  // score 112
    std::memcpy(PLAYERS[p].hist[5].stats, career, sizeof career);
    PLAYERS[p].hist[0].lv = 0;
    std::strcpy(PLAYERS[p].hist[0].team, "TA");
    EXPECT_EQ(famecheck(p), 121);
    const std::string block =
        "Year 25: O.Grant (OG )\nHall of Fame rating: 121\nTeam: TA\n"
        "Team    PA     P    PY   PTD     R    RY   RTD   Int   Sck   Blk    BA   Avg\n"
        "----     0     0     0     0     0     0     0     0    10   500   600  83.3\n\n";
    EXPECT_EQ(slurp("fame.txt"), "Hall of Fame:\n\n" + block);
    // 450 blocks: 98, not elected
    PLAYERS[p].hist[5].stats[9] = 450;
    EXPECT_EQ(famecheck(p), -1);
    // a kicker never
    const int k = player(0, 1, POS_PK, "K.Boot");
    PLAYERS[k].hist[5].stats[8] = 30000;
    EXPECT_EQ(famecheck(k), -1);
    EXPECT_EQ(slurp("fame.txt"), "Hall of Fame:\n\n" + block);
    // without a last season line the team is not known
    PLAYERS[p].hist[5].stats[9] = 500;
    PLAYERS[p].hist[0].lv = 255;
    EXPECT_NE(fame_block(p, 121).find("\nTeam: n/a\n"), std::string::npos);
}

// A league elects hundreds of players a season into a file that grows for decades: each
// inductee is added at the end of fame.txt in place, never by copying the whole file again.
TEST_F(AwardsTest, InducteesAreAddedAtTheEndOfFameTxtInPlace) {
    { std::ofstream("fame.txt") << "Hall of Fame:\n\n"; }
    struct stat before{};
    ASSERT_EQ(stat("fame.txt", &before), 0);
    const short career[11] = {0, 0, 0, 0, 0, 0, 0, 0, 10, 500, 600};
    std::string want = "Hall of Fame:\n\n";
    for (int k = 0; k < 3; k++) {
        const int p = player(0, k, POS_OG, "O.Grant");
        PLAYERS[p].age = 22;
        std::memcpy(PLAYERS[p].hist[5].stats, career, sizeof career);
        PLAYERS[p].hist[0].lv = 0;
        std::strcpy(PLAYERS[p].hist[0].team, "TA");
        ASSERT_EQ(famecheck(p), 121);
        want += fame_block(p, 121);
    }
    struct stat after{};
    ASSERT_EQ(stat("fame.txt", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, grown
    EXPECT_EQ(slurp("fame.txt"), want);
}

TEST_F(AwardsTest, HeldHallOfFameBlocksReachFameTxtTogetherInElectionOrder) {
    { std::ofstream("fame.txt") << "Hall of Fame:\n\n"; }
    const short career[11] = {0, 0, 0, 0, 0, 0, 0, 0, 10, 500, 600};  // score 112
    const int a = player(0, 0, POS_OG, "O.Grant"), b = player(0, 1, POS_OT, "T.Hale");
    for (int p : {a, b}) {
        PLAYERS[p].age = 22;
        std::memcpy(PLAYERS[p].hist[5].stats, career, sizeof career);
    }
    PLAYERS[b].hist[5].stats[9] = 550;  // more blocks: a higher rating than a's
    fame_hold(true);
    EXPECT_EQ(famecheck(a), 121);
    const int rb = famecheck(b);
    EXPECT_GT(rb, 121);
    EXPECT_EQ(slurp("fame.txt"), "Hall of Fame:\n\n");  // nothing written while held
    const std::string first = fame_block(a, 121), second = fame_block(b, rb);
    fame_hold(false);
    EXPECT_EQ(slurp("fame.txt"), "Hall of Fame:\n\n" + first + second);
    // released: the next election is written at once, the kept blocks not again
    EXPECT_EQ(famecheck(a), 121);
    EXPECT_EQ(slurp("fame.txt"), "Hall of Fame:\n\n" + first + second + first);
}

}  // namespace
