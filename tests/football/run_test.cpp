// Run plays: the line, the hole, the runner's read, the result at the hole and what follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/gamestate.h"
#include "football/run.h"
#include "support/passfield.h"
#include "support/runfield.h"

namespace {

constexpr int OFF = 0, DEF = 1;

class RunPlay : public ::testing::Test {
protected:
    void SetUp() override {
        pass_league();
        mem_reset();
        run_field();
    }
    int carrier() const { return om[2][2][0]; }
    int fullback() const { return om[2][1][0]; }

    struct Outcome {
        double mean = 0;     // yards per carry, a long run counted as 15 yards
        double stuffed = 0;  // share of runs for no gain or a loss
    };
    // n snaps from the same set-up; `prep` runs before each snap (after the boxes are cleared).
    Outcome series(int n, unsigned seed, const std::function<void()>& prep) {
        srnd(seed);
        Outcome o;
        for (int i = 0; i < n; i++) {
            next_run();
            if (prep) prep();
            dorun(OFF, 0);
            o.mean += std::min<int>(gain, 15);
            if (gain <= 0) o.stuffed += 1;
        }
        o.mean /= n;
        o.stuffed /= n;
        return o;
    }
};

// ---- the line against the front ------------------------------------------------------

// Ten runs from the formation so far, three of them up the middle.
void middle_memory() {
    const short holes[5] = {2, 2, 3, 2, 1};
    ostats[OFF][0][1] = 10;
    for (int h = 0; h < 5; h++) ostats[OFF][0][18 + h] = holes[h];
}

TEST_F(RunPlay, OutcomesFollowTheStrengthAtTheLine) {
    struct Situation {
        const char* name;
        int kind;                      // run kind up the middle
        std::function<void()> prep;    // the defense's call, before every snap
    };
    const Situation table[] = {
        {"even front", 0, nullptr},
        {"linebacker blitzing into the hole", 0,
         [] {
             ndm[1] = 0;
             add_defender(1, POS_ILB, 2, 0, 0, 60);
         }},
        {"line stunting into the hole", 0,
         [] {
             middle_memory();
             dcalled[8] = 1;
             dcalled[13] = 1;
         }},
        {"draw against a pass key", 1, [] { dcalled[8] = 2; }},
        {"draw against a run key", 1, [] { dcalled[8] = 1; }},
        {"same memory, no stunt", 0, [] { middle_memory(); }},
    };
    const int N = 500;
    Outcome at60[6];
    for (int k = 0; k < 6; k++) {
        const Situation& s = table[k];
        Outcome o[3];
        const int line[3] = {30, 60, 90};
        for (int i = 0; i < 3; i++) {
            run_field(60, 60, s.kind, 2);
            set_line(line[i], 120 - line[i]);  // strong against weak fronts and back
            o[i] = series(N, 11, s.prep);
        }
        // A stronger line always gains more and is stuffed less.
        EXPECT_LT(o[0].mean + 0.3, o[1].mean) << s.name;
        EXPECT_LT(o[1].mean + 0.3, o[2].mean) << s.name;
        EXPECT_GT(o[0].stuffed, o[1].stuffed) << s.name;
        EXPECT_GT(o[1].stuffed, o[2].stuffed) << s.name;
        at60[k] = o[1];
    }
    // What the defense does at the hole counts as well.
    EXPECT_LT(at60[1].mean, at60[0].mean - 0.5) << "blitz";
    EXPECT_GT(at60[1].stuffed, at60[0].stuffed) << "blitz";
    EXPECT_GT(at60[2].stuffed, at60[5].stuffed + 0.01) << "stunt";
    EXPECT_GT(at60[3].mean, at60[4].mean + 1.0) << "draw";
    EXPECT_LT(at60[3].stuffed, at60[4].stuffed) << "draw";
}

TEST_F(RunPlay, KeyAndStuntChangeTheMenAtTheHole) {
    // The two tackles over the middle shed blocks for 540 on a plain run.
    struct Case {
        const char* what;
        short kind, key, stunt, gun;
        int at_gap, elsewhere;  // dl at the middle hole when it is / is not the stunt's gap
    } cases[] = {
        {"neutral key", 0, 0, 0, 0, 540, 540},
        {"neutral key, shotgun", 0, 0, 0, 100, 720, 720},
        {"neutral key, stunt", 0, 0, 1, 0, 360, 360},
        {"run key", 0, 1, 0, 0, 720, 720},
        {"run key, shotgun", 0, 1, 0, 100, 960, 960},
        {"run key, stunt", 0, 1, 1, 0, 1080, 675},
        {"pass key", 0, 2, 0, 0, 360, 360},
        {"pass key, stunt", 0, 2, 1, 0, 180, 180},
    };
    for (const Case& c : cases) {
        called[5] = c.kind;
        called[4] = c.gun;
        dcalled[8] = c.key;
        dcalled[13] = c.stunt;
        for (int gap : {2, 0}) {
            stgap = static_cast<short>(gap);
            short ol, dl, dt, dld, dlp;
            srnd(1);
            rgetline(OFF, 2, 2, ol, dl, dt, dld, dlp);
            EXPECT_EQ(dl, gap == 2 ? c.at_gap : c.elsewhere) << c.what << " gap " << gap;
            EXPECT_EQ(dt, 420) << c.what;  // the key never changes the tackling
        }
    }
}

TEST_F(RunPlay, StuntGoesToTheMostUsedHole) {
    srnd(3);
    for (int h = 0; h < 5; h++) {
        next_run();
        ostats[OFF][0][18 + h] = 2;
        dcalled[13] = 1;
        dorun(OFF, 0);
        EXPECT_EQ(stgap, h);
    }
    next_run();
    dcalled[13] = 0;
    dorun(OFF, 0);
    EXPECT_EQ(stgap, -1);
}

TEST_F(RunPlay, IllegalDefenseOpensEveryHole) {
    show = 1;
    ILLEGALD = 1;
    srnd(5);
    for (int i = 0; i < 40; i++) {
        mem_reset();
        next_run();
        called[7] = static_cast<short>(i % 5);
        om[2][2][1] = static_cast<short>(called[7] + 1);
        dorun(OFF, 0);
        EXPECT_TRUE(mem_contains("Hole wide open,")) << i;
        if (!TO) { EXPECT_GE(gain, 5) << i; }
        for (int e = 0; e < 5; e++) {
            EXPECT_EQ(PPBOX[OFF][om[0][e][0]][10], 1);
            EXPECT_EQ(PPBOX[OFF][om[0][e][0]][9], 1);
        }
    }
}

TEST_F(RunPlay, EmptyWindowLeavesTheHoleOpen) {
    short ol, dl, dt, dld, dlp;
    srnd(1);
    rgetline(OFF, 2, 2, ol, dl, dt, dld, dlp);
    EXPECT_GT(dl, 0);
    EXPECT_GT(dt, 0);
    EXPECT_EQ(dld, 0);
    EXPECT_TRUE(dm[0][dlp][1] == -3 || dm[0][dlp][1] == 3);
    const short loaded = ol;

    // Both tackles split out wide: nobody is left in the middle window.
    dm[0][1][1] = -12;
    dm[0][2][1] = 12;
    rgetline(OFF, 2, 2, ol, dl, dt, dld, dlp);
    EXPECT_EQ(dl, 0);
    EXPECT_EQ(dt, 0);
    EXPECT_EQ(dld, -1);
    EXPECT_EQ(ol, loaded);  // the offense's side does not depend on the defense

    show = 1;
    for (int i = 0; i < 20; i++) {
        mem_reset();
        next_run();
        dorun(OFF, 0);
        EXPECT_TRUE(mem_contains("Hole wide open,")) << i;
        EXPECT_TRUE(mem_contains("breaks through line")) << i;
    }
}

TEST_F(RunPlay, DoubleTeamAndLeadBlockerOnlyAtThePlaysHole) {
    short ol_play, ol_other, ol_draw, dl, dt, dld, dlp;
    srnd(1);
    rgetline(OFF, 2, 2, ol_play, dl, dt, dld, dlp);
    rgetline(OFF, 2, 1, ol_other, dl, dt, dld, dlp);
    called[5] = 1;
    rgetline(OFF, 2, 2, ol_draw, dl, dt, dld, dlp);
    // lineman alone: (6*60+2)/4 + 60 + 120 = 270, less a third = 180
    EXPECT_EQ(ol_other, 180);
    EXPECT_GT(ol_play, ol_other);  // double team and the fullback leading
    EXPECT_LT(ol_draw, ol_other);  // no help and a quarter off on a draw inside
}

// ---- the runner's read ------------------------------------------------------------------

TEST_F(RunPlay, RunnerBouncesOnlyWhenThePlayAllowsIt) {
    const short ol[5] = {0, 0, 0, 400, 0};
    const short dl[5] = {400, 400, 400, 0, 400};
    set_att(OFF, carrier(), 6, 100);  // no noise in his read
    show = 1;
    short route = 2;
    called[0] = 1;
    decideroute(OFF, carrier(), route, ol, dl);
    EXPECT_EQ(route, 2);
    called[0] = 2;  // one hole either way
    decideroute(OFF, carrier(), route, ol, dl);
    EXPECT_EQ(route, 3);
    EXPECT_TRUE(mem_contains("bounces to weak inside-tackle."));
    route = 0;
    decideroute(OFF, carrier(), route, ol, dl);
    EXPECT_NE(route, 3);  // too far for this play
    called[0] = 5;
    route = 0;
    decideroute(OFF, carrier(), route, ol, dl);
    EXPECT_EQ(route, 3);
}

TEST_F(RunPlay, OptionGoesWhereTheDefenseIsThin) {
    // Quarterback keeps at 1, the fullback dives at 2, the tailback takes the pitch at 4.
    run_field(60, 60, 4, 1);
    called[0] = 3;
    called[6] = 51;
    called[8] = 21;
    called[9] = 2;
    called[10] = 11;
    called[11] = 4;
    set_att(OFF, om[2][0][0], 6, 100);  // his read is exact
    short ol[5] = {100, 100, 100, 100, 100};
    short dl[5] = {100, 100, 100, 100, 100};
    short dt[5] = {100, 100, 100, 100, 100};
    struct Case {
        int open;  // the hole left thin
        int option, group, entry;
    } cases[] = {{1, 0, 2, 0}, {2, 1, 2, 1}, {4, 2, 2, 2}};
    show = 1;
    for (const Case& c : cases) {
        short d2[5], t2[5];
        std::memcpy(d2, dl, sizeof d2);
        std::memcpy(t2, dt, sizeof t2);
        d2[c.open] = 0;
        t2[c.open] = 0;
        short od = 2, op = 0, route = 1;
        mem_reset();
        const int k = decideoption(OFF, od, op, route, ol, d2, t2);
        EXPECT_EQ(k, c.option) << c.open;
        EXPECT_EQ(route, c.open);
        EXPECT_EQ(od, c.group);
        EXPECT_EQ(op, c.entry);
        EXPECT_TRUE(mem_contains(k == 0 ? "keeps, runs" : "Ball to")) << c.open;
    }
    called[0] = 1;  // no freedom: the quarterback keeps as called
    short od = 2, op = 0, route = 1;
    EXPECT_EQ(decideoption(OFF, od, op, route, ol, dl, dt), 0);
    EXPECT_EQ(route, 1);
}

// ---- statistics -------------------------------------------------------------------------

TEST_F(RunPlay, StatisticsAreBookedToTheRightPlayers) {
    srnd(21);
    int tackled = 0;
    show = 1;
    for (int i = 0; i < 300; i++) {
        mem_reset();
        next_run();
        called[7] = static_cast<short>(i % 5);
        om[2][2][1] = static_cast<short>(called[7] + 1);
        dorun(OFF, 0);
        const int c = carrier();
        EXPECT_EQ(PPBOX[OFF][c][4], 1);
        EXPECT_EQ(PTBOX[OFF][4], 1);
        if (!TO) {
            EXPECT_EQ(PPBOX[OFF][c][5], gain);
            EXPECT_EQ(PTBOX[OFF][5], gain);
        }
        EXPECT_EQ(PPBOX[OFF][c][6], TD == 1 ? 1 : 0);
        EXPECT_EQ(PTBOX[OFF][6], TD == 1 ? 1 : 0);
        for (int e = 0; e < 5; e++) EXPECT_EQ(PPBOX[OFF][om[0][e][0]][10], 1);
        int tackles = 0, slot = 0;
        for (int s = 1; s <= 65; s++) {
            tackles += PPBOX[DEF][s][1];
            if (PPBOX[DEF][s][1]) slot = s;
            EXPECT_LE(PPBOX[DEF][s][1], PPBOX[DEF][s][0]);
            if (PPBOX[DEF][s][7]) { EXPECT_EQ(PPBOX[DEF][s][1], 1); }
        }
        EXPECT_LE(tackles, 1);
        if (tackles) {
            EXPECT_EQ(slot, def);
            tackled++;
        }
        if (!TO && gain < 0) { EXPECT_EQ(LOSS, 1); }
        const bool covered = mem_contains("fumbled and covered");
        if (!TO && TD == 0 && inbound == 1 && def && yd < 99 && !covered) {
            EXPECT_EQ(PPBOX[DEF][def][1], 1) << i;
        }
        EXPECT_EQ(yd, 30 + gain);
        EXPECT_EQ(tg, 10 - gain);
    }
    EXPECT_GT(tackled, 200);
}

TEST_F(RunPlay, TwoPointRunCountsTheRushButNoTouchdown) {
    srnd(8);
    run_field(95, 20);
    int scored = 0;
    for (int i = 0; i < 60; i++) {
        next_run();
        yd = 97;
        tg = 3;
        const short clock = t;
        dorun(OFF, 1);
        EXPECT_EQ(t, clock);  // no time runs off on a try
        if (TD == 1) {
            scored++;
            EXPECT_EQ(gain, 3);
            EXPECT_EQ(PPBOX[OFF][carrier()][4], 1);
            EXPECT_EQ(PPBOX[OFF][carrier()][5], 3);
            EXPECT_EQ(PPBOX[OFF][carrier()][6], 0);
            EXPECT_EQ(PTBOX[OFF][6], 0);
            EXPECT_EQ(PTBOX[OFF][5], 3);
        }
    }
    EXPECT_GT(scored, 20);
}

TEST_F(RunPlay, TouchdownRunScoresFromTheSpot) {
    srnd(4);
    set_line(95, 20);
    show = 1;
    int scored = 0;
    for (int i = 0; i < 60 && !scored; i++) {
        mem_reset();
        next_run();
        yd = 96;
        tg = 4;
        dorun(OFF, 0);
        if (TD == 1) {
            scored++;
            EXPECT_EQ(yd, 100);
            EXPECT_EQ(gain, 4);
            EXPECT_EQ(tg, 0);
            EXPECT_EQ(PPBOX[OFF][carrier()][6], 1);
            EXPECT_TRUE(mem_contains("Touchdown!"));
        }
    }
    EXPECT_EQ(scored, 1);
}

TEST_F(RunPlay, TackledInHisOwnEndZoneIsASafety) {
    srnd(9);
    set_line(0, 200);
    int safeties = 0;
    for (int i = 0; i < 200; i++) {
        next_run();
        yd = 1;
        dorun(OFF, 0);
        if (TD != 2) { EXPECT_GE(yd, TO ? 1 : 0); }
        if (yd == 0 && !TO) {
            safeties++;
            EXPECT_EQ(SF, 1);
            EXPECT_EQ(inbound, 2);
            EXPECT_EQ(gain, -1);
        } else {
            EXPECT_EQ(SF, 0);
        }
    }
    EXPECT_GT(safeties, 50);
}

// ---- fumbles ----------------------------------------------------------------------------

TEST_F(RunPlay, FumblesAndTheirRecovery) {
    // Sure-handed tacklers who strip a careless runner.
    for (int g = 0; g < 4; g++)
        for (int e = 0; e < ndm[g]; e++) set_att(DEF, dm[g][e][0], 2, 400);
    set_att(OFF, carrier(), 2, 0);
    srnd(31);
    int kept = 0, lost = 0, returned = 0;
    for (int i = 0; i < 1500; i++) {
        next_run();
        yd = 5;
        dorun(OFF, 0);
        const int c = carrier();
        int recoveries = 0, by = 0;
        for (int s = 1; s <= 65; s++) {
            recoveries += PPBOX[DEF][s][5];
            if (PPBOX[DEF][s][5]) by = s;
        }
        if (PTBOX[OFF][9]) {
            lost++;
            EXPECT_EQ(PPBOX[OFF][c][7], 1);
            EXPECT_EQ(TO, 1);
            EXPECT_EQ(INT, 1);
            EXPECT_EQ(inbound, 2);
            EXPECT_EQ(recoveries, 1);
            EXPECT_EQ(by, def);
            EXPECT_EQ(SF, 0);  // a lost fumble is never a safety
            if (TD == 2) {
                returned++;
                EXPECT_EQ(yd, 0);
                EXPECT_EQ(TOTD, 1);
            } else {
                EXPECT_GE(yd, 1);
            }
        } else {
            EXPECT_EQ(TO, 0);
            EXPECT_EQ(recoveries, 0);
            if (PPBOX[OFF][c][7]) kept++;
        }
    }
    EXPECT_GT(kept, 5);
    EXPECT_GT(lost, 5);
    EXPECT_GT(returned, 0);
}

TEST_F(RunPlay, FumbledSnapIsCoveredForALoss) {
    called[4] = 100;  // shotgun
    show = 1;
    srnd(2);
    int seen = 0;
    for (int i = 0; i < 3000 && seen < 3; i++) {
        mem_reset();
        next_run();
        dorun(OFF, 0);
        if (!mem_contains("Snap fumbled and covered.")) continue;
        seen++;
        const int qb = om[2][0][0];
        EXPECT_GE(gain, -5);
        EXPECT_LE(gain, -2);
        EXPECT_EQ(TO, 0);
        EXPECT_EQ(LOSS, 1);
        EXPECT_EQ(PPBOX[OFF][qb][4], 1);
        EXPECT_EQ(PPBOX[OFF][qb][5], gain);
        EXPECT_EQ(PPBOX[OFF][carrier()][4], 0);
        EXPECT_EQ(PPBOX[DEF][def][0], 1);
        EXPECT_TRUE(def == dm[0][1][0] || def == dm[0][2][0]);  // a tackle over the ball
    }
    EXPECT_GT(seen, 0);
}

// ---- the same seed, the same run --------------------------------------------------------

TEST_F(RunPlay, SameSeedSameRun) {
    short boxes[2][66][14];
    short g = 0, y = 0, d = 0, ib = 0;
    for (int round = 0; round < 2; round++) {
        srnd(77);
        next_run();
        show = 1;
        mem_reset();
        for (int i = 0; i < 25; i++) {
            next_run();
            dorun(OFF, 0);
        }
        if (round == 0) {
            std::memcpy(boxes, PPBOX, sizeof boxes);
            g = gain, y = yd, d = def, ib = inbound;
        }
    }
    EXPECT_EQ(std::memcmp(boxes, PPBOX, sizeof boxes), 0);
    EXPECT_EQ(g, gain);
    EXPECT_EQ(y, yd);
    EXPECT_EQ(d, def);
    EXPECT_EQ(ib, inbound);
}

// ---- where the carrier meets the open field ---------------------------------------------

// The block at the hole sets where the carrier meets the second level: a cleaner block puts
// him further forward, point by point, not only in steps of 50.
TEST(RunStart, BetterBlockStartsTheCarrierFurtherForward) {
    EXPECT_NEAR(breakdepth(0), -2.1f, 1e-5f);
    EXPECT_NEAR(breakdepth(-100), -0.1f, 1e-5f);  // a wide-open hole: at the line
    EXPECT_NEAR(breakdepth(75), -3.6f, 1e-5f);    // a closed hole: well behind it
    for (int x = -130; x < 80; x++) EXPECT_GT(breakdepth(x), breakdepth(x + 1)) << x;
    EXPECT_GT(breakdepth(-25) - breakdepth(25), 0.9f);
}

}  // namespace
