// The user's roster screens: moving players between positions and ordering a depth chart.
#include "football/home/positions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "base/attrib.h"
#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/roster.h"
#include "base/rostercheck.h"
#include "football/base/statlines.h"
#include "support/fixtures.h"

namespace {

// ---- the position-change screen ----

class PositionScreen : public ::testing::Test {
protected:
    void SetUp() override {
        tiny_league(3, 200, 20);
        fixed_norms();
        test_names();
        YEAR = 1;
        SWEEK = 1;
        STR_SEP = 0;
        mem_reset();
        register_player_lists();
        std::strcpy(TEAMS[0].name, "Rivertown");
        short counts[16];
        std::memcpy(counts, PSNEED, sizeof counts);
        counts[POS_TB] = 3;  // one to spare
        stock_roster(0, 1, counts);
        std::snprintf(PLAYERS[1].name, sizeof PLAYERS[1].name, "Q.Starter");
    }
    // Keys that choose roster entry `slot` of the list (entry slot + 1, "Done" first).
    static void choose(int slot) {
        mem_keys({RK_HOME});
        for (int k = 0; k < slot; k++) mem_keys({RK_DOWN});
        mem_keys({10});
    }
    static void done() { mem_keys({RK_HOME, 10}); }
    void TearDown() override { SWEEK = 0; }

    static std::vector<int> roster(int t) {
        return std::vector<int>(TEAMS[t].roster + 1, TEAMS[t].roster + 1 + TEAMS[t].roster[0]);
    }

    static void expect_invariants(int t) {
        const std::vector<int> r = roster(t);
        EXPECT_EQ(std::set<int>(r.begin(), r.end()).size(), r.size()) << "a player listed twice";
        for (size_t k = 1; k < r.size(); k++) EXPECT_LE(PLAYERS[r[k - 1]].pos, PLAYERS[r[k]].pos);
        for (int i = 0; i < NPOS; i++) EXPECT_EQ(NPS[t][i], npos(t, i)) << "pos " << i;
        for (int p : r) EXPECT_GE(PLAYERS[p].fname, 0);
    }

    // The stored current ratings of p are those of a fresh rating.
    static void expect_current_rating(int p) {
        ranktype before;
        std::memcpy(before, pranks[p], sizeof before);
        rnkplr1(p);
        EXPECT_EQ(before[1][0], pranks[p][1][0]) << "player " << p;
        EXPECT_EQ(before[1][1], pranks[p][1][1]) << "player " << p;
    }
};

TEST_F(PositionScreen, InSeasonMoveCarriesAHandicap) {
    const int tb = TEAMS[0].roster[ppos(0, POS_TB, 1)];
    choose(ppos(0, POS_TB, 1));
    mem_keys({'3'});  // WR
    done();
    plpos(0, 0);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(PLAYERS[tb].pos, POS_WR);
    EXPECT_EQ(PLAYERS[tb].attrn2, 4);  // from a back to a receiver
    EXPECT_EQ(NPS[0][POS_TB], 2);
    EXPECT_EQ(NPS[0][POS_WR], 5);
    EXPECT_EQ(TEAMS[0].roster[ppos(0, POS_WR, 5)], tb);  // last among the receivers
    expect_invariants(0);
    expect_current_rating(tb);
    EXPECT_EQ(mem_row(0), "Rivertown: Select player to change position");
}

TEST_F(PositionScreen, PreseasonMoveIsFree) {
    const int tb = TEAMS[0].roster[ppos(0, POS_TB, 2)];
    PLAYERS[tb].attrn2 = 1;
    choose(ppos(0, POS_TB, 2));
    mem_keys({'7'});  // OT
    done();
    plpos(0, 2);
    EXPECT_EQ(PLAYERS[tb].pos, POS_OT);
    EXPECT_EQ(PLAYERS[tb].attrn2, 1);
    expect_invariants(0);
}

TEST_F(PositionScreen, DefenderMovesAndSamePositionIsNoChange) {
    const int cb = TEAMS[0].roster[ppos(0, POS_CB, 1)];
    const std::vector<int> before = roster(0);
    choose(ppos(0, POS_CB, 1));
    mem_keys({'2'});  // CB again: nothing happens
    done();
    plpos(0, 0);
    EXPECT_EQ(roster(0), before);
    EXPECT_EQ(PLAYERS[cb].attrn2, 0);

    // The corner to safety: the team is then short of corners, so "Done" shows the problem
    // and the roster again; the moved player (last among the safeties) goes back.
    const int sf1 = ppos(0, POS_SF, 1);
    choose(ppos(0, POS_CB, 1));
    mem_keys({'1'});  // SF
    done();
    mem_keys({'x'});  // the key after the messages
    choose(sf1 + 3);
    mem_keys({'2'});  // CB
    done();
    plpos(0, 2);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(PLAYERS[cb].pos, POS_CB);
    EXPECT_EQ(nct_err, 0);
    expect_invariants(0);
}

TEST_F(PositionScreen, QuarterbacksAndKickersStay) {
    for (int pos : {POS_QB, POS_PK, POS_PN}) {
        mem_reset();
        choose(ppos(0, pos, 1));
        EXPECT_THROW(plpos(0, 0), ScriptExhausted);  // waiting after the refusal
        const int p = TEAMS[0].roster[ppos(0, pos, 1)];
        char text[64];
        std::snprintf(text, sizeof text, "%s may not change position", PLAYERS[p].name);
        EXPECT_EQ(mem_row(0), text);
        EXPECT_TRUE(mem_contains("Press any key"));
        EXPECT_EQ(PLAYERS[p].pos, pos);
    }
}

TEST_F(PositionScreen, DoneWithAProblemShowsItAndStays) {
    const int qb = TEAMS[0].roster[1];
    cutplr(0, 1);
    done();
    EXPECT_THROW(plpos(0, 0), ScriptExhausted);
    EXPECT_EQ(mem_row(0), "Rivertown: Need 1 QB  in system");
    EXPECT_TRUE(mem_contains("Press any key"));
    EXPECT_EQ(PLAYERS[qb].fname, -1);
}

TEST_F(PositionScreen, DepthChartSwaps) {
    const int w1 = TEAMS[0].roster[ppos(0, POS_WR, 1)];
    const int w2 = TEAMS[0].roster[ppos(0, POS_WR, 2)];
    const int w4 = TEAMS[0].roster[ppos(0, POS_WR, 4)];
    const std::vector<int> before = roster(0);
    // First receiver with the fourth; then the second with himself (no change); done.
    mem_keys({RK_DOWN, 10, RK_DOWN, RK_DOWN, RK_DOWN, 10});
    mem_keys({RK_HOME, RK_DOWN, RK_DOWN, 10, 10});
    mem_keys({RK_HOME, 10});
    orderpos(0, POS_WR, "Select order for players (top is #1)");
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(mem_row(0), "Select order for players (top is #1)");
    EXPECT_EQ(TEAMS[0].roster[ppos(0, POS_WR, 1)], w4);
    EXPECT_EQ(TEAMS[0].roster[ppos(0, POS_WR, 2)], w2);
    EXPECT_EQ(TEAMS[0].roster[ppos(0, POS_WR, 4)], w1);
    // Nobody else moved; the list is the position's players in roster order.
    std::vector<int> after = roster(0);
    std::swap(after[ppos(0, POS_WR, 1) - 1], after[ppos(0, POS_WR, 4) - 1]);
    EXPECT_EQ(after, before);
    ASSERT_EQ(AVAIL[0], 4);
    for (int k = 1; k <= 4; k++) EXPECT_EQ(AVAIL[k], TEAMS[0].roster[ppos(0, POS_WR, k)]);
    expect_invariants(0);
}

}  // namespace
