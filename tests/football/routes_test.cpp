// Routes against coverage: depth, lanes, who covers, separation, and the catch and
// interception chances that come out of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "base/globals.h"
#include "base/rnd.h"
#include "football/gamestate.h"
#include "football/routes.h"
#include "support/passfield.h"

namespace {

// The generator is reseeded with 77 on each call, so two means that are compared start from the
// same random stream and differ through the arguments rather than through luck. The tests below
// pass z as 0 for man, 1 for a heavy zone and 2 for a loose one.
double mean_sep(int slot, int g, int z, int n = 3000) {
    srnd(77);
    long sum = 0;
    for (int i = 0; i < n; i++) sum += getsep(0, slot, g, z);
    return static_cast<double>(sum) / n;
}

// Mean completion chance of receiver 0 on pattern p over seeded evaluations.
double mean_rp(int p, Cover c, int n = 1500) {
    // Seeding once, outside the loop, lets the n evaluations run on through one stream while each
    // call still begins at the same point.
    srnd(5);
    long sum = 0;
    for (int i = 0; i < n; i++) {
        pass_field(60, 60, c);
        // The pattern goes in after pass_field has laid out the field, so the set-up cannot
        // overwrite it; the other tests keep this order too.
        called[7] = static_cast<short>(p);
        Coverage cv;
        cover(0, 0, -10000, cv);
        sum += cv.rp;
    }
    return static_cast<double>(sum) / n;
}

}  // namespace

TEST(RouteSeparation, DeeperRoutesSeparateMoreAgainstMan) {
    pass_league();
    pass_field();
    const int wr = om[1][0][0];
    set_att(0, wr, 80);
    EXPECT_EQ(getsep(0, wr, 0, 0), 0);  // nothing behind the line
    // Starting at -1 lets the first depth pass even with a mean of 0; the real comparisons are 8
    // against 3, 15 against 8 and 25 against 15.
    double prev = -1;
    for (int g : {3, 8, 15, 25}) {
        const double m = mean_sep(wr, g, 0);
        EXPECT_GT(m, prev) << "depth " << g;
        prev = m;
    }
}

TEST(RouteSeparation, SpeedCountsMostInManAndLeastInLooseZones) {
    pass_league();
    pass_field();
    const int fast = om[1][0][0], smart = om[1][1][0];
    // The two receivers are mirror images, 90 and 20 in attributes 0 and 6 against 20 and 90.
    // Subtracting their means therefore shows how much more a coverage weighs the first attribute
    // than the second; equal weights cancel out to about 0.
    set_att(0, fast, 0, 90);
    set_att(0, fast, 6, 20);
    set_att(0, smart, 0, 20);
    set_att(0, smart, 6, 90);
    const double man = mean_sep(fast, 15, 0) - mean_sep(smart, 15, 0);
    const double heavy = mean_sep(fast, 15, 1) - mean_sep(smart, 15, 1);
    const double loose = mean_sep(fast, 15, 2) - mean_sep(smart, 15, 2);
    EXPECT_GT(man, heavy);
    EXPECT_GT(heavy, loose);
    EXPECT_LT(std::fabs(loose), 1.0);  // a loose zone weighs speed and reading alike
}

TEST(RouteDepth, ShortRoutesReachTheMarkerOnLateDowns) {
    pass_league();
    srnd(12);
    std::set<int> seen1, seen3;
    for (int i = 0; i < 300; i++) {
        pass_field();
        called[7] = 1;  // quick in: 4 to 8 yards
        Coverage cv;
        cover(0, 0, -10000, cv);
        seen1.insert(cv.gain);
        pass_field();
        called[7] = 1;
        // Third and 7 raises the shortest depth from 4 to 7, which leaves only 7 and 8 of the
        // pattern's five depths.
        ko = 3;
        tg = 7;
        cover(0, 0, -10000, cv);
        seen3.insert(cv.gain);
    }
    // Comparing whole sets checks two things at once: no depth falls outside the range, and every
    // depth in it turns up within the 300 tries.
    EXPECT_EQ(seen1, std::set<int>({4, 5, 6, 7, 8}));
    EXPECT_EQ(seen3, std::set<int>({7, 8}));
}

TEST(RouteDepth, APostOnFourthAndFiftyStopsAtForty) {
    pass_league();
    srnd(13);
    int at40 = 0;
    for (int i = 0; i < 300; i++) {
        pass_field();
        called[7] = 9;
        ko = 4;
        tg = 50;
        Coverage cv;
        cover(0, 0, -10000, cv);
        EXPECT_GE(cv.gain, 20);
        EXPECT_LE(cv.gain, 40);
        at40 += cv.gain == 40;
    }
    // The bounds in the loop would also hold if the route always stopped short of 40, so at least
    // one has to land exactly on the cap.
    EXPECT_GT(at40, 0);
}

TEST(RouteDepth, NeverPastTheBackOfTheEndZone) {
    pass_league();
    srnd(14);
    for (int i = 0; i < 300; i++) {
        pass_field();
        yd = 95;
        called[7] = 10;
        Coverage cv;
        cover(0, 0, -10000, cv);
        EXPECT_LE(yd + cv.gain, 109);
        EXPECT_GE(yd + cv.gain, 105);
    }
}

TEST(RouteDepth, AScreenIsThrownBehindTheLineAndLikesAnUnsuspectingDefense) {
    pass_league();
    srnd(15);
    for (int i = 0; i < 200; i++) {
        pass_field();
        called[5] = 12;
        called[6] = 11;
        rcvnum[0] = 3;
        const unsigned seed = 1000 + i;
        Coverage a, b;
        // Both calls use the same field and the same seed, which leaves scrn as the only
        // difference between a and b.
        srnd(seed);
        scrn = 1.0f;
        cover(0, 0, -10000, a);
        srnd(seed);
        scrn = 0.0f;
        cover(0, 0, -10000, b);
        EXPECT_TRUE(a.gain == -2 || a.gain == -3) << a.gain;
        EXPECT_GE(a.rp, b.rp);
        EXPECT_LE(a.ip, b.ip);
    }
}

TEST(RouteCoverage, ManCoverageHelpCrowdsTheReceiver) {
    pass_league();
    // The tailback on a quick in ends in the middle (lane 0), man-covered by a linebacker.
    auto setup = [](bool help) {
        pass_field(60, 0, Cover::Man);
        called[6] = 11;
        called[7] = 1;
        rcvnum[0] = 3;
        // With groups 3 and 4 emptied, the second defender counted in the helped case can only
        // come from mzone[0], the one setting that help changes.
        ndm[3] = ndm[4] = 0;
        mzone[0] = help ? 1 : 0;
        mzone[1] = 2;
        // A receiver and passer far beyond the coverage: the catch chance is at its top.
        set_att(0, om[2][0][0], 3, 2000);
        set_att(0, om[2][1][0], 3, 2000);
    };
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        Coverage alone, helped;
        setup(false);
        srnd(seed);
        cover(0, 0, -10000, alone);
        setup(true);
        srnd(seed);
        cover(0, 0, -10000, helped);
        EXPECT_EQ(alone.rt, 0);
        EXPECT_EQ(alone.nd, 1);
        EXPECT_EQ(helped.nd, 2);
        // W goes from 1.3 to 2.1: the crowding cost grows from trunc((1.3/1.25 - 1) * 150
        // + 0.5) = 6 to trunc((2.1/1.25 - 1) * 150 + 0.5) = 102.
        EXPECT_NEAR(alone.rp - helped.rp, 102 - 6, 1);
        EXPECT_GT(helped.ip, alone.ip + 40);
        EXPECT_NE(alone.dp, 0);
    }
}

TEST(RouteCoverage, ZonesTakeANeighbourOnlyWithSixUnderneath) {
    pass_league();
    for (unsigned seed : {1u, 2u, 3u}) {
        pass_field();
        called[7] = 0;  // a dump: inside every short zone, short of the deep ones
        Coverage five, six;
        srnd(seed);
        cover(0, 0, -10000, five);
        pass_field();
        called[7] = 0;
        // A lineman drops into coverage as a sixth underneath player.
        short* e = dm[2][ndm[2]++];
        // The row was already added to ndm[2] when e was taken, so its fields must be filled
        // before cover reads the group. Field 0 is the player's slot, field 1 his place across the
        // field and field 3 his position.
        e[0] = rusher_slot(1);
        e[1] = 25;
        e[2] = 1;
        e[3] = POS_DT;
        srnd(seed);
        cover(0, 0, -10000, six);
        EXPECT_EQ(five.nd, 1);
        EXPECT_EQ(six.nd, 2);
    }
}

TEST(RouteCoverage, DeepPatternsAreHarderToComplete) {
    pass_league();
    const double quick = mean_rp(0, Cover::Zone);
    const double medium = mean_rp(5, Cover::Zone);
    const double deep = mean_rp(9, Cover::Zone);
    EXPECT_GT(quick, medium);
    EXPECT_GT(medium, deep);
}

TEST(RouteCoverage, FasterReceiversGetOpenMoreOften) {
    pass_league();
    auto rp_with = [](int speed) {
        srnd(21);
        long sum = 0;
        for (int i = 0; i < 1500; i++) {
            pass_field(60, 60, Cover::Man);
            called[7] = 5;
            // Only the speed differs between the three calls of this lambda, since each one
            // reseeds with 21 and rebuilds the same field.
            set_att(0, om[1][0][0], 0, speed);
            Coverage cv;
            cover(0, 0, -10000, cv);
            sum += cv.rp;
        }
        return sum / 1500.0;
    };
    // The margin of 5 is on a scale where an unstoppable throw scores 1000, so it asks for half a
    // percentage point.
    EXPECT_GT(rp_with(90), rp_with(60) + 5);
    EXPECT_GT(rp_with(60), rp_with(30) + 5);
}

TEST(RouteCoverage, PressureCutsTheCatchAndFeedsTheInterception) {
    pass_league();
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        Coverage calm, hurried;
        pass_field();
        srnd(seed);
        cover(0, 1, -10000, calm);
        pass_field();
        srnd(seed);
        // The third argument carries the pressure: -10000 amounts to none, 400 to a hurried throw.
        cover(0, 1, 400, hurried);
        // Equal depths under the same seed show that pressure leaves the route alone, so the
        // changes in rp and ip are not caused by a longer or shorter throw.
        EXPECT_EQ(calm.gain, hurried.gain);
        EXPECT_LT(hurried.rp, calm.rp);
        EXPECT_GE(hurried.ip, calm.ip);
    }
}

TEST(RouteCoverage, NobodyCoveringMeansNoInterception) {
    pass_league();
    srnd(6);
    for (int i = 0; i < 100; i++) {
        pass_field(60, 60, Cover::None);
        Coverage cv;
        cover(0, i % 3, -10000, cv);
        EXPECT_EQ(cv.dp, 0);
        EXPECT_EQ(cv.ip, 0);
        // nd is 1 even though nobody covers, so it cannot tell whether a defender is there; dp
        // being 0 does.
        EXPECT_EQ(cv.nd, 1);
    }
}

TEST(RouteCoverage, AnIllegalDefenseCannotStopTheThrow) {
    pass_league();
    srnd(7);
    for (int i = 0; i < 50; i++) {
        pass_field();
        ILLEGALD = 1;
        Coverage cv;
        // Pressure of 300 is applied on purpose: the illegal defense has to override it as well as
        // the coverage.
        cover(0, i % 3, 300, cv);
        EXPECT_EQ(cv.rp, 1000);
        EXPECT_EQ(cv.ip, 0);
    }
}

TEST(RouteCoverage, LanesAfterTheBreak) {
    pass_league();
    srnd(8);
    struct Case {
        int i, pattern, lane;
    };
    // WR1 starts at -4, WR2 at -3, the tight end at -2.
    const Case cases[] = {{0, 1, -3}, {0, 4, -4}, {0, 0, -4}, {1, 5, -2}, {1, 8, -4}, {2, 9, -1}, {2, 10, -3}};
    // Lane 0 is the middle. Patterns 1, 5 and 9 end one lane nearer to it, 8 and 10 one lane
    // further out, and 0 and 4 leave WR1 at -4.
    for (const Case& c : cases) {
        pass_field();
        // Patterns sit in every second element from called[7], so the tight end, receiver 2, reads
        // his from called[11].
        called[7 + 2 * c.i] = static_cast<short>(c.pattern);
        Coverage cv;
        cover(0, c.i, -10000, cv);
        EXPECT_EQ(cv.rt, c.lane) << "receiver " << c.i << " pattern " << c.pattern;
    }
}
