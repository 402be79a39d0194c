#include "football/decide.h"

#include <algorithm>
#include <initializer_list>

#include "base/globals.h"
#include "base/rnd.h"
#include "football/drive.h"
#include "football/gamestate.h"

namespace {

// The offense's definition of situation k, 0..4.
int xdef(const tmtype& O, int k) { return std::min<int>(O.sits[k][0], 4); }

// Chance of the side's best kicker from the current spot.
float fgchance(int tm) {
    const int d = 118 - yd;
    const int k = get_fgk(tm, d);
    if (k <= 0 || k > TEAMS[tmnum[tm]].roster[0]) return 0;
    return fgpct(slotplr(tm, k), d, 0);
}

// Down split of a situation with down bases (normal 0, short 3, long 6).
short downsplit(int base) {
    const int d = ko <= 1 ? 0 : ko == 2 ? 1 : 2;
    return static_cast<short>(base + d);
}

// The defense's reading of a snap on which the offense goes for it.
void relabel_defense(int tm, short* dst) {
    if (*dst != 5 && *dst != 3) return;
    const tmtype& O = TEAMS[tmnum[tm]];
    const tmtype& D = TEAMS[tmnum[1 - tm]];
    const int D1 = std::min<int>(D.sits[1][1], 5), D2 = std::min<int>(D.sits[2][1], 5);
    const int shortline = D1 == 5 ? xdef(O, 1) + 1 : D1 + 1;
    const int longline = D2 == 5 ? 7 - xdef(O, 2) : 7 - D2;
    if (tg <= shortline)
        *dst = 1;
    else if (tg > longline)
        *dst = 2;
    else
        *dst = 0;
}

// Going for it on fourth down: both sides see a short- or long-yardage snap.
void relabel(int tm, short* st, short* fst, short* dst) {
    if (*st == 0 || *st == 3 || *st == 5) {
        const int x1 = xdef(TEAMS[tmnum[tm]], 1);
        if (tg > x1 + 1) {
            *st = 2;
            *fst = 8;
        } else {
            *st = 1;
            *fst = 5;
        }
    }
    relabel_defense(tm, dst);
}

void fourthdown(int tm, short* pt, short* st, short* fst, short* dst, short* FK, float fg) {
    const tmtype& O = TEAMS[tmnum[tm]];
    const int lead = sc[tm] - sc[1 - tm];
    const int trail = -lead;
    const int L = packed_tens(O.def), G = packed_hund4(O.off);
    bool kickflag = false;

    // 1. The base decision.
    if (yd >= 70) {
        *pt = 3;
    } else {
        *pt = L * 12.5f + (R() % 201 - 100) * 0.05f + 100 * fg >= 75 ? 3 : 4;
        kickflag = true;
    }

    // 2. Late and not ahead: a makeable field goal beats a punt.
    const int x = (tos[tm] - 3) * 30 + t;
    if (*pt == 4 && q > 2 && lead <= 0) {
        const bool close = lead == 0 || (trail >= 1 && trail <= 3) || (trail >= 9 && trail <= 11);
        const bool test = x < 90 ? close : (x < 210 && trail >= 9 && trail <= 11);
        if (test && L * 10 + 100 * fg >= 50) {
            *pt = 3;
            kickflag = false;
        }
    }

    // 3. Second half, behind: kick only while the clock allows it.
    if (q == 3 && lead < 0 && ((trail >= 4 && trail <= 8) || trail > 11 || *pt == 4)) {
        const bool keep = ((x > 119 || yd < 25) && t + 40 * (tos[tm] - 3) >= 0) &&
                          yd + 10 * G <= t / 6 + 15 + 5 * tg;
        if (!keep) {
            *pt = 1;
            kickflag = false;
            relabel(tm, st, fst, dst);
        }
    }

    // 4. The coach's fourth-down setting against a punt.
    if (*pt == 4 && G >= 1) {
        const bool holdback = (G <= 2 && lead >= 0) || (q == 3 && t < 300 && lead > 0);
        if (!holdback && tg <= xdef(O, 1) + 1 && yd > 74 - 10 * G) {
            *pt = 1;
            *st = 1;
            *fst = 5;
            relabel_defense(tm, dst);
        }
    }
    if (*pt == 4 && t < 5 && yd > 49) {
        *pt = 1;
        kickflag = false;
    }

    // 5. Overtime: behind by more than a field goal, go for it; never punt.
    if (q >= 5) {
        if (trail > 3) {
            *pt = 1;
            return;
        }
        if (*pt == 4) *pt = 3;
    }

    // 6. A fake when going for it from a kicking down.
    if (q < 5 && *pt == 1 && kickflag) {
        const int kind = L * 12.5f + 100 * fg + R() % 16 >= 75 ? 3 : 4;
        const int s = kind == 3 ? packed_tens(O.fake) : packed_ones(O.fake);
        if (s != 0 && yd > (4 - s) * 15 + 40 && R() % 45 <= s + 1) {
            *pt = static_cast<short>(kind);
            *FK = static_cast<short>(kind - 2);
        }
    }

    // 7. Inside the opponent's 20 nobody punts.
    if (*pt == 4 && yd >= 80) *pt = 3;
}

void desperation(int tm, short* pt, short* st, short* fst, short* dst, short* HL) {
    const int lead = sc[tm] - sc[1 - tm];
    const int trail = -lead;
    if (trail <= 3) {
        *st = 2;
        *fst = downsplit(6);
    }
    const bool scrimmage = *pt == 1 && (q == 1 || lead == 0);
    const bool behind = q >= 3 && trail >= 1 && trail <= 8;
    if (!scrimmage && !behind) return;
    if (R() % 11 + 39 < yd && *st != 4) {
        if (yd < 85 && (q == 1 || trail > 3 || t < 10)) *HL = 1;
        *dst = 2;
        *st = 2;
        *fst = downsplit(6);
    }
}

// The clock is about to run out on the half: the last snap's rules apply.
// (the parts of the test combined without branches: the clock varies snap to snap)
bool lastsnap(int tm) { return ((t < 13) | ((t < 16) & (ko >= 3))) & ((tos[tm] == 0) | (t < 10)); }

// The last snap of a half (called only then; rare, so kept out of the snap's code).
[[gnu::cold, gnu::noinline]] void endofhalf(int tm, short* pt, short* st, short* fst, short* dst, short* HL,
                                            float fg) {
    const int L = packed_tens(TEAMS[tmnum[tm]].def);
    const bool goodkick = L * 10 + 100 * fg >= 50;
    const int lead = sc[tm] - sc[1 - tm];
    if (q == 1) {
        if (goodkick)
            *pt = 3;
        else
            desperation(tm, pt, st, fst, dst, HL);
        return;
    }
    if (lead > 0) return;
    if (!goodkick || lead < -3)
        desperation(tm, pt, st, fst, dst, HL);
    else
        *pt = 3;
}

void kneelrule(int tm, short* pt, short* st, short* fst, short* dst, short* FK) {
    if (q != 3) return;
    const tmtype& O = TEAMS[tmnum[tm]];
    const int K = packed_hund4(O.level);
    const int T = tos[1 - tm];
    const int lead = sc[tm] - sc[1 - tm];
    // (the tests combined without branches: score, clock and field position vary snap to snap)
    const bool a = (K != 0) & (lead > 0) & (t <= (4 - ko - T) * 36) & (yd > 6) & (yd <= 20 * K + 39) & (ko < 4);
    const bool b = (K == 4) & (lead > 8) & (t <= (7 - ko - T) * 36) & (yd > 6) & (ko < 4);
    if (!(a | b)) return;
    *pt = 5;
    *st = 1;
    *fst = downsplit(3);
    *dst = 1;
    *FK = 0;
}

bool among(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}

// The try after a touchdown. The first rule that decides ends it. (rare: kept out of the
// snap's code)
[[gnu::cold, gnu::noinline]] void conversion(int tm, short* pt, short* FK) {
    const tmtype& O = TEAMS[tmnum[tm]];
    const int own = sc[tm], opp = sc[1 - tm];
    const int behind = opp - own, ahead = own - opp;
    const int S = packed_hund4(O.def);
    *pt = 3;
    if (nOT >= 3) {
        *pt = 1;
        return;
    }
    if (never2pt(S)) return;
    if ((behind > 0 && among(behind, {2, 5, 10, 13, 18, 26})) ||
        (ahead > 0 && among(ahead, {1, 5, 12, 15, 19}))) {
        *pt = 1;
        return;
    }
    if (own == opp || (behind > 0 && among(behind, {1, 3, 4, 7, 8, 11, 14, 15, 22})) ||
        ahead == 2 || ahead == 3 || ahead > 5)
        return;
    if (redo_pt2 == 1) {
        *pt = 1;
        return;
    }
    if (redo_pt2 == -1) return;
    if (R() % 8 < S - 1) {
        *pt = 1;
        return;
    }
    if (packed_hund4(O.fake) > R() % 20) *FK = 3;
}

}  // namespace

int never2pt(int s) {
    switch (s) {
        case 0: return q == 1 || t >= 301;
        case 1: return q == 1 || t >= 601;
        case 2: return q == 1 || t >= 901;
        case 3: return q <= 2;
        default: return 0;
    }
}

void autoplaycall(int tm, int pt2, int stat, short* pt, short* st, short* fst, short* dst,
                  short* FK, short* HL) {
    *pt = 1;
    *st = osit;
    *fst = ofsit;
    *dst = dsit;
    if (stat && NEXTPLAY) {
        *pt = NEXTPLAY;
        *FK = NEXTOPT[3];
        *HL = NEXTOPT[4];
        return;
    }
    *FK = *HL = 0;
    // The kicker's chance only matters on fourth down and on the last snap of a half.
    const bool last = lastsnap(tm);
    const float fg = ko == 4 || last ? fgchance(tm) : 0.0f;
    if (ko == 4) fourthdown(tm, pt, st, fst, dst, FK, fg);
    if (last) [[unlikely]]
        endofhalf(tm, pt, st, fst, dst, HL, fg);
    if (!pt2) {
        kneelrule(tm, pt, st, fst, dst, FK);
        return;
    }
    conversion(tm, pt, FK);
}
