// The throw and its outcome: reads, catches, drops at the catch, interceptions and their
// returns, fouls on the throw, the run after the catch, and the books of every pass play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/gamestate.h"
#include "football/throw.h"
#include "support/passfield.h"

namespace {

// Sums over a run of plays. Throws are counted apart from plays because a pass play can also end
// in a sack or a run, and completion rates must be taken per throw.
struct Tally {
    int plays = 0, throws = 0, comps = 0, ints = 0, brokenup = 0, yards = 0;
};

// The passer's slot, read from the line-up at each call. PPBOX[0][qb()] is his own book: entry 0
// counts throws, 1 completions, 2 yards and 7 interceptions.
int qb() { return om[2][0][0]; }

// Plays n independent pass plays from one seed and adds up their books. prep runs after
// pass_field(), so its ratings are the last ones set before dopass(). Tests that compare two
// settings pass the same seed to both runs, so both start from the same random sequence.
Tally run_plays(int n, unsigned seed, const std::function<void()>& prep, int off = 60, int dfn = 60,
                Cover c = Cover::Zone) {
    Tally T;
    srnd(seed);
    for (int i = 0; i < n; i++) {
        pass_field(off, dfn, c);
        prep();
        dopass(0, 0);
        T.plays++;
        T.throws += PPBOX[0][qb()][0];
        T.comps += PTBOX[0][1];
        T.ints += PTBOX[0][7];
        for (int s = 1; s < 66; s++) T.brokenup += PPBOX[1][s][2];
        T.yards += PTBOX[0][2];
    }
    return T;
}

// A run without throws gives 0.0 instead of dividing by zero. The cast comes before the division,
// which would otherwise be cut to 0 or 1 for most rates.
double rate(int a, int b) { return b ? static_cast<double>(a) / b : 0.0; }

// Quiet protection: nobody gets near the quarterback, so the throw is all that counts.
void clean_pocket() {
    for (int e = 0; e < 4; e++) set_att(1, rusher_slot(e), 10);
    for (int e = 0; e < 5; e++) set_att(0, oline_slot(e), 95);
}

}  // namespace

// Both runs differ only in the passer's attribute 3, 95 against 25. The margin of 0.05 amounts to
// 60 completions in 1200 throws, so a tiny lead by chance is not enough to pass.
TEST(PassThrow, AccuracyCompletesPasses) {
    pass_league();
    const Tally good = run_plays(1200, 1, [] {
        clean_pocket();
        set_att(0, qb(), 3, 95);
    });
    const Tally poor = run_plays(1200, 1, [] {
        clean_pocket();
        set_att(0, qb(), 3, 25);
    });
    EXPECT_GT(rate(good.comps, good.throws), rate(poor.comps, poor.throws) + 0.05);
    EXPECT_GT(good.yards, poor.yards);
}

TEST(PassThrow, TightCoverageBreaksUpPasses) {
    pass_league();
    // Returns a setup function for run_plays(). The inner lambda copies v, because it is called
    // after backs() has returned.
    auto backs = [](int v) {
        return [v] {
            clean_pocket();
            for (int g = 2; g <= 3; g++)
                for (int e = 0; e < ndm[g]; e++) set_att(1, dm[g][e][0], v);
        };
    };
    const Tally tight = run_plays(1200, 2, backs(90));
    const Tally soft = run_plays(1200, 2, backs(30));
    EXPECT_LT(rate(tight.comps, tight.throws), rate(soft.comps, soft.throws) - 0.05);
    EXPECT_GT(tight.brokenup, soft.brokenup);
}

// Rushers and blockers are moved in opposite directions to create the pressure. The rate is taken
// per throw, so sacks do not lower it by themselves; the throws that do get away must be less
// accurate.
TEST(PassThrow, PressureHurtsTheThrow) {
    pass_league();
    auto front = [](int rushv, int blockv) {
        return [=] {
            for (int e = 0; e < 4; e++) set_att(1, rusher_slot(e), rushv);
            for (int e = 0; e < 5; e++) set_att(0, oline_slot(e), blockv);
        };
    };
    const Tally calm = run_plays(1500, 3, front(30, 80));
    const Tally hot = run_plays(1500, 3, front(80, 45));
    EXPECT_LT(rate(hot.comps, hot.throws), rate(calm.comps, calm.throws));
}

TEST(PassThrow, InterceptionsAreBookedAndReturnedFromTheCatch) {
    pass_league();
    srnd(4);
    int ints = 0, tds = 0;
    for (int i = 0; i < 1500; i++) {
        pass_field();
        clean_pocket();
        called[7] = 0;  // a dump, the kind of throw a defender jumps and takes back
        set_att(0, qb(), 3, 0);
        // The worst passer against defenders with attribute 3 at 150 makes interceptions frequent
        // enough to examine. The count of more than 50 at the end keeps the checks inside the loop
        // from passing unused.
        set_att(0, qb(), 6, 0);
        for (int g = 2; g <= 3; g++)
            for (int e = 0; e < ndm[g]; e++) set_att(1, dm[g][e][0], 3, 150);
        dopass(0, 0);
        if (PTBOX[0][7] == 0) continue;
        ints++;
        EXPECT_EQ(INT, 2);
        EXPECT_EQ(TO, 1);
        EXPECT_EQ(inbound, 2);
        EXPECT_EQ(PPBOX[0][qb()][7], 1);
        int pickers = 0;
        // Exactly one defender may be credited, and after the play def must name that same player.
        for (int s = 1; s < 66; s++) pickers += PPBOX[1][s][3];
        EXPECT_EQ(pickers, 1);
        EXPECT_EQ(PPBOX[1][def][3], 1);
        // The play starts at 30 with 10 to go, and gain covers the return as well, measured in the
        // passing side's direction. A return all the way to yd 0 therefore has gain -30 and leaves
        // tg at 40.
        EXPECT_EQ(yd, 30 + gain);
        EXPECT_EQ(tg, 10 - gain);
        EXPECT_GE(yd, 0);
        if (TD == 2) {
            tds++;
            EXPECT_EQ(yd, 0);
            EXPECT_EQ(TOTD, 1);
        } else {
            EXPECT_EQ(TD, 0);
        }
    }
    EXPECT_GT(ints, 50);
    EXPECT_GT(tds, 0);
}

TEST(PassThrow, AnInterceptionInTheEndZoneIsATouchback) {
    pass_league();
    srnd(5);
    int ints = 0;
    for (int i = 0; i < 1500; i++) {
        pass_field();
        clean_pocket();
        // Only 15 yards remain to the goal line at 100, and the called patterns are deep, so
        // interceptions are expected beyond it. This must follow pass_field(), which puts the ball
        // at 30.
        yd = 85;
        called[7] = 9;
        called[9] = 10;
        called[11] = 9;
        set_att(0, qb(), 3, 0);
        for (int g = 2; g <= 3; g++)
            for (int e = 0; e < ndm[g]; e++) set_att(1, dm[g][e][0], 3, 150);
        dopass(0, 0);
        if (PTBOX[0][7] == 0) continue;
        ints++;
        // Positions keep the passing side's scale, so 100 - 80 gives the other side's 20. A return
        // would leave yd elsewhere or set TD.
        EXPECT_EQ(yd, 80);  // the intercepting side's own 20
        EXPECT_EQ(TD, 0);
    }
    EXPECT_GT(ints, 20);
}

TEST(PassThrow, AHailMaryNeedsTheExtraOneInThree) {
    pass_league();
    srnd(6);
    int comps = 0, throws = 0;
    for (int i = 0; i < 1500; i++) {
        pass_field();
        static const short hail[12] = {5, 1, 1, 1, 102, 10, 31, 10, 32, 9, 33, 10};
        // The copy length is the size of called, so hail must have at least as many entries as
        // that array.
        std::memcpy(called, hail, sizeof called);
        HAIL = 1;
        ILLEGALD = 1;  // every throw would be caught otherwise
        dopass(0, 0);
        throws += PPBOX[0][qb()][0];
        comps += PTBOX[0][1];
    }
    EXPECT_EQ(throws, 1500);
    // With catches otherwise certain, the rate shows the one-in-three draw alone. About 500
    // catches are expected in 1500 throws, and the limits allow roughly 405 to 600.
    EXPECT_GT(rate(comps, throws), 0.27);
    EXPECT_LT(rate(comps, throws), 0.40);
}

TEST(PassThrow, AgainstAnIllegalDefenseOnlyAFoulStopsTheCatch) {
    pass_league();
    srnd(7);
    for (int i = 0; i < 800; i++) {
        pass_field();
        ILLEGALD = 1;
        dopass(0, 0);
        // ASSERT ends the test at the first play without a throw, since the checks that follow
        // only make sense for a throw. An incomplete pass is then accepted only with a foul.
        ASSERT_EQ(PPBOX[0][qb()][0], 1) << "play " << i;
        if (PTBOX[0][1] == 0) { EXPECT_NE(foul, 0) << "play " << i; }
        EXPECT_EQ(PTBOX[0][7], 0);
    }
}

TEST(PassThrow, AQuickPatternAlwaysRunsAfterTheCatch) {
    pass_league();
    mem_reset();
    // Returns how many catches ended with no run after them and hands back the number of catches
    // through comps. The caller needs both, as zero dives would mean nothing if no pass had been
    // caught.
    auto downs_at_catch = [](int pattern, int& comps) {
        srnd(8);
        int dives = 0;
        comps = 0;
        for (int i = 0; i < 1500; i++) {
            pass_field();
            clean_pocket();
            called[7] = called[9] = called[11] = static_cast<short>(pattern);
            show = 1;
            // The screen is emptied before each play, so the search below sees this play's text
            // only. It depends on the exact wording: a catch with neither message counts as a
            // dive.
            mem_reset();
            dopass(0, 0);
            if (PTBOX[0][1] == 0 || TD) continue;
            comps++;
            const bool ran = mem_contains("  Tackled") || mem_contains("  Driven out of bounds");
            dives += !ran;
        }
        return dives;
    };
    int c0 = 0, c9 = 0;
    EXPECT_EQ(downs_at_catch(0, c0), 0);
    EXPECT_GT(c0, 300);
    EXPECT_GT(downs_at_catch(9, c9), 0);
    EXPECT_GT(c9, 100);
}

TEST(PassThrow, FallingForwardForTheFirstDown) {
    pass_league();
    srnd(9);
    int comps = 0, moved = 0;
    for (int i = 0; i < 1500; i++) {
        pass_field();
        clean_pocket();
        ko = 3;
        tg = 5;
        called[7] = called[9] = called[11] = 0;  // dumps of 0 to 3 yards
        // Receivers who cannot break a tackle but lean for the marker; sure tacklers.
        for (int e = 0; e < nom[1]; e++) {
            // The three-argument form sets a general level and the next two calls raise single
            // attributes, so it has to come first or it would undo them.
            set_att(0, om[1][e][0], 0);
            set_att(0, om[1][e][0], 3, 90);
            set_att(0, om[1][e][0], 6, 200);
        }
        for (int g = 2; g <= 3; g++)
            for (int e = 0; e < ndm[g]; e++) {
                set_att(1, dm[g][e][0], 2, 60);
                set_att(1, dm[g][e][0], 6, 100);
            }
        dopass(0, 0);
        // Turnovers and fouls can change the final gain for other reasons, so only plain catches
        // are judged.
        if (PTBOX[0][1] == 0 || TO || foul) continue;
        comps++;
        // Three yards out leans to four and then to five; two yards short stays short.
        EXPECT_NE(gain, 3);
        EXPECT_NE(gain, 4);
        // Counts catches ending exactly at the marker, five yards out. Together with the two
        // checks above, which rule out 3 and 4, it shows that the lean really happens.
        moved += gain == 5;
    }
    EXPECT_GT(comps, 200);
    EXPECT_GT(moved, 0);
}

TEST(PassThrow, AnUncoveredReceiverIsNeverIntercepted) {
    pass_league();
    srnd(10);
    int comps = 0;
    for (int i = 0; i < 1000; i++) {
        pass_field(60, 60, Cover::None);
        dopass(0, 0);
        EXPECT_EQ(PTBOX[0][7], 0);
        comps += PTBOX[0][1];
        // With nobody in coverage, no defender may be booked for the throw, whether for breaking
        // it up (entry 2), intercepting it (entry 3) or in entry 6.
        for (int s = 1; s < 66; s++) {
            EXPECT_EQ(PPBOX[1][s][2], 0);
            EXPECT_EQ(PPBOX[1][s][3], 0);
            EXPECT_EQ(PPBOX[1][s][6], 0);
        }
    }
    EXPECT_GT(comps, 500);
}

TEST(PassThrow, ThePlayByPlayNamesTheThrowAndTheCoverage) {
    pass_league();
    srnd(11);
    bool saw_cover = false, saw_none = false;
    for (int i = 0; i < 200 && !(saw_cover && saw_none); i++) {
        // Covered and uncovered plays alternate, and the loop stops once both messages have been
        // seen, with 200 plays as the limit.
        const bool uncovered = i % 2;
        pass_field(60, 60, uncovered ? Cover::None : Cover::Zone);
        clean_pocket();
        show = 1;
        mem_reset();
        dopass(0, 0);
        if (PPBOX[0][qb()][0] == 0) continue;
        EXPECT_TRUE(mem_contains(" throws ")) << mem_screen();
        if (uncovered) {
            saw_none |= mem_contains("  Coverage: none");
        } else {
            // The text for no coverage also contains "  Coverage: ", so it has to be excluded
            // explicitly.
            saw_cover |= mem_contains("  Coverage: ") && !mem_contains("  Coverage: none");
        }
    }
    EXPECT_TRUE(saw_cover);
    EXPECT_TRUE(saw_none);
}

// Whatever happens on a pass play, the books agree with the ball.
TEST(PassThrow, EveryPassPlayKeepsItsBooks) {
    pass_league();
    srnd(12);
    for (int i = 0; i < 3000; i++) {
        // Ratings range from 30 to 89 for each side. The cast relies on the coverage kinds being
        // numbered 0 to 2.
        pass_field(30 + R() % 60, 30 + R() % 60, static_cast<Cover>(R() % 3));
        const int y0 = 1 + R() % 98;
        yd = static_cast<short>(y0);
        ko = static_cast<short>(1 + R() % 4);
        // The distance to go is capped at the goal line: from 95, a draw of 12 becomes 5.
        tg = static_cast<short>(std::min(1 + R() % 15, 100 - y0));
        // dopass() changes tg, so the starting value is saved for the comparison afterwards, as y0
        // and t0 are.
        const int tg0 = tg;
        static const short drops[3] = {1, 3, 4};
        called[4] = static_cast<short>(drops[R() % 3] + (R() % 2 ? 100 : 0));
        if (R() % 8 == 0) called[5] = 11;
        if (R() % 10 == 0) {
            called[5] = 12;
            called[6] = 11;
        }
        def = static_cast<short>(R() % 2 ? 3 : 0);
        const int t0 = t;
        dopass(0, 0);
        const short* Q = PPBOX[0][qb()];
        // A sack is also booked in the passer's entry 4, so it must be ruled out before calling
        // the play a run. The three flags add up as integers, and exactly one has to be set.
        const bool sacked = PTBOX[0][8] == 1, threw = Q[0] == 1, ran = Q[4] == 1 && !sacked;
        ASSERT_EQ(PTBOX[0][0], 1);
        ASSERT_EQ(sacked + threw + ran, 1) << "play " << i;
        int catches = 0, recyds = 0, targets = 0;
        // The passer is left out because his entries 0 to 2 hold throws, completions and passing
        // yards, while for his teammates they hold targets, catches and receiving yards.
        for (int s = 1; s < 66; s++)
            if (s != qb()) {
                catches += PPBOX[0][s][1];
                recyds += PPBOX[0][s][2];
                targets += PPBOX[0][s][0];
            }
        EXPECT_EQ(catches, PTBOX[0][1]);
        EXPECT_EQ(Q[1], PTBOX[0][1]);
        EXPECT_LE(targets, 1);
        if (PTBOX[0][1]) {
            EXPECT_EQ(Q[2], PTBOX[0][2]);
            EXPECT_EQ(recyds, PTBOX[0][2]);
        }
        if (sacked || ran) { EXPECT_EQ(PTBOX[0][2], Q[5]); }
        if (PTBOX[0][7]) { EXPECT_EQ(INT, 2); }
        if (TD == 1) { EXPECT_EQ(yd, 100); }
        // TD is 1 when the offense scores, at 100, and 2 when the defense does, at 0. The second
        // case also requires a turnover.
        if (TD == 2) {
            EXPECT_EQ(yd, 0);
            EXPECT_EQ(TO, 1);
        }
        // Together with the lower bound checked below, this fixes yd at exactly 0.
        if (SF) { EXPECT_LE(yd, 0); }
        // The plain sum holds only while the offense keeps the ball, since a touchback, for
        // example, moves yd to 80. From 45 with 10 to go, a gain of 7 must leave yd at 52 and tg
        // at 3.
        if (!TO && TD == 0) {
            EXPECT_EQ(yd, y0 + gain) << "play " << i;
            EXPECT_EQ(tg, tg0 - gain) << "play " << i;
        }
        EXPECT_GE(yd, 0);
        EXPECT_LE(yd, 100);
        EXPECT_LT(t, t0);
        EXPECT_TRUE(inbound >= 0 && inbound <= 2);
    }
}
