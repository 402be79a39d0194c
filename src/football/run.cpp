#include "football/run.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/console.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/gamestate.h"
#include "football/play.h"
#include "football/pursuit.h"
#include "football/personnel.h"

const char rrname[5][21] = {"strong sweep", "strong inside-tackle", "middle", "weak inside-tackle",
                            "weak sweep"};

namespace {

// Run kinds of called[5].
enum RunType : int {
    RUN_NORMAL = 0,
    RUN_DRAW = 1,
    RUN_MISDIR = 2,
    RUN_REVERSE = 3,
    RUN_OPTION = 4
};

const char* pname(int side, int slot) { return surname(sideplr(side, slot)); }
const char* posname(int side, int slot) { return POSNAME[sideplr(side, slot).pos % NPOS]; }
int defaggr(int side) { return packed_ones(TEAMS[tmnum[side]].misc); }
bool sweep(int h) { return h == 0 || h == 4; }
int hole_of(int v) { return std::clamp(v, 0, 4); }
int trunc5(float v) { return static_cast<int>(v + 0.5f); }

// The whole numbers lo..hi, tested with one unsigned comparison.
struct Range {
    unsigned lo, width;
    constexpr Range(int l, int h)
        : lo(static_cast<unsigned>(l)), width(static_cast<unsigned>(h) - static_cast<unsigned>(l)) {}
    constexpr bool has(int x) const { return static_cast<unsigned>(x) - lo <= width; }
};

// This formation's counts: plays, runs, runs by kind, passes, ..., runs through each hole.
short* formstats(int tm) { return ostats[tm][std::clamp<int>(oform, 0, NFORM - 1)]; }

// Roster slot of offensive lineman r, 0 when the line is short.
int lineman(int r) { return r >= 0 && r < nom[0] ? om[0][r][0] : 0; }

// Slot of the player with play code `code`, and his om place.
int codeplayer(int tm, int code, short& od, short& op) {
    getop(tm, code, &od, &op);
    return om[od][op][0];
}

// The lead blocker at the play's hole r: a tight end on the side of a sweep, else a back of
// the backfield set; the first one found who has nothing else to do.
int leadblocker(int r) {
    for (int e = 0; e < nom[1]; e++) {
        const short* rc = om[1][e];
        if (rc[0] > 0 && rc[1] == 0 && ((r == 0 && rc[2] == -9) || (r == 4 && rc[2] == 9)))
            return rc[0];
    }
    int cand[3], n = 0;
    switch (called[1]) {
        case 3:
            if (r < 3) cand[n++] = 1;
            if (r > 1) cand[n++] = 2;
            break;
        case 4:
            cand[n++] = 1;
            break;
        case 5:
            cand[n++] = 1;
            if (r < 2) cand[n++] = 2;
            if (r >= 3) cand[n++] = 3;
            break;
        case 6:
            cand[n++] = 2;
            if (r < 3) cand[n++] = 1;
            break;
        default:
            break;
    }
    for (int i = 0; i < n; i++) {
        const int e = cand[i];
        if (e < nom[2] && om[2][e][0] > 0 && om[2][e][1] == 0) return om[2][e][0];
    }
    return 0;
}

// The hole defender's personal foul after the whistle (one draw of R mod m).
void roughness(int tm, int slot, int m) {
    const int d = 1 - tm;
    if (R() % m < 10 * defaggr(d) + 230 - att(d, slot)[6])
        penalty(d, tm, slot, 15, 1, 1, 2, "Unnecessary Roughness");
}

// The yards of a fumble return (nested draws, the first draw is the dividend).
int fumble_return(bool wide) {
    if (wide) {
        const int a = R();
        const int b = R();
        const int c = R() % 50;
        return a % (b % (c + 1) + 1) + 1;
    }
    const int a = R();
    const int b = R() % 20;
    return a % (b + 1) + 1;
}

}  // namespace

short lteff(int tm, int p, int d) {
    const short* A = att(tm, p);
    return static_cast<short>((A[0] * d + A[1] * (6 - d) + 2) / 4 + 2 * A[2]);
}

short rblock(int tm, int p, int d) {
    const short* A = att(tm, p);
    return static_cast<short>((A[1] * (6 - d) + A[0] * d + 2) / 4 + A[4] + 2 * A[5]);
}

float breakdepth(int x) { return -2.1f - x / 50.0f; }

namespace {

// What the defense expects from this formation, the same at every hole of the play (the
// counts move only before and after the line play): how often it ran plays of this kind and
// how often it passed.
struct Expectation {
    float kind, pass;
};

Expectation expectation(int tm) {
    const short* os = formstats(tm);
    const float n = os[1];
    Expectation x{0, os[7] / (os[7] + n - 0.5f)};
    switch (called[5]) {
        case RUN_NORMAL:
        case RUN_OPTION:
            x.kind = (os[3] + os[4]) / (n - 0.5f);
            break;
        case RUN_MISDIR:
            x.kind = (os[3] - 0.5f) / (n - 0.5f);
            break;
        case RUN_REVERSE:
            x.kind = (os[4] - 0.75f) / (n - 0.75f);
            break;
        case RUN_DRAW:
            x.kind = (os[2] - 0.5f) / (os[2] + os[6] - 0.5f);
            break;
        default:
            break;
    }
    return x;
}

// rgetline with the play's expectation worked out.
void holeline(int tm, int r, int r0, const Expectation& x, short& ol, short& dl, short& dt,
              short& dld, short& dlp) {
    const int d = 1 - tm;
    const int type = called[5];
    const bool sw = sweep(r);
    int o = 0, l = 0, k = 0;

    // The offense: the lineman at the hole, his double team, a lead blocker.
    if (const int p = lineman(r)) {
        o = rblock(tm, p, 0);
        injcheck(tm, p, 0.036f);
    }
    if (type == RUN_NORMAL && r == r0) {
        if (r < 4)
            if (const int p = lineman(r + 1)) {
                const int v = rblock(tm, p, 1);
                o += r == 0 ? v : v / 2;
                injcheck(tm, p, 0.018f);
            }
        if (r > 0)
            if (const int p = lineman(r - 1)) {
                const int v = rblock(tm, p, 1);
                o += r == 4 ? v : v / 2;
                injcheck(tm, p, 0.018f);
            }
    }
    if (type == RUN_DRAW) {
        if (sw)
            o /= 2;
        else
            o -= o / 4;
    } else if (r == r0) {
        if (const int p = leadblocker(r)) {
            const short* A = att(tm, p);
            o += (A[4] + 2 * A[5] + (3 * A[0] + 3 * A[1] + 2) / 4) / 3;
            injcheck(tm, p, 0.018f);
        }
    }
    o -= o / 3;

    // The defenders in the hole's window: linemen and the second level that rushes. The
    // window and the head-up spot are ranges of lateral places, open outward at a sweep.
    const Range window = r == 0 ? Range(INT_MIN, -2) : r == 4 ? Range(2, INT_MAX)
                                                     : Range(3 * r - 10, 3 * r - 2);
    const Range facing = r == 0 ? Range(INT_MIN, -5) : r == 4 ? Range(5, INT_MAX)
                                                     : Range(3 * r - 7, 3 * r - 5);
    // Which defender is in the hole, how much of each one's strength and speed counts and
    // whether a draw fools him vary from defender to defender, so those choices are worked
    // out without jumps. The weights of strength (A[1]) and speed (A[0]) add up to six:
    // the second level and the linemen at a sweep lean on speed, the one head-up on strength.
    constexpr float FOOLED[2] = {1.0f, 0.667f};  // a draw against a defender not head-up
    const int lean = sw ? 4 : 5;
    int bestv = -1, bestg = -1, besti = -1;
    for (int g = 0; g < 2; g++) {
        // The group's defenders in the window, gathered first without a jump for each one.
        int in[11], nin = 0;
        for (int i = 0; i < ndm[g]; i++) {
            in[nin] = i;
            nin += (dm[g][i][0] > 0) & window.has(dm[g][i][1]);
        }
        for (int n = 0; n < nin; n++) {
            const int i = in[n];
            const int spot = dm[g][i][1];
            const int slot = dm[g][i][0];
            const bool headup = facing.has(spot);
            const float f = FOOLED[(type == RUN_DRAW) & !headup];
            const short* A = att(d, slot);
            const int w = g == 1 ? 2 : lean + (6 - lean) * headup;
            const int Q = (w * A[1] + (6 - w) * A[0] + 2) / 4;
            int e = trunc5(f * (A[4] + 2 * A[5] + Q));
            const int tk = trunc5(f * (Q + 2 * A[2]));
            if (g == 1)
                e += e / 4;
            else
                e += (e / 6) * (dm[g][i][3] == POS_OLB);
            l += e;
            k += tk;
            injcheck(d, slot, 0.036f);
            // The first defender with the highest draw is the one who makes the stop.
            const int v = R() % (trunc5(f * 100) + 1);
            const bool better = v > bestv;  // bestv starts below every draw
            bestg = better ? g : bestg;
            besti = better ? i : besti;
            bestv = std::max(v, bestv);
        }
    }
    dld = static_cast<short>(bestg);
    dlp = static_cast<short>(besti);

    // What the defense expects from this formation.
    switch (type) {
        case RUN_NORMAL:
        case RUN_OPTION:
            if (FAKE) {
                l -= trunc5(0.375f * l);
            } else {
                const float m = x.kind;
                if (m < 0.25f)
                    l -= trunc5(l * m * 1.5f);
                else
                    l -= trunc5((m + 0.25f) * l * 0.75f);
            }
            break;
        case RUN_MISDIR:
            if (FAKE)
                l -= trunc5(0.3f * l);
            else
                l -= trunc5(l * (0.225f - x.kind) * 3);
            break;
        case RUN_REVERSE:
            if (!sw) l += l / 2;
            if (FAKE) {
                l -= trunc5(0.3f * l);
            } else {
                const float m = x.kind;
                if (m < 0.125f)
                    l -= trunc5(l * (0.125f - m) * 7.5f);
                else
                    l -= trunc5(l * (0.125f - m) * 3);
            }
            break;
        case RUN_DRAW:
            if (!FAKE) {
                const float m = x.kind;
                if (m < 0.25f)
                    l -= trunc5(l * (0.25f - m) * 3);
                else
                    l -= trunc5(l * (0.25f - m) * 2);
            }
            break;
        default:
            break;
    }
    if (type != RUN_DRAW) {
        if (FAKE) {
            if (type == RUN_NORMAL || type == RUN_OPTION) l -= trunc5(0.3f * l);
        } else {
            const float p = x.pass;
            if (p < 0.3f)
                l -= trunc5(l * p);
            else
                l -= trunc5((p + 0.3f) * l * 0.5f);
        }
    }
    if (type == RUN_OPTION) {
        l -= l / 3;
        k -= k / 4;
    }

    // The defense's key.
    const bool stunt = dcalled[13] != 0;
    const bool gun = called[4] >= 100;
    switch (dcalled[8]) {
        case 1:
            if (stunt) {
                if (r == stgap)
                    l *= 2;
                else
                    l += l / 4;
            } else {
                l += l / 3;
            }
            if (gun) l += l / 3;
            break;
        case 2:
            if (type == RUN_DRAW || stunt)
                l /= 3;
            else
                l -= l / 3;
            break;
        case 0:
            if (stunt)
                l -= l / 3;
            else if (gun)
                l += l / 3;
            break;
        default:
            break;
    }
    ol = static_cast<short>(std::max(o, 0));
    dl = static_cast<short>(std::max(l, 0));
    dt = static_cast<short>(std::max(k, 0));
}

}  // namespace

void rgetline(int tm, int r, int r0, short& ol, short& dl, short& dt, short& dld, short& dlp) {
    holeline(tm, r, r0, expectation(tm), ol, dl, dt, dld, dlp);
}

void decideroute(int tm, int o, short& route, const short* ol, const short* dl) {
    if (called[0] == 1) return;
    const short* A = att(tm, o);
    int span = (100 - A[6]) * 5 / 2;
    float a, b;
    if (span < 1) {
        span = 1;
        a = 0.004f;
        b = 1.496f;
    } else {
        a = span / 250.0f;
        b = 1.5f - a;
    }
    const int cur = route;
    const int reach = static_cast<int>((called[0] - 1) * b + 0.5f);
    // How each hole looks varies from play to play, so the weighing and the choice are
    // worked out with selects (a slow back is penalised at a sweep, a hole further away
    // counts less when it looks good).
    const float slow = (75 - A[0]) * 0.001f;
    const float penalty[5] = {slow, 0, 0, 0, slow};
    int top = -1;
    float bestv = 0;
    for (int u = 0; u < 5; u++) {
        const int dist = std::abs(cur - u);
        if (dist > reach) continue;
        float v = (ol[u] + 0.5f) / (dl[u] + 1 + ol[u]) - penalty[u];
        v = pick(v > 0, v / ((a + 0.5f) * (dist * (5.5f - called[0]) / 6) + 1), v);
        v += (R() % span) * 0.003f;
        const bool better = (top < 0) | (v > bestv);
        top = better ? u : top;
        bestv = pick(better, v, bestv);
    }
    if (top >= 0 && top != cur) {
        route = static_cast<short>(top);
        if (show) [[unlikely]] con_printf("  %s bounces to %s.\n", pname(tm, o), rrname[top]);
    }
}

int decideoption(int tm, short& od, short& op, short& route, const short* ol, const short* dl,
                 const short* dt) {
    if (called[0] == 1) return 0;
    const int span = std::max(1, (100 - att(tm, om[2][0][0])[6]) * 5);
    const int A = (span + 2) / 2, B = (span + 1) / 2;
    int pick = -1, bestv = 0;
    short pod = od, pop = op, phole = route;
    for (int k = 0; k < 3; k++) {
        const int code = called[6 + 2 * k];
        if (k > 0 && code == 0) continue;
        const int h = hole_of(called[7 + 2 * k]);
        short god, gop;
        const int p = codeplayer(tm, code, god, gop);
        if (p <= 0) continue;
        const int c = sweep(h) ? lteff(tm, p, 4) : lteff(tm, p, 2);
        const float s = c >= 0 ? std::sqrt(100.0f * c) : -std::sqrt(-100.0f * c);
        int speed = 75 - att(tm, p)[0];
        if (!sweep(h)) speed /= 2;
        const int score = static_cast<int>(ol[h] - dl[h] - dt[h] + s - speed);
        const int ra = R() % A;
        const int rb = R() % B;
        const int v = ra + rb + score + (k == 0 ? -50 : k == 1 ? 25 : 0);
        if (pick < 0 || v > bestv) {
            pick = k;
            bestv = v;
            pod = god;
            pop = gop;
            phole = static_cast<short>(h);
        }
    }
    if (pick < 0) return 0;
    od = pod;
    op = pop;
    route = phole;
    if (show) [[unlikely]] {
        const int p = om[od][op][0];
        if (pick == 0)
            con_printf("  %s keeps, runs %s.\n", pname(tm, p), rrname[route]);
        else
            con_printf("  Ball to %s, runs %s.\n", pname(tm, p), rrname[route]);
    }
    return pick;
}

void dorun(int tm, int pt2) {
    const int d = 1 - tm;
    const int type = called[5];
    short* os = formstats(tm);
    if (!FAKE) {
        os[0] += 1;
        os[1] += 1;
        if (type >= 1 && type <= 4) os[type + 1] += 1;
    }
    short od, op;
    int code = called[6];
    int carrier = codeplayer(tm, code, od, op);
    const int qb = om[2][0][0];
    short hole = static_cast<short>(hole_of(called[7]));
    bool pressure = false, disrupted = false;
    gain = 0;
    def = 0;

    // A fumbled snap or hand-off is covered in the middle of the line, if anybody is there.
    bool exchange = false;
    int fx = 0;
    if (called[4] >= 100 && R() % 250 == 0)
        fx = 1;
    else if (type != RUN_OPTION && carrier != qb && R() % 1000 == 0)
        fx = 2;
    if (fx) {
        short ol, dl, dt, dld, dlp;
        rgetline(tm, 2, 2, ol, dl, dt, dld, dlp);
        if (dld >= 0) {
            exchange = true;
            def = dm[dld][dlp][0];
            if (fx == 1) carrier = qb;
            if (show) [[unlikely]]
                con_print(fx == 1 ? " Snap fumbled and covered.\n"
                                  : " Handoff fumbled and covered.\n");
            PPBOX[d][def][0] += 1;
            inbound = 1;
            gain = static_cast<short>(R() % 4 - 5);
        }
    }

    if (!exchange) {
        if (dcalled[13]) {
            int s = R() % 5;
            for (int h = 0; h < 5; h++)
                if (os[18 + h] > os[18 + s]) s = h;
            stgap = static_cast<short>(s);
        } else {
            stgap = -1;
        }
        if (show) [[unlikely]] {
            if (type == RUN_OPTION)
                con_printf("  %s runs option.\n", pname(tm, carrier));
            else
                con_printf("  %s runs %s%s", pname(tm, carrier), rrname[hole],
                           type == RUN_DRAW     ? " draw.\n"
                           : type == RUN_MISDIR ? (sweep(hole) ? " misdirection.\n" : " trap.\n")
                                                : ".\n");
        }
        if (type == RUN_REVERSE) {
            code = called[8];
            carrier = codeplayer(tm, code, od, op);
            hole = static_cast<short>(hole_of(called[9]));
            if (show) [[unlikely]]
                con_printf("  Reverse! %s runs %s.\n", pname(tm, carrier), rrname[hole]);
        }

        // Every hole of the line: the blocks and what the runner would find there.
        bool optionhole[5] = {false, false, false, false, false};
        if (type == RUN_OPTION) {
            optionhole[hole] = true;
            for (int k = 1; k < 3; k++)
                if (called[6 + 2 * k]) optionhole[hole_of(called[7 + 2 * k])] = true;
        }
        short ol[5], dl[5], dt[5], dld[5], dlp[5];
        int blk[5], tkl[5];
        // The same at every hole: how often this formation ran wide and inside (the counts
        // move only after the play), and the carrier's strength at a sweep and inside.
        const float n = os[1], n3 = n + 3;
        const float wide = ((os[18] + os[22] + 0.13f) / (n - 0.8f) - 0.75f) * 75;
        const float inside = ((os[19] + os[20] + os[21] + 0.13f) / (n - 0.8f) - 0.75f) * 75;
        const int cwide = std::max(lteff(tm, carrier, 4) * 3, 0);
        const int cinside = std::max(lteff(tm, carrier, 2) * 3, 0);
        const Expectation expect = expectation(tm);
        for (int h = 0; h < 5; h++) {
            const int r0 = type == RUN_OPTION && optionhole[h] ? h : hole;
            holeline(tm, h, r0, expect, ol[h], dl[h], dt[h], dld[h], dlp[h]);
            int o = ol[h], l = dl[h];
            if (!FAKE) {
                // (with selects: the tendencies differ from hole to hole)
                const float f1 = ((os[18 + h] + 1.0f) / n3 - 0.33f) * 50;
                const float f2 = pick(sweep(h), wide, inside);
                const float f = pick(f1 < f2, f2, f1);
                const int more = static_cast<int>(2.5f * f), less = static_cast<int>(f);
                o += f < -6 ? -6 : f > 0 ? -more : less;
            }
            if (USEPP) {
                if (pp >= 0)
                    o += static_cast<int>(25 * pp);
                else
                    l += static_cast<int>(-25 * pp);
            }
            o = std::max(o, 0);
            l = std::max(l, 0);
            ol[h] = static_cast<short>(o);
            dl[h] = static_cast<short>(l);

            const int ro = R() % (o + 1);
            const int rd = R() % (l + 1);
            int b = calcfdiff(rd + l / 2, o / 2 + ro, 100, 1) - 3;
            if (ILLEGALD) b = -103;
            if (const int lm = lineman(h)) {
                PPBOX[tm][lm][10] += 1;
                // won: the hole opened (at the point of attack) or at least held (elsewhere)
                PPBOX[tm][lm][9] += b < (h == r0 ? 1 : 24);
            }

            const int c = sweep(h) ? cwide : cinside;
            const int rc = R() % (c + 1);
            const int rt = R() % (dt[h] + 1);
            int r2 = calcfdiff(rc, rt, 100, 1) + (ILLEGALD ? 117 : 17);
            if (b < 1 && r2 < 1)
                r2 /= 2;
            else if (b >= 1 && r2 > 0)
                b /= 2;
            blk[h] = b;
            tkl[h] = r2 - b - (sweep(h) ? 20 : 0);
        }

        // The runner's read, then the weakest of the other holes (the back side).
        if (type == RUN_OPTION) {
            const int k = decideoption(tm, od, op, hole, ol, dl, dt);
            code = called[6 + 2 * k];
            carrier = om[od][op][0];
        } else {
            decideroute(tm, carrier, hole, ol, dl);
        }
        int w = -1, wv = INT_MAX;  // (picked with selects: the weakest hole varies)
        for (int h = 0; h < 5; h++) {
            const bool weaker = (h != hole) & (tkl[h] < wv);
            w = weaker ? h : w;
            wv = weaker ? tkl[h] : wv;
        }
        if (!FAKE) os[18 + hole] += 1;

        // Holding at the point of attack opens the hole (the foul is recorded).
        if (R() % 300 <= blk[hole] + 49) {
            const int lm = lineman(hole);
            if (lm && checkhold(tm, lm)) {
                const int x = R() % 101 + 100;
                blk[hole] -= x;
                tkl[hole] += x;
            }
        }
        if (show) [[unlikely]] {
            const int b = blk[hole];
            con_print(b < -53   ? "  Hole wide open,"
                      : b < -23 ? "  Hole open,"
                      : b < 17  ? "  Hole moderate,"
                      : b < 47  ? "  Hole tight,"
                                : "  Hole closed,");
        }
        const int hd = dld[hole] >= 0 ? dm[dld[hole]][dlp[hole]][0] : 0;
        def = static_cast<short>(hd);

        // The result at the hole.
        const int v = -(R() % 101) - 50;
        if (tkl[w] < v) {
            tkl[hole] -= 25 + (v - tkl[w]) / 2;
            pressure = true;
        }
        const bool fbrule =
            (type == RUN_NORMAL || type == RUN_MISDIR) && called[1] > 2 && code / 10 == 2;
        const int v2 = -(R() % 101) - 100;
        if (tkl[w] < v2 && dld[w] >= 0) {
            // Blown up from the back side.
            disrupted = true;
            def = dm[dld[w]][dlp[w]][0];
            roughness(tm, def, 21000);
            injcheck(tm, carrier, 0.107f);
            injcheck(d, def, 0.054f);
            int g = -(R() % 4) - 1;
            if (fbrule) g -= g / 2;
            gain = static_cast<short>(g);
            if (gain < 0) {
                LOSS = 1;
                PPBOX[d][def][7] += 1;
            }
            inbound = 1;
            if (show) [[unlikely]] con_printf(" Play disrupted by %s.\n", pname(d, def));
            if (yd + gain < 99) {
                PPBOX[d][def][0] += 1;
                PPBOX[d][def][1] += 1;
            }
        } else if (tkl[hole] < 1 && hd) {
            // Stuffed at the hole.
            if (pressure && show) con_printf(" Play disrupted by %s.\n", pname(d, hd));
            roughness(tm, hd, 20000);
            injcheck(tm, carrier, 0.107f);
            injcheck(d, hd, 0.054f);
            int g = static_cast<int>(
                std::round((R() % 3) + 1.5f - 0.2f * std::sqrt(static_cast<float>(-tkl[hole]))));
            if (g < -5) g = -5;
            if (g < 0 && fbrule) g -= g / 2;
            if (type == RUN_DRAW) g -= 2;
            gain = static_cast<short>(g);
            if (gain < 0) {
                LOSS = 1;
                PPBOX[d][hd][7] += 1;
            }
            inbound = sweep(hole) && R() % 2 == 0 ? 0 : 1;
            if (yd + gain >= 100 && show) con_print(" line surges over goal line.\n");
            if (yd + gain < 99) {
                PPBOX[d][hd][0] += 1;
                PPBOX[d][hd][1] += 1;
            }
        } else {
            // Through the line and into the open field.
            inbound = sweep(hole) ? (R() % 3 == 0 ? 1 : 0) : 1;
            NBT = static_cast<short>(std::max(0, blk[hole] / 4 + 50));
            if (hd) PPBOX[d][hd][0] += 1;
            if (show) [[unlikely]]
                con_printf(sweep(hole) ? " %s turns corner\n" : " %s breaks through line\n",
                           pname(tm, carrier));
            int x = blk[hole] - 25 + R() % 50;
            const int rushers = ndm[0] + ndm[1];
            if (rushers < 4) x -= static_cast<int>((3.5f - rushers) * 40);
            gain = dfrun(tm, carrier, hole - 2, breakdepth(x), 0, OpenField::Run);
        }
    }

    // Fatigue, and the lunge for the marker.
    const bool scored = yd + gain >= 100;
    float dist = 3;
    if (scored)
        dist = (100 - yd) / 10 + 3;
    else if (gain > 0)
        dist = gain / 10 + 3;
    plfat(tm, carrier, dist);
    if (gain + 1 == tg && R() % 250 < att(tm, carrier)[6]) gain += 1;

    if (yd + gain < 100) {
        if (yd + gain < 0) gain = static_cast<short>(-yd);
        yd += gain;
        PPBOX[tm][carrier][4] += 1;
        PPBOX[tm][carrier][5] += gain;
        PTBOX[tm][4] += 1;
        PTBOX[tm][5] += gain;
        if (gain < 0) LOSS = 1;
        if (show) [[unlikely]] {
            con_print(inbound == 1 ? "  Tackled" : "  Driven out of bounds");
            if (def)
                con_printf(" by %s (%s) for ", pname(d, def), posname(d, def));
            else
                con_print(" for ");
            if (gain == 0)
                con_print("no gain.");
            else if (gain < 0)
                con_printf("%d yard loss.", -gain);
            else
                con_printf("%d yard gain.", gain);
            con_print("\n");
        }
        // A fumble at the end of the run (a fumbled exchange was covered already).
        if (inbound == 1 && !exchange) {
            const int chance = (def ? att(d, def)[2] / 2 : 0) + 50 - att(tm, carrier)[2] / 2;
            const bool fumbled =
                R() % 6000 < chance || ((pressure || disrupted) && R() % 2000 < chance);
            if (fumbled) {
                if (carrier != qb) PPBOX[tm][carrier][7] += 1;
                if (R() % 2 == 0) {
                    if (show) [[unlikely]] con_print("  Fumbled. Recovered by offense.\n");
                } else {
                    if (yd < 1) {
                        gain = static_cast<short>(gain + 1 - yd);
                        yd = 1;
                    }
                    inbound = 2;
                    if (show) [[unlikely]] con_print("  Fumbled. Recovered by defense.");
                    PTBOX[tm][9] += 1;
                    TO = 1;
                    INT = 1;
                    if (def) PPBOX[d][def][5] += 1;
                    if (R() % 4 == 0) {
                        const int L = fumble_return(sweep(hole));
                        if (L >= yd) {
                            if (!pt2) t -= yd / 3 + 3 + R() % 6;
                            gain -= yd;
                            yd = 0;
                            rest(32);
                            if (show) [[unlikely]]
                                con_print(pt2 ? "  Returned for two points!\n"
                                              : "  Returned for touchdown!\n");
                            TOTD = 1;
                            TD = 2;
                        } else {
                            yd -= L;
                            gain -= L;
                            if (show) [[unlikely]] con_printf(" Returned for %d yards.\n", L);
                        }
                    } else if (show) [[unlikely]] {
                        con_print(" No return.\n");
                    }
                }
            }
        }
        if (yd <= 0 && !TO) safety();
        // A long way back (a fumble returned) never puts time back on the clock.
        if (!pt2) t -= std::max(0, R() % 5 + 2 + gain / 3);
        rest(32);
    } else {
        gain = static_cast<short>(100 - yd);
        if (!pt2) {
            yd = 100;
            t -= R() % 5 + 2 + gain / 3;
            PPBOX[tm][carrier][6] += 1;
            PTBOX[tm][6] += 1;
        }
        PPBOX[tm][carrier][4] += 1;
        PPBOX[tm][carrier][5] += gain;
        PTBOX[tm][4] += 1;
        PTBOX[tm][5] += gain;
        rest(32);
        if (!pt2 && show) con_print("  Touchdown!\n");
        TD = 1;
    }
    tg -= gain;
}
