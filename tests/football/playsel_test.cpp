// Play selection inside the called package: the balancing draws, the option use with its
// in-game learning, the automatic pick and the filling of the call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "base/globals.h"
#include "base/rnd.h"
#include "football/base/playfile.h"
#include "football/gamestate.h"
#include "football/playbook.h"
#include "football/playsel.h"
#include "support/calls.h"
#include "support/games.h"

namespace {

enum Opt { FBRUN = 0, MIDDLE, TEPASS, RBPASS, LONGPASS, DRAWS, MISD, REVERSES, OPTIONS, PLAYACT, SCREENS, ROLLOUT };

class Selection : public ::testing::Test {
protected:
    void SetUp() override {
        calling_game();
        osit = 0;
        ofsit = 0;
    }
    // Kinds (called[5]) of n automatic picks from package pk with run share rp.
    std::map<int, int> kinds(int pk, float rp, int n) {
        std::map<int, int> c;
        opkg = static_cast<short>(pk);
        for (int i = 0; i < n; i++) {
            setcalled(0, -1, rp);
            c[called[5]]++;
        }
        return c;
    }
    // First ball carriers or receivers (called[6]) of n automatic picks.
    std::map<int, int> firsts(int pk, float rp, int n) {
        std::map<int, int> c;
        opkg = static_cast<short>(pk);
        for (int i = 0; i < n; i++) {
            setcalled(0, -1, rp);
            c[called[6]]++;
        }
        return c;
    }
};

// ---- the balancing generator ------------------------------------------------------------

TEST_F(Selection, BalancedDrawsKeepTheRealisedFrequencyOnTarget) {
    srnd(1);
    int events = 0;
    double worst = 0;
    const int n = 2000;
    for (int i = 0; i < n; i++) {
        const short v = getRNDM(0, 5, 300);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 999);
        if (v < 300) events++;
        worst = std::max(worst, std::fabs(rndmsum(0, 0, 5)));
    }
    // Independent draws would miss by about 10 events; the balancing keeps the running sum
    // of (outcome - odds), which is the miss itself, within a few events all along.
    EXPECT_NEAR(events, 0.3 * n, 3);
    EXPECT_LT(worst, 3.0);
    EXPECT_NEAR(rndmsum(0, 0, 5), events - 0.3 * n, 1e-6);
    // Certain and impossible events leave the sum alone.
    const double before = rndmsum(0, 0, 6);
    for (int i = 0; i < 50; i++) {
        EXPECT_LT(getRNDM(0, 6, 1000), 1000);
        EXPECT_GE(getRNDM(0, 6, 0), 0);
    }
    EXPECT_DOUBLE_EQ(rndmsum(0, 0, 6), before);
}

TEST_F(Selection, TheMatchupKeepsItsBalancingSums) {
    srnd(2);
    for (int i = 0; i < 7; i++) getRNDM(0, 0, 500);
    for (int i = 0; i < 3; i++) getRNDM(1, 0, 900);
    const double s0 = rndmsum(0, 0, 0), s1 = rndmsum(1, 0, 0);
    ASSERT_NE(s0, 0);
    ASSERT_NE(s1, 0);
    // The same two teams meet again: the sums go on.
    game_state(0, 1);
    getRNDM(0, 1, 500);
    EXPECT_DOUBLE_EQ(rndmsum(0, 0, 0), s0);
    // With the sides changed each team keeps its own.
    game_state(1, 0);
    getRNDM(0, 1, 500);
    EXPECT_DOUBLE_EQ(rndmsum(0, 0, 0), s1);
    EXPECT_DOUBLE_EQ(rndmsum(1, 0, 0), s0);
    // A new matchup starts from nothing.
    game_state(0, 2);
    getRNDM(0, 1, 500);
    EXPECT_DOUBLE_EQ(rndmsum(0, 0, 0), 0);
    EXPECT_DOUBLE_EQ(rndmsum(1, 0, 0), 0);
}

// ---- option use -------------------------------------------------------------------------

TEST_F(Selection, OptionUseBlendsBaseUseLearningAndScore) {
    struct Case {
        const char* what;
        int base, prefer, callalter;
        float ssit;
        short blowout;
        short e[4];  // option (sum, count), group (sum, count)
        float use;
    };
    // With call alteration 0 the base use stands; with 4 (weight 2/3) the learned ratio
    // L = group count x option average / group sum - 0.5 takes over.
    const Case cases[] = {
        {"base use normal", 2, 2, 0, 0, 0, {8, 4, 8, 4}, 0.5f},
        {"base use most", 4, 2, 0, 0, 0, {16, 4, 8, 4}, 1.0f},
        {"never used", 0, 2, 4, 0, 0, {40, 4, 8, 4}, 0.0f},
        {"learned: the option does well", 2, 2, 4, 0, 0, {12, 4, 8, 4}, 0.5f / 3 + (2 / 3.0f) * 1.0f},
        {"learned: the option does badly", 2, 2, 4, 0, 0, {2, 4, 8, 4}, 0.5f / 3},
        {"preferred ahead, trailing", 2, 0, 0, -1.0f, 0, {8, 4, 8, 4}, 0.0f},
        {"preferred behind, trailing", 2, 4, 0, -1.0f, 0, {8, 4, 8, 4}, 1.0f},
        {"preferred ahead, leading", 2, 0, 0, 1.0f, 0, {8, 4, 8, 4}, 1.0f},
        {"preferred behind, leading", 2, 4, 0, 1.0f, 0, {8, 4, 8, 4}, 0.0f},
        {"ahead/close, trailing", 2, 1, 0, -1.0f, 0, {8, 4, 8, 4}, 0.5f * 0.75f},
        {"behind/close, trailing", 2, 3, 0, -1.0f, 0, {8, 4, 8, 4}, 0.5f * 1.25f},
        {"a blowout ignores the score", 2, 0, 0, -1.0f, 1, {8, 4, 8, 4}, 0.5f},
        {"a group with nothing gained stays finite", 2, 2, 4, 0, 0, {6, 4, -5, 4}, 0.5f / 3 + 2 / 3.0f},
        {"an option with losses", 2, 2, 4, 0, 0, {-6, 4, -5, 4}, 0.5f / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_option(0, 0, 2 * MIDDLE, c.base);
        set_option(0, 0, 2 * MIDDLE + 1, c.prefer);
        TEAMS[0].sits[0][6] = static_cast<byte>(2 + 10 * c.callalter);
        ssit = c.ssit;
        blow[0] = c.blowout;
        short(&E)[2][2] = opeff[0][0][MIDDLE];
        E[0][0] = c.e[0];
        E[0][1] = c.e[1];
        E[1][0] = c.e[2];
        E[1][1] = c.e[3];
        const float u = calcpct(0, MIDDLE);
        EXPECT_FALSE(std::isnan(u));
        EXPECT_NEAR(u, c.use, 1e-5);
    }
}

TEST_F(Selection, LearningAddsTheGradeToTheRightOptions) {
    struct Case {
        const char* what;
        short kind, code, target, drop;
        std::vector<int> used;     // options whose own pair gets the grade
        std::vector<int> group;    // options whose comparison pair gets it
        int doubled;               // option that gets twice the grade, -1 none
    };
    const Case cases[] = {
        {"fullback dive", 0, 21, 2, 0, {FBRUN, MIDDLE}, {FBRUN, MIDDLE, MISD, REVERSES, OPTIONS, PLAYACT}, FBRUN},
        {"tailback sweep", 0, 11, 4, 0, {}, {FBRUN, MIDDLE, MISD, REVERSES, OPTIONS, PLAYACT}, -1},
        {"draw", 1, 11, 2, 0, {DRAWS}, {FBRUN, DRAWS, SCREENS}, -1},
        {"misdirection", 2, 11, 1, 0, {MIDDLE, MISD}, {FBRUN, MIDDLE, MISD, REVERSES, OPTIONS, PLAYACT}, -1},
        {"reverse", 3, 11, 0, 0, {REVERSES}, {MISD, REVERSES, OPTIONS, PLAYACT}, -1},
        {"option", 4, 51, 0, 0, {OPTIONS}, {MISD, REVERSES, OPTIONS, PLAYACT}, -1},
        {"long pass to a receiver", 10, 31, 9, 1, {LONGPASS}, {TEPASS, RBPASS, LONGPASS, ROLLOUT, DRAWS, SCREENS}, -1},
        {"roll-out to the tight end", 10, 41, 5, 3, {TEPASS, ROLLOUT}, {TEPASS, RBPASS, LONGPASS, ROLLOUT, DRAWS, SCREENS}, TEPASS},
        {"shotgun dump to a back", 10, 11, 0, 101, {RBPASS}, {TEPASS, RBPASS, LONGPASS, ROLLOUT, DRAWS, SCREENS}, RBPASS},
        {"play-action", 11, 31, 5, 1, {PLAYACT}, {TEPASS, RBPASS, LONGPASS, ROLLOUT, PLAYACT}, -1},
        {"screen", 12, 11, 0, 1, {SCREENS}, {DRAWS, SCREENS}, -1},
    };
    const int f = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seed_learning();
        short before[12][2][2];
        std::memcpy(before, opeff[0][0], sizeof before);
        called[5] = c.kind;
        called[6] = c.code;
        called[7] = c.target;
        called[4] = c.drop;
        offlearn(0, f);
        for (int k = 0; k < 12; k++) {
            const bool used = std::find(c.used.begin(), c.used.end(), k) != c.used.end();
            const bool group = std::find(c.group.begin(), c.group.end(), k) != c.group.end();
            const short(&now)[2][2] = opeff[0][0][k];
            EXPECT_EQ(now[0][0] - before[k][0][0], used ? (k == c.doubled ? 2 * f : f) : 0) << k;
            EXPECT_EQ(now[0][1] - before[k][0][1], used ? 1 : 0) << k;
            EXPECT_EQ(now[1][0] - before[k][1][0], group ? f : 0) << k;
            EXPECT_EQ(now[1][1] - before[k][1][1], group ? 1 : 0) << k;
        }
    }
}

// ---- filling the call -------------------------------------------------------------------

TEST_F(Selection, AGivenPlayFillsTheCall) {
    const int pk = own_package(0, 0, {1, 2, 1, 1}, {run_play(11, 3), pass_play(31, 9, 41, 6, 11, 0)});
    PlayBytes sel = pass_play(32, 4);
    sel[1] = 4;  // the play sets its own alteration
    own_package(0, 1, {4, 1, 1, 1}, {sel});
    TEAMS[0].sits[0][6] = 122 + 1;  // play alteration 3: called[0] = 4 when the play sets none
    opkg = static_cast<short>(pk);
    setcalled(0, 0, 0.5f);
    const short want[12] = {4, 1, 2, 1, 100, 0, 11, 3, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(called, want, sizeof want), 0);
    EXPECT_EQ(ptype, 1);
    EXPECT_EQ(oplay, 0);
    setcalled(0, 1, 0.5f);
    EXPECT_EQ(ptype, 2);
    EXPECT_EQ(called[5], 10);
    EXPECT_TRUE(called[4] == 101 || called[4] == 103 || called[4] == 104) << called[4];
    EXPECT_EQ(called[6], 31);
    EXPECT_EQ(called[11], 0);
    // A shotgun I formation does not add the shotgun mark.
    opkg = static_cast<short>(pk + 1);
    setcalled(0, 0, 0.5f);
    EXPECT_EQ(called[0], 4);
    EXPECT_TRUE(called[4] == 1 || called[4] == 3 || called[4] == 4) << called[4];
}

TEST_F(Selection, RollOutsFollowTheirOption) {
    srnd(3);
    const int pk = own_package(0, 0, {1, 1, 1, 0}, {pass_play(31, 5)});
    set_option(0, 0, 2 * ROLLOUT, 0);
    seed_learning();
    std::map<int, int> drops;
    opkg = static_cast<short>(pk);
    for (int i = 0; i < 200; i++) {
        setcalled(0, 0, 0.5f);
        drops[called[4]]++;
    }
    EXPECT_EQ(drops[1], 200);
    set_option(0, 0, 2 * ROLLOUT, 4);
    seed_learning();
    drops.clear();
    for (int i = 0; i < 2000; i++) {
        setcalled(0, 0, 0.5f);
        drops[called[4]]++;
    }
    EXPECT_NEAR(drops[3] + drops[4], 800, 5);  // 400 x use 1 on the 0..1000 scale
    EXPECT_GT(drops[3], 300);
    EXPECT_GT(drops[4], 300);
}

// ---- the automatic pick -----------------------------------------------------------------

TEST_F(Selection, RunShareDecidesRunOrPass) {
    srnd(4);
    const int pk = own_package(0, 0, {4, 1, 1, 0},
                               {run_play(11, 2), run_play(21, 1, 1), pass_play(31, 5), pass_play(31, 9, 0, 0, 0, 0, 11)});
    std::map<int, int> c = kinds(pk, 1.0f, 300);
    EXPECT_EQ(c[0], 300);
    c = kinds(pk, 0.0f, 300);
    EXPECT_EQ(c[10], 300);
}

TEST_F(Selection, MissingKindsDropOutOfTheKindDraw) {
    // Only plain runs and plain passes: the draw, play-action, misdirection, reverse, option
    // and screen shares drop out and the run share comes from the remaining two. With every
    // option at "Normal" that is 0.4 of the calls at a run share of 0.5.
    srnd(5);
    const int pk = own_package(0, 0, {4, 1, 1, 0}, {run_play(11, 2), pass_play(31, 5)});
    const int n = 3000;
    std::map<int, int> c = kinds(pk, 0.5f, n);
    EXPECT_EQ(c[0] + c[10], n);
    EXPECT_NEAR(c[0], 0.4 * n, 3);
}

TEST_F(Selection, ALateLeadNearTheOwnGoalRunsOnly) {
    srnd(6);
    const int pk = own_package(0, 0, {4, 1, 1, 0}, {run_play(11, 2), pass_play(31, 5), pass_play(41, 5)});
    q = 3;
    t = 30;
    ko = 2;
    yd = 5;
    sc[0] = 7;
    tos[1] = 1;
    std::map<int, int> c = kinds(pk, 0.0f, 200);
    EXPECT_EQ(c[0], 200);
    // With the ball further out the passes come back.
    yd = 30;
    c = kinds(pk, 0.0f, 200);
    EXPECT_GT(c[10], 0);
}

TEST_F(Selection, APackageWithoutAUsablePlayStillYieldsOne) {
    srnd(7);
    PlayBytes never = run_play(11, 2);
    never[9] = 0;   // never in any situation
    PlayBytes rare = pass_play(31, 5);
    rare[9] = 0;
    rare[0] = 0;    // frequency digit 0
    const int pk = own_package(0, 0, {4, 1, 1, 0}, {never, rare});
    std::map<int, int> c;
    opkg = static_cast<short>(pk);
    for (int i = 0; i < 600; i++) {
        setcalled(0, -1, 0.5f);
        c[oplay]++;
    }
    // The last resort draws by frequency digit: R mod 5 <= 5 always, <= 0 one time in five.
    EXPECT_EQ(c[0] + c[1], 600);
    EXPECT_NEAR(c[1] / 600.0, 1.0 / 6, 0.05);
}

TEST_F(Selection, CarriersAndHolesFollowTheRunOptions) {
    srnd(8);
    const int pk = own_package(0, 0, {4, 1, 1, 0},
                               {run_play(11, 2), run_play(21, 2), run_play(11, 0), run_play(51, 1)});
    // FB runs and middle runs "Never": tailback sweeps only.
    set_option(0, 0, 2 * FBRUN, 0);
    set_option(0, 0, 2 * MIDDLE, 0);
    seed_learning();
    std::map<int, int> c = firsts(pk, 1.0f, 200);
    EXPECT_EQ(c[11], 200);
    EXPECT_EQ(oplay, 2);
    // Middle runs "Most": inside runs three times in four, and inside, the quarterback keeps
    // about one time in ten and the fullback carries half of the rest.
    set_option(0, 0, 2 * FBRUN, 4);
    set_option(0, 0, 2 * MIDDLE, 4);
    seed_learning();
    int inside = 0, keeper = 0, fb = 0;
    const int n = 4000;
    opkg = static_cast<short>(pk);
    for (int i = 0; i < n; i++) {
        setcalled(0, -1, 1.0f);
        const bool in = called[7] >= 1 && called[7] <= 3;
        inside += in;
        keeper += called[6] == 51;
        fb += called[6] == 21;
    }
    EXPECT_NEAR(inside, 0.75 * n, 5);
    EXPECT_NEAR(keeper, 0.075 * n, 5);
    EXPECT_NEAR(fb, 0.75 * 0.9 * 0.5 * n, 8);
}

TEST_F(Selection, PassDepthAndTargetFollowDownAndOptions) {
    srnd(9);
    const int pk = own_package(0, 0, {4, 1, 1, 0},
                               {pass_play(31, 1), pass_play(32, 6), pass_play(31, 10), pass_play(41, 1)});
    // 3rd and long: the long pass; 3rd and short: the short ones.
    ko = 3;
    tg = 15;
    std::map<int, int> c = firsts(pk, 0.0f, 100);
    EXPECT_EQ(c[31], 100);
    EXPECT_EQ(oplay, 2);
    tg = 10;
    c = firsts(pk, 0.0f, 100);
    EXPECT_EQ(c[32], 100);
    tg = 3;
    // TE passes "Never": the short pass goes to the receiver.
    set_option(0, 0, 2 * TEPASS, 0);
    seed_learning();
    c = firsts(pk, 0.0f, 100);
    EXPECT_EQ(c[31], 100);
    EXPECT_EQ(oplay, 0);
    // TE passes "Most": the tight end's share is 1000 / (1000 + 1000) of the short passes.
    set_option(0, 0, 2 * TEPASS, 4);
    seed_learning();
    c = firsts(pk, 0.0f, 1000);
    EXPECT_NEAR(c[41], 500, 5);
    EXPECT_EQ(c[31] + c[41], 1000);
}

// A play's situation use as the pick sees it: bytes 9 (rows, base 3), 10 (last row and the
// field caps) and 11 (the down overrides of the first rows).
PlayBytes with_use(PlayBytes p, int b9, int b10, int b11) {
    p[9] = b9;
    p[10] = b10;
    p[11] = b11;
    return p;
}

TEST_F(Selection, EachSnapUsesItsOwnDownAndFieldUse) {
    srnd(10);
    // Normal row: the first run only on first down, the second one on every other down.
    const int pk = own_package(0, 0, {4, 1, 1, 0},
                               {with_use(run_play(11, 2), 240, 26, 254), with_use(run_play(21, 1), 242, 26, 252)});
    opkg = static_cast<short>(pk);
    for (int i = 0; i < 60; i++) {
        ko = static_cast<short>(1 + i % 3);
        setcalled(0, -1, 1.0f);
        ASSERT_EQ(oplay, ko == 1 ? 0 : 1) << "down " << ko;
    }
    // A run never called inside the own 6 beside one of half weight everywhere.
    const int pk2 = own_package(0, 1, {4, 1, 1, 0},
                                {with_use(run_play(11, 2), 242, 8, 255), with_use(run_play(21, 1), 241, 26, 255)});
    opkg = static_cast<short>(pk2);
    ko = 1;
    int firsts_out = 0;
    for (int i = 0; i < 200; i++) {
        yd = static_cast<short>(i % 2 ? 3 : 30);
        setcalled(0, -1, 1.0f);
        if (yd == 3) ASSERT_EQ(oplay, 1) << "inside the own 6";
        else firsts_out += oplay == 0;
    }
    EXPECT_GT(firsts_out, 30);  // out there it has two times the other's weight
    // The same package in the normal and the short-yardage row (digit 1 of byte 9): the first
    // run only in the normal row, the second only in short yardage.
    const int pk3 = own_package(0, 2, {4, 1, 1, 0},
                                {with_use(run_play(11, 2), 236, 26, 255), with_use(run_play(21, 1), 240, 26, 255)});
    opkg = static_cast<short>(pk3);
    yd = 30;
    for (int i = 0; i < 40; i++) {
        osit = static_cast<short>(i % 2);
        setcalled(0, -1, 1.0f);
        ASSERT_EQ(oplay, osit == 0 ? 0 : 1) << "row " << osit;
    }
}

TEST_F(Selection, ThePickFollowsAPackageRebuiltForAnotherGame) {
    srnd(11);
    // Only the run is usable in the normal row.
    const int pk = own_package(0, 0, {4, 1, 1, 0},
                               {run_play(11, 2), with_use(pass_play(31, 5), 240, 26, 252)});
    opkg = static_cast<short>(pk);
    for (int i = 0; i < 20; i++) {
        setcalled(0, -1, 0.5f);
        ASSERT_EQ(oplay, 0);
    }
    // The next game: the same package slot with as many plays, now only the pass usable.
    calling_game();
    own_package(0, 0, {4, 1, 1, 0}, {with_use(run_play(11, 2), 240, 26, 252), pass_play(31, 5)});
    opkg = static_cast<short>(pk);
    for (int i = 0; i < 20; i++) {
        setcalled(0, -1, 0.5f);
        ASSERT_EQ(oplay, 1);
    }
    // A package given a new set of plays during the game.
    own_package(0, 0, {4, 1, 1, 0},
                {with_use(run_play(11, 2), 240, 26, 252), with_use(pass_play(31, 5), 240, 26, 252),
                 run_play(21, 1)});
    for (int i = 0; i < 20; i++) {
        setcalled(0, -1, 0.5f);
        ASSERT_EQ(oplay, 2);
    }
}

TEST_F(Selection, ThePickFollowsPlaysEditedInPlaceBetweenGames) {
    srnd(12);
    // Only the run is usable in the normal row.
    const std::vector<PlayBytes> plays = {run_play(11, 2), with_use(pass_play(31, 5), 240, 26, 252)};
    const int pk = own_package(0, 0, {4, 1, 1, 0}, plays);
    auto always = [pk](int play) {
        opkg = static_cast<short>(pk);
        for (int i = 0; i < 20; i++) {
            setcalled(0, -1, 0.5f);
            ASSERT_EQ(oplay, play);
        }
    };
    always(0);
    // The next game with the same plays: the same play.
    calling_game();
    own_package(0, 0, {4, 1, 1, 0}, plays);
    always(0);
    // The game after: the use bytes of the two plays swapped in place (an edited playbook).
    calling_game();
    own_package(0, 0, {4, 1, 1, 0}, plays);
    playtype* p = pkglist[pk].p;
    for (int b = 9; b <= 12; b++) std::swap(p[0][b], p[1][b]);
    always(1);
}

TEST_F(Selection, APackageOfManyPlaysCallsOnlyItsUsableOnes) {
    srnd(13);
    // Two hundred runs, usable in the normal row only at places 70 and 190 (beyond the
    // first 64 and 128 plays).
    std::vector<PlayBytes> plays(200, with_use(run_play(11, 2), 240, 26, 252));
    plays[70] = run_play(11, 2);
    plays[190] = run_play(11, 2);
    opkg = static_cast<short>(own_package(0, 0, {4, 1, 1, 0}, plays));
    ko = 1;
    yd = 30;
    std::map<int, int> c;
    for (int i = 0; i < 200; i++) {
        setcalled(0, -1, 1.0f);
        c[oplay]++;
    }
    ASSERT_EQ(c.size(), 2u);
    EXPECT_GT(c[70], 40);
    EXPECT_GT(c[190], 40);
}

}  // namespace
