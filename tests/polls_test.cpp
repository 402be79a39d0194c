#include "polls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/attrib.h"
#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/roster.h"
#include "newseason.h"
#include "power.h"
#include "rankings.h"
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

// A league of n teams whose rosters get better with the index (team t: attributes 40 + 8 t).
class Preseason : public Talent {
protected:
    void league(int n) {
        tiny_league(n, 33 * n + 10, 10);
        ATT_TEST = 0;
        YEAR = 1;
        attnorm();
        for (int t = 0; t < n; t++) {
            fill(t, 33 * t, 40 + 8 * t);
            std::snprintf(TEAMS[t].name, sizeof TEAMS[t].name, "Team %02d", t % 100);
            TEAMS[t].level = 3;
        }
        prnorm(0);
        for (int t = 0; t < n; t++) getstrs(t, 3);
        NCCH = 0;
        SWEEK = 0;
    }
};

TEST_F(Preseason, CentredOnTheLeagueAndOrderedByTalent) {
    league(5);
    for (short day : {255, 1, 4}) {
        SWEEK = day;
        for (int t = 0; t < 5; t++) appoll[t] = 77;
        psrank(1);
        double sum = 0;
        for (int t = 0; t < 5; t++) sum += rank[t];
        EXPECT_NEAR(sum / 5, 0.0, 1e-5);
        for (int k = 0; k < 5; k++) EXPECT_EQ(RANKS[k], 4 - k);  // the best roster first
        for (int t = 0; t < 5; t++) {
            EXPECT_FLOAT_EQ(static_cast<float>(psranks[t][0]), rank[t]);
            EXPECT_NEAR(psranks[t][1] + psranks[t][2], psranks[t][0], 1e-5);
            EXPECT_NEAR(psranks[t][2], 0.0, 1e-5);  // no user coaches
            // the poll follows before the season and on day 1 only
            EXPECT_EQ(appoll[t], day == 4 ? 77 : 5 - t) << day;
        }
    }
}

TEST_F(Preseason, UserCoachAdjustsTheTalent) {
    league(3);
    fill(1, 33 * 1, 40 + 8 * 2);  // team 1's roster as good as team 2's
    getstrs(1, 3);
    NCCH = 2;
    COACHES[0].yr = 0;  // in his first season
    COACHES[1].yr = 2;
    COACHES[1].cch = 0.91f;
    const struct {
        int coach;
        float part;
    } cases[] = {{1, -1.0f}, {2, 0.91f / (1.0f - 0.65f * 0.65f) - 1.0f}};
    for (const auto& c : cases) {
        GM[1] = static_cast<short>(c.coach);
        SWEEK = 255;
        psrank(1);
        EXPECT_NEAR(rank[1] - rank[2], c.part, 1e-5) << c.coach;
        EXPECT_NEAR(psranks[1][1], psranks[2][1], 1e-5);  // the same talent
    }
    GM[1] = 0;
    NCCH = 0;
}

TEST_F(Preseason, NothingWithoutSet) {
    league(3);
    rank[0] = 42.0f;
    RANKS[0] = 2, RANKS[1] = 0, RANKS[2] = 1;
    psrank(0);
    EXPECT_EQ(rank[0], 42.0f);
    EXPECT_EQ(RANKS[0], 2);
}

TEST_F(Preseason, ComputerRankingsPriorLeavesTheOrderAlone) {
    league(4);
    SWEEK = 2;
    for (int t = 0; t < 4; t++) RANKS[t] = static_cast<short>(t), rank[t] = 0;
    psrate();
    for (int t = 0; t < 4; t++) EXPECT_EQ(RANKS[t], t);
    EXPECT_GT(psranks[3][0], psranks[0][0]);
}

TEST_F(Preseason, ScreenShowsTheTopTwentyFiveInTwoColumns) {
    for (int n : {30, 5}) {
        league(n);
        SWEEK = 255;
        psrank(1);
        mem_reset();
        con_start();
        mem_keys({' '});
        showpsrank();
        EXPECT_EQ(mem_keys_left(), 0);
        EXPECT_EQ(mem_row(0), "Preseason rankings:");
        char line[64];
        std::snprintf(line, sizeof line, " 1 %s %5.2f", TEAMS[RANKS[0]].name, rank[RANKS[0]]);
        EXPECT_EQ(mem_row(2).substr(0, std::string(line).size()), line) << n;
        if (n == 30) {
            std::snprintf(line, sizeof line, "15 %s %5.2f", TEAMS[RANKS[14]].name, rank[RANKS[14]]);
            EXPECT_EQ(mem_row(16).substr(0, std::string(line).size()), line);
            std::snprintf(line, sizeof line, "16 %s %5.2f", TEAMS[RANKS[15]].name, rank[RANKS[15]]);
            EXPECT_EQ(mem_row(2).substr(40), line);
            std::snprintf(line, sizeof line, "25 %s %5.2f", TEAMS[RANKS[24]].name, rank[RANKS[24]]);
            EXPECT_EQ(mem_row(11).substr(40), line);
            EXPECT_EQ(mem_row(12).size(), mem_row(12).substr(0, 40).size());  // no 26th place
        } else {
            // a league of five shows its five teams and nothing in the second column
            std::snprintf(line, sizeof line, " 5 %s %5.2f", TEAMS[RANKS[4]].name, rank[RANKS[4]]);
            EXPECT_EQ(mem_row(6), line);
            EXPECT_EQ(mem_row(7), "");
            for (int r = 2; r <= 11; r++) EXPECT_LE(mem_row(r).size(), 40u) << r;
        }
        EXPECT_TRUE(mem_contains("Press any key"));
    }
}

TEST_F(Preseason, PlacesWithinEachClass) {
    league(6);
    TEAMS[1].level = TEAMS[4].level = 1;  // the lower division
    TEAMS[5].level = 2;
    const short poll[] = {3, 6, 1, 5, 2, 4};  // appoll per team
    std::copy(poll, poll + 6, appoll);
    setfcspoll();
    EXPECT_EQ(disppoll, fcspoll);
    const short expect[] = {2, 2, 1, 4, 1, 3};
    for (int t = 0; t < 6; t++) EXPECT_EQ(fcspoll[t], expect[t]) << t;
    // the lower-division team last of all is last of its class: the class's size
    EXPECT_EQ(fcspoll[1], 2);
    // a class of one: first whatever its overall place
    for (int t = 0; t < 6; t++) TEAMS[t].level = t == 3 ? 1 : 3;
    setfcspoll();
    EXPECT_EQ(fcspoll[3], 1);
}

TEST_F(Preseason, PollIsThePowerOrderOfTheBlendedChances) {
    league(6);
    rank_tables();
    for (int t = 0; t < 6; t++)
        for (int w = 0; w <= 18; w++) SCH[t][w] = -1;
    // a few results, so the chances are not all even
    const int g[][4] = {{1, 0, 1, 3}, {1, 2, 3, 10}, {2, 0, 2, 7}, {2, 1, 4, 14}, {3, 5, 0, 3}, {3, 3, 4, 1}};
    for (const auto& x : g) {
        setgame(x[0], x[1], x[2], 1);
        SCR[x[1]][x[0]] = static_cast<short>(20 + x[3]);
        SCR[x[2]][x[0]] = 20;
        TEAMS[x[1]].rec[0][1]++;
        TEAMS[x[2]].rec[0][2]++;
    }
    AUTO = 0;
    SWEEK = 8;
    tsorted = 0;
    tsort(0);
    pollupdate();
    std::vector<short> taken(allranks[5], allranks[5] + 6);
    for (int k = 0; k < 6; k++) EXPECT_EQ(appoll[allranks[5][k]], k + 1);
    std::vector<short> sorted = taken;
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < 6; k++) EXPECT_EQ(sorted[k], k);
    // worked out afresh (the power rating's order forgotten) it is the same
    power_stale();
    pollupdate();
    EXPECT_EQ(std::vector<short>(allranks[5], allranks[5] + 6), taken);
    // and after the season the poll stays
    SWEEK = 200;
    for (int t = 0; t < 6; t++) appoll[t] = 9;
    pollupdate();
    EXPECT_EQ(appoll[0], 9);
}

}  // namespace
