#include "football/aicoach.h"

#include <algorithm>
#include <cmath>

#include "base/attrib.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "base/rostercheck.h"
#include "football/base/playfile.h"
#include "football/defcall.h"

namespace {

// Run share of a formation's base package, in steps of 2.5 % (40 = all runs), by offensive
// formation 0..6 (1 wishbone, 2 I, 3 pro set, 4 run & shoot, 5 shotgun, 6 spread).
constexpr short BASERUN[7] = {20, 30, 24, 18, 12, 12, 10};

// Built-in packages: 0 pro set, 1 I formation, 2 run and shoot, 3 shotgun, 4 wishbone.
struct Choice {
    short pkg;  // built-in package number
    short r;    // run value the situation shares start from
};

Choice basepkg(int F, int s) {
    if ((s == 4 && F > 3) || F == 3) return {0, 18};
    if (s == 1 && F == 6) return {2, 12};
    if (F == 2) return {1, 24};
    if (F == 4 || F == 6) return {2, BASERUN[F]};
    if (F == 5) return {3, 12};
    return {4, BASERUN[F]};
}

int shortshare(int r, int F) {
    if (F == 2) return 28;
    if (F == 5) return 20;
    if (r <= 13) return 20;
    if (r <= 21) return r + 6;
    if (r <= 27) return 28;
    return r;
}

int longshare(int r, int F) {
    if (F == 2) return 10;
    if (r <= 10) return r < 5 ? r : 5;
    if (r <= 20) return r / 2;
    return 10;
}

int goalshare(int r) {
    if (r <= 9) return 16;
    if (r <= 17) return r + 6;
    if (r <= 23) return 24;
    return r;
}

int hurryshare(int r) {
    if (r >= 23) return 16;
    if (r >= 13) return r - 6;
    return r < 6 ? r : 6;
}

}  // namespace

void aipb(int t) {
    tmtype& tm = TEAMS[t];
    const int B = TEAM_PKGS * NTEAMS;
    int F = packed_ones(tm.off);
    if (F > 6) F = 3;  // a formation the menus cannot set: the pro set, the coach's default
    for (int s = 0; s < 6; s++) {
        const Choice c = basepkg(F, s);
        const int r = c.r;
        int rp;
        switch (s) {
            case 0: rp = r + 50; break;
            case 1: rp = shortshare(r, F) + 100; break;
            case 2: rp = longshare(r, F) + 100; break;
            case 3: rp = r + 100; break;
            case 4: rp = goalshare(r) + 100; break;
            default: rp = hurryshare(r) + 100; break;
        }
        tm.playbk[s][0] = 1;
        tm.playbk[s][1] = static_cast<short>(B + c.pkg);
        tm.playfr[s][1] = 125;
        tm.playrp[s][1] = static_cast<byte>(rp);
    }
}

// ---------------------------------------------------------------------------------------
// The game-day preparation of a computer-coached team.

namespace {

constexpr int NONE = -1;

// The healthy players of each position, in roster order: the depth chart the preparation
// reads again and again, taken once the roster is sorted and the redshirts are chosen.
struct Chart {
    int t;
    byte n[NPOS];         // healthy players at each position
    byte slot[NPOS][66];  // their roster places (1-based), depth order
};

Chart chart_of(int t) {
    Chart c{};
    c.t = t;
    const tmtype& tm = TEAMS[t];
    for (int k = 1; k <= tm.roster[0]; k++) {
        const pltype& pl = PLAYERS[tm.roster[k]];
        if (pl.pos < NPOS && pl.health == 0) c.slot[pl.pos][c.n[pl.pos]++] = static_cast<byte>(k);
    }
    return c;
}

// Healthy players at position k.
int nhealthy(const Chart& c, int k) { return c.n[k]; }

// Roster place (1-based) of the i-th healthy player at position k; 0 when there is none.
int depth(const Chart& c, int k, int i) { return i >= 1 && i <= c.n[k] ? c.slot[k][i - 1] : 0; }

// Current rating of the i-th healthy player at position k on the depth chart, 0 when none.
float pr(const Chart& c, int k, int i) {
    const int slot = depth(c, k, i);
    return slot ? prank(TEAMS[c.t].roster[slot], 2) : 0.0f;
}

// a / b, or 0 when b is 0 (empty rosters give such shares).
double share(double a, double b) { return b != 0.0 ? a / b : 0.0; }

// Effective attribute i of a player now, intangibles counted.
int attr(int p, int i) { return now_attrib(p, i); }

// Orders team t's roster by position and, within a position, by rating at `level`, best
// first (a stable insertion sort: a player passes an earlier one only when strictly better).
// Position comes first outright, so no rating, however far out, breaks the position order.
void cplsort(int t, int level) {
    tmtype& tm = TEAMS[t];
    const int n = tm.roster[0];
    float key[66];
    for (int k = 1; k <= n; k++) key[k] = prank(tm.roster[k], level);
    auto ahead = [&](int a, float ka, int b, float kb) {
        const int pa = PLAYERS[a].pos, pb = PLAYERS[b].pos;
        return pa < pb || (pa == pb && ka > kb);
    };
    for (int k = 2; k <= n; k++) {
        const ushort p = tm.roster[k];
        const float v = key[k];
        int j = k - 1;
        while (j >= 1 && ahead(p, v, tm.roster[j], key[j])) {
            tm.roster[j + 1] = tm.roster[j];
            key[j + 1] = key[j];
            j--;
        }
        tm.roster[j + 1] = p;
        key[j + 1] = v;
    }
}

// Starters of each position code 0..13 that bench use compares with the first backup.
constexpr int STARTERS[14] = {1, 1, 1, 2, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};

// Bench use 0..3 of every position: how close the first backup comes to the last starter,
// the passing-game rating weighted up for a pass-minded coach (style c2), the running-game
// rating for a run-minded one. 2 where the position has no backup.
void benchuse(const Chart& ch, int c2) {
    const int t = ch.t;
    tmtype& tm = TEAMS[t];
    int v[14];
    const double wrun = std::sqrt((19 - c2) / 14.0);
    const double wpass = std::sqrt((c2 + 9) / 14.0);
    for (int k = 0; k < 14; k++) {
        const int n = STARTERS[k];
        v[k] = 2;
        if (t >= NTEAMS || nhealthy(ch, k) <= n) continue;
        const int s = tm.roster[depth(ch, k, n)];
        const int u = tm.roster[depth(ch, k, n + 1)];
        const double num = wrun * pranks[u][1][1] + wpass * pranks[u][1][0] + 0.01;
        const double den = wpass * pranks[s][1][0] + wrun * pranks[s][1][1] + 0.01;
        const double x = share(num, den) * 10.0 - 6.0;
        if (x > 3.0)
            v[k] = 3;
        else if (x >= 0.0)
            v[k] = static_cast<int>(x + 0.5);
        else
            v[k] = 0;
    }
    for (int i = 0; i < 4; i++) tm.bu[i] = static_cast<byte>(v[3 * i] + 10 * v[3 * i + 1] + 50 * v[3 * i + 2]);
    tm.bu[4] = static_cast<byte>(v[12] + 10 * v[13]);
    constexpr byte SIDEPREF[5] = {180, 30, 40, 153, 0};
    for (int i = 0; i < 5; i++) tm.sides[i] = SIDEPREF[i];
}

// Situational specialists: blockers who win with run blocking go in on short yardage and
// at the goal line, pass blockers on long yardage and in the hurry-up; the same for tight
// ends, linebackers and safeties by their strengths, and for the placekicker by leg against
// accuracy. A player owed playing time is also a specialist of the normal situation.
void specialties(int t) {
    const tmtype& tm = TEAMS[t];
    for (int k = 1; k <= tm.roster[0]; k++) {
        const int p = tm.roster[k];
        pltype& pl = PLAYERS[p];
        // only the attributes his position compares are read
        int spec = 0;
        switch (pl.pos) {
            case POS_TE: {
                const int d = 2 * attr(p, 5) - attr(p, 0) - attr(p, 3);
                spec = d >= 61 ? 9 : d <= -61 ? 18 : 0;
                break;
            }
            case POS_C: case POS_OG: case POS_OT: case POS_DT: case POS_DE: {
                const int d = attr(p, 5) - attr(p, 4);
                spec = d > 35 ? 9 : d < -35 ? 18 : 0;
                break;
            }
            case POS_SF: case POS_ILB: case POS_OLB: {
                const int d = attr(p, 2) - 2 * attr(p, 3);
                spec = d > 50 ? 9 : d < -51 ? 18 : 0;
                break;
            }
            case POS_PK: {
                const int kick = attr(p, 2), aim = attr(p, 4);
                spec = kick > 1.5 * aim ? 18 : aim > 1.5 * kick ? 9 : 0;
                break;
            }
            default:
                break;
        }
        if ((pl.ptp & 7) == 4 || (pl.ptp & 8)) spec += 32;
        pl.spec = static_cast<byte>(spec);
    }
}

// Option value 0 or 4: a quarterback who would make a fair tailback against the team's own
// first tailback, leaned on by a pass-minded coach (c2). 0 without a quarterback.
int optionvalue(const Chart& ch, int c2) {
    const int slot = depth(ch, POS_QB, 1);
    if (!slot) return 0;
    const int p = TEAMS[ch.t].roster[slot];
    pltype& pl = PLAYERS[p];
    const byte own = pl.pos;
    pl.pos = POS_TB;
    const short k1 = static_cast<short>(10000 * baseprank(&pl, 2, 1));
    const short k2 = static_cast<short>(10000 * baseprank(&pl, 2, 2));
    pl.pos = own;
    const float r = ((k1 + k2) * 0.0001f - NORMS[POS_TB][1][0]) * NORMS[POS_TB][1][1];
    const double F = std::min(1.0, r / 0.75 + 0.1);
    const double G = std::min(1.0, 0.5 * pr(ch, POS_TB, 1) + 0.5);
    const double lean = c2 / 20.0 + 0.5;
    double x;
    if (G != 0.0)
        x = F / G * lean;
    else
        x = F > 0.0 ? 1.0 : 0.0;  // no tailback worth the name: the quarterback carries it
    return x >= 0.5 ? 4 : 0;
}

// Sum of the depth chart's ratings at position k, the i-th counted 1/i.
double depthsum(const Chart& ch, int k) {
    double s = 0.0;
    const int n = nhealthy(ch, k);
    for (int i = 1; i <= n; i++) s += pr(ch, k, i) / i;
    return s;
}

// Offensive formation 1..6 (wishbone .. spread) from the balance of the passing game (the
// quarterback and the receivers) against the running game (the backs), adjusted by the
// opponent's season figures; sets the offensive training emphasis.
int offformation(const Chart& ch, int b, int c2) {
    tmtype& tm = TEAMS[ch.t];
    const bool wr = nhealthy(ch, POS_WR) > 0;
    const double P = (2.0 * pr(ch, POS_QB, 1) + depthsum(ch, POS_WR)) / (2 + (wr ? 1 : 0));
    const int nb = (nhealthy(ch, POS_TB) > 0 ? 1 : 0) + (nhealthy(ch, POS_FB) > 0 ? 1 : 0);
    // A roster without tailbacks and fullbacks has no running strength at all.
    const double Rn = nb ? (depthsum(ch, POS_TB) + depthsum(ch, POS_FB)) / nb : 0.0;
    if (Rn + P == 0.0) {
        tm.train[R() % 2] = 1;
        return 3;
    }
    double s = P / (Rn + P);
    if (b >= 0) {
        const short* e = TEAMS[b].stats;
        const bool a10 = e[10] > 0, a12 = e[12] > 0, a14 = e[14] > 0, a15 = e[15] > 0;
        if (a10 && a12 && a14 && a15) {
            const double q1 = static_cast<double>(e[12]) / e[10];
            const double q2 = static_cast<double>(e[15]) / e[14];
            s *= q1 / (q2 + q1) + 0.5;
        } else if (a10 && a12) {
            s *= 1.5;
        } else if (a14 && a15) {
            s *= 0.5;
        }
    }
    if (s >= 0.5)
        tm.train[0] = 1;
    else
        tm.train[1] = 1;
    s += (c2 - 5) * 0.05;
    if (s < 0.25) return 1;
    if (s < 0.35) return 2;
    if (s <= 0.6) return 3;
    if (s <= 0.7) return 4;
    if (s <= 0.8) return 5;
    return 6;
}

// Training increments by the coach's two style values.
void styletraining(int t, int c1, int c2) {
    byte* tr = TEAMS[t].train;
    if (c2 < 3) {
        tr[2]++;
        tr[3]++;
        tr[2 + R() % 2]++;
    } else if (c2 <= 4) {
        if (c1 < 5)
            tr[1]++;
        else
            tr[0]++;
        tr[2]++;
        tr[3]++;
    } else if (c2 <= 6) {
        if (c1 < 4) {
            tr[1] += 2;
        } else if (c1 <= 6) {
            tr[0]++;
            tr[1]++;
        } else {
            tr[0] += 2;
        }
        tr[2 + R() % 2]++;
    } else {
        if (c1 < 3) {
            tr[1] += 3;
        } else if (c1 <= 4) {
            tr[0]++;
            tr[1] += 2;
        } else if (c1 <= 6) {
            tr[0] += 2;
            tr[1]++;
        } else {
            tr[0] += 3;
        }
    }
}

// The opponent's lean toward the pass from its own season figures: -0.75 .. 0.75.
double h(double a, double b) {
    if (a > 0 && b > 0) return 0.75 * a / (b + a) - 0.375;
    if (a > 0) return 0.375;
    if (b > 0) return -0.375;
    return 0.0;
}
double passlean(int b) {
    const short* e = TEAMS[b].stats;
    return h(e[2], e[5]) + h(e[0], e[4]);
}

// The better of the third safety and the third cornerback (0 when neither exists).
double thirdback(const Chart& ch) {
    const bool sf = depth(ch, POS_SF, 3) != 0, cb = depth(ch, POS_CB, 3) != 0;
    if (sf && cb) return std::max(pr(ch, POS_SF, 3), pr(ch, POS_CB, 3));
    if (sf) return pr(ch, POS_SF, 3);
    if (cb) return pr(ch, POS_CB, 3);
    return 0.0;
}

enum DForm { D43 = 1, D44 = 2, D34 = 3, DNICKEL = 4 };

// Defensive formation 1..4 (4-3, 4-4, 3-4, nickel): the front whose extra players come
// closest to the starters; against a passing team the nickel gains and the 3-4 loses.
// Sets the defensive training emphasis; e receives the opponent's pass lean (0 without).
int defformation(const Chart& ch, int b, double& e) {
    tmtype& tm = TEAMS[ch.t];
    const double dt1 = pr(ch, POS_DT, 1), dt2 = pr(ch, POS_DT, 2);
    const double D = share(dt2, dt2 + 0.5 + dt1 + pr(ch, POS_DE, 1) + pr(ch, POS_DE, 2));
    const double L = pr(ch, POS_ILB, 1) + 0.5 + pr(ch, POS_OLB, 1);
    const double B = 0.5 + pr(ch, POS_SF, 1) + pr(ch, POS_CB, 1) + pr(ch, POS_CB, 2);
    const double il2 = pr(ch, POS_ILB, 2), ol2 = pr(ch, POS_OLB, 2), sf2 = pr(ch, POS_SF, 2);
    const double I = share(il2, L + il2), O = share(ol2, L + ol2), S = share(sf2, B + sf2);
    const double third = thirdback(ch);
    const double N = share(third, B + third);
    double val[5] = {0.0, 1.1 * (S + D + I), D + I + O, I + O + S, N > 0 ? D + S + N : -100.0};
    e = 0.0;
    if (b >= 0) {
        e = passlean(b);
        val[D34] *= 1 - e;
        val[DNICKEL] *= e + 1;
        if (e >= 0.5)
            tm.train[2]++;
        else
            tm.train[3]++;
    } else {
        tm.train[R() % 2]++;
    }
    int f = 1;
    for (int k = 2; k <= 4; k++)
        if (val[k] > val[f]) f = k;
    return f;
}

// Zone base (0..4) and blitz base (0..4) of the front: a strong line with weak cover plays
// more zone, strong linebackers blitz more.
void zoneblitz(const Chart& ch, int f, double e, int& zb, int& bb) {
    double Fr = pr(ch, POS_DT, 1) + pr(ch, POS_DE, 1) + pr(ch, POS_DE, 2);
    if (f != D34) Fr += pr(ch, POS_DT, 2);
    double Lb = pr(ch, POS_ILB, 1) + pr(ch, POS_OLB, 1);
    if (f != DNICKEL) Lb += pr(ch, POS_OLB, 2);
    if (f == D44 || f == D34) Lb += pr(ch, POS_ILB, 2);
    double Db = 0.5 * pr(ch, POS_SF, 1) + pr(ch, POS_CB, 1) + pr(ch, POS_CB, 2);
    if (f != D44) Db += 0.5 * pr(ch, POS_SF, 2);
    if (f == DNICKEL) Db += 0.5 * thirdback(ch);
    const double z = share(0.5 * Lb + Fr + 0.005, 0.01 + Fr + Db + Lb) - 0.5 + e;
    zb = z < -1.5 ? 0 : z > 1.5 ? 4 : static_cast<int>(z + 2.5);
    double l = Lb;
    if (f == D44 || f == D34)
        l *= 0.25;
    else if (f == D43)
        l /= 3;
    else
        l *= 0.5;
    bb = l < 0.3 ? 0 : l > 1.7 ? 4 : static_cast<int>((l - 0.25) / 0.3);
}

// A setting digit 0..4.
int digit(int v) { return std::clamp(v, 0, 4); }

// Kick returners: the two most dangerous backups by speed, strength and hands, else the
// first players; the punt returner is the first kick returner. The cornerbacks key on the
// opponent's best receiver.
void returners(int t, int b) {
    tmtype& tm = TEAMS[t];
    tm.ret[1] = tm.ret[2] = NONE;
    double thr = 0.0;
    auto able = [](int p) { return PLAYERS[p].health == 0 && !(PLAYERS[p].red & RED_SHIRT); };
    auto value = [](int p) { return attr(p, 0) + attr(p, 1) / 3.0 + attr(p, 3); };
    constexpr int BACKUPS[4] = {POS_TB, POS_FB, POS_WR, POS_TE};
    for (int pos : BACKUPS) {
        int seen = 0;
        for (int k = 1; k <= tm.roster[0]; k++) {
            const int p = tm.roster[k];
            if (PLAYERS[p].pos != pos || !able(p)) continue;
            if (++seen < 2) continue;  // the starter stays home
            const double v = value(p);
            if (v > thr || tm.ret[2] == NONE) {
                tm.ret[2] = tm.ret[1];
                tm.ret[1] = static_cast<short>(p);
                thr = tm.ret[2] == NONE ? 0.0 : value(tm.ret[2]);
            }
        }
    }
    if (tm.ret[2] == NONE) {
        constexpr int FIRSTS[4] = {POS_TE, POS_WR, POS_FB, POS_TB};
        for (int pos : FIRSTS) {
            for (int k = 1; k <= tm.roster[0]; k++) {
                const int p = tm.roster[k];
                if (PLAYERS[p].pos != pos || !able(p)) continue;
                if (p != tm.ret[1] && p != tm.ret[2]) {
                    if (tm.ret[1] == NONE)
                        tm.ret[1] = static_cast<short>(p);
                    else if (tm.ret[2] == NONE)
                        tm.ret[2] = static_cast<short>(p);
                }
                break;
            }
        }
    }
    tm.ret[0] = tm.ret[1];

    tm.key = NONE;
    if (b >= 0) {
        const tmtype& op = TEAMS[b];
        float best = 0.0f;
        for (int k = 1; k <= op.roster[0]; k++) {
            const int p = op.roster[k];
            if (PLAYERS[p].pos != POS_WR || PLAYERS[p].health != 0) continue;
            const float r = oprank(p, 2);
            if (tm.key == NONE || r > best) {
                tm.key = static_cast<short>(p);
                best = r;
            }
        }
    }
    tm.dkey1 = tm.dkey2 = NONE;
}

// The six situation rows: both definitions standard, the defensive keys, zone, blitz and
// stunt use, the alteration settings and the offensive options of each situation.
void situations(int t, int A, int zb, int bb) {
    tmtype& tm = TEAMS[t];
    const int u = packed_tens(tm.off);
    constexpr int V[5] = {1, 1, 2, 3, 3};
    const int v = V[u];
    const int E = u <= 2 ? 32 : 33;
    const int P = u <= 2 ? 122 : 172;
    const int Ap = 10 * A + 103;
    const int rows[6][15] = {
        {2, 2, 183, 130 + zb, 110 + bb, 21, 242, 50 * v + 22, 131, P, 173, 50 * v + E, Ap, 112, 123},
        {2, 2, 61, 120 + zb / 2, 110 + bb, 120, 182, 173, 131, P, 153, E, Ap, 23, 123},
        {2, 2, 122, 130 + zb, 110 + bb, 124, 182, 71, 131, P, 193, 50 * v + E, Ap, 20, 123},
        {2, 2, 183, 130 + zb, 110 + bb, 21, 62, 50 * v + 22, 131, P, 163, 50 * v + E, Ap, 21, 123},
        {2, 2, 61, 120 + zb / 2, 110 + bb, 120, 62, 123, 131, P, 153, E, Ap, 23, 123},
        {2, 2, 122, 130 + zb, 110 + bb, 73, 62, 71, 131, P, 183, 50 * v + E, Ap, 70, 123},
    };
    for (int s = 0; s < 6; s++)
        for (int k = 0; k < 15; k++) tm.sits[s][k] = static_cast<byte>(rows[s][k]);
}

// The codes autopos reassigns, offense then defense (the quarterback and the kickers keep theirs).
constexpr int FIRST_MOVED = POS_TB, LAST_OFFENSE = POS_OT, LAST_MOVED = POS_DE;

}  // namespace

void autopos(int t) {
    if (GM[t] != 0 && (TEAMS[t].loc & 0x60) != 0x60) return;
    const tmtype& tm = TEAMS[t];
    const int n = tm.roster[0];
    if (n == 0) return;  // nothing to place
    byte was[66];
    for (int k = 1; k <= n; k++) was[k] = PLAYERS[tm.roster[k]].pos;
    ushort who[66];
    std::copy(tm.roster + 1, tm.roster + 1 + n, who + 1);
    redopos(t, FIRST_MOVED, LAST_OFFENSE);
    redopos(t, LAST_OFFENSE + 1, LAST_MOVED);
    // redopos re-sorts the roster: compare each player against his own earlier code.
    for (int k = 1; k <= n; k++)
        if (PLAYERS[who[k]].pos != was[k]) rnkplr(who[k], -1);
}

void aicoach(int t, int b, int ps) {
    tmtype& tm = TEAMS[t];
    const int train0 = tm.train[0];
    if (ps) autopos(t);
    cplsort(t, 2);
    checkred(t);

    tm.train[5] = 3;
    for (int i = 0; i < 5; i++) tm.train[i] = 0;
    const int c1 = packed_ones(tm.coach);
    const int c2 = packed_ones(tm.coach2);

    const Chart ch = chart_of(t);
    benchuse(ch, c2);
    specialties(t);
    int A = optionvalue(ch, c2);

    int form = offformation(ch, b, c2);
    styletraining(t, c1, c2);
    const int m = std::max(1, (3 * c1 + 3) / 5);
    if (form > m)
        form = (form + m) / 2;
    else if (form < m)
        form = (form + 1 + m) / 2;

    double e = 0.0;
    const int dform = defformation(ch, b, e);
    int zb = 0, bb = 0;
    zoneblitz(ch, dform, e, zb, bb);
    tm.zone = static_cast<byte>(zb + 10 * bb + 100);

    // The formations are set afresh each game day; the other digits of these bytes follow.
    const int fdraw = R() % 2;
    tm.def = static_cast<byte>(dform + 70 + 10 * fdraw);
    tm.coach = static_cast<byte>(c1 + 120);
    const int tier = packed_ones(tm.level);
    const int calm = digit(5 - c2 / 2) * 10;
    if (b < 0) {
        tm.level = static_cast<byte>(tier + 70);
        tm.fake = 122;
        tm.off = static_cast<byte>(form + 120);
        tm.misc = static_cast<byte>(102 + calm);
    } else {
        // The weaker team against the stronger one takes the more chances.
        const int rt = getrank(t), rb = getrank(b), n = NTEAMS;
        const int d = digit((3 * rt) / n - (3 * rb) / n + 2);
        const int d2 = digit((2 * rt) / n - (2 * rb) / n + 2);
        tm.off = static_cast<byte>(form + 60 * d);
        tm.misc = static_cast<byte>(51 * d + calm);
        tm.fake = static_cast<byte>(61 * d);
        tm.level = static_cast<byte>(tier + 50 + 10 * d2);
    }

    if (form == 2 || form == 3) {
        if (A > 1) A--;
    } else if (form >= 4) {
        A /= 2;
    }

    returners(t, b);
    situations(t, A, zb, bb);
    aipb(t);
    aidpb(t);
    tm.train[0] = static_cast<byte>(tm.train[0] + 10 * (train0 / 10));
}
