// Pass protection and the pass rush.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/gamestate.h"
#include "football/protect.h"
#include "football/throw.h"
#include "support/passfield.h"

namespace {

// How often each roster slot of the defense is blocked, over the om entries that block.
std::vector<int> blocks_on(int slot) {
    std::vector<int> by;
    for (int g = 0; g < 3; g++)
        for (int e = 0; e < nom[g]; e++)
            if (bassn[g][e] == slot) by.push_back(g * 10 + e);
    return by;
}

// The back runs a route: only the five linemen block.
void five_blockers() {
    om[2][1][1] = 1;
}

struct Tally {
    int plays = 0, sacks = 0, rushed = 0, comps = 0, throws = 0, ints = 0;
};

// n seeded pass plays from the same field; `prep` adjusts the field before each snap.
template <class F>
Tally run_plays(int n, unsigned seed, F prep, int off = 60, int dfn = 60, Cover c = Cover::Zone) {
    Tally T;
    srnd(seed);
    for (int i = 0; i < n; i++) {
        pass_field(off, dfn, c);
        prep();
        dopass(0, 0);
        T.plays++;
        T.sacks += PTBOX[0][8];
        T.rushed += sacks[0][1];
        T.comps += PTBOX[0][1];
        T.throws += PPBOX[0][om[2][0][0]][0];
        T.ints += PTBOX[0][7];
    }
    return T;
}

}  // namespace

TEST(PassProtection, FiveLinemenAgainstFourDoubleTheWeakEnd) {
    pass_league();
    pass_field();
    five_blockers();
    setpblock(0);
    // Every lineman blocks someone; the weak-side end draws the guard and the tackle.
    const int de_weak = rusher_slot(3);
    EXPECT_EQ(blocks_on(rusher_slot(0)), std::vector<int>({0}));   // LT on the strong end
    EXPECT_EQ(blocks_on(rusher_slot(1)), std::vector<int>({1}));   // LG on the strong tackle
    EXPECT_EQ(blocks_on(rusher_slot(2)), std::vector<int>({2}));   // C on the weak tackle
    EXPECT_EQ(blocks_on(de_weak), std::vector<int>({3, 4}));       // RG and RT
    EXPECT_EQ(bassn[2][0], -1);                                    // the quarterback
    for (int e = 0; e < nom[1]; e++) EXPECT_EQ(bassn[1][e], -1);   // receivers run routes
}

TEST(PassProtection, TheOffensesKeyPicksTheDoubleTeam) {
    pass_league();
    pass_field();
    five_blockers();
    // The offense keys on the weak-side defensive tackle.
    const int dt = rusher_slot(2);
    TEAMS[tmnum[0]].dkey1 = static_cast<short>(TEAMS[tmnum[1]].roster[dt]);
    setpblock(0);
    EXPECT_EQ(blocks_on(dt), std::vector<int>({2, 3}));
    EXPECT_EQ(blocks_on(rusher_slot(3)), std::vector<int>({4}));
    // A key on a player who is not rushing falls through to the second key.
    pass_field();
    five_blockers();
    TEAMS[tmnum[0]].dkey1 = static_cast<short>(TEAMS[tmnum[1]].roster[dm[2][2][0]]);
    TEAMS[tmnum[0]].dkey2 = static_cast<short>(TEAMS[tmnum[1]].roster[rusher_slot(0)]);
    setpblock(0);
    EXPECT_EQ(blocks_on(rusher_slot(0)).size(), 2u);
}

TEST(PassProtection, AFrontSeenBeforeIsBlockedByWhereThePlayersStandNotByWhoTheyAre) {
    pass_league();
    pass_field();
    five_blockers();
    setpblock(0);
    // Which dm entry each blocker took on (-1: none, his bassn kept in was).
    auto entry_of = [](int slot) {
        for (int g = 0; g < 2; g++)
            for (int e = 0; e < ndm[g]; e++)
                if (dm[g][e][0] == slot) return g * 16 + e;
        return -1;
    };
    int was[3][5], where[3][5];
    for (int g = 0; g < 3; g++)
        for (int e = 0; e < nom[g]; e++) {
            was[g][e] = bassn[g][e];
            where[g][e] = bassn[g][e] > 0 ? entry_of(bassn[g][e]) : -1;
        }
    EXPECT_GE(where[0][0], 0);

    // The same front again with the two ends trading places: the same spots are blocked the
    // same way, so each blocker of an end now has the other one.
    pass_field();
    five_blockers();
    std::swap(dm[0][0][0], dm[0][3][0]);
    setpblock(0);
    for (int g = 0; g < 3; g++)
        for (int e = 0; e < nom[g]; e++) {
            const int w = where[g][e];
            EXPECT_EQ(bassn[g][e], w >= 0 ? dm[w >> 4][w & 15][0] : was[g][e]) << "om " << g << "," << e;
        }
    EXPECT_EQ(blocks_on(dm[0][3][0]), std::vector<int>({3, 4}));  // the old strong end, now weak
}

TEST(PassProtection, EightRushersAgainstSixLeaveTheInsideBlitzersFree) {
    pass_league();
    pass_field();
    // The four second-level players blitz at -4, -1, 2 and 5.
    const short xs[4] = {-4, -1, 2, 5};
    for (int k = 0; k < 4; k++) {
        short* e = dm[1][ndm[1]++];
        e[0] = dm[2][k][0];
        e[1] = xs[k];
        e[2] = 0;
        e[3] = dm[2][k][3];
    }
    setpblock(0);  // five linemen and the back block
    EXPECT_TRUE(blocks_on(dm[1][1][0]).empty());
    EXPECT_TRUE(blocks_on(dm[1][2][0]).empty());
    for (int k : {0, 3}) EXPECT_EQ(blocks_on(dm[1][k][0]).size(), 1u) << k;
    for (int k = 0; k < 4; k++) EXPECT_EQ(blocks_on(rusher_slot(k)).size(), 1u) << k;
}

TEST(PassProtection, EveryBlockerGetsExactlyOneRusherForAnyFront) {
    pass_league();
    srnd(11);
    for (int trial = 0; trial < 200; trial++) {
        pass_field();
        // A random front: some coverage players blitz from random spots, the back and the
        // tight end may stay in, the play may roll out.
        const int nb = R() % 4;
        for (int k = 0; k < nb; k++) {
            short* e = dm[1][ndm[1]++];
            e[0] = dm[2][k][0];
            e[1] = static_cast<short>(R() % 21 - 10);
            e[3] = dm[2][k][3];
        }
        if (R() % 2) om[2][1][1] = 1;
        if (R() % 2) om[1][2][1] = 0;
        called[4] = static_cast<short>(R() % 2 ? 1 : 3 + R() % 2);
        setpblock(0);
        int blockers = 0, assigned = 0;
        for (int g = 0; g < 3; g++)
            for (int e = 0; e < nom[g]; e++) {
                if (bassn[g][e] == -1) continue;
                blockers++;
                if (bassn[g][e] > 0) assigned++;
            }
        EXPECT_EQ(assigned, blockers) << "trial " << trial;
        // Nobody blocks a player who is not rushing.
        for (int g = 0; g < 3; g++)
            for (int e = 0; e < nom[g]; e++) {
                const int s = bassn[g][e];
                if (s <= 0) continue;
                bool rushing = false;
                for (int dg = 0; dg < 2; dg++)
                    for (int de = 0; de < ndm[dg]; de++) rushing |= dm[dg][de][0] == s;
                EXPECT_TRUE(rushing) << "trial " << trial;
            }
    }
}

TEST(PassProtection, ARollOutMovesTheLineTowardItsSide) {
    pass_league();
    pass_field();
    called[4] = 3;
    setpblock(0);
    for (int e = 0; e < 5; e++) EXPECT_EQ(om[0][e][2], 3 * e - 6 - 3);
    pass_field();
    called[4] = 104;
    setpblock(0);
    for (int e = 0; e < 5; e++) EXPECT_EQ(om[0][e][2], 3 * e - 6 + 3);
}

TEST(PassProtection, AScreenReleasesOneLineman) {
    pass_league();
    srnd(3);
    for (int i = 0; i < 30; i++) {
        pass_field();
        called[5] = 12;
        called[6] = 11;  // the back
        om[2][1][1] = 1;
        setpblock(0);
        int released = 0;
        for (int e = 0; e < 5; e++)
            if (om[0][e][1] == -101) {
                released++;
                EXPECT_EQ(bassn[0][e], -1);
                EXPECT_GE(e, 1);  // the back is in the middle: a guard or the center
                EXPECT_LE(e, 3);
            }
        EXPECT_EQ(released, 1);
    }
}

TEST(PassProtection, BlockersAndRushersWeighedByTheirOwnStrength) {
    pass_league();
    pass_field();
    five_blockers();
    setpblock(0);
    short ol, dl, old, olp;
    pgetline(0, 0, 3, &ol, &dl, &old, &olp);  // the doubled weak end
    const int two = ol;
    pgetline(0, 0, 2, &ol, &dl, &old, &olp);  // a single-blocked tackle
    EXPECT_NEAR(two, 2 * ol, 2);
    EXPECT_EQ(old, 0);
    // Unblocked: no blocker strength, no primary blocker.
    dm[0][1][0] = dm[2][2][0];
    pgetline(0, 0, 1, &ol, &dl, &old, &olp);
    EXPECT_EQ(ol, 0);
    EXPECT_EQ(old, -1);
    // A pass key and an outside rush make a rusher stronger; a run key weaker.
    pass_field();
    setpblock(0);
    pgetline(0, 0, 0, &ol, &dl, &old, &olp);
    const int base = dl;
    dcalled[8] = 2;
    pgetline(0, 0, 0, &ol, &dl, &old, &olp);
    EXPECT_GT(dl, base);
    dcalled[8] = 1;
    pgetline(0, 0, 0, &ol, &dl, &old, &olp);
    EXPECT_LT(dl, base);
}

// Sacks rise as the protection falls: a table of blocker and rusher strengths.
TEST(PassRush, SacksRiseAsProtectionFalls) {
    pass_league();
    struct Row {
        int block, rush;
    };
    const Row rows[] = {{95, 40}, {75, 55}, {60, 60}, {45, 75}, {30, 95}};
    int prev = -1, first = 0, last = 0, prevr = -1;
    for (const Row& r : rows) {
        const Tally T = run_plays(600, 2024, [&] {
            for (int e = 0; e < 5; e++) set_att(0, oline_slot(e), r.block);
            set_att(0, om[2][1][0], r.block);
            for (int e = 0; e < 4; e++) set_att(1, rusher_slot(e), r.rush);
        });
        EXPECT_GE(T.sacks, prev) << r.block << " vs " << r.rush;
        EXPECT_GE(T.rushed, prevr) << r.block << " vs " << r.rush;
        if (prev < 0) first = T.sacks;
        prev = T.sacks;
        prevr = T.rushed;
        last = T.sacks;
    }
    EXPECT_GT(last, 3 * std::max(first, 1));
}

TEST(PassRush, ANimbleQuarterbackEscapesMoreOften) {
    pass_league();
    auto rush_hard = [] {
        for (int e = 0; e < 4; e++) set_att(1, rusher_slot(e), 90);
        for (int e = 0; e < 5; e++) set_att(0, oline_slot(e), 40);
    };
    const Tally slow = run_plays(600, 5, [&] {
        rush_hard();
        set_att(0, om[2][0][0], 0, 20);
        set_att(0, om[2][0][0], 6, 20);
    });
    const Tally quick = run_plays(600, 5, [&] {
        rush_hard();
        set_att(0, om[2][0][0], 0, 95);
        set_att(0, om[2][0][0], 6, 95);
    });
    EXPECT_LT(quick.sacks, slow.sacks);
}

TEST(PassRush, TheRushMemoryMakesARushThatGetsHomeWorkHarder) {
    pass_league();
    // Same overwhelming rush, without and with the game's memory of it.
    auto prep = [] {
        for (int e = 0; e < 4; e++) set_att(1, rusher_slot(e), 95);
        for (int e = 0; e < 5; e++) set_att(0, oline_slot(e), 30);
    };
    const Tally fresh = run_plays(400, 9, prep);
    srnd(9);
    int kept = 0;
    pass_field(60, 60, Cover::Zone, false);
    for (int i = 0; i < 400; i++) {
        pass_field(60, 60, Cover::Zone, true);
        prep();
        dopass(0, 0);
        kept += PTBOX[0][8];
    }
    EXPECT_LT(kept, fresh.sacks);
    EXPECT_GT(dstats[1][0][0], 0);
}

TEST(PassRush, SackNearTheOwnGoalLineEndsAtTheOneOrInASafety) {
    pass_league();
    srnd(17);
    int at_one = 0, safeties = 0;
    for (int i = 0; i < 800; i++) {
        pass_field(30, 95);
        yd = 3;
        const int t0 = t;
        dopass(0, 0);
        if (PTBOX[0][8] == 0 || TO) continue;
        if (SF) {
            safeties++;
            EXPECT_LE(yd, 0);
        } else {
            EXPECT_EQ(yd, 1);
            at_one++;
        }
        EXPECT_LT(t, t0);
    }
    EXPECT_GT(at_one, 0);
    EXPECT_GT(safeties, 0);
}

TEST(PassRush, FumbledSnapOnlyFromTheShotgunAfterATackle) {
    pass_league();
    mem_reset();
    auto count = [](int drop, int tackler) {
        srnd(23);
        int n = 0;
        for (int i = 0; i < 2500; i++) {
            pass_field();
            called[4] = static_cast<short>(drop);
            def = static_cast<short>(tackler);
            show = 1;
            mem_reset();
            dopass(0, 0);
            n += mem_contains("Snap fumbled and covered.");
        }
        return n;
    };
    const int gun = count(101, 5);
    EXPECT_GT(gun, 0);
    EXPECT_LT(gun, 40);  // about one in 250, not every play once it has happened
    EXPECT_EQ(count(1, 5), 0);
    EXPECT_EQ(count(101, 0), 0);
}

TEST(PassRush, NoRushersMeansNoPressure) {
    pass_league();
    srnd(4);
    pass_field();
    ndm[0] = 0;
    show = 1;
    mem_reset();
    dopass(0, 0);
    EXPECT_TRUE(mem_contains("(QB) under no pressure."));
    EXPECT_EQ(GS.time, -10000);
    for (int e = 0; e < 5; e++) EXPECT_EQ(bassn[0][e], 0);
}

TEST(PassRush, AnUnblockedRushersSackChargesNoBlocker) {
    pass_league();
    srnd(31);
    int sackcount = 0;
    for (int i = 0; i < 400; i++) {
        pass_field(40, 90);
        nom[0] = 0;  // nobody in the line: every rusher comes free
        om[2][1][1] = 1;
        om[1][2][1] = 7;
        clear_play();
        dopass(0, 0);
        sackcount += PTBOX[0][8];
        for (int s = 1; s < 66; s++)
            if (s != om[2][0][0]) { EXPECT_EQ(PPBOX[0][s][8], 0) << "slot " << s; }
    }
    EXPECT_GT(sackcount, 0);
}

TEST(PassRush, ATwoPointTryRunsNoClock) {
    pass_league();
    srnd(8);
    for (int i = 0; i < 600; i++) {
        pass_field(50, 70);
        yd = 97;
        ko = 3;
        tg = 3;
        const int t0 = t;
        called[4] = static_cast<short>(i % 2 ? 101 : 1);
        def = 3;
        dopass(0, 1);
        EXPECT_EQ(t, t0) << "play " << i;
    }
}

TEST(PassRush, AThrowAwayIsAnIncompletePass) {
    pass_league();
    srnd(12);
    for (int pt2 = 0; pt2 <= 1; pt2++) {
        pass_field();
        gain = 7;
        inbound = 1;
        show = 1;
        mem_reset();
        const int qb = om[2][0][0];
        const int t0 = t;
        throwaway(0, pt2);
        show = 0;
        EXPECT_EQ(PPBOX[0][qb][0], 1);
        EXPECT_EQ(PPBOX[0][qb][1], 0);
        EXPECT_EQ(gain, 0);
        EXPECT_EQ(inbound, 0);
        if (pt2) {
            EXPECT_EQ(t, t0);
        } else {
            EXPECT_GE(t0 - t, 3);
            EXPECT_LE(t0 - t, 8);
        }
        EXPECT_TRUE(mem_contains("throws ball away."));
    }
}
