#include "newseason.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "base/attrib.h"
#include "base/globals.h"
#include "support/fixtures.h"

namespace {

class RatingNorms : public ::testing::Test {
protected:
    void SetUp() override {
        tiny_league(2, 60, 10);
        ATT_TEST = 0;
        YEAR = 1;
        PCT = 1.0f;
        attnorm();
        for (auto& pos : NORMS)
            for (auto& lv : pos) lv[0] = -7.0f, lv[1] = -8.0f;
    }
    void TearDown() override { ATT_TEST = 0; }

    // Level-1 rating of PLAYERS[p], both kinds, rated as position q.
    static float stat_rating(int p, int q) {
        const byte own = PLAYERS[p].pos;
        PLAYERS[p].pos = static_cast<byte>(q);
        const float v = baseprank(&PLAYERS[p], 1, 1) + baseprank(&PLAYERS[p], 1, 2);
        PLAYERS[p].pos = own;
        return v;
    }
    static float mean_best(std::vector<float> v, size_t n) {
        std::sort(v.begin(), v.end(), std::greater<float>());
        v.resize(std::min(n, v.size()));
        float s = 0;
        for (float x : v) s += x;
        return s / v.size();
    }
};

TEST_F(RatingNorms, FixedValuesInNormalMode) {
    for (int year : {0, 1}) {
        YEAR = static_cast<short>(year);
        prnorm(0);
        struct Case { int pos, level; float m, s; };
        const Case cases[] = {{POS_QB, 0, 0, 6.44901f},          {POS_QB, 1, 0.112089f, 1.57438f},
                              {POS_QB, 2, 0.212193f, 1.5709f},   {POS_TE, 1, 0.087723f, 2.01169f},
                              {POS_OG, 2, 0.21559f, 1.54615f},   {POS_OT, 0, 0, 9.24849f},
                              {POS_ILB, 0, 0, 30.944f},          {POS_DE, 2, 0.190876f, 1.74634f},
                              {POS_PK, 1, 0.129561f, 1.36206f},  {POS_PN, 0, 0, 11.7667f}};
        for (const Case& c : cases) {
            EXPECT_FLOAT_EQ(NORMS[c.pos][c.level][0], c.m) << c.pos << " " << c.level;
            EXPECT_FLOAT_EQ(NORMS[c.pos][c.level][1], c.s) << c.pos << " " << c.level;
        }
        // three offensive-line codes share their norms
        for (int l = 0; l < 3; l++) EXPECT_EQ(NORMS[POS_C][l][1], NORMS[POS_OT][l][1]);
    }
}

TEST_F(RatingNorms, LoadedLeagueKeepsItsStatisticsLevel) {
    YEAR = 6;
    prnorm(1);
    for (int q = 0; q < 16; q++) {
        EXPECT_EQ(NORMS[q][0][0], -7.0f);
        EXPECT_EQ(NORMS[q][0][1], -8.0f);
        EXPECT_GT(NORMS[q][1][1], 1.0f);
        EXPECT_GT(NORMS[q][2][0], NORMS[q][1][0]);
    }
}

TEST_F(RatingNorms, StatisticsScalesFromLastSeason) {
    YEAR = 3;
    // four quarterbacks with different seasons; the best three set the scale
    std::vector<float> qb;
    for (int k = 0; k < 4; k++) {
        const int p = make_player(k, POS_QB, 21, 80, 200);
        short* s = PLAYERS[p].stats;
        s[0] = 250, s[1] = 150, s[2] = static_cast<short>(1800 + 300 * k), s[3] = 10 + 3 * k;
        qb.push_back(stat_rating(p, POS_QB));
    }
    // offensive linemen of all three codes count for each line position
    std::vector<float> ol;
    const int codes[4] = {POS_C, POS_OG, POS_OT, POS_OT};
    for (int k = 0; k < 4; k++) {
        const int p = make_player(10 + k, codes[k], 21, 80, 200);
        PLAYERS[p].stats[9] = static_cast<short>(450 + 40 * k), PLAYERS[p].stats[10] = 600;
        ol.push_back(stat_rating(p, POS_C));
    }
    // a free slot with a great season does not count
    make_player(20, POS_QB, 21, 80, 200);
    PLAYERS[20].stats[0] = 250, PLAYERS[20].stats[2] = 9000, PLAYERS[20].stats[3] = 90;
    PLAYERS[20].fname = -1;

    prnorm(0);
    EXPECT_NEAR(NORMS[POS_QB][0][1], 1.0f / mean_best(qb, 3), 1e-3);
    EXPECT_EQ(NORMS[POS_QB][0][0], 0.0f);
    for (int q : {POS_C, POS_OG, POS_OT})
        EXPECT_NEAR(NORMS[q][0][1], 1.0f / mean_best(ol, 15), 1e-2) << q;
    // no tailbacks at all, no season to measure
    EXPECT_EQ(NORMS[POS_TB][0][1], 1000.0f);
    EXPECT_EQ(NORMS[POS_SF][0][1], 1000.0f);
    // the ability levels keep their fixed values in normal mode
    EXPECT_FLOAT_EQ(NORMS[POS_QB][1][0], 0.112089f);
}

TEST_F(RatingNorms, CalibrationMeasuresAbilityLevels) {
    ATT_TEST = 1;
    YEAR = 1;
    std::vector<float> pk2, pk3, tb2;
    for (int k = 0; k < 5; k++) {
        const int p = make_player(k, POS_PK, 19, 60 + 20 * k, 150);
        pk2.push_back(baseprank(&PLAYERS[p], 2, 1) + baseprank(&PLAYERS[p], 2, 2));
        pk3.push_back(baseprank(&PLAYERS[p], 3, 1) + baseprank(&PLAYERS[p], 3, 2));
    }
    // a wide receiver is rated at tailback too (and a fullback as well)
    for (int k = 0; k < 2; k++) {
        const int p = make_player(10 + k, k == 0 ? POS_WR : POS_FB, 20, 90 + 30 * k, 200);
        PLAYERS[p].pos = POS_TB;
        tb2.push_back(baseprank(&PLAYERS[p], 2, 1) + baseprank(&PLAYERS[p], 2, 2));
        PLAYERS[p].pos = static_cast<byte>(k == 0 ? POS_WR : POS_FB);
    }
    prnorm(0);
    const float t2 = mean_best(pk2, 3), t3 = mean_best(pk3, 3), tt = mean_best(tb2, 6);
    EXPECT_NEAR(NORMS[POS_PK][1][0], 0.15f * t2, 1e-5);
    EXPECT_NEAR(NORMS[POS_PK][1][1], 1.0f / (0.85f * t2), 1e-3);
    EXPECT_NEAR(NORMS[POS_PK][2][0], 0.25f * t3, 1e-5);
    EXPECT_NEAR(NORMS[POS_PK][2][1], 1.0f / (0.75f * t3), 1e-3);
    EXPECT_NEAR(NORMS[POS_TB][1][0], 0.15f * tt, 1e-5);
    // nobody rated at quarterback: the mean is 0 and the scale falls back to 10
    EXPECT_EQ(NORMS[POS_QB][1][0], 0.0f);
    EXPECT_EQ(NORMS[POS_QB][1][1], 10.0f);
    EXPECT_EQ(NORMS[POS_PN][2][1], 10.0f);
    // the players keep their own positions
    EXPECT_EQ(PLAYERS[10].pos, POS_WR);
}

}  // namespace
