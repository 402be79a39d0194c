#include "football/align.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/codes.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/gamestate.h"
#include "football/personnel.h"

namespace {

// Coverage codes.
constexpr int MAN_STRONG = 9, MAN_WEAK = 10, DOUBLE1 = 11, DOUBLE2 = 12;
// Duty marks of bx.
constexpr short RUSH = -101, COVER = -102, PLACED = -100;

constexpr int NPLACE = 33;   // lateral places -16..16 of setfront, 3 yards apart
constexpr int MID = 16;      // index of place 0

bool zone(int c) { return c >= 4 && c <= 8; }

// Players of defensive position d in the called front (a tiny roster may have fewer).
int frontcount(int d) {
    return std::clamp<int>(std::min<int>(dcalled[d], bpos[d][0]), 0, 10);
}

void adddm(int g, short slot, int x, int duty, int pos) {
    if (ndm[g] >= 11) return;
    short* e = dm[g][ndm[g]++];
    e[0] = slot;
    e[1] = static_cast<short>(x);
    e[2] = static_cast<short>(duty);
    e[3] = static_cast<short>(pos);
}

void copydm(short* to, const short* from) { std::memcpy(to, from, 4 * sizeof(short)); }

// Removes entry e of group g: the last entry fills its place.
void takeout(int g, int e) {
    copydm(dm[g][e], dm[g][ndm[g] - 1]);
    ndm[g]--;
}

// Removes entry e of group g keeping the order of the others.
void removekeep(int g, int e) {
    for (int i = e; i + 1 < ndm[g]; i++) copydm(dm[g][i], dm[g][i + 1]);
    ndm[g]--;
}

int sidechoice(int tm, int k) {
    const int s = SIDES[tm][k];
    return s ? s % 2 : R() % 2;
}

// Deals the players tmp[from..] (best first) alternately to the two ends of places a..b: with
// s = 1 the best goes to a, the next to b, then a+1, ...; with s = 0 the best goes to b first.
// Past the m dealt players the order leaves everyone where he is, so a whole position of ten
// can be dealt in one fixed pass (dealall).
struct DealOrder {
    std::int8_t at[2][12][11];  // [s][places][r]: the place of the r-th player, counted from a
    constexpr DealOrder() : at() {
        for (int s = 0; s < 2; s++)
            for (int m = 0; m < 12; m++) {
                int lo = 0, hi = m - 1;
                for (int r = 0; r < 11; r++) {
                    const bool low = (r % 2 == 0) == (s == 1);
                    at[s][m][r] = static_cast<std::int8_t>(r >= m ? r : low ? lo++ : hi--);
                }
            }
    }
};
constexpr DealOrder DEAL;

[[gnu::noinline]] void deal(int d, const short* tmp, int from, int a, int b, int s) {
    const int m = std::clamp(b - a + 1, 0, 11);
    const std::int8_t* at = DEAL.at[s == 1][m];
    short* row = bpos[d] + a;
    const short* in = tmp + from;
    for (int r = 0; r < m; r++) row[at[r]] = in[r];
}

// deal(d, tmp, 1, 1, m, s) when bpos[d] still holds tmp. A position of up to six (all but
// the oddest fronts) is dealt in one fixed pass over its first six places (the players past
// the m-th stay put), with no branch on the count.
constexpr int DEALFIXED = 6;
[[gnu::always_inline]] inline void dealall(int d, const short* tmp, int m, int s) {
    if (m > DEALFIXED) [[unlikely]] {
        deal(d, tmp, 1, 1, m, s);
        return;
    }
    const std::int8_t* at = DEAL.at[s == 1][std::max(m, 0)];
    short* row = bpos[d] + 1;
    const short* in = tmp + 1;
#pragma GCC unroll 6
    for (int r = 0; r < DEALFIXED; r++) row[at[r]] = in[r];
}

void swapmanside() {
    if (dcalled[7] == MAN_STRONG)
        dcalled[7] = MAN_WEAK;
    else if (dcalled[7] == MAN_WEAK)
        dcalled[7] = MAN_STRONG;
}

// Which receiver side the first cornerback keys on, from the team's key setting.
int keyside(int tm) {
    const int off = 1 - tm;
    const int key = TEAMS[tmnum[tm]].key;
    const short strong = om[1][0][0], weak = om[1][std::max(0, nom[1] - 1)][0];
    if (key == -3) return 2;
    if (key == -2) return weak <= strong ? 2 : 1;
    if (key >= 0 && key < NPLAYERS + 65) {
        if (slotplr(off, weak) == key) return 2;
        if (slotplr(off, strong) == key) return 1;
        return R() % 2 == 1 ? 2 : 1;
    }
    return 1;
}

// Places every defender of the front, cornerbacks first (they follow the receivers).
void setsides(int tm, const short (*tmp)[11], const int* npos) {
    const int n = npos[1];
    int s = sidechoice(tm, 9);
    const int c = dcalled[7];
    if (c == DOUBLE1) s = 1 - s;
    if (SWR == 0 && WWR > 0) {
        wrside = 2;
        wrkey = 3;
        s = 1;
        swapmanside();
        const int k = std::min<int>(WWR, n);
        for (int i = 0; i < k; i++) bpos[1][n - i] = tmp[1][1 + i];
        deal(1, tmp[1], 1 + k, 1, n - k, s);
    } else if (SWR > 0 && WWR == 0) {
        wrside = 1;
        wrkey = 0;
        s = 1;
        const int k = std::min<int>(SWR, n);
        for (int i = 0; i < k; i++) bpos[1][1 + i] = tmp[1][1 + i];
        deal(1, tmp[1], 1 + k, 1 + k, n, s);
    } else {
        wrkey = static_cast<short>(keyside(tm));
        const int pref = SIDES[tm][9];
        const bool flip = (pref == 2 || pref == 4) != (c == DOUBLE1);
        wrside = static_cast<short>(flip ? 3 - wrkey : wrkey);
        if (wrkey == 2) {
            s = 1 - s;
            swapmanside();
        }
        dealall(1, tmp[1], n, s);
    }
    for (int d : {0, 2, 3, 4, 5}) dealall(d, tmp[d], npos[d], sidechoice(tm, 8 + d));
}

// Puts member k of a level on place p, or on the nearest free place (outward first) when p is
// taken: only very crowded fronts ever need it.
void claim(short* used, short* place, int k, int p) {
    for (int dist = 0; dist <= 2 * MID; dist++) {
        const int dir = p < 0 ? -1 : 1;
        for (int q : {p + dir * dist, p - dir * dist}) {
            if (q < -MID || q > MID || used[q + MID] >= 0) continue;
            used[q + MID] = static_cast<short>(k);
            place[k] = static_cast<short>(q);
            return;
        }
    }
    place[k] = static_cast<short>(p);
}

// Lines up n players of a level (members first..first+n-1) at trunc(k*step/(n-1) + 0.5) + base.
void spread(short* used, short* place, int first, int n, int step, int base) {
    for (int k = 0; k < n; k++) {
        const int p = n > 1 ? static_cast<int>(k * step / static_cast<double>(n - 1) + 0.5) + base : 0;
        claim(used, place, first + k, p);
    }
}

// fshift that also keeps place (member -> place) up to date when given one.
int shiftfrom(short* used, short* place, int i0, int di) {
    const int to = i0 + di;
    if (to < -13 || to > 13) return 0;
    if (used[to + MID] >= 0 && !shiftfrom(used, place, to, di)) return 0;
    const short k = used[i0 + MID];
    used[to + MID] = k;
    used[i0 + MID] = -1;
    if (place) place[k] = static_cast<short>(to);
    return 1;
}

// Moves the occupant of place p, if there is one, by di places.
void moveplace(short* used, short* place, int p, int di) {
    if (p >= -MID && p <= MID && used[p + MID] >= 0) shiftfrom(used, place, p, di);
}

// Whether a safety may take a receiver when the cornerbacks run out in a zone or on the side
// man coverage leaves alone: not when keying the run, and with no key only against a pass,
// a screen or a draw.
bool safetyhelp() {
    const int key = dcalled[8], kind = called[5];
    return key != 1 && (key != 0 || kind == PLAY_DRAW || kind == PLAY_PASS || kind == PLAY_SCREEN);
}

// Linemen who drop go into coverage against a pass or a draw.
bool linedrop() { return called[5] == PLAY_DRAW || called[5] >= PLAY_PASS; }

// finddb with the counts of the front and the safety's help at hand.
short findcover(int dir, const int* npos, bool sfhelp, short* j, short* k) {
    const int c = dcalled[7];
    const bool restricted = zone(c) || (c == MAN_STRONG && dir < 0) || (c == MAN_WEAK && dir > 0);
    static const int order[4] = {1, 0, 3, 2};  // CB, SF, OLB, ILB
    for (int o = 0; o < 4; o++) {
        const int d = order[o];
        if (restricted && (o >= 2 || (o == 1 && !sfhelp))) return 0;
        const int n = npos[d];
        for (int i = 0; i < n; i++) {
            const int place = dir > 0 ? 1 + i : n - i;
            if (bx[d][place] == COVER) {
                *j = static_cast<short>(d);
                *k = static_cast<short>(place);
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------

short getfreeblz(int p) {
    if (p < 1 || p > 6) return 0;
    const int n = frontcount(p - 1);
    short free[10];
    int m = 0;
    for (int k = 1; k <= n; k++) {
        const int code = p * 10 + k;
        if (dcalled[9] != code && dcalled[10] != code && dcalled[11] != code)
            free[m++] = static_cast<short>(code);
    }
    return m ? free[R() % m] : 0;
}

short finddb(int dir, short* j, short* k) {
    int npos[6];
    for (int d = 0; d < 6; d++) npos[d] = frontcount(d);
    return findcover(dir, npos, safetyhelp(), j, k);
}

int fshift(short* used, int i0, int di) { return shiftfrom(used, nullptr, i0, di); }

void sortdm(int d) {
    const int n = ndm[d];
    for (int i = 1; i < n; i++) {
        short x[4];
        copydm(x, dm[d][i]);
        int j = i;
        while (j > 0 && dm[d][j - 1][1] > x[1]) {
            copydm(dm[d][j], dm[d][j - 1]);
            j--;
        }
        copydm(dm[d][j], x);
    }
}

void setfront(short front[2][11]) {
    static short used[2][NPLACE];
    for (auto& lv : used)
        for (short& u : lv) u = -1;
    short place[2][11] = {};
    short yard[11] = {};   // stacking offset of second-level players
    const int F = dcalled[6];
    const bool wide = (F / 5) % 2 == 1;

    // The line.
    const int n = ndm[0];
    if (n == 1) {
        claim(used[0], place[0], 0, 0);
    } else if (n >= 2) {
        int span, base;
        if (!wide)
            span = n == 2 ? 2 : n <= 5 ? 4 : n == 6 ? 5 : 6, base = n == 2 ? -1 : n <= 5 ? -2 : -3;
        else
            span = n == 2 ? 4 : 6, base = n == 2 ? -2 : -3;
        spread(used[0], place[0], 0, n, span, base);
    }

    // The box of the second level.
    const int n1 = ndm[1];
    int hi = -1, lo = -1;
    for (int e = 0; e < n1; e++)
        if (dm[1][e][2] <= 2 && dm[1][e][1] <= 14) hi = e;
    for (int e = 0; e <= hi && lo < 0; e++)
        if (dm[1][e][2] < 3 && dm[1][e][1] > -11) lo = e;
    if (hi < 0 || lo < 0) {
        lo = n1 / 2;
        hi = lo - 1;
    }
    const int m = hi - lo + 1;
    if (m == 1) {
        claim(used[1], place[1], lo, 0);
    } else if (m >= 2) {
        int step, base;
        const int first = dm[1][lo][1], last = dm[1][hi][1];
        if (m == 2)
            step = wide ? 2 : 4, base = wide ? -1 : -2;
        else if (m == 3)
            step = wide ? 4 : 6, base = wide ? -2 : -3;
        else if (first < -5)
            step = m == 4 || last < 10 ? 7 : 8, base = -4;
        else
            step = last < 10 ? 6 : 7, base = -3;
        spread(used[1], place[1], lo, m, step, base);
    }

    // Shift of the line toward or away from the strength.
    switch (F % 5) {
        case 1:
            moveplace(used[0], place[0], 0, 1), moveplace(used[0], place[0], -1, 1);
            moveplace(used[1], place[1], 0, -1), moveplace(used[1], place[1], 1, -1);
            break;
        case 3:
            moveplace(used[0], place[0], 0, -1), moveplace(used[0], place[0], 1, -1);
            moveplace(used[1], place[1], 0, 1), moveplace(used[1], place[1], -1, 1);
            break;
        case 0:
            for (int lv = 0; lv < 2; lv++)
                for (int p = 1; p >= -4; p--) moveplace(used[lv], place[lv], p, 1);
            break;
        case 4:
            for (int lv = 0; lv < 2; lv++)
                for (int p = -1; p <= 4; p++) moveplace(used[lv], place[lv], p, -1);
            break;
        default: break;
    }

    // A linebacker stacked behind a lineman steps one yard aside; the outermost linebackers
    // of the box mark where the players outside it begin.
    int left = -3, right = 3;
    for (int k = lo; k <= hi; k++) {
        const int p = place[1][k];
        if (p <= -4) left = std::min(left, p);
        if (p >= 4) right = std::max(right, p);
        if (p < -4 || p > 4 || used[0][p + MID] < 0) continue;
        if (!wide)
            yard[k] = static_cast<short>(p <= 0 ? -1 : 1);
        else
            yard[k] = static_cast<short>(p <= -1 ? 1 : -1);
    }

    for (int k = 0; k < n; k++) front[0][k] = static_cast<short>(3 * place[0][k]);
    for (int k = lo; k <= hi; k++) front[1][k] = static_cast<short>(3 * place[1][k] + yard[k]);

    // In the -46 looks the outside linebackers line up on one side.
    if (F % 5 == 0 || F % 5 == 4) {
        int got = 0;
        for (int i = 0; i < n1 && got < 2; i++) {
            const int e = F % 5 == 0 ? n1 - 1 - i : i;
            if (dm[1][e][2] != 1 && dm[1][e][2] != -1) continue;
            front[1][e] = static_cast<short>((F % 5 == 0 ? -1 : 1) * (got == 0 ? 9 : 12));
            got++;
        }
    }

    // Players outside the box line up 3 yards apart beyond the outermost linebacker.
    for (int e = lo - 1, i = 1; e >= 0; e--, i++) front[1][e] = static_cast<short>(3 * left - 3 * i);
    for (int e = hi + 1, i = 1; e < n1; e++, i++) front[1][e] = static_cast<short>(3 * right + 3 * i);
}

namespace {

// The alignment by places: what setdplayers works out from the call, the counts of the front
// and the receivers alone, before the players are put in their places. The key holds all it
// reads; a plan depends on nothing else, so the plans stay good from game to game.
struct PlanKey {
    std::int8_t npos[6];   // players of each position in the front
    short call[6];         // dcalled[6], [7], [9..12]: front, coverage, blitzers, cover player
    short wrkey, wrside, swr, wwr;
    std::int8_t sfhelp, linedrop;  // safetyhelp() and linedrop() (the key and the play kind)
};
static_assert(sizeof(PlanKey) == 28, "no padding: keys are compared as bytes");

constexpr int PLANENTRIES = 24;  // eleven players, and the deep ones again in dm group 4
struct Plan {
    PlanKey key;
    std::int8_t coverage;               // dcalled[7] as played
    std::int8_t n[5];                   // entries of each dm group
    std::int8_t total;                  // entries in all
    std::int8_t at[PLANENTRIES];        // where each entry goes: g * 11 + its index in group g
    short e[PLANENTRIES][4];            // the entries, group by group, with place ids
    short mark[6][11];                  // bx
};
// The kept plans, one for each distinct call met (about a thousand over many games), found
// through an open-addressed index of plan numbers. A full store starts afresh.
constexpr int PLANBITS = 12, NSLOTS = 1 << PLANBITS, MAXPLANS = NSLOTS / 2;
std::vector<Plan> plans;
short planat[NSLOTS];  // by hash slot: 1 + the number of the plan found there, 0 for none
bool keeping = true;

void forgetplans() {
    plans.clear();
    for (short& i : planat) i = 0;
}

int placeid(int d, int j) { return d * 11 + j; }

PlanKey plankey(const int* npos) {
    PlanKey k;
    for (int d = 0; d < 6; d++) k.npos[d] = static_cast<std::int8_t>(npos[d]);
    k.call[0] = dcalled[6];
    k.call[1] = dcalled[7];
    for (int i = 2; i < 6; i++) k.call[i] = dcalled[7 + i];
    k.wrkey = wrkey;
    k.wrside = wrside;
    k.swr = SWR;
    k.wwr = WWR;
    k.sfhelp = safetyhelp();
    k.linedrop = linedrop();
    return k;
}

int planslot(const PlanKey& k) {
    std::uint64_t w[4] = {};
    std::memcpy(w, &k, sizeof k);
    std::uint64_t h = 0;
#pragma GCC unroll 4
    for (std::uint64_t x : w) h = (h ^ x) * 0x9E3779B97F4A7C15u;
    return static_cast<int>(h >> (64 - PLANBITS));  // the well-mixed top bits
}

// The alignment of the call into dcalled[7], bx and dm, with place ids for players.
void buildplan(const PlanKey& key, const int* npos) {
    // Duties by place: rushers, coverage candidates.
    int nd[6] = {}, e0 = 0, cc = 0;
    const int blz1 = dcalled[9], blz2 = dcalled[10], blz3 = dcalled[11], cov = dcalled[12];
    for (int d = 0; d < 6; d++)
        for (int j = 1; j <= npos[d]; j++) {
            short& b = bx[d][j];
            b = PLACED;
            const int code = (d + 1) * 10 + j;
            if (code == blz1 || code == blz2 || code == blz3) b = RUSH;
            if (code == cov || (b == PLACED && d < 4)) {
                b = COVER;
                nd[d]++;
                if (d < 2) e0++;
                cc++;
            }
            if (b == PLACED) b = RUSH;
        }

    // The coverage the personnel can play, and how many play deep.
    int c = dcalled[7], L;
    const int M = std::min(cc - 5, e0);
    if (c >= 4 && c <= 8) {
        c = std::max(4, std::min({c, e0 + 4, cc + 1}));
        L = c - 4;
    } else if (c == MAN_STRONG || c == MAN_WEAK) {
        if (e0 == 0 || cc < 6)
            c = 0, L = 0;
        else if (e0 == 1 || cc == 6)
            c = 1, L = 1;
        else
            L = M;
    } else if (c == DOUBLE1 || c == DOUBLE2) {
        if (e0 == 0 || cc < 6) {
            c = 0, L = 0;
        } else {
            L = M;
            if (c == DOUBLE2 && (e0 == 1 || cc == 6)) c = DOUBLE1;
        }
    } else {
        c = std::clamp(c, 0, 3);
        c = std::min(c, e0);
        if (c >= cc - 4) c = cc - 5;
        c = std::max(c, 0);
        L = c;
    }
    dcalled[7] = static_cast<short>(c);

    // Deep players: safeties first, then cornerbacks.
    int deep[2];
    if (nd[0] >= L)
        deep[1] = 0;
    else if (zone(c) && nd[1] > 1 && L == nd[0] + 1 && nd[0] >= 1)
        deep[1] = 2;
    else
        deep[1] = L - nd[0];
    deep[0] = L - deep[1];
    for (int d = 0; d < 2; d++) {
        const int want = deep[d];
        const int u = std::max(0, nd[d] - want);
        int h = u / 2;
        if (u % 2 == 1) {
            if (d == 0)
                h = wrside == 1 && zone(c) ? (u - 1) / 2 : (u + 1) / 2;
            else
                h = wrside == 1 ? (u + 1) / 2 : (u - 1) / 2;
        }
        const int n = npos[d];
        int taken = 0;
        for (int j = 1; j <= n && taken < want; j++) {
            if (bx[d][j] != COVER) continue;
            if (h > 0) {
                h--;
                continue;
            }
            const int x = d == 0 ? j : (n + 1) / 2 < j ? j + 10 : j - 10;
            adddm(3, placeid(d, j), x, 3, 8 + d);
            bx[d][j] = PLACED;
            taken++;
        }
    }
    sortdm(3);
    for (int e = 0; e < ndm[3]; e++)
        dm[3][e][1] = static_cast<short>(
            ndm[3] == 1 ? 0
                        : static_cast<int>((static_cast<double>(e) / (ndm[3] - 1) - 0.5) * 30 + 50.5) - 50);

    // Deep players free of double coverage.
    int start = 0, cnt = ndm[3];
    if (c == DOUBLE2) {
        start = wrkey == 0 ? 2 : wrkey == 3 ? 0 : 1;
        cnt = ndm[3] - 2;
    } else if (c == DOUBLE1) {
        start = wrkey < 2 ? 1 : 0;
        cnt = ndm[3] - 1;
    }
    cnt = std::max(0, std::min(cnt, ndm[3] - start));
    for (int e = 0; e < cnt; e++) copydm(dm[4][e], dm[3][start + e]);
    ndm[4] = static_cast<short>(cnt);

    // Man coverage on the wide receivers, outside in.
    for (int i = 0; i < SWR || i < WWR; i++)
        for (int half = 0; half < 2; half++) {
            const bool strong = (half == 0) == (wrside == 1);
            if (strong ? i >= SWR : i >= WWR) continue;
            short j, k;
            if (!findcover(strong ? 1 : -1, npos, key.sfhelp, &j, &k)) continue;
            adddm(2, placeid(j, k), strong ? 4 * i - 20 : 20 - 4 * i, 2, 8 + j);
            bx[j][k] = PLACED;
        }

    // The line and the second level.
    for (int d = 4; d <= 5; d++) {
        const int n = npos[d];
        for (int j = 1; j <= n; j++) {
            if (bx[d][j] == PLACED) continue;
            const int x = d == 4 ? j : (n + 1) / 2 >= j ? j - 5 : j + 5;
            adddm(0, placeid(d, j), x, bx[d][j] == COVER ? 1 : 0, 8 + d);
        }
    }
    static const int BASE[4] = {10, 15, 0, 5};
    for (int d = 0; d < 4; d++) {
        const int n = npos[d];
        for (int j = 1; j <= n; j++) {
            if (bx[d][j] == PLACED) continue;
            int x = (n + 1) / 2 >= j ? j - BASE[d] : BASE[d] + j;
            if (d == 1 && n % 2 == 1 && wrside == 2 && j == (n + 1) / 2) x = BASE[d] + j;
            int duty = bx[d][j] == RUSH ? 0 : d == 1 ? 3 : 2;
            if (d == 3) duty--;
            adddm(1, placeid(d, j), x, duty, 8 + d);
        }
    }
    sortdm(0);
    sortdm(1);
    short front[2][11] = {};
    setfront(front);
    for (int k = 0; k < ndm[0]; k++) dm[0][k][1] = front[0][k];
    for (int k = 0; k < ndm[1]; k++) dm[1][k][1] = front[1][k];

    // Second-level duties: cover players drop to the coverage group, outside rushers go wide.
    const int lo = ndm[0] ? dm[0][0][1] : 0, hi = ndm[0] ? dm[0][ndm[0] - 1][1] : 0;
    const bool olbup = (dcalled[6] / 10) % 2 == 1;
    for (int e = 0; e < ndm[1]; e++) {
        short& duty = dm[1][e][2];
        const int x = dm[1][e][1];
        if (duty == 3)
            duty = 2;
        else if (duty == 1 && (!olbup || (x > lo && x < hi)))
            duty = 2;
    }
    for (int e = 0; e < ndm[1];) {
        short* p = dm[1][e];
        if (p[2] > 0) {
            adddm(2, p[0], p[1], p[2], p[3]);
            takeout(1, e);
            continue;
        }
        if (p[2] == -1) {
            p[2] = 0;
            int x = p[1];
            if (x < 0 && x >= lo - 2 && x <= lo + 4)
                x = lo - 3;
            else if (x >= 0 && x >= hi - 4 && x <= hi + 2)
                x = hi + 3;
            x = std::clamp(x, -10, 10);
            p[1] = static_cast<short>(x);
            if (x <= lo || x >= hi) {
                adddm(0, p[0], p[1], 0, p[3]);
                takeout(1, e);
                continue;
            }
        }
        e++;
    }

    // Linemen who drop go into coverage against a pass or a draw.
    if (key.linedrop)
        for (int e = 0; e < ndm[0];) {
            if (dm[0][e][2] > 0) {
                adddm(2, dm[0][e][0], dm[0][e][1], dm[0][e][2], dm[0][e][3]);
                takeout(0, e);
                continue;
            }
            e++;
        }
    sortdm(0);
    sortdm(1);
    sortdm(2);
    for (int g = 0; g < 2; g++)
        for (int e = 0; e < ndm[g]; e++) dm[g][e][2] = 0;
}

// Keeps the alignment just built by buildplan in index slot h (a crowded one with more
// entries than a plan holds is simply not kept).
void keepplan(int h, const PlanKey& key) {
    int total = 0;
    for (short n : ndm) total += n;
    if (total > PLANENTRIES) return;
    if (static_cast<int>(plans.size()) >= MAXPLANS) {
        forgetplans();
        h = planslot(key);
    }
    planat[h] = static_cast<short>(plans.size() + 1);
    Plan& plan = plans.emplace_back();
    plan.key = key;
    plan.coverage = static_cast<std::int8_t>(dcalled[7]);
    int i = 0;
    for (int g = 0; g < 5; g++) {
        plan.n[g] = static_cast<std::int8_t>(ndm[g]);
        for (int e = 0; e < ndm[g]; e++, i++) {
            plan.at[i] = static_cast<std::int8_t>(g * 11 + e);
            copydm(plan.e[i], dm[g][e]);
        }
    }
    plan.total = static_cast<std::int8_t>(i);
    std::memcpy(plan.mark, bx, sizeof bx);
}

// The players dealt to their places take the place ids of the alignment just built.
void placeplayers() {
    const short* slot = &bpos[0][0];
    for (int g = 0; g < 5; g++) {
        const int n = ndm[g];
        for (int e = 0; e < n; e++) dm[g][e][0] = slot[dm[g][e][0]];
    }
}

// A call met for the first time (or every call when plans are not kept): its alignment built,
// kept in index slot h, and the players put in their places. Out of line: the snaps that
// reuse a plan stay compact.
[[gnu::cold]] [[gnu::noinline]] void newplan(int h, const PlanKey& key, const int* npos) {
    buildplan(key, npos);
    if (keeping) keepplan(h, key);
    placeplayers();
}

// The alignment of a plan with the players dealt to their places.
void useplan(const Plan& plan) {
    dcalled[7] = plan.coverage;
    std::memcpy(bx, plan.mark, sizeof bx);
    for (int g = 0; g < 5; g++) ndm[g] = plan.n[g];
    // One pass over all the entries (not one per group: fewer loop ends to guess).
    const short* slot = &bpos[0][0];
    short* to = &dm[0][0][0];
    for (int i = 0, n = plan.total; i < n; i++) {
        const short* p = plan.e[i];
        short* q = to + 4 * plan.at[i];
        copydm(q, p);
        q[0] = slot[p[0]];
    }
}

}  // namespace

void setplans(bool keep) {
    keeping = keep;
    forgetplans();
}

void setdplayers(int tm) {
    setabpos(tm);
    for (short& c : ndm) c = 0;
    for (short& c : mcover) c = -1;
    for (short& r : rcvnum) r = -1;
    mzone[0] = 0;
    // Players of each position in the front (neither the counts of the playing order nor the
    // front's own change below).
    int npos[6];
    for (int d = 0; d < 6; d++) npos[d] = frontcount(d);

    // Blitzers and the designated cover player named only by position get their place.
    for (int i = 9; i <= 11; i++) {
        const int code = dcalled[i];
        if (code < 10)
            dcalled[i] = 0;
        else if (code % 10 == 0)
            dcalled[i] = getfreeblz(code / 10);
    }
    {
        const int code = dcalled[12];
        if (code < 10) {
            dcalled[12] = 0;
        } else if (code % 10 == 0) {
            const int p = code / 10;
            const int n = p >= 1 && p <= 6 ? npos[p - 1] : 0;
            dcalled[12] = static_cast<short>(n > 0 ? code + 1 + R() % n : 0);
        }
    }

    // The players as the playing order lists them, dealt to their places.
    short tmp[6][11];
    std::memcpy(tmp, bpos, sizeof tmp);
    setsides(tm, tmp, npos);

    // The alignment by places (worked out once for each distinct call), then the players in
    // their places.
    const PlanKey key = plankey(npos);
    int h = planslot(key);
    const Plan* plan = nullptr;
    for (; planat[h]; h = (h + 1) & (NSLOTS - 1))
        if (std::memcmp(&plans[static_cast<size_t>(planat[h] - 1)].key, &key, sizeof key) == 0) {
            plan = &plans[static_cast<size_t>(planat[h] - 1)];
            break;
        }
    if (keeping && plan) [[likely]]
        useplan(*plan);
    else
        newplan(h, key, npos);
    const int c = dcalled[7];

    // Receiver places of the play's designated players.
    static const short BACKPLACE[7][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0},
                                          {0, 1, 0, 0}, {0, 1, 0, 2}, {0, 0, 2, 1}};
    const int tehalf = (std::clamp<int>(called[3], 0, 2) + 1) / 2;
    for (int i = 0; i < 3; i++) {
        const int code = called[6 + 2 * i];
        if (code == 0) continue;
        short g, e;
        getop(1 - tm, code, &g, &e);
        int place;
        if (g == 1)
            place = e < SWR + tehalf ? e : e + 5 - nom[1];
        else
            place = tehalf + SWR + BACKPLACE[std::clamp<int>(called[1], 0, 6)][std::clamp<int>(e, 0, 3)];
        rcvnum[i] = static_cast<short>(std::clamp(place, 0, 4));
    }

    // Man assignments on a pass: the outside receivers first, never a defender twice.
    if (!zone(c) && called[5] >= PLAY_PASS) {
        const int n2 = ndm[2];
        bool used[11] = {};
        auto give = [&](int r, int idx) {
            if (idx < 0 || idx >= n2 || used[idx]) return;
            mcover[r] = static_cast<short>(idx);
            used[idx] = true;
        };
        if (c == MAN_STRONG) {
            for (int r = 0; r < 3; r++) give(r, r);
        } else if (c == MAN_WEAK) {
            give(4, n2 - 1);
            give(3, n2 - 2);
        } else {
            give(0, 0);
            give(4, n2 - 1);
            give(1, 1);
            give(3, n2 - 2);
            give(2, 2);
        }
        // Linebackers and linemen on a tight end or back who is not in the pattern read the play.
        if (called[5] == PLAY_PASS || called[5] == PLAY_PLAYACTION)
            for (int r = SWR; r <= 4 - WWR; r++) {
                const int idx = mcover[r];
                if (idx < 0 || r == rcvnum[0] || r == rcvnum[1] || r == rcvnum[2]) continue;
                const short* p = dm[2][idx];
                if (p[3] <= 9) continue;
                int duty = (p[2] > 1) + 1;
                if (called[5] == PLAY_PLAYACTION && !(R() % 100 < att(tm, p[0])[6])) duty = (p[2] > 1) + 2;
                adddm(1, p[0], p[1], duty, p[3]);
                removekeep(2, idx);
                for (short& mc : mcover)
                    if (mc > idx) mc--;
                mcover[r] = -1;
            }
        sortdm(1);
    }
    // The coverage players without a man play zones underneath. Bit e + 1 of man: coverage
    // player e has a man (bit 0: a receiver without one); written out, the loop ends cost more.
    static_assert(sizeof mcover / sizeof mcover[0] == 5);
    const unsigned man = 1u << (mcover[0] + 1) | 1u << (mcover[1] + 1) | 1u << (mcover[2] + 1) |
                         1u << (mcover[3] + 1) | 1u << (mcover[4] + 1);
    int nz = 0;
    for (unsigned free = ~(man >> 1) & ((1u << ndm[2]) - 1); free; free &= free - 1)
        mzone[++nz] = static_cast<short>(std::countr_zero(free));
    mzone[0] = static_cast<short>(nz);
}
