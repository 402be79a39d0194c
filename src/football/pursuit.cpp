#include "football/pursuit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/console.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/gamestate.h"
#include "football/play.h"

namespace {

constexpr int MAXPUR = 16;          // pursuers kept (eleven defenders at most take part)
constexpr float NEVER = 100000.0f;  // the time of a pursuer who cannot catch the carrier
constexpr float SIDELINE = 24.5f;   // a carrier this wide cannot go further out
constexpr int MAXSTEPS = 256;       // the chase always ends well before this

// A pursuer's two legs toward the carrier: each a time and a heading in eighths of a turn
// (0 = +x, 2 = straight downfield), worked out in the frame turned with the carrier's
// direction and for a pursuer to his right (`left`: mirrored). Every plan runs along
// multiples of 45 degrees.
struct Legs {
    float t1, t2;
    unsigned h;  // heading of the first leg + 8 x heading of the second
    bool left;
};

// Headings of a plan in the turned frame (pursuer on the carrier's right, carrier running
// toward +y): with him, with him and in, straight in, in toward him, straight at him.
enum : int { WITH = 2, WITH_IN = 3, ACROSS = 4, MEET_IN = 5, MEET = 6 };
constexpr unsigned legs(unsigned h1, unsigned h2) { return h1 + 8 * h2; }
constexpr int leg1(unsigned h) { return static_cast<int>(h % 8); }
constexpr int leg2(unsigned h) { return static_cast<int>(h / 8); }

// The field heading of turned heading h of a plan for carrier direction j.
int field_heading(int h, bool left, int j) { return ((left ? 4 - h : h) + 1 - j) & 7; }

struct Pursuer {
    float x, y, s;
    float k;       // the carrier's speed against his (fixed through the chase)
    bool cover;    // a coverage player (a lead blocker may take him on)
    bool blocked;  // already taken on by a lead blocker (or out of the play)
    int slot;
    Legs plan[3];  // per running direction of the carrier
};

const char* pname(int side, int slot) { return surname(sideplr(side, slot)); }
const char* posname(int side, int slot) { return POSNAME[sideplr(side, slot).pos % NPOS]; }
int defaggr(int side) { return packed_ones(TEAMS[tmnum[side]].misc); }

// Unit vector of each heading (eighths of a turn).
constexpr float D45 = 0.70710678f;
constexpr float HX[8] = {1, D45, 0, -D45, -1, -D45, 0, D45};
constexpr float HY[8] = {0, D45, 1, D45, 0, -D45, -1, -D45};

// Moves v by at most `amount` toward `target` (never past it).
void approach(float& v, float target, float amount) {
    if (amount <= 0) return;
    if (v < target)
        v = std::min(target, v + amount);
    else if (v > target)
        v = std::max(target, v - amount);
}

// Moves v by `amount` toward `target` but stops `gap` short of it.
void close_in(float& v, float target, float amount, float gap) {
    if (v < target - gap)
        v = std::min(target - gap, v + amount);
    else if (v > target + gap)
        v = std::max(target + gap, v - amount);
}

// Double-coverage place of deep player e (group 3), -1 when he doubles nobody.
int dblplace(int e) {
    const int n = ndm[3];
    int p = -1;
    if (dcalled[7] == 11) {
        if (wrkey < 2) {
            if (e == 0) p = 0;
        } else if (e == n - 1) {
            p = 4;
        }
    } else if (dcalled[7] == 12) {
        if (wrkey == 0) {
            if (e == 0) p = 0;
            if (e == 1) p = 1;
        }
        if ((wrkey == 1 || wrkey == 2) && e == 0) p = 0;
        if (wrkey == 3 && e == n - 2) p = 3;
        if (wrkey > 0 && e == n - 1) p = 4;
    }
    return p;
}

// True when coverage entry e stands on a wide receiver (a man defender on him).
bool on_wide_receiver(int e) {
    const int x = dm[2][e][1];
    for (int r = 0; r < nom[1]; r++)
        if ((r < SWR || r >= nom[1] - WWR) && om[1][r][2] == x) return true;
    return false;
}

// Slot of the receiver who blocks coverage entry e on a run toward step x0, 0 none. The
// weak-side receivers are counted back from the last receiver the formation really has.
int coverage_blocker(int e, int x0) {
    const int n2 = ndm[2];
    int r = -1;
    if (e < SWR && (x0 < 0 || (x0 == 0 && R() % 2 == 1)))
        r = e;
    else if (e > n2 - 1 - WWR && (x0 > 0 || (x0 == 0 && R() % 2 == 1)))
        r = nom[1] - (n2 - e);
    if (r < 0 || r >= nom[1]) return 0;
    return om[1][r][0];
}

// Sorts ld[1..ld[0]] by falling strength, keeping insertion order among equals.
void sortlead(short* ld, const int* str) {
    const int n = ld[0];
    int key[8];
    for (int i = 0; i < n; i++) key[i] = str[i];
    for (int i = 1; i < n; i++) {
        const short s = ld[i + 1];
        const int k = key[i];
        int j = i;
        while (j > 0 && key[j - 1] < k) {
            key[j] = key[j - 1];
            ld[j + 1] = ld[j];
            j--;
        }
        key[j] = k;
        ld[j + 1] = s;
    }
}

void addlead(short* ld, int* str, int slot, int strength) {
    if (slot <= 0 || ld[0] >= 7) return;
    str[ld[0]] = strength;
    ld[++ld[0]] = static_cast<short>(slot);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Geometry

void rotate(RunPoint& p, int j) {
    const float y = (j * p.x + p.y) * 0.7071f;
    const float x = (p.x - j * p.y) * 0.7071f;
    p.x = x;
    p.y = y;
}

namespace {

// The plan of a pursuer of speed S toward a carrier of speed cs, in the frame turned so that
// the carrier runs toward +y: the pursuer stands ddx to his side (x) and dy downfield of him;
// k = cs / S. Returns the plan's whole time.
inline float plan_legs(float ddx, float dy, float S, float cs, float k, Legs& rt) {
    // g and e are the lateral and depth gaps beyond arm's reach (they vary from pursuer to
    // pursuer, so they are worked out without jumps).
    const float dx = std::fabs(ddx);
    const bool wide = dx > 1;
    const float g = pick(wide, dx - 1, 0.0f);
    const float e = pick(dy > 1, dy - 1, pick(dy < -1, dy + 1, 0.0f));
    float t1, t2 = 0;
    unsigned h;
    if (!wide) {
        if (e < 0) {
            t1 = k < 1 ? -e / (1 - k) / S : NEVER;  // from behind: only if faster
            h = legs(WITH, WITH);
        } else {
            t1 = e / (k + 1) / S;  // head on (0 when within reach)
            h = legs(MEET, MEET);
        }
    } else {
        const float f = k * g;
        if (e - g >= 1.4142f * f) {
            // far ahead: cut across at 45 degrees, then meet him head on
            t1 = 1.4142f * g / S;
            t2 = ((e - g) - 1.4142f * f) / (S + cs);
            h = legs(MEET_IN, MEET);
        } else if (f <= e) {
            const float u = (e - f) * 1.4142f / (0.4142f * k + 1);
            t1 = u / S;
            t2 = (g - u / 1.4142f) / S;
            h = legs(MEET_IN, ACROSS);
        } else if (e + g < 1.4142f * f) {
            if (k < 1) {
                t1 = ((e + g) - 1.4142f * g * k) / (k - 1) / S;
                t2 = 1.4142f * g / S;
                h = legs(WITH, WITH_IN);
            } else {
                t1 = NEVER;
                h = legs(WITH, WITH);
            }
        } else {
            const float den = 0.4142f * k - 1;
            const float u = den == 0 ? 0 : (e - f) / den;
            t1 = 1.4142f * u / S;
            t2 = (g - u) / S;
            h = legs(WITH_IN, ACROSS);
        }
    }
    rt = {t1, t2, h, ddx < 0};  // the carrier is to his left
    return t1 + t2;
}

}  // namespace

float getrtime(const RunPoint& tp0, const RunPoint& rp0, int j, RunPlan& rt) {
    RunPoint tp = tp0, rp = rp0;
    if (j != 1) {
        rotate(tp, j - 1);
        rotate(rp, j - 1);
    }
    Legs l;
    const float T = plan_legs(tp.x - rp.x, tp.y - rp.y, tp.s, rp.s, rp.s / tp.s, l);
    const int h1 = field_heading(leg1(l.h), l.left, j), h2 = field_heading(leg2(l.h), l.left, j);
    rt = {45.0f * h1, l.t1, 45.0f * h2, l.t2};
    return T;
}

// ---------------------------------------------------------------------------------------
// Blocks and tackles

short dfblock(int tm, int o, int d, float beff, bool onpass) {
    if (beff <= 0 || o <= 0 || d <= 0) return 0;
    const short* A = att(tm, o);
    const short* D = att(1 - tm, d);
    int B = A[0] / 2 + A[1] / 2 + A[4] / 2 + A[5] / 2 + (onpass ? A[4] : A[5]) / 2;
    int V = D[0] / 2 + D[1] / 2 + D[4] / 2 + D[5] / 2 + (onpass ? D[4] : D[5]) / 2;
    if (pp > 0)
        B += static_cast<int>(50 * pp);
    else
        V += static_cast<int>(-50 * pp);
    B = std::max(B, 0);
    V = std::max(V, 0);
    const int rb = R() % (static_cast<int>(B * beff) + 1);
    const int rd = R() % (V + 1);
    const int r = static_cast<int>((rb - rd) * 100 / (B * beff + V + 50) + 0.5f);
    PPBOX[tm][o][10] += 1;
    if (r > 0) PPBOX[tm][o][9] += 1;
    if (r > 35) return 2;
    if (r > -35) return 1;
    return 0;
}

short dfblock(int tm, int o, int d, float beff) { return dfblock(tm, o, d, beff, ptype != 1); }

short tackle(int tm, int p11, int p22, int m, int fk, float gn) {
    if (p11 <= 0 || p22 <= 0) return 0;
    const int d = 1 - tm;
    const short* D = att(d, p11);
    const short* C = att(tm, p22);
    int cv = NBT > 50 ? 100 * C[2] / NBT : 2 * C[2];
    int dphys, cphys;
    if (m <= 0) {
        dphys = 3 * D[1];
        cphys = 3 * C[1];
    } else if (m <= 2) {
        dphys = m * D[0] + (3 - m) * D[1];
        cphys = m * C[0] + (3 - m) * C[1];
    } else {
        dphys = m * D[0];
        cphys = m * C[0];
    }
    int dv = 2 * D[2] + dphys / 2;
    cv += cphys / 2;
    float f = pp;
    if (f > 0) f /= static_cast<float>(NBT / 50 + 1);
    if (fk > 0 && D[6] < 100 && NBT < 76 && R() % 150 < (100 * f + 75) - NBT) {
        cv += 50 * fk;
        dv += fk * D[6] / 2;
    }
    if (f <= 0 || m > 1) {
        if (f < 0)
            dv += static_cast<int>(-10 * f);
        else
            cv += static_cast<int>(10 * f);
    }
    dv = std::max(dv, 35);
    cv = std::max(cv, 0);
    // Deep in the field the carrier tires.
    if (gn >= 20)
        cv /= 2;
    else if (gn > 10)
        cv = static_cast<int>(cv * 10 / gn);
    injcheck(tm, p22, 0.107f);
    injcheck(d, p11, 0.054f);
    const int rd = R() % (dv + 1);
    const int rc = R() % (cv + 1);
    const int r = ((rd - rc) * 200) / (cv + 75 + dv);
    if (r < -1) {
        const int move = R() % 6;  // drawn shown or not: the display must not change the game
        if (show) [[unlikely]] {
            static const char* const moves[6] = {"fakes out", "slips past", "runs past",
                                                 "runs through", "stiff arms", "sidesteps"};
            con_printf("  %s %s %s (%s).\n", pname(tm, p22), moves[move], pname(d, p11),
                       posname(d, p11));
        }
        return 0;
    }
    if (R() % 20000 < 10 * defaggr(d) + 230 - D[6])
        penalty(d, tm, p11, 15, 1, 1, 2, "Unnecessary Roughness");
    return 1;
}

// ---------------------------------------------------------------------------------------
// Lead blockers

void setlead(int tm, int o, int r, short* ld) {
    int str[8];
    ld[0] = 0;
    auto strength = [tm](int s) {
        const short* A = att(tm, s);
        return A[1] + A[0] + A[4] + 2 * A[5];
    };
    // A tight end on the side of the run leads; on a run up the middle either may.
    for (int side = -1; side <= 1; side += 2) {
        for (int e = 0; e < nom[1]; e++) {
            const short* rc = om[1][e];
            if (rc[1] != 0 || rc[2] != 9 * side || rc[0] == o || rc[0] <= 0) continue;
            const bool toward = side < 0 ? (r == -2 || r == -1) : (r == 1 || r == 2);
            if (toward || (r == 0 && R() % 2 == 0)) addlead(ld, str, rc[0], strength(rc[0]));
        }
    }
    auto back = [&](int e) {
        if (e < 1 || e >= nom[2]) return;
        const short* b = om[2][e];
        if (b[1] != 0 || b[0] == o || b[0] <= 0) return;
        addlead(ld, str, b[0], strength(b[0]));
    };
    switch (called[1]) {
        case 1:
        case 2:
            for (int e = 1; e < nom[2]; e++) back(e);
            break;
        case 3:
            if (r < 1) back(1);
            if (r >= 0) back(2);
            break;
        case 4:
            back(1);
            break;
        case 5:
            back(1);
            if (nom[2] > 1 && om[2][1][0] != o) {
                if (r < 1) back(2);
                if (r >= 0) back(3);
            }
            break;
        case 6:
            back(2);
            if (r < 1) back(1);
            break;
        default:
            break;
    }
    sortlead(ld, str);
}

void setscreen(int tm, short* ld, int x0) {
    (void)x0;
    int str[8];
    ld[0] = 0;
    if (called[5] != 12) return;
    const short* os = ostats[tm][std::clamp<int>(oform, 0, NFORM - 1)];
    const float w = std::max(50.0f, 150 - 300 * os[8] / (os[6] + 0.75f));
    for (int k = 0; k < nom[0]; k++) {
        if (om[0][k][1] != -101 || om[0][k][0] <= 0) continue;
        if (R() % 100 < w) {
            const short* A = att(tm, om[0][k][0]);
            addlead(ld, str, om[0][k][0], A[1] + A[0] + A[5] + 2 * A[4]);
        }
    }
    sortlead(ld, str);
}

// ---------------------------------------------------------------------------------------
// The chase

OpenField openfield_kind(int tm, int o) {
    if (ptype == 1) return OpenField::Run;
    if (nom[2] > 0 && o == om[2][0][0]) return OpenField::Scramble;
    (void)tm;
    return OpenField::Catch;
}

short dfrun(int tm, int o, int x0, float y0, int odef) {
    return dfrun(tm, o, x0, y0, odef, openfield_kind(tm, o));
}

short dfrun(int tm, int o, int x0, float y0, int odef, OpenField kind) {
    const int d = 1 - tm;
    const bool run = kind == OpenField::Run;
    const bool scramble = kind == OpenField::Scramble;
    const bool catching = kind == OpenField::Catch;
    const bool pass = !run;
    const int ktype = called[5];
    const int cov = dcalled[7];
    const bool zone = cov >= 4 && cov <= 8;
    const short* C = att(tm, o);

    // The linebackers' range across the field, for the gaps they keep on a run.
    float lo = 0, hi = 0;
    if (run) {
        int n = 0;
        for (int e = 0; e < ndm[2]; e++) {
            if (dm[2][e][3] <= 9) continue;
            const float x = dm[2][e][1];
            lo = n ? std::min(lo, x) : x;
            hi = n ? std::max(hi, x) : x;
            n++;
        }
        if (n == 1) {
            lo -= 3;
            hi += 3;
            for (int e = 0; e < ndm[1]; e++)
                if (dm[1][e][3] > 9) {
                    lo = std::min<float>(lo, dm[1][e][1]);
                    hi = std::max<float>(hi, dm[1][e][1]);
                }
        }
    }

    // The carrier.
    int roll = 0;
    if (scramble) {
        const int drop = called[4] % 100;
        roll = drop == 3 ? -1 : drop == 4 ? 1 : 0;
    }
    float cx = roll ? 10.0f * roll : 5.0f * x0;
    float cy = y0;
    const float cs = C[0] + 1000.0f;
    const int y0i = static_cast<int>(y0 + 20.999f) - 20;
    float a;
    if (catching)
        a = 280.0f / (att(tm, om[2][0][0])[4] + 250);
    else
        a = 800.0f / (C[0] + 750);
    int c = catching ? 2 : 0;
    short ld[8];
    ld[0] = 0;
    if (run)
        setlead(tm, o, x0, ld);
    else if (!scramble)
        setscreen(tm, ld, x0);
    const int nld = std::min<int>(ld[0], 3);
    const int kd = scramble ? 2 : dcalled[8] ? dcalled[8] : (ktype == 10 || ktype == 1) ? 2 : 1;

    // The pursuers where their assignments have taken them.
    Pursuer P[MAXPUR];
    int np = 0;
    for (int g = 0; g < 4; g++) {
        if (g == 0 && !scramble) continue;
        const int n2 = ndm[2];
        for (int e = 0; e < ndm[g] && np < MAXPUR; e++) {
            const short* dd = dm[g][e];
            const int slot = dd[0];
            if (slot <= 0) continue;
            if (g == 1 && !scramble && dd[2] < 2) continue;
            if (odef > 0 && slot == odef && g != 3) continue;  // beaten at the catch
            Pursuer& p = P[np++];
            p.slot = slot;
            p.s = att(d, slot)[0] + 1000.0f;
            p.k = cs / p.s;
            p.cover = g == 2;
            p.blocked = false;
            const int lat = dd[1];
            if (odef < 0 && slot == -odef) [[unlikely]] {
                // the defender covering the receiver is on him
                p.x = cx;
                p.y = y0 + 2;
                if (ktype == 10 || ktype == 11) p.y = std::max(p.y, 6.0f);
                p.y = std::min<float>(p.y, 100 - yd);
                p.y = std::max(p.y, y0 + 2);
                p.y = std::max(p.y, 0.0f);
                continue;
            }
            if (odef > 0 && slot == odef) [[unlikely]] {  // a deep man who missed trails the play
                p.x = cx;
                p.y = cy - 7.5f;
                continue;
            }
            if (g <= 1) {
                p.x = lat + (R() % 5 - 2) + 5.0f * roll;
                if (g == 1 && dd[2] >= 2)
                    p.y = 6;
                else
                    p.y = static_cast<float>(-(R() % 3) - 2 - std::abs(lat) / 6);
                continue;
            }
            if (g == 3) {
                const int place = dblplace(e);
                p.x = lat - 5.0f + R() % 11;
                p.y = (ndm[3] == 1 ? 20.0f : 15.0f) + R() % 6;
                if (catching && place >= 0 && place == rcvID) {
                    p.x = cx;
                } else {
                    if (run) {
                        p.x += place >= 0 ? 2.5f * x0 : 5.0f * x0 * a;
                        const float W = 5.0f * nld, h = 5.0f * x0;
                        const float off = std::fabs(h - p.x);
                        if (off <= W) {
                            p.x = h;
                            p.y = std::max(7.0f, p.y - (W - off));
                        } else {
                            approach(p.x, h, W);
                        }
                    }
                    const float step = place >= 0 ? 5 * a : 10 * a + (pass ? 5 * a : 0);
                    close_in(p.x, cx, step, 1.0f);
                }
                p.y = std::max(p.y, std::fabs(cx - p.x) * 0.5f + y0 + 2);
                p.y = std::min<float>(p.y, 102 - yd);
                continue;
            }
            // Coverage players.
            const int pos = dd[3];
            const bool lb = pos == POS_ILB || pos == POS_OLB;
            const bool sf = pos == POS_SF;
            const bool cbdepth =
                pos == POS_CB ||
                (sf && (kd == 2 || (!zone && on_wide_receiver(e)) || (cov == 7 && e < SWR) ||
                        (cov == 8 && e > n2 - 1 - WWR)));
            p.x = lat - 1.0f + R() % 3;
            if (cbdepth) {
                p.y = y0 <= 10 ? 10.0f : std::min(y0 + 1, 17.5f);
            } else {
                float held = 0;
                if (run) {
                    if (lb) {
                        const float gap = lo == hi ? 0 : (p.x - lo) * 14 / (hi - lo) - 7;
                        p.x = std::clamp(cx, std::min(p.x, gap), std::max(p.x, gap));
                    }
                    if (ktype == 0) p.x += x0 < 0 ? -1.5f : x0 > 0 ? 1.5f : 0.0f;
                    const float W = 4.0f * nld, h = 5.0f * x0;
                    const float off = std::fabs(h - p.x);
                    if (off <= W) {
                        held = W - off;
                        p.x = h;
                    } else {
                        approach(p.x, h, W);
                    }
                    const float ap = zone ? a : 0.33f * a;
                    const float step = (ktype == 0 || ktype == 1) ? 6 * ap : 2.5f * ap;
                    approach(p.x, cx + (p.x - cx) * ap / 2, step);
                }
                float depth;
                if (lb)
                    depth = run && dd[2] == 1 ? 2.5f : 6.0f;
                else if (sf)
                    depth = run ? 6 - held : 8.0f;
                else
                    depth = run ? 5 - held : 6.0f;
                if (depth < y0) depth = std::min(depth + (sf ? 7.5f : lb ? 5.0f : 2.5f), y0 + 1);
                p.y = depth;
            }
            p.y = std::min<float>(p.y, 101 - yd);
            if (run && !((cov == 5 || cov == 6) && !cbdepth)) {
                const int rcv = coverage_blocker(e, x0);
                if (rcv > 0 && rcv != o) p.y += 3.0f * dfblock(tm, rcv, slot, 0.5f, false);
            }
            p.y += R() % 3;
            p.y = std::min<float>(p.y, 99 - yd);
            p.y = std::max(p.y, 1.5f);
            if (run && std::fabs(p.x - cx) <= 5 && p.y < y0) p.y = y0 + 1 + R() % 2;
        }
    }

    // The chase.
    float delay = 0;
    int missed = 0, used = 0;
    for (int step = 0; step < MAXSTEPS; step++) {
        if (cy >= 100 || np == 0) [[unlikely]]
            return 100;
        if (delay > 0) {
            // everybody closes in while the carrier shakes off a missed tackle
            for (int i = 0; i < np; i++) {
                Pursuer& p = P[i];
                const float run_d = (1050 + p.s) * delay / 2;
                const float dx = cx - p.x, dy = cy - p.y;
                const float dist = std::sqrt(dx * dx + dy * dy);
                if (dist <= run_d) {
                    p.x = cx;
                    p.y = cy;
                } else {
                    p.x += dx / dist * run_d;
                    p.y += dy / dist * run_d;
                }
            }
            delay = 0;
        }
        // A carrier out to stop the clock heads for his sideline (straight on once there)
        // and weighs no other way; short of SIDELINE he always has room to run for it.
        int forced = -1;
        if (timeo && cx != 0) [[unlikely]] {
            if (cx < 0)
                forced = cx <= -SIDELINE ? 1 : 0;
            else
                forced = cx >= SIDELINE ? 1 : 2;
        }
        // How long the pursuit needs in each way he may run: twice the nearest pursuer's time
        // plus the next one's (ties go to the first pursuer in the group).
        float needs[3] = {NEVER, NEVER, NEVER}, value[3] = {-1, -1, -1};
        int near[3] = {-1, -1, -1};
        auto open = [&](int j) {
            return !((j == 0 && cx <= -SIDELINE) || (j == 2 && cx >= SIDELINE) ||
                     (forced >= 0 && j != forced));
        };
        // Keeps time tt of pursuer i if it is among the two shortest; `inorder`: the pursuers
        // come in group order, so a tie never goes to a later one.
        auto keep = [](float tt, int i, float& first, float& second, int& who, bool inorder) {
            if (tt < first || (!inorder && tt == first && i < who)) {
                second = first;
                first = tt;
                who = i;
            } else if (tt < second) {
                second = tt;
            } else {
                return false;
            }
            return true;
        };
        int next1 = -1;  // straight on's second nearest pursuer
        if (open(1)) {
            float first = NEVER, second = NEVER;
            int who = -1;
            for (int i = 0; i < np; i++) {
                Pursuer& p = P[i];
                const int was = who;
                if (keep(plan_legs(p.x - cx, p.y - cy, p.s, cs, p.k, p.plan[1]), i, first, second,
                         who, true))
                    next1 = was == who ? i : was;
            }
            needs[1] = first;
            if (first < 10000) near[1] = who;
            value[1] = 2 * first + second;
        }
        // The slants, in the frames turned by 45 degrees either way: the pursuer's gaps in
        // the one are his gaps in the other, turned by 90 degrees. A slant is taken only when
        // its value beats the bar set by straight on's, so a slant is left as soon as its
        // value (which only falls as more pursuers are weighed) is down to the bar; it is
        // then not taken and its plans are not used. Straight on's two nearest pursuers are
        // weighed first: most often they bring a slant down to the bar at once.
        constexpr float NOBAR = -2;  // below every value: weigh every pursuer
        const float bar = forced >= 0 ? NOBAR : 1.4142f * value[1];
        bool weigh0 = open(0), weigh2 = open(2);
        if (weigh0 || weigh2) {
            const bool full0 = weigh0, full2 = weigh2;
            const float rx = (cx + cy) * 0.7071f, ry = (cy - cx) * 0.7071f;
            float first0 = NEVER, second0 = NEVER, first2 = NEVER, second2 = NEVER;
            int who0 = -1, who2 = -1;
            const int lead = near[1] >= 0 ? near[1] : 0;
            const int lead2 = next1 >= 0 && next1 != lead ? next1 : lead;
            const int lo2 = std::min(lead, lead2), hi2 = std::max(lead, lead2);
            const int nlead = 1 + (lead2 != lead);
            for (int n = 0; n < np && (weigh0 || weigh2); n++) {
                int i;
                if (n == 0) {
                    i = lead;
                } else if (n < nlead) {
                    i = lead2;
                } else {
                    i = n - nlead;
                    if (i >= lo2) i++;
                    if (nlead == 2 && i >= hi2) i++;
                }
                Pursuer& p = P[i];
                const float gx = (p.x + p.y) * 0.7071f - rx, gy = (p.y - p.x) * 0.7071f - ry;
                if (weigh0 &&
                    keep(plan_legs(gx, gy, p.s, cs, p.k, p.plan[0]), i, first0, second0, who0,
                         false) &&
                    2 * first0 + second0 <= bar)
                    weigh0 = false;
                if (weigh2 &&
                    keep(plan_legs(-gy, gx, p.s, cs, p.k, p.plan[2]), i, first2, second2, who2,
                         false) &&
                    2 * first2 + second2 <= bar)
                    weigh2 = false;
            }
            if (full0) {
                needs[0] = first0;
                if (first0 < 10000) near[0] = who0;
                value[0] = 2 * first0 + second0;
            }
            if (full2) {
                needs[2] = first2;
                if (first2 < 10000) near[2] = who2;
                value[2] = 2 * first2 + second2;
            }
        }
        int j = 1;
        if (forced >= 0) {
            j = forced;
        } else if (value[0] > bar || value[2] > bar) {
            if (value[0] < value[2]) {
                R();
                j = 2;
            } else {
                j = 0;
            }
        }
        float T = 0;
        int nr = -1;
        if (j != 1) {
            const float room = j == 0 ? 25 + cx : 25 - cx;
            const float r = room / cs * 1.4142f;
            if (r <= 0) {
                j = 1;
            } else {
                T = needs[j];
                nr = near[j];
                if (r < T) {  // he reaches the sideline first
                    T = r;
                    nr = -1;
                }
                const float run_d = 0.7071f * cs * T;
                cx += j == 0 ? -run_d : run_d;
                cy += run_d;
            }
        }
        if (j == 1) {
            if (near[1] < 0) return 100;  // nobody can catch him
            T = needs[1];
            nr = near[1];
            cy += cs * T;
        }
        // Everybody runs his plan for the way the carrier took, for time T.
        auto move = [&](Pursuer& p) {
            const Legs& pl = p.plan[j];
            const float t1 = std::min(T, pl.t1);
            if (t1 > 0) {
                const int h = field_heading(leg1(pl.h), pl.left, j);
                p.x += HX[h] * p.s * t1;
                p.y += HY[h] * p.s * t1;
            }
            const float t2 = std::min(T - pl.t1, pl.t2);
            if (t2 > 0) {
                const int h = field_heading(leg2(pl.h), pl.left, j);
                p.x += HX[h] * p.s * t2;
                p.y += HY[h] * p.s * t2;
            }
        };
        // Contact: the pursuer who caught him, then anybody within arm's reach. The one who
        // caught him moves first; where the others got to matters only if the chase goes on
        // past him, so they move then.
        if (nr >= 0) move(P[nr]);
        for (int k = -1; k < np; k++) {
            int i;
            if (k < 0) {
                if (nr < 0) continue;
                i = nr;
            } else {
                if (k == 0)
                    for (int n = 0; n < np; n++)
                        if (n != nr) move(P[n]);
                i = k;
                if (i == nr) continue;
                const float dx = P[i].x - cx, dy = P[i].y - cy;
                if (dx * dx + dy * dy > 2) continue;
            }
            Pursuer& p = P[i];
            if (used < nld && p.cover && !p.blocked) {
                const int b = ld[1 + used];
                used++;
                const int r = dfblock(tm, b, p.slot, 1.3f - 0.3f * used, pass);
                if (r == 2 && R() % 2 == 1) {
                    if (show) [[unlikely]]
                        con_printf("  %s (%s) blocked by %s (%s).\n", pname(d, p.slot),
                                   posname(d, p.slot), pname(tm, b), posname(tm, b));
                    p.x = cx;
                    p.blocked = true;
                    if (run) {
                        const int u1 = R() % 8, u2 = R() % 8;
                        p.y = cy + 2.5f + u1 + u2;
                    } else {
                        const int u1 = R() % 6, u2 = R() % 6;
                        p.y = cy - 5 - (u1 + u2);
                    }
                    continue;
                }
                if (r >= 1) {
                    if (show) [[unlikely]]
                        con_printf("  %s (%s) partially blocked by %s (%s).\n", pname(d, p.slot),
                                   posname(d, p.slot), pname(tm, b), posname(tm, b));
                    p.x = cx;
                    p.blocked = true;
                    const int u1 = R() % ((5 * r + 1) / 2);
                    const int u2 = R() % ((5 * r + 2) / 2);
                    p.y = cy + (run ? 2.5f : 5.0f) + u1 + u2;
                    continue;
                }
            }
            const int m = c < 2 ? 1 : 2;
            c++;
            if (tackle(tm, p.slot, o, m, m, cy)) {
                def = p.slot;
                const short* T2 = att(d, p.slot);
                if (cy <= 100) {
                    if (p.y <= cy)
                        cy += (cy - p.y) / 2 + (R() % 11) * 0.1f;
                    else
                        cy = (cy + p.y) / 2;
                    if (scramble) {
                        const int v = 25 + T2[2];
                        cy -= (R() % v) * 0.015f;
                    } else {
                        const int v = C[2] - T2[2];
                        if (v > 0)
                            cy += (R() % v) * 0.04f;
                        else if (v < 0)
                            cy -= (R() % -v) * 0.015f;
                    }
                }
                int gn = static_cast<int>(cy + (R() % 100) * 0.01f) + missed;
                auto lunge = [&] { return R() % 100 < C[6] - T2[6] / 2 + 25; };
                if (pass && gn < tg && tg <= gn + 2 && lunge()) gn += 1;
                if (gn < tg && tg <= gn + 1 && lunge()) gn += 1;
                if (std::fabs(cx) < 18) {
                    inbound = 1;
                } else {
                    const bool even = R() % 2 == 0;
                    inbound = even && timeo == 0 && osit != 5 ? 1 : 0;
                }
                gn = std::max(gn, y0i);
                if (inbound == 1 && yd + gn < 100) {
                    PPBOX[d][p.slot][0] += 1;
                    PPBOX[d][p.slot][1] += 1;
                    if (run && gn < 0) PPBOX[d][p.slot][7] += 1;
                }
                int res = std::min(gn, 100);
                if (ILLEGALD) res = std::max(res, 5);
                return static_cast<short>(res);
            }
            missed++;
            NBT += 25;
            PPBOX[d][p.slot][0] += 1;
            const short* T2 = att(d, p.slot);
            const int u1 = R() % 101, u2 = R() % 101;
            delay = ((u1 + u2 + T2[2] + T2[1]) * 0.01f + 2) / 1050;
            p.x = cx;
            p.y = cy - 200;
            p.blocked = true;
        }
    }
    // Not reached in practice: the carrier is down where he stands.
    return static_cast<short>(std::min(100, std::max(y0i, static_cast<int>(cy))));
}
