// The rankings, the poll and the standings over a seeded stretch of season played by the
// game engine: every number stays finite, every order is a permutation, and a replay of the
// same seed gives the same numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "gameday.h"
#include "polls.h"
#include "rankings.h"
#include "support/games.h"

namespace {

constexpr int TEAMS_N = 8, DAYS = 7;

bool permutation(const short* l, int n, int base = 0) {
    std::vector<short> v(l, l + n);
    std::sort(v.begin(), v.end());
    for (int i = 0; i < n; i++)
        if (v[i] != i + base) return false;
    return true;
}

struct Snapshot {
    std::vector<double> r, s;
    std::vector<short> order, poll, scores;
    bool operator==(const Snapshot&) const = default;
};

class SeasonRankings : public ::testing::Test {
protected:
    void SetUp() override {
        game_league(TEAMS_N);
        log_to_temp();
        mem_reset();
        mem_on_exhausted_return(' ');
        TEAMS[6].level = TEAMS[7].level = 1;  // two lower-division teams among them
        AUTO = 1;
        QUIT = 0;
    }
    void TearDown() override { log_done(); }

    // Days 1..DAYS of a round robin, each followed by the day's bookkeeping.
    Snapshot play(unsigned seed) {
        for (int t = 0; t < TEAMS_N; t++) {
            RANKS[t] = static_cast<short>(t);
            for (int w = 0; w <= 18; w++) {
                SCH[t][w] = -1;
                SCR[t][w] = HOME[t][w] = OT[t][w] = EXH[t][w] = 0;
            }
        }
        PCT = 0;
        srnd(seed);
        for (int w = 1; w <= DAYS; w++) {
            std::vector<Pairing> day;
            for (int k = 0; k < TEAMS_N / 2; k++) {
                const int a = k == 0 ? 0 : 1 + (k + w - 1) % (TEAMS_N - 1);
                const int b = 1 + (TEAMS_N - 1 - k + w - 1) % (TEAMS_N - 1);
                day.push_back({static_cast<short>(a), static_cast<short>(b), static_cast<short>(1 + (w + k) % 3)});
            }
            setpairings(w, day);
            SWEEK = static_cast<short>(w);
            playday();
            check_day(w);
        }
        Snapshot s;
        for (int t = 0; t < TEAMS_N; t++)
            for (int w = 1; w <= DAYS; w++) s.scores.push_back(SCR[t][w]);
        for (int t = 0; t < TEAMS_N; t++) {
            for (int k = 0; k < 5; k++) s.r.push_back(ranks[t][k]);
            s.s.push_back(srank[t]);
            s.s.push_back(ss[t]);
            s.poll.push_back(appoll[t]);
        }
        s.order.assign(RANKS, RANKS + TEAMS_N);
        return s;
    }

    static void check_day(int w) {
        EXPECT_EQ(tsorted, 2) << w;
        for (int t = 0; t < TEAMS_N; t++) {
            for (int k = 0; k < 5; k++) ASSERT_TRUE(std::isfinite(ranks[t][k])) << w << " " << t << " " << k;
            ASSERT_TRUE(std::isfinite(srank[t]) && std::isfinite(ss[t]) && std::isfinite(el[t])) << w;
            EXPECT_GE(ranks[t][3], 0.0);
            EXPECT_GE(ranks[t][4], 0.0);
            EXPECT_LE(ranks[t][4], 1.0);
        }
        EXPECT_TRUE(std::isfinite(shome) && std::isfinite(od_avg)) << w;
        EXPECT_TRUE(permutation(RANKS, TEAMS_N)) << w;
        EXPECT_TRUE(permutation(DRANKS, TEAMS_N)) << w;
        EXPECT_TRUE(permutation(appoll, TEAMS_N, 1)) << w;
        for (int k = 0; k < 6; k++) EXPECT_TRUE(permutation(allranks[k], TEAMS_N)) << w << " " << k;
        // the lower division's two teams hold places 1 and 2 of their class
        EXPECT_EQ(fcspoll[6] + fcspoll[7], 3) << w;
        // the official ranking is the Win/Loss order (nobody is under sanctions)
        for (int i = 1; i < TEAMS_N; i++) EXPECT_GE(rank[RANKS[i - 1]], rank[RANKS[i]]) << w;
    }
};

TEST_F(SeasonRankings, EverythingFiniteAndOrderedAndTheReplayIsTheSame) {
    const Snapshot first = play(4242);
    // the Win/Loss rating of normal mode over the same results
    AUTO = 0;
    tsorted = 0;
    tsort(0);
    check_day(DAYS);
    // the same league made afresh and the same seed
    TearDown();
    SetUp();
    const Snapshot again = play(4242);
    EXPECT_EQ(first.scores, again.scores);
    EXPECT_TRUE(first == again);
}

}  // namespace
