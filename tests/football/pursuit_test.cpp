// The open field: pursuit geometry, the chase, lead blockers, blocks and tackles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/gamestate.h"
#include "football/pursuit.h"
#include "support/passfield.h"
#include "support/runfield.h"

namespace {

constexpr int OFF = 0, DEF = 1;

// ---- geometry ---------------------------------------------------------------------------

// Follows a plan for time T from p (the legs in order, each for at most its own time).
RunPoint follow(RunPoint p, const RunPlan& pl, float T) {
    const float t1 = std::fmin(T, pl.t1);
    const float a1 = pl.a1 * 3.14159265f / 180, a2 = pl.a2 * 3.14159265f / 180;
    if (t1 > 0) {
        p.x += std::cos(a1) * p.s * t1;
        p.y += std::sin(a1) * p.s * t1;
    }
    const float t2 = std::fmin(T - pl.t1, pl.t2);
    if (t2 > 0) {
        p.x += std::cos(a2) * p.s * t2;
        p.y += std::sin(a2) * p.s * t2;
    }
    return p;
}

TEST(PursuitGeometry, EveryPlanThatCatchesHimEndsOnTheCarrier) {
    const float offsets_x[] = {-18, -7, -2.5f, 0, 0.5f, 3, 9, 21};
    const float offsets_y[] = {-12, -4, -0.5f, 0, 2, 6, 14, 30};
    const float speeds[] = {1000, 1040, 1100};
    int checked = 0;
    for (int j = 0; j < 3; j++)
        for (float ox : offsets_x)
            for (float oy : offsets_y)
                for (float ts : speeds) {
                    const RunPoint rp{-4, 3, 1050};
                    const RunPoint tp{rp.x + ox, rp.y + oy, ts};
                    RunPlan pl;
                    const float T = getrtime(tp, rp, j, pl);
                    EXPECT_NEAR(T, pl.t1 + pl.t2, 1e-6f);
                    if (T >= 10000) continue;
                    EXPECT_GE(pl.t1, -1e-6f);
                    EXPECT_GE(pl.t2, -1e-6f);
                    const float dir = (j - 1) * 0.70710678f;
                    const float up = j == 1 ? 1.0f : 0.70710678f;
                    const RunPoint carrier{rp.x + dir * rp.s * T, rp.y + up * rp.s * T, rp.s};
                    const RunPoint got = follow(tp, pl, T);
                    const float dist = std::hypot(got.x - carrier.x, got.y - carrier.y);
                    EXPECT_LE(dist, 1.5f) << "j " << j << " from (" << ox << ", " << oy
                                          << ") speed " << ts << " time " << T;
                    checked++;
                }
    EXPECT_GT(checked, 300);
}

TEST(PursuitGeometry, ChaseFromBehindOnlyWhenFaster) {
    RunPlan pl;
    const RunPoint carrier{0, 10, 1050};
    EXPECT_GE(getrtime({0, 2, 1050}, carrier, 1, pl), 100000.0f);  // just as fast: never
    EXPECT_GE(getrtime({0, 2, 1000}, carrier, 1, pl), 100000.0f);
    const float t = getrtime({0, 2, 1100}, carrier, 1, pl);
    // gap 8 yards less a yard of reach, closed at 50 a unit of time
    EXPECT_NEAR(t, 7.0f / (1 - 1050.0f / 1100) / 1100, 1e-4f);
    EXPECT_EQ(pl.a1, 90.0f);
    // head on: both close the gap
    const float h = getrtime({0, 30, 1000}, carrier, 1, pl);
    EXPECT_NEAR(h, 19.0f / (1050.0f / 1000 + 1) / 1000, 1e-5f);
    EXPECT_EQ(pl.a1, 270.0f);
    // within reach: nothing to run
    EXPECT_EQ(getrtime({0.5f, 10.5f, 1000}, carrier, 1, pl), 0.0f);
}

TEST(PursuitGeometry, RotateTurnsByFortyFiveDegrees) {
    RunPoint p{-0.70710678f, 0.70710678f, 1000};
    rotate(p, -1);
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);
    RunPoint q{3, -7, 1000};
    rotate(q, 1);
    rotate(q, -1);
    EXPECT_NEAR(q.x, 3, 1e-3f);
    EXPECT_NEAR(q.y, -7, 1e-3f);
}

// ---- the chase on the field ---------------------------------------------------------------

class Pursuit : public ::testing::Test {
protected:
    void SetUp() override {
        pass_league();
        mem_reset();
        run_field();
        // nobody leads the way unless a test asks for it
        om[1][1][1] = 1;
        om[2][1][1] = 1;
    }
    int carrier() const { return om[2][2][0]; }
    // Only the defenders of dm group g entries listed stay on the field.
    void only_deep(int keep) {
        ndm[0] = ndm[1] = ndm[2] = 0;
        ndm[3] = static_cast<short>(keep);
    }
    void as_catch() {
        ptype = 2;
        called[5] = 10;
    }
};

TEST_F(Pursuit, CarrierWhoOutrunsThePursuitScores) {
    as_catch();
    only_deep(1);
    const int safety = dm[3][0][0];
    set_att(OFF, carrier(), 0, 100);
    set_att(DEF, safety, 0, 0);
    for (unsigned s = 1; s <= 20; s++) {
        srnd(s);
        // the safety who missed at the catch trails the play and never catches up
        EXPECT_EQ(dfrun(OFF, carrier(), 0, 8.0f, safety, OpenField::Catch), 100);
    }
    ndm[3] = 0;
    EXPECT_EQ(dfrun(OFF, carrier(), 0, 8.0f, 0, OpenField::Catch), 100);  // nobody left
    // On a run the rushers were beaten at the line: with nobody behind them he is gone.
    ptype = 1;
    called[5] = 0;
    ndm[0] = 4;
    EXPECT_EQ(dfrun(OFF, carrier(), 0, -2.0f, 0, OpenField::Run), 100);
}

TEST_F(Pursuit, SurroundedCarrierIsTackled) {
    set_att(OFF, carrier(), 0);
    for (int g = 2; g < 4; g++)
        for (int e = 0; e < ndm[g]; e++) set_att(DEF, dm[g][e][0], 100);
    for (unsigned s = 1; s <= 40; s++) {
        srnd(s);
        next_run();
        const int g = dfrun(OFF, carrier(), 0, -2.0f, 0, OpenField::Run);
        EXPECT_LE(g, 6) << s;
        EXPECT_GE(g, -2) << s;  // never behind the spot he started from
        ASSERT_NE(def, 0);
        bool linebacker = false;
        for (int e = 0; e < ndm[2]; e++)
            if (dm[2][e][0] == def && dm[2][e][3] != POS_CB) linebacker = true;
        EXPECT_TRUE(linebacker) << s;
        EXPECT_EQ(inbound, 1);
        EXPECT_EQ(PPBOX[DEF][def][0], 1);
        EXPECT_EQ(PPBOX[DEF][def][1], 1);
        EXPECT_EQ(PPBOX[DEF][def][7], g < 0 ? 1 : 0);
    }
}

TEST_F(Pursuit, RunAfterTheCatchNeverEndsBehindTheCatch) {
    as_catch();
    set_att(OFF, carrier(), 0);
    for (int g = 2; g < 4; g++)
        for (int e = 0; e < ndm[g]; e++) set_att(DEF, dm[g][e][0], 100);
    for (unsigned s = 1; s <= 40; s++) {
        srnd(s);
        next_run();
        EXPECT_GE(dfrun(OFF, carrier(), 1, 7.4f, -dm[2][3][0], OpenField::Catch), 7) << s;
    }
}

TEST_F(Pursuit, ClockWishTakesHimOutOfBounds) {
    as_catch();
    int out[2] = {0, 0}, tackled[2] = {0, 0};
    for (int wish = 0; wish < 2; wish++)
        for (unsigned s = 1; s <= 60; s++) {
            srnd(s);
            next_run();
            timeo = static_cast<short>(wish);
            const int g = dfrun(OFF, om[1][2][0], 4, 6.0f, 0, OpenField::Catch);
            if (g >= 100 - yd) continue;
            tackled[wish]++;
            if (inbound == 0) out[wish]++;
        }
    timeo = 0;
    ASSERT_GT(tackled[1], 40);
    EXPECT_EQ(out[1], tackled[1]);  // heading for the sideline he always gets out
    EXPECT_LT(out[0], tackled[0]);
}

TEST_F(Pursuit, LeadBlockersTakePursuersOnFirst) {
    om[2][1][1] = 0;  // the fullback leads
    show = 1;
    int blocks = 0;
    for (unsigned s = 1; s <= 30; s++) {
        srnd(s);
        mem_reset();
        next_run();
        dfrun(OFF, carrier(), 0, -2.0f, 0, OpenField::Run);
        const int fb = om[2][1][0];
        EXPECT_LE(PPBOX[OFF][fb][10], 1);  // one pursuer at most for each blocker
        EXPECT_LE(PPBOX[OFF][fb][9], PPBOX[OFF][fb][10]);
        if (PPBOX[OFF][fb][10]) {
            blocks++;
            if (PPBOX[OFF][fb][9]) {
                EXPECT_TRUE(mem_contains("blocked by")) << s;
            }
        }
    }
    EXPECT_GT(blocks, 10);
}

// The weak-side receivers are counted back from the formation's last receiver: with two backs
// in the set there are three receivers, and the weak wide receiver (entry 2) takes the
// cornerback over him, never an entry past the last receiver.
TEST_F(Pursuit, WeakSideReceiverBlocksFromTheRealReceiverCount) {
    ASSERT_EQ(nom[1], 3);
    ASSERT_EQ(ndm[2], 5);
    const int past[2] = {slot_at(OFF, POS_WR, 3), slot_at(OFF, POS_WR, 4)};
    om[1][3][0] = static_cast<short>(past[0]);  // stale entries beyond the receivers
    om[1][4][0] = static_cast<short>(past[1]);
    const int weak_wr = om[1][2][0], strong_wr = om[1][0][0];
    for (int x0 : {2, -2}) {
        for (unsigned s = 1; s <= 10; s++) {
            srnd(s);
            next_run();
            dfrun(OFF, carrier(), x0, -2.0f, 0, OpenField::Run);
            EXPECT_EQ(PPBOX[OFF][x0 > 0 ? weak_wr : strong_wr][10], 1) << x0;
            EXPECT_EQ(PPBOX[OFF][x0 > 0 ? strong_wr : weak_wr][10], 0) << x0;
            EXPECT_EQ(PPBOX[OFF][past[0]][10], 0);
            EXPECT_EQ(PPBOX[OFF][past[1]][10], 0);
        }
    }
    // After a catch nobody blocks the coverage downfield.
    as_catch();
    next_run();
    dfrun(OFF, om[1][1][0], 0, 5.0f, 0, OpenField::Catch);
    EXPECT_EQ(PPBOX[OFF][weak_wr][10] + PPBOX[OFF][strong_wr][10], 0);
}

TEST_F(Pursuit, KindFollowsThePlay) {
    ptype = 1;
    EXPECT_EQ(openfield_kind(OFF, carrier()), OpenField::Run);
    ptype = 2;
    EXPECT_EQ(openfield_kind(OFF, om[2][0][0]), OpenField::Scramble);
    EXPECT_EQ(openfield_kind(OFF, om[1][0][0]), OpenField::Catch);
}

TEST_F(Pursuit, SameSeedSameChase) {
    as_catch();
    short first[2][66][14];
    int g0 = 0, d0 = 0;
    for (int round = 0; round < 2; round++) {
        srnd(99);
        next_run();
        const int g = dfrun(OFF, om[1][0][0], -4, 9.0f, -dm[2][0][0], OpenField::Catch);
        if (round == 0) {
            std::memcpy(first, PPBOX, sizeof first);
            g0 = g;
            d0 = def;
        } else {
            EXPECT_EQ(g, g0);
            EXPECT_EQ(def, d0);
            EXPECT_EQ(std::memcmp(first, PPBOX, sizeof first), 0);
        }
    }
}

// ---- lead blockers, blocks and tackles ------------------------------------------------------

TEST_F(Pursuit, LeadBlockersOfTheSetStrongestFirst) {
    om[1][1][1] = 0;
    om[2][1][1] = 0;
    const int te = om[1][1][0], fb = om[2][1][0];
    set_att(OFF, fb, 90);
    set_att(OFF, te, 50);
    short ld[8];
    srnd(1);
    setlead(OFF, carrier(), -1, ld);  // toward the tight end's side
    ASSERT_EQ(ld[0], 2);
    EXPECT_EQ(ld[1], fb);
    EXPECT_EQ(ld[2], te);
    setlead(OFF, carrier(), 2, ld);  // away from him: the fullback alone
    ASSERT_EQ(ld[0], 1);
    EXPECT_EQ(ld[1], fb);
    om[2][2][1] = 0;  // the carrier himself is never his own blocker
    setlead(OFF, carrier(), 1, ld);
    for (int i = 1; i <= ld[0]; i++) EXPECT_NE(ld[i], carrier());
    called[5] = 10;
    setscreen(OFF, ld, 0);
    EXPECT_EQ(ld[0], 0);  // no screen, no screen blockers
}

TEST_F(Pursuit, BlocksGoToTheStrongerMan) {
    const int b = om[2][1][0], d = dm[2][2][0];
    int won[2] = {0, 0}, driven[2] = {0, 0};
    for (int strong = 0; strong < 2; strong++) {
        set_att(OFF, b, strong ? 100 : 30);
        set_att(DEF, d, strong ? 30 : 100);
        std::memset(PPBOX, 0, sizeof PPBOX);
        srnd(5);
        for (int i = 0; i < 200; i++) {
            const int r = dfblock(OFF, b, d, 1.0f, false);
            ASSERT_GE(r, 0);
            ASSERT_LE(r, 2);
            if (r == 2) driven[strong]++;
        }
        EXPECT_EQ(PPBOX[OFF][b][10], 200);
        won[strong] = PPBOX[OFF][b][9];
    }
    EXPECT_GT(won[1], won[0] + 100);
    EXPECT_GT(driven[1], driven[0]);
    EXPECT_EQ(dfblock(OFF, b, d, 0.0f, false), 0);  // no effect, no block
    EXPECT_EQ(PPBOX[OFF][b][10], 200);
}

TEST_F(Pursuit, TiredCarrierGoesDownMoreEasily) {
    const int c = carrier(), d = dm[2][2][0];
    NBT = 0;
    int made[2] = {0, 0};
    const float depth[2] = {0.0f, 25.0f};
    for (int k = 0; k < 2; k++) {
        srnd(12);
        for (int i = 0; i < 1000; i++) made[k] += tackle(OFF, d, c, 1, 0, depth[k]);
    }
    EXPECT_GT(made[1], made[0] + 100);
    // No defender there: a miss, and no draw is taken.
    srnd(4);
    EXPECT_EQ(tackle(OFF, 0, c, 1, 1, 0.0f), 0);
    const int next = R();
    srnd(4);
    EXPECT_EQ(next, R());
}

TEST_F(Pursuit, MissedTackleIsShown) {
    show = 1;
    set_att(OFF, carrier(), 200);
    const int d = dm[2][2][0];
    set_att(DEF, d, 0);
    srnd(3);
    int missed = 0;
    for (int i = 0; i < 20; i++) {
        mem_reset();
        if (!tackle(OFF, d, carrier(), 1, 0, 0.0f)) {
            missed++;
            const std::string name = surname(sideplr(DEF, d));
            EXPECT_TRUE(mem_contains(name + " (ILB).")) << mem_screen();
        }
    }
    EXPECT_GT(missed, 15);
}

}  // namespace
