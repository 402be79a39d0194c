#include "polls.h"

#include <gtest/gtest.h>

#include "base/attrib.h"
#include "base/globals.h"
#include "base/roster.h"
#include "newseason.h"
#include "support/fixtures.h"

namespace {

class Talent : public ::testing::Test {
protected:
    void SetUp() override {
        tiny_league(2, 100, 10);
        ATT_TEST = 0;
        YEAR = 1;
        SWEEK = 0;
        attnorm();
        prnorm(0);
    }
    // Give team t two players at every position, all with base attributes attr.
    void fill(int t, int first_slot, int attr) {
        int n = 0;
        for (int q = 0; q < 16; q++)
            for (int k = 0; k < 2; k++) {
                const int p = make_player(first_slot + n, q, 19 + k, attr, 150);
                rnkplr(p, 1);
                TEAMS[t].roster[++n] = static_cast<ushort>(p);
            }
        TEAMS[t].roster[0] = static_cast<ushort>(n);
    }
    // The weighted mean of the strengths now in strs, in raw units of NORMS level lv.
    static float weighted(int t, int lv) {
        double s = 0, w = 0;
        for (int i = 0; i < 16; i++) {
            s += POSwt[i] * (strs[t][i] / NORMS[i][lv][1] + NORMS[i][lv][0]);
            w += POSwt[i];
        }
        return static_cast<float>(s / w);
    }
};

TEST_F(Talent, WeightedMeanOfPositionStrengths) {
    fill(0, 0, 120);
    fill(1, 40, 80);
    const float strong = taltrank3(0);
    EXPECT_NEAR(strong, weighted(0, 2), 1e-5);
    const float weak = taltrank3(1);
    EXPECT_GT(strong, weak);

    // current talent rates below the potential of a young roster, and leaves the
    // level-3 strengths behind
    const float now = taltrank(0);
    EXPECT_LT(now, strong);
    float after[16];
    for (int i = 0; i < 16; i++) after[i] = strs[0][i];
    getstrs(0, 3);
    for (int i = 0; i < 16; i++) EXPECT_EQ(after[i], strs[0][i]) << i;
    getstrs(0, 2);
    EXPECT_NEAR(now, weighted(0, 1), 1e-5);
}

TEST_F(Talent, EmptyRosterStillRates) {
    TEAMS[0].roster[0] = 0;
    const float v = taltrank3(0);
    EXPECT_NEAR(v, weighted(0, 2), 1e-5);  // every position counts its missing players
}

}  // namespace
