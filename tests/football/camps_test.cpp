#include "football/camps.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/attrib.h"
#include "base/codes.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "support/fixtures.h"

namespace {

class Camp : public ::testing::Test {
protected:
    void SetUp() override {
        tiny_league(1, 40, 10);
        fixed_norms();
    }
    // a fresh player of position pos in slot 0, no statistics
    static int player(int pos, int attr = 60) {
        make_player(0, pos, 20, attr, 120);
        rnkplr(0, 1);
        return 0;
    }
    static const short* stats() { return PLAYERS[0].stats; }
};

// Repetitions each position takes, read off the counters every repetition adds to.
TEST_F(Camp, EachPositionRunsItsOwnProgramme) {
    struct Case {
        int pos;
        int ba, rushes_min, rushes_max, targets;  // offense: BA, R range, PA
    };
    // QB: no blocking or running reps (rushes are scrambles only), 200 passes at most
    // TB/FB: 80 blocking + 80 protection, 150 runs, 25 targets; WR: 80 blocking, 100 targets;
    // TE: 120 blocking + 80 protection, 50 targets; line: 200 + 200, nothing else
    const Case cases[] = {
        {POS_TB, 160, 150, 150, 25}, {POS_FB, 160, 150, 150, 25}, {POS_WR, 80, 0, 0, 100},
        {POS_TE, 200, 0, 0, 50},     {POS_C, 400, 0, 0, 0},       {POS_OT, 400, 0, 0, 0},
    };
    for (const Case& c : cases) {
        srnd(11);
        const int p = player(c.pos);
        ro(p);
        po(p);
        EXPECT_EQ(stats()[OS_BA], c.ba) << POSNAME[c.pos];
        EXPECT_GE(stats()[OS_R], c.rushes_min) << POSNAME[c.pos];
        EXPECT_LE(stats()[OS_R], c.rushes_max) << POSNAME[c.pos];
        EXPECT_EQ(stats()[OS_PA], c.targets) << POSNAME[c.pos];
        EXPECT_LE(stats()[OS_BLK], stats()[OS_BA]);
        EXPECT_LE(stats()[OS_P], stats()[OS_PA]);
        EXPECT_EQ(stats()[OS_SCK] > 0 && c.pos == POS_WR, false) << "a receiver never pass-protects";
    }
    srnd(11);
    const int qb = player(POS_QB);
    ro(qb);
    EXPECT_EQ(stats()[OS_BA] + stats()[OS_R] + stats()[OS_PA], 0) << "no blocking or running drills";
    po(qb);
    EXPECT_EQ(stats()[OS_BA], 0);
    // every repetition is a throw, a throw-away, a scramble or a sack
    EXPECT_EQ(stats()[OS_PA] + stats()[OS_R] + stats()[OS_SCK], 200);
    EXPECT_LE(stats()[OS_P] + stats()[OS_INT], stats()[OS_PA]);
    // a scramble gains -1..5 yards
    EXPECT_GE(stats()[OS_RY], -stats()[OS_R]);
    EXPECT_LE(stats()[OS_RY], 5 * stats()[OS_R]);
}

TEST_F(Camp, DefendersAndKickers) {
    struct Case {
        int pos, ta, pa;
    };
    // shedding: DT/DE 150, LB 50; pursuit: SF/CB 150, LB 100; coverage: SF/CB 100, LB 34
    const Case cases[] = {{POS_SF, 150, 100}, {POS_CB, 150, 100}, {POS_ILB, 150, 34},
                          {POS_OLB, 150, 34}, {POS_DT, 150, 0},   {POS_DE, 150, 0}};
    for (const Case& c : cases) {
        srnd(5);
        const int p = player(c.pos);
        rd(p);
        pd(p);
        EXPECT_EQ(stats()[DS_TA], c.ta) << POSNAME[c.pos];
        EXPECT_EQ(stats()[DS_PA], c.pa) << POSNAME[c.pos];
        EXPECT_LE(stats()[DS_TCK], stats()[DS_TA]);
        EXPECT_LE(stats()[DS_INT] + stats()[DS_BAT], stats()[DS_PA]);
        EXPECT_GT(stats()[DS_TCK], 0);
    }
    srnd(5);
    const int pk = player(POS_PK);
    runspring(pk);
    EXPECT_EQ(stats()[KS_FGA], 70);
    EXPECT_EQ(stats()[KS_KO], 70);
    EXPECT_LE(stats()[KS_FGM], 70);
    EXPECT_GE(stats()[KS_KOY], 70 * 45);
    EXPECT_EQ(stats()[KS_PNT], 0);
    srnd(5);
    const int pn = player(POS_PN);
    runspring(pn);
    EXPECT_EQ(stats()[KS_PNT], 70);
    EXPECT_EQ(stats()[KS_FGA] + stats()[KS_KO], 0);
    EXPECT_LE(stats()[KS_IN20] + stats()[KS_PTB], 70);
    EXPECT_LE(stats()[KS_SPNT], 70);
}

// The camp's growth is upattrib with the position's weight, attribute by attribute.
TEST_F(Camp, TrainingFollowsThePositionWeights) {
    struct Case {
        int pos;
        float w[NATTR];
    };
    const Case cases[] = {
        {POS_QB, {1, 1, 0.75f, 1, 1, 0.5f, 1, 1}},
        {POS_FB, {1, 1, 0.875f, 0.75f, 1, 1, 1, 1}},
        {POS_WR, {1, 1, 0.75f, 1, 0.5f, 0.5f, 1, 1}},
        {POS_OG, {1, 1, 0.75f, 0.5f, 1, 1, 1, 1}},
        {POS_CB, {1, 1, 1, 1, 0.5f, 0.5f, 1, 1}},
        {POS_OLB, {1, 1, 1, 0.75f, 0.75f, 0.75f, 1, 1}},
        {POS_DE, {1, 1, 1, 0.5f, 1, 1, 1, 1}},
        {POS_PN, {0, 0, 1, 0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const int p = player(c.pos);
        pltype twin = PLAYERS[p];
        srnd(99);
        ptrain(p, 2.5f);
        srnd(99);
        for (int a = 0; a < NATTR; a++)
            if (c.w[a] > 0) upattrib(&twin, a, c.w[a] * 2.5f);
        EXPECT_EQ(std::memcmp(twin.yattrib, PLAYERS[p].yattrib, NATTR), 0) << POSNAME[c.pos];
        if (c.pos == POS_PN) {
            for (int a : {0, 1, 3, 5, 6, 7}) EXPECT_EQ(PLAYERS[p].yattrib[a], 120) << "untrained";
        }
    }
}

TEST_F(Camp, ReplaysFromTheSeedAndRerates) {
    for (int pos : {POS_QB, POS_TB, POS_TE, POS_CB, POS_DT, POS_PK}) {
        player(pos);
        srnd(2024);
        runspring(0);
        const pltype first = PLAYERS[0];
        const short rated = pranks[0][0][0];
        player(pos);
        srnd(2024);
        runspring(0);
        EXPECT_EQ(std::memcmp(&first, &PLAYERS[0], sizeof first), 0) << POSNAME[pos];
        EXPECT_EQ(pranks[0][0][0], rated);
        // the statistics level reflects the camp
        pltype bare = PLAYERS[0];
        std::memset(bare.stats, 0, sizeof bare.stats);
        if (pos != POS_PK) {
            EXPECT_NE(baseprank(&bare, 1, 1) + baseprank(&bare, 1, 2),
                      baseprank(&PLAYERS[0], 1, 1) + baseprank(&PLAYERS[0], 1, 2))
                << POSNAME[pos];
        }
    }
}

// Touchdown credits: a long run, catch or completion counts 50 yards and a score.
TEST_F(Camp, LongGainsCountFiftyYardsAndAScore) {
    srnd(3);
    const int p = player(POS_WR, 99);
    po(p);
    const short td = stats()[OS_PTD], yds = stats()[OS_PY], catches = stats()[OS_P];
    ASSERT_GT(td, 0);
    // every other catch gains at most 50 yards (a stopped run past 50 is a touchdown)
    EXPECT_LE(yds, 50 * catches);
    srnd(3);
    const int tb = player(POS_TB, 99);
    ro(tb);
    EXPECT_GE(stats()[OS_RY], 50 * stats()[OS_RTD] - 4 * (150 - stats()[OS_RTD]));
}

}  // namespace
