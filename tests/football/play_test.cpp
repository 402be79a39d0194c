// Plays: penalties and their enforcement, injuries, scoring, grades.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/drive.h"
#include "football/game.h"
#include "football/gamestate.h"
#include "football/play.h"
#include "support/games.h"

namespace {

// The state of play lives in globals, so SetUp rebuilds the league and the game before every test.
// Input that runs out is answered with a space, so a prompt nobody scripted still gets a key.
// There is no TearDown: a test that changes a global such as GM or exhgame puts it back itself.
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_league(2);
        setplaylog(nullptr);
        game_state(0, 1);
        mem_reset();
        mem_on_exhausted_return(' ');
    }
    // Finds the n-th player at a position on side s and returns his roster slot. Slots count from
    // 1 because roster[0] holds the roster size, which leaves 0 free to mean that there is no such
    // player. The position is compared before n is counted down, so players elsewhere do not use
    // up the count.
    int slotof(int s, int pos, int n = 1) {
        const tmtype& tm = TEAMS[tmnum[s]];
        for (int i = 1; i <= tm.roster[0]; i++)
            if (PLAYERS[tm.roster[i]].pos == pos && --n == 0) return i;
        return 0;
    }
};

// ---- penalty enforcement ----------------------------------------------------------------

struct Foul {
    // The sign of yds is the direction the ball moves for the offense: -10 for holding, 5 for
    // offsides. A dn of 1 gives a first down when the defense fouls (defhold) and costs the down
    // when the offense does (beyond).
    short side, yds, dn, half, db;  // side 0 the offense, 1 the defense
};

// One play and its fouls, followed by the state that enforce() must leave in yd, tg, ko and kopn
// and in the Enforcement it returns.
struct PenCase {
    const char* what;
    short los, gain, down, togo;  // the play: line of scrimmage, gain, down and distance before
    short td, to, interception;
    short pat;
    std::vector<Foul> fouls;
    // expected
    short yd, tg, ko;
    // Both can be false at once: roughness is added to the end of the play, so it is accepted and
    // yet the down is not replayed.
    bool replay, declined;
    short kopn;
    // Zero skips the booking checks. That suits the declined rows and also the offsetting fouls,
    // which are not declined but move no yards.
    short yards_booked;  // penalty yards booked to the fouling side
};

// Each row sets the globals as a finished play leaves them, records the fouls through penalty()
// and then lets enforce() settle them. Side 0 always has the ball, so positive yards help it.
TEST_F(PlayTest, PenaltyEnforcementTable) {
    // The last field sets apart the fouls with special handling: 1 for the false start, which is
    // enforced in any case, and 2 for roughness, whose yards go on the end of the play or over to
    // the kickoff.
    const Foul holding{0, -10, 0, 1, 0}, offsides{1, 5, 0, 1, 0}, defhold{1, 5, 1, 1, 0},
        roughness{1, 15, 1, 1, 2}, falsestart{0, -5, 0, 1, 1}, beyond{0, -5, 1, 1, 0},
        personal{1, 15, 1, 1, 0};
    // Half the distance caps a foul near a goal line. Holding from the 8 costs 4 instead of 10, so
    // the ball goes to the 4 and 10 to go becomes 14. On the try from the 97, half of 3 is cut to
    // 1, giving the 98 and 2 to go. Where the play stands, yd and tg keep its result: 30 + 20 = 50
    // and 10 - 20 = -10.
    const PenCase cases[] = {
        {"holding 8 yards out: half the distance", 8, 3, 1, 10, 0, 0, 0, 0, {holding},
         4, 14, 1, true, false, 0, 4},
        {"offsides at the 10: half the distance", 90, 0, 1, 10, 0, 0, 0, 0, {offsides},
         95, 5, 1, true, false, 0, 5},
        {"defensive holding: automatic first down", 50, 0, 3, 8, 0, 0, 0, 0, {defhold},
         55, 10, 1, true, false, 0, 5},
        {"15 yards at the defense's 10 go to the 5", 90, 0, 2, 10, 0, 0, 0, 0, {personal},
         95, 10, 1, true, false, 0, 5},
        {"a long gain is worth more: declined", 30, 20, 1, 10, 0, 0, 0, 0, {offsides},
         50, -10, 1, false, true, 0, 0},
        {"failed 3rd down outside the 34: declined", 38, 2, 3, 8, 0, 0, 0, 0, {holding},
         40, 6, 3, false, true, 0, 0},
        {"failed 3rd down inside the 34: accepted", 70, 2, 3, 8, 0, 0, 0, 0, {holding},
         60, 18, 3, true, false, 0, 10},
        {"roughness added to the end of the play", 40, 4, 3, 8, 0, 0, 0, 0, {roughness},
         59, 10, 1, false, false, 0, 15},
        {"roughness on a touchdown goes to the kickoff", 90, 10, 1, 10, 1, 0, 0, 0, {roughness},
         100, 0, 1, false, true, 15, 0},
        {"offsetting fouls replay the down", 30, 12, 2, 7, 0, 0, 0, 0, {holding, offsides},
         30, 7, 2, true, false, 0, 0},
        {"a sack worse than the foul: declined", 50, -12, 1, 10, 0, 0, 0, 0, {holding},
         38, 22, 1, false, true, 0, 0},
        {"a defensive foul wipes out the interception", 50, 8, 1, 10, 0, 1, 2, 0, {defhold},
         55, 10, 1, true, false, 0, 5},
        {"loss of down is not replayed", 40, 10, 2, 10, 0, 0, 0, 0, {beyond},
         35, 15, 3, false, false, 0, 5},
        {"a false start is always enforced", 50, 0, 3, 2, 0, 0, 0, 0, {falsestart},
         45, 7, 3, true, false, 0, 5},
        {"the defense takes the worse of two fouls", 40, 6, 2, 10, 0, 0, 0, 0, {beyond, holding},
         30, 20, 2, true, false, 0, 10},
        {"failed try, defensive foul: tried again", 97, 0, 3, 3, 0, 0, 0, 1, {offsides},
         98, 2, 3, true, false, 0, 1},
        {"good try, defensive foul: declined", 97, 3, 3, 3, 1, 0, 0, 1, {offsides},
         100, 0, 3, false, true, 0, 0},
        {"good try, offensive foul: tried again", 97, 3, 3, 3, 1, 0, 0, 1, {holding},
         87, 13, 3, true, false, 0, 10},
    };
    // The game state is rebuilt for every row, since fouls, booked yards and the touchdown flag of
    // one row would otherwise count in the next.
    for (const PenCase& c : cases) {
        SCOPED_TRACE(c.what);
        game_state(0, 1);
        srnd(1);
        ko = c.down;
        gain = c.gain;
        // enforce() expects the ball already moved by the play, while the down and distance from
        // before it come in as arguments. A replay from 50 after an 8-yard gain therefore starts
        // from yd 58 and has to take the 8 back.
        yd = static_cast<short>(c.los + c.gain);
        tg = static_cast<short>(c.togo - c.gain);
        TD = c.td;
        TO = c.to;
        INT = c.interception;
        inbound = 1;
        const int blocker = slotof(0, POS_OG), rusher = slotof(1, POS_DE);
        for (const Foul& f : c.fouls)
            penalty(f.side == 0 ? 0 : 1, 0, f.side == 0 ? blocker : rusher, f.yds, f.dn, f.half,
                    f.db, "Test Foul");
        const Enforcement e = enforce(0, c.pat, c.down, c.togo);
        EXPECT_EQ(yd, c.yd);
        EXPECT_EQ(tg, c.tg);
        EXPECT_EQ(ko, c.ko);
        EXPECT_EQ(e.replay, c.replay);
        EXPECT_EQ(kopn, c.kopn);
        // The boxes of both sides are added up, so yards booked to the wrong team would show as
        // well.
        if (c.declined) {
            EXPECT_FALSE(e.any);
            EXPECT_EQ(gbox[0][11] + gbox[1][11], 0);
        }
        // The first foul decides whose box is read. This is enough for the row with two fouls by
        // the offense, where one foul of 10 yards is booked rather than 15 for both.
        const int fs = c.fouls[0].side;
        if (c.yards_booked) {
            EXPECT_EQ(gbox[fs][11], 1);
            EXPECT_EQ(gbox[fs][12], c.yards_booked);
            // An accepted foul cancels what the play brought. In the good try with holding, TD was
            // 1 before enforce(); in the wiped-out interception, TO was 1.
            EXPECT_EQ(TD, 0);
            EXPECT_EQ(TO, 0);
        }
        EXPECT_EQ(inbound, 0) << "a flag stops the clock";
    }
}

TEST_F(PlayTest, DeclinedPenaltyStillAdvancesTheDown) {
    // 3rd and 8 from the own 38, a 2-yard gain and an offensive hold the defense declines:
    // the offense faces 4th down, it does not replay 3rd.
    ko = 3;
    gain = 2;
    yd = 40;
    tg = 6;
    inbound = 1;
    penalty(0, 0, slotof(0, POS_OT), -10, 0, 1, 0, "Holding");
    const Enforcement e = enforce(0, 0, 3, 8);
    ASSERT_FALSE(e.any);
    // enforce() leaves ko at 3 for a declined foul; it is betweenplays() that counts the down up
    // to 4. Were the foul taken as a replay, the offense would get a second 3rd down.
    betweenplays(0);
    EXPECT_EQ(ko, 4);
    EXPECT_EQ(tg, 6);
    EXPECT_EQ(yd, 40);
}

// penalty() prints the foul and the player as soon as it is recorded, and enforce() prints the
// yards once they are settled. The play began at the 8 (11 - 3), so the 10 yards shrink to half of
// 8, which is 4.
TEST_F(PlayTest, PenaltyTextsInPlayByPlay) {
    show = 1;
    ko = 1;
    gain = 3;
    yd = 11;
    tg = 7;
    penalty(0, 0, slotof(0, POS_C), -10, 0, 1, 0, "Holding");
    EXPECT_TRUE(mem_contains("  Penalty: Holding on ")) << mem_screen();
    EXPECT_TRUE(mem_contains("(TA).")) << mem_screen();
    enforce(0, 0, 1, 10);
    EXPECT_TRUE(mem_contains("  Penalty: half the distance to the goal line=4 yards."))
        << mem_screen();
}

TEST_F(PlayTest, HumanCoachChoosesInGameControl) {
    GM[0] = 1;  // the offense has a human coach
    NCCH = 1;
    show = 2;
    // The same play is offered twice, 20 yards gained from the 30 against 5 for offsides. Key 1
    // takes the foul and puts the ball on the 35; key 2 keeps the play and the 50. A computer
    // coach declines this foul in the enforcement table, so the first choice shows that the
    // human's answer counts.
    for (int choice : {1, 2}) {
        game_state(0, 1);
        show = 2;
        mem_reset();
        mem_keys({'0' + choice});
        ko = 1;
        gain = 20;
        yd = 50;
        tg = -10;
        penalty(1, 0, slotof(1, POS_DT), 5, 0, 1, 0, "Offsides");
        const Enforcement e = enforce(0, 0, 1, 10);
        EXPECT_TRUE(mem_contains("TeamA: choose penalty option"));
        EXPECT_EQ(e.any, choice == 1);
        EXPECT_EQ(yd, choice == 1 ? 35 : 50);
        // One key for each foul: a second prompt would have been fed by the exhausted-input
        // default, while a missing one would leave the key behind.
        EXPECT_EQ(mem_keys_left(), 0);
    }
    GM[0] = 0;
}

TEST_F(PlayTest, FoulsBeyondTenAreNotRecorded) {
    for (int i = 0; i < 14; i++) penalty(1, 0, slotof(1, POS_CB), 5, 0, 1, 0, "Offsides");
    EXPECT_EQ(nfoul, MAXFOUL);
    // foul is a mask of the sides that have fouled, 1 for the offense and 2 for the defense. The
    // list is full here, but the mask must still take in the late holding call, giving 2 + 1 = 3.
    EXPECT_EQ(foul, 2);
    penalty(0, 0, slotof(0, POS_OG), -10, 0, 1, 0, "Holding");
    EXPECT_EQ(foul, 3);
}

// ---- the randomised comparison ----------------------------------------------------------

TEST_F(PlayTest, CalcfdiffRangesAndSigns) {
    struct Case {
        int i1, i2, m, dadd, lo, hi;
    };
    const Case cases[] = {
        {50, 50, 100, 1, 0, 0},       // equal strengths: nothing
        {10, 0, 100, 1, 90, 91},      // (R mod 11 + 1000) / 11
        {0, 10, 100, 1, -91, -90},
        {60, 40, 10, 1, 1, 2},        // (R mod 101 + 200) / 101
        {-3, 1, 1, 0, -4, -4},        // a sum below one counts as one
    };
    // The bounds come from the smallest and largest draw. For 10 against 0, R mod 11 runs from 0
    // to 10, so the quotient lies between 1000 / 11 = 90 and 1010 / 11 = 91 after truncation. Many
    // seeds are tried because one would show a single point of the range.
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 50; seed++) {
            srnd(seed);
            const int v = calcfdiff(c.i1, c.i2, c.m, c.dadd);
            EXPECT_GE(v, c.lo) << c.i1 << " " << c.i2;
            EXPECT_LE(v, c.hi) << c.i1 << " " << c.i2;
        }
}

TEST_F(PlayTest, CalcfdiffIsTheSameDrawForEitherSide) {
    // The stronger side's edge is the weaker side's loss, drawn from the same number.
    const int pairs[][4] = {{70, 20, 100, 1}, {33, 34, 400, 50}, {5, 90, 150, 50}, {-10, 4, 100, 1}};
    for (const auto& c : pairs)
        for (unsigned seed = 1; seed <= 40; seed++) {
            srnd(seed);
            const int a = calcfdiff(c[0], c[1], c[2], c[3]);
            // Keeping the generator's state as well as the result shows that swapping the sides
            // does not shift the random numbers of everything drawn afterwards.
            const std::uint32_t after = rnd_state;
            srnd(seed);
            const int b = calcfdiff(c[1], c[0], c[2], c[3]);
            EXPECT_EQ(a, -b) << c[0] << " " << c[1];
            EXPECT_EQ(rnd_state, after);  // one draw either way
            EXPECT_NE(a, 0);
        }
}

// ---- injuries ---------------------------------------------------------------------------

TEST_F(PlayTest, QuarterbackIsHurtAboutAThirdAsOftenAsALineman) {
    const int qb = slotof(0, POS_QB), ol = slotof(0, POS_OG);
    // Age is made equal so that it cannot account for the difference between the two positions.
    sideplr(0, qb).age = sideplr(0, ol).age = 22;
    auto hurt = [&](int slot) {
        int n = 0;
        // An injury changes the player's record, so the copy is written back after every seed.
        // Without it, one early injury would colour all the later trials.
        const pltype saved = sideplr(0, slot);
        for (unsigned seed = 1; seed <= 6000; seed++) {
            srnd(seed);
            // injcheck() does nothing while injp names a hurt player, so it has to be cleared
            // before each trial.
            injp = 0;
            ftg[gidx(0, slot)] = ftg2[gidx(0, slot)] = 0;
            injcheck(0, slot, 2.0f);
            if (injp == slot) n++;
            sideplr(0, slot) = saved;
        }
        return n;
    };
    const int nq = hurt(qb), nl = hurt(ol);
    // With few injuries the ratio would be mostly noise, and with none it would divide by zero.
    ASSERT_GT(nl, 100);
    const double ratio = static_cast<double>(nq) / nl;
    EXPECT_GT(ratio, 0.25);
    EXPECT_LT(ratio, 0.42);
}

TEST_F(PlayTest, NoInjuriesInExhibitionsOrOnASecondHurt) {
    const int ol = slotof(0, POS_OT);
    exhgame = 1;
    for (unsigned seed = 1; seed <= 500; seed++) {
        srnd(seed);
        injcheck(0, ol, 5.0f);
        EXPECT_EQ(injp, 0);
    }
    exhgame = 0;
    // injp is the slot of the hurt player and injt his side. The calls below check side 0, so if a
    // second injury replaced the first, injt would no longer be 1.
    injp = 3;
    injt = 1;
    for (unsigned seed = 1; seed <= 200; seed++) {
        srnd(seed);
        injcheck(0, ol, 5.0f);
        EXPECT_EQ(injp, 3);
        EXPECT_EQ(injt, 1);
    }
}

TEST_F(PlayTest, InjuryCheckRuledOutTakesNoDraw) {
    const int ol = slotof(0, POS_OT);
    const int count = TEAMS[tmnum[0]].roster[0];
    struct Case {
        const char* what;
        int slot;
        std::function<void()> set, undo;
    };
    const short t1 = tmnum[1], nt = NTEAMS;
    // Every case but the first two bends a global for the length of its trials and restores it
    // through undo. The values to go back to, t1 and nt, are captured by copy before the first
    // case changes them. Lowering NTEAMS to the team's own index puts that team just past the end
    // of the league.
    const Case cases[] = {
        {"no player", 0, [] {}, [] {}},
        {"past the roster", count + 1, [] {}, [] {}},
        {"exhibition", ol, [] { exhgame = 1; }, [] { exhgame = 0; }},
        {"hurt already", ol, [] { injp = 2, injt = 1; }, [] { injp = 0; }},
        {"one team on both sides", ol, [] { tmnum[1] = tmnum[0]; }, [t1] { tmnum[1] = t1; }},
        {"outside the league", ol, [] { NTEAMS = tmnum[0]; }, [nt] { NTEAMS = nt; }},
    };
    for (const Case& c : cases) {
        c.set();
        const short before = injp;
        for (unsigned seed = 1; seed <= 100; seed++) {
            srnd(seed);
            injcheck(0, c.slot, 1000.0f);  // (a weight no draw turns away)
            // After srnd(seed) the state equals the seed, so any draw at all would show here. The
            // order of random numbers in a game must not depend on checks that were ruled out.
            EXPECT_EQ(rnd_state, seed) << c.what;
            EXPECT_EQ(injp, before) << c.what;
        }
        c.undo();
    }
    // Not ruled out, the same weight takes the draw and reaches the injury itself.
    srnd(1);
    injcheck(0, ol, 1000.0f);
    EXPECT_NE(rnd_state, 1u);
}

TEST_F(PlayTest, PreSnapFoulsNameTheGroupOfTheFouler) {
    // Every player is spotless but one, who fouls on about one snap in five.
    for (auto& row : ATT) row[6] = 30000;
    // Slots are dealt out in order from 1. On offense the line gets 1 to 5, the ends 6 and 7, and
    // group 2 gets 8 to 11. On defense the groups hold 1 to 4, 5 to 7 and 8 to 11. The slots in
    // the cases below rely on this numbering.
    auto line_up = [] {
        nom[0] = 5, nom[1] = 2, nom[2] = 4;  // line, ends, quarterback and backs
        int s = 1;
        for (int g = 0; g < 3; g++)
            for (int e = 0; e < nom[g]; e++) om[g][e][0] = static_cast<short>(s++);
        ndm[0] = 4, ndm[1] = 3, ndm[2] = 4, ndm[3] = 0;
        s = 1;
        for (int g = 0; g < 3; g++)
            for (int e = 0; e < ndm[g]; e++) dm[g][e][0] = static_cast<short>(s++);
    };
    struct Case {
        int side, slot;
        const char* name;
        short yds;
    };
    const Case cases[] = {
        {0, 10, "Illegal Motion", -5},  // a back of group 2
        {0, 7, "False Start", -5},      // an end of group 1
        {0, 6, "False Start", -5},
        {1, 6, "", 5},                  // a linebacker of group 1: offsides or encroachment
        {1, 2, "", 5},
    };
    show = 1;
    for (const Case& c : cases) {
        line_up();
        ATT[gidx(c.side, c.slot)][6] = -30000;
        // Seeds are tried until one gives a foul; the assertion after the loop fails if a hundred
        // of them bring none.
        for (unsigned seed = 1; seed <= 100; seed++) {
            mem_reset();
            foul = nfoul = fouldead = 0;
            srnd(seed);
            dbcheck(0);
            if (nfoul) break;
        }
        ATT[gidx(c.side, c.slot)][6] = 30000;
        ASSERT_EQ(nfoul, 1) << c.slot;
        EXPECT_EQ(foulyd[0], c.yds);
        EXPECT_EQ(foul, c.side == 0 ? 1 : 2);
        const std::string who = surname(sideplr(c.side, c.slot));
        if (*c.name) {
            EXPECT_TRUE(mem_contains(std::string(c.name) + " on " + who)) << mem_screen();
        } else {
            EXPECT_TRUE(mem_contains("Offsides on " + who) || mem_contains("Encroachment on " + who)) << mem_screen();
        }
    }
}

TEST_F(PlayTest, HurtPlayerLosesPlayingTimeAndQuarterbackChoice) {
    const int qb = slotof(0, POS_QB);
    // The hurt man must be the chosen quarterback beforehand, or the check that the choice is
    // cleared would prove nothing.
    CURRQB = static_cast<short>(qb);
    bool found = false;
    for (unsigned seed = 1; seed <= 4000 && !found; seed++) {
        srnd(seed);
        injp = 0;
        injcheck(0, qb, 3.0f);
        if (injp) {
            found = true;
            EXPECT_EQ(ptp[0][qb][0], -1);
            EXPECT_EQ(CURRQB, 0);
        }
    }
    // The checks inside the loop run only when an injury turns up, so the test must fail if none
    // does.
    EXPECT_TRUE(found);
}

TEST_F(PlayTest, InjuryLineShowsHowLong) {
    show = 1;
    const int s = slotof(1, POS_CB);
    injt = 1;
    injp = static_cast<short>(s);
    sideplr(1, s).health = 3;
    injshow();
    EXPECT_TRUE(mem_contains("(CB  TB) injured for 3 weeks.")) << mem_screen();
    // Showing the injury also uses it up: with injp back at 0 the next injcheck() can act again.
    EXPECT_EQ(injp, 0);
    sideplr(1, s).health = 0;
}

// ---- scoring ----------------------------------------------------------------------------

TEST_F(PlayTest, TouchdownAndTry) {
    // The touchdown makes it 16 to 13, and the try then adds 0, 1 or 2, so the gain is 6, 7 or 8
    // points. The state left for what follows, ko 7 at the 30 with the clock stopped, is the same
    // for all three.
    int kicks = 0, twos = 0;
    for (unsigned seed = 1; seed <= 200; seed++) {
        game_state(0, 1);
        srnd(seed);
        sc[0] = 10;
        sc[1] = 13;
        TD = 1;
        td(0);
        const int pts = sc[0] - 10;
        EXPECT_TRUE(pts == 6 || pts == 7 || pts == 8) << pts;
        EXPECT_EQ(sc[1], 13);
        EXPECT_EQ(ko, 7);
        EXPECT_EQ(yd, 30);
        EXPECT_EQ(inbound, 2);
        if (pts == 7) kicks++;
        if (pts == 8) twos++;
    }
    EXPECT_GT(kicks, 150);  // up 3 after the touchdown: kick
}

struct OtTry {
    const char* what;
    short own, opp, fot, td;
    bool tries;
};

// The six points are added before the decision. With fOT 0, 20 + 6 beats 20 and the game is over,
// but 14 + 6 only ties 20 and 20 + 6 still trails 27. With fOT 1 the other side has yet to answer,
// so a lead decides nothing.
TEST_F(PlayTest, OvertimeTouchdownTriesOnlyWhenTheGameIsNotDecided) {
    const OtTry cases[] = {
        {"first side scores: try", 20, 20, 1, 1, true},
        {"second side goes ahead: decided", 20, 20, 0, 1, false},
        {"second side only ties: try", 14, 20, 0, 1, true},
        {"second side answers a touchdown: try", 20, 27, 0, 1, true},
    };
    for (const OtTry& c : cases) {
        SCOPED_TRACE(c.what);
        game_state(0, 1);
        srnd(4);
        q = cq = 5;
        nOT = 1;
        sc[0] = c.own;
        sc[1] = c.opp;
        fOT = c.fot;
        TD = c.td;
        td(0);
        // A try may fail and add nothing, so six points are the lower bound here, whereas without
        // a try they are the exact gain.
        if (c.tries)
            EXPECT_GE(sc[0] - c.own, 6);
        else
            EXPECT_EQ(sc[0] - c.own, 6);
        if (!c.tries) { EXPECT_EQ(ptype, 1); }
    }
}

TEST_F(PlayTest, ThirdOvertimeTryIsFromScrimmage) {
    for (unsigned seed = 1; seed <= 40; seed++) {
        game_state(0, 1);
        srnd(seed);
        q = cq = 5;
        nOT = 3;
        fOT = 1;
        sc[0] = sc[1] = 21;
        TD = 1;
        td(0);
        // From 21 the touchdown gives 27 and a good try from scrimmage 29. A 28 would mean that a
        // kick had been allowed.
        EXPECT_TRUE(sc[0] == 27 || sc[0] == 29) << sc[0];
    }
}

TEST_F(PlayTest, SafetyStopsTheClock) {
    for (unsigned seed = 1; seed <= 30; seed++) {
        srnd(seed);
        t = 500;
        SF = 0;
        safety();
        EXPECT_EQ(SF, 1);
        EXPECT_EQ(inbound, 2);
        // The play itself uses up 4 to 9 seconds before the clock stops.
        EXPECT_GE(t, 500 - 9);
        EXPECT_LE(t, 500 - 4);
    }
}

TEST_F(PlayTest, SafetyInADriveScoresTwoAndTheScoredOnSideKicks) {
    // Backed up on the own 1 a drive now and then ends in a safety: the defense gets 2
    // points and the offense free-kicks (its punter kicks) from its 33.
    int seen = 0;
    for (unsigned seed = 1; seed <= 400 && seen < 3; seed++) {
        game_state(0, 1);
        srnd(seed);
        ko = 0;  // a possession starting without a kickoff
        yd = 99;  // flipped by the take-over: the ball on the own 1
        drive(0);
        // Only drives that ended in a safety without other points are examined; the rest of the
        // seeds are passed over.
        if (sc[1] == 2 && sc[0] == 0) {
            seen++;
            int punter = slotof(0, POS_PN);
            EXPECT_EQ(sideplr(0, punter).box[5], 1);
            EXPECT_TRUE(ko == 6 || TOTD == 1);
        }
    }
    EXPECT_GT(seen, 0);
}

// ---- grades -----------------------------------------------------------------------------

TEST_F(PlayTest, EverySnapIsBookedOnceToThePlayersOnTheField) {
    // The players' game boxes take each booked snap once per place on the field ([11]), and
    // nothing of one snap reaches the next: every row of the play is clear after it.
    auto snaps = [] {
        long n = 0;
        for (int s = 0; s < 2; s++) {
            const tmtype& tm = TEAMS[tmnum[s]];
            for (int i = 1; i <= tm.roster[0]; i++) n += PLAYERS[tm.roster[i]].box[11];
        }
        return n;
    };
    srnd(11);
    int booked = 0;
    for (int play = 0; play < 60; play++) {
        // The down, distance, spot and clock are set afresh for each play, so the outcome of one
        // does not steer the call of the next. The two sides take turns with the ball.
        ko = 1;
        tg = 10;
        yd = 35;
        t = 1500;
        const long before = snaps();
        doplay(play % 2, 0);
        if (ptype > 2) continue;  // a kick: no box of the play
        // Counts the places in the line-up that hold a real player. It is read from om and dm
        // after doplay(), so it describes the men used on this very play.
        long places = 0;
        for (int g = 0; g < 3; g++)
            for (int e = 0; e < nom[g]; e++) places += realslot(play % 2, om[g][e][0]);
        for (int g = 0; g < 4; g++)
            for (int e = 0; e < ndm[g]; e++) places += realslot(1 - play % 2, dm[g][e][0]);
        const long added = snaps() - before;
        // A play wiped out adds nothing. Otherwise the total must match the places exactly:
        // booking a snap twice would double it, and skipping a man would leave it short.
        EXPECT_TRUE(added == 0 || added == places) << "play " << play << ": " << added;
        // Booked or wiped out, the play leaves its rows clear for the next.
        long left = 0;
        for (const auto& side : PPBOX)
            for (const auto& row : side)
                for (const short v : row) left += v != 0;
        EXPECT_EQ(left, 0) << "play " << play;
        booked += added > 0;
    }
    EXPECT_GT(booked, 40);
}

TEST_F(PlayTest, PlayGrades) {
    struct Case {
        short to, loss, sf, td, down, togo, g;
        int f, d;
    };
    // The two grades of every row add up to 4, so what the offense earns the defense loses. A
    // turnover gives -2 despite a gain of 5, and a safety outweighs a plain loss. On 3rd down the
    // distance matters: 4 yards on 3rd and 4 earn a 4, while 5 yards on 3rd and 15 earn 0.
    const Case cases[] = {
        {1, 0, 0, 0, 1, 10, 5, -2, 6},  {0, 1, 1, 0, 1, 10, -2, -2, 6},
        {0, 1, 0, 0, 2, 10, -3, -1, 5}, {0, 0, 1, 0, 1, 10, 0, -2, 6},
        {0, 0, 0, 1, 1, 10, 40, 5, -1}, {0, 0, 0, 0, 3, 4, 4, 4, 0},
        {0, 0, 0, 0, 3, 15, 12, 2, 2},  {0, 0, 0, 0, 4, 15, 6, 1, 3},
        {0, 0, 0, 0, 3, 15, 5, 0, 4},   {0, 0, 0, 0, 1, 10, 10, 4, 0},
        {0, 0, 0, 0, 2, 10, 5, 3, 1},   {0, 0, 0, 0, 1, 10, 3, 2, 2},
        {0, 0, 0, 0, 2, 10, 1, 1, 3},   {0, 0, 0, 0, 1, 10, 0, 0, 4},
    };
    for (const Case& c : cases) {
        TO = c.to;
        LOSS = c.loss;
        SF = c.sf;
        TD = c.td;
        gain = c.g;
        // Starting values that no grade can take show that both results are really written.
        int f = 99, d = 99;
        gradeplay(c.down, c.togo, &f, &d);
        EXPECT_EQ(f, c.f) << "down " << c.down << " gain " << c.g;
        EXPECT_EQ(d, c.d) << "down " << c.down << " gain " << c.g;
    }
}

}  // namespace
