#include "col/scholarships.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/attrib.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/playergen.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "base/rostercheck.h"
#include "football/base/statlines.h"
#include "support/fixtures.h"

namespace {

constexpr byte EARLY = 0x02, TRANSFER = 0x04, OFFER = 0x08;

// Two teams with the minimum legal roster each (40 players, every position at its floor).
class Rosters : public ::testing::Test {
protected:
    void SetUp() override {
        tiny_league(2, 260, 20);
        fixed_norms();
        test_names();
        YEAR = 3;
        SWEEK = 254;
        GM[0] = GM[1] = 0;
        ANYGM = 0;
        set_roster_targets(true);
        next = stock_roster(0, 0);
        next = stock_roster(1, next);
        mem_reset();
        register_player_lists();
    }
    void TearDown() override {
        GM[0] = GM[1] = 0;
        ANYGM = 0;
        mem_reset();
    }
    // one more player at pos on team t
    int extra(int t, int pos, int age, int attr, byte red = 0) {
        const int p = add_player(t, next++, pos, age, attr, 200);
        PLAYERS[p].red = red;
        plsort(t);
        return p;
    }
    static bool on_roster(int t, int p) { return bfindpl(t, p) > 0; }
    int next = 0;
};

TEST_F(Rosters, FreeScholarshipsCountTheRightHolders) {
    struct Case {
        int sweek, sanctions, age;
        byte red;
        int holders;
        int expect;
    };
    // holders: how many of team 0's players get the described record and a scholarship
    const Case cases[] = {
        {254, 0, 20, RED_SCHOLAR, 10, 40},
        {254, 1, 20, RED_SCHOLAR, 10, 28},
        {254, 1, 20, RED_SCHOLAR, 40, 0},                  // over the limit: none, not negative
        {0, 0, 22, RED_SCHOLAR, 10, 50},                   // seniors leaving free their places
        {0, 0, 22, RED_SCHOLAR | RED_USED, 10, 40},        // a fifth year keeps his place
        {0, 0, 20, RED_SCHOLAR | TRANSFER, 10, 50},        // a transfer frees his place
        {0, 0, 20, RED_SCHOLAR | EARLY, 10, 50},           // so does an early leaver
        {254, 0, 20, RED_SCHOLAR | EARLY, 10, 40},         // but only between seasons
        {254, 0, 20, 0, 10, 50},                           // walk-ons hold none
    };
    for (const Case& c : cases) {
        SWEEK = static_cast<short>(c.sweek);
        TEAMS[0].cheat = c.sanctions ? 0x80 : 0;
        for (int i = 1; i <= TEAMS[0].roster[0]; i++) {
            pltype& pl = PLAYERS[TEAMS[0].roster[i]];
            pl.age = 20;
            pl.red = 0;
            if (i <= c.holders) {
                pl.age = static_cast<byte>(c.age);
                pl.red = c.red;
            }
        }
        EXPECT_EQ(getschol(0), c.expect) << c.sweek << " " << c.age << " " << int(c.red);
    }
}

TEST_F(Rosters, ProspectTablesAreOrderedBoundedAndPaddedBelow) {
    TEAMS[0].level = 3;
    TEAMS[1].level = 2;
    for (int i = 0; i < 30; i++) extra(i % 2, POS_WR, 19 + i % 3, 30 + 2 * i);
    rankeddraft = 0;
    rankdraft(0);
    EXPECT_EQ(rankeddraft, 1);
    for (int k = 0; k < NUCRANK; k++) {
        const int cap = 3 * nucrank[k];
        for (int i = 1; i < cap; i++) EXPECT_GE(ucrank[k][i - 1], ucrank[k][i]) << k;
    }
    // 18-year-olds are not upperclassmen: a QB group of two per team holds four values
    // from both teams, and its unfilled places count as the lowest value
    EXPECT_GT(ucrank[0][3], -100.0f);
    EXPECT_EQ(ucrank[0][4], -100.0f);
    // a second call changes nothing until the flag is reset
    const float before = ucrank[1][0];
    extra(0, POS_WR, 21, 99);
    rankdraft(0);
    EXPECT_EQ(ucrank[1][0], before);

    rankstart();
    for (int k = 0; k < NUCRANK; k++) EXPECT_EQ(nptrank[k], nstartteam[k]) << "one top-tier team";
    // group 1 (backs and ends): many players, the list keeps the best nptrank + 1
    int k = 0;
    float best = -1000;
    for (int t = 0; t < 2; t++)
        for (int i = 1; i <= TEAMS[t].roster[0]; i++) {
            const float r = getr(TEAMS[t].roster[i], &k);
            if (k == 1) best = std::max(best, r);
        }
    EXPECT_FLOAT_EQ(ptrank[1][0], best);
    for (int i = 1; i <= nptrank[1]; i++) EXPECT_GE(ptrank[1][i - 1], ptrank[1][i]);
    EXPECT_GT(ptrank[1][nptrank[1]], -100.0f);
}

TEST_F(Rosters, ProspectValueRestoresThePlayerAndKeepsHisRatings) {
    const int p = extra(0, POS_TE, 20, 60);
    PLAYERS[p].attrib[3] = 90;  // better as a receiver than as a tight end's blocker
    rnkplr(p, 1);
    const short stored[2] = {pranks[p][1][0], pranks[p][2][1]};
    int k = -1;
    SWEEK = 0;
    const float v = getr(p, &k);
    EXPECT_EQ(PLAYERS[p].pos, POS_TE);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(pranks[p][1][0], stored[0]);
    EXPECT_EQ(pranks[p][2][1], stored[1]);
    // at least his value at his own position, rated the same way
    const float c = prank(p, 2), u = prank(p, 3), h = prank(p, 1);
    const float g = u < c ? 0.6f * c + 0.4f * u : c;
    EXPECT_GE(v, h > g ? g + 0.3f * h : g + 0.3f * g);
    // no position at all: the lowest value
    PLAYERS[p].pos = 16;
    EXPECT_EQ(getr(p, &k), -100.0f);
    EXPECT_EQ(k, 0);
}

TEST_F(Rosters, ProspectValuesLeaveTheTransferCheckItsOwnRatings) {
    // getr hands its current ratings to the transfer check's cache: what the check then reads
    // must be what it works out itself, for every player and position, also for a player whose
    // stored alternatives are not his position's (they are left for the check to work out)
    srnd(3);
    for (int t = 0; t < 2; t++)
        for (int k = 1; k <= TEAMS[t].roster[0]; k++) {
            const int p = TEAMS[t].roster[k];
            for (byte& a : PLAYERS[p].attrib) a = static_cast<byte>(20 + R() % 80);
            for (byte& y : PLAYERS[p].yattrib) y = static_cast<byte>(100 + R() % 150);
            rnkplr(p, 1);
        }
    const int te = TEAMS[0].roster[TEAMS[0].roster[0] / 2];
    PLAYERS[te].pos = POS_TE;
    ppranks[te][0][0] = POS_SF;  // stale alternatives: a defender's
    ppranks[te][0][1] = POS_DE;
    std::vector<float> plain;
    for (int t = 0; t < 2; t++)
        for (int k = 1; k <= TEAMS[t].roster[0]; k++) {
            const int p = TEAMS[t].roster[k];
            for (int q = ppranks[p][0][0]; q <= ppranks[p][0][1]; q++) plain.push_back(rate_at(p, q));
            rnkplr1(p);
        }
    rate_cache(1);
    getr_memo(1);
    for (int t = 0; t < 2; t++)
        for (int k = 1; k <= TEAMS[t].roster[0]; k++) getr(TEAMS[t].roster[k], nullptr);
    // the cached readings do not touch the records: change an attribute after the offers and
    // the check still reads the offered (and the uncached) rating of before
    PLAYERS[TEAMS[1].roster[1]].attrib[0] = 0;
    size_t i = 0;
    for (int t = 0; t < 2; t++)
        for (int k = 1; k <= TEAMS[t].roster[0]; k++) {
            const int p = TEAMS[t].roster[k];
            for (int q = ppranks[p][0][0]; q <= ppranks[p][0][1]; q++, i++)
                EXPECT_EQ(rate_at(p, q), plain[i]) << "player " << p << " at " << q;
        }
    getr_memo(0);
    rate_cache(0);
}

TEST_F(Rosters, ComputerFirstCutsKeepEveryPositionFieldable) {
    // weak walk-ons at a crowded and at a thin position, and a weak scholarship player
    // at a crowded one
    const int spare_qb = extra(0, POS_QB, 19, 5);
    const int floor_pk = TEAMS[0].roster[ppos(0, POS_PK, 1)];
    PLAYERS[floor_pk].attrib[2] = PLAYERS[floor_pk].attrib[4] = 1;
    rnkplr(floor_pk, 1);
    for (int i = 0; i < 3; i++) extra(0, POS_DT, 20, 90);
    const int weak_dt = extra(0, POS_DT, 20, 5, RED_SCHOLAR);
    ASSERT_LT(prank(spare_qb, 3), 0.3f);
    ASSERT_LT(prank(floor_pk, 3), 0.3f);
    ASSERT_LT(prank(weak_dt, 3), 0.4f);
    tcuts(0, 0);
    EXPECT_FALSE(on_roster(0, spare_qb));
    EXPECT_TRUE(on_roster(0, floor_pk)) << "the only kicker stays, weak or not";
    EXPECT_FALSE(on_roster(0, weak_dt)) << "a crowded position loses a weak scholarship player";
    for (int i = 0; i < NPOS; i++) EXPECT_GE(NPS[0][i], PSNEED[i]) << POSNAME[i];
    SWEEK = 251;
    EXPECT_EQ(checktm(0, nullptr, 0, 0, 0), 0);
    // every roster entry is a used player counted at his position
    short counts[NPOS] = {};
    for (int i = 1; i <= TEAMS[0].roster[0]; i++) {
        const pltype& pl = PLAYERS[TEAMS[0].roster[i]];
        EXPECT_GE(pl.fname, 0);
        counts[pl.pos]++;
    }
    for (int i = 0; i < NPOS; i++) EXPECT_EQ(counts[i], NPS[0][i]);
}

TEST_F(Rosters, ComputerCutsToMakeRoomStopAtTheLimit) {
    for (int i = 1; i <= TEAMS[0].roster[0]; i++) PLAYERS[TEAMS[0].roster[i]].red = RED_SCHOLAR;
    // walk-ons good enough to survive the first sweep (potential 0.3 and up) but below 0.5
    std::vector<int> walkons;
    for (int i = 0; i < 25; i++) {  // a full roster of 65
        int attr = 5;
        for (; attr < 99; attr++) {
            rnkplr(make_player(next, POS_WR, 19, attr, 200), 1);
            if (prank(next, 3) >= 0.35f) break;
        }
        walkons.push_back(extra(0, POS_WR, 19, attr));
    }
    for (int p : walkons) {
        ASSERT_GE(prank(p, 3), 0.3f);
        ASSERT_LT(prank(p, 3), 0.5f);
    }
    ASSERT_EQ(TEAMS[0].roster[0], 65);
    // 40 holders leave 10 places: the limit is min(65 - 10, 54)
    ASSERT_EQ(getschol(0), 10);
    tcuts(0, 40);
    EXPECT_EQ(TEAMS[0].roster[0], 54);
    int holders = 0;
    for (int i = 1; i <= TEAMS[0].roster[0]; i++) holders += (PLAYERS[TEAMS[0].roster[i]].red & RED_SCHOLAR) != 0;
    EXPECT_EQ(holders, 40) << "only walk-ons make room";
}

TEST_F(Rosters, UserCutScreenRefusesAndClosesAtTheTarget) {
    GM[0] = 1;
    ANYGM = 1;
    set_roster_targets(false);
    const int a = extra(0, POS_QB, 19, 30);
    const int b = extra(0, POS_QB, 19, 31, RED_SCHOLAR);
    const int c = extra(0, POS_QB, 19, 32);
    // roster sorted by position: the QBs are entries 1..5 (two of the base roster first)
    ASSERT_EQ(TEAMS[0].roster[0], 43);
    const int slot_b = bfindpl(0, b), slot_a = bfindpl(0, a), slot_c = bfindpl(0, c);
    auto pick = [](int slot) {
        mem_keys({'7'});
        for (int i = 0; i < slot; i++) mem_keys({'2'});
        mem_keys({K_ENTER});
    };
    pick(slot_b);          // a scholarship player: refused
    mem_keys({' '});
    pick(ppos(0, POS_PK, 1));  // the only kicker: he is needed
    mem_keys({' '});
    pick(slot_a);
    pick(slot_c - 1);      // the roster closed up after the first cut
    mem_on_exhausted_return(-2);
    tcuts(0, 41);
    EXPECT_EQ(TEAMS[0].roster[0], 41);
    EXPECT_TRUE(on_roster(0, b));
    EXPECT_FALSE(on_roster(0, a));
    EXPECT_FALSE(on_roster(0, c));
    EXPECT_EQ(mem_keys_left(), 0);
}

TEST_F(Rosters, UserCutScreenTitleAndDone) {
    GM[0] = 1;
    ANYGM = 1;
    set_roster_targets(false);
    for (int i = 0; i < 3; i++) extra(0, POS_WR, 19, 30);
    // the screen as it waits for the first key
    EXPECT_THROW(tcuts(0, 40), ScriptExhausted);
    EXPECT_TRUE(mem_contains(std::string(TEAMS[0].name) + ": select players to cut (max 3 cuts left)"));
    EXPECT_TRUE(mem_contains("Done"));
    mem_reset();
    EXPECT_THROW(tcuts(0, 0), ScriptExhausted);
    EXPECT_TRUE(mem_contains(std::string(TEAMS[0].name) + ": select players to cut"));
    EXPECT_FALSE(mem_contains("cuts left"));
    mem_reset();
    mem_keys({'7', K_ENTER});  // "Done" at once
    tcuts(0, 40);
    EXPECT_EQ(TEAMS[0].roster[0], 43);
    // nothing to do when the roster is already at the target: no key is read
    tcuts(1, 40);
    EXPECT_EQ(TEAMS[1].roster[0], 40);
}

TEST_F(Rosters, ScholarshipScreenAwardsTheChosenAndCutsTheRest) {
    GM[0] = 1;
    ANYGM = 1;
    const int a = extra(0, POS_WR, 20, 40, OFFER);
    const int b = extra(0, POS_CB, 20, 40, OFFER);
    const int keep = extra(0, POS_OG, 20, 40);  // an unmarked walk-on stays
    // AVAIL lists a and b in roster order; pick the second (b), then Done
    mem_keys({'7', '2', '2', K_ENTER, '7', K_ENTER});
    hschol(0);
    EXPECT_TRUE(on_roster(0, b));
    EXPECT_TRUE(PLAYERS[b].red & RED_SCHOLAR);
    EXPECT_FALSE(PLAYERS[b].red & OFFER);
    EXPECT_FALSE(on_roster(0, a));
    EXPECT_TRUE(on_roster(0, keep));
    EXPECT_EQ(mem_keys_left(), 0);
}

TEST_F(Rosters, ScholarshipScreenNeedsFreePlaces) {
    GM[0] = 1;
    ANYGM = 1;
    for (int i = 1; i <= TEAMS[0].roster[0]; i++) PLAYERS[TEAMS[0].roster[i]].red = RED_SCHOLAR;
    TEAMS[0].cheat = 0x80;  // 38 places, 40 holders
    const int a = extra(0, POS_WR, 20, 40, OFFER);
    hschol(0);  // no screen at all: no keys are read
    EXPECT_FALSE(on_roster(0, a));
}

TEST_F(Rosters, ComputerOffersGoToGoodMarkedWalkOns) {
    const int good = extra(0, POS_WR, 20, 80, OFFER);
    const int weak = extra(0, POS_CB, 20, 5, OFFER);
    const int floor_pn = TEAMS[0].roster[ppos(0, POS_PN, 1)];
    PLAYERS[floor_pn].red = OFFER;
    PLAYERS[floor_pn].attrib[2] = PLAYERS[floor_pn].attrib[4] = 1;
    rnkplr(floor_pn, 1);
    ASSERT_GE(prank(good, 3), 0.35f);
    ASSERT_LT(prank(weak, 3), 0.35f);
    ASSERT_LT(prank(floor_pn, 3), 0.35f);
    aischol(0);
    EXPECT_TRUE(PLAYERS[good].red & RED_SCHOLAR);
    EXPECT_FALSE(on_roster(0, weak));
    EXPECT_TRUE(on_roster(0, floor_pn)) << "the only punter is kept without the scholarship";
    EXPECT_FALSE(PLAYERS[floor_pn].red & (OFFER | RED_SCHOLAR));
}

TEST_F(Rosters, WalkOnMarksOnAShortRosterUseItsWeakestPlayer) {
    // team 1 with 10 players only: everyone eligible without a scholarship earns the mark
    TEAMS[1].roster[0] = 10;
    getNPS(1);
    for (int i = 1; i <= 10; i++) {
        pltype& pl = PLAYERS[TEAMS[1].roster[i]];
        pl.red = 0;
        pl.attrib[0] = static_cast<byte>(10 + 5 * i);
    }
    PLAYERS[TEAMS[1].roster[2]].red = RED_SCHOLAR;
    PLAYERS[TEAMS[1].roster[3]].age = 23;
    setstrans();
    for (int i = 1; i <= 10; i++) {
        const pltype& pl = PLAYERS[TEAMS[1].roster[i]];
        EXPECT_EQ((pl.red & OFFER) != 0, i != 2 && i != 3) << i;
    }
}

TEST_F(Rosters, WalkOnOffersGoToTheSeventeenBestOrAFewStrongOnes) {
    srnd(3);
    std::vector<float> talents;
    for (int i = 1; i <= TEAMS[0].roster[0]; i++) {
        pltype& pl = PLAYERS[TEAMS[0].roster[i]];
        pl.attrib[0] = pl.attrib[1] = static_cast<byte>(20 + i);
        pl.red = 0;
        talents.push_back(talent(&pl, 2, nullptr, 0));
    }
    std::vector<float> sorted = talents;
    std::sort(sorted.begin(), sorted.end(), std::greater<float>());
    const float tau = sorted[16];
    setstrans();
    for (int i = 1; i <= TEAMS[0].roster[0]; i++) {
        const float g = talents[static_cast<size_t>(i - 1)];
        const bool marked = (PLAYERS[TEAMS[0].roster[i]].red & OFFER) != 0;
        if (g >= tau || g > 0.851f) {
            EXPECT_TRUE(marked) << i;
        } else if (g <= 0.75f) {
            EXPECT_FALSE(marked) << i;
        }
    }
}

TEST_F(Rosters, EndOfSeasonMarks) {
    srnd(7);
    SWEEK = 18;
    TEAMS[0].rec[0][1] = 9;
    TEAMS[0].rec[0][2] = 3;
    const int promised = extra(0, POS_WR, 20, 40);
    PLAYERS[promised].ptp = 4;
    PLAYERS[promised].pt1 = 10;
    PLAYERS[promised].pt2 = 12;
    const int hopeful = extra(0, POS_CB, 19, 40);
    PLAYERS[hopeful].ptp = 8;
    PLAYERS[hopeful].pt1 = 30;
    PLAYERS[hopeful].pt2 = 10;
    const int content = extra(0, POS_CB, 19, 40);
    PLAYERS[content].ptp = 8;
    PLAYERS[content].pt1 = 100;
    PLAYERS[content].pt2 = 10;
    const int walkon = extra(0, POS_OG, 20, 40);
    PLAYERS[walkon].pt1 = 60;
    PLAYERS[walkon].pt2 = 10;
    PLAYERS[walkon].red = 0x0f;  // stale working marks go
    const int senior = extra(0, POS_OG, 23, 40);
    PLAYERS[senior].ptp = 4;
    settrans();
    EXPECT_TRUE(PLAYERS[promised].red & TRANSFER);
    EXPECT_TRUE(PLAYERS[hopeful].red & TRANSFER);
    EXPECT_FALSE(PLAYERS[content].red & TRANSFER);
    EXPECT_EQ(PLAYERS[walkon].red & 0x0f, OFFER) << "played enough of the games, earned an offer";
    EXPECT_FALSE(PLAYERS[senior].red & TRANSFER) << "a graduate does not transfer";
    for (int p = 0; p < NPLAYERS; p++) EXPECT_EQ(PLAYERS[p].ptp & 8, 0);
}

TEST_F(Rosters, AwardWinnersLeaveEarlyAtTheBottomOfTheTable) {
    SWEEK = 18;
    // one upperclassman QB star per team, the rest plain
    const int star = extra(0, POS_QB, 22, 99, RED_USED);
    PLAYERS[star].hist[0].lv = 0x04;
    const int plain = extra(1, POS_QB, 22, 30, RED_USED);
    PLAYERS[plain].hist[0].lv = 0;
    settrans();
    // f = 3: he leaves as soon as his value reaches the last place of the list
    int k = 0;
    const float e = getr(star, &k);
    ASSERT_EQ(k, 0);
    EXPECT_GE(e, ucrank[0][3 * nucrank[0] - 1]);
    EXPECT_TRUE(PLAYERS[star].red & EARLY);
}

}  // namespace
