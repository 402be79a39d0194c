/*
 * Trains a player's attributes for his position and puts him through simulated repetitions whose
 * results are added to his statistics in PLAYERS. A drill takes a snapshot of his attributes, sets
 * random shares of his strengths against an opponent's, often one that stiffens as the repetition
 * number rises, and turns the margin into an outcome. ro, po, rd and pd run one group of drills
 * for the positions that have it, and st covers the kickers. runspring chains it all: training
 * first, so the drills use the improved attributes, then the drills, then rnkplr. Results depend
 * on the order and number of R() draws, so moving a draw changes what follows it.
 */
#include "football/camps.h"

#include <algorithm>
#include <cmath>

#include "base/attrib.h"
#include "base/codes.h"
#include "base/globals.h"
#include "base/rnd.h"

namespace {

// Training weight of each attribute by position; 0: not trained.
constexpr float TRAIN_WT[NPOS][NATTR] = {
    {1, 1, 0.75f, 1, 1, 0.5f, 1, 1},            // QB
    {1, 1, 1, 0.75f, 0.75f, 0.75f, 1, 1},       // TB
    {1, 1, 0.875f, 0.75f, 1, 1, 1, 1},          // FB
    {1, 1, 0.75f, 1, 0.5f, 0.5f, 1, 1},         // WR
    {1, 1, 0.75f, 0.875f, 1, 1, 1, 1},          // TE
    {1, 1, 0.75f, 0.5f, 1, 1, 1, 1},            // C
    {1, 1, 0.75f, 0.5f, 1, 1, 1, 1},            // OG
    {1, 1, 0.75f, 0.5f, 1, 1, 1, 1},            // OT
    {1, 1, 1, 1, 0.5f, 0.5f, 1, 1},             // SF
    {1, 1, 1, 1, 0.5f, 0.5f, 1, 1},             // CB
    {1, 1, 1, 0.75f, 0.75f, 0.75f, 1, 1},       // ILB
    {1, 1, 1, 0.75f, 0.75f, 0.75f, 1, 1},       // OLB
    {1, 1, 1, 0.5f, 1, 1, 1, 1},                // DT
    {1, 1, 1, 0.5f, 1, 1, 1, 1},                // DE
    {0, 0, 1, 0, 1, 0, 0, 0},                   // PK
    {0, 0, 1, 0, 1, 0, 0, 0},                   // PN
};

// One fresh draw reduced modulo n (a range that collapsed to nothing gives 0).
int rm(int n) {
    // The draw is taken before n is looked at, so an empty range still uses up one number and
    // later draws keep their place in the sequence.
    const int r = R();
    return n > 0 ? r % n : 0;
}

// rm(n) for a range that changes from player to player or from repetition to repetition.
int rmv(int n) { return draw_mod(R(), n); }

// Is num / den, the division cut toward zero, above k? For a positive den it is worked out
// without dividing: num >= (k + 1) * den when k >= 0, num > k * den when k < 0.
bool quotient_above(int num, int den, int k) {
    // den must not be zero. The two cases below differ because truncation pulls negative quotients
    // up: with den 100 and k -16, num -1599 gives -15, which is above, while -1600 gives -16,
    // which is not. With k 4, num must reach 500.
    if (den <= 0) return num / den > k;
    return k >= 0 ? num >= (k + 1) * den : num > k * den;
}

int rnd_int(double x) { return static_cast<int>(x + 0.5); }

// The repetitions of a drill that one kind of player takes, in order (repetition numbers from 1).
struct Reps {
    // n counts the filled entries of at. Repetition numbers are stored in a byte and there are 200
    // places, so a drill list can't go past repetition 200 without widening both.
    int n = 0;
    unsigned char at[200] = {};
    const unsigned char* begin() const { return at; }
    const unsigned char* end() const { return at + n; }
};
// Built at compile time from a test on the repetition number. The drills walk the result directly
// and still see the original number i, from which they derive the opponent's strength and the kind
// of play.
template <class Taken>
constexpr Reps reps_where(int last, Taken taken) {
    Reps r{};
    for (int i = 1; i <= last; i++)
        if (taken(i)) r.at[r.n++] = static_cast<unsigned char>(i);
    return r;
}
constexpr Reps every_rep(int last) {
    return reps_where(last, [](int) { return true; });
}
constexpr Reps ALL_100 = every_rep(100), ALL_150 = every_rep(150), ALL_200 = every_rep(200);
// The lists set how much work a position gets: of 200 repetitions this one and ONE_TWO_OF_5 keep
// 80, FIRST_THREE_OF_5 keeps 120 and TWO_OF_5 keeps 40.
constexpr Reps FIRST_TWO_OF_5 = reps_where(200, [](int i) { return i % 5 <= 1; });        // i % 5 is 0 or 1
constexpr Reps FIRST_THREE_OF_5 = reps_where(200, [](int i) { return i % 5 <= 2; });      // 0, 1 or 2
constexpr Reps ONE_TWO_OF_5 = reps_where(200, [](int i) { return i % 5 == 1 || i % 5 == 2; });
constexpr Reps TWO_OF_5 = reps_where(200, [](int i) { return i % 5 == 2; });
constexpr Reps ODD_100 = reps_where(100, [](int i) { return i % 2 == 1; });
constexpr Reps ONE_OF_4_100 = reps_where(100, [](int i) { return i % 4 == 1; });
constexpr Reps ONE_OF_3_100 = reps_where(100, [](int i) { return i % 3 == 1; });
// This list and TWO_OF_3_150 split 1 to 150 without overlap, 50 and 100 repetitions. tackle_drills
// relies on that to give linebackers 150 tries over its two loops.
constexpr Reps ONE_OF_3_150 = reps_where(150, [](int i) { return i % 3 == 1; });
constexpr Reps TWO_OF_3_150 = reps_where(150, [](int i) { return i % 3 != 1; });
constexpr Reps NO_REPS{};

// The player's game attributes, rested, as a drill starts.
struct Attrs {
    int a[NATTR];
};
// A copy, not a view: later changes to the player don't reach it, so it has to be taken after any
// training that should count.
Attrs attrs(int p) {
    Attrs v{};
    for (int k = 0; k < NATTR; k++) v.a[k] = pattrib(&PLAYERS[p], k, 2, 0);
    return v;
}

// Adds to what the element already holds, so running a drill twice accumulates. elem must come
// from the layout of the player's position, and the total has to fit a short.
void add(int p, int elem, int n) {
    short& s = PLAYERS[p].stats[elem];
    s = static_cast<short>(s + n);
}

// How far a receiver gets from his man on a route of depth y: the separation after the break
// less the defender's closing, single precision as the game's pass model has it.
float separation(float s, int y, int d) {
    float s1;
    if (y <= 7) {
        // Short routes keep a share of the speed edge that grows with depth, longer ones lose 2
        // per yard beyond 6. For s = 10, y = 5, d = 40 the edge is 10 * 0.7 = 7 and the closing
        // 2.0 * 40 = 80, so the result is -73.
        s1 = static_cast<float>(s * (0.1 * y + 0.2));
        if (y == 7) s1 -= 2;
    } else {
        s1 = s - 2.0f * (y - 6);
    }
    // A receiver who is already behind his man is made to pay half as much again, before the
    // closing is taken off.
    if (s1 < 0) s1 = 1.5f * s1;
    return y <= 7 ? static_cast<float>(s1 - (0.1 * y + 1.5) * d) : static_cast<float>(s1 - 2.3 * d);
}

void blocking_drill(int p, int pos, const Attrs& at) {
    const int S = at.a[1] + at.a[4] + 2 * at.a[5], E = at.a[0];
    const int f = (S + E) * 3 / 8;
    // the lineman's own ranges hold over the drill
    const int s = pos <= POS_TE && E < 50 ? rnd_int(S * (0.01 * E + 0.5)) : S;
    // br and cr split s into two draws whose largest values add up to exactly s: for s = 101 they
    // give 0 to 51 and 0 to 50. Two draws make middling efforts likelier than one draw over the
    // whole range would.
    const DrawRange fr = draw_range(f + 1), br = draw_range((s + 3) / 2), cr = draw_range((s + 2) / 2);
    int ba = 0, blk = 0;  // the repetitions' counts, entered once at the end
    const Reps& reps = pos >= POS_C ? ALL_200 : pos == POS_TE ? FIRST_THREE_OF_5 : pos <= POS_WR ? ONE_TWO_OF_5 : NO_REPS;
    for (const int i : reps) {
        const int r5 = i % 5;
        const int l = i / 6 + 40;
        bool held;  // the rusher's margin * 100 / spread + 16 is not above 0
        // Backs, receivers and tight ends meet a different opponent on every fifth repetition,
        // with one draw on each side and f as the blocker's strength. The other repetitions use
        // the two-draw contest.
        if (r5 == 1 && pos <= POS_TE) {
            const int l5 = 5 * l / 2;
            const int a = rmv(l5 + 1);
            held = !quotient_above((a - draw_mod(R(), fr)) * 100, l5 + f + 50, -16);
        } else {
            const int a = rmv(4 * l + 1);
            const int b = draw_mod(R(), br);
            const int c = draw_mod(R(), cr);
            // The divisor is both sides' largest totals plus 50, which scales the margin to their
            // combined strength. With l = 40 and s = 100 it is 310: a margin of -35 gives -11 and
            // the block fails, -55 gives -17 and it holds.
            held = !quotient_above((a - b - c) * 100, 4 * l + s + 50, -16);
        }
        ba++;
        if (held) blk++;
    }
    add(p, OS_BA, ba);
    add(p, OS_BLK, blk);
}

void running_drill(int p, const Attrs& at) {
    const int u = at.a[1] + 2 * at.a[2], h = at.a[2] / 2;
    const int base = u <= 199 ? 50 - u / 4 : 50;
    // eur is indexed by i % 2 and must stay in step with eu below: odd repetitions add at.a[0] to
    // the runner's strength, even ones don't.
    const DrawRange ur = draw_range(u + 1), eur[2] = {draw_range(u + 1), draw_range(u + at.a[0] + 1)};
    int rushes = 0, yards = 0, tds = 0, ints = 0;  // entered once at the end
    for (int i = 1; i <= 150; i++) {
        const int d = i / 5 + 40;
        const int eu = i % 2 ? u + at.a[0] : u;
        const int a = draw_mod(R(), eur[i % 2]);
        // The 29 favours the runner: he gets through even when he loses the contest by up to 28
        // percent of the combined strength.
        const int F = (a - rmv(3 * d + 1)) * 100 / (eu + 3 * d + 1) + 29;
        rushes++;
        bool td = false;
        int n;
        if (F <= 0) {
            // A stopped run gains 0 to 2 yards at F = 0 and loses ground as F falls. F = -50 takes
            // off 4, so a first draw of 0 gives -3.01, cut to -3.
            n = static_cast<int>(rm(3) + 0.49 + 0.08 * F + 0.5);
            td = n > 49;
        } else {
            n = 3;
            int t = 3 * d + base;
            for (;;) {
                // Each further tackler is 30 stronger than the last and each one beaten is worth 3
                // yards. Starting from 3, the sixteenth win reaches 51, which ends the loop as a
                // touchdown credited with 50 yards.
                t += 30;
                const int H = draw_mod(R(), ur), G = rmv(t + 1);
                if (H - G > (-75 - t - u) / 40) {
                    n += 3;
                    if (n == 51) {
                        td = true;
                        break;
                    }
                } else {
                    break;
                }
            }
        }
        if (td) {
            yards += 50;
            tds++;
        } else {
            yards += n;
            // A lost ball is drawn only when the run didn't score, and it shares the OS_INT
            // element with interceptions. With d = 40 and h = 30 the chance is 40 in 1500.
            if (rm(1500) < d / 2 + 50 - h) ints++;
        }
    }
    add(p, OS_R, rushes);
    add(p, OS_RY, yards);
    add(p, OS_RTD, tds);
    add(p, OS_INT, ints);
}

void protection_drill(int p, int pos, const Attrs& at) {
    const int P1 = at.a[1] + at.a[5] + 2 * at.a[4], P2 = P1 + 2 * at.a[0] + 30;
    // his two strengths' ranges, the second on every third repetition
    const DrawRange br[2] = {draw_range((P1 + 3) / 2), draw_range((P2 + 3) / 2)};
    // As in blocking_drill, each pair of ranges adds up to the full strength. br and cr are
    // indexed by the same flag that picks s, so the draws and the divisor describe the same
    // strength.
    const DrawRange cr[2] = {draw_range((P1 + 2) / 2), draw_range((P2 + 2) / 2)};
    int ba = 0, blk = 0, sck = 0;  // the repetitions' counts, entered once at the end
    for (const int i : pos >= POS_C ? ALL_200 : FIRST_TWO_OF_5) {
        const int d = i / 6 + 40, rush = 4 * d;
        const int third = i % 3 == 0;
        const int s = third ? P2 : P1;
        const int a = rmv(rush + 1);
        const int b = draw_mod(R(), br[third]);
        const int c = draw_mod(R(), cr[third]);
        // the rush's margin num / den, and a sack chance when it is above a draw + 20 - off
        const int num = (a - b - c) * 400, den = rush + s + 50, off = third ? 13 : -20;
        ba++;
        if (!quotient_above(num, den, 20)) blk++;
        // The sack threshold starts at 7 on every third repetition and at 40 on the others. The
        // second draw, passed 343 times in 500, is made only when the margin clears the threshold.
        if (quotient_above(num, den, rm(458) + 20 - off) && rm(500) > 156) sck++;
    }
    add(p, OS_BA, ba);
    add(p, OS_BLK, blk);
    add(p, OS_SCK, sck);
}

void receiving_drill(int p, int pos, const Attrs& at) {
    // Three parts at.a[0] to two parts at.a[6], rounded to the nearest whole number by the 3 added
    // before dividing by 5.
    const int rq = (3 * at.a[0] + 2 * at.a[6] + 3) / 5;
    const int hold = at.a[1] + 2 * at.a[2] + at.a[0] / 2;
    const int fb = 50 - (at.a[1] + 2 * at.a[2]) / 4;
    const DrawRange hr = draw_range(hold + 1);
    int targets = 0, catches = 0, yards = 0, tds = 0, ints = 0;  // entered once at the end
    const Reps& reps = pos == POS_WR ? ALL_100 : pos == POS_TE ? ODD_100 : pos <= POS_FB ? ONE_OF_4_100 : NO_REPS;
    // A repetition's catch mark depends on his attributes and the route alone. The marks are
    // all worked out before the first draw: a draw's outcome, a coin flip the processor
    // guesses at, then no longer waits on the mark's long floating-point arithmetic.
    int mark[101];
    // mark is filled and read only at the repetition numbers in reps, and its 101 places let i
    // index it directly up to 100. Both loops must derive d and y in the same way or a mark would
    // belong to another route.
    for (const int i : reps) {
        // y runs through the depths 3 to 15, meeting each one once in any 13 consecutive
        // repetitions because 5 and 13 have no common factor.
        const int d = i / 3 + 40, y = 5 * i % 13 + 3;
        const double g = 57 * (1.5 * (1 - 0.0286 * y) + 0.2);
        const float s3 = separation(static_cast<float>(rq - d), y, d);
        const float Q = static_cast<float>((s3 + g + at.a[3] - 56.5) * 0.01);
        const int lc = static_cast<int>(2.5 * (Q + 0.2) + 0.5);
        // The mark is out of 1150 and flattens toward 800 and 200 at the extremes: lc = 1 gives
        // 650, lc = 0 gives 500 and lc = -1 gives 350.
        mark[i] = lc > 0 ? 800 - rnd_int(300.0 / (lc + 1)) : 200 + rnd_int(300.0 / (1 - lc));
    }
    for (const int i : reps) {
        const int d = i / 3 + 40, y = 5 * i % 13 + 3;
        const int c = mark[i];
        targets++;
        if (rm(1150) >= c) continue;
        catches++;
        int o = 7 * d / 2;
        int a = rmv(o + 1);
        bool td = false;
        if (quotient_above((a - draw_mod(R(), hr)) * 200, o + hold + 75, 4)) {  // brought down
            // e is settled in its own statement because C++ leaves the order of operands of +
            // open. Two draws in one sum could be taken either way round. The play gains y to y +
            // 8 yards.
            const int e = R() % 2 ? y + rm(5) : y;
            yards += e + rm(5);
        } else {
            int gain = y + 5;
            for (;;) {
                o += 25;
                a = rmv(o + 1);
                if (quotient_above((a - draw_mod(R(), hr)) * 200, hold + o + 75, 4)) {
                    // Being caught beyond 50 yards counts as having scored. For y = 3 the gains
                    // run 8, 18 and so on to 48, which is entered as it stands, while 58 becomes a
                    // touchdown worth 50. The limit of 99 below bounds the loop.
                    if (gain > 50)
                        td = true;
                    else
                        yards += gain;
                    break;
                }
                gain += 10;
                if (gain > 99) {
                    td = true;
                    break;
                }
            }
        }
        if (td) {
            yards += 50;
            tds++;
        } else if (rm(7500) < d / 2 + fb) {
            ints++;
        }
    }
    add(p, OS_PA, targets);
    add(p, OS_P, catches);
    add(p, OS_PY, yards);
    add(p, OS_PTD, tds);
    add(p, OS_INT, ints);
}

void passing_drill(int p, const Attrs& at) {
    const int mob = at.a[0] + at.a[1] + at.a[2];
    const int t0 = std::max(1, 130 - 3 * at.a[6] / 2);
    const DrawRange mr = draw_range(mob + 1), fr = draw_range(at.a[6] + 401);
    // entered once at the end
    int rushes = 0, rush_yards = 0, sacks = 0, passes = 0, ints = 0, completions = 0, yards = 0, tds = 0;
    for (int i = 1; i <= 200; i++) {
        const int d = i / 6 + 40, y = 5 * i % 13 + 3;
        // The lowest start lets the first usable try replace it. It never reaches the formulas
        // below: a try that neither updates b nor ends the play sets thrown_away, and both of
        // those skip them.
        int b = -10000;
        bool thrown_away = false, ended = false;
        for (int tr = 0; tr < 4 && !ended; tr++) {
            // The declarators are evaluated from left to right, so the six draws have a fixed
            // order. They are made on every try, even when the pressure v turns out harmless.
            const int A = rmv(2 * d + 115), B = R(), C = R(), D = rmv(2 * d + 58), E = R(), F = draw_mod(R(), fr);
            const int v = (D - draw_mod(E, mr)) * 100 / (mob + 2 * d + 107) - F +
                          (A - B % 115 - C % 115) * 400 / (2 * d + 392) - 20;
            if (v <= 20) {
                b = std::max(b, v);
            } else if (rm(500) <= at.a[6] + 99) {
                // Under pressure he keeps the play alive three times in four. Otherwise the ball
                // is marked as thrown away, but the tries go on, and a later run or sack takes
                // precedence because ended is tested first.
                if (rm(4) != 0)
                    b = std::max(b, v);
                else
                    thrown_away = true;
            } else if (rm(500) <= at.a[0] + 99) {
                rushes++;
                const int r1 = rm(4);
                // A scramble gains -1 to 5 yards. A sack adds no yardage at all.
                rush_yards += r1 + rm(4) - 1;
                ended = true;
            } else {
                sacks++;
                ended = true;
            }
        }
        if (ended) continue;
        if (thrown_away) {
            passes++;
            continue;
        }
        int T;
        if (b < -350)
            T = t0;
        else if (b <= 350)
            T = std::max(1, t0 + (b + 350) / 7);
        else
            T = t0 + 100;
        double Pt;
        if (b < -500)
            Pt = -10;
        else if (b <= 0)
            Pt = 0.04 * b;
        else if (b <= 500)
            Pt = 0.04 * std::round(b * (1 - 0.0005 * at.a[6]));
        else
            Pt = 0.04 * std::round(250 * (1 - 0.0005 * at.a[6]));
        // Depth costs less as at.a[4] rises: at 50 each yard takes 0.03, so a route of 10 yards
        // leaves 1.5 * 0.7 = 1.05 as the factor on at.a[3]. The floor of 0 stops a deep route from
        // turning the attribute into a penalty.
        const float fq = static_cast<float>(1.5 * std::max(0.0, 1 - y * (0.04 - 0.0002 * at.a[4])));
        const float s3 = separation(static_cast<float>(57 - d), y, d);
        const float Q = static_cast<float>((s3 + fq * at.a[3] + 49.5 - Pt) * 0.01);
        const float A2 = static_cast<float>(2.5 * (Q + 0.2)), B2 = static_cast<float>(-2.5 * Q);
        // Both curves meet at their switch points, 500 here and 35 for IP. Q = 0 gives A2 = 0.5
        // and CP = 600, with IP = 35.
        const double CP = A2 > 0 ? 800 - 300 / (A2 + 1.0) : 200 + 300 / (1.0 - A2);
        const double IP = B2 > 0 ? 95 - 60 / (B2 + 1.0) : 60 / (1.0 - B2) - 25;
        // A larger T raises interceptions and lowers completions. T = 90 makes m 1.09, turning 35
        // into about 38 and 600 into about 550, each compared with a separate draw out of 1000.
        const double m = 1 + T / 1000.0;
        passes++;
        if (IP * m > rm(1000)) {
            ints++;
        } else if (CP / m > rm(1000)) {
            completions++;
            if (R() % 2 == 0) {
                int gain = y + 10;
                for (;;) {
                    // Two draws in three end the run, otherwise it goes one yard further. The
                    // scoring test comes before ends is used, so a gain that has reached 50 is a
                    // touchdown whatever the draw said.
                    const bool ends = rm(3) != 0;
                    if (gain > 49) {
                        yards += 50;
                        tds++;
                        break;
                    }
                    if (ends) {
                        yards += gain;
                        break;
                    }
                    gain += 1;
                }
            } else {
                const int e = R() % 2 ? y + rm(5) : y;
                yards += e + rm(5);
            }
        }
    }
    add(p, OS_R, rushes);
    add(p, OS_RY, rush_yards);
    add(p, OS_SCK, sacks);
    add(p, OS_PA, passes);
    add(p, OS_INT, ints);
    add(p, OS_P, completions);
    add(p, OS_PY, yards);
    add(p, OS_PTD, tds);
}

// Does a tackle force a fumble?
bool fumble_forced(int a2, int d) { return rm(3000) < a2 / 2 + 50 - d / 2; }

void rush_drill(int p, int pos, const Attrs& at) {
    const int Pr = at.a[1] + at.a[5] + 2 * at.a[4], Pr2 = Pr + 2 * at.a[0];
    const DrawRange r1 = draw_range(Pr + 1), r2 = draw_range(Pr2 + 1);
    int sacks = 0;  // entered once at the end
    // Linemen rush on all 200 repetitions, linebackers on 80 and the other backs on 40.
    for (const int i : pos >= POS_DT ? ALL_200 : pos >= POS_ILB ? ONE_TWO_OF_5 : TWO_OF_5) {
        const int d6 = i / 6 + 40;
        // the rush's margin num / den + off, against a draw + 20
        int num, den, off;
        if (pos >= POS_DT) {
            const int a = draw_mod(R(), r1);
            const int b = rm(115);
            num = (a - b - rm(115)) * 400;
            // 278 is the largest total of the two blocking draws, 228, plus 50. The other branch
            // follows the same rule with k + 298 plus 50, so a change to the draw ranges needs the
            // matching change in den.
            den = Pr + 278;
            off = -20;
        } else {
            const int k = i / 6;
            const int a = draw_mod(R(), r2);
            const int b = rmv((k + 301) / 2);
            num = (a - b - rmv((k + 300) / 2)) * 400;
            den = Pr2 + k + 348;
            off = 13;
        }
        if (quotient_above(num, den, rmv(d6 + 401) + 20 - off) && rm(500) > d6 + 99) sacks++;
    }
    add(p, DS_SCK, sacks);
}

void coverage_drill(int p, int pos, const Attrs& at) {
    // cv adds two attributes, which is why the closing factors below are half those in
    // separation(), 1.15 in place of 2.3. The steps here are also cut to whole numbers, so the two
    // functions can't simply be exchanged.
    const int cov = (3 * at.a[0] + 2 * at.a[6] + 2) / 5, cv = at.a[3] + cov;
    int thrown = 0, ints = 0, batted = 0;  // entered once at the end
    for (const int i : pos >= POS_ILB ? ONE_OF_3_100 : ALL_100) {
        const int d = i / 3 + 40, y = 5 * i % 13 + 3;
        const int s = d - cov;
        int s1;
        if (y <= 7) {
            s1 = static_cast<int>(s * (0.1 * y + 0.2));
            if (y == 7) s1 -= 2;
        } else {
            s1 = s - 2 * (y - 6);
        }
        if (s1 < 0) s1 = s1 + s1 / 2;
        const int sep = y <= 7 ? s1 - static_cast<int>(0.5 * (0.1 * y + 1.5) * cv) : s1 - static_cast<int>(1.15 * cv);
        const float Q = static_cast<float>((sep + d * (2.7 - y * (0.06 - 0.0003 * d)) - 11.5) * 0.01);
        const int lc = static_cast<int>(2.5 * (Q + 0.2) + 0.5);
        const int li = static_cast<int>(0.5 - 2.5 * Q);
        const int c1 = lc > 0 ? 800 - 300 / (lc + 1) : 200 + 300 / (1 - lc);
        // li = 1 gives 65, li = 0 gives 35 and li = -1 gives 5. From li = -2 down the mark is
        // negative and no draw out of 870 falls below it, so an interception is impossible.
        const int c2 = li > 0 ? 95 - 60 / (li + 1) : 60 / (1 - li) - 25;
        thrown++;
        // One throw is intercepted or batted, not both: the second draw is made only when the
        // first misses.
        if (rm(870) < c2)
            ints++;
        else if (rm(1150) >= c1)
            batted++;
    }
    add(p, DS_PA, thrown);
    add(p, DS_INT, ints);
    add(p, DS_BAT, batted);
}

}  // namespace

void ptrain(int p, float sf) {
    pltype& pl = PLAYERS[p];
    // Keeps a position outside the table from indexing TRAIN_WT. An attribute with weight 0 is
    // skipped altogether, so upattrib isn't called for it.
    if (pl.pos >= NPOS) return;
    for (int a = 0; a < NATTR; a++)
        if (TRAIN_WT[pl.pos][a] > 0) upattrib(&pl, a, TRAIN_WT[pl.pos][a] * sf);
}

namespace {

// The drills of ro, po, rd and pd for a player of their positions, his attributes read once.
void run_block_drills(int p, int pos, const Attrs& at) {
    blocking_drill(p, pos, at);
    if (pos == POS_TB || pos == POS_FB) running_drill(p, at);
}

void pass_drills(int p, int pos, const Attrs& at) {
    if (pos == POS_QB) {
        passing_drill(p, at);
        return;
    }
    // Backs and tight ends do both drills, wide receivers only catch and linemen only protect.
    if (pos != POS_WR) protection_drill(p, pos, at);
    if (pos <= POS_TE) receiving_drill(p, pos, at);
}

void tackle_drills(int p, int pos, const Attrs& at) {
    const int tk = at.a[1] + 2 * at.a[2], s = at.a[1] + at.a[4] + 2 * at.a[5];
    const DrawRange tr = draw_range(tk + 1), sr = draw_range(s + 1);
    int tries = 0, tackles = 0, fumbles = 0;  // entered once at the end
    if (pos >= POS_ILB)
        for (const int i : pos <= POS_OLB ? ONE_OF_3_150 : ALL_150) {
            const int d = i / 5 + 40;
            const int o = i % 2 ? 3 * d + 57 : 2 * d + 57;
            const int X1 = rmv(o + 1), X2 = R(), X3 = draw_mod(R(), sr), X4 = rmv(d + 58), X5 = rmv(d + 58);
            tries++;
            // The first divisor is negative, so beating the blocker lowers B, as does beating the
            // runner. With d = 40, s = 100, tk = 150 and o = 177, shares of 30 and -20 give -10 -
            // 6 + 13 = -3, a tackle. A runner's share of 50 gives 6, a miss.
            const int B = (X3 - X4 - X5) * 100 / (-(2 * d + s + 115)) + (X1 - draw_mod(X2, tr)) * 100 / (o + tk + 1) + 13;
            if (B <= 0) {
                tackles++;
                // Drawn only after a tackle. at.a[2] = 60 against d = 40 gives 30 + 50 - 20 = 60
                // chances in 3000.
                if (fumble_forced(at.a[2], d)) fumbles++;
            }
        }
    if (pos <= POS_OLB)
        for (const int i : pos >= POS_ILB ? TWO_OF_3_150 : ALL_150) {
            const int d = i / 5 + 40;
            tries++;
            const int X = rmv(3 * d + 1), Y = draw_mod(R(), tr);
            // The tackler may lose the contest by a margin and still bring the man down: d = 40
            // and tk = 150 allow 345 * 29 / 200 = 50.
            if (X - Y <= (3 * d + tk + 75) * 29 / 200) {
                tackles++;
                if (fumble_forced(at.a[2], d)) fumbles++;
            }
        }
    add(p, DS_TA, tries);
    add(p, DS_TCK, tackles);
    add(p, DS_FMB, fumbles);
}

void pass_defence_drills(int p, int pos, const Attrs& at) {
    rush_drill(p, pos, at);
    if (pos <= POS_OLB) coverage_drill(p, pos, at);
}

}  // namespace

void ro(int p) {
    const int pos = PLAYERS[p].pos;
    // Quarterbacks are left out here, though po accepts them. Other positions return before the
    // attributes are read or a number is drawn.
    if (pos < POS_TB || pos > POS_OT) return;
    run_block_drills(p, pos, attrs(p));
}

void po(int p) {
    const int pos = PLAYERS[p].pos;
    if (pos > POS_OT) return;
    pass_drills(p, pos, attrs(p));
}

void rd(int p) {
    const int pos = PLAYERS[p].pos;
    if (pos < POS_SF || pos > POS_DE) return;
    tackle_drills(p, pos, attrs(p));
}

void pd(int p) {
    const int pos = PLAYERS[p].pos;
    if (pos < POS_SF || pos > POS_DE) return;
    pass_defence_drills(p, pos, attrs(p));
}

void st(int p) {
    const int pos = PLAYERS[p].pos;
    const Attrs at = attrs(p);
    const int K2 = at.a[2], K4 = at.a[4];
    if (pos == POS_PN) {
        for (int n = 0; n < 70; n++) {
            const int y = rm(71);
            add(p, KS_PNT, 1);
            int c = rm(21) + K2 / 6 + 30;
            // A draw above K4 + 200 is a poor punt, 20 to 30 yards shorter, and only the others
            // count in KS_SPNT.
            if (rm(300) > K4 + 200) {
                c = c - rm(11) - 20;
            } else {
                add(p, KS_SPNT, 1);
            }
            int e = y + c;
            // A punt bound for the end zone may be placed instead, landing at 85 to 95. From y =
            // 60 a kick of 45 would reach 105. With a draw of 5 it becomes 30 yards, ends at 90
            // and counts in KS_IN20.
            if (e > 99 && rm(100) < K4) {
                c = rm(11) + 85 - y;
                e = y + c;
            }
            add(p, KS_PNTYD, c);
            if (e > 99)
                add(p, KS_PTB, 1);
            else if (e > 79)
                add(p, KS_IN20, 1);
        }
    } else if (pos == POS_PK) {
        for (int i = 1; i <= 70; i++) {
            add(p, KS_FGA, 1);
            const int d = i / 2 + 25;
            // Two independent tests must both pass, and the second is drawn only after the first.
            // At d = 60 with K2 = K4 = 60 they allow 35 and 30 in 100, about one kick in ten,
            // while at d = 25 both are certain.
            if (rm(100) < K2 + 275 - 5 * d && rm(100) < (30 * K4 + 4500) / d - 75) add(p, KS_FGM, 1);
            add(p, KS_KO, 1);
            const int k = rm(15) + K2 / 4 + 45;
            add(p, KS_KOY, k);
            if (k > 64) add(p, KS_KTB, 1);
        }
    }
}

void runspring(int p) {
    const int r = R() % 16 + 5;
    // r is 5 to 20, so the training scale runs from about 4.33 down to 1.08.
    ptrain(p, static_cast<float>(21.64 / r));
    const int pos = PLAYERS[p].pos;
    if (pos <= POS_OT) {
        // the drills only count statistics: one reading of his attributes serves them all
        const Attrs at = attrs(p);
        if (pos >= POS_TB) run_block_drills(p, pos, at);
        pass_drills(p, pos, at);
    } else if (pos <= POS_DE) {
        const Attrs at = attrs(p);
        tackle_drills(p, pos, at);
        pass_defence_drills(p, pos, at);
    } else if (pos <= POS_PN) {
        st(p);
    }
    // Comes last so that it sees the trained attributes and the drill statistics. It also runs for
    // a position that none of the branches above handles.
    rnkplr(p, 0);
}
