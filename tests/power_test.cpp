// Power ordering, the inverse normal, the root finder and the statistics multipliers.
#include "power.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "base/globals.h"
#include "base/rnd.h"
#include "rankings.h"
#include "support/fixtures.h"

namespace {

// A probability matrix of n teams with row pointers, as psup_rank takes it.
struct Matrix {
    int n;
    std::vector<double> cells;
    std::vector<double*> rows;
    explicit Matrix(int size) : n(size), cells(size * size, 0.5), rows(size) {
        for (int a = 0; a < n; a++) rows[a] = cells.data() + a * n;
    }
    void set(int a, int b, double p) {
        rows[a][b] = p;
        rows[b][a] = 1.0 - p;
    }
    double* const* P() const { return rows.data(); }
};

// Chance matrix of teams with strengths s: a beats b with cnorm(s[a] - s[b]).
Matrix from_strengths(const std::vector<double>& s) {
    Matrix m(static_cast<int>(s.size()));
    for (int a = 0; a < m.n; a++)
        for (int b = 0; b < a; b++) m.set(a, b, cnorm(s[a] - s[b]));
    return m;
}

std::vector<short> order(const Matrix& m) {
    std::vector<short> list(m.n, -1);
    psup_rank(m.n, list.data(), m.P());
    return list;
}

bool permutation(std::vector<short> l) {
    std::sort(l.begin(), l.end());
    for (int i = 0; i < static_cast<int>(l.size()); i++)
        if (l[i] != i) return false;
    return true;
}

// Product of P over every pair placed one above the other.
double joint(const Matrix& m, const std::vector<short>& l) {
    double p = 1.0;
    for (size_t i = 0; i < l.size(); i++)
        for (size_t j = i + 1; j < l.size(); j++) p *= m.P()[l[i]][l[j]];
    return p;
}

// Copeland scores and the blocks that beat every team below them, worked out afresh.
std::vector<std::pair<int, int>> blocks(const Matrix& m, const std::vector<short>& l) {
    std::vector<int> score(m.n, 0);
    for (int a = 0; a < m.n; a++)
        for (int b = 0; b < a; b++) {
            if (m.P()[a][b] > 0.5)
                score[a] += 2;
            else if (m.P()[b][a] > 0.5)
                score[b] += 2;
            else
                score[a]++, score[b]++;
        }
    std::vector<std::pair<int, int>> out;
    int j = 0;
    while (j < m.n) {
        int d = 0, l2 = j;
        for (;; l2++) {
            d += score[l[l2]] - 2 * (m.n - l2 - 1);
            if (d == 0 || l2 == m.n - 1) break;
        }
        out.push_back({j, l2});
        j = l2 + 1;
    }
    return out;
}

TEST(Power, NormalDistributionAndItsInverse) {
    EXPECT_DOUBLE_EQ(cnorm(0.0), 0.5);
    EXPECT_NEAR(cnorm(1.0), 0.841344746, 1e-9);
    EXPECT_NEAR(cnorm(-2.0), 0.022750132, 1e-9);
    EXPECT_EQ(iCP(0.5), 0.0);
    for (double p : {1e-6, 0.001, 0.02, 0.3, 0.49, 0.51, 0.75, 0.99, 0.999999}) {
        const double x = iCP(p);
        EXPECT_LT(std::fabs(cnorm(x) - p), 0.0005) << p;
        EXPECT_EQ(x < 0, p < 0.5) << p;
    }
    // a chance of 0 or 1 has no finite answer; it still ends, beyond every real gap
    EXPECT_LT(iCP(0.0), -5.0);
    EXPECT_GT(iCP(1.0), 5.0);
}

double shifted(double x) { return x - 1.3; }
double rising_left(double x) { return x + 0.7; }
double cubic(double x) { return x * x * x - 2.0; }
double through_zero(double x) { return 3.0 * x; }
double falling(double x) { return 4.0 - x * x * x; }
double noroot(double x) { return x * x + 1.0; }

TEST(Power, FindZeroOnBothSides) {
    struct Case {
        double (*f)(double);
        double root;
    } cases[] = {{shifted, 1.3}, {rising_left, -0.7}, {cubic, std::cbrt(2.0)},
                 {through_zero, 0.0}, {falling, std::cbrt(4.0)}};
    for (const Case& c : cases) {
        const double x = findzero(c.f);
        EXPECT_NEAR(x, c.root, 1e-5) << c.root;
        EXPECT_LT(std::fabs(c.f(x)), 1e-5) << c.root;
    }
    EXPECT_TRUE(std::isfinite(findzero(noroot)));  // it gives up instead of running away
}

TEST(Power, TransitiveLeagueIsOrderedByScore) {
    // strengths in a shuffled index order: every team beats every weaker one
    std::vector<double> s = {0.3, -1.2, 2.0, 0.9, -0.4, 1.4, -2.2, 0.0, 0.6, -0.8, 1.1};
    const Matrix m = from_strengths(s);
    const std::vector<short> l = order(m);
    ASSERT_TRUE(permutation(l));
    for (size_t i = 1; i < l.size(); i++) EXPECT_GT(s[l[i - 1]], s[l[i]]) << i;
    for (auto [a, b] : blocks(m, l)) EXPECT_EQ(a, b);  // blocks of one
}

TEST(Power, ThreeTeamCycleTakesTheLargestProduct) {
    struct Case {
        double p01, p12, p20;
    } cases[] = {{0.6, 0.7, 0.55}, {0.9, 0.51, 0.8}, {0.52, 0.52, 0.52}, {0.7, 0.6, 0.99}};
    for (const Case& c : cases) {
        Matrix m(4);
        m.set(0, 1, c.p01);
        m.set(1, 2, c.p12);
        m.set(2, 0, c.p20);
        for (int a = 0; a < 3; a++) m.set(3, a, 0.2);  // a fourth team below them all
        const std::vector<short> l = order(m);
        ASSERT_TRUE(permutation(l));
        EXPECT_EQ(l[3], 3);
        std::vector<short> tri(l.begin(), l.begin() + 3), cand = {0, 1, 2};
        double bestp = 0;
        do bestp = std::max(bestp, joint(m, cand));
        while (std::next_permutation(cand.begin(), cand.end()));
        EXPECT_DOUBLE_EQ(joint(m, tri), bestp) << c.p01 << " " << c.p12 << " " << c.p20;
    }
}

TEST(Power, EightTeamBlockIsSearchedExhaustively) {
    srnd(77);
    Matrix m(8);
    for (int a = 0; a < 8; a++)
        for (int b = 0; b < a; b++) m.set(a, b, 0.2 + 0.6 * (R() % 1001) / 1000.0);
    const std::vector<short> l = order(m);
    ASSERT_TRUE(permutation(l));
    for (auto [a, b] : blocks(m, l)) {
        std::vector<short> blk(l.begin() + a, l.begin() + b + 1), cand = blk;
        std::sort(cand.begin(), cand.end());
        double bestp = 0;
        do bestp = std::max(bestp, joint(m, cand));
        while (std::next_permutation(cand.begin(), cand.end()));
        EXPECT_NEAR(joint(m, blk), bestp, bestp * 1e-12);
    }
}

TEST(Power, LargeBlockSweepLeavesNoImprovingMove) {
    for (int seed : {5, 11, 2026}) {
        srnd(seed);
        const int n = 24;
        Matrix m(n);
        for (int a = 0; a < n; a++)
            for (int b = 0; b < a; b++) m.set(a, b, 0.05 + 0.9 * (R() % 1001) / 1000.0);
        const std::vector<short> l = order(m);
        ASSERT_TRUE(permutation(l));
        int largest = 0;
        for (auto [a, b] : blocks(m, l)) {
            largest = std::max(largest, b - a + 1);
            if (b - a + 1 <= 8) continue;
            // no pair ranked the wrong way round can be moved to a place that raises the
            // joint chance (the sweep's own costs, in double precision here)
            auto o = [&](int x, int y) { return std::log(m.P()[l[x]][l[y]] / m.P()[l[y]][l[x]]); };
            for (int i = a; i <= b; i++)
                for (int j = i + 1; j <= b; j++) {
                    if (!(m.P()[l[i]][l[j]] < 0.5)) continue;
                    double c = 0;
                    for (int k = i; k < j; k++) c += o(k, j);
                    EXPECT_GE(c, -1e-4) << seed << " " << i << " " << j;
                    for (int p = i + 1; p < j; p++) {
                        c += o(i, p) + o(j, p);
                        EXPECT_GE(c, -1e-4) << seed << " " << i << " " << j << " " << p;
                    }
                }
        }
        EXPECT_GT(largest, 8) << seed;  // the case under test really arose
    }
}

TEST(Power, MoveSweepNeverLowersTheJointChance) {
    // the order psup_rank gives is at least as likely as the plain score order of its blocks
    srnd(99);
    const int n = 16;
    Matrix m(n);
    for (int a = 0; a < n; a++)
        for (int b = 0; b < a; b++) m.set(a, b, 0.1 + 0.8 * (R() % 1001) / 1000.0);
    const std::vector<short> l = order(m);
    std::vector<int> score(n, 0);
    for (int a = 0; a < n; a++)
        for (int b = 0; b < n; b++)
            if (a != b && m.P()[a][b] > 0.5) score[a] += 2;
    std::vector<short> byscore(n);
    std::iota(byscore.begin(), byscore.end(), 0);
    std::stable_sort(byscore.begin(), byscore.end(), [&](short a, short b) { return score[a] > score[b]; });
    EXPECT_GE(joint(m, l), joint(m, byscore) * (1 - 1e-12));
}

class Mults : public ::testing::Test {
protected:
    void SetUp() override {
        tiny_league(4, 300, 10);
        rank_tables();
        for (int t = 0; t < NTEAMS; t++)
            for (int w = 0; w <= 18; w++) SCH[t][w] = -1;
        SWEEK = 5;
        od_avg = std::log(3.0);
        shome = 0.2;
        for (int t = 0; t < 4; t++) {
            srank[t] = 0.0;
            odrank[t] = od_avg;
            ss2[t] = 0.0f;
        }
    }
};

TEST_F(Mults, AverageTeamHasMultipliersOfOne) {
    setmults();
    for (int v = 0; v < 3; v++) {
        if (v == 0) {
            EXPECT_DOUBLE_EQ(omults[0][v], 1.0);
            EXPECT_DOUBLE_EQ(dmults[0][v], 1.0);
        }
        // whatever the venue, offence times defence is exp(odrank - od_avg) = 1
        EXPECT_NEAR(omults[0][v] * dmults[0][v], 1.0, 1e-12);
    }
    EXPECT_GT(omults[0][1], omults[0][2]);  // better offence at home
    EXPECT_NEAR(mults[0][0], 1.0, 1e-12);
    // no game played: the statistics multipliers stay 1
    EXPECT_EQ(mults[0][1], 1.0);
    EXPECT_EQ(mults[0][2], 1.0);
}

TEST_F(Mults, StrongOpponentsRaiseTheMultipliers) {
    srank[1] = 1.5;  // a strong opponent at home
    setgame(1, 0, 1, 2);
    SCR[0][1] = 12;
    SCR[1][1] = 30;
    ss2[0] = 1.5f;
    setmults();
    EXPECT_GT(mults[0][0], 1.0);
    // offence against a strong defence counts for more, the defence against its offence too
    EXPECT_DOUBLE_EQ(mults[0][1], 1.0 / dmults[1][1]);
    EXPECT_DOUBLE_EQ(mults[0][2], omults[1][1]);
    EXPECT_GT(mults[0][1], 1.0);
    EXPECT_GT(mults[0][2], 1.0);
    // an unplayed game does not count
    SCR[0][1] = SCR[1][1] = 0;
    setmults();
    EXPECT_EQ(mults[0][1], 1.0);
}

TEST_F(Mults, AfterTheSeasonAllAreOne) {
    srank[2] = 3.0;
    ss2[2] = -2.0f;
    SWEEK = 200;
    setmults();
    for (int t = 0; t < NTEAMS; t++)
        for (int v = 0; v < 3; v++) {
            EXPECT_EQ(mults[t][v], 1.0);
            EXPECT_EQ(omults[t][v], 1.0);
            EXPECT_EQ(dmults[t][v], 1.0);
        }
}

}  // namespace
