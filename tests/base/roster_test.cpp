#include "base/roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "base/attrib.h"
#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/playergen.h"
#include "base/rnd.h"
#include "base/rostercheck.h"
#include "support/fixtures.h"

namespace {

class Roster : public ::testing::Test {
protected:
    void SetUp() override {
        tiny_league(3, 200, 20);
        fixed_norms();
        test_names();
        YEAR = 1;
        SWEEK = 1;
        STR_SEP = 0;
        mem_reset();
    }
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

TEST_F(Roster, CountsAndPlacesByPosition) {
    add_player(0, 5, POS_QB, 20, 50, 200);
    add_player(0, 6, POS_QB, 20, 50, 200);
    add_player(0, 7, POS_TB, 20, 50, 200);
    add_player(0, 8, POS_QB, 20, 50, 200);
    plsort(0);
    PLAYERS[5].health = 3;
    EXPECT_EQ(npos(0, POS_QB), 3);
    EXPECT_EQ(nhpos(0, POS_QB), 2);
    EXPECT_EQ(npos(0, POS_WR), 0);
    EXPECT_EQ(ppos(0, POS_QB, 1), 1);
    EXPECT_EQ(ppos(0, POS_QB, 3), 3);
    EXPECT_EQ(ppos(0, POS_QB, 4), 0);
    EXPECT_EQ(ppos(0, POS_TB, 1), 4);
    EXPECT_EQ(ppos(0, POS_TB, 2), 0);   // fewer players than asked for
    EXPECT_EQ(hppos(0, POS_QB, 1), 2);  // the injured starter is skipped
    EXPECT_EQ(hppos(0, POS_QB, 2), 3);
    EXPECT_EQ(hppos(0, POS_QB, 3), 0);
    EXPECT_EQ(bfindpl(0, 7), 4);
    EXPECT_EQ(bfindpl(0, 9), 0);
    NPS[0][POS_QB] = 9;
    getNPS(0);
    EXPECT_EQ(NPS[0][POS_QB], 3);
    EXPECT_EQ(NPS[0][POS_TB], 1);
}

TEST_F(Roster, SortIsStableByPosition) {
    const int pos[] = {POS_WR, POS_QB, POS_WR, POS_TB, POS_QB, POS_PN, POS_WR, POS_DE};
    for (int k = 0; k < 8; k++) add_player(0, 10 + k, pos[k], 20, 50, 200);
    plsort(0);
    EXPECT_EQ(roster(0), (std::vector<int>{11, 14, 13, 10, 12, 16, 17, 15}));
    expect_invariants(0);
    plsort(0);  // sorting again changes nothing
    EXPECT_EQ(roster(0), (std::vector<int>{11, 14, 13, 10, 12, 16, 17, 15}));
}

TEST_F(Roster, DropAndCut) {
    for (int k = 0; k < 5; k++) add_player(0, 20 + k, k < 3 ? POS_SF : POS_CB, 20, 50, 200);
    dropplr(0, 2, 0);  // no count update
    EXPECT_EQ(roster(0), (std::vector<int>{20, 22, 23, 24}));
    EXPECT_EQ(NPS[0][POS_SF], 3);
    EXPECT_EQ(PLAYERS[21].fname, 0);  // still a player, just off the roster
    getNPS(0);
    dropplr(0, 4, 1);
    EXPECT_EQ(roster(0), (std::vector<int>{20, 22, 23}));
    EXPECT_EQ(NPS[0][POS_CB], 1);
    cutplr(0, 1);
    EXPECT_EQ(roster(0), (std::vector<int>{22, 23}));
    EXPECT_EQ(PLAYERS[20].fname, -1);
    EXPECT_EQ(NPS[0][POS_SF], 1);
    // Entries that do not exist are left alone.
    dropplr(0, 0, 1);
    dropplr(0, 3, 1);
    cutplr(0, 9);
    EXPECT_EQ(roster(0), (std::vector<int>{22, 23}));
    expect_invariants(0);
}

TEST_F(Roster, SeasonEndingInjuryDependsOnAge) {
    int ended = 0, kept = 0;
    for (int seed = 1; seed <= 300; seed++) {
        make_player(30, POS_DT, 25, 50, 200);
        srnd(seed);
        const int r = R() % 15;
        srnd(seed);
        upinj(30, 255);
        // A 25-year-old is lost for the season when R mod 15 > 9; otherwise it is the
        // longest injury there is short of that.
        if (r > 9) {
            EXPECT_EQ(PLAYERS[30].health, 255) << seed;
            ended++;
        } else {
            EXPECT_EQ(PLAYERS[30].health, 254) << seed;
            kept++;
        }
    }
    EXPECT_GT(ended, 0);
    EXPECT_GT(kept, 0);
    // Older players are lost more easily.
    for (int seed = 1; seed <= 50; seed++) {
        make_player(30, POS_DT, 19, 50, 200);
        srnd(seed);
        upinj(30, 255);
        EXPECT_EQ(PLAYERS[30].health, 254) << "a 19-year-old never reaches 35";
    }
}

TEST_F(Roster, InjuryDamageIsBoundedAndSparesSomeAttributes) {
    int damaged = 0;
    for (int seed = 1; seed <= 400; seed++) {
        const int l = seed % 2 ? 200 : 1 + seed % 17;
        make_player(31, POS_TB, 20, 50, 200);
        PLAYERS[31].health = 10;
        srnd(seed);
        upinj(31, l);
        const pltype& pl = PLAYERS[31];
        EXPECT_EQ(pl.health, std::max(10, l));
        int changed = 0;
        for (int a = 0; a < NATTR; a++) {
            if (ATTI[a] == 4) {
                EXPECT_EQ(pl.attrib[a], 50);
                EXPECT_EQ(pl.yattrib[a], 200);
                continue;
            }
            if (pl.yattrib[a] == 200) {
                EXPECT_EQ(pl.attrib[a], 50);
                continue;
            }
            changed++;
            // Development loses at most 30, the base value a sixth of that.
            const int loss = 200 - pl.yattrib[a];
            EXPECT_LE(loss, 30);
            EXPECT_EQ(50 - pl.attrib[a], loss / 6);
            if (l == 200) {
                EXPECT_EQ(loss, 30);
            }
        }
        EXPECT_LE(changed, 1);
        damaged += changed;
    }
    EXPECT_GT(damaged, 10);

    // Very short injuries never do lasting damage.
    for (int seed = 1; seed <= 100; seed++) {
        make_player(32, POS_TB, 20, 50, 200);
        srnd(seed);
        upinj(32, 1 + seed % 2);
        for (int a = 0; a < NATTR; a++) EXPECT_EQ(PLAYERS[32].yattrib[a], 200);
    }
}

TEST_F(Roster, HealingSteps) {
    struct Case {
        int health, lo, hi;
    };
    const Case cases[] = {{0, 0, 0},    {1, 0, 0},       {2, 1, 1},       {3, 1, 3},
                          {4, 2, 4},    {5, 2, 6},       {50, 47, 51},    {97, 94, 98},
                          {98, 96, 98}, {200, 198, 200}, {254, 252, 254}, {255, 255, 255}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int seed = 1; seed <= 60; seed++) {
            make_player(40, POS_C, 20, 50, 200);
            PLAYERS[40].health = static_cast<byte>(c.health);
            PLAYERS[40].attrn2 = seed % 3;
            srnd(seed);
            injhealp(40);
            EXPECT_GE(PLAYERS[40].health, c.lo) << "from " << c.health;
            EXPECT_LE(PLAYERS[40].health, c.hi) << "from " << c.health;
            EXPECT_EQ(PLAYERS[40].attrn2, std::max(0, seed % 3 - 1));
            seen.insert(PLAYERS[40].health);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << "from " << c.health;
    }
}

TEST_F(Roster, HealingReachesUsedSlotsOnly) {
    add_player(0, 3, POS_QB, 20, 50, 200);
    make_player(4, POS_QB, 20, 50, 200);  // a player on no roster
    make_player(5, POS_QB, 20, 50, 200);
    PLAYERS[5].fname = -1;                           // a free slot
    make_player(NPLAYERS + 1, POS_QB, 20, 50, 200);  // a scratch record
    for (int p : {3, 4, 5, NPLAYERS + 1}) PLAYERS[p].health = 1;
    injhealt(0);
    EXPECT_EQ(PLAYERS[3].health, 0);
    EXPECT_EQ(PLAYERS[4].health, 1);
    injheal();
    EXPECT_EQ(PLAYERS[4].health, 0);
    EXPECT_EQ(PLAYERS[5].health, 1);
    EXPECT_EQ(PLAYERS[NPLAYERS + 1].health, 1);
}

// Strength from stored ratings, with simple norms (mean 0.1, scale 2 at every position).
TEST_F(Roster, PositionStrengthFromTheBestPlayers) {
    for (auto& pos : NORMS)
        for (auto& lvl : pos) {
            lvl[0] = 0.1f;
            lvl[1] = 2.0f;
        }
    auto put = [](int t, int p, int pos, int v) {
        make_player(p, pos, 20, 50, 200);
        pranks[p][1][0] = static_cast<short>(v / 2);
        pranks[p][1][1] = static_cast<short>(v - v / 2);
        TEAMS[t].roster[++TEAMS[t].roster[0]] = static_cast<ushort>(p);
    };
    // Team 0: three quarterbacks (only the best two count, the second a fifth, in whole
    // points), one place-kicker, nine linemen of every line position.
    put(0, 10, POS_QB, 4000);
    put(0, 11, POS_QB, 12000);
    put(0, 12, POS_QB, 8003);
    put(0, 13, POS_PK, 5000);
    for (int k = 0; k < 9; k++) put(0, 20 + k, POS_C + k % 3, 1000 * (k + 1));
    // Team 1: one quarterback.
    put(1, 30, POS_QB, 12000);
    getstrs(0, 2);
    getstrs(1, 2);

    EXPECT_NEAR(strs[0][POS_QB], ((12000 + 8003 / 5) * 0.0001 / 1.2 - 0.1) * 2, 1e-5);
    EXPECT_NEAR(strs[0][POS_PK], (0.5 - 0.1) * 2, 1e-5);
    // Line: the best eight, five in full and three at a fifth.
    const double line =
        ((9000 + 8000 + 7000 + 6000 + 5000 + (4000 + 3000 + 2000) / 5) * 0.0001 / 5.6 - 0.1) * 2;
    for (int i : {POS_C, POS_OG, POS_OT}) EXPECT_NEAR(strs[0][i], line, 1e-5);
    // Nobody there: 0.1.
    EXPECT_FLOAT_EQ(strs[0][POS_WR], 0.1f);
    EXPECT_FLOAT_EQ(strs[0][POS_PN], 0.1f);
    // A missing backup counts as strength 0.1 at a fifth of the weight.
    EXPECT_NEAR(strs[1][POS_QB], ((1.2 - 0.1) * 2 + 0.1 * 0.2) / 1.2, 1e-5);

    // Separate line strengths: each line position on its own.
    STR_SEP = 1;
    getstrs(0, 2);
    EXPECT_NEAR(strs[0][POS_C], ((7000 + 4000 / 5) * 0.0001 / 1.2 - 0.1) * 2, 1e-5);
    EXPECT_NEAR(strs[0][POS_OT], ((9000 + 6000 + 3000 / 5) * 0.0001 / 2.2 - 0.1) * 2, 1e-5);
    STR_SEP = 0;
}

TEST_F(Roster, EveryStrengthAtOnceIsEachPositionsOwn) {
    // getstrs reads each player once for all positions; each strength must be the one
    // getopstrs works out for that position alone, at every level, the line shared or not,
    // with crowded, thin and empty positions and equal ratings.
    srnd(7);
    TEAMS[0].roster[0] = 0;
    for (int k = 0; k < 60; k++) {
        const int p = 10 + k;
        make_player(p, POS_QB, 20, 50, 200);
        PLAYERS[p].pos = static_cast<byte>(k < 40 ? R() % 13 : POS_C + R() % 3);  // no punter
        for (int l = 0; l < 3; l++)
            for (int kind = 0; kind < 2; kind++) pranks[p][l][kind] = static_cast<short>(R() % 9 * 1000);
        TEAMS[0].roster[++TEAMS[0].roster[0]] = static_cast<ushort>(p);
    }
    for (int sep : {0, 1})
        for (int l = 1; l <= 3; l++) {
            STR_SEP = static_cast<short>(sep);
            getstrs(0, l);
            float all[16];
            std::memcpy(all, strs[0], sizeof all);
            for (int i = 0; i < NPOS; i++) {
                strs[0][i] = -9.0f;
                getopstrs(0, i, l);
                EXPECT_EQ(all[i], strs[0][i]) << "position " << i << " level " << l << " sep " << sep;
            }
        }
    STR_SEP = 0;
}

TEST_F(Roster, TeamSkillLeavesPeakStrengths) {
    // An empty roster is 0.1 everywhere.
    EXPECT_FLOAT_EQ(tmskill(2, 2), 0.1f);
    // A full roster whose current ratings are better than its peak ones.
    stock_roster(0, 1, nullptr, 60, 200);
    for (int k = 1; k <= TEAMS[0].roster[0]; k++) {
        const int p = TEAMS[0].roster[k];
        pranks[p][1][0] = pranks[p][1][1] = 9000;
        pranks[p][2][0] = pranks[p][2][1] = 1000;
    }
    getstrs(0, 3);
    float peak[16];
    std::memcpy(peak, strs[0], sizeof peak);
    const float now = tmskill(0, 2);
    EXPECT_EQ(std::memcmp(peak, strs[0], sizeof peak), 0);  // strs hold level 3 again
    double lo = 1e9, hi = -1e9, mid = 0, w = 0;
    for (int i = 0; i < NPOS; i++) {
        mid += POSwt[i] * peak[i];
        w += POSwt[i];
        lo = std::min<double>(lo, peak[i]);
        hi = std::max<double>(hi, peak[i]);
    }
    EXPECT_NEAR(tmskill(0, 3), mid / w, 1e-5);  // level 3 uses the stored strengths
    EXPECT_GT(now, hi);
    EXPECT_GE(mid / w, lo);
}

TEST_F(Roster, CohesionCases) {
    struct Promise {
        short ptp, pt1, pt2;
    };
    struct Case {
        const char* what;
        bool user;
        std::vector<Promise> promises;
        float expect;
    };
    const std::vector<Case> cases = {
        {"no promises", false, {}, 1.5f},
        {"no promises, user team", true, {}, 1.5f},
        {"one badly broken promise", false, {{4, 4, 3}}, 1.0f},
        {"one half kept promise", false, {{4, 15, 3}}, 1.25f},
        {"a kept promise", false, {{4, 21, 3}}, 1.5f},
        {"too few games to judge", false, {{4, 0, 2}}, 1.5f},
        {"another kind of promise", false, {{3, 0, 5}, {8 | 2, 0, 5}}, 1.5f},
        {"two broken promises, user team", true, {{4, 0, 3}, {4 | 8, 9, 4}}, 1.0f / (4 / 7.2f + 1)},
        {"broken and half kept, user team", true, {{4, 0, 3}, {4, 16, 3}}, 1.0f / (3 / 7.2f + 1)},
    };
    for (const Case& c : cases) {
        tiny_league(3, 200, 20);
        for (size_t k = 0; k < c.promises.size(); k++) {
            const int p = add_player(0, 1 + static_cast<int>(k), POS_WR, 20, 50, 200);
            PLAYERS[p].ptp = c.promises[k].ptp;
            PLAYERS[p].pt1 = c.promises[k].pt1;
            PLAYERS[p].pt2 = c.promises[k].pt2;
        }
        GM[0] = c.user ? 1 : 0;
        EXPECT_NEAR(cohesion(0), c.expect, 1e-6) << c.what;
    }
    EXPECT_FLOAT_EQ(cohesion(NTEAMS), 1.0f);  // beyond the league teams
}

TEST_F(Roster, ReturnersMustBeOnTheRoster) {
    add_player(0, 3, POS_WR, 20, 50, 200);
    add_player(0, 4, POS_CB, 20, 50, 200);
    add_player(1, 5, POS_CB, 20, 50, 200);
    TEAMS[0].ret[0] = 3;
    TEAMS[0].ret[1] = 5;  // plays for the other team
    TEAMS[0].ret[2] = -1;
    fixret(0);
    EXPECT_EQ(TEAMS[0].ret[0], 3);
    EXPECT_EQ(TEAMS[0].ret[1], -1);
    EXPECT_EQ(TEAMS[0].ret[2], -1);
    TEAMS[0].ret[2] = 4;
    dropplr(0, 2, 1);
    fixret(0);
    EXPECT_EQ(TEAMS[0].ret[2], -1);
}

TEST_F(Roster, PlayedInTheGame) {
    make_player(6, POS_TE, 20, 50, 200);
    EXPECT_EQ(played(6), 0);
    PLAYERS[6].stats[3] = 5;  // season statistics do not count
    EXPECT_EQ(played(6), 0);
    for (int e = 0; e < 13; e++) {
        std::memset(PLAYERS[6].box, 0, sizeof PLAYERS[6].box);
        PLAYERS[6].box[e] = static_cast<short>(e % 2 ? -1 : 1);
        EXPECT_EQ(played(6), 1) << "element " << e;
    }
}

TEST_F(Roster, PositionChangeCost) {
    struct Case {
        int a, b, cost;
    };
    const Case cases[] = {{1, 2, 2},  {2, 3, 4}, {5, 5, 0}, {3, 0, 4},  {0, 1, 2},
                          {8, 13, 2}, {2, 8, 4}, {7, 3, 2}, {14, 15, 2}};
    for (const Case& c : cases) EXPECT_EQ(gpos(c.a, c.b), c.cost) << c.a << " -> " << c.b;
}

TEST_F(Roster, SeasonEndRedshirtBookkeeping) {
    struct Case {
        byte red;
        int age;
        bool sanctioned;
        byte expect;
    };
    const Case cases[] = {
        {RED_PLAYED, 18, false, 0},                   // played: the year counts
        {RED_SHIRT, 18, false, RED_USED},             // sat out: his redshirt year
        {0, 19, false, RED_USED},                     // never played either
        {RED_SHIRT | RED_USED, 19, false, RED_USED},  // a second idle year changes nothing
        {0, 21, false, 0},                            // too old for a redshirt year
        {0, 20, false, RED_USED},
        {0, 20, true, 0},  // sanctions: only freshmen
        {RED_SCHOLAR | RED_SHIRT, 18, false, RED_SCHOLAR | RED_USED},
    };
    for (const Case& c : cases) {
        make_player(7, POS_SF, c.age, 50, 200);
        PLAYERS[7].red = c.red;
        TEAMS[0].cheat = c.sanctioned ? 0x80 : 0;
        up1hist(7, 0);
        EXPECT_EQ(PLAYERS[7].red, c.expect) << "red " << int(c.red) << " age " << c.age;
    }
}

TEST_F(Roster, SeasonEndHistoryLines) {
    std::strcpy(TEAMS[0].cname, "STAT");
    struct Case {
        int pos, tens;  // the element kept in tens in the career line (-1 none)
    };
    for (Case c : {Case{POS_QB, 2}, Case{POS_PK, 10}, Case{POS_PN, 6}, Case{POS_WR, -1}}) {
        make_player(8, c.pos, 20, 50, 200);
        pltype& pl = PLAYERS[8];
        for (int h = 0; h < 5; h++) {
            pl.hist[h].lv = static_cast<short>(100 + h);
            pl.hist[h].stats[0] = static_cast<short>(h);
        }
        pl.hist[5].stats[1] = 7;
        pl.hist[5].stats[2] = 30;
        pl.hist[5].stats[6] = 30;
        pl.hist[5].stats[10] = 30;
        for (int k = 0; k < 13; k++) pl.stats[k] = static_cast<short>(10 * k + 4);
        pl.award = 1;
        up1hist(8, 0);
        for (int h = 1; h < 5; h++) {
            EXPECT_EQ(pl.hist[h].lv, 100 + h - 1);
            EXPECT_EQ(pl.hist[h].stats[0], h - 1);
        }
        EXPECT_STREQ(pl.hist[0].team, "STAT");
        EXPECT_EQ(pl.hist[0].lv, 1);
        EXPECT_EQ(pl.award, 0);
        for (int k = 0; k < 11; k++) EXPECT_EQ(pl.hist[0].stats[k], 10 * k + 4);
        EXPECT_EQ(pl.hist[5].stats[1], 7 + 14);
        for (int k : {2, 6, 10}) {
            const int season = 10 * k + 4;
            EXPECT_EQ(pl.hist[5].stats[k], 30 + (k == c.tens ? (season + 5) / 10 : season))
                << "pos " << c.pos << " element " << k;
        }
    }
    // A player with no team gets "misc".
    make_player(9, POS_CB, 19, 50, 200);
    up1hist(9, -1);
    EXPECT_STREQ(PLAYERS[9].hist[0].team, "misc");
}

TEST_F(Roster, UpdatehistCoversEveryLeagueRosterOnce) {
    NTEAMS = 2;  // team 2 is outside the league
    std::strcpy(TEAMS[0].cname, "AAA");
    std::strcpy(TEAMS[1].cname, "BBB");
    int p = 1;
    for (int t = 0; t < 3; t++)
        for (int k = 0; k < 3; k++) {
            add_player(t, p, POS_OLB, 20, 50, 200);
            PLAYERS[p].stats[1] = 1;
            p++;
        }
    make_player(50, POS_OLB, 20, 50, 200);
    PLAYERS[50].stats[1] = 1;
    updatehist();
    for (int q = 1; q < p; q++) {
        const bool league = q <= 6;
        EXPECT_EQ(PLAYERS[q].hist[5].stats[1], league ? 1 : 0) << q;
        if (league) {
            EXPECT_STREQ(PLAYERS[q].hist[0].team, q <= 3 ? "AAA" : "BBB");
        }
    }
    EXPECT_EQ(PLAYERS[50].hist[5].stats[1], 0);
}

// ---- would a player start somewhere? ----

class Transfer : public Roster {
protected:
    // Player under test in slot 1 of team 0 (a tight end unless said otherwise), `strong`
    // better offensive players, two weak linemen.
    int setup(int strong, int pos = POS_TE, int age = 20, byte red = 0) {
        TEAMS[0].roster[0] = 0;
        const int p = add_player(0, 1, pos, age, 50, 200);
        PLAYERS[p].red = red;
        for (int k = 0; k < strong; k++) add_player(0, 10 + k, POS_TB, 20, 90, 200);
        add_player(0, 20, POS_OT, 20, 10, 200);
        add_player(0, 21, POS_OT, 20, 10, 200);
        return p;
    }
};

TEST_F(Transfer, DepthAheadOfHim) {
    struct Case {
        int strong, expect;
    };
    // Two deep at tailback or tight end, three deep at receiver: two better players still
    // leave him a receiver's place, three do not.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{3, 0}}) {
        setup(c.strong);
        std::vector<int> pos;
        for (int k = 1; k <= TEAMS[0].roster[0]; k++)
            pos.push_back(PLAYERS[TEAMS[0].roster[k]].pos);
        EXPECT_EQ(checktrans(0, 1, 1.0f), c.expect) << c.strong << " better players";
        // Codes restored, current ratings refreshed.
        for (int k = 1; k <= TEAMS[0].roster[0]; k++) {
            EXPECT_EQ(PLAYERS[TEAMS[0].roster[k]].pos, pos[k - 1]);
            expect_current_rating(TEAMS[0].roster[k]);
        }
    }
}

TEST_F(Transfer, AQuarterbackOnlyCompetesAtQuarterback) {
    setup(3, POS_QB);
    EXPECT_EQ(checktrans(0, 1, 1.0f), 1);  // the strong tailbacks are no quarterbacks
    add_player(0, 30, POS_QB, 21, 90, 200);
    EXPECT_EQ(checktrans(0, 1, 1.0f), 0);  // one better quarterback is enough to block
}

TEST_F(Transfer, WithTheRatingCacheOnTheAnswersFollowTheRosterAndTheAlternatives) {
    // the same answers as without the cache after each change of the team between checks
    auto both_ways = [](int slot) {
        const int plain = checktrans(0, slot, 1.0f);
        rate_cache(1);
        const int cached = checktrans(0, slot, 1.0f);
        rate_cache(0);
        return std::pair<int, int>(plain, cached);
    };
    setup(3);
    rate_cache(1);
    EXPECT_EQ(checktrans(0, 1, 1.0f), 0);  // three better backs block him
    // a blocker leaves: the next check of the same team sees the shorter roster
    const int gone = TEAMS[0].roster[2];
    dropplr(0, 2, 1);
    EXPECT_EQ(checktrans(0, 1, 1.0f), 1);
    // he comes back in another roster place
    TEAMS[0].roster[++TEAMS[0].roster[0]] = static_cast<ushort>(gone);
    EXPECT_EQ(checktrans(0, 1, 1.0f), 0);
    // a blocker who can only play tailback no longer competes at the positions he is rated at
    for (int k = 2; k <= TEAMS[0].roster[0]; k++)
        if (PLAYERS[TEAMS[0].roster[k]].pos == POS_TB) {
            ppranks[TEAMS[0].roster[k]][0][0] = POS_TB;
            ppranks[TEAMS[0].roster[k]][0][1] = POS_TB;
            break;
        }
    EXPECT_EQ(checktrans(0, 1, 1.0f), 1);
    rate_cache(0);
    for (int slot = 1; slot <= TEAMS[0].roster[0]; slot++) {
        const auto [plain, cached] = both_ways(slot);
        EXPECT_EQ(cached, plain) << "slot " << slot;
    }
}

TEST_F(Transfer, AgeAndStatusRules) {
    struct Case {
        int age;
        byte red;
        int sweek;
        int expect;
    };
    const Case cases[] = {
        {23, RED_USED, 1, 0},  // out of eligibility
        {24, RED_USED, 0, 0},  // before the season roll-over he counts a year younger
        {22, 0, 1, 0},         // a 22-year-old who never redshirted is leaving
        {22, RED_USED, 1, 1}, {18, RED_SCHOLAR, 1, 0},  // a scholarship freshman stays
        {18, 0, 1, 1},        {19, RED_SCHOLAR, 1, 1},
    };
    for (const Case& c : cases) {
        setup(0, POS_TE, c.age, c.red);
        SWEEK = static_cast<short>(c.sweek);
        EXPECT_EQ(checktrans(0, 1, 1.0f), c.expect) << "age " << c.age << " red " << int(c.red);
    }
}

// ---- the computer's position assignment ----

class Assign : public Roster {
protected:
    std::vector<int> offense(int n, bool hurt) {
        TEAMS[0].roster[0] = 0;
        for (short& c : NPS[0]) c = 0;
        add_player(0, 1, POS_QB, 20, 50, 200);
        std::vector<int> ps;
        for (int k = 0; k < n; k++) {
            const int p = add_player(0, 10 + k, POS_TB, 20, 30 + 3 * k, 200);
            if (hurt) PLAYERS[p].health = 5;
            ps.push_back(p);
        }
        plsort(0);
        return ps;
    }
};

TEST_F(Assign, InjuredCandidatesStillFillEveryPlace) {
    offense(10, true);
    redopos(0, 1, 7);
    const int places[16] = {0, 1, 1, 2, 1, 1, 2, 2};
    for (int g = 1; g <= 7; g++) EXPECT_EQ(NPS[0][g], places[g]) << "pos " << g;
    EXPECT_EQ(PLAYERS[1].pos, POS_QB);
    expect_invariants(0);

    // More candidates than starting places: the rest go on to later rounds.
    offense(14, false);
    redopos(0, 1, 7);
    int sum = 0;
    for (int g = 1; g <= 7; g++) {
        EXPECT_GE(NPS[0][g], places[g]) << "pos " << g;
        sum += NPS[0][g];
    }
    EXPECT_EQ(sum, 14);
    expect_invariants(0);
}

TEST_F(Assign, RedshirtsKeepTheirPositionAndUserTeamsAreLeftAlone) {
    const std::vector<int> ps = offense(11, false);
    PLAYERS[ps[10]].red = RED_SHIRT;
    PLAYERS[ps[10]].pos = POS_FB;
    getNPS(0);
    plsort(0);
    GM[0] = 1;
    const std::vector<int> before = roster(0);
    redopos(0, 1, 7);
    EXPECT_EQ(roster(0), before);  // a user team without the computer's help
    for (int p : ps) EXPECT_EQ(PLAYERS[p].pos, p == ps[10] ? POS_FB : POS_TB);

    TEAMS[0].loc = 0x60;  // the computer runs this user team
    redopos(0, 1, 7);
    EXPECT_EQ(PLAYERS[ps[10]].pos, POS_FB);
    EXPECT_EQ(NPS[0][POS_FB], 2);  // the redshirt plus the fullback's place
    expect_invariants(0);
}

TEST_F(Assign, APromisedPlayerGoesFirst) {
    // Two runners of the same build, the first a little better everywhere.
    auto build = [](int p, int plus) {
        pltype& pl = PLAYERS[p];
        const int a[8] = {90, 10, 95, 10, 10, 10, 40, 50};
        for (int i = 0; i < NATTR; i++) pl.attrib[i] = static_cast<byte>(a[i] + plus);
        rnkplr(p, 1);
    };
    for (int promise : {0, 4}) {
        TEAMS[0].roster[0] = 0;
        for (short& n : NPS[0]) n = 0;
        const int t1 = add_player(0, 10, POS_FB, 20, 50, 200);
        const int t2 = add_player(0, 11, POS_FB, 20, 50, 200);
        build(t1, 5);
        build(t2, 0);
        PLAYERS[t2].ptp = static_cast<short>(promise);
        redopos(0, 1, 2);
        // The better runner takes tailback unless the other was promised playing time.
        EXPECT_EQ(PLAYERS[t1].pos, promise ? POS_FB : POS_TB) << "promise " << promise;
        EXPECT_EQ(PLAYERS[t2].pos, promise ? POS_TB : POS_FB) << "promise " << promise;
        expect_invariants(0);
    }
}

TEST_F(Assign, AKeptAssignmentIsTheOneWorkedOutAfresh) {
    // A full team of varied players. redopos keeps each assignment with what it was worked
    // out from; after any change of those inputs, and after none, the next assignment must be
    // the one worked out without the kept one, and every change below does change it.
    srnd(5);
    TEAMS[0].roster[0] = 0;
    for (short& n : NPS[0]) n = 0;
    stock_roster(0, 1);
    for (int k = 1; k <= TEAMS[0].roster[0]; k++) {
        pltype& pl = PLAYERS[TEAMS[0].roster[k]];
        for (byte& a : pl.attrib) a = static_cast<byte>(20 + R() % 70);
        for (byte& y : pl.yattrib) y = static_cast<byte>(120 + R() % 130);
        pl.age = static_cast<byte>(18 + R() % 5);
    }
    struct State {
        std::vector<pltype> players;
        tmtype team;
        std::vector<short> nps;
        float norms[16][3][2];
    };
    auto save = [] {
        State st{std::vector<pltype>(PLAYERS, PLAYERS + NPLAYERS), TEAMS[0],
                 std::vector<short>(NPS[0], NPS[0] + 16), {}};
        std::memcpy(st.norms, NORMS, sizeof NORMS);
        return st;
    };
    auto load = [](const State& st) {
        std::copy(st.players.begin(), st.players.end(), PLAYERS);
        TEAMS[0] = st.team;
        std::copy(st.nps.begin(), st.nps.end(), NPS[0]);
        std::memcpy(NORMS, st.norms, sizeof NORMS);
    };
    // the positions, the roster order and the counts both ranges leave
    auto assign = [] {
        redopos(0, 1, 7);
        redopos(0, 8, 13);
        std::vector<int> out = roster(0);
        for (int k = 1; k <= TEAMS[0].roster[0]; k++) out.push_back(PLAYERS[TEAMS[0].roster[k]].pos);
        out.insert(out.end(), NPS[0], NPS[0] + 16);
        return out;
    };
    redopos_forget();
    const State base = save();
    const std::vector<int> first = assign();
    load(base);
    EXPECT_EQ(assign(), first);  // nothing changed: the kept assignment

    // the weakest and the strongest candidate of the offensive range
    auto candidates = [] {
        std::vector<int> c;
        for (int k = 1; k <= TEAMS[0].roster[0]; k++) {
            const int p = TEAMS[0].roster[k];
            if (PLAYERS[p].pos >= 1 && PLAYERS[p].pos <= 7) c.push_back(p);
        }
        std::sort(c.begin(), c.end(), [](int a, int b) { return prank(a, 2) < prank(b, 2); });
        return c;
    };
    for (int k = 1; k <= TEAMS[0].roster[0]; k++) rnkplr(TEAMS[0].roster[k], 1);
    const std::vector<int> c = candidates();
    const int weak = c.front(), strong = c.back();
    load(base);
    struct Change {
        const char* what;
        void (*make)(int weak, int strong);
    };
    const Change changes[] = {
        {"base attributes", [](int w, int) { for (byte& a : PLAYERS[w].attrib) a = 100; }},
        {"development", [](int, int s) { for (byte& y : PLAYERS[s].yattrib) y = 0; }},
        {"age", [](int, int s) { PLAYERS[s].age = 40; }},
        {"promised time", [](int w, int) { PLAYERS[w].ptp = 4; }},
        {"expects time", [](int w, int) { PLAYERS[w].ptp = 8; for (byte& a : PLAYERS[w].attrib) a = a < 90 ? a + 10 : a; }},
        {"injury", [](int, int s) { PLAYERS[s].health = 3; }},
        {"redshirt", [](int, int s) { PLAYERS[s].red |= RED_SHIRT; }},
        {"norms", [](int, int) { NORMS[POS_WR][1][0] = -5.0f; }},
        {"roster", [](int, int s) {
             for (int k = 1; k <= TEAMS[0].roster[0]; k++)
                 if (TEAMS[0].roster[k] == s) dropplr(0, k, 1);
         }},
        {"roster order and a player", [](int, int s) {
             std::reverse(TEAMS[0].roster + 1, TEAMS[0].roster + 1 + TEAMS[0].roster[0]);
             PLAYERS[s].attrib[2] = 0;
         }},
    };
    for (const Change& ch : changes) {
        load(base);
        redopos_forget();
        assign();                  // kept for the unchanged team
        ch.make(weak, strong);
        const State changed = save();
        const std::vector<int> kept = assign();
        load(changed);
        redopos_forget();
        const std::vector<int> fresh = assign();
        EXPECT_EQ(kept, fresh) << ch.what;
        EXPECT_NE(fresh, first) << ch.what << " changes nothing: the case shows nothing";
    }

    // Equal candidates: which one goes first follows the roster order, so an assignment
    // made among equals is not kept for the same players in another order.
    load(base);
    const byte runner[8] = {100, 10, 100, 10, 10, 10, 50, 50};  // the best tailbacks by far
    std::memcpy(PLAYERS[strong].attrib, runner, sizeof runner);
    for (byte& y : PLAYERS[strong].yattrib) y = 255;
    // a teammate made his double (his slot gives him the same intangible term)
    int twin = -1;
    for (int k = 1; k <= TEAMS[0].roster[0]; k++)
        if (TEAMS[0].roster[k] != strong && TEAMS[0].roster[k] % 11 == strong % 11) twin = TEAMS[0].roster[k];
    ASSERT_GE(twin, 0);
    PLAYERS[twin] = PLAYERS[strong];
    PLAYERS[twin].pos = POS_TE;
    redopos_forget();
    assign();
    std::reverse(TEAMS[0].roster + 1, TEAMS[0].roster + 1 + TEAMS[0].roster[0]);
    const State turned = save();
    const std::vector<int> kept = assign();
    load(turned);
    redopos_forget();
    EXPECT_EQ(kept, assign());
    EXPECT_NE(PLAYERS[twin].pos, PLAYERS[strong].pos);  // one of the equals is the tailback
    load(base);
    redopos_forget();
}

TEST_F(Assign, StartersEndInTheBestWeightedAssignment) {
    // Two runners for one tailback and one fullback place: after the trades no exchange
    // of the two would raise the weighted sum of their ratings.
    auto v = [](int p, int q) {
        pltype& pl = PLAYERS[p];
        const byte own = pl.pos;
        pl.pos = static_cast<byte>(q);
        const float r =
            (baseprank(&pl, 2, 1) + baseprank(&pl, 2, 2) - NORMS[q][1][0]) * NORMS[q][1][1];
        pl.pos = own;
        return r;
    };
    const float wtb = std::sqrt(static_cast<float>(POSwt[POS_TB]) + 1);
    const float wfb = std::sqrt(static_cast<float>(POSwt[POS_FB]) + 1);
    int traded = 0;
    for (int seed = 1; seed <= 300; seed++) {
        TEAMS[0].roster[0] = 0;
        PLAYERS[10].fname = PLAYERS[11].fname = -1;
        srnd(seed);
        const int a = randomplr(POS_TB, 10);
        const int b = randomplr(POS_FB, 11);
        for (int p : {a, b}) TEAMS[0].roster[++TEAMS[0].roster[0]] = static_cast<ushort>(p);
        getNPS(0);
        // The greedy first pick: the best single rating takes its place.
        const float best[4] = {v(a, POS_TB), v(a, POS_FB), v(b, POS_TB), v(b, POS_FB)};
        const int first = static_cast<int>(std::max_element(best, best + 4) - best);
        const bool greedy_a_tb = first == 0 || first == 3;
        redopos(0, POS_TB, POS_FB);
        const bool a_tb = PLAYERS[a].pos == POS_TB;
        ASSERT_NE(PLAYERS[a].pos, PLAYERS[b].pos) << seed;
        const float mine = a_tb ? v(a, POS_TB) * wtb + v(b, POS_FB) * wfb
                                : v(a, POS_FB) * wfb + v(b, POS_TB) * wtb;
        const float other = a_tb ? v(a, POS_FB) * wfb + v(b, POS_TB) * wtb
                                 : v(a, POS_TB) * wtb + v(b, POS_FB) * wfb;
        EXPECT_GE(mine, other - 1e-5f) << "seed " << seed;
        if (a_tb != greedy_a_tb) traded++;
    }
    EXPECT_GT(traded, 0);  // some greedy first picks were improved on
}

}  // namespace
