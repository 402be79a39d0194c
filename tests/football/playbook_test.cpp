// Offensive play calling: the reading of the moment, the package draw, the game-time
// extension of the packages, the formation ids, the special calls, the human coach's menus
// and the names and list lines of plays.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/console_mem.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/rnd.h"
#include "football/aicoach.h"
#include "football/base/playfile.h"
#include "football/drive.h"
#include "football/gamestate.h"
#include "football/playbook.h"
#include "football/playsel.h"
#include "support/calls.h"
#include "support/games.h"

namespace {

using Play = PlayBytes;

// Index in pkglist of the first built-in package. The teams' own packages come first, TEAM_PKGS
// slots per team, so team 0 owns slots 0 to TEAM_PKGS - 1, team 1 starts at TEAM_PKGS, and
// built-in package n is B() + n.
int B() { return TEAM_PKGS * NTEAMS; }
// Fills slot j of team t and returns its index in pkglist, the number that playbk rows and opkg
// use. The four values of f are the backfield set, the wide receiver side (1 strong, 2 weak), the
// number of tight ends and the shotgun flag: {1, 2, 2, 1} reads as a lone TB in the shotgun, two
// TEs, WR weak.
int setpkg(int t, int j, std::array<int, 4> f, const std::vector<Play>& plays, const char* name = "Own") {
    return own_package(t, j, f, plays, name);
}
// The hole runs from 0, strong sweep, through 2, middle, to 4, weak sweep. Kind 0 is a plain rush,
// 1 a draw and 2 a misdirection.
Play run(int code, int hole, int kind = 0) { return run_play(code, hole, kind); }
// Takes up to three receiver and route pairs; a receiver code of 0 leaves the pair unused. Codes
// in the 30s are wide receivers, 41 is a tight end, 11 the TB. Kind 10 is a plain pass, 11
// play-action and 12 a screen.
Play pass(int c1, int r1, int c2 = 0, int r2 = 0, int c3 = 0, int r3 = 0, int kind = 10) {
    return pass_play(c1, r1, c2, r2, c3, r3, kind);
}

// The play-calling code reads and writes global variables, so a test sets the moment in globals
// such as q, t, ko, tg and yd, makes a call, and reads the result back from ptype, opkg, called
// and others. Whatever a test changes stays changed for its later calls.
class Calling : public ::testing::Test {
protected:
    void SetUp() override {
        calling_game();
        mem_reset();
        mem_on_exhausted_return(-2);
    }
    // A test may end with the packages still extended by enhancepkgs. Putting the counts back here
    // keeps the added plays out of the next test, since pkglist is global.
    void TearDown() override { restorepkgs(); }
    // One package per situation in team 0's playbook.
    void onebook(int pk) {
        // All six situation rows are filled, so the package is found whatever situation setosit
        // settles on. Element 0 of a row is the count and the entries start at 1.
        for (int s = 0; s < 6; s++) {
            TEAMS[0].playbk[s][0] = 1;
            TEAMS[0].playbk[s][1] = static_cast<short>(pk);
            // The hundred is a base, the tens digit is the catch-up use less one and the last
            // digit the frequency. So 125 is use 3 with frequency 5, and 143 is use 5 with
            // frequency 3.
            TEAMS[0].playfr[s][1] = 125;
            TEAMS[0].playrp[s][1] = 70;
        }
        // The formation ids in flookup and the marks in orp are built from the playbook rows, so
        // this has to come after the rows are written.
        fixforms();
    }
};

// ---- the reading of the moment -----------------------------------------------------------

struct SitCase {
    const char* what;
    // Quarters count from 0: 1 is the second quarter, 3 the fourth, 5 overtime. t is the seconds
    // left, yd runs from the offense's own goal line to 100, and lead is negative when the offense
    // trails.
    int q, t, ko, tg, yd, lead, tos;
    // One definition per situation, with the same index as osit. x[2] sets what counts as long
    // yardage and x[3] where the red zone starts.
    int x[6];       // the offense's definitions
    // osit is 0 normal, 1 short, 2 long, 3 red zone, 4 goal line, 5 hurry-up. ofsit splits the
    // first three by down, as 3 * osit + down - 1 with 4th down counted as 3rd, so 3rd and 6 gives
    // 3 * 2 + 2 = 8. The last three take rows 9, 10 and 11.
    int osit, ofsit, ohurry;
};

TEST_F(Calling, SituationClassification) {
    // The rows come in pairs on either side of a limit, so a changed threshold shows up as one
    // failing row. Red-zone definitions 1 and 2 share the line at 80 and differ in precedence: 3rd
    // and 8 at 82 is red zone under 2 but long yardage under 1.
    const SitCase cases[] = {
        {"1st and 10 in midfield", 1, 1500, 1, 10, 45, 0, 3, {2, 2, 2, 2, 2, 2}, 0, 0, 0},
        {"2nd and 5", 1, 1500, 2, 5, 45, 0, 3, {2, 2, 2, 2, 2, 2}, 0, 1, 0},
        {"3rd and 5 is not long with a normal definition", 1, 1500, 3, 5, 45, 0, 3, {2, 2, 2, 2, 2, 2}, 0, 2, 0},
        {"3rd and 6 is long", 1, 1500, 3, 6, 45, 0, 3, {2, 2, 2, 2, 2, 2}, 2, 8, 0},
        {"3rd and 3 is short", 1, 1500, 3, 3, 45, 0, 3, {2, 2, 2, 2, 2, 2}, 1, 5, 0},
        {"4th and 1 is short", 1, 1500, 4, 1, 45, 0, 3, {2, 2, 2, 2, 2, 2}, 1, 5, 0},
        {"2nd and long needs a wide definition", 1, 1500, 2, 12, 45, 0, 3, {2, 2, 2, 2, 2, 2}, 0, 1, 0},
        {"2nd and 11 with definition 3", 1, 1500, 2, 11, 45, 0, 3, {2, 2, 3, 2, 2, 2}, 2, 7, 0},
        {"goal line inside the 2", 1, 1500, 1, 3, 97, 0, 3, {2, 2, 2, 2, 2, 2}, 4, 10, 0},
        {"the 4 is red zone", 1, 1500, 1, 4, 96, 0, 3, {2, 2, 2, 2, 2, 2}, 3, 9, 0},
        {"red-zone line 85 for definition 0", 1, 1500, 1, 10, 84, 0, 3, {2, 2, 2, 0, 2, 2}, 0, 0, 0},
        {"red-zone line 85 reached", 1, 1500, 1, 10, 85, 0, 3, {2, 2, 2, 0, 2, 2}, 3, 9, 0},
        {"red-zone line 80 for definition 1", 1, 1500, 1, 10, 80, 0, 3, {2, 2, 2, 1, 2, 2}, 3, 9, 0},
        {"red-zone line 80 for definition 2", 1, 1500, 1, 10, 80, 0, 3, {2, 2, 2, 2, 2, 2}, 3, 9, 0},
        {"below the line of definition 2", 1, 1500, 1, 10, 79, 0, 3, {2, 2, 2, 2, 2, 2}, 0, 0, 0},
        {"red-zone line 70 for definition 4", 1, 1500, 1, 10, 70, 0, 3, {2, 2, 2, 4, 2, 2}, 3, 9, 0},
        {"long yardage suppressed in the red zone", 1, 1500, 3, 8, 82, 0, 3, {2, 2, 2, 2, 2, 2}, 3, 9, 0},
        {"not suppressed with a lowered line", 1, 1500, 3, 8, 82, 0, 3, {2, 2, 2, 1, 2, 2}, 2, 8, 0},
        {"not suppressed when chasing late", 3, 1500, 3, 8, 82, -7, 3, {2, 2, 2, 2, 2, 2}, 2, 8, 0},
        {"chasing by 5 late hurries", 3, 100, 1, 10, 40, -5, 3, {2, 2, 2, 2, 2, 2}, 5, 11, 1},
        {"chasing by 5 with time left", 3, 200, 1, 10, 40, -5, 3, {2, 2, 2, 2, 2, 2}, 0, 0, 0},
        {"chasing by 10 late", 3, 200, 1, 10, 40, -10, 2, {2, 2, 2, 2, 2, 2}, 5, 11, 1},
        {"leading late in the game never hurries", 3, 20, 1, 10, 40, 7, 3, {2, 2, 2, 2, 2, 2}, 0, 0, 0},
        {"leading at the end of the first half", 1, 100, 1, 10, 65, 7, 3, {2, 2, 2, 2, 2, 2}, 5, 11, 1},
        {"end of the first half deep in own end", 1, 100, 1, 10, 30, 7, 3, {2, 2, 2, 2, 2, 2}, 0, 0, 0},
        {"chasing in the red zone without hurry", 3, 1500, 1, 10, 85, -7, 3, {2, 2, 2, 2, 2, 2}, 3, 9, 0},
        {"overtime, behind: 3rd down counts as 2nd", 5, 900, 3, 6, 75, -7, 1, {2, 2, 2, 2, 2, 2}, 0, 2, 0},
        {"overtime, level: 3rd and 6 is long", 5, 900, 3, 6, 75, 0, 1, {2, 2, 2, 2, 2, 2}, 2, 8, 0},
    };
    for (const SitCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < 6; k++) TEAMS[0].sits[k][0] = static_cast<byte>(c.x[k]);
        // set_moment takes two scores, not a signed lead, so a lead of -7 becomes 0 for the
        // offense and 7 for the opponent.
        set_moment({c.q, c.t, c.ko, c.tg, c.yd, c.lead > 0 ? c.lead : 0, c.lead < 0 ? -c.lead : 0, c.tos,
                    tos[1]});
        // Both flags start at 1 so that the checks below prove setosit clears them; starting from
        // 0 they would pass even if it left them alone.
        FAKE = HAIL = 1;
        setosit(0);
        EXPECT_EQ(osit, c.osit);
        EXPECT_EQ(ofsit, c.ofsit);
        EXPECT_EQ(ohurry, c.ohurry);
        EXPECT_EQ(FAKE, 0);
        EXPECT_EQ(HAIL, 0);
    }
}

TEST_F(Calling, ClassificationFixesTheClockAndTheDistance) {
    q = 5;
    t = 1;
    yd = 95;
    tg = 10;
    // setosit corrects the moment as well as reading it. From the 95 only 5 yards are left to the
    // goal, so tg drops from 10 to 5, and the overtime clock is put back from 1 to 900.
    setosit(0);
    EXPECT_EQ(t, 900);  // overtime has no clock
    EXPECT_EQ(tg, 5);   // goal to go
}

TEST_F(Calling, HurryUpWithinEasyFieldGoalRangeIsShortYardage) {
    // A sure kicker, tied, late, at the opponent's 15: the offense hurries to set up the kick.
    const tmtype& tm = TEAMS[0];
    // Element 0 of the roster is the number of players, so the entries run from 1 up to and
    // including it.
    for (int i = 1; i <= tm.roster[0]; i++) {
        pltype& p = PLAYERS[tm.roster[i]];
        if (p.pos == POS_PK) std::memset(p.attrib, 99, sizeof p.attrib);
    }
    q = 3;
    t = 40;
    ko = 1;
    tg = 10;
    yd = 85;
    tos[0] = 0;
    const int k = get_fgk(0, 33);
    // The case rests on a kicker who is nearly certain from this distance. Stopping here keeps a
    // weak kicker from being reported as a wrong classification below.
    ASSERT_GE(fgpct(slotplr(0, k), 33, 0), 0.9f);
    setosit(0);
    EXPECT_EQ(ohurry, 2);
    // Short yardage on 1st down is row 3 * 1 + 0 = 3. ohurry 2 marks the hurry that plays for the
    // kick, while 1 is the ordinary hurry-up.
    EXPECT_EQ(osit, 1);
    EXPECT_EQ(ofsit, 3);
    // Trailing by 3 is too much to play for the kick.
    sc[1] = 3;
    setosit(0);
    EXPECT_EQ(ohurry, 1);
}

// ---- the package draw -------------------------------------------------------------------

// Packages called from team 0's normal playbook over n snaps at 1st and 10.
std::map<int, int> drawn(int n) {
    std::map<int, int> count;
    // The moment is set afresh for each snap because a call can change it, as setosit does with t
    // and tg. 1st and 10 at the 45 is the normal situation, so the draws come from row 0 of the
    // playbook. ssit is left alone for the caller to set.
    for (int i = 0; i < n; i++) {
        q = 1;
        t = 1500;
        ko = 1;
        tg = 10;
        yd = 45;
        chooseplay(0, 0);
        EXPECT_TRUE(ptype == 1 || ptype == 2);
        count[opkg]++;
    }
    return count;
}

TEST_F(Calling, PackageDrawsFollowTheirFrequencies) {
    // With a fixed seed the draws repeat from run to run, so the tolerance below is met or missed
    // the same way every time.
    srnd(4);
    tmtype& tm = TEAMS[0];
    const int freq[3] = {1, 2, 5};
    for (int s = 0; s < 6; s++) {
        tm.playbk[s][0] = 3;
        for (int k = 1; k <= 3; k++) {
            tm.playbk[s][k] = static_cast<short>(B() + k - 1);
            // Catch-up use 3 is the same for the three packages, so only the frequencies 1, 2 and
            // 5 weigh in. They sum to 8, giving expected shares of 0.125, 0.25 and 0.625.
            tm.playfr[s][k] = static_cast<byte>(120 + freq[k - 1]);
            tm.playrp[s][k] = 70;
        }
    }
    fixforms();
    const int n = 4000;
    std::map<int, int> c = drawn(n);
    for (int k = 0; k < 3; k++) {
        const double share = static_cast<double>(c[B() + k]) / n;
        // The standard deviation of a share over 4000 draws is below 0.008, so 0.03 leaves nearly
        // four of them and still tells the three shares apart.
        EXPECT_NEAR(share, freq[k] / 8.0, 0.03) << "package " << k;
    }
}

TEST_F(Calling, CatchUpUseDecidesWhenTrailing) {
    srnd(5);
    tmtype& tm = TEAMS[0];
    tm.playbk[0][0] = 2;
    tm.playbk[0][1] = static_cast<short>(B());
    tm.playbk[0][2] = static_cast<short>(B() + 1);
    tm.playfr[0][1] = 105;  // catch-up use 1: never when behind
    // Both packages have frequency 5, so nothing but the catch-up use can separate them.
    tm.playfr[0][2] = 145;  // catch-up use 5
    fixforms();
    // A negative ssit means the offense is behind. It is set directly, without a matching score,
    // and holds for the 300 calls because drawn does not touch it.
    ssit = -1;
    std::map<int, int> c = drawn(300);
    EXPECT_EQ(c[B()], 0);
    EXPECT_EQ(c[B() + 1], 300);
    // Ahead, the catch-up package is the one never used.
    ssit = 1;
    c = drawn(300);
    EXPECT_EQ(c[B()], 300);
}

TEST_F(Calling, AOnePackagePlaybookAlwaysCallsIt) {
    srnd(6);
    onebook(B() + 3);
    std::map<int, int> c = drawn(300);
    EXPECT_EQ(c[B() + 3], 300);
    // Columns of flookup count from 0 while playbook entries count from 1, so the only entry of
    // the row is column 0.
    EXPECT_EQ(oform, flookup[0][ofsit][0]);
}

TEST_F(Calling, WithEveryFrequencyZeroTheDrawIsUniform) {
    srnd(7);
    tmtype& tm = TEAMS[0];
    tm.playbk[0][0] = 3;
    for (int k = 1; k <= 3; k++) {
        tm.playbk[0][k] = static_cast<short>(B() + k - 1);
        // 100 is frequency 0 with catch-up use 1. The weights then sum to zero, which leaves a
        // weighted draw nothing to choose by, and the test pins the fallback to equal shares.
        tm.playfr[0][k] = 100;
    }
    fixforms();
    const int n = 900;
    std::map<int, int> c = drawn(n);
    for (int k = 0; k < 3; k++) EXPECT_NEAR(static_cast<double>(c[B() + k]) / n, 1.0 / 3, 0.06);
}

// ---- playbook checks, formation ids -----------------------------------------------------

TEST_F(Calling, UnusablePlaybooksAreRebuilt) {
    const int own = setpkg(0, 0, {4, 1, 1, 0}, {run(11, 2), pass(31, 5)});
    // Fills the first slot of team 1, which is index TEAM_PKGS. The case of another team's package
    // then fails for its owner and not for being empty.
    setpkg(1, 0, {4, 1, 1, 0}, {run(11, 2)});
    struct Case {
        const char* what;
        int count, entry;
        bool bad;
    };
    const Case cases[] = {
        {"own package", 1, own, false},
        {"built-in package", 1, B() + 5, false},
        {"empty playbook", 0, own, true},
        {"count past the row", 26, own, true},
        {"negative entry", 1, -1, true},
        {"another team's package", 1, TEAM_PKGS, true},
        {"past the built-in packages", 1, B() + 6, true},
        {"package without plays", 1, own + 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TEAMS[0].off = 122;  // the I formation
        // Builds a complete legal playbook again for each case, so the one row altered next is the
        // only possible cause of a bad verdict.
        aipb(0);
        TEAMS[0].playbk[3][0] = static_cast<short>(c.count);
        TEAMS[0].playbk[3][1] = static_cast<short>(c.entry);
        EXPECT_EQ(badopb(0), c.bad);
        fixpbs(0);
        EXPECT_FALSE(badopb(0));
        if (c.bad) {
            EXPECT_EQ(TEAMS[0].playbk[3][1], B() + 1);
        }
    }
}

TEST_F(Calling, TheComputersPlaybookFollowsTheFormation) {
    struct Case {
        int F;
        // Formations 4, 5 and 6 switch to built-in package 0 at the goal line, situation 4; the
        // others keep one package throughout.
        int pkg[6];   // built-in package per situation
        int rp[6];    // playrp per situation
    };
    const Case cases[] = {
        {1, {4, 4, 4, 4, 4, 4}, {80, 130, 110, 130, 130, 116}},
        {2, {1, 1, 1, 1, 1, 1}, {74, 128, 110, 124, 124, 116}},
        {3, {0, 0, 0, 0, 0, 0}, {68, 124, 109, 118, 124, 112}},
        {4, {2, 2, 2, 2, 0, 2}, {62, 120, 106, 112, 124, 106}},
        {5, {3, 3, 3, 3, 0, 3}, {62, 120, 106, 112, 124, 106}},
        {6, {2, 2, 2, 2, 0, 2}, {60, 120, 105, 110, 124, 106}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("formation " + std::to_string(c.F));
        TEAMS[0].off = static_cast<byte>(120 + c.F);
        aipb(0);
        for (int s = 0; s < 6; s++) {
            EXPECT_EQ(TEAMS[0].playbk[s][0], 1);
            EXPECT_EQ(TEAMS[0].playbk[s][1], B() + c.pkg[s]) << "situation " << s;
            EXPECT_EQ(TEAMS[0].playfr[s][1], 125);
            EXPECT_EQ(TEAMS[0].playrp[s][1], c.rp[s]) << "situation " << s;
        }
        EXPECT_FALSE(badopb(0));
    }
}

TEST_F(Calling, FormationIdsAndRunPassMarks) {
    const int runs = setpkg(0, 0, {4, 1, 1, 0}, {run(11, 2), run(21, 1)});
    const int passes = setpkg(0, 1, {1, 1, 1, 1}, {pass(31, 5)});
    const int both = setpkg(0, 2, {3, 1, 1, 0}, {run(11, 2), pass(31, 5)});
    tmtype& tm = TEAMS[0];
    for (int s = 0; s < 6; s++) {
        tm.playbk[s][0] = 2;
        tm.playbk[s][1] = static_cast<short>(runs);
        // The mixed package appears in the long-yardage row alone, so it is the last of the three
        // to be met and takes id 2.
        tm.playbk[s][2] = static_cast<short>(s == 2 ? both : passes);
    }
    fixforms();
    // The runs package is seen first (normal, 1st down) and keeps its id everywhere.
    for (int row = 0; row < 12; row++) EXPECT_EQ(flookup[0][row][0], 0) << row;
    // Ids are handed out in the order packages are first met. In row 0 the runs package takes 0
    // and the passes package 1, and a package met again in a later row keeps its id.
    EXPECT_EQ(flookup[0][0][1], 1);
    EXPECT_EQ(flookup[0][6][1], 2);  // long yardage, 1st down: the third package met
    EXPECT_EQ(flookup[0][11][1], 1);
    EXPECT_EQ(orp[0][0], 1);         // seen in every row and still runs only
    // The mark is 1 for a package with runs, 2 for one with passes and 3 for one with both.
    EXPECT_EQ(orp[0][1], 2);
    EXPECT_EQ(orp[0][2], 3);
    EXPECT_EQ(setorp(2, runs), 3);
}

// ---- the game-time extension ------------------------------------------------------------

TEST_F(Calling, DisguisedPlaysAreOfferedPlainDuringTheGameOnly) {
    // Two of the four plays are disguised: the play-action pass at index 1 and the misdirection at
    // index 2. Their plain copies are appended in that order, as plays 4 and 5, so the original
    // indexes stay valid.
    const int pk = setpkg(0, 0, {4, 1, 1, 0},
                          {run(11, 2), pass(31, 9, 41, 6, 0, 0, 11), run(21, 4, 2), pass(32, 5)});
    setpkg(0, 1, {3, 1, 1, 0}, {pass(31, 5, 0, 0, 0, 0, 61)});  // play-action with use bits
    // Taken before the extension, because the built-in packages are extended too if they hold
    // disguised plays and their count has to come back exactly.
    const int builtin_np = pkglist[B() + 0].np;
    enhancepkgs();
    const pkgtype& P = pkglist[pk];
    // The checks that follow read plays 4 and 5, so a wrong count has to end the test here.
    ASSERT_EQ(P.np, 6);
    // Byte 0 of a play is its catch-up use, byte 2 its kind, and the player and hole or route
    // pairs start at byte 3. The copy differs in its kind: 11 becomes 10.
    EXPECT_EQ(std::memcmp(P.p[4] + 3, P.p[1] + 3, 10), 0);  // the play-action pass as a pass
    EXPECT_EQ(P.p[4][2], 10);
    EXPECT_EQ(P.p[4][0], P.p[1][0]);
    EXPECT_EQ(P.p[5][2], 0);                                // the misdirection as a run
    EXPECT_EQ(std::memcmp(P.p[5] + 3, P.p[2] + 3, 10), 0);
    EXPECT_EQ(pkglist[pk + 1].np, 2);
    // Just the disguise is taken off, so 61 becomes 60 in the same way as 11 becomes 10.
    EXPECT_EQ(pkglist[pk + 1].p[1][2], 60);                 // the upper part of the byte stays
    EXPECT_GE(pkglist[B() + 0].np, builtin_np);

    // The save after the game writes the counts from before it.
    restorepkgs();
    EXPECT_EQ(pkglist[pk].np, 4);
    EXPECT_EQ(pkglist[B() + 0].np, builtin_np);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(write_usrplays(f));
    // A stream open for update must be repositioned between writing and reading; the rewind also
    // goes back to the first number, the play count of team 0's first package.
    std::rewind(f);
    int np = -1;
    ASSERT_EQ(std::fscanf(f, "%d", &np), 1);
    EXPECT_EQ(np, 4);
    std::fclose(f);

    // A second game extends from the original count again, once per team.
    game_state(0, 0);
    enhancepkgs();
    EXPECT_EQ(pkglist[pk].np, 6);
    // The second call must notice that the packages are already extended. Copying the two
    // disguised plays again would give 8.
    enhancepkgs();
    EXPECT_EQ(pkglist[pk].np, 6);
    restorepkgs();
    EXPECT_EQ(pkglist[pk].np, 4);
}

// ---- special calls and the surprise value -----------------------------------------------

TEST_F(Calling, FakeKicksAndTheHailMary) {
    srnd(8);
    bool receiver[40] = {};
    int routes[11] = {};
    for (int i = 0; i < 300; i++) {
        // setfake reads ptype to choose the kind of fake: 2 asks for a pass, 1 for a run. It is
        // set again on every pass of the loop.
        ptype = 2;
        setfake(0);
        EXPECT_EQ(ptype, 2);
        // In called, element 1 is the backfield set, 3 the number of tight ends and 5 the kind of
        // play; from 6 on come the player and route or hole pairs.
        EXPECT_EQ(called[1], 3);
        EXPECT_EQ(called[3], 1);
        EXPECT_EQ(called[5], 11);
        receiver[called[6]] = true;
        routes[called[7]]++;
    }
    // Split backs and one tight end leave two wide receivers: the fake goes to one of them.
    for (int c = 0; c < 40; c++) EXPECT_EQ(receiver[c], c == 31 || c == 32) << c;
    EXPECT_GT(routes[5], 0);
    EXPECT_GT(routes[6], 0);
    EXPECT_GT(routes[7], 0);
    EXPECT_EQ(routes[5] + routes[6] + routes[7], 300);

    int holes[5] = {};
    for (int i = 0; i < 100; i++) {
        ptype = 1;
        setfake(0);
        EXPECT_EQ(ptype, 1);
        EXPECT_EQ(called[5], 1);
        EXPECT_EQ(called[6], 11);
        holes[called[7]]++;
    }
    // The fake run is a kind 1 play by the TB through hole 0 or 4, the two sweeps, and both sides
    // must turn up over 100 calls.
    EXPECT_EQ(holes[0] + holes[4], 100);
    EXPECT_GT(holes[0], 0);
    EXPECT_GT(holes[4], 0);

    // Starts as a field goal, so the check on ptype proves that sethail itself turns the call into
    // a pass.
    ptype = 3;
    sethail(0);
    const short hail[12] = {5, 1, 1, 1, 102, 10, 31, 10, 32, 9, 33, 10};
    EXPECT_EQ(std::memcmp(called, hail, sizeof hail), 0);
    EXPECT_EQ(ptype, 2);
    EXPECT_EQ(opkg, B() + BUILTIN_FAKE);

    setkneel(0);
    // The kneel-down is stored as a plain rush by the QB, code 51, through the middle, hole 2.
    // What tells it from a run is ptype 5.
    const short knee[12] = {1, 3, 0, 1, 0, 0, 51, 2, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(called, knee, sizeof knee), 0);
    EXPECT_EQ(ptype, 5);
    EXPECT_EQ(opkg, B() + BUILTIN_KNEEL);
}

TEST_F(Calling, SurpriseOfTheCall) {
    oform = 3;
    // The counters of formation id 3, matching oform: element 0 is the snaps seen, 1 the runs and
    // 6 the passes.
    short* st = ostats[0][3];
    FAKE = HAIL = 0;
    dcalled[8] = 0;
    onedplay = 0;
    osit = 0;
    struct Case {
        const char* what;
        int ptype, orp, n, runs, passes, key, one, sit;
        float pp;
    };
    // A flat -1.5 applies when the formation gives the call away. Otherwise the base is 2 * (0.6 -
    // share), where the share of the called kind is smoothed as (count + 0.5) / (snaps + 1). 4
    // runs in 9 snaps give 4.5 / 10 = 0.45 and a value of 0.3; with no snaps the share is 0.5 and
    // the value 0.2.
    const Case cases[] = {
        {"a run from a runs-only formation", 1, 1, 10, 10, 0, 0, 0, 0, -1.5f},
        {"a run after four runs", 1, 3, 4, 4, 0, 0, 0, 0, -1.5f},
        {"a run from a balanced formation", 1, 3, 9, 4, 5, 0, 0, 0, 2 * (0.6f - 4.5f / 10)},
        {"a pass from a passes-only formation", 2, 2, 3, 0, 3, 0, 0, 0, -1.5f},
        {"a pass, defense keyed on the pass", 2, 3, 9, 4, 5, 2, 0, 0, 2 * (0.6f - 5.5f / 10) - 0.33f},
        {"a pass, defense keyed on the run", 2, 3, 9, 4, 5, 1, 0, 0, 2 * (0.6f - 5.5f / 10) + 0.33f},
        {"a one-play defense", 1, 3, 0, 0, 0, 0, 1, 0, 2 * (0.6f - 0.5f) + 0.5f},
        {"in the hurry-up", 1, 3, 0, 0, 0, 0, 0, 5, 2 * (0.6f - 0.5f) - 0.25f},
        {"a kneel-down", 5, 3, 0, 0, 0, 0, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ptype = static_cast<short>(c.ptype);
        orp[0][3] = static_cast<short>(c.orp);
        st[0] = static_cast<short>(c.n);
        st[1] = static_cast<short>(c.runs);
        st[6] = static_cast<short>(c.passes);
        // A key of 1 is on the run and 2 on the pass. Guessing the call right costs the offense
        // 0.33 and guessing wrong gains it as much.
        dcalled[8] = static_cast<short>(c.key);
        onedplay = static_cast<short>(c.one);
        osit = static_cast<short>(c.sit);
        setpp(0);
        EXPECT_NEAR(pp, c.pp, 1e-5);
        // setpp uses the flag up, so the bonus for a one-play defense counts for a single snap.
        EXPECT_EQ(onedplay, 0);
    }
    ptype = 1;
    osit = 0;
    // A fake or a Hail Mary replaces the computed value with a fixed one, whatever counters the
    // last case left behind. FAKE is cleared before HAIL is tried so that each is seen alone.
    FAKE = 1;
    setpp(0);
    EXPECT_FLOAT_EQ(pp, 2.0f);
    FAKE = 0;
    HAIL = 1;
    ptype = 2;
    setpp(0);
    EXPECT_FLOAT_EQ(pp, -1.2f);
}

TEST_F(Calling, ComputerCallsInAGameStayLegal) {
    // Many snaps in assorted moments: every call names a package and play that exist, a
    // kind the play modules know and a situation in range.
    srnd(9);
    // The calls are drawn from the extended packages, as in a real game, so the appended plain
    // copies are covered too.
    enhancepkgs();
    for (int i = 0; i < 600; i++) {
        q = static_cast<short>(i % 3 == 0 ? 3 : 1);
        t = static_cast<short>(R() % 1800 + 1);
        ko = static_cast<short>(R() % 4 + 1);
        tg = static_cast<short>(R() % 15 + 1);
        yd = static_cast<short>(R() % 98 + 1);
        sc[0] = static_cast<short>(R() % 30);
        sc[1] = static_cast<short>(R() % 30);
        // Kept in step with the random score by hand: 15 points ahead gives 1, and 15 behind gives
        // -1.
        ssit = (sc[0] - sc[1]) / 15.0f;
        NEXTPLAY = 0;
        // Every 17th snap is a try after a touchdown, starting with the first: 36 of the 600. Its
        // down, distance and spot replace the random ones.
        const int pat = i % 17 == 0;
        if (pat) {
            ko = 3;
            tg = 3;
            yd = 97;
        }
        chooseplay(0, pat);
        ASSERT_GE(osit, 0);
        ASSERT_LE(osit, 5);
        ASSERT_GE(ofsit, 0);
        ASSERT_LE(ofsit, 11);
        ASSERT_GE(ptype, 1);
        ASSERT_LE(ptype, 5);
        // Only a run or a pass fills in a package and a play. Field goals, punts and kneel-downs,
        // types 3 to 5, skip these checks.
        if (ptype == 1 || ptype == 2) {
            ASSERT_GE(opkg, 0);
            ASSERT_LT(opkg, B() + OFF_BUILTIN);
            EXPECT_GE(called[0], 1);
            EXPECT_LE(called[0], 5);
            const int k = called[5];
            EXPECT_TRUE((k >= 0 && k <= 4) || (k >= 10 && k <= 12)) << k;
            // Kinds 0 to 4 are run plays and 10 to 12 passes, so the kind in called has to agree
            // with ptype.
            EXPECT_EQ(ptype == 1, k < 10);
            EXPECT_FALSE(std::isnan(pp));
        }
        EXPECT_EQ(NEXTPLAY, 0);
    }
}

// ---- the human coach's menus ------------------------------------------------------------

class HumanCalling : public Calling {
protected:
    void SetUp() override {
        Calling::SetUp();
        // Puts team 0 in the hands of a human coach, so that chooseplay asks through menus fed by
        // mem_keys and does not draw the call itself.
        GM[0] = 1;
        show = 2;
    }
    void TearDown() override {
        // GM is global, so it is put back for the tests in which the computer calls the plays.
        GM[0] = 0;
        Calling::TearDown();
    }
};

TEST_F(HumanCalling, APlayFromTheOnlyPackage) {
    const int pk = setpkg(0, 0, {4, 1, 1, 0}, {run(11, 2), pass(31, 9, 41, 6), run(21, 2, 1)}, "Power");
    onebook(pk);
    // "Run Play", clock "Get out of bounds", the third play of the list.
    mem_keys({'1', '2', '2', '2'});
    EXPECT_THROW(chooseplay(0, 0), ScriptExhausted);  // waiting on the play list
    EXPECT_TRUE(mem_contains("TeamA: Select offense play (Power)"));
    EXPECT_TRUE(mem_contains("draw: FB--Midd"));
    mem_reset();
    // chooseplay starts over after the exception, so the whole key sequence is given again, this
    // time with the closing Enter.
    mem_keys({'1', '2', '2', '2', K_ENTER});
    chooseplay(0, 0);
    EXPECT_EQ(mem_keys_left(), 0);
    // the play is then told on the status screen, not over the list
    EXPECT_FALSE(mem_contains("Select offense play")) << mem_screen();
    EXPECT_TRUE(mem_contains("yards to go.")) << mem_screen();
    // The second choice of the clock menu is stored as 1; accepting the first leaves 0.
    EXPECT_EQ(timeo, 1);
    EXPECT_EQ(opkg, pk);
    // oplay counts from 0, so 2 is the third play, the FB draw.
    EXPECT_EQ(oplay, 2);
    EXPECT_EQ(ptype, 1);
    EXPECT_EQ(called[5], 1);
    EXPECT_EQ(called[6], 21);
}

TEST_F(HumanCalling, APackageFromTheListThenAPlay) {
    const int a = setpkg(0, 0, {4, 1, 1, 0}, {run(11, 2)}, "Power");
    const int b = setpkg(0, 1, {1, 1, 1, 1}, {pass(31, 9, 41, 6), pass(32, 4)}, "Spread");
    tmtype& tm = TEAMS[0];
    tm.playbk[0][0] = 2;
    tm.playbk[0][1] = static_cast<short>(a);
    tm.playbk[0][2] = static_cast<short>(b);
    tm.playfr[0][1] = 125;
    tm.playfr[0][2] = 133;
    fixforms();
    // Enter takes the preset items of the first two menus. With two packages in the row there is a
    // package list before the play list, where '2' moves to the second package and Enter opens it.
    mem_keys({K_ENTER, K_ENTER, '2', K_ENTER});
    EXPECT_THROW(chooseplay(0, 0), ScriptExhausted);  // waiting on the play list
    EXPECT_TRUE(mem_contains("TeamA: Select offense play"));
    mem_reset();
    mem_keys({K_ENTER, K_ENTER, '2', K_ENTER, K_ENTER});
    chooseplay(0, 0);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(opkg, b);
    EXPECT_EQ(oform, flookup[0][0][1]);
    EXPECT_EQ(oplay, 0);
    EXPECT_EQ(ptype, 2);
    EXPECT_EQ(timeo, 0);
    EXPECT_FALSE(mem_contains("Select offense play")) << mem_screen();
}

TEST_F(HumanCalling, PackageListLines) {
    const int a = setpkg(0, 0, {4, 1, 1, 0}, {run(11, 2)}, "Power");
    TEAMS[0].playbk[2][0] = 2;
    TEAMS[0].playbk[2][1] = static_cast<short>(a);
    TEAMS[0].playbk[2][2] = static_cast<short>(B() + 1);
    TEAMS[0].playfr[2][1] = 125;
    TEAMS[0].playfr[2][2] = 143;
    register_oplay_lists();
    mem_keys({K_ENTER});
    EXPECT_EQ(menu2(12, 0, "Pick", 0, nullptr, nullptr), 1);
    // A line shows the frequency, the name and the catch-up use, all read out of playfr: 125 gives
    // 5 and use 3, 143 gives 3 and use 5.
    EXPECT_EQ(mem_row(4), " 5 Power, catchup use 3");
    EXPECT_EQ(mem_row(5), " 3 I Formation, catchup use 5");
    // The package list of the editor: the team's packages in use, then the built-in ones.
    mem_keys({'2', '2', K_ENTER});
    // This list returns the package index plus one. Two steps down from "Power" pass "Pro Set",
    // B() + 0, and stop on B() + 1, hence B() + 2.
    EXPECT_EQ(menu2(16, 0, "Add", 1, nullptr, nullptr), 1 + 1 + B());
    EXPECT_EQ(mem_row(5), "Power");
    EXPECT_EQ(mem_row(6), "Pro Set");
}

TEST_F(HumanCalling, KickingMenus) {
    // "FG", then "Fake/run".
    mem_keys({'3', '2'});
    chooseplay(0, 0);
    EXPECT_EQ(FAKE, 1);
    EXPECT_EQ(ptype, 1);
    EXPECT_EQ(opkg, B() + BUILTIN_FAKE);
    // "Punt", then "Kick".
    mem_keys({'4', '1'});
    chooseplay(0, 0);
    // The flag from the fake field goal before it must not carry over into this kick.
    EXPECT_EQ(FAKE, 0);
    EXPECT_EQ(ptype, 4);
    // "Kneel".
    mem_keys({'2'});
    chooseplay(0, 0);
    EXPECT_EQ(ptype, 5);
    EXPECT_EQ(osit, 0);
    EXPECT_EQ(dsit, 0);
    // The kneel-down is filed as a normal situation, osit 0, and yet with row 5, so here ofsit
    // does not follow from osit and the down.
    EXPECT_EQ(ofsit, 5);
    EXPECT_EQ(called[6], 51);
    EXPECT_EQ(mem_keys_left(), 0);
}

TEST_F(HumanCalling, OvertimeHasNoPunt) {
    q = 5;
    nOT = 1;
    yd = 75;
    // The menu wraps from its last item, "FG", to "Run Play": there is no "Punt".
    mem_keys({K_LEFT, K_ENTER, '1'});
    chooseplay(0, 0);
    EXPECT_EQ(ptype, 3);
    EXPECT_FALSE(mem_contains("Punt"));
}

TEST_F(HumanCalling, Tries) {
    ko = 3;
    tg = 3;
    yd = 97;
    mem_keys({'2'});
    chooseplay(0, 1);
    EXPECT_TRUE(mem_contains("Extra point"));
    EXPECT_EQ(ptype, 3);
    // The other answer leads to a pass in place of the kick: ptype becomes 2 and FAKE is 3, apart
    // from the 1 of a fake run.
    mem_keys({'4'});
    chooseplay(0, 1);
    EXPECT_EQ(FAKE, 3);
    EXPECT_EQ(ptype, 2);
    // From the third overtime period on the try is a play from scrimmage: no try menu, the
    // coach goes straight to his plays.
    mem_reset();
    q = 5;
    nOT = 3;
    // With a single package in every row the package list is skipped, so one Enter on the play
    // list completes the call below.
    onebook(B() + 3);
    EXPECT_THROW(chooseplay(0, 1), ScriptExhausted);  // waiting on the play list
    EXPECT_FALSE(mem_contains("Extra point"));
    EXPECT_TRUE(mem_contains("Select offense play"));
    mem_reset();
    mem_keys({K_ENTER});
    chooseplay(0, 1);
    // The first play of the built-in package is taken as it comes, so either a run or a pass is
    // right here.
    EXPECT_TRUE(ptype == 1 || ptype == 2);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_TRUE(mem_contains("Point after attempt.")) << mem_screen();
}

// ---- names and list lines ---------------------------------------------------------------

TEST_F(Calling, FormationNames) {
    struct Case {
        std::array<int, 4> f;
        const char* name;
    };
    const Case cases[] = {
        {{4, 1, 1, 0}, "I formation, WR strong"},
        {{1, 2, 2, 1}, "Shotgun-Lone TB, two TEs, WR weak"},
        {{3, 1, 0, 0}, "Split backs, no TE, WR strong"},
        {{6, 1, 2, 0}, "Power I, two TEs"},
        {{0, 3, 1, 1}, "Shotgun-No backs"},
        {{5, 2, 1, 0}, "Wishbone, WR weak"},
        {{2, 1, 1, 0}, "Lone FB, WR strong"},
    };
    for (const Case& c : cases) {
        const int pk = setpkg(0, 0, c.f, {run(11, 2)});
        char s[81];
        getoformstr(pk, s);
        EXPECT_STREQ(s, c.name);
    }
}

TEST_F(Calling, PlayNamesAndLines) {
    struct Case {
        std::array<int, 4> f;
        Play p;
        int roll;
        const char* brief;
        const char* full;
        const char* line;
    };
    const std::array<int, 4> I = {4, 1, 1, 0}, WB = {5, 1, 1, 0}, SG = {1, 1, 1, 1};
    // Plays written out in full set byte 0, the catch-up use: 5 reads as never when trailing, 15
    // less when trailing, 25 adds nothing, 35 less when leading and 45 never when leading. Kind 3
    // is a reverse and 4 an option, which is named after the QB's own hole.
    const Case cases[] = {
        {I, run(11, 1), 0, "TB strong inside tackle", "TB strong inside tackle", "rush: TB--SITk"},
        {I, run(21, 2, 1), 0, "FB middle (draw)", "FB middle (draw)", "draw: FB--Midd"},
        {I, run(51, 4, 2), 0, "QB weak sweep (misdirection)", "QB weak sweep (misdirection)", "misd: QB--WSwp"},
        {WB, run(12, 0), 0, "TB2 strong sweep", "TB2 strong sweep", "rush: TB2-SSwp"},
        {I, {25, 0, 3, 11, 0, 32, 4, 0, 0, 242, 26, 255, 15}, 0, "WR2 weak sweep (reverse)",
         "WR2 weak sweep (reverse)", "revr: TB--SSwp WR2-WSwp"},
        {I, {25, 0, 4, 51, 0, 11, 0, 0, 0, 242, 26, 255, 15}, 0, "strongside option",
         "option: QB s.sweep, TB s.sweep", "optn: QB--SSwp TB--SSwp"},
        {WB, {25, 0, 4, 51, 2, 11, 3, 21, 1, 242, 26, 255, 15}, 0, "middle option",
         "option: QB middle, TB1 w.in-tackle, FB s.in-tackle", "optn: QB--Midd TB1-WITk FB--SITk"},
        {I, {25, 0, 4, 51, 3, 0, 0, 0, 0, 242, 26, 255, 15}, 0, "weakside option", "option: QB w.in-tackle",
         "optn: QB--WITk"},
        {I, pass(11, 0, 0, 0, 0, 0, 12), 0, "TB screen", "TB screen", "scrn: TB--Dump"},
        {I, pass(31, 9, 41, 6, 11, 0), 0, "WR1 post", "WR1 post, TE curl in, TB dump",
         "pass: WR1-Post TE--CrlI TB--Dump"},
        {I, pass(31, 9, 41, 6, 11, 0), 3, "WR1 post (roll strong)", "WR1 post, TE curl in, TB dump (roll strong)",
         "pass: WR1-Post TE--CrlI TB--Dump"},
        {SG, pass(33, 1, 32, 2, 0, 0), 4, "WR3 quick in (roll weak)", "WR3 q.in, WR2 q.curl in (roll weak)",
         "pass: WR3-QIn  WR2-QCrI"},
        {I, pass(32, 10, 0, 0, 0, 0, 11), 0, "WR2 P-A corner", "P-A WR2 corner", "p-ac: WR2-Crnr"},
        {I, {5, 0, 10, 31, 5, 0, 0, 0, 0, 242, 26, 255, 15}, 0, "WR1 in", "WR1 in, never when trailing",
         "pass: WR1-In  "},
        {I, {15, 0, 10, 31, 8, 0, 0, 0, 0, 242, 26, 255, 15}, 0, "WR1 out", "WR1 out, less when trailing",
         "pass: WR1-Out "},
        {I, {35, 0, 10, 31, 7, 0, 0, 0, 0, 242, 26, 255, 15}, 0, "WR1 curl out", "WR1 curl out, less when leading",
         "pass: WR1-CrlO"},
        {I, {45, 0, 0, 11, 3, 0, 0, 0, 0, 242, 26, 255, 15}, 0, "TB weak inside tackle",
         "TB weak inside tackle, never when leading", "rush: TB--WITk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brief);
        const int pk = setpkg(0, 0, c.f, {c.p});
        char s[81];
        // The last argument picks the form: 0 names the main player only, 1 lists all of them and
        // adds the catch-up use. A roll of 3 is to the strong side and 4 to the weak side.
        getoplaystr(pk, 0, c.roll, s, 0);
        EXPECT_STREQ(s, c.brief);
        getoplaystr(pk, 0, c.roll, s, 1);
        EXPECT_STREQ(s, c.full);
        // The line takes no roll, so a rolled pass reads the same as a plain one. Names are padded
        // to fixed widths to keep the columns aligned, which is why "pass: WR1-In  " ends in two
        // blanks.
        oplayline(pk, 0, s, sizeof s);
        EXPECT_STREQ(s, c.line);
    }
}

TEST_F(Calling, NamesFitTheBuffer) {
    const int pk = setpkg(0, 0, {1, 1, 1, 1}, {pass(31, 3, 32, 3, 41, 2, 11)});
    char s[12];
    getoplaystr(pk, 0, 4, s, 1, sizeof s);
    // A name too long for the buffer is cut, not refused: 12 bytes hold 11 characters and the
    // terminating null, so the text stops in the middle of the first route.
    EXPECT_EQ(std::strlen(s), sizeof s - 1);
    EXPECT_EQ(std::string(s), "P-A WR1 q.c");
}

}  // namespace
