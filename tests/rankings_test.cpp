// Computer rankings on small hand-made leagues whose answers are known.
#include "rankings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/globals.h"
#include "base/roster.h"
#include "football/col/postseason.h"
#include "power.h"
#include "support/fixtures.h"

namespace {

class Rankings : public ::testing::Test {
protected:
    void league(int n, int tier = 3) {
        tiny_league(n, 65 * n, 10);
        rank_tables();
        for (int t = 0; t < n; t++) {
            for (int w = 0; w <= 18; w++) SCH[t][w] = -1;
            TEAMS[t].level = static_cast<byte>(tier);
        }
        AUTO = 0;
        SWEEK = 8;  // past the weeks of the preseason prior
        tsorted = 0;
    }
    // Team a scores pa against b's pb on day w; h 1 a at home, 2 b at home, 0 neutral.
    static void game(int w, int a, int b, int pa, int pb, int h = 0, bool ot = false) {
        setgame(w, a, b, h);
        SCR[a][w] = static_cast<short>(pa + 2);
        SCR[b][w] = static_cast<short>(pb + 2);
        OT[a][w] = OT[b][w] = ot ? 1 : 0;
        const int win = pa > pb ? a : b, lose = pa > pb ? b : a;
        if (pa == pb) {
            TEAMS[a].rec[0][0]++;
            TEAMS[b].rec[0][0]++;
        } else {
            TEAMS[win].rec[0][1]++;
            TEAMS[lose].rec[0][2]++;
        }
    }
    static void rate(int mode) {
        AUTO = static_cast<short>(mode);
        tsorted = 0;
        tsort(0);
    }
    // Round robin of n (even) teams over days 1..n-1; result(day, a, b) gives a's and b's points.
    template <typename F>
    static void round_robin(int n, F result) {
        for (int w = 1; w < n; w++)
            for (int k = 0; k < n / 2; k++) {
                const int a = k == 0 ? 0 : 1 + (k + w - 1) % (n - 1);
                const int b = 1 + (n - 1 - k + w - 1) % (n - 1);
                int pa = 0, pb = 0, h = 0;
                result(w, a, b, pa, pb, h);
                game(w, a, b, pa, pb, h);
            }
    }
    static void all_finite() {
        for (int t = 0; t < NTEAMS; t++) {
            for (int k = 0; k < 5; k++) EXPECT_TRUE(std::isfinite(ranks[t][k])) << t << " " << k;
            EXPECT_TRUE(std::isfinite(srank[t]) && std::isfinite(dsrank[t])) << t;
            EXPECT_TRUE(std::isfinite(ss[t]) && std::isfinite(ss2[t]) && std::isfinite(el[t])) << t;
            EXPECT_TRUE(std::isfinite(rank[t]) && std::isfinite(movrank[t])) << t;
            // expected losses of the reference team: between none and one per game
            int played = 0;
            for (int w = 1; w <= 18; w++) played += SCH[t][w] >= 0 && w <= (SWEEK ? SWEEK : 18);
            EXPECT_GE(el[t], 0.0) << t;
            EXPECT_LE(el[t], played) << t;
        }
        EXPECT_TRUE(std::isfinite(shome) && std::isfinite(od_avg) && std::isfinite(HWP));
    }
};

// A mixed league of 8 where team 0 beats everyone: the others beat each other by a pattern
// that is not an order (every team wins some and loses some).
void mixed(int w, int a, int b, int& pa, int& pb, int& h) {
    h = (a + b + w) % 3;  // home, away and neutral sites all occur
    if (a == 0 || b == 0) {
        pa = a == 0 ? 31 : 10;
        pb = a == 0 ? 10 : 31;
        return;
    }
    const bool a_wins = (a * 3 + b * 5 + w) % 2 == 0;
    pa = a_wins ? 24 + a : 13;
    pb = a_wins ? 13 : 20 + b;
}

TEST_F(Rankings, TeamThatBeatsEveryoneIsFirstInEveryRating) {
    for (int mode : {0, 1}) {
        league(8);
        round_robin(8, mixed);
        rate(mode);
        all_finite();
        for (int k = 0; k < 5; k++) {
            EXPECT_EQ(allranks[k][0], 0) << "mode " << mode << " rating " << k;
            EXPECT_EQ(rlist[0][k], 1) << "mode " << mode << " rating " << k;
        }
        EXPECT_EQ(RANKS[0], 0) << mode;
        EXPECT_EQ(*std::max_element(srank, srank + NTEAMS), srank[0]);
        for (int k = 0; k < NTEAMS; k++)  // the power rating: evenly spaced from 1 down to 0
            EXPECT_DOUBLE_EQ(ranks[allranks[4][k]][4], (NTEAMS - 1.0 - k) / (NTEAMS - 1)) << k;
        EXPECT_EQ(tsorted, 2);
        for (int t = 0; t < NTEAMS; t++) EXPECT_DOUBLE_EQ(ranks[t][0], ranks[t][1]);
    }
}

TEST_F(Rankings, SwappingHomeAndAwayFlipsTheHomeAdvantage) {
    double fitted[2];
    for (int flip : {0, 1}) {
        league(6);
        SWEEK = 10;
        // a double round robin, each pair meeting once at either ground; every home team
        // wins 24-10 (flipped: every visitor does)
        round_robin(6, [](int, int, int, int& pa, int& pb, int& h) { h = 1, pa = 24, pb = 10; });
        for (int w = 1; w <= 5; w++)
            for (int a = 0; a < 6; a++)
                if (HOME[a][w]) game(w + 5, SCH[a][w], a, 24, 10, 1);  // the return game
        if (flip)
            for (int a = 0; a < 6; a++)
                for (int w = 1; w <= 10; w++) HOME[a][w] = HOME[a][w] ? 0 : 1;
        rate(0);
        all_finite();
        fitted[flip] = shome;
        EXPECT_FLOAT_EQ(HWP, flip ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(mean[1], flip ? 12.0f : 26.0f);  // home teams' score + 2
        EXPECT_FLOAT_EQ(mean[0], flip ? 26.0f : 12.0f);
        for (int t = 0; t < 6; t++) EXPECT_NEAR(srank[t], 0.0, 1e-9);  // all alike
    }
    EXPECT_GT(fitted[0], 0.221);
    EXPECT_LT(fitted[1], 0.0);
    // mirror images about the prior's pull: 4 N games' worth of 0.221 against 30 real ones
    const double pull = 4.0 * 6 * 0.221 / (4.0 * 6 + 30);
    EXPECT_NEAR(fitted[0] - pull, pull - fitted[1], 0.002);
}

TEST_F(Rankings, TurningALossIntoAWinNeverLowersWinLoss) {
    for (int mode : {0, 1}) {
        league(8);
        round_robin(8, mixed);
        rate(mode);
        const int t = 5;
        int flipped = 0;
        for (int w = 1; w <= 7; w++) {
            const int o = SCH[t][w];
            if (SCR[t][w] >= SCR[o][w]) continue;
            // replay the league with that game won by the same score
            const double was = ranks[t][1];
            std::swap(SCR[t][w], SCR[o][w]);
            TEAMS[t].rec[0][1]++, TEAMS[t].rec[0][2]--;
            TEAMS[o].rec[0][2]++, TEAMS[o].rec[0][1]--;
            rate(mode);
            EXPECT_GE(ranks[t][1], was) << "mode " << mode << " day " << w;
            flipped++;
        }
        EXPECT_GE(flipped, 2);  // the team had losses to turn
    }
}

TEST_F(Rankings, TeamWithoutGamesKeepsItsPriorValues) {
    for (int mode : {0, 1}) {
        league(5);
        TEAMS[4].level = 1;  // alone in the lower division, no games
        game(1, 0, 1, 21, 7);
        game(2, 1, 2, 14, 10, 1);
        game(3, 2, 3, 3, 17, 2);
        game(4, 0, 3, 28, 24);
        rate(mode);
        all_finite();
        EXPECT_EQ(srank[4], 0.0);
        EXPECT_EQ(dsrank[4], 100.0);
        EXPECT_EQ(ss[4], 0.0);
        EXPECT_EQ(ss2[4], 0.0f);
        EXPECT_EQ(el[4], 0.0);
        EXPECT_DOUBLE_EQ(ranks[4][2], dravg[0]);  // Score Diff: the group's prior mean
        EXPECT_NEAR(ranks[4][1], mode ? 0.0 : dravg[0], 1e-9);
        EXPECT_DOUBLE_EQ(ranks[4][3], 0.5);  // RPI with nothing to go on, alone in its tier
    }
}

TEST_F(Rankings, NoGamesAtAllGivesTheNoGameValues) {
    for (int day : {0, 3, 9, 18}) {
        league(4);
        SWEEK = static_cast<short>(day);
        rate(0);
        all_finite();
        EXPECT_FLOAT_EQ(HWP, 0.5f);
        EXPECT_EQ(od_avg, 0.0);
        for (int t = 0; t < NTEAMS; t++) {
            EXPECT_EQ(srank[t], 0.0);
            EXPECT_EQ(ranks[t][3], 0.5);
        }
        std::vector<short> r(RANKS, RANKS + NTEAMS);
        std::sort(r.begin(), r.end());
        for (int t = 0; t < NTEAMS; t++) EXPECT_EQ(r[t], t);
    }
}

TEST_F(Rankings, PreseasonPriorWeighsOnlyTheFirstSixDays) {
    const struct {
        short day;
        double weight;
    } cases[] = {{1, 24.0 / 7}, {3, 16.0 / 7}, {6, 4.0 / 7}, {7, 0}, {13, 0}, {18, 0}, {0, 0}};
    for (const auto& c : cases) {
        league(4);
        SWEEK = c.day;
        rate(1);
        EXPECT_DOUBLE_EQ(priorwt, c.weight) << c.day;
    }
}

// The game day leaves the refresh of every team's strengths to the rankings on the days the
// preseason rating is worked out: on exactly those days the rankings must leave the level-3
// strengths in strs, as a fresh reading gives them.
TEST_F(Rankings, PreseasonDaysLeaveEveryTeamsFreshStrengths) {
    const struct {
        short day;
        bool preseason;
    } cases[] = {{1, true}, {3, true}, {6, true}, {7, false}, {13, false}, {18, false}, {0, false}};
    for (const auto& c : cases) {
        league(4);
        round_robin(4, mixed);
        SWEEK = c.day;
        EXPECT_EQ(tsort_rates_preseason(), c.preseason) << c.day;
        for (int t = 0; t < NTEAMS; t++)
            for (int i = 0; i < 16; i++) strs[t][i] = -99.0f;  // stale on purpose
        rate(0);
        for (int t = 0; t < NTEAMS; t++) {
            float kept[16];
            std::copy(strs[t], strs[t] + 16, kept);
            getstrs(t, 3);
            for (int i = 0; i < 16; i++) {
                if (c.preseason)
                    EXPECT_EQ(kept[i], strs[t][i]) << c.day << " team " << t << " position " << i;
                else
                    EXPECT_EQ(kept[i], -99.0f) << c.day;  // nothing read the strengths
            }
        }
    }
    SWEEK = 19;  // off season: the rankings reset their multipliers only
    EXPECT_FALSE(tsort_rates_preseason());
}

TEST_F(Rankings, ScoreComponentGrowsWithTheMarginAndShrinksWithTheTotal) {
    auto gap = [&](int pa, int pb, bool ot) {
        league(2);
        game(1, 0, 1, pa, pb, 0, ot);
        tsorted = 0;
        tsort(2);
        EXPECT_EQ(tsorted, 1);
        return srank[0] - srank[1];
    };
    const double close_high = gap(50, 49, false), close_low = gap(10, 7, false);
    const double overtime = gap(10, 7, true);
    EXPECT_GT(close_high, 0.0);
    EXPECT_GT(close_low, close_high);
    EXPECT_NEAR(overtime / close_low, 0.3, 0.01);
    EXPECT_LT(gap(7, 10, false), 0.0);
}

TEST_F(Rankings, SanctionsDropTwentyButNotTheShownRating) {
    league(8);
    round_robin(8, mixed);
    rate(0);
    const double wl = ranks[0][1];
    const float mv = movrank[0];
    TEAMS[0].cheat = 0x80;
    rate(0);
    EXPECT_DOUBLE_EQ(ranks[0][1], wl);
    EXPECT_FLOAT_EQ(rank[0], static_cast<float>(wl) - 20.0f);
    EXPECT_FLOAT_EQ(movrank[0], mv - 20.0f);
    EXPECT_EQ(RANKS[NTEAMS - 1], 0);
    EXPECT_EQ(rlist[0][1], 1);  // still first on the Win/Loss list itself
    TEAMS[0].cheat = 0;
}

TEST_F(Rankings, EqualRatingsShareAPlaceAndKeepIndexOrder) {
    league(4);
    // teams 0 and 1 have the same season: a 7-point win over 2 and a 7-point loss to 3
    game(1, 0, 2, 17, 10);
    game(2, 1, 2, 17, 10);
    game(3, 0, 3, 10, 17);
    game(4, 1, 3, 10, 17);
    rate(0);
    ASSERT_EQ(ranks[0][1], ranks[1][1]);
    EXPECT_EQ(rlist[0][1], rlist[1][1]);
    EXPECT_EQ(rlist[0][3], rlist[1][3]);
    const int p0 = static_cast<int>(std::find(RANKS, RANKS + 4, 0) - RANKS);
    const int p1 = static_cast<int>(std::find(RANKS, RANKS + 4, 1) - RANKS);
    EXPECT_EQ(p1, p0 + 1);
}

// The Win/Loss median worked out the plain way: every grid point, ln cnorm from the library.
double plain_median(int t) {
    const double h = 0.1;
    const int n = 100;
    std::vector<double> L(2 * n + 1);
    const int g = packed_ones(TEAMS[t].level) == 1 ? 0 : 1;
    for (int k = 0; k <= 2 * n; k++) {
        const double x = (k - n) * h;
        double l = -0.5 * irsig2[g] * (x - dravg[g]) * (x - dravg[g]);
        if (priorwt > 0) l -= 0.1 * priorwt * (x - prior[t]) * (x - prior[t]);
        for (int w = 1; w <= (SWEEK ? SWEEK : 18); w++) {
            const int j = SCH[t][w];
            if (j < 0 || EXH[t][w]) continue;
            const double E = HOME[t][w] ? shome : HOME[j][w] ? -shome : 0.0;
            const double v = (x - srank[j] + E) / std::sqrt(dsrank[j] + 1);
            if (SCR[t][w] > SCR[j][w])
                l += std::log(cnorm(v));
            else if (SCR[t][w] < SCR[j][w])
                l += std::log(cnorm(-v));
            else
                l -= v * v / 2;
            l -= 0.01 * (x - srank[t]) * (x - srank[t]);
        }
        L[k] = l;
    }
    const double top = *std::max_element(L.begin(), L.end());
    double T = 0;
    for (double& u : L) T += (u = std::exp(u - top));
    double c = L[0] / 2;
    int k = 0;
    for (;; k++) {
        const double next = c + (L[k + 1] + L[k]) / 2;
        if (next >= T / 2 || k == 2 * n - 1) {
            const double f = std::clamp((T / 2 - c) / (next - c), 0.0, 1.0);
            return h * (k + f - n);
        }
        c = next;
    }
}

TEST_F(Rankings, WinLossMatchesThePlainGridMedian) {
    for (short day : {3, 8}) {
        league(8);
        TEAMS[6].level = TEAMS[7].level = 1;
        round_robin(8, mixed);
        SWEEK = day;
        rate(0);
        for (int t = 0; t < NTEAMS; t++) EXPECT_NEAR(ranks[t][1], plain_median(t), 1e-7) << t;
        // and the chances of the Win/Loss matrix come from these ratings
        EXPECT_DOUBLE_EQ(psup(2, 5), cnorm(ranks[2][1] - ranks[5][1]));
        EXPECT_DOUBLE_EQ(psup(5, 2) + psup(2, 5), 1.0);
    }
}

TEST_F(Rankings, WinLossOfALongUnbeatenRunDoesNotUnderflow) {
    league(2);
    // eighteen meetings, all won 70-0 by team 0: every grid likelihood is far below e^-745
    for (int w = 1; w <= 18; w++) game(w, 0, 1, 70, 0);
    SWEEK = 18;
    rate(0);
    all_finite();
    EXPECT_GT(ranks[0][1], ranks[1][1]);
}

TEST_F(Rankings, PartialRequestsAreCachedAndCovered) {
    league(8);
    round_robin(8, mixed);
    tsorted = 0;
    tsort(2);
    EXPECT_EQ(tsorted, 1);
    for (int t = 0; t < NTEAMS; t++) EXPECT_EQ(ss[t], 0.0);
    tsort(1);  // the margin strength alone did not cover the schedule strengths
    EXPECT_EQ(tsorted, 1);
    EXPECT_NE(ss[0], 0.0);
    const double ss0 = ss[0];
    tsort(2);
    EXPECT_EQ(ss[0], ss0);
    tsort(0);
    EXPECT_EQ(tsorted, 2);
    EXPECT_EQ(RANKS[0], 0);
}

TEST_F(Rankings, TierRankCountsOnlyTheTeamsOfTheTier) {
    league(6);
    TEAMS[1].level = TEAMS[4].level = 1;
    TEAMS[5].level = 2;
    const short order[] = {3, 1, 0, 5, 4, 2};
    std::copy(order, order + 6, RANKS);
    EXPECT_FLOAT_EQ(gettierrank(3), 1.0f);    // best of the three tier-3 teams
    EXPECT_FLOAT_EQ(gettierrank(0), 0.5f);    // second of three tier-3 teams
    EXPECT_FLOAT_EQ(gettierrank(2), 0.0f);    // last of them
    EXPECT_FLOAT_EQ(gettierrank(1), 1.0f);    // first of two tier-1 teams
    EXPECT_FLOAT_EQ(gettierrank(4), 0.0f);
    EXPECT_FLOAT_EQ(gettierrank(5), 0.5f);    // alone in tier 2
    RANKS[5] = 0;                             // team 2 no longer ranked
    EXPECT_FLOAT_EQ(gettierrank(2), 0.0f);
    EXPECT_FLOAT_EQ(gettierrank(-1), 0.0f);
}

TEST_F(Rankings, RpiIgnoresWinsTheRatingsAlreadyExplain) {
    // 0 beats 1 six times and 1 beats 2 six times, so 0 leads 2 by far more than half a unit;
    // a last game on day 13 between 0 and 2 then says nothing when the favourite wins it
    double rpi[3][3];
    const int last[3][2] = {{-1, -1}, {28, 3}, {3, 28}};  // no game, 0 wins, 2 wins
    for (int k = 0; k < 3; k++) {
        league(3);
        for (int w = 1; w <= 6; w++) game(w, 0, 1, 28, 3);
        for (int w = 7; w <= 12; w++) game(w, 1, 2, 28, 3);
        if (last[k][0] >= 0) game(13, 0, 2, last[k][0], last[k][1]);
        SWEEK = 13;
        rate(1);
        for (int t = 0; t < 3; t++) rpi[k][t] = ranks[t][3];
    }
    EXPECT_GT(rpi[0][0] - rpi[0][2], 0.25 * 0.5);  // the lead is past half a unit
    for (int t = 0; t < 3; t++) EXPECT_NEAR(rpi[1][t], rpi[0][t], 0.002) << t;
    // the upset counts
    EXPECT_GT(rpi[2][2], rpi[0][2] + 0.02);
    EXPECT_LT(rpi[2][0], rpi[0][0] - 0.02);
}

TEST_F(Rankings, AfterTheSeasonOnlyTheMultipliersAreReset) {
    league(8);
    round_robin(8, mixed);
    rate(0);
    std::vector<double> before;
    for (int t = 0; t < NTEAMS; t++) before.push_back(ranks[t][1]);
    const std::vector<short> order(RANKS, RANKS + NTEAMS);
    for (int t = 0; t < NTEAMS; t++) SCR[t][1] = SCR[t][2] = 0;  // results no longer read
    SWEEK = 201;
    tsorted = 0;
    tsort(0);
    for (int t = 0; t < NTEAMS; t++) {
        EXPECT_EQ(ranks[t][1], before[t]);
        for (int v = 0; v < 3; v++) EXPECT_EQ(mults[t][v], 1.0);
    }
    EXPECT_EQ(std::vector<short>(RANKS, RANKS + NTEAMS), order);
}

// ---- chances worked out when asked ----

// Results with many close pairs and some far apart: team strengths a few points apart and
// scores that vary by day.
void spread(int w, int a, int b, int& pa, int& pb, int& h) {
    h = (a * 5 + b + w) % 3;
    pa = 14 + 2 * (a % 7) + (a * 11 + b * 3 + w * 7) % 9;
    pb = 14 + 2 * (b % 7) + (b * 13 + a * 5 + w * 3) % 9;
}

// Results in which the records and the margins disagree: the lower index mostly wins by a
// point or two, the higher index wins big when it wins.
void contrary(int w, int a, int b, int& pa, int& pb, int& h) {
    h = (a + w) % 3;
    if ((a * 3 + b * 7 + w) % 4 != 0) {
        pa = 21;
        pb = 20 - (a + b) % 2;
    } else {
        pa = 3 + a % 4;
        pb = 38 + b % 5;
    }
}

// The Win/Loss chance of every pair as the ratings give it.
double wl_chance(int a, int b) {
    if (a == b) return 0.5;
    if (a > b) return cnorm(ranks[a][1] - ranks[b][1]);
    return 1.0 - cnorm(ranks[b][1] - ranks[a][1]);
}

TEST_F(Rankings, WinLossChancesAreWorkedOutWhenAskedFromTheLatestRatings) {
    for (short mode : {0, 1}) {
        league(12);
        round_robin(12, spread);
        SWEEK = 9;
        rate(mode);
        for (int a = 0; a < NTEAMS; a++)
            for (int b = 0; b < NTEAMS; b++) {
                double lo, hi;
                const bool exact = psup_bounds(a, b, lo, hi);
                const double p = psup(a, b);
                EXPECT_EQ(p, wl_chance(a, b)) << mode << " " << a << " " << b;
                EXPECT_LE(lo, p) << a << " " << b;
                EXPECT_GE(hi, p) << a << " " << b;
                if (exact) {
                    EXPECT_EQ(lo, p);
                }
            }
        // A changed result moves the ratings; chances asked for afterwards follow them.
        const double before = ranks[3][1];
        game(10, 3, 0, 45, 0, 1);
        SWEEK = 10;
        rate(mode);
        ASSERT_NE(ranks[3][1], before);
        for (int a = 0; a < NTEAMS; a++)
            for (int b = 0; b < NTEAMS; b++) EXPECT_EQ(psup(a, b), wl_chance(a, b)) << mode << " " << a << " " << b;
    }
}

TEST(CnormBounds, HoldAcrossTheRangeAndAtTheirEdges) {
    std::vector<double> xs = {0.0, -0.0, 0.01, -0.01, 0.5, -0.5, 1e-300, -1e-300, 40.0, -40.0};
    for (int k = -4000; k <= 4000; k++) xs.push_back(k * 0.00097);
    for (double edge : {0.01, 0.5})
        for (double s : {1.0, -1.0}) {
            xs.push_back(std::nextafter(s * edge, 0.0));
            xs.push_back(std::nextafter(s * edge, s * 1.0));
        }
    for (double x : xs) {
        double lo, hi;
        cnorm_bounds(x, lo, hi);
        EXPECT_LE(lo, cnorm(x)) << x;
        EXPECT_GE(hi, cnorm(x)) << x;
    }
    double lo, hi;
    cnorm_bounds(std::nan(""), lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 1.0);
}

// The power order and the playoff ranking work the chances out only where they must; the
// orders they give are those of the whole matrices of chances worked out beforehand.
TEST_F(Rankings, PowerAndPlayoffOrdersEqualThoseOfTheWholeMatrices) {
    int close_pairs = 0;
    for (auto results : {spread, contrary})
        for (short mode : {0, 1})
            for (short day : {3, 7, 11}) {
                league(14);
                round_robin(14, results);
                TEAMS[5].cheat |= 0x80;  // sanctions count in the playoff ranking
                SWEEK = day;
                rate(mode);
                const int n = NTEAMS;
                std::vector<double> cells(static_cast<size_t>(n) * n), bcells(cells.size());
                std::vector<double*> W(n), B(n);
                for (int a = 0; a < n; a++) {
                    W[a] = cells.data() + static_cast<size_t>(a) * n;
                    B[a] = bcells.data() + static_cast<size_t>(a) * n;
                }
                for (int a = 0; a < n; a++) {
                    W[a][a] = B[a][a] = 0.5;
                    for (int b = 0; b < a; b++) {
                        const double var = dsrankp[a] + dsrankp[b];
                        const double z = var > 0 ? 0.7 * (srankp[a] - srankp[b]) / std::sqrt(var) : 0.0;
                        const double p = 0.84 * wl_chance(a, b) + 0.16 * cnorm(z);
                        W[a][b] = p;
                        W[b][a] = 1.0 - p;
                        close_pairs += std::fabs(ranks[a][1] - ranks[b][1]) < 0.5;
                    }
                    for (int b = 0; b < n; b++) {
                        const bool sa = (TEAMS[a].cheat & 0x80) != 0, sb = (TEAMS[b].cheat & 0x80) != 0;
                        if (a != b) B[a][b] = sa != sb ? (sa ? 0.0 : 1.0) : wl_chance(a, b);
                    }
                }
                std::vector<short> want(n), bwant(n);
                psup_rank(n, want.data(), W.data());
                const short* got = power_order();
                ASSERT_NE(got, nullptr);
                for (int k = 0; k < n; k++) EXPECT_EQ(got[k], want[k]) << mode << " day " << day << " place " << k;
                psup_rank(n, bwant.data(), B.data());
                BCS_DONE = -1;
                bcs(0, 0, nullptr);
                ASSERT_EQ(NT_BCS, n);
                for (int k = 0; k < n; k++) EXPECT_EQ(bcsrank[k], bwant[k]) << mode << " day " << day << " place " << k;
                TEAMS[5].cheat &= static_cast<byte>(~0x80);
            }
    EXPECT_GT(close_pairs, 20);  // the orders also had pairs to work out
}

}  // namespace
