#include "base/playergen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/attrib.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "support/fixtures.h"

namespace {

class PlayerGen : public ::testing::Test {
protected:
    void SetUp() override { league(3); }
    void TearDown() override { YEAR = 0; }

    // A fresh league of `teams` teams with room for full rosters.
    void league(int teams) {
        tiny_league(teams, teams * 65 + 10, 20);
        for (int t = 0; t < NTEAMS; t++) TEAMS[t].level = 3;
        fixed_norms();
        test_names();
        YEAR = 0;
        SWEEK = 0;
        mem_reset();
    }

    static bool surname_known(const char* name) {
        for (int i = 0; i < NTEST_NAMES; i++)
            if (std::strcmp(name + 2, TEST_NAMES[i]) == 0) return true;
        return false;
    }

    static void expect_sorted_and_counted(int t) {
        const tmtype& tm = TEAMS[t];
        for (int k = 2; k <= tm.roster[0]; k++)
            EXPECT_LE(PLAYERS[tm.roster[k - 1]].pos, PLAYERS[tm.roster[k]].pos) << "team " << t;
        for (int i = 0; i < NPOS; i++) EXPECT_EQ(NPS[t][i], npos(t, i)) << "team " << t;
    }

    // Stored ratings agree with a fresh rating of the player.
    static void expect_rated(int p) {
        ranktype before;
        pranktype alt;
        std::memcpy(before, pranks[p], sizeof before);
        std::memcpy(alt, ppranks[p], sizeof alt);
        rnkplr(p, 1);
        EXPECT_EQ(std::memcmp(before, pranks[p], sizeof before), 0) << "player " << p;
        EXPECT_EQ(std::memcmp(alt, ppranks[p], sizeof alt), 0) << "player " << p;
    }
};

TEST_F(PlayerGen, NewLeagueRostersMeetTheirTargetsAndUseEverySlotOnce) {
    srnd(2024);
    int s = 1;
    for (int t = 0; t < NTEAMS; t++) s = replenish(t, s, 0, 1);

    std::set<int> seen;
    int used_redshirt = 0, total = 0;
    for (int t = 0; t < NTEAMS; t++) {
        const tmtype& tm = TEAMS[t];
        for (int i = 0; i < NPOS; i++)
            EXPECT_EQ(NPS[t][i], PSWANT[i]) << "team " << t << " pos " << i;
        EXPECT_GE(tm.roster[0], 40);
        expect_sorted_and_counted(t);
        for (int k = 1; k <= tm.roster[0]; k++) {
            const int p = tm.roster[k];
            EXPECT_TRUE(seen.insert(p).second) << "player " << p << " is on two rosters";
            ASSERT_GE(p, 1);  // a new league starts its slot search at 1
            ASSERT_LT(p, NPLAYERS);
            const pltype& pl = PLAYERS[p];
            EXPECT_GE(pl.fname, 0);
            EXPECT_EQ(pl.name[0], 'A' + pl.fname);
            EXPECT_EQ(pl.name[1], '.');
            EXPECT_TRUE(surname_known(pl.name)) << pl.name;
            EXPECT_GE(pl.age, 18);
            EXPECT_LE(pl.age, 21);
            // 18 never had the extra year, 21 always did.
            if (pl.age == 18) {
                EXPECT_EQ(pl.red, 0);
            }
            if (pl.age == 21) {
                EXPECT_EQ(pl.red, RED_USED);
            }
            EXPECT_TRUE(pl.red == 0 || pl.red == RED_USED);
            if (pl.red == RED_USED) used_redshirt++;
            total++;
            EXPECT_EQ(pl.health, 0);
            EXPECT_LE(pl.attrn1, 100);
            EXPECT_LE(pl.attrib[0] + pl.attrib[1], 151);  // two roundings of a 150 cap
            for (int a = 0; a < NATTR; a++) EXPECT_LE(pl.attrib[a], 101);
            for (int h = 0; h < 5; h++) EXPECT_EQ(pl.hist[h].lv, 255);
            EXPECT_EQ(pl.hist[5].lv, 0);
            expect_rated(p);
        }
    }
    // Every slot that is not on a roster is still free.
    for (int p = 0; p < NPLAYERS; p++)
        if (!seen.count(p)) {
            EXPECT_EQ(PLAYERS[p].fname, -1) << "slot " << p;
        }
    // About half the new league has used its redshirt year.
    EXPECT_GT(used_redshirt, total * 35 / 100);
    EXPECT_LT(used_redshirt, total * 65 / 100);
}

TEST_F(PlayerGen, InitialLettersFollowTheirWeights) {
    YEAR = 1;
    srnd(5);
    int letters[23] = {};
    for (int k = 0; k < 4000; k++) {
        randomplr(0, NPLAYERS);
        const pltype& pl = PLAYERS[NPLAYERS];
        ASSERT_GE(pl.fname, 0);
        ASSERT_LT(pl.fname, 23);
        letters[pl.fname]++;
    }
    EXPECT_EQ(letters['Q' - 'A'], 0);
    EXPECT_EQ(letters['U' - 'A'], 0);
    // 'J' (weight 18) is far more common than 'I' (weight 1).
    EXPECT_GT(letters['J' - 'A'], 8 * letters['I' - 'A']);
}

TEST_F(PlayerGen, RunningLeagueRecruitsAreMostlyEighteen) {
    YEAR = 3;
    srnd(11);
    int at18 = 0;
    const int n = 2000;
    for (int k = 0; k < n; k++) {
        randomplr(k % 16, NPLAYERS);
        const pltype& pl = PLAYERS[NPLAYERS];
        ASSERT_GE(pl.age, 18);
        ASSERT_LE(pl.age, 20);
        EXPECT_EQ(pl.red, 0);
        if (pl.age == 18) at18++;
    }
    EXPECT_GT(at18, n * 85 / 100);
    EXPECT_LT(at18, n * 95 / 100);
}

// Position shaping, seen in the means over many draws: every attribute and development
// value starts from the same spread, so the mean of a shaped one relative to an unshaped
// one (base attributes 6 and 7, development values 0, 6 and 7 are never shaped) is its
// factor: 1 full, 3/4 ("Q"), 1/2 ("H"), 3/4 of 3/4 ("W").
TEST_F(PlayerGen, BaseAttributeOfEveryDraw) {
    // the table of base attributes holds the curve's value for each draw, from 0 for the
    // lowest to 101 for the highest; draws outside 0..10000 are held to the ends
    for (int a = 0; a <= 10000; a++)
        ASSERT_EQ(base_attribute(a), static_cast<byte>(101.0f * std::pow(static_cast<float>(a) / 10000.0f, 2.5f)))
            << "draw " << a;
    EXPECT_EQ(base_attribute(0), 0);
    EXPECT_EQ(base_attribute(10000), 101);
    EXPECT_EQ(base_attribute(-5), base_attribute(0));
    EXPECT_EQ(base_attribute(20000), base_attribute(10000));
}

TEST_F(PlayerGen, AttributesAreShapedByPosition) {
    YEAR = 1;
    srnd(99);
    struct Shape {
        int pos;
        const char* attr;  // factor letter per base attribute 0..7
        const char* dev;   // factor letter per development value 0..7
    };
    const Shape shapes[] = {
        {POS_QB, "FQFFFHFF", "FFQFFHFF"},  {POS_TB, "FHFQHHFF", "FFFQQQFF"},
        {POS_FB, "QQFQQWFF", "FFFQQQFF"},  {POS_WR, "FHQFHHFF", "FFQFHHFF"},
        {POS_TE, "QQQFQWFF", "FFQFFFFF"},  {POS_C, "HFHHFFFF", "FFQHFFFF"},
        {POS_OT, "HFHHFFFF", "FFQHFFFF"},  {POS_SF, "FHFFQWFF", "FFFFHHFF"},
        {POS_CB, "FHQFHHFF", "FFFFHHFF"},  {POS_ILB, "QQFQQWFF", "FFFQQQFF"},
        {POS_OLB, "QQFQQWFF", "FFFQQQFF"}, {POS_DT, "HFFHFFFF", "FFFHFFFF"},
        {POS_DE, "HFFHFFFF", "FFFHFFFF"},  {POS_PK, "FFFFFFFF", "FHFHFHFF"},
        {POS_PN, "FFFFFFFF", "FHFHFHFF"},
    };
    auto factor = [](char c) { return c == 'Q' ? 0.75 : c == 'H' ? 0.5 : c == 'W' ? 0.5625 : 1.0; };
    const int n = 4000;
    for (const Shape& sh : shapes) {
        double a[8] = {}, y[8] = {};
        for (int k = 0; k < n; k++) {
            randomplr(sh.pos, NPLAYERS);
            const pltype& pl = PLAYERS[NPLAYERS];
            ASSERT_EQ(pl.pos, sh.pos);
            EXPECT_LE(pl.attrib[0] + pl.attrib[1], 151);
            for (int j = 0; j < NATTR; j++) {
                EXPECT_LE(pl.attrib[j], 101);
                a[j] += pl.attrib[j];
                y[j] += pl.yattrib[j];
            }
        }
        const double aref = (a[6] + a[7]) / 2, yref = (y[0] + y[6] + y[7]) / 3;
        for (int j = 0; j < NATTR; j++) {
            EXPECT_NEAR(a[j] / aref, factor(sh.attr[j]), 0.07) << "pos " << sh.pos << " attr " << j;
            EXPECT_NEAR(y[j] / yref, factor(sh.dev[j]), 0.05) << "pos " << sh.pos << " dev " << j;
        }
    }
}

TEST_F(PlayerGen, OlderPlayersAreMoreDeveloped) {
    YEAR = 0;
    srnd(3);
    double sum[4] = {}, n[4] = {};
    for (int k = 0; k < 3000; k++) {
        randomplr(POS_OLB, NPLAYERS);
        const pltype& pl = PLAYERS[NPLAYERS];
        sum[pl.age - 18] += pl.yattrib[0];  // attribute 0 is never shaped for a linebacker
        n[pl.age - 18]++;
    }
    for (int a = 1; a < 4; a++)
        EXPECT_GT(sum[a] / n[a], sum[a - 1] / n[a - 1] + 5) << "age " << 18 + a;
}

TEST_F(PlayerGen, SlotRules) {
    YEAR = 1;
    srnd(1);
    // A free hint is used as it is; a taken one moves forward to the next free slot.
    EXPECT_EQ(randomplr(POS_WR, 7), 7);
    EXPECT_EQ(randomplr(POS_WR, 7), 8);
    EXPECT_EQ(PLAYERS[8].pos, POS_WR);
    // A slot below NPLAYERS is rated at once; a scratch record is not.
    ranktype zero = {};
    EXPECT_NE(std::memcmp(pranks[8], zero, sizeof zero), 0);
    randomplr(POS_WR, NPLAYERS + 2);
    EXPECT_EQ(std::memcmp(pranks[NPLAYERS + 2], zero, sizeof zero), 0);
    EXPECT_EQ(PLAYERS[NPLAYERS + 2].pos, POS_WR);

    // A hint past the last free slot still finds one that lies behind it.
    for (int p = 0; p < NPLAYERS; p++) PLAYERS[p].fname = 0;
    PLAYERS[4].fname = -1;
    EXPECT_EQ(randomplr(POS_TB, NPLAYERS - 3), 4);
}

TEST_F(PlayerGen, NoFreeSlotEndsTheProgram) {
    for (int p = 0; p < NPLAYERS; p++) PLAYERS[p].fname = 0;
    EXPECT_EXIT(
        {
            mem_keys({'x'});  // the key that answers "Press any key"
            randomplr(POS_QB, 0);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(PlayerGen, NewLeagueKeepsTheBetterOfTwoDraws) {
    for (int seed = 1; seed <= 20; seed++) {
        // The same draws, replayed by hand: the first into slot 30, the second into scratch.
        YEAR = 0;
        PLAYERS[30].fname = -1;
        srnd(seed);
        randomplr(POS_TE, 30);
        const pltype first = PLAYERS[30];
        randomplr(POS_TE, NPLAYERS);
        const pltype second = PLAYERS[NPLAYERS];
        const float a = baseprank(&PLAYERS[30], 3, 1) + baseprank(&PLAYERS[30], 3, 2);
        const float b = baseprank(&second, 3, 1) + baseprank(&second, 3, 2);

        PLAYERS[30].fname = -1;
        srnd(seed);
        ASSERT_EQ(rndplr(POS_TE, 30), 30);
        const pltype& kept = b > a ? second : first;
        EXPECT_EQ(std::memcmp(&PLAYERS[30], &kept, sizeof kept), 0) << "seed " << seed;
        expect_rated(30);
    }
    // A running league takes the single draw.
    YEAR = 2;
    PLAYERS[31].fname = -1;
    srnd(77);
    randomplr(POS_TE, 31);
    const pltype single = PLAYERS[31];
    PLAYERS[31].fname = -1;
    srnd(77);
    rndplr(POS_TE, 31);
    EXPECT_EQ(std::memcmp(&PLAYERS[31], &single, sizeof single), 0);
}

TEST_F(PlayerGen, DotrimCutsTheWeakestSurplus) {
    // Seven receivers (two over the want of five) of falling quality, one kicker.
    const int attrs[] = {60, 20, 80, 30, 70, 50, 25};
    for (int k = 0; k < 7; k++) add_player(0, 10 + k, POS_WR, 20, attrs[k], 200);
    add_player(0, 40, POS_PK, 20, 50, 200);
    plsort(0);

    // One cut only: the weakest receiver (slot 11), the hint falls below it.
    EXPECT_EQ(dotrim(0, 0, 100), 10);
    EXPECT_EQ(PLAYERS[11].fname, -1);
    EXPECT_EQ(bfindpl(0, 11), 0);
    EXPECT_EQ(NPS[0][POS_WR], 6);

    // All: the next weakest (slot 16); nothing else is over its want.
    EXPECT_EQ(dotrim(0, 1, 100), 15);
    EXPECT_EQ(PLAYERS[16].fname, -1);
    EXPECT_EQ(NPS[0][POS_WR], 5);
    EXPECT_EQ(TEAMS[0].roster[0], 6);
    EXPECT_EQ(PLAYERS[40].fname, 0);
    for (int p : {10, 12, 13, 14, 15}) EXPECT_GT(bfindpl(0, p), 0) << p;
    // Nothing left to cut: the hint comes back unchanged.
    EXPECT_EQ(dotrim(0, 1, 100), 100);
}

TEST_F(PlayerGen, ReplenishOnAFullRosterCutsBeforeEachAddition) {
    // 65 players: 63 receivers and two tight ends; every other position is empty.
    short counts[16] = {};
    counts[POS_WR] = 63;
    counts[POS_TE] = 2;
    stock_roster(0, 1, counts);
    ASSERT_EQ(TEAMS[0].roster[0], 65);
    YEAR = 1;
    srnd(8);
    replenish(0, 1, 0, 0);
    const tmtype& tm = TEAMS[0];
    EXPECT_LE(tm.roster[0], 65);
    for (int i = 0; i < NPOS; i++)
        if (i != POS_WR) {
            EXPECT_GE(NPS[0][i], PSNEED[i]) << "pos " << i;
        }
    expect_sorted_and_counted(0);
    // Each addition cost one surplus receiver: 65 on the roster again.
    EXPECT_EQ(tm.roster[0], 65);
    std::set<int> onroster(tm.roster + 1, tm.roster + 1 + tm.roster[0]);
    EXPECT_EQ(static_cast<int>(onroster.size()), tm.roster[0]);
    for (int p = 0; p < NPLAYERS; p++)
        EXPECT_EQ(PLAYERS[p].fname >= 0, onroster.count(p) == 1) << "slot " << p;
}

TEST_F(PlayerGen, ReplenishTrimsThenFills) {
    short counts[16] = {};
    counts[POS_CB] = 7;  // want 4
    stock_roster(0, 1, counts);
    YEAR = 1;
    srnd(21);
    const int last = replenish(0, 1, 1, 1);
    EXPECT_LT(last, NPLAYERS);
    for (int i = 0; i < NPOS; i++) EXPECT_EQ(NPS[0][i], PSWANT[i]) << "pos " << i;
    expect_sorted_and_counted(0);
}

TEST_F(PlayerGen, WalkOnsFillNeedsFirstAndMarkOlderPlayers) {
    YEAR = 2;
    srnd(31);
    const int last = creplenish(0, 0);
    EXPECT_LT(last, NPLAYERS);
    const tmtype& tm = TEAMS[0];
    // An empty roster takes every candidate; the needs are met exactly.
    int sum_need = 0;
    for (int i = 0; i < NPOS; i++) sum_need += GNEED[i];
    EXPECT_EQ(tm.roster[0], sum_need);
    for (int i = 0; i < NPOS; i++) EXPECT_EQ(NPS[0][i], PSNEED[i]) << "pos " << i;
    expect_sorted_and_counted(0);
    for (int k = 1; k <= tm.roster[0]; k++) {
        const pltype& pl = PLAYERS[tm.roster[k]];
        EXPECT_EQ(pl.red, pl.age > 18 ? RED_USED : 0);
        expect_rated(tm.roster[k]);
    }

    // A nearly full roster only grows to 65.
    short counts[16] = {};
    counts[POS_WR] = 60;
    stock_roster(1, 100, counts);
    creplenish(1, 0);
    EXPECT_EQ(TEAMS[1].roster[0], 65);
    expect_sorted_and_counted(1);
}

TEST_F(PlayerGen, WalkOnsOfALowerTierAreWeaker) {
    YEAR = 2;
    TEAMS[0].level = 3;
    TEAMS[1].level = 1;
    TEAMS[2].level = 2;
    for (int t = 0; t < 3; t++) {
        srnd(4242);  // the same candidates for every team
        creplenish(t, t * 65);
    }
    // Each lower-tier walk-on is a scaled copy of the top-tier one with the same name and
    // development: at most half (tier 1) or three quarters (tier 2), rounded.
    int matched = 0;
    for (int t = 1; t <= 2; t++) {
        for (int k = 1; k <= TEAMS[t].roster[0]; k++) {
            const pltype& low = PLAYERS[TEAMS[t].roster[k]];
            for (int j = 1; j <= TEAMS[0].roster[0]; j++) {
                const pltype& top = PLAYERS[TEAMS[0].roster[j]];
                if (std::strcmp(low.name, top.name) != 0 ||
                    std::memcmp(low.yattrib, top.yattrib, sizeof top.yattrib) != 0)
                    continue;
                matched++;
                for (int a = 0; a < NATTR; a++) {
                    const int expect = t == 1 ? (top.attrib[a] + 1) / 2
                                              : static_cast<int>(top.attrib[a] * 0.75 + 0.5);
                    EXPECT_EQ(low.attrib[a], expect) << "tier " << t << " attr " << a;
                }
            }
        }
    }
    EXPECT_GE(matched, 2 * 40);
}

TEST_F(PlayerGen, InitstatsClearsTheSeason) {
    NTEAMS = 1;  // team 1 is not a league team: its roster keeps its statistics
    const int a = add_player(0, 3, POS_QB, 19, 50, 200);
    const int b = add_player(1, 4, POS_QB, 19, 50, 200);
    for (int p : {a, b}) {
        PLAYERS[p].stats[4] = 12;
        PLAYERS[p].pt1 = 20;
        PLAYERS[p].pt2 = 3;
        PLAYERS[p].red = RED_PLAYED | RED_USED;
    }
    for (int t = 0; t < 2; t++) {
        TEAMS[t].stats[5] = 99;
        TEAMS[t].rec[0][1] = 7;
    }
    COACHES[999].cprec[1] = 2;
    grecs[0][0][3].rec = 40;
    std::strcpy(grecs[0][0][3].str, "old record");
    grecs[0][1][3].rec = 41;

    for (int year : {4, 5}) {
        YEAR = static_cast<short>(year);
        initstats();
        EXPECT_FLOAT_EQ(PCT, 0.001f);
        EXPECT_EQ(PLAYERS[a].stats[4], 0);
        EXPECT_EQ(PLAYERS[a].pt1 + PLAYERS[a].pt2, 0);
        EXPECT_EQ(PLAYERS[a].red, RED_USED);
        EXPECT_EQ(PLAYERS[b].stats[4], 12);
        EXPECT_EQ(PLAYERS[b].red, RED_PLAYED | RED_USED);
        for (int t = 0; t < 2; t++) {
            EXPECT_EQ(TEAMS[t].stats[5], 0);
            EXPECT_EQ(TEAMS[t].rec[0][1], 0);
        }
        EXPECT_EQ(COACHES[999].cprec[1], 0);
        EXPECT_EQ(grecs[0][0][3].rec, -1);
        EXPECT_STREQ(grecs[0][0][3].str, "");
        // The all-time list survives, except in the fifth season.
        EXPECT_EQ(grecs[0][1][3].rec, year == 5 ? -1 : 41);
    }
}

}  // namespace
