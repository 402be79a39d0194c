// Defensive play calling: the defense's situation, the run expectation and key, the package
// and play drawn, the zone, blitz and stunt decisions, the special calls, the learning, the
// default playbooks, the names and the human coach's menus.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/console_mem.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/rnd.h"
#include "football/defcall.h"
#include "football/gamestate.h"
#include "support/lineup.h"

namespace {

using Play = std::array<byte, 8>;

// A defensive play: coverage, stunt byte, blitzers, dropped defender, use byte, key byte.
Play play(int cover, int stunt = 2, int b1 = 0, int b2 = 0, int b3 = 0, int drop = 0, int use = 125,
          int key = 0) {
    // The casts are needed because brace initialization rejects narrowing an int variable to byte.
    // Their order is the byte order of a dplaytype, since pkg() copies the eight bytes across
    // unchanged.
    return {static_cast<byte>(cover), static_cast<byte>(stunt), static_cast<byte>(b1), static_cast<byte>(b2),
            static_cast<byte>(b3),    static_cast<byte>(drop),  static_cast<byte>(use), static_cast<byte>(key)};
}

// Bytes 0 to 6 are the front that setdcalled copies into dcalled[0..6]: bytes 2 and 3 count inside
// and outside linebackers, 4 and 5 the tackles and ends, and 6 is the front code used for its
// name. Bytes 7 and 8 are the package's zone and blitz settings.
constexpr std::array<int, 9> F43 = {2, 2, 1, 2, 2, 2, 2, 215, 215};

// Side 0 is on offense and side 1 on defense throughout. The tests write packages and playbooks
// for team 1 straight into the game's globals, call the code and read the globals it sets, so
// defaults() has to put back whatever a case changes.
struct DefCall : ::testing::Test {
    // Index of the first built-in package in dpkglist, just past the 55 slots of each team. The
    // tests reach the built-in ones as B + n.
    int B = 0;
    // Owns the play arrays that dpkglist entries point into. Growing the outer vector moves the
    // inner ones without moving their buffers, so the pointers handed out by earlier pkg() calls
    // stay valid as long as the fixture lives.
    std::vector<std::vector<dplaytype>> pool;

    void SetUp() override {
        lineup_league();
        B = 55 * NTEAMS;
        // A fixed seed makes the draws repeatable, so the bounds on counts in the tests below give
        // the same result on each run.
        srnd(21);
        defaults();
    }
    // Start settings of both teams, default playbooks, first and ten at the own 30.
    void defaults() {
        for (int team = 0; team < 2; team++) {
            tmtype& T = TEAMS[team];
            for (int s = 0; s < 6; s++) {
                // Column 0 holds a team's situation definitions for its offense and column 1 those
                // for its defense; column 2 is the key setting.
                T.sits[s][0] = 2;
                T.sits[s][1] = 2;
                T.sits[s][2] = 183;
                for (int k = 3; k < 16; k++) T.sits[s][k] = 122;
            }
            aidpb(team);
        }
        // q is 1 in the first half, 3 in the second and 5 in overtime, while t counts the seconds
        // left in that half: 1500 of 1800 means five minutes have been played.
        q = 1;
        t = 1500;
        ko = 1;
        tg = 10;
        yd = 30;
        sc[0] = sc[1] = 0;
        ssit = 0;
        erun = 0;
        ohurry = 0;
        FAKE = HAIL = 0;
        oform = 0;
        dsit = 0;
        show = 0;
        call_offense(1, 1, 1, 10, 31, 5);  // three wide receivers
    }
    // Package k of team 1 (the defense) with formation f and the given plays.
    int pkg(int k, std::array<int, 9> f, const std::vector<Play>& plays, const char* name = "Test") {
        // Team 1's packages start at slot 55. Reusing a k overwrites that package in place, which
        // the name test does in its loop.
        const int idx = 55 + k;
        dpkgtype& p = dpkglist[idx];
        std::snprintf(p.n, sizeof p.n, "%s", name);
        for (int i = 0; i < 9; i++) p.f[i] = static_cast<byte>(f[static_cast<size_t>(i)]);
        pool.emplace_back(plays.size());
        for (size_t i = 0; i < plays.size(); i++) std::memcpy(pool.back()[i], plays[i].data(), 8);
        p.np = static_cast<byte>(plays.size());
        // The package only borrows the array; pool keeps it alive.
        p.p = pool.back().data();
        return idx;
    }
    // Situation s of team 1's playbook: packages with (setting, receiver bits).
    void book(int s, const std::vector<std::array<int, 3>>& lines) {
        tmtype& T = TEAMS[1];
        // Entry 0 is the number of lines and the packages follow from index 1. The setting and
        // receiver arrays run parallel to it, with their own entry 0 left alone. Other situations
        // keep their old lines.
        T.dplaybk[s][0] = static_cast<short>(lines.size());
        for (size_t k = 0; k < lines.size(); k++) {
            T.dplaybk[s][k + 1] = static_cast<short>(lines[k][0]);
            T.dplayfr[s][k + 1] = static_cast<byte>(lines[k][1]);
            T.dplaywr[s][k + 1] = static_cast<byte>(lines[k][2]);
        }
        // The formation ids in dflookup are derived from the playbook, so they have to be
        // renumbered after the lines change.
        fixdforms();
    }
    int calls_of(int pk, int n) {
        int hits = 0;
        for (int i = 0; i < n; i++) {
            dchooseplay(0, 0);
            hits += dpkg == pk;
        }
        return hits;
    }
};

// ---- the defense's situation ----------------------------------------------------------------

TEST_F(DefCall, SituationOfTheMoment) {
    // Points and clock are as seen before the snap, and ball counts yards from the offense's own
    // goal line. The wanted value is the situation index: 0 normal, 1 short, 2 long, 3 red zone, 4
    // goal line, 5 hurry-up.
    struct Case {
        int down, togo, ball, quarter, clock, offpts, defpts;
        int dk[6];   // the defense's definitions (-1: leave at 2)
        int xk[6];   // the offense's definitions (-1: leave at 2)
        int hurry;   // ohurry
        int want;
        const char* what;
    };
    const int _ = -1;
    // Neighbouring rows bracket a limit at the middle setting 2: third and 3 is short but third
    // and 4 is not, second and 12 is long but second and 11 is not, and an offense down two is in
    // its hurry-up with 90 seconds left but not with 100. Rows matching two situations fix which
    // one wins.
    const Case cases[] = {
        {1, 10, 30, 1, 1500, 0, 0, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 0, "first and ten"},
        {3, 2, 40, 1, 1500, 0, 0, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 1, "third and two"},
        {3, 3, 40, 1, 1500, 0, 0, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 1, "third and three"},
        {3, 4, 40, 1, 1500, 0, 0, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 0, "third and four"},
        {3, 8, 40, 1, 1500, 0, 0, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 2, "third and eight"},
        {2, 12, 40, 1, 1500, 0, 0, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 2, "second and twelve"},
        {2, 11, 40, 1, 1500, 0, 0, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 0, "second and eleven"},
        {1, 10, 85, 1, 1500, 0, 0, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 3, "red zone"},
        {3, 8, 85, 1, 1500, 0, 0, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 3, "no long yardage inside"},
        {3, 8, 85, 3, 800, 0, 7, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 2, "trailing late: long"},
        {1, 3, 97, 1, 1500, 0, 0, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 4, "goal line"},
        {1, 4, 96, 1, 1500, 0, 0, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 3, "just outside it"},
        {1, 10, 40, 3, 90, 0, 2, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 5, "hurry-up, down two"},
        {1, 10, 40, 3, 100, 0, 2, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 0, "not yet"},
        {1, 10, 50, 1, 100, 7, 0, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 5, "end of the half"},
        {1, 10, 40, 1, 100, 7, 0, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 0, "too far out"},
        {3, 5, 40, 1, 1500, 0, 0, {_, 5, _, _, _, _}, {_, 4, _, _, _, _}, 0, 1, "the offense's short"},
        {3, 5, 40, 1, 1500, 0, 0, {_, _, _, _, _, _}, {_, 4, _, _, _, _}, 0, 0, "own short"},
        {3, 8, 86, 1, 1500, 0, 0, {_, _, _, 0, _, _}, {_, _, _, _, _, _}, 0, 2, "lowered line"},
        {1, 10, 86, 1, 1500, 0, 0, {_, _, _, 0, _, _}, {_, _, _, _, _, _}, 0, 3, "deep red zone"},
        {1, 10, 82, 1, 1500, 0, 0, {_, _, _, 0, _, _}, {_, _, _, _, _, _}, 0, 0, "outside it"},
        {1, 10, 40, 1, 1500, 0, 0, {_, _, _, _, _, 5}, {_, _, _, _, _, _}, 1, 5, "offense hurries"},
        {1, 10, 40, 1, 1500, 0, 0, {_, _, _, _, _, 5}, {_, _, _, _, _, _}, 0, 0, "offense does not"},
        {3, 8, 75, 5, 900, 0, 7, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 0, "overtime down shift"},
        {3, 8, 75, 3, 800, 0, 7, {_, _, _, _, _, _}, {_, _, _, _, _, _}, 0, 2, "regulation"},
        {2, 20, 40, 1, 1500, 0, 0, {_, _, 0, _, _, _}, {_, _, _, _, _, _}, 0, 0, "never long on 2nd"},
        {3, 8, 40, 1, 1500, 0, 0, {_, _, 0, _, _, _}, {_, _, _, _, _, _}, 0, 2, "long on 3rd"},
    };
    for (const Case& c : cases) {
        // Rows change the definitions of both teams, so without a fresh start one row's settings
        // would leak into the next.
        defaults();
        ko = static_cast<short>(c.down);
        tg = static_cast<short>(c.togo);
        yd = static_cast<short>(c.ball);
        q = static_cast<short>(c.quarter);
        t = static_cast<short>(c.clock);
        sc[0] = static_cast<short>(c.offpts);
        sc[1] = static_cast<short>(c.defpts);
        ohurry = static_cast<short>(c.hurry);
        for (int k = 0; k < 6; k++) {
            // A defensive setting of 5 hands the decision to the offense. Third and 5 becomes
            // short when the offense's own definition is 4, but stays normal if the defense keeps
            // its 2; for hurry-up, 5 follows ohurry.
            if (c.dk[k] >= 0) TEAMS[1].sits[k][1] = static_cast<byte>(c.dk[k]);
            if (c.xk[k] >= 0) TEAMS[0].sits[k][0] = static_cast<byte>(c.xk[k]);
        }
        setdsit(0);
        EXPECT_EQ(dsit, c.want) << c.what;
    }
}

// ---- run expectation and the key --------------------------------------------------------

TEST_F(DefCall, KeysFollowTheScoreAndTheOffensesTendency) {
    const int k = pkg(0, F43, {play(1, 0, 0, 0, 0, 0, 125, 4)});  // the playbook's key
    const int g = pkg(1, F43, {play(1, 0, 0, 0, 0, 0, 125, 3)});  // best guess
    // The score counts as ahead or behind only past a margin that shrinks late. A defense down 8
    // early, or down 1 with 1000 seconds left in the second half, still uses its normal key; down
    // 15 early, or down 1 with 500 left, it uses the one for trailing.
    struct Case {
        int quarter, clock, offpts, defpts, runs;
        int want;
    };
    // Key setting: run normally, pass when ahead, best guess when behind.
    const Case cases[] = {
        {1, 1500, 0, 0, 10, 1},  {1, 1500, 0, 9, 10, 2},  {1, 1500, 15, 0, 2, 2},
        {1, 1500, 15, 0, 18, 1}, {3, 800, 9, 0, 18, 1},   {3, 800, 0, 1, 10, 2},
        {3, 1000, 1, 0, 10, 1},  {3, 500, 1, 0, 2, 2},    {1, 1500, 8, 0, 10, 1},
    };
    for (const Case& c : cases) {
        // Three settings share the byte as units, tens and fifties: 1 for the normal key, 2 when
        // ahead, 3 when behind, giving 171.
        TEAMS[1].sits[0][2] = 1 + 10 * 2 + 50 * 3;
        q = static_cast<short>(c.quarter);
        t = static_cast<short>(c.clock);
        sc[0] = static_cast<short>(c.offpts);
        sc[1] = static_cast<short>(c.defpts);
        // The formation's record is 20 snaps, of which c.runs were runs. The best guess reads this
        // share, so 18 keys on the run and 2 on the pass.
        ostats[0][0][0] = 20;
        ostats[0][0][1] = static_cast<short>(c.runs);
        book(0, {{k, 125, 63}});
        dchooseplay(0, 0);
        EXPECT_EQ(dcalled[8], c.want) << c.offpts << "-" << c.defpts << " q" << c.quarter << " t" << c.clock;
        // The key and the run expectation must agree in sign, because erun later weighs packages
        // and plays by their use against the run.
        if (dcalled[8] == 1) {
            EXPECT_GE(erun, 0.2f);
        } else if (dcalled[8] == 2) {
            EXPECT_LE(erun, -0.2f);
        }
    }
    // A best-guess play keys on the run once the formation has run clearly more than half.
    TEAMS[1].sits[0][2] = 0;  // no playbook key
    sc[0] = sc[1] = 0;
    q = 1;
    t = 1500;
    book(0, {{g, 125, 63}});
    ostats[0][0][0] = 20;
    ostats[0][0][1] = 16;
    dchooseplay(0, 0);
    EXPECT_EQ(dkeyg, 1);
    EXPECT_EQ(dcalled[8], 1);
    // An even split, 10 runs in 20, gives no key at all; 2 in 20 turns the guess to the pass and
    // takes erun to -1.
    ostats[0][0][1] = 10;
    dchooseplay(0, 0);
    EXPECT_EQ(dcalled[8], 0);
    ostats[0][0][1] = 2;
    dchooseplay(0, 0);
    EXPECT_EQ(dcalled[8], 2);
    EXPECT_FLOAT_EQ(erun, -1.0f);
}

// ---- the package ---------------------------------------------------------------------------

TEST_F(DefCall, PackagesMatchTheWideReceivers) {
    const int a = pkg(0, F43, {play(0)}, "Goal"), b = pkg(1, F43, {play(1)}, "Base"),
              c = pkg(2, F43, {play(2)}, "Nickel");
    // Bit n of the receiver mask admits offenses with n wide receivers: 0x01 fits only sets
    // without one, 0x3E those with one to five.
    book(0, {{a, 125, 0x01}, {b, 125, 0x3E}, {c, 125, 0x3E}});
    call_offense(5, 0, 2);  // wishbone with two tight ends: no wide receiver
    EXPECT_EQ(calls_of(a, 200), 200);
    call_offense(1, 1, 1);
    EXPECT_EQ(calls_of(a, 200), 0);
    // Nothing fits: every package of the situation is a candidate.
    book(0, {{a, 125, 0x01}, {b, 125, 0x01}});
    // With the mask ignored the two equal packages should split 400 draws near 200 each, so the
    // wide bounds only catch a package that is left out or heavily favoured.
    const int hits = calls_of(a, 400);
    EXPECT_GT(hits, 100);
    EXPECT_LT(hits, 300);
}

TEST_F(DefCall, PackageDrawsFollowTheirWeights) {
    const int a = pkg(0, F43, {play(0)}), b = pkg(1, F43, {play(1)});
    book(0, {{a, 126, 63}, {b, 122, 63}});  // frequencies 6 and 2
    // The expected share is 6 / (6 + 2) = 0.75. Over 3000 draws the standard deviation is about
    // 0.008, so a tolerance of 0.03 leaves nearly four of them.
    const int n = 3000, hits = calls_of(a, n);
    EXPECT_NEAR(hits / static_cast<double>(n), 0.75, 0.03);
    // All at frequency 0: still a call, shared between them.
    book(0, {{a, 120, 63}, {b, 120, 63}});
    // Weights that add up to zero give a weighted draw nothing to pick from, so the choice has to
    // fall back to equal chances, about 300 of 600.
    const int zero = calls_of(a, 600);
    EXPECT_GT(zero, 200);
    EXPECT_LT(zero, 400);
    // Catch-up use: a trailing defense never calls a "least" package, a leading one never a
    // "most" one.
    book(0, {{a, 5 + 40 + 100, 63}, {b, 5 + 0 + 100, 63}});
    // Positive ssit means the defense trails. The tens digit of the setting is the catch-up use: 4
    // for the first package and 0 for the second, so each sign of ssit rules one of them out
    // entirely.
    ssit = 1.0f;
    EXPECT_EQ(calls_of(a, 300), 300);
    ssit = -1.0f;
    EXPECT_EQ(calls_of(a, 300), 0);
    // Use against the run, read from what the formation has done.
    ssit = 0;
    TEAMS[1].sits[0][2] = 0;
    // The fifties digit is the use against the run: 200 / 50 = 4 for the first package and 0 for
    // the second, with frequency 5 and catch-up use 2 the same for both.
    book(0, {{a, 5 + 20 + 200, 63}, {b, 5 + 20 + 0, 63}});
    ostats[0][0][0] = 20;
    ostats[0][0][1] = 18;
    EXPECT_EQ(calls_of(a, 300), 300) << "a running formation meets the run defense";
    ostats[0][0][1] = 0;
    EXPECT_EQ(calls_of(a, 300), 0) << "a passing formation never does";
}

TEST_F(DefCall, OnePlayPackagesAreMarked) {
    book(0, {{pkg(0, F43, {play(1)}), 125, 63}});
    dchooseplay(0, 0);
    EXPECT_EQ(onedplay, 1);
    // The flag has to be cleared as well as set, so a package with two plays follows the one with
    // a single play.
    book(0, {{pkg(1, F43, {play(1), play(6)}), 125, 63}});
    dchooseplay(0, 0);
    EXPECT_EQ(onedplay, 0);
}

// ---- the play ----------------------------------------------------------------------------

TEST_F(DefCall, ZoneOrManByTheZoneAmount) {
    // Package zone digit 0 and nothing pulling: zamt 0, only the man plays.
    std::array<int, 9> f = F43;
    // The zone byte of the package overrides the team's situation setting here; digit 0 means
    // never zone and 4 always. The package mixes both kinds of coverage so that a wrong filter
    // would show.
    f[7] = 0;
    const int p = pkg(0, f, {play(6), play(2), play(7), play(1)});
    book(0, {{p, 125, 63}});
    for (int i = 0; i < 300; i++) {
        dchooseplay(0, 0);
        ASSERT_FLOAT_EQ(zamt, 0.0f);
        ASSERT_FALSE(iszone(dplay)) << i;
    }
    f[7] = 4;  // always zone
    book(0, {{pkg(1, f, {play(6), play(2), play(7), play(1)}), 125, 63}});
    for (int i = 0; i < 300; i++) {
        dchooseplay(0, 0);
        ASSERT_TRUE(iszone(dplay)) << i;
    }
}

TEST_F(DefCall, BlitzOrNotByTheBlitzAmount) {
    std::array<int, 9> f = F43;
    f[7] = 0;  // man coverage only
    for (int amount : {0, 4}) {
        f[8] = amount;
        // The digit doubles as the slot number, so the two rounds use separate packages. Only the
        // second and fourth plays send extra rushers.
        const int p = pkg(amount, f, {play(1), play(1, 2, 30, 40), play(2), play(1, 2, 31)});
        book(0, {{p, 125, 63}});
        int blitzes = 0;
        for (int i = 0; i < 300; i++) {
            dchooseplay(0, 0);
            // isblitz counts man blitzes only; a zone play with a blitzer is reported by iszblitz
            // instead, which is why zones are kept out here.
            blitzes += isblitz(dplay);
        }
        EXPECT_EQ(blitzes, amount ? 300 : 0) << "blitz digit " << amount;
    }
}

TEST_F(DefCall, TheChoiceFollowsAPackageEditedInPlace) {
    ssit = -1;  // the defense leads: a play never used when leading drops out
    const int p = pkg(0, F43, {play(2, 2, 0, 0, 0, 0, 42), play(6, 2, 0, 0, 0, 0, 122)});
    book(0, {{p, 125, 63}});
    auto picks = [&]() {
        std::array<int, 2> n = {};
        for (int i = 0; i < 60; i++) {
            dchooseplay(0, 0);
            n[static_cast<size_t>(dplay)]++;
        }
        return n;
    };
    EXPECT_EQ(picks(), (std::array<int, 2>{0, 60}));
    // Only the two use bytes are swapped, without any call to announce it. The picks must turn
    // round completely, so a choice worked out from the old bytes may not be kept.
    dpkglist[p].p[0][6] = 122;
    dpkglist[p].p[1][6] = 42;
    EXPECT_EQ(picks(), (std::array<int, 2>{60, 0}));
    // Man coverage only and always a blitz when there is one: with four linemen the play
    // sending a safety is a blitz, with three it is not.
    ssit = 0;
    dpkgtype& P = dpkglist[p];
    P.f[7] = 0;
    P.f[8] = 4;
    std::memcpy(P.p[0], play(1).data(), 8);
    std::memcpy(P.p[1], play(1, 2, 11).data(), 8);
    EXPECT_EQ(picks()[1], 60);
    // Dropping a tackle leaves 1 + 2 = 3 linemen, and 3 plus the safety is an ordinary four-man
    // rush. With no blitz left to insist on, both plays must come up again.
    P.f[4] = 1;
    const std::array<int, 2> n = picks();
    EXPECT_GT(n[0], 0);
    EXPECT_GT(n[1], 0);
    EXPECT_EQ(dcalled[4], 1);
    EXPECT_EQ(ILLEGALD, 0);
    // One end left: the record and the legality follow the edited front at once.
    P.f[5] = 1;
    dchooseplay(0, 0);
    EXPECT_EQ(dcalled[5], 1);
    EXPECT_EQ(ILLEGALD, 1);
}

TEST_F(DefCall, BlitzShapes) {
    const int p = pkg(0, F43,
                      {play(6), play(6, 2, 30), play(6, 2, 30, 0, 0, 60), play(1, 2, 30, 40), play(1, 2, 30),
                       play(1, 2, 30, 0, 0, 60), play(1, 2, 0, 0, 0, 60), play(1, 2, 5)});
    // The predicates take just a play number and read the package from dpkg, so it must be set
    // before they are called.
    dpkg = static_cast<short>(p);
    struct Want {
        int zone, blitz, zblitz;
    };
    // Rushers are counted net in man coverage: one blitzer makes 4 + 1 = 5, a blitz, but if an end
    // drops as well it is 4 + 1 - 1 = 4, a zone blitz. An end dropping with nobody replacing him
    // is neither. In zone coverage, a blitzer makes it a zone blitz with or without the drop.
    const Want want[] = {{1, 0, 0}, {1, 0, 1}, {1, 0, 1}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(iszone(i), want[i].zone) << i;
        EXPECT_EQ(isblitz(i), want[i].blitz) << i;
        EXPECT_EQ(iszblitz(i), want[i].zblitz) << i;
    }
}

TEST_F(DefCall, MultiplierOfScoreAndDownUse) {
    struct Case {
        float ssit, erun;
        int a1, a2;
        float simple, full;
    };
    // Apart from the zeros, the simple values fit (1 + ssit * (a1 - 2) / 4) * (1 + erun * (a2 - 2)
    // / 2). For ssit 0.5, erun 0.4 and both uses 1 that is 0.875 * 0.8 = 0.7. A use of 0 or 4
    // drops to exactly zero when the moment is against it.
    const Case cases[] = {
        {0, 0, 0, 4, 1, 1},
        {1, 0, 0, 2, 0, 0},          // trailing, "never when trailing"
        {1, 0, 4, 2, 1.5f, 2},       // trailing, "never when leading": wanted now
        {-1, 0, 4, 2, 0, 0},
        {1, 0.5f, 3, 3, 1.5625f, 1.4375f},
        {1, -0.5f, 3, 3, 0.9375f, 1.0f},
        {0.5f, 0.4f, 1, 1, 0.7f, 0.7f},
        {0, 0.3f, 2, 0, 0, 0},       // a run expected, "never on running downs"
        {0, -0.3f, 2, 0, 1.3f, 2},   // a pass expected: all the more
    };
    for (const Case& c : cases) {
        ssit = c.ssit;
        erun = c.erun;
        EXPECT_NEAR(getdmult(c.a1, c.a2, 1), c.simple, 1e-5) << c.ssit << " " << c.erun << " " << c.a1 << c.a2;
        EXPECT_NEAR(getdmult(c.a1, c.a2, 0), c.full, 1e-5) << c.ssit << " " << c.erun << " " << c.a1 << c.a2;
    }
}

TEST_F(DefCall, LearningMovesTheAmounts) {
    // Situation digits everywhere, zone base "never", call alteration "most": what worked in
    // the game decides.
    TEAMS[1].sits[0][3] = 120;
    TEAMS[1].sits[0][6] = 200;
    const int p = pkg(0, F43, {play(6)});
    book(0, {{p, 125, 63}});
    // The first pair is the sum and count over all plays, the second the same for zones. The
    // averages are 20 / 10 = 2 and 40 / 5 = 8, so zones have done four times as well as the
    // defense overall.
    dpeff[1][0][0][0] = 20;
    dpeff[1][0][0][1] = 10;
    dpeff[1][0][1][0] = 40;
    dpeff[1][0][1][1] = 5;
    dchooseplay(0, 0);
    EXPECT_NEAR(zamt, 4.0f / 12.0f, 1e-5) << "zones have done well";
    // A record that has gone to zero or below cannot blow the amounts up.
    for (short sum : {0, -7}) {
        // The overall average becomes 0 or -0.7, which is no usable base for a ratio. The amount
        // must still come out finite and between 0 and 1.
        dpeff[1][0][0][0] = sum;
        dchooseplay(0, 0);
        EXPECT_TRUE(std::isfinite(zamt));
        EXPECT_GE(zamt, 0.0f);
        EXPECT_LE(zamt, 1.0f);
    }
    // The learning itself.
    std::memset(dpeff, 0, sizeof dpeff);
    // deflearn files its result under the current situation, so the sums below are read from row
    // 2.
    dsit = 2;
    dcalled[7] = 6;
    dcalled[13] = 1;
    // A zone play with a stunt adds its 4 to the overall, zone and stunt records, and leaves the
    // blitz record untouched.
    deflearn(1, 4);
    EXPECT_EQ(dpeff[1][2][0][0], 4);
    EXPECT_EQ(dpeff[1][2][1][0], 4);
    EXPECT_EQ(dpeff[1][2][2][1], 0);
    EXPECT_EQ(dpeff[1][2][3][0], 4);
    dcalled[7] = 1;
    dcalled[13] = 0;
    // Four and one make five rushers, so the man play that follows is booked as a blitz. The
    // overall record then holds 4 - 1 = 3 over two plays, while the stunt count stays at 1.
    ndm[0] = 4;
    ndm[1] = 1;
    deflearn(1, -1);
    EXPECT_EQ(dpeff[1][2][0][0], 3);
    EXPECT_EQ(dpeff[1][2][0][1], 2);
    EXPECT_EQ(dpeff[1][2][2][0], -1);
    EXPECT_EQ(dpeff[1][2][3][1], 1);
}

TEST_F(DefCall, TheCallRecord) {
    std::array<int, 9> f = {2, 2, 1, 2, 2, 1, 17, 215, 215};  // one end only: an illegal front
    const int p = pkg(0, f, {play(3, 0, 31, 41, 0, 61, 125, 3), play(7, 4, 0, 0, 0, 0, 125, 4)});
    book(0, {{p, 125, 63}});
    dpkg = static_cast<short>(p);
    // setdcalled is called directly here, so the playbook key and the best guess that dchooseplay
    // would work out are set by hand. They differ so that the test can tell which one a play took.
    dkey = 1;
    dkeyg = 2;
    // Whether a stunt is run can be a matter of chance, so the two extreme settings are repeated
    // to show that they leave nothing to it.
    for (int i = 0; i < 20; i++) {
        setdcalled(0, 0);
        EXPECT_EQ(dcalled[13], 0) << "stunt never";
        setdcalled(0, 1);
        EXPECT_EQ(dcalled[13], 1) << "stunt always";
    }
    show = 1;  // the front's name is formatted only for a game that is shown
    setdcalled(0, 0);
    EXPECT_EQ(ILLEGALD, 1);
    // The record holds the front in 0 to 6, the coverage in 7, the key in 8, the blitzers from 9,
    // the dropped defender in 12 and the stunt in 13.
    for (int i = 0; i < 7; i++) EXPECT_EQ(dcalled[i], f[static_cast<size_t>(i)]);
    EXPECT_EQ(dcalled[7], 3);
    EXPECT_EQ(dcalled[8], 2) << "best guess";
    EXPECT_EQ(dcalled[9], 31);
    EXPECT_EQ(dcalled[10], 41);
    EXPECT_EQ(dcalled[12], 61);
    // The numbers are the linemen, 2 + 1, and the linebackers, 1 + 2; the rest comes from front
    // code 17.
    EXPECT_STREQ(dpkgstr, "Loose 3-3, OLBs up");
    show = 0;
    setdcalled(0, 1);
    EXPECT_STREQ(dpkgstr, "");
    EXPECT_EQ(dcalled[8], 1) << "the playbook's key";
}

TEST_F(DefCall, FakesAndDesperationGetTheirOwnDefenses) {
    // A fake gets a fixed built-in package with neither key nor stunt, whatever the playbook
    // holds; the desperation pass below gets another, keyed on the pass and with a stunt.
    FAKE = 2;
    ptype = 1;
    dchooseplay(0, 0);
    EXPECT_EQ(dpkg, B + 8);
    EXPECT_EQ(dcalled[8], 0);
    EXPECT_EQ(dcalled[13], 0);
    FAKE = 0;
    HAIL = 1;
    ptype = 2;
    show = 1;
    mem_reset();
    dchooseplay(0, 0);
    EXPECT_EQ(dpkg, B + 6);
    EXPECT_EQ(dcalled[8], 2);
    EXPECT_EQ(dcalled[13], 1);
    EXPECT_FLOAT_EQ(erun, -1.0f);
    EXPECT_TRUE(mem_contains(", pass stunt")) << mem_screen();
    // Kicks get no defensive call at all.
    HAIL = 0;
    ptype = 4;
    // A value that is no package index shows that dpkg was left untouched.
    dpkg = -5;
    dchooseplay(0, 0);
    EXPECT_EQ(dpkg, -5);
}

TEST_F(DefCall, ShownCallLine) {
    // Stunt 4 always stunts and key 1 is the run, which together are told as a run stunt.
    const int p = pkg(0, F43, {play(6, 4, 0, 0, 0, 0, 125, 1)}, "Base");
    book(0, {{p, 125, 63}});
    show = 1;
    mem_reset();
    dchooseplay(0, 0);
    EXPECT_TRUE(mem_contains(" Defense: Tight 4-3, 2-zone coverage, run stunt")) << mem_screen();
}

// ---- playbooks ---------------------------------------------------------------------------

TEST_F(DefCall, BadPlaybooksAreRebuilt) {
    tmtype& T = TEAMS[1];
    const int own = pkg(3, F43, {play(1)});
    book(0, {{own, 125, 63}});
    book(4, {{own, 124, 7}});
    fixdpbs(1);
    EXPECT_EQ(T.dplaybk[0][1], own) << "a good playbook stays";
    EXPECT_EQ(T.dplaybk[4][1], own);
    // A bad goal line alone takes the short-yardage book; the rest stays.
    T.dplaybk[4][0] = 0;
    fixdpbs(1);
    EXPECT_EQ(T.dplaybk[0][1], own);
    // The whole rows are compared, count included, so leftovers behind the last line would be
    // noticed too.
    EXPECT_EQ(0, std::memcmp(T.dplaybk[4], T.dplaybk[1], sizeof T.dplaybk[4]));
    EXPECT_EQ(0, std::memcmp(T.dplaywr[4], T.dplaywr[1], sizeof T.dplaywr[4]));
    // Each kind of bad entry rebuilds the other situations.
    const short bad[] = {-1, 3, static_cast<short>(B + 9), static_cast<short>(55 + 20)};  // other team's, too high, empty
    for (short e : bad) {
        // The good line comes first, so a single bad line behind it must be enough to replace the
        // situation. Both books are written anew because the previous round rebuilt them.
        book(0, {{own, 125, 63}, {e, 125, 63}});
        book(4, {{own, 124, 7}});
        fixdpbs(1);
        EXPECT_EQ(T.dplaybk[0][0], 3) << e;
        EXPECT_EQ(T.dplaybk[0][1], B) << e;
        EXPECT_EQ(T.dplaybk[4][1], own) << "the goal line is left alone: " << e;
    }
    T.dplaybk[2][0] = 26;
    fixdpbs(1);
    EXPECT_EQ(T.dplaybk[2][0], 3);
}

TEST_F(DefCall, DefaultPlaybooksByFormation) {
    tmtype& T = TEAMS[0];
    T.def = 3;
    aidpb(0);
    EXPECT_EQ(T.dplaybk[0][0], 3);
    EXPECT_EQ(T.dplaybk[0][1], B + 3);
    EXPECT_EQ(T.dplaybk[1][0], 4);
    EXPECT_EQ(T.dplaybk[1][4], B + 7);
    // 225 is 5 + 2 * 10 + 4 * 50: frequency 5, neutral catch-up use and the strongest use against
    // the run.
    EXPECT_EQ(T.dplayfr[1][4], 225);
    EXPECT_EQ(T.dplaywr[1][1], 0xcc);
    EXPECT_EQ(T.dplaywr[1][4], 0xc2);
    EXPECT_EQ(T.dplaywr[0][1], 0xcf);
    T.def = 74;  // formation 4 (nickel)
    aidpb(0);
    EXPECT_EQ(T.dplayfr[0][1], 183);
    EXPECT_EQ(T.dplaywr[0][2], 0xdc);
    EXPECT_EQ(T.dplayfr[1][1], 123) << "short yardage keeps the default";
    T.def = 2;
    aidpb(0);
    EXPECT_EQ(T.dplaybk[3][1], B + 7);
    EXPECT_EQ(T.dplaybk[3][2], B);
    for (int f : {1, 2, 3, 4, 5}) {
        T.def = static_cast<byte>(f);
        // A package the builder would have to overwrite is planted here, to show that aidpb leaves
        // the goal line alone.
        T.dplaybk[4][0] = 1;
        T.dplaybk[4][1] = static_cast<short>(B + 2);
        aidpb(0);
        EXPECT_EQ(T.dplaybk[5][0], 1);
        EXPECT_EQ(T.dplaybk[5][1], B + 8);
        EXPECT_EQ(T.dplayfr[5][1], 125);
        EXPECT_EQ(T.dplaywr[5][1], 0xff);
        EXPECT_EQ(T.dplaybk[4][1], B + 2) << "the goal line is not the builder's";
    }
}

TEST_F(DefCall, FormationIdsAreSharedAcrossSituations) {
    const int a = pkg(0, F43, {play(1)}), b = pkg(1, F43, {play(2)});
    book(0, {{a, 125, 63}, {b, 125, 63}});
    book(3, {{b, 125, 63}, {a, 125, 63}});
    fixdforms();
    // Both packages have the same front, so the ids tell packages apart, not fronts. dflookup
    // counts lines from 0, unlike dplaybk, and a package keeps its id when another situation lists
    // it in a different place.
    EXPECT_NE(dflookup[1][0][0], dflookup[1][0][1]);
    EXPECT_EQ(dflookup[1][3][0], dflookup[1][0][1]);
    EXPECT_EQ(dflookup[1][3][1], dflookup[1][0][0]);
    EXPECT_EQ(dflookup[1][0][0], 0);
}

// ---- names -----------------------------------------------------------------------------

TEST_F(DefCall, PackageAndPlayNames) {
    char s[81];
    struct Front {
        int code;
        const char* name;
    };
    for (const Front fr : {Front{2, "Tight 4-3"}, Front{17, "Loose 4-3, OLBs up"}, Front{1, "Tight 4-3 under"},
                           Front{3, "Tight 4-3 over"}, Front{0, "Tight 4-3-46"}, Front{9, "Loose 4-3-46rev"}}) {
        std::array<int, 9> f = F43;
        f[6] = fr.code;
        getdformstr(pkg(0, f, {play(1)}), s);
        EXPECT_STREQ(s, fr.name);
    }
    getdformstr(B + 3, s);
    EXPECT_STREQ(s, "Tight 3-4, OLBs up");
    // The tens of a defender code give the position and the units the man: 41 is the first outside
    // linebacker, 40 one left open and shown with a question mark. 30 needs no number, as this
    // front has a single inside linebacker.
    const int p = pkg(1, F43, {play(1, 2, 41, 30, 40, 61, 2 + 10 + 150, 1), play(6, 5, 0, 0, 0, 0, 125, 4)});
    getdplaystr(p, 0, s, 1);
    EXPECT_STREQ(s, "1-man, OLB1 ILB OLB? blitzing, DE1 in coverage");
    char big[200];
    getdplaystr(p, 0, big, 0, sizeof big);
    EXPECT_STREQ(big, "1-man, OLB1 ILB OLB? blitzing, DE1 in coverage, less on passing downs, less when trailing, "
                      "stunt normal, key run");
    getdplaystr(p, 0, s, 0);
    // The long text above does not fit, so the call without a size must stop at 80 characters and
    // the terminator, exactly filling s.
    EXPECT_EQ(std::strlen(s), 80u) << "cut to the buffer";
    getdplaystr(p, 1, s, 0);
    EXPECT_STREQ(s, "2-zone");
    dplayline(p, 0, s, 80);
    EXPECT_STREQ(s, "1-mn, key rust, nrm stunt (use nrm/nrm/nrm), blz: OLB 1, ILB, OLB, cov: DE 1");
    dplayline(p, 1, s, 80);
    EXPECT_STREQ(s, "2-zn, key dflt, def stunt (use def/def/def)");
}

// ---- the human coach in game control ---------------------------------------------------

TEST_F(DefCall, HumanCoachPicksPackageAndPlay) {
    const int a = pkg(0, F43, {play(1), play(6)}, "Base"), b = pkg(1, F43, {play(2), play(7)}, "Nickel");
    book(0, {{a, 125, 63}, {b, 135, 0x08}});
    // Marks the defense as human, which sends dchooseplay to the menus instead of the random draw.
    GM[1] = 1;
    show = 2;
    mem_reset();
    // Press any key, second package, second play.
    mem_keys({' ', '2', 13, '2'});
    // Running out of scripted keys throws, which freezes the screen at the moment the menu waits
    // for input. The full script is then played from the start.
    EXPECT_THROW(dchooseplay(0, 0), ScriptExhausted);  // waiting on the play list
    EXPECT_TRUE(mem_contains("TeamB: Select defense play")) << mem_screen();
    mem_reset();
    mem_keys({' ', '2', 13, '2', 13});
    dchooseplay(0, 0);
    // No key left over shows that exactly the expected prompts came up.
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(dpkg, b);
    EXPECT_EQ(dplay, 1);
    EXPECT_EQ(dcalled[7], 7);
    // The mask is a single bit for the set on the field: 1 << 3 for three wide receivers, and 1 <<
    // 2 for two further down.
    EXPECT_EQ(WRMASK, 8);
    // the play is then told on the status screen, not over the list
    EXPECT_FALSE(mem_contains("Select defense play")) << mem_screen();
    EXPECT_TRUE(mem_contains("yards to go.")) << mem_screen();
    // Against two receivers only the first package fits: no package list.
    call_offense(4, 1, 1);
    mem_reset();
    mem_keys({' '});
    EXPECT_THROW(dchooseplay(0, 0), ScriptExhausted);
    EXPECT_TRUE(mem_contains("TeamB: Select defense play (Base vs. 2 WR set)")) << mem_screen();
    mem_reset();
    mem_keys({' ', 13});
    dchooseplay(0, 0);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(dpkg, a);
    EXPECT_EQ(dplay, 0);
    EXPECT_EQ(WRMASK, 4);
    // GM is global and defaults() does not clear it; a later test could otherwise stop and wait
    // for keys.
    GM[1] = 0;
}

TEST_F(DefCall, PlaybookAndPlayListLines) {
    const int a = pkg(0, F43, {play(1, 2, 41, 0, 0, 0, 125, 1)}, "Base"), b = pkg(1, F43, {play(2)}, "Nickel");
    book(0, {{a, 5 + 20 + 100, 63}, {b, 3 + 40 + 200, 0x08}});
    // The menus find their lines by list number, so the lists must be registered before menu2 is
    // called: 20 shows the packages and 28 the plays of dpkg.
    register_dplay_lists();
    WRMASK = 63;
    mem_reset();
    mem_keys({'2', 13});
    EXPECT_EQ(menu2(20, 1, "Lines", 0, nullptr, nullptr), 2);
    // The uses are shown one higher than stored: 5 + 20 + 100 holds digits 2 and 2 and reads as 3
    // and 3, while 3 + 40 + 200 holds 4 and 4 and reads as 5 and 5.
    EXPECT_EQ(mem_row(4), " 5 Base, catchup use 3, vs run use 3");
    EXPECT_EQ(mem_row(5), " 3 Nickel, catchup use 5, vs run use 5");
    WRMASK = 4;  // the latest call was against two receivers: the nickel line is not offered
    mem_reset();
    mem_keys({13});
    EXPECT_EQ(menu2(20, 1, "Lines", 0, nullptr, nullptr), 1);
    EXPECT_EQ(mem_row(5), "");
    dpkg = static_cast<short>(a);
    mem_reset();
    mem_keys({13});
    EXPECT_EQ(menu2(28, 1, "Plays", 0, nullptr, nullptr), 1);
    EXPECT_EQ(mem_row(4), "1-mn, key rust, nrm stunt (use def/def/def), blz: OLB 1");
    WRMASK = 63;
}

}  // namespace
