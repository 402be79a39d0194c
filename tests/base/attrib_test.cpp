#include "base/attrib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/globals.h"
#include "base/rnd.h"
#include "support/fixtures.h"

namespace {

// The fixed norms a normal-mode league runs with (levels 1 and 2), as the new season sets them.
void set_test_norms() {
    for (int q = 0; q < 16; q++)
        for (int l = 0; l < 3; l++) {
            NORMS[q][l][0] = 0.1f + 0.01f * q * (l > 0);
            NORMS[q][l][1] = 1.5f + 0.1f * l;
        }
}

class Attrib : public ::testing::Test {
protected:
    void SetUp() override {
        tiny_league(2, 40, 10);
        SWEEK = 13;
        PCT = 1.0f;
        ATT_TEST = 0;
        APPROX_PRANK = 0;
        attnorm();
        set_test_norms();
    }
    pltype scratch{};  // a record outside PLAYERS: no intangible term
};

TEST(AgeEff, SampleValues) {
    const int cases[][2] = {{17, 39}, {18, 27}, {19, 18}, {20, 11}, {21, 5}, {22, 2},
                            {23, 0},  {24, 0},  {25, 2},  {30, 27}};
    for (auto& c : cases) EXPECT_EQ(age_eff(c[0]), c[1]) << "age " << c[0];
    EXPECT_EQ(age_eff(0), 225);
    // ages past the table do not read outside it
    EXPECT_EQ(age_eff(-3), age_eff(0));
    EXPECT_EQ(age_eff(250), age_eff(100));
}

TEST_F(Attrib, CattribAtTheEndsOfAgeAndDevelopment) {
    struct Case { int age, dev, attr, i, want; };
    const Case cases[] = {
        {23, 255, 100, 0, 105},   // no penalty at all: ATTC/2 + attrib
        {24, 255, 100, 3, 125},
        {23, 0, 100, 6, 15},      // "In" undeveloped keeps 10 percent of 145
        {23, 0, 100, 0, 95},      // B = 10
        {18, 255, 100, 0, 93},    // age penalty (90*27+112)/225 = 11
        {17, 255, 100, 0, 88},    // (90*39+112)/225 = 16
        {30, 255, 100, 1, 113},   // (20*27+112)/225 = 2 of x = 115
        {17, 0, 100, 6, 12},      // A = (10*39+112)/225 = 2, B = 90: c = 8 of 145
        {0, 0, 100, 0, 0},        // A = 90, B = 10: nothing left
        {0, 0, 100, 3, 0},        // c below 0
    };
    for (const Case& c : cases) {
        make_player(scratch, POS_QB, c.age, c.attr, c.dev);
        EXPECT_EQ(cattrib(&scratch, c.i, 0), c.want) << "age " << c.age << " dev " << c.dev
                                                     << " attribute " << c.i;
        EXPECT_EQ(cattrib(&scratch, c.i, 2), c.want) << "no intangible outside PLAYERS";
    }
}

TEST_F(Attrib, IntangibleOnlyForLeagueSlots) {
    // slot k carries ((7k) mod 11) - 5: slot 0 -5, slot 1 +2, slot 7 0
    struct Case { int slot, i, m, a, want; };
    const Case cases[] = {
        {0, 2, 1, 50, 45}, {0, 0, 1, 50, 48},  // (-5*1*1)/2 truncates to -2
        {1, 2, 1, 50, 52}, {1, 3, 2, 50, 54}, {7, 2, 3, 50, 50},
        {1, 7, 5, 50, 50},                     // stamina carries no intangible
        {0, 2, 1, 3, 0},                       // never below 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(intangible(&PLAYERS[c.slot], c.i, c.m, c.a), c.want) << "slot " << c.slot;
    EXPECT_EQ(intangible(&PLAYERS[NPLAYERS], 2, 1, 50), 50);  // a spare slot
    EXPECT_EQ(intangible(&scratch, 2, 1, 50), 50);
    EXPECT_EQ(intangible(&CPLAYERS[0], 2, 1, 50), 50);

    make_player(1, POS_QB, 23, 100, 255);
    EXPECT_EQ(cattrib(&PLAYERS[1], 2, 1), 124);  // 22 + 100 plus slot 1's +2
    EXPECT_EQ(cattrib(&PLAYERS[1], 2, 0), 122);
}

TEST_F(Attrib, NowAttribOfAPlayerIndexIsHisCattribWithIntangibles) {
    // league slots of every intangible sign and the spare slots past NPLAYERS (no term), of
    // young, peak and old players, partly and fully developed
    const int slots[] = {0, 1, 2, 5, 10, NPLAYERS - 1, NPLAYERS, NPLAYERS + 64};
    int n = 0;
    for (int p : slots) {
        make_player(p, POS_WR, 18 + 4 * (n % 4), 40 + 20 * (n % 3), 90 + 55 * (n % 4));
        for (int i = 0; i < NATTR; i++) PLAYERS[p].attrib[i] = static_cast<byte>(20 + 11 * i + 3 * n);
        for (int i = 0; i < NATTR; i++)
            EXPECT_EQ(now_attrib(p, i), cattrib(&PLAYERS[p], i, 1)) << "slot " << p << " attribute " << i;
        n++;
    }
    // the spare slots carry no intangible term, the league's do
    make_player(NPLAYERS, POS_QB, 23, 100, 255);
    EXPECT_EQ(now_attrib(NPLAYERS, 2), 122);
    make_player(1, POS_QB, 23, 100, 255);
    EXPECT_EQ(now_attrib(1, 2), 124);
}

TEST_F(Attrib, FattribWithoutGrowthIsCattrib) {
    SWEEK = 13;  // no growth left this season
    for (int dev : {0, 90, 150, 200, 255})
        for (int i = 0; i < NATTR; i++) {
            make_player(scratch, POS_TB, 20, 80, dev);
            EXPECT_EQ(fattrib(&scratch, i, 0, 0), cattrib(&scratch, i, 0)) << dev << " " << i;
        }
}

TEST_F(Attrib, FattribGrowthModel) {
    // one year ahead from 22: no age penalty at 23; g = 15 with an average trait
    auto expect = [](int i, int attr, double m) {
        const int d = static_cast<int>(255.0 - m + 0.5);
        const int b = (ATTC[i] * d + 128) / 255;
        const int x = ATTC[i] / 2 + attr;
        return (x * (100 - b) + 50) / 100;
    };
    SWEEK = 13;
    make_player(scratch, POS_QB, 22, 100, 200);
    EXPECT_EQ(fattrib(&scratch, 6, 0, 1), expect(6, 100, 255 - 55 * std::exp(-1.0 / 7)));
    make_player(scratch, POS_QB, 22, 100, 140);  // crosses 150 on the way
    EXPECT_EQ(fattrib(&scratch, 6, 0, 1), expect(6, 100, 255 - 105 * std::exp(-5.0 / 105)));
    make_player(scratch, POS_QB, 22, 100, 100);  // stays below 150: plain sum
    EXPECT_EQ(fattrib(&scratch, 6, 0, 1), expect(6, 100, 115));
    scratch.attrn1 = 150;                    // fast developer: g = 15 * 1.5
    EXPECT_EQ(fattrib(&scratch, 6, 0, 1), expect(6, 100, 122.5));

    // the rest of this season's growth depends on the phase
    scratch.attrn1 = 50;
    struct Phase { int sweek; double extra; };
    const Phase phases[] = {{251, 7.5}, {0, 15}, {195, 15}, {254, 15}, {13, 0}, {18, 0},
                            {1, 7.5 * 12 / 13}, {6, 7.5 * 7 / 13}};
    for (const Phase& ph : phases) {
        SWEEK = static_cast<short>(ph.sweek);
        make_player(scratch, POS_QB, 23, 100, 60);
        EXPECT_EQ(fattrib(&scratch, 6, 0, 0), expect(6, 100, 60 + ph.extra)) << ph.sweek;
    }
}

TEST_F(Attrib, PattribFatigueHandicapPromiseInjury) {
    make_player(scratch, POS_WR, 23, 100, 255);
    // fresh and settled: the same as now
    for (int i = 0; i < NATTR; i++) EXPECT_EQ(pattrib(&scratch, i, 0, 0), cattrib(&scratch, i, 0));
    // fatigue 700 on a 700-constant attribute halves it (rounded), stamina has no constant
    EXPECT_EQ(pattrib(&scratch, 0, 0, 700), (105 * 700 + 700) / 1400);
    EXPECT_EQ(pattrib(&scratch, 7, 0, 700), 105);
    // injured: half, after fatigue
    scratch.health = 3;
    EXPECT_EQ(pattrib(&scratch, 0, 0, 700), ((105 * 700 + 700) / 1400) / 2);
    EXPECT_EQ(pattrib(&scratch, 3, 0, 0), 125 / 2);
    scratch.health = 0;
    // new at the position: development counts less, fully when settled
    scratch.attrn2 = 0;
    const int settled = pattrib(&scratch, 6, 0, 0);
    scratch.attrn2 = 5;
    // D = 255 + (255*(5-15) - 7)/15 = 255 - 170 = 85 -> B = (90*85+128)/255 = 30
    EXPECT_EQ(pattrib(&scratch, 6, 0, 0), (145 * 70 + 50) / 100);
    EXPECT_LT(pattrib(&scratch, 6, 0, 0), settled);
    scratch.attrn2 = 0;
    // a broken playing-time promise
    scratch.ptp = 4;
    scratch.pt2 = 3;
    scratch.pt1 = 14;  // below 5 per game: half, then a quarter off
    EXPECT_EQ(pattrib(&scratch, 7, 0, 0), 105 - 52 - (105 - 52) / 4);
    scratch.pt1 = 18;  // between 5 and 7 per game: a quarter off
    EXPECT_EQ(pattrib(&scratch, 7, 0, 0), 105 - 26);
    scratch.pt1 = 21;
    EXPECT_EQ(pattrib(&scratch, 7, 0, 0), 105);
    scratch.pt1 = 0;
    scratch.pt2 = 2;  // too few games to judge
    EXPECT_EQ(pattrib(&scratch, 7, 0, 0), 105);
    scratch.pt2 = 3;
    scratch.ptp = 4 | 8;  // other bits do not change the kind
    EXPECT_LT(pattrib(&scratch, 7, 0, 0), 105);
    scratch.ptp = 3;
    EXPECT_EQ(pattrib(&scratch, 7, 0, 0), 105);
}

TEST_F(Attrib, PattribBasesAreEachAttributesBase) {
    // The seven worked out together match each one on its own: for league players (with an
    // intangible term) and a record outside PLAYERS, young, settled and old, new at the
    // position or not, with and without the intangible term.
    const int ages[] = {17, 23, 31};
    for (int age : ages)
        for (int attrn2 : {0, 5, 15})
            for (pltype* p : {&PLAYERS[0], &PLAYERS[3], &PLAYERS[7], &scratch}) {
                p->age = static_cast<byte>(age);
                p->attrn2 = static_cast<byte>(attrn2);
                for (int i = 0; i < 7; i++) p->yattrib[i] = static_cast<byte>(40 * i);
                for (int useint : {0, 2}) {
                    short all[7];
                    pattrib_bases(p, useint, all);
                    for (int i = 0; i < 7; i++)
                        EXPECT_EQ(all[i], pattrib_base(p, i, useint))
                            << "age " << age << " attrn2 " << attrn2 << " attribute " << i;
                }
            }
    // and the intangible term does move some of them for a league player
    short with[7], without[7];
    pattrib_bases(&PLAYERS[3], 2, with);
    pattrib_bases(&PLAYERS[3], 0, without);
    EXPECT_FALSE(std::equal(with, with + 7, without));
}

TEST_F(Attrib, UpattribFollowsItsDraws) {
    // reproduce the two draws that fix the number of points
    auto points = [](float sf, int trait) {
        const double base = 9.0 * sf * (0.75 + 0.005 * trait);
        const int r1 = R(), r2 = R();
        return static_cast<int>((0.5 + (r1 % 1001) / 1000.0) * base + (r2 % 1000) / 1000.0);
    };
    make_player(scratch, POS_QB, 19, 80, 60);
    srnd(77);
    const int i = points(2.7f, 50);  // camps train with fractional strengths
    srnd(77);
    upattrib(&scratch, 2, 2.7f);
    EXPECT_EQ(scratch.yattrib[2], 60 + i);
    for (int a = 0; a < NATTR; a++) EXPECT_EQ(scratch.yattrib[a], a == 2 ? 60 + i : 60);

    // no strength, no growth; an attribute index past 7 does nothing and draws nothing
    srnd(5);
    upattrib(&scratch, 3, 0);
    EXPECT_EQ(scratch.yattrib[3], 60);
    srnd(5);
    const int first = R();
    srnd(5);
    upattrib(&scratch, 8, 5);
    EXPECT_EQ(R(), first);
}

TEST_F(Attrib, UpattribSlowsAbove150AndStopsAt255) {
    srnd(11);
    make_player(scratch, POS_QB, 19, 80, 145);
    for (int n = 0; n < 400; n++) {
        const int before = scratch.yattrib[4];
        upattrib(&scratch, 4, 5);
        ASSERT_GE(scratch.yattrib[4], before);
    }
    EXPECT_GT(scratch.yattrib[4], 240);
    EXPECT_LE(scratch.yattrib[4], 255);
    make_player(scratch, POS_QB, 19, 80, 255);
    for (int n = 0; n < 50; n++) upattrib(&scratch, 4, 9);
    EXPECT_EQ(scratch.yattrib[4], 255);

    // crossing 150: the part below 150 is taken whole
    srnd(3);
    int crossed = 0;
    for (int n = 0; n < 40; n++) {
        make_player(scratch, POS_QB, 19, 80, 148);
        upattrib(&scratch, 0, 6);
        if (scratch.yattrib[0] >= 150) crossed++;
        EXPECT_LE(scratch.yattrib[0], 148 + 82);  // at most 1.5 * 54 + 1 points
    }
    EXPECT_EQ(crossed, 40);
}

TEST(Bp, WeightsStaminaFactorAndClamp) {
    float t[8] = {0, 0, 100, 0, 100, 0, 0, 100};
    EXPECT_NEAR(bp(POS_PK, 1, t), 0.5f, 1e-6);   // (348.9 + 151.1) * (0.95 + 0.05)
    EXPECT_NEAR(bp(POS_PN, 2, t), 0.5f, 1e-6);
    t[7] = 0;
    EXPECT_NEAR(bp(POS_PK, 2, t), 0.475f, 1e-6);
    EXPECT_EQ(bp(POS_QB, 2, t), 0.0f);            // a quarterback has no running-game rating
    float big[8] = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    EXPECT_EQ(bp(POS_QB, 1, big), 3.2f);
    float neg[8] = {-1000, -1000, -1000, -1000, -1000, -1000, -1000, 0};
    EXPECT_EQ(bp(POS_TB, 2, neg), -3.2f);
    float u[8] = {10, 20, 30, 40, 50, 60, 70, 0};
    // kind 0 rates like kind 2; defenders rate the same in both kinds
    EXPECT_EQ(bp(POS_TE, 0, u), bp(POS_TE, 2, u));
    EXPECT_NE(bp(POS_TE, 1, u), bp(POS_TE, 2, u));
    for (int q = POS_SF; q <= POS_PN; q++) EXPECT_EQ(bp(q, 1, u), bp(q, 2, u)) << q;
    for (int q = POS_C; q <= POS_OT; q++) EXPECT_EQ(bp(q, 1, u), bp(POS_C, 1, u));
    // a POS_WR in the passing game: 2.586*10 + 0.801*20 + 2.434*30 + 3.171*40 + 0.758*70, *0.95
    EXPECT_NEAR(bp(POS_WR, 1, u), 0.001 * 0.95 * (25.86 + 16.02 + 73.02 + 126.84 + 53.06), 1e-5);
}

TEST_F(Attrib, BasepranksFromStatistics) {
    make_player(scratch, POS_QB, 21, 80, 200);
    short* s = scratch.stats;
    // 200 attempts, 120 completions, 1600 yards, 15 TDs, 40 runs for 150 yards, 2 TDs, 5 int
    s[0] = 200, s[1] = 120, s[2] = 1600, s[3] = 15, s[4] = 40, s[5] = 150, s[6] = 2, s[7] = 5;
    const double v = (0.5 * 1600 - 2.5 * 200 + 22.5 * 15 + 150 - 3 * 40 + 45 * 2 - 15 * 5) / 22.5;
    EXPECT_NEAR(baseprank(&scratch, 1, 1), v / 240, 1e-5);
    EXPECT_EQ(baseprank(&scratch, 1, 2), 0.0f);
    PCT = 5 / 13.0f;  // early in the season few plays are measured against a floor
    s[0] = 10, s[4] = 5;
    const double v2 = (0.5 * 1600 - 2.5 * 10 + 22.5 * 15 + 150 - 3 * 5 + 45 * 2 - 15 * 5) / 22.5;
    EXPECT_NEAR(baseprank(&scratch, 1, 1), std::max(-3.2, std::min(3.2, v2 / (100 * PCT))), 1e-4);

    PCT = 1.0f;
    make_player(scratch, POS_DE, 21, 80, 200);
    s[1] = 50, s[0] = 10, s[4] = 6, s[7] = 8, s[11] = 600;
    // (200 - 20 + 72 + 96) / 30 in whole points = 11
    EXPECT_NEAR(baseprank(&scratch, 1, 1), 11.0 / 600, 1e-6);
    EXPECT_EQ(baseprank(&scratch, 1, 1), baseprank(&scratch, 1, 2));
    s[11] = 100;
    EXPECT_NEAR(baseprank(&scratch, 1, 1), 11.0 / 300, 1e-6);

    make_player(scratch, POS_PN, 21, 80, 200);
    s[5] = 60, s[6] = 2500, s[0] = 20, s[1] = 4;
    EXPECT_NEAR(baseprank(&scratch, 1, 1), (2500 - 35 * 60 + 50 - 30) / 30.0 / 60 / 10, 1e-6);
    make_player(scratch, POS_PK, 21, 80, 200);
    s[7] = 20, s[8] = 15, s[9] = 60, s[10] = 3600, s[3] = 30;
    // (3600 + 150 - 3600)/30 = 5, plus 3*(22.5 - 15); n = 120
    EXPECT_NEAR(baseprank(&scratch, 1, 1), (5 + 22.5) / 120 / 10, 1e-6);
    // an empty season with PCT 0 does not divide by zero
    make_player(scratch, POS_SF, 21, 80, 200);
    PCT = 0.0f;
    EXPECT_EQ(baseprank(&scratch, 1, 1), 0.0f);
}

TEST_F(Attrib, BasepranksFromAttributes) {
    make_player(scratch, POS_TB, 19, 90, 120);
    float t[8];
    for (int i = 0; i < 8; i++) t[i] = cattrib(&scratch, i, 1);
    EXPECT_EQ(baseprank(&scratch, 2, 2), bp(POS_TB, 2, t));
    for (int i = 0; i < 8; i++) t[i] = fattrib(&scratch, i, 1, 23 - 19);
    EXPECT_EQ(baseprank(&scratch, 3, 1), bp(POS_TB, 1, t));
    EXPECT_GT(baseprank(&scratch, 3, 2), baseprank(&scratch, 2, 2));  // a 19-year-old grows

    // displayed attributes: each rounded down to its display step, then to the middle of it
    APPROX_PRANK = 1;
    for (int i = 0; i < 8; i++)
        t[i] = (std::trunc(ATTN[0][i] * cattrib(&scratch, i, 0)) + 0.5f) / ATTN[0][i];
    EXPECT_EQ(baseprank(&scratch, 2, 2), bp(POS_TB, 2, t));
    APPROX_PRANK = 0;
}

// The attributes worked out once rate a player exactly as moving him to each position and
// rating him there does: league slots (with their intangible term) and scratch records, with
// true and with displayed attributes.
TEST_F(Attrib, NowRatingIsTheRatingAtThatPosition) {
    make_player(0, POS_OLB, 20, 95, 140);
    make_player(scratch, POS_WR, 18, 70, 160);
    pltype* who[2] = {&PLAYERS[0], &scratch};
    for (int approx = 0; approx <= 1; approx++) {
        APPROX_PRANK = static_cast<short>(approx);
        for (pltype* pl : who) {
            const byte own = pl->pos;
            float a[NATTR];
            now_attribs(pl, a);
            for (int q = 0; q < NPOS; q++) {
                pl->pos = static_cast<byte>(q);
                for (int kind = 1; kind <= 2; kind++)
                    EXPECT_EQ(now_rating(q, kind, a), baseprank(pl, 2, kind))
                        << "approx " << approx << " pos " << q << " kind " << kind;
            }
            pl->pos = own;
        }
    }
    APPROX_PRANK = 0;
    // the league slot's intangible term is in them: the same record outside PLAYERS differs
    pltype copy = PLAYERS[0];
    float in[NATTR], out[NATTR];
    now_attribs(&PLAYERS[0], in);
    now_attribs(&copy, out);
    EXPECT_FALSE(std::equal(in, in + NATTR, out));
}

TEST_F(Attrib, BothKindsOverARangeAreEachPositionsOwnRatings) {
    // every range of positions, at every level's attributes of varied players: the positions
    // that rate alike share their figures, the others are rated on their own
    const int kinds[] = {POS_QB, POS_TB, POS_OG, POS_CB, POS_DE, POS_PK};
    for (int k = 0; k < 6; k++) {
        make_player(scratch, kinds[k], 18 + k % 4, 60 + 15 * k, 100 + 20 * k);
        for (int i = 0; i < NATTR; i++) scratch.attrib[i] = static_cast<byte>(25 + 9 * i + 7 * k);
        for (int level = 2; level <= 3; level++) {
            float t[NATTR];
            rating_attribs(&scratch, level, t);
            for (int first = 0; first < NPOS; first++)
                for (int last = first; last < NPOS; last++) {
                    float both[16];
                    short st[16][2];
                    rated_both(first, last, t, both);
                    stored_both(first, last, t, st);
                    for (int q = first; q <= last; q++) {
                        const float r1 = rated(q, 1, t), r2 = rated(q, 2, t);
                        EXPECT_EQ(both[q], r1 + r2) << "pos " << q << " from " << first;
                        EXPECT_EQ(st[q][0], static_cast<short>(std::trunc(10000.0f * r1))) << "pos " << q;
                        EXPECT_EQ(st[q][1], static_cast<short>(std::trunc(10000.0f * r2))) << "pos " << q;
                    }
                }
        }
    }
}

TEST_F(Attrib, RnkplrRoundTripsThroughPrank) {
    struct Case { int pos, first, last; };
    const Case cases[] = {{POS_QB, POS_QB, POS_QB}, {POS_TB, POS_TB, POS_OT}, {POS_OG, POS_TB, POS_OT}, {POS_CB, POS_SF, POS_DE},
                          {POS_DE, POS_SF, POS_DE}, {POS_PK, POS_PK, POS_PK}, {POS_PN, POS_PN, POS_PN}};
    int p = 0;
    for (const Case& c : cases) {
        make_player(p, c.pos, 19, 85, 130);
        short* s = PLAYERS[p].stats;
        s[0] = 30, s[1] = 40, s[2] = 300, s[3] = 2, s[4] = 20, s[5] = 90, s[11] = 250;
        rnkplr(p, 1);
        EXPECT_EQ(ppranks[p][0][0], c.first);
        EXPECT_EQ(ppranks[p][0][1], c.last);
        for (int level = 1; level <= 3; level++) {
            const float* n = NORMS[c.pos][level - 1];
            const float k1 = baseprank(&PLAYERS[p], level, 1);
            const float k2 = baseprank(&PLAYERS[p], level, 2);
            EXPECT_NEAR(prank(p, level), (k1 + k2 - n[0]) * n[1], 4e-4f) << c.pos << " " << level;
            EXPECT_NEAR(oprank(p, level), (k1 - 0.5f * n[0]) * n[1], 2e-4f);
            EXPECT_NEAR(dprank(p, level), (k2 - 0.5f * n[0]) * n[1], 2e-4f);
            EXPECT_NEAR(prank(p, level), oprank(p, level) + dprank(p, level), 1e-5f);
        }
        // the own position's alternative entry is the level-3 rating
        const int own = 1 + c.pos - c.first;
        EXPECT_EQ(ppranks[p][own][0], pranks[p][2][0]);
        EXPECT_EQ(ppranks[p][own][1], pranks[p][2][1]);
        EXPECT_EQ(PLAYERS[p].pos, c.pos);  // rated elsewhere, restored
        p++;
    }
}

TEST_F(Attrib, RnkplrRangeModes) {
    make_player(3, POS_TB, 20, 85, 130);
    rnkplr(3, 1);
    const short wr = ppranks[3][1 + POS_WR - POS_TB][0];
    // moved to wide receiver: init 0 keeps the stored range, init -1 leaves it alone
    PLAYERS[3].pos = POS_WR;
    PLAYERS[3].attrib[3] = 200;
    rnkplr(3, -1);
    EXPECT_EQ(ppranks[3][1 + POS_WR - POS_TB][0], wr);
    rnkplr(3, 0);
    EXPECT_EQ(ppranks[3][0][0], POS_TB);
    EXPECT_GT(ppranks[3][1 + POS_WR - POS_TB][0], wr);
    EXPECT_EQ(ppranks[3][1 + POS_WR - POS_TB][0], pranks[3][2][0]);
    // a broken stored range (last before first, or wider than the table) stores nothing
    ppranks[3][0][0] = 9, ppranks[3][0][1] = 2;
    ppranks[3][1][0] = 1234;
    rnkplr(3, 0);
    EXPECT_EQ(ppranks[3][1][0], 1234);
    ppranks[3][0][0] = 0, ppranks[3][0][1] = 15;
    rnkplr(3, 0);
    EXPECT_EQ(ppranks[3][1][0], 1234);

    // rnkplr0 and rnkplr1 touch only their own level
    make_player(4, POS_SF, 20, 85, 130);
    std::memset(pranks[4], 0x11, sizeof pranks[4]);
    PLAYERS[4].stats[1] = 60, PLAYERS[4].stats[11] = 500;
    rnkplr0(4);
    EXPECT_NE(pranks[4][0][0], 0x1111);
    EXPECT_EQ(pranks[4][1][0], 0x1111);
    EXPECT_EQ(pranks[4][2][1], 0x1111);
    rnkplr1(4);
    EXPECT_NE(pranks[4][1][1], 0x1111);
    EXPECT_EQ(pranks[4][2][0], 0x1111);
}

TEST_F(Attrib, TalentPicksTheBestAlternative) {
    // slot 7 has no intangible term, so a copy outside PLAYERS rates the same
    make_player(7, POS_FB, 19, 70, 120);
    PLAYERS[7].attrib[3] = 160;  // a passer's arm and a receiver's hands
    PLAYERS[7].attrib[0] = 150;
    rnkplr(7, 1);
    int bpos = -1;
    const float t3 = talent(&PLAYERS[7], 3, &bpos, 0);
    float best = -1e9f;
    int want = -1;
    for (int q = POS_TB; q <= POS_OT; q++) {
        const float c = ((ppranks[7][1 + q - POS_TB][0] + ppranks[7][1 + q - POS_TB][1]) * 0.0001f -
                         NORMS[q][1][0]) * NORMS[q][1][1];
        if (c > best) best = c, want = q;
    }
    EXPECT_EQ(bpos, want);
    EXPECT_FLOAT_EQ(t3, best);
    EXPECT_EQ(qtalent(7, 3, nullptr, 0), t3);

    pltype copy = PLAYERS[7];
    int cpos = -1;
    EXPECT_NEAR(talent(&copy, 3, &cpos, 0), t3, 5e-4f);
    EXPECT_EQ(cpos, want);
    EXPECT_EQ(copy.pos, POS_FB);
    // level 2 live for both
    int b2 = -1, c2 = -1;
    EXPECT_FLOAT_EQ(talent(&PLAYERS[7], 2, &b2, 0), talent(&copy, 2, &c2, 0));
    EXPECT_EQ(b2, c2);
    EXPECT_EQ(APPROX_PRANK, 0);
    talent(&copy, 2, nullptr, 1);
    EXPECT_EQ(APPROX_PRANK, 0);  // restored after an approximate rating
}

TEST_F(Attrib, TalentOfAWeakRecordIsItsOwnPosition) {
    for (int q = 0; q < 16; q++) NORMS[q][1][0] = 5.0f;  // everyone rates below 0
    make_player(scratch, POS_QB, 18, 40, 60);
    int bpos = -1;
    const float t = talent(&scratch, 3, &bpos, 0);
    EXPECT_LT(t, 0.0f);
    EXPECT_EQ(bpos, POS_QB);
    EXPECT_FLOAT_EQ(t, (baseprank(&scratch, 3, 1) + baseprank(&scratch, 3, 2) - 5.0f) *
                           NORMS[POS_QB][1][1]);
    // a defensive end: the other negatives before his own position do not count
    make_player(scratch, POS_DE, 18, 40, 60);
    scratch.attrib[1] = 0;  // light for a lineman
    bpos = -1;
    const float d = talent(&scratch, 3, &bpos, 0);
    EXPECT_EQ(bpos, POS_DE);
    EXPECT_FLOAT_EQ(d, (baseprank(&scratch, 3, 1) * 2 - 5.0f) * NORMS[POS_DE][1][1]);
}

TEST(Trng, EqualDevelopmentGivesItsValue) {
    pltype pl{};
    for (int q = 0; q < 16; q++)
        for (int v : {0, 120, 255}) {
            make_player(pl, q, 20, 50, v);
            EXPECT_NEAR(trng(&pl), v, 1e-3 * (v + 1)) << "position " << q;
        }
    make_player(pl, POS_PK, 20, 50, 0);
    pl.yattrib[2] = 200;  // a kicker's leg weighs 3.14 of 4.5
    EXPECT_NEAR(trng(&pl), 200 * 3.14 / 4.5, 1e-3);
}

TEST(Grade, Letters) {
    struct Case { float r; const char* want; };
    const Case cases[] = {
        {0.85f, "A-"}, {0.8f, "B"}, {0.5f, "D"}, {0.3f, "F"}, {3.0f, "A+"}, {0.75f, "B-"},
        {0.7f, "C"},   {0.0f, "F"}, {-2.0f, "F"}, {0.95f, "A"}, {0.6f, "C-"}, {0.42f, "F"},
    };
    for (const Case& c : cases) EXPECT_EQ(std::string(grade(c.r)), c.want) << c.r;
    EXPECT_STREQ(grade(std::nanf("")), "F");
    // two grades can live in one formatted line
    const char* a = grade(0.3f);
    const char* b = grade(3.0f);
    EXPECT_STREQ(a, "F");
    EXPECT_STREQ(b, "A+");
}

TEST(Effic, PassingEfficiency) {
    EXPECT_EQ(effic(0, 0, 0, 0, 0, 1.0f), 0.0f);
    // a full season: (8.4*1600 + 330*15 + 100*120 - 200*5) / 200 / 100
    EXPECT_NEAR(effic(200, 120, 5, 15, 1600, 1.0f), 29390.0 / 200 / 100, 1e-5);
    // few attempts are measured against 150 per season
    EXPECT_NEAR(effic(10, 10, 0, 3, 250, 1.0f),
                (8.4 * 250 / 150 + 330 * 3 / 150.0 + 100 * 10 / 150.0 + (10 / 150.0 - 1) * 200) *
                    0.01, 1e-5);
    EXPECT_NEAR(effic(10, 10, 0, 3, 250, 0.0f), (8.4 * 250 + 990 + 1000) / 10.0 / 100, 1e-5);
}

TEST(PeakMlt, PeakOverNow) {
    EXPECT_NEAR(calcpeakmlt(23, 25), 1.0f, 1e-6);  // fully developed at his peak age
    for (int lvl = 0; lvl <= 25; lvl++) {
        EXPECT_EQ(peak_mlt(19, lvl), calcpeakmlt(19, lvl));
        EXPECT_GE(calcpeakmlt(19, lvl), calcpeakmlt(21, lvl));  // the young have more ahead
        EXPECT_GE(calcpeakmlt(21, lvl), 1.0f);
        if (lvl > 0) {
            EXPECT_LT(calcpeakmlt(19, lvl), calcpeakmlt(19, lvl - 1));
        }
    }
    // by hand: age 23, level 10: now 1 - (150/255)*0.424089, peak after 7.5 points of growth
    const double now = 1 - (1 - 105.0 / 255) * 0.424089;
    const double peak = 1 - (1 - 112.5 / 255) * 0.424089;
    EXPECT_NEAR(calcpeakmlt(23, 10), peak / now, 1e-5);
    EXPECT_EQ(peak_mlt(500, 99), calcpeakmlt(100, 25));  // clamped into the memo table
    EXPECT_EQ(peak_mlt(-4, -1), calcpeakmlt(0, 0));
}

TEST_F(Attrib, AttnormNormalAndTestMode) {
    ATT_TEST = 0;
    attnorm();
    EXPECT_FLOAT_EQ(ATTN[0][0], 0.107745f);
    EXPECT_FLOAT_EQ(ATTN[0][6], 0.087016f);
    EXPECT_FLOAT_EQ(ATTN[0][7], 0.106699f);

    ATT_TEST = 1;
    make_player(2, POS_QB, 23, 100, 255);
    make_player(5, POS_QB, 23, 60, 255);
    PLAYERS[5].attrib[4] = 200;
    make_player(NPLAYERS, POS_QB, 23, 250, 255);  // spare slots do not count
    PLAYERS[5].yattrib[6] = 0;
    attnorm();
    EXPECT_FLOAT_EQ(ATTN[0][0], 10.99f / 105);
    EXPECT_FLOAT_EQ(ATTN[0][4], 10.99f / (200 + 22));
    ATT_TEST = 0;
    attnorm();
}

TEST_F(Attrib, AttnormTestModeEmptyLeague) {
    ATT_TEST = 1;
    attnorm();
    for (int i = 0; i < NATTR; i++) EXPECT_EQ(ATTN[0][i], 0.0f);
    ATT_TEST = 0;
}

}  // namespace
