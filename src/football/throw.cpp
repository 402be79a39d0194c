/*
 * Plays a pass from the rush to the dead ball. The entry point lets passrush settle the play first
 * and throws only if it returns non-zero. The throw values up to three reads, publishes the winner
 * in the globals def, rcvID and gain, then tests for fouls, an interception and a catch, in that
 * order. The helpers share those globals and move yd, which runs from the offense's goal line at 0
 * to 100, so gain must be final before yd is changed. Clock charges are skipped on a two-point
 * try.
 */
#include "football/throw.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "base/console.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/gamestate.h"
#include "football/personnel.h"
#include "football/play.h"
#include "football/protect.h"
#include "football/pursuit.h"
#include "football/routes.h"

namespace {

bool shown() { return show != 0; }
const char* sname(int side, int slot) { return surname(sideplr(side, slot)); }
const char* posname(int side, int slot) { return POSNAME[sideplr(side, slot).pos]; }

// Routes on which a receiver caught and tackled still carries the tackler a step or two.
bool extrayards(int p) { return p == 1 || p == 4 || p == 5 || p == 8 || p == 9 || p == 10; }

// The chosen receiver and what the quarterback saw.
struct Target {
    Coverage cv;
    short patt;   // route pattern
    short off;    // read number 1..3
    short code;   // target code: om group 1 entry, or backfield entry + 4
};

// The ball is picked off at the spot of the catch and returned. (Rare: kept out of line.)
[[gnu::cold, gnu::noinline]] void interception(int tm, int pt2) {
    const int d = 1 - tm;
    const int qb = om[2][0][0];
    TO = 1;
    yd += gain;
    if (shown()) con_printf("  Intercepted by %s. ", sname(d, def));
    INT = 2;
    PTBOX[tm][7] += 1;
    PPBOX[tm][qb][7] += 1;
    PPBOX[d][def][3] += 1;
    // The clock is charged on the real throw before gain is rewritten to the net change of spot.
    // From yd 70 a 35-yard pick gives yd 105, so gain becomes 35 + 80 - 105 = 10, which matches 70
    // to 80.
    if (yd >= 100) {
        if (!pt2) t -= R() % 6 + 3 + gain / 5;
        gain += 80 - yd;
        yd = 80;
        if (shown()) con_print("Touchback.\n");
    } else if (R() % 2 == 0 || yd < 1) {
        // The return length is at least 1, so a pick with yd below 1, which always enters this
        // branch, always reaches the goal line and scores.
        int L;
        if (gain >= 11) {
            // Two separate statements fix the order of the draws, which one expression would leave
            // to the compiler. The nested modulo gives 1 to 35 yards, leaning to short returns.
            const int a = R();
            const int b = R();
            L = a % (b % 35 + 1) + 1;
        } else if (gain >= 6) {
            L = R() % 2 == 0 ? R() % 5 + 1 : R() % 20 + 1;
        } else {
            // Short picks are the dangerous ones: two times in three the length is 1 to 250, and
            // at yd 40 that scores on 211 of the 250 values.
            L = R() % 3 == 0 ? R() % 15 + 1 : R() % 250 + 1;
        }
        if (L >= yd) {
            if (!pt2) t -= R() % 6 + 3 + yd / 5 + gain / 5;
            returnscore(pt2);
        } else {
            if (!pt2) t -= R() % 6 + 3 + (gain + L) / 5;
            gain -= L;
            yd -= L;
            if (shown()) con_printf("Returned for %d yards.\n", L);
        }
    } else {
        if (!pt2) t -= R() % 6 + 3 + gain / 5;
        if (shown()) con_print("No return.\n");
    }
    inbound = 2;
    rest(32);
    // The caller returns straight after an interception, so the yards to go and LOSS are settled
    // here.
    tg -= gain;
    if (gain < 0) LOSS = 1;
}

// A catch: down at the catch, or the run after it; the tackle, a fumble, the score.
void completion(int tm, int pt2, const Target& T) {
    const int d = 1 - tm;
    const int qb = om[2][0][0];
    const int rcv = T.cv.rcv;
    const int rp = T.cv.rp;
    const int rt = T.cv.rt;
    const int patt = T.patt;
    // A harder catch raises the value: rp 500 gives 150 / 3 + 50 = 100, while 650 or more gives
    // 50.
    NBT = static_cast<short>(rp < 650 ? (650 - rp) / 3 + 50 : 50);
    PPBOX[tm][qb][1] += 1;
    PPBOX[tm][rcv][1] += 1;
    PTBOX[tm][1] += 1;
    bool dive = false;
    if (gain >= 0) {
        bool run;
        if (patt == 0)
            run = true;
        else if (patt <= 4)
            run = R() % 6 == 0;
        else if (patt <= 8)
            run = R() % 4 == 0;
        else
            run = R() % 3 == 0;
        // Second chance to stay on his feet, by catch chance: rp 351 or less never passes, 500
        // passes on 149 of 300 draws, 651 or more always does.
        if (!run) run = R() % 300 + rp > 650;
        injcheck(tm, rcv, 0.161f);
        injcheck(d, def, 0.054f);
        if (!run) {
            dive = true;
            // The guard looks at the spot before the extra steps, so a dive caught at the 99 can
            // still be carried over for a touchdown.
            if (yd + gain <= 99 && extrayards(patt)) gain += R() % 3;
            inbound = std::abs(rt) == 4 ? 0 : 1;
        }
    }
    if (shown()) con_print("  Complete.\n");

    // Fatigue of the receiver: a fixed amount, or by the yards run beyond y0.
    float fixedf = -1;
    // Yards up to y0 cost no extra fatigue. The branches below set it to the depth of the catch
    // when he runs on from there.
    int y0 = 3;
    if (!dive) {
        if (gain < 0) {
            gain = dfrun(tm, rcv, rt, gain, -def);
            y0 = 0;
        } else if (yd + gain >= 100) {
            NBT += 25;
            fixedf = 2.0f;
        } else if (def == 0) {
            // Nobody covered him: he turns upfield with the ball.
            NBT += 25;
            y0 = gain;
            gain = dfrun(tm, rcv, rt, gain, 0);
        } else if (!tackle(tm, def, rcv, 1, 1, 0.0f)) {
            // A missed tackle counts in entry 0 alone; a made one counts in entries 0 and 1.
            PPBOX[d][def][0] += 1;
            NBT += 25;
            y0 = gain;
            gain = dfrun(tm, rcv, rt, gain, def);
        } else {
            if (extrayards(patt)) {
                const int a = R();
                const int b = R();
                gain += a % (b % 5 + 1);
                if (timeo == 0) {
                    const int a2 = R();
                    const int b2 = R();
                    gain += a2 % (b2 % 5 + 1);
                } else if (std::abs(rt) > 3) {
                    inbound = 0;
                }
            }
            const int fall = att(tm, rcv)[6] - att(d, def)[6] / 2 + 25;
            // Reaching for the marker. Two equal ratings of 70 give fall = 70 - 35 + 25 = 60. A
            // yard short, he has two tries (84%); two yards short, both must succeed (36%),
            // because the second test sees the gain of the first.
            if (gain < tg && tg <= gain + 2 && R() % 100 < fall) gain += 1;
            if (gain < tg && tg <= gain + 1 && R() % 100 < fall) gain += 1;
            if (yd + gain < 100) {
                PPBOX[d][def][0] += 1;
                PPBOX[d][def][1] += 1;
            }
            NBT += 25;
            fixedf = 2.0f;
        }
    }
    if (fixedf > 0) {
        plfat(tm, rcv, fixedf);
    } else if (gain <= y0) {
        plfat(tm, rcv, 2.0f);
    } else if (yd + gain < 100) {
        // With y0 at 3, a 23-yard gain costs 20 / 10 + 2 = 4. This must run before yd moves, since
        // both tests use the old spot.
        plfat(tm, rcv, (gain - y0) / 10.0f + 2);
    } else if (100 - yd - y0 > 0) {
        // On a score gain may overshoot the goal line, so the field that was left is used instead.
        plfat(tm, rcv, (100 - yd - y0) / 10.0f);
    }

    if (yd + gain < 100) {
        // The spot stops at the goal line: from yd 4 a loss of 7 becomes 4 and yd 0, which the
        // test below turns into a safety.
        if (gain < -yd) gain = static_cast<short>(-yd);
        yd += gain;
        // Yardage is booked before any fumble, so a return that lowers gain later leaves the
        // passing totals alone.
        PPBOX[tm][rcv][2] += gain;
        PPBOX[tm][qb][2] += gain;
        PTBOX[tm][2] += gain;
        if (shown() && !dive) {
            con_print(inbound == 1 ? "  Tackled" : "  Driven out of bounds");
            if (def > 0)
                con_printf(" by %s (%s) for ", sname(d, def), posname(d, def));
            else
                con_print(" for ");
            if (gain > 0)
                con_printf("%d yard gain.", gain);
            else if (gain == 0)
                con_print("no gain.");
            else
                con_printf("%d yard loss.", -gain);
            con_print("\n");
        }
        // Equal ratings fumble on 50 of 1700 draws, about 3%. Dives, catches out of bounds and
        // plays without a defender are exempt.
        if (inbound == 1 && !dive && def > 0 &&
            R() % 1700 < 50 - att(tm, rcv)[2] / 2 + att(d, def)[2] / 2) {
            PPBOX[tm][rcv][7] += 1;
            if (R() % 2 == 0) {
                if (shown()) con_print("  Fumbled. Recovered by offense.\n");
            } else {
                // The defense takes over no deeper than the 1, and TO keeps the safety test below
                // from firing.
                if (yd < 1) yd = 1;
                if (shown()) con_print("  Fumbled. Recovered by defense.");
                INT = 1;
                TO = 1;
                PTBOX[tm][9] += 1;
                PPBOX[d][def][5] += 1;
                if (R() % 4 == 0) {
                    const int L = fumblereturn();
                    if (L >= yd) {
                        if (!pt2) t -= R() % 6 + gain / 5 + 3 + yd / 5;
                        returnscore(pt2);
                    } else {
                        if (!pt2) t -= R() % 6 + gain / 5 + 3 + L / 5;
                        yd -= L;
                        gain -= L;
                        if (shown()) con_printf(" Returned for %d yards.\n", L);
                    }
                } else {
                    if (!pt2) t -= yd / 5 + 3 + R() % 6;
                    if (shown()) con_print(" No return.\n");
                }
            }
            inbound = 0;
        }
        if (!TO && yd < 1) {
            safety();
            inbound = 0;
        }
        // A turnover has already charged its own time, return included.
        if (!pt2 && !TO) t -= R() % 6 + 3 + gain / 10;
        rest(32);
        return;
    }
    // Touchdown.
    gain = static_cast<short>(100 - yd);
    yd = 100;
    TD = 1;
    if (!pt2) {
        t -= gain / 10 + 3 + R() % 6;
        PPBOX[tm][rcv][3] += 1;
        PPBOX[tm][qb][3] += 1;
        PTBOX[tm][3] += 1;
    }
    PPBOX[tm][rcv][2] += gain;
    PPBOX[tm][qb][2] += gain;
    PTBOX[tm][2] += gain;
    rest(32);
    if (!pt2 && shown()) con_print("  Touchdown!\n");
}

void incomplete(int tm, int pt2, const Target& T, int interf) {
    const int d = 1 - tm;
    if (interf == 2) {
        int y = std::clamp<int>(gain, 5, 15);
        // Keeps the new spot short of the goal line: at yd 95 the foul is worth 3 yards, at 98 it
        // is 1, at 99 it is 0.
        if (yd + y > 98) y = yd < 98 ? 98 - yd : 99 - yd;
        // Throws shorter than the award are called holding. The separate test for gain below 1
        // matters at yd 99, where y is 0.
        const bool hold = gain < 1 || gain < y;
        penalty(d, tm, def, y, 1, hold ? 1 : 0, 0, hold ? "Defensive Holding" : "Defensive Pass Interference");
    } else if (interf == 1) {
        penalty(tm, tm, T.cv.rcv, -10, 0, 1, 0, "Offensive Pass Interference");
    }
    if (def == 0) {
        if (shown()) con_print("  Incomplete.\n");
    } else {
        PPBOX[d][def][2] += 1;
        if (shown()) con_printf("  Broken up by %s.\n", sname(d, def));
    }
    // The clock uses the length of the throw, so this must come before gain is cleared. The
    // clearing keeps the caller from taking the throw off the yards to go.
    if (!pt2) t -= R() % 6 + 3 + gain / 10;
    inbound = 0;
    rest(32);
    gain = 0;
}

// The play-by-play lines of the throw: who throws how far to whom, and the coverage.
[[gnu::cold, gnu::noinline]] void showthrow(int tm, const Target& T, bool screen) {
    // Must run before the catch is resolved, because gain is still the length of the throw here.
    const int d = 1 - tm;
    const int qb = om[2][0][0];
    const int rcv = T.cv.rcv;
    if (screen)
        con_printf(" %s throws %d yards to %s %s (#%d screen %s).\n", sname(tm, qb), gain,
                   posname(tm, rcv), sname(tm, rcv), T.off, T.cv.qstr);
    else
        con_printf(" %s throws %d yards to %s %s (#%d %s, %s).\n", sname(tm, qb), gain,
                   posname(tm, rcv), sname(tm, rcv), T.off, pname[T.patt], T.cv.qstr);
    con_print("  Coverage:");
    if (def == 0)
        con_print(" none");
    else
        con_printf(" %s (%s)", sname(d, def), posname(d, def));
    if (T.cv.nd > 1) con_print(" with help");
    con_print("\n");
}

void throwball(int tm, int pt2) {
    const int d = 1 - tm;
    const int qb = om[2][0][0];
    const short* Q = att(tm, qb);
    const bool special = FAKE || HAIL;
    const bool screen = called[5] == 12;
    const int time = GS.time;

    // How hard the reads are on this play.
    const int In = Q[6];
    // N is the passer's uncertainty: it widens the random part of each read's value and deepens
    // the discount on later reads. In = 80 gives 30, or 90 when called[5] is 11.
    int N = called[5] == 11 ? (125 - In) * 2 : 150 - (3 * In) / 2;
    if (!special) {
        const short* ds = dstats[d][dform];
        const int c = dcalled[7];
        // Scales the entry's share of ds[0] to 50, so 30 against 99 gives 15; the + 1 avoids a
        // division by zero. The next line moves it halfway to 50, here to 32.
        int cf = (ds[c + 1] * 50) / (ds[0] + 1);
        if (called[4] >= 100 && cf < 50) cf = (cf + 50) / 2;
        N -= cf;
    } else {
        N -= 20;
    }
    if (time >= 151)
        N += 100;
    else if (time >= -150)
        N += (time + 150) / 3;
    // Between -150 and 150 the addition climbs from 0 to 100, meeting the flat 100 above it
    // without a jump.
    if (!special) ostats[tm][oform][9] += 1;
    // N is the divisor in the draw below, so it may not reach zero.
    N = std::max(N, 1);

    // The reads, in order; the best-looking receiver gets the ball.
    Coverage reads[3];
    float bestv = -std::numeric_limits<float>::infinity();  // (every read's value is finite)
    int best = 0;  // (the read taken: picked, not branched to; the values are coin tosses)
    int j = 0;
    for (int k = 0; k < 3; k++) {
        if (called[6 + 2 * k] == 0 || (screen && k > 0)) continue;
        Coverage& cv = reads[k];
        cover(tm, k, time, cv);
        const int g = cv.gain;
        float v;
        if (ko < 3) {
            // Weighs the catch chance by distance: rp 600, ip 50 and 10 yards give 0.6 * 12.5 / 12
            // - 0.1, about 0.525.
            const float h = screen ? (g + 7.5f) / 12 : g < 0 ? (0.5f * g + 2.5f) / 12 : (g + 2.5f) / 12;
            v = cv.rp * 0.001f * h - cv.ip * 0.002f;
        } else {
            v = cv.rp * 0.001f - cv.ip * 0.002f;
            // From ko 3 on, only reaching tg counts in full; 4 yards short keeps 0.5 / 2, a
            // quarter of the value.
            if (g < tg && v > 0) v = v * 0.5f / ((tg - g) * 0.25f + 1);
        }
        // The first read is undiscounted. With N 125 and called[0] 1 the second is divided by 1.5
        // and the third by 2. Negative values are left alone, since dividing would improve them.
        if (v > 0) v = v / ((N / 250.0f + 0.5f) * (j * (5.5f - called[0]) / 9) + 1);
        v += (R() % N) * 0.005f;
        // Every receiver looked at tires for his route, not just the one thrown to.
        plfat(tm, cv.rcv, g < 1 ? 1.0f : g / 10.0f + 1);
        const bool take = v > bestv;
        bestv = std::max(bestv, v);
        best = take ? k : best;
        // Counts the reads in use, not the slots, so an empty slot adds no discount; zero means
        // nobody to throw to.
        j++;
    }
    if (j == 0) {
        throwaway(tm, pt2);
        return;
    }
    Target T;
    T.cv = reads[best];
    T.patt = static_cast<short>(std::clamp<int>(called[7 + 2 * best], 0, 10));
    T.off = static_cast<short>(best + 1);
    T.code = static_cast<short>(T.cv.og == 1 ? T.cv.oe : T.cv.oe + 4);
    if (!special) {
        short* os = ostats[tm][oform];
        os[10 + T.code] += 1;
        os[T.patt <= 4 ? 23 : T.patt <= 8 ? 24 : 25] += 1;
    }
    def = T.cv.dp;
    rcvID = T.cv.st1;
    gain = T.cv.gain;
    const int rcv = T.cv.rcv;
    // Local copies, because a deflection replaces both chances with one shared draw. Only rp is
    // written back to T, for the completion.
    int rp = T.cv.rp, ip = T.cv.ip;
    const int rt = T.cv.rt;

    inbound = 1;
    if (std::abs(rt) == 4)
        inbound = 0;
    else if (std::abs(rt) == 3 && R() % 2 == 1)
        inbound = 0;
    PPBOX[tm][qb][0] += 1;
    PPBOX[tm][rcv][0] += 1;
    if (def) PPBOX[d][def][6] += 1;
    if (shown()) showthrow(tm, T, screen);
    if (DEFL) {
        if (shown()) con_printf(" Pass deflected by %s\n", sname(d, DEFL));
        rp = ip = R() % 401 + 100;
        if (def == 0) ip = 0;  // no defender near the receiver to catch it
    }
    const int offagg = packed_hund4(TEAMS[tmnum[tm]].misc);
    if (time > 0 && gain > 0 && R() % 500000 < 10 * offagg + 210 - In + time)
        penalty(tm, tm, qb, -5, 1, 1, 0, "Throw from Beyond the Line");

    // Fouls downfield, then the interception, then the catch.
    int interf = 0;
    const int defagg = packed_ones(TEAMS[tmnum[d]].misc);
    // One chain, so a foul rules out the interception, and a deflected or uncovered pass cannot
    // draw the defensive foul.
    if (def != 0 && DEFL == 0 && R() % 24000 < 10 * defagg + 180 - att(d, def)[6] + rp / 2) {
        interf = 2;
        // The result is dropped, but the call still advances the random sequence; removing it
        // would shift later draws.
        R();
    } else if (R() % 22500 < 10 * offagg - att(tm, rcv)[6] + ip / 2) {
        interf = 1;
        R();
    } else if (R() % 1000 < ip) {
        interception(tm, pt2);
        return;
    }
    T.cv.rp = static_cast<short>(rp);
    // A foul always ends as incomplete. It is tested last, so the catch draw is made either way.
    if (R() % 1000 < rp && (!HAIL || R() % 3 == 0) && interf == 0)
        completion(tm, pt2, T);
    else
        incomplete(tm, pt2, T, interf);
    // Shared ending for catches and incompletions; after a returned fumble gain is already net of
    // the return.
    tg -= gain;
    if (gain < 0) LOSS = 1;
}

}  // namespace

void dopass(int tm, int pt2) {
    if (passrush(tm, pt2)) throwball(tm, pt2);
}
