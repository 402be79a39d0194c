// Possessions, the kicking game and the clock.
#include <gtest/gtest.h>

#include <string>

#include "base/attrib.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/drive.h"
#include "football/game.h"
#include "football/gamestate.h"
#include "football/play.h"
#include "support/games.h"

namespace {

class DriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_league(2);
        setplaylog(nullptr);
        game_state(0, 1);
        mem_reset();
    }
    // Roster slot of the first player of position pos on side s.
    int slotof(int s, int pos) {
        const tmtype& tm = TEAMS[tmnum[s]];
        for (int i = 1; i <= tm.roster[0]; i++)
            if (PLAYERS[tm.roster[i]].pos == pos) return i;
        return 0;
    }
    pltype& first(int s, int pos) { return sideplr(s, slotof(s, pos)); }
};

// ---- the quarter boundary -------------------------------------------------------------

struct ClockCase {
    short q, t, cq;
    short t_after, cq_after;
};

TEST_F(DriveTest, FixclockKeepsTheQuarterAtTheBoundary) {
    const ClockCase cases[] = {
        {1, 1800, 1, 1800, 1},  // start of the game
        {1, 901, 1, 901, 1},    // one second before the quarter ends
        {1, 900, 1, 900, 2},    // the second quarter begins
        {1, 850, 1, 900, 2},    // time run past the boundary is given back
        {1, 850, 2, 850, 2},    // in the second quarter nothing changes
        {1, 0, 2, 0, 2},        // end of the half
        {3, 700, 3, 900, 4},    // fourth quarter
        {3, 1000, 4, 1000, 3},  // a stale quarter is put right
        {5, 300, 5, 300, 5},    // overtime has no quarters
        {5, 1000, 1, 1000, 5},
    };
    for (const ClockCase& c : cases) {
        q = c.q;
        t = c.t;
        cq = c.cq;
        fixclock();
        EXPECT_EQ(t, c.t_after) << "q " << c.q << " t " << c.t << " cq " << c.cq;
        EXPECT_EQ(cq, c.cq_after) << "q " << c.q << " t " << c.t << " cq " << c.cq;
        fixclock();  // a second call changes nothing
        EXPECT_EQ(t, c.t_after);
        EXPECT_EQ(cq, c.cq_after);
    }
}

// ---- between plays: downs, run-off, timeouts, spikes, the warning ----------------------

struct Between {
    const char* what;
    short q, t, ko, tg, inbound, lead, tos0, tos1, spike, yd;  // the play as it ended
    bool two_min, to, foulset;
    short ko_after, tlo, thi, inbound_after, tos0_after, tos1_after;
    bool two_min_after;
};

TEST_F(DriveTest, BetweenPlaysTable) {
    const Between cases[] = {
        {"turnover ends the possession", 1, 1500, 2, 7, 2, 0, 3, 3, 0, 40, true, true, false,
         6, 1500, 1500, 2, 3, 3, true},
        {"clock stopped: next down, no run-off", 1, 1500, 2, 7, 0, 0, 3, 3, 0, 40, true, false,
         false, 3, 1500, 1500, 0, 3, 3, true},
        {"first down, normal pace", 1, 1500, 2, -3, 1, 0, 3, 3, 0, 40, true, false, false, 1,
         1480, 1490, 1, 3, 3, true},
        {"later down, normal pace", 1, 1500, 1, 4, 1, 0, 3, 3, 0, 40, true, false, false, 2,
         1460, 1475, 1, 3, 3, true},
        {"downs exhausted stop the clock", 1, 1500, 4, 3, 1, 0, 3, 3, 0, 40, true, false, false,
         5, 1500, 1500, 2, 3, 3, true},
        {"a penalty has set the down already", 1, 1500, 3, 6, 0, 0, 3, 3, 0, 40, true, false,
         true, 3, 1500, 1500, 0, 3, 3, true},
        {"two-minute warning sets the clock back", 1, 130, 1, 5, 1, 0, 3, 3, 0, 40, true, false,
         false, 2, 120, 120, 0, 3, 3, false},
        {"warning after a play ending inside 2:00", 3, 110, 1, 5, 1, 10, 3, 3, 0, 40, true,
         false, false, 2, 110, 110, 0, 3, 3, false},
        {"leading late: the clock runs", 3, 110, 1, 5, 1, 10, 3, 3, 0, 40, false, false, false,
         2, 70, 85, 1, 3, 3, false},
        {"trailing offense calls timeout", 3, 40, 1, 5, 1, -3, 3, 3, 0, 40, false, false, false,
         2, 40, 40, 0, 2, 3, false},
        {"no timeouts: never a spike on 4th down", 3, 30, 3, 4, 1, -3, 0, 3, 0, 40, false,
         false, false, 4, -10, 5, 1, 0, 3, false},
        {"no timeouts: spike on 2nd down", 3, 40, 1, 5, 1, -3, 0, 3, 0, 40, false, false, false,
         3, 29, 35, 0, 0, 3, false},
        {"spiking setting: spike on 1st down", 3, 100, 1, -2, 1, -7, 3, 3, 4, 40, false, false,
         false, 2, 97, 99, 0, 3, 3, false},
        {"defense calls timeout", 3, 100, 1, 6, 1, 5, 3, 2, 0, 40, false, false, false, 2, 100,
         100, 0, 3, 1, false},
        {"timeout taken back for a punt", 3, 40, 3, 8, 1, -3, 3, 3, 0, 20, false, false, false,
         4, 0, 15, 1, 3, 3, false},
        {"overtime: no decisions, no warning", 5, 850, 1, 4, 1, 0, 3, 3, 0, 40, true, false,
         false, 2, 810, 825, 1, 3, 3, true},
        {"half over: only the warning check", 1, -3, 2, 5, 1, 0, 3, 3, 0, 40, false, false,
         false, 2, -3, -3, 1, 3, 3, false},
    };
    for (const Between& c : cases) {
        for (unsigned seed = 1; seed <= 20; seed++) {
            game_state(0, 1);
            srnd(seed);
            q = c.q;
            cq = c.q;
            t = c.t;
            ko = c.ko;
            tg = c.tg;
            yd = c.yd;
            inbound = c.inbound;
            sc[0] = static_cast<short>(20 + c.lead);
            sc[1] = 20;
            tos[0] = c.tos0;
            tos[1] = c.tos1;
            TEAMS[0].zone = static_cast<byte>(50 * c.spike);
            TWO_MIN = c.two_min;
            TO = c.to;
            foul = c.foulset;
            betweenplays(0);
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            EXPECT_EQ(ko, c.ko_after);
            EXPECT_GE(t, c.tlo);
            EXPECT_LE(t, c.thi);
            EXPECT_EQ(inbound, c.inbound_after);
            EXPECT_EQ(tos[0], c.tos0_after);
            EXPECT_EQ(tos[1], c.tos1_after);
            EXPECT_EQ(TWO_MIN, c.two_min_after);
        }
    }
}

TEST_F(DriveTest, PlannedKickIsKeptForTheNextSnap) {
    // A trailing offense that stops the clock keeps the play it planned for the next snap.
    srnd(3);
    q = cq = 3;
    t = 40;
    ko = 1;
    tg = 5;
    yd = 40;
    inbound = 1;
    sc[0] = 17;
    sc[1] = 20;
    TWO_MIN = false;
    betweenplays(0);
    ASSERT_EQ(tos[0], 2);
    EXPECT_EQ(NEXTPLAY, 1);
}

TEST_F(DriveTest, WarningIsShownInPlayByPlay) {
    show = 1;
    srnd(5);
    q = cq = 1;
    t = 125;
    ko = 1;
    tg = 4;
    inbound = 1;
    betweenplays(0);
    EXPECT_TRUE(mem_contains("  Two-minute timeout"));
    EXPECT_EQ(t, 120);
}

// ---- the field-goal model and kickers -------------------------------------------------

TEST_F(DriveTest, FieldGoalChanceFallsWithDistance) {
    const int k = slotplr(0, get_fgk(0, 30));
    float last = 2;
    for (int d = 19; d <= 70; d += 3) {
        const float p = fgpct(k, d, 0);
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
        EXPECT_LE(p, last) << d;
        last = p;
    }
    EXPECT_GT(fgpct(k, 20, 0), 0.9f);
    EXPECT_LT(fgpct(k, 65, 0), 0.35f);
}

TEST_F(DriveTest, FieldGoalFactorsAtTheirBreakpoints) {
    pltype& kp = first(0, POS_PK);
    // Attributes in play 100 give a distance factor of 1 - 0.1/(10v - 8), v = 6 - d/10.
    for (int i = 0; i < 8; i++) kp.attrib[i] = 100;
    const int p = slotplr(0, slotof(0, POS_PK));
    const float a = pattrib(&kp, 2, 2, 0);
    const float v = a * 0.015f + 4.5f - 5.0f;
    EXPECT_NEAR(fgpct1(p, 50), v > 0.9f ? 1 - 0.1f / (10 * v - 8) : v, 1e-5);
    EXPECT_EQ(fgpct1(p, 200), 0.0f);  // out of range entirely
    // The accuracy factor with no snap risk is 97.5 % of the raw value.
    const float b = pattrib(&kp, 4, 2, 0);
    float raw = 2 * (0.1f * b + 8) / 40;
    if (raw > 0.9f) raw = 1 - 0.1f / (10 * raw - 8);
    EXPECT_NEAR(fgpct2(p, 40, 0), raw * 0.975f, 1e-5);
}

TEST_F(DriveTest, FieldGoalChanceFollowsTheKickerAcrossGamesAndInjuries) {
    const int s = slotof(0, POS_PK);
    const int k = slotplr(0, s);
    const float fresh = fgpct(k, 45, 0);
    EXPECT_EQ(fgpctslot(0, s, 45, 0), fresh);
    // A kicker hurt during the game kicks worse at once.
    PLAYERS[k].health = 2;
    const float hurt = fgpct(k, 45, 0);
    EXPECT_LT(hurt, fresh);
    EXPECT_EQ(fgpctslot(0, s, 45, 0), hurt);
    PLAYERS[k].health = 0;
    EXPECT_EQ(fgpct(k, 45, 0), fresh);
    // A weaker kicker in the next game: his new attributes count, not the last game's.
    for (int i = 0; i < 8; i++) PLAYERS[k].attrib[i] = 25;
    game_state(0, 1);
    EXPECT_LT(fgpct(k, 45, 0), fresh);
    EXPECT_LT(fgpct1(k, 45), fgpct1(k, 20) + 1e-6f);
}

TEST_F(DriveTest, KickerIsARosterSlotOfTheSide) {
    // Side 1's roster holds players 65.. : its kicker's slot is not his player index.
    const int s = get_fgk(1, 35);
    ASSERT_GT(s, 0);
    EXPECT_EQ(sideplr(1, s).pos, POS_PK);
    EXPECT_NE(s, slotplr(1, s));
}

TEST_F(DriveTest, FlaggedKickerWithTheBestChanceIsChosen) {
    // A second, stronger kicker who is flagged for field goals takes over; unflagged he does not.
    const int extra = 130 + 10;
    PLAYERS[extra] = first(0, POS_PK);
    for (int i = 0; i < 8; i++) PLAYERS[extra].attrib[i] = 95;
    TEAMS[0].roster[++TEAMS[0].roster[0]] = extra;
    const int slot = TEAMS[0].roster[0];
    EXPECT_EQ(get_fgk(0, 45), slot);
    PLAYERS[extra].spec = 0;
    EXPECT_NE(get_fgk(0, 45), slot);
    EXPECT_EQ(sideplr(0, get_fgk(0, 45)).pos, POS_PK);
}

TEST_F(DriveTest, KickerIsTheFirstFlaggedOneWhoMayPlay) {
    // Kickoffs and punts go to the first sound player at the position flagged for the kick
    // (bit 2 for kickoffs), else to the first sound one; with more kickers than a position's
    // list holds the whole roster is searched.
    int next = 130;  // (the spare player records past both rosters)
    const pltype model = first(0, POS_PK);
    auto addkicker = [&](int spec, int health) -> int {
        if (next >= NPLAYERS + 65) {
            ADD_FAILURE() << "no spare player record";
            return 0;
        }
        const int n = next++;
        PLAYERS[n] = model;
        PLAYERS[n].spec = static_cast<byte>(spec);
        PLAYERS[n].health = static_cast<byte>(health);
        TEAMS[0].roster[++TEAMS[0].roster[0]] = static_cast<ushort>(n);
        return TEAMS[0].roster[0];
    };
    for (int i = 1; i <= TEAMS[0].roster[0]; i++)
        if (sideplr(0, i).pos == POS_PK) sideplr(0, i).spec = 0;
    game_state(0, 1);
    const int plain = slotof(0, POS_PK);
    EXPECT_EQ(kickerslot(0, POS_PK), plain);
    const int hurtflag = addkicker(2, 3);
    const int flagged = addkicker(2 | 1, 0);
    game_state(0, 1);
    EXPECT_EQ(kickerslot(0, POS_PK), flagged);
    sideplr(0, flagged).health = 4;
    EXPECT_EQ(kickerslot(0, POS_PK), plain);
    sideplr(0, plain).health = 4;
    const int other = addkicker(0, 0);
    game_state(0, 1);
    EXPECT_EQ(kickerslot(0, POS_PK), other);
    sideplr(0, flagged).health = 0;
    while (TEAMS[0].roster[0] < 64) addkicker(0, 0);
    const int last = addkicker(2, 0);
    game_state(0, 1);
    EXPECT_EQ(kickerslot(0, POS_PK), flagged);
    sideplr(0, flagged).health = 4;
    EXPECT_EQ(kickerslot(0, POS_PK), last);
    sideplr(0, hurtflag).health = 0;  // the earliest flagged one, sound again
    EXPECT_EQ(kickerslot(0, POS_PK), hurtflag);
}

TEST_F(DriveTest, TeamWithoutKickersStillKicks) {
    for (int i = 1; i <= TEAMS[1].roster[0]; i++) {
        pltype& p = PLAYERS[TEAMS[1].roster[i]];
        if (p.pos == POS_PK || p.pos == POS_PN) p.health = 5;
    }
    const int k = kickerslot(1, POS_PK);
    ASSERT_GT(k, 0);
    EXPECT_EQ(sideplr(1, k).health, 0);
    srnd(2);
    ko = 7;
    startdrv(0);  // side 1 kicks off
    EXPECT_EQ(sideplr(1, k).box[9], 1);
}

// ---- kickoffs --------------------------------------------------------------------------

TEST_F(DriveTest, KickoffBookkeepingOverManyKicks) {
    int touchbacks = 0, returns = 0;
    for (unsigned seed = 1; seed <= 300; seed++) {
        game_state(0, 1);
        srnd(seed);
        q = cq = 1;
        ko = 7;
        startdrv(0);  // side 0 receives
        const pltype& k = first(1, POS_PK);
        ASSERT_EQ(k.box[9], 1);
        const int dist = k.box[10];
        ASSERT_GE(dist, 45);
        const int r = gbox[0][10];
        if (sc[0] > 0) {  // returned all the way: touchdown, try, the receivers kick next
            EXPECT_GE(sc[0], 6);
            EXPECT_EQ(ko, 7);
            EXPECT_EQ(TO, 1);  // the possession is over at once
            continue;
        }
        if (TO) {  // the kicking side recovered a fumble: the ball is theirs at the spot
            EXPECT_EQ(gbox[0][9], 1);
            continue;
        }
        EXPECT_EQ(ko, 1);
        if (k.box[3]) {
            touchbacks++;
            EXPECT_EQ(yd, 25);
            EXPECT_EQ(r, 0);
        } else {
            returns++;
            EXPECT_EQ(yd, 100 - (35 + dist - r)) << seed;
        }
        EXPECT_GE(yd, 1);
        EXPECT_LE(yd, 99);
    }
    EXPECT_GT(touchbacks, 0);
    EXPECT_GT(returns, 0);
}

TEST_F(DriveTest, OnsideKickWhenTrailingLate) {
    int kept = 0;
    for (unsigned seed = 1; seed <= 200; seed++) {
        game_state(0, 1);
        srnd(seed);
        q = 3;
        cq = 4;
        t = 60;
        sc[0] = 20;
        sc[1] = 14;  // the kicking side (1) trails by 6 with no timeouts left
        tos[1] = 0;
        ko = 7;
        startdrv(0);
        const pltype& k = first(1, POS_PK);
        const int a4 = pattrib(&k, 4, 2, 0);
        const int w = a4 <= 100 ? 16 - a4 / 10 : 6;
        EXPECT_GE(k.box[10], 10);
        EXPECT_LT(k.box[10], 10 + w);
        if (TO) kept++;
    }
    EXPECT_GT(kept, 10);
    EXPECT_LT(kept, 150);
}

// ---- punts and field goals --------------------------------------------------------------

TEST_F(DriveTest, PuntBookkeepingOverManyPunts) {
    int touchbacks = 0;
    for (unsigned seed = 1; seed <= 400; seed++) {
        game_state(0, 1);
        srnd(seed);
        const int from = 30 + static_cast<int>(seed % 40);
        yd = static_cast<short>(from);
        ptype = 4;
        enddrv(0);
        const pltype& p = first(0, POS_PN);
        ASSERT_EQ(p.box[5], 1);
        const int dist = p.box[6], r = gbox[1][10];
        if (sc[1] > 0) continue;  // returned for a touchdown
        if (TOTD) {               // the punting side recovered a muff or fumble
            EXPECT_EQ(ko, 1);
            EXPECT_EQ(gbox[1][9], 1);
            continue;
        }
        EXPECT_EQ(ko, 6);
        if (p.box[1]) {
            touchbacks++;
            EXPECT_EQ(yd, 80);
        } else {
            EXPECT_EQ(yd, from + dist - r) << seed;
            EXPECT_LT(yd, 100);
        }
    }
    EXPECT_GT(touchbacks, 0);
}

TEST_F(DriveTest, PuntDownedShortOfTheEndZoneChangesTheDistance) {
    // From the opponent's 40 most punts reach the end zone; a downed one ends at 85..95 and
    // the distance booked is the distance to that spot.
    int downed = 0;
    for (unsigned seed = 1; seed <= 300; seed++) {
        game_state(0, 1);
        srnd(seed);
        yd = 60;
        ptype = 4;
        enddrv(0);
        const pltype& p = first(0, POS_PN);
        if (p.box[1] || TOTD || sc[1]) continue;
        if (yd >= 85 && gbox[1][10] == 0 && p.box[6] == yd - 60 && yd <= 95) downed++;
    }
    EXPECT_GT(downed, 0);
}

TEST_F(DriveTest, FreeKickAfterSafetyIsAnnouncedThirteenYardsLonger) {
    for (unsigned seed = 1; seed <= 20; seed++) {
        game_state(0, 1);
        show = 1;
        mem_reset();
        mem_on_exhausted_return(' ');
        srnd(seed);
        yd = 33;
        ptype = 4;
        SF = 1;
        enddrv(0);
        const int dist = first(0, POS_PN).box[6];
        const std::string want = "kicks " + std::to_string(dist + 13) + " yards to ";
        EXPECT_TRUE(mem_contains(want)) << mem_screen();
    }
}

TEST_F(DriveTest, FieldGoalFromTheOneAndItsMiss) {
    int good = 0, missed = 0;
    for (unsigned seed = 1; seed <= 300; seed++) {
        game_state(0, 1);
        pltype& k = first(0, POS_PK);
        for (int i = 0; i < 8; i++) k.attrib[i] = 5;  // a poor kicker misses now and then
        srnd(seed);
        yd = 99;
        ptype = 3;
        enddrv(0);
        EXPECT_EQ(k.box[7], 1);
        EXPECT_EQ(k.box[11], 19);
        if (k.box[8]) {
            good++;
            EXPECT_EQ(sc[0], 3);
            EXPECT_EQ(ko, 7);
        } else {
            missed++;
            EXPECT_EQ(sc[0], 0);
            EXPECT_EQ(ko, 6);
            EXPECT_LE(yd, 80);  // the defense gets the ball at its 20 at worst
            EXPECT_GE(yd, 1);
        }
    }
    EXPECT_GT(good, missed);
    EXPECT_GT(missed, 0);
}

// ---- the status screen ------------------------------------------------------------------

TEST_F(DriveTest, StatusScreenLines) {
    htm = 0;
    q = 1;
    cq = 2;
    t = 545;
    sc[0] = 7;
    sc[1] = 3;
    ko = 2;
    yd = 62;
    startscrn(0);
    EXPECT_EQ(mem_row(0), "TeamB at TeamA: quarter 2. 9:05 remaining.");
    EXPECT_EQ(mem_row(1), "TeamB: 3, TeamA: 7");
    EXPECT_EQ(mem_row(2), "TeamA possession: ball is at TeamB 38.");
    EXPECT_EQ(t, 545);  // drawing the screen changes nothing
    htm = -1;
    q = 5;
    nOT = 2;
    t = 1800;
    yd = 50;
    startscrn(1);
    EXPECT_EQ(mem_row(0), "TeamA vs. TeamB: overtime 2. 15:00 remaining.");
    EXPECT_EQ(mem_row(2), "TeamB possession: ball is at midfield.");
    q = 3;
    t = -4;
    ko = 7;
    startscrn(1);
    EXPECT_EQ(mem_row(0), "TeamA vs. TeamB: quarter 4. 0:01 remaining.");
    EXPECT_EQ(mem_row(2), "");
}

// ---- overtime two-point tries -----------------------------------------------------------

TEST_F(DriveTest, FifthOvertimePeriodIsATwoPointTry) {
    for (unsigned seed = 1; seed <= 60; seed++) {
        game_state(0, 1);
        srnd(seed);
        q = cq = 5;
        nOT = 5;
        sc[0] = sc[1] = 30;
        fOT = 1;
        OT5drive(0);
        EXPECT_TRUE(sc[0] == 30 || sc[0] == 32) << sc[0];
        EXPECT_TRUE(sc[1] == 30 || sc[1] == 32) << sc[1];
        EXPECT_EQ(first(0, POS_PK).box[7], 0);  // never a kick
    }
}

TEST_F(DriveTest, KickedOffTeamTakesOverAfterTouchdown) {
    // After side 0 scores, side 0 kicks off to side 1 on side 1's drive.
    srnd(11);
    yd = 98;
    td(0);
    EXPECT_GE(sc[0], 6);
    EXPECT_EQ(ko, 7);
    EXPECT_EQ(yd, 30);
    const short kicks0 = first(0, POS_PK).box[9];
    startdrv(1);
    EXPECT_EQ(first(0, POS_PK).box[9], kicks0 + 1);
    EXPECT_EQ(first(1, POS_PK).box[9], 0);
}

TEST_F(DriveTest, DriveReturnsAtOnceWhenTheKickersKeptTheBall) {
    TOTD = 1;
    ko = 1;
    yd = 40;
    const short t0 = t;
    drive(1);
    EXPECT_EQ(TOTD, 0);
    EXPECT_EQ(t, t0);
    EXPECT_EQ(yd, 40);
}

}  // namespace
