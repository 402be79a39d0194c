#include "football/personnel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "base/attrib.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/align.h"
#include "football/drive.h"
#include "football/gamestate.h"

namespace {

constexpr int NOPLAY = -30000;  // freshness of a player who may not play
constexpr int MAXLIST = 10;     // players kept in one position's playing order

// Situational specialty bit (pltype.spec) of each game situation.
constexpr int SITBIT[6] = {0x20, 0x01, 0x02, 0x04, 0x08, 0x10};

// Tailbacks and fullbacks a backfield set needs.
constexpr int SETBACKS[7][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 1}, {2, 1}, {1, 2}};

// Where a short position borrows from, in order. The offense's first three sources of the
// running backs and receivers are the borrowing rules proper; the rest (and the sources of the
// quarterback and the line) only fill a position no regular source can, so that eleven always
// take the field.
constexpr int OFF_SRC[8][7] = {
    {POS_TB, POS_WR, POS_FB, POS_TE, POS_OT, POS_OG, POS_C},   // QB
    {POS_FB, POS_WR, POS_TE, POS_QB, POS_OG, POS_OT, POS_C},   // TB
    {POS_TB, POS_TE, POS_WR, POS_QB, POS_OG, POS_OT, POS_C},   // FB
    {POS_TE, POS_TB, POS_FB, POS_QB, POS_OT, POS_OG, POS_C},   // WR
    {POS_WR, POS_FB, POS_TB, POS_OT, POS_OG, POS_C, POS_QB},   // TE
    {POS_OG, POS_OT, POS_TE, POS_FB, POS_TB, POS_WR, POS_QB},  // C
    {POS_OT, POS_C, POS_TE, POS_FB, POS_TB, POS_WR, POS_QB},   // OG
    {POS_OG, POS_C, POS_TE, POS_FB, POS_TB, POS_WR, POS_QB}};  // OT
constexpr bool OFF_BORROWS[8] = {false, true, true, true, true, false, false, false};
constexpr int OFF_NSRC = 3;

// Defensive positions 0..5 = SF, CB, ILB, OLB, DT, DE.
constexpr int DEF_SRC[6][5] = {{1, 3, 2, 5, 4}, {0, 3, 2, 5, 4}, {3, 5, 0, 4, 1},
                               {2, 0, 5, 4, 1}, {5, 2, 3, 0, 1}, {4, 2, 3, 0, 1}};

// Position weighting of the attributes in play: the attributes a position does not use count
// less (x -= x/n; 0 none).
constexpr short ATTCUT[16][7] = {
    {6, 3, 4, 0, 0, 2, 0}, {6, 3, 0, 4, 2, 2, 0}, {3, 6, 4, 2, 0, 0, 0}, {0, 2, 4, 0, 2, 2, 0},
    {3, 6, 2, 4, 0, 0, 0}, {2, 0, 4, 2, 0, 0, 0}, {2, 0, 4, 2, 0, 0, 0}, {2, 0, 4, 2, 0, 0, 0},
    {0, 2, 0, 0, 2, 2, 0}, {0, 2, 0, 0, 2, 2, 0}, {3, 6, 0, 4, 4, 4, 0}, {6, 3, 0, 4, 4, 4, 0},
    {2, 0, 0, 2, 0, 0, 0}, {2, 0, 0, 2, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}};

// x / n truncated toward zero, without a division, for |x| < 65536, given m = ceil(2^32 / n);
// m = 0 gives 0. (Exact: the rounding up of m adds less than |x| / 2^32 < 1 / n.)
constexpr int divby(int x, std::uint32_t m) {
    const std::uint32_t ax = static_cast<std::uint32_t>(x < 0 ? -x : x);
    const int q = static_cast<int>((static_cast<std::uint64_t>(ax) * m) >> 32);
    return x < 0 ? -q : q;
}
constexpr std::uint32_t divisor(int n) {
    return n > 0 ? static_cast<std::uint32_t>(((std::uint64_t{1} << 32) + n - 1) / n) : 0;
}

// ATTCUT's n as divby multipliers (0 where the attribute counts in full).
constexpr auto CUTM = [] {
    std::array<std::array<std::uint32_t, 7>, 16> m{};
    for (int pos = 0; pos < 16; pos++)
        for (int k = 0; k < 7; k++) m[pos][k] = divisor(ATTCUT[pos][k]);
    return m;
}();

// Training bonuses: {attribute, training area, divisor}, twice per position.
constexpr short BONUS[16][2][3] = {
    {{3, 0, 4}, {4, 0, 4}}, {{2, 1, 4}, {3, 0, 8}}, {{2, 1, 4}, {3, 0, 8}}, {{2, 1, 8}, {3, 0, 4}},
    {{2, 1, 8}, {3, 0, 4}}, {{4, 0, 6}, {5, 1, 6}}, {{4, 0, 6}, {5, 1, 6}}, {{4, 0, 6}, {5, 1, 6}},
    {{2, 3, 8}, {3, 2, 4}}, {{2, 3, 8}, {3, 2, 4}}, {{2, 3, 4}, {3, 2, 4}}, {{2, 3, 4}, {3, 2, 4}},
    {{4, 2, 6}, {5, 3, 6}}, {{4, 2, 6}, {5, 3, 6}}, {{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}};
// BONUS's divisors as divby multipliers (0: no bonus, which adds 0).
constexpr auto BONUSM = [] {
    std::array<std::array<std::uint32_t, 2>, 16> m{};
    for (int pos = 0; pos < 16; pos++)
        for (int j = 0; j < 2; j++) m[pos][j] = divisor(BONUS[pos][j][2]);
    return m;
}();
// (divby is exact for every value a short can hold and every divisor of the tables)
constexpr bool divbyexact() {
    for (int n : {2, 3, 4, 6, 8})
        for (int x = -32768; x <= 32767; x++)
            if (divby(x, divisor(n)) != x / n) return false;
    for (int x = -32768; x <= 32767; x += 97)
        if (divby(x, divisor(0)) != 0) return false;
    return true;
}
static_assert(divbyexact());

// One player of a position's playing order while it is being built.
struct Entry {
    short slot;
    int r;          // freshness after the bench penalty
    bool spec;      // situational specialist
    bool inorder;   // may take the field in this order
};

int sidechoice(int tm, int k) {
    const int s = SIDES[tm][k];
    return s ? s % 2 : R() % 2;
}

// Moves an in-order entry toward the front past every entry that is not in order or is less
// fresh, for entries from..n (1-based); it never moves in front of entry lo.
void insertion(Entry* e, int lo, int from, int n) {
    for (int i = from; i <= n; i++) {
        if (!e[i].inorder) continue;
        const Entry x = e[i];
        int j = i;
        while (j > lo && (!e[j - 1].inorder || e[j - 1].r < x.r)) {
            e[j] = e[j - 1];
            j--;
        }
        e[j] = x;
    }
}

// x cut off at cap, in whole points.
inline int truncmin(float x, float cap) { return static_cast<int>(std::min(x, cap)); }

// Freshness of a player who may play (game index g): the fewer fatigue points, the higher.
inline int fresh(int g) {
    const int f = truncmin(ftg[g], 1.0e8f) + truncmin(ftg2[g], 1.0e8f);
    return 900000 / (f + 900);
}

// Orders entries lo..hi of a playing order by freshness r, the fittest first, the earlier on
// ties (slot moves with r).
inline void sortfresh(int* r, short* slot, int lo, int hi) {
    for (int i = lo + 1; i <= hi; i++) {
        const int x = r[i];
        const short sx = slot[i];
        int j = i;
        for (; j > lo && r[j - 1] < x; j--) {
            r[j] = r[j - 1];
            slot[j] = slot[j - 1];
        }
        r[j] = x;
        slot[j] = sx;
    }
}

// plainorderpos in general (any number competing, some who may not play).
[[gnu::noinline]] void generalorderpos(int side, const short (&from)[11], short (&to)[11], int code,
                                       int need, int outmask, int pen) {
    // (the settings read before the list is written: the compiler must assume they may alias)
    const bool anyout = GS.posout[side][code] & outmask;
    const int sides = SIDES[side][code];
    std::memcpy(to, from, sizeof to);
    const int n = from[0];
    short* slot = to;
    int r[MAXLIST + 1];
    int k = 0;  // the players competing for the places
    if (!anyout) {
        k = std::min(need + 1, n);
        if (k < 2) return;
        for (int i = 1; i <= k; i++) r[i] = fresh(gidx(side, from[i])) - (i - 1) * pen;
    } else {
        int cut = need + 1;  // a player who may not play adds one
        for (int j = 0; k < n && k < cut;) {
            k++;
            if (slotout[side][from[k]] & outmask) {
                r[k] = NOPLAY;
                cut++;
            } else {
                r[k] = fresh(gidx(side, from[k])) - j++ * pen;
            }
        }
    }
    if ((sides == 1 || sides == 2) && need > 0 && need < n) {
        for (;;) {
            int worst = 1;
            for (int i = 2; i <= need; i++)
                if (r[i] < r[worst]) worst = i;
            int best = need + 1;
            for (int i = need + 2; i <= k; i++)
                if (r[best] < r[i]) best = i;
            if (r[best] <= r[worst]) break;
            std::swap(r[best], r[worst]);
            std::swap(slot[best], slot[worst]);
        }
        sortfresh(r, slot, need + 1, k);
    } else {
        sortfresh(r, slot, 1, k);
    }
    if (!anyout) return;
    int m = 0;
    while (m < k && r[m + 1] != NOPLAY) m++;
    if (m == k)
        while (m < n && !(slotout[side][to[m + 1]] & outmask)) m++;
    to[0] = static_cast<short>(m);
}

// The usual playing order of a position (no situational specialist of the situation at it;
// in a blowout no specialist at all) from its roster-order list `from` into `to`; pen: the
// bench penalty per place (none in a blowout). The first players up to
// need + 1 who may play (and those who may not among them), each less the bench penalty of
// his place among those who may play, are ordered by freshness: the fittest first, the
// earlier on ties, those who may not play last. When the position keeps its sides, the
// fittest of the reserves among them instead takes the exact place of the least fresh
// starter he beats, as long as one does. The other players follow in roster order; the
// order ends before the first player who may not play. (orderpos gives the same for such a
// list.) outmask: the slotout bits that keep a player off in this game.
inline void plainorderpos(int side, const short (&from)[11], short (&to)[11], int code, int need,
                          int outmask, int pen) {
    const int n = from[0], k = std::min(need + 1, n);  // k: the players competing for the places
    if (k > 3 || (GS.posout[side][code] & outmask)) {
        generalorderpos(side, from, to, code, need, outmask, pen);
        return;
    }
    // The usual small cases written out (the same steps as generalorderpos's).
    const int sides = SIDES[side][code];
    std::memcpy(to, from, sizeof to);
    if (k < 2) return;
    short* slot = to;
    const int r1 = fresh(gidx(side, from[1])), r2 = fresh(gidx(side, from[2])) - pen;
    if (k == 2) {  // two competitors (kept sides or not): the fresher first
        if (r2 > r1) std::swap(slot[1], slot[2]);
        return;
    }
    const int r3 = fresh(gidx(side, from[3])) - 2 * pen;
    if ((sides == 1 || sides == 2) && need < n) {  // two places (need 2), one reserve
        const int worst = r2 < r1 ? 2 : 1;
        if (r3 > (worst == 2 ? r2 : r1)) std::swap(slot[3], slot[worst]);
        return;
    }
    int v[4] = {0, r1, r2, r3};  // the three by freshness, the earlier on ties
    const auto before = [&](int i) {  // entry i + 1 goes before entry i when fresher
        if (v[i] >= v[i + 1]) return false;
        std::swap(v[i], v[i + 1]);
        std::swap(slot[i], slot[i + 1]);
        return true;
    };
    before(1);
    if (before(2)) before(1);
}

// The playing order of one position: list[0] players in list[1..] (roster order on entry),
// `need` of them take the field; code = the position code (bench and side settings).
[[gnu::noinline]] void orderpos(int side, short* list, int code, int need, int sitbit, bool specialists) {
    const int n = list[0];
    if (n <= 0) return;
    const bool blown = blow[side] != 0;
    const int outmask = red ? 3 : 1;
    const int pen = blown ? 0 : 75 * BENCH[side][code];  // a blowout has no bench penalty
    Entry e[MAXLIST + 1];
    // The order of the bench penalty (seq): the situational specialists, then the others, each
    // in roster order.
    int seq[MAXLIST];
    int k = 0;
    for (int i = 1; i <= n; i++) {
        const bool spec = specialists && (slotspec[side][list[i]] & sitbit);
        e[i] = {list[i], 0, spec, false};
        if (spec) seq[k++] = i;
    }
    for (int i = 1; i <= n; i++)
        if (!e[i].spec) seq[k++] = i;
    // In that order each player who may play takes the next penalty; the first need + 1 are in
    // the order, and each one among them who may not play lets one more in.
    bool anyout = false;  // somebody may not play
    int cut = need + 1;
    for (int q = 0, j = 0; q < n; q++) {
        Entry& x = e[seq[q]];
        x.inorder = q < cut || (blown && (slotspec[side][x.slot] & 0x3F));
        if (slotout[side][x.slot] & outmask) {
            x.r = NOPLAY;
            anyout = true;
            if (q < cut) cut++;
        } else {
            x.r = fresh(gidx(side, x.slot)) - j++ * pen;
        }
    }

    const int sides = SIDES[side][code];
    if ((sides == 1 || sides == 2) && need > 0 && need < n) {
        // Keep the sides: a fresher reserve takes the exact place of the starter he replaces.
        for (;;) {
            bool allin = true;
            for (int i = 1; i <= need; i++) allin = allin && e[i].inorder;
            int worst = 0;
            for (int i = 1; i <= need; i++)
                if ((allin || !e[i].inorder) && (worst == 0 || e[i].r < e[worst].r)) worst = i;
            int best = need + 1;
            for (int i = need + 2; i <= n; i++)
                if (e[i].inorder && (!e[best].inorder || e[best].r < e[i].r)) best = i;
            if (e[best].r <= e[worst].r) break;
            std::swap(e[best], e[worst]);
        }
        insertion(e, need + 1, need + 2, n);
    } else if (n > 1) {
        insertion(e, 1, 2, n);
    }
    int m = anyout ? 0 : n;
    while (m < n && e[m + 1].r != NOPLAY) m++;
    list[0] = static_cast<short>(m);
    for (int i = 1; i <= m; i++) list[i] = e[i].slot;
}

// Moves the first player beyond the needs of list `from` to the end of list `to`.
void borrow(short* to, short* from, int fromneed) {
    const short s = from[fromneed + 1];
    for (int i = fromneed + 1; i < from[0]; i++) from[i] = from[i + 1];
    from[0]--;
    to[++to[0]] = s;
}

// True when slot s of the side is in one of the n lists.
bool listed(short (*lists)[11], int n, int s) {
    for (int p = 0; p < n; p++)
        for (int i = 1; i <= lists[p][0]; i++)
            if (lists[p][i] == s) return true;
    return false;
}

// Last resort for a position no regular source can fill: a player of the side's roster who is
// in no list of the unit, those who may play first, kickers last.
void fillshort(int side, short (*lists)[11], int nlists, int pos, int need) {
    const tmtype& team = TEAMS[tmnum[side]];
    for (int pass = 0; pass < 3 && lists[pos][0] < need; pass++)
        for (int s = 1; s <= team.roster[0] && lists[pos][0] < need; s++) {
            const pltype& p = PLAYERS[team.roster[s]];
            const bool ok = playOK(team.roster[s]) != 0;
            const bool kicker = p.pos >= POS_PK;
            if ((pass == 0 && (!ok || kicker)) || (pass == 1 && !ok)) continue;
            if (listed(lists, nlists, s)) continue;
            lists[pos][++lists[pos][0]] = static_cast<short>(s);
        }
}

// The slotout bits of the players of poslist[side][pos] ORed.
byte listout(int side, int pos) {
    const short* l = poslist[side][pos];
    byte out = 0;
    for (int i = 1; i <= l[0]; i++) out = static_cast<byte>(out | slotout[side][l[i]]);
    return out;
}

// The side's position lists and slot positions made afresh (see makeposlists).
[[gnu::noinline]] void newposlists(int side) {
    const tmtype& team = TEAMS[tmnum[side]];
    bookunitsnaps(side);  // (the snaps counted so far belong to the units as they were)
    for (auto& l : poslist[side]) l[0] = 0;
    for (auto& u : unitslots[side]) u[0] = 0;
    for (int s = 1; s <= team.roster[0]; s++) {
        const int pos = PLAYERS[team.roster[s]].pos;
        slotpos[side][s] = static_cast<byte>(pos);
        slotspec[side][s] = PLAYERS[team.roster[s]].spec;
        slotstatus(side, s);
        if (unitpos(pos)) {
            short* u = unitslots[side][pos <= POS_OT ? 0 : 1];
            u[++u[0]] = static_cast<short>(s);
        }
        short* l = poslist[side][std::min(pos, 15)];
        if (pos < 16 && l[0] < MAXLIST) l[++l[0]] = static_cast<short>(s);
    }
    posteam[side] = static_cast<short>(tmnum[side] + 1);
    poscount[side] = static_cast<short>(team.roster[0]);
    for (int pos = 0; pos < 16; pos++) {
        const short* l = poslist[side][pos];
        byte spec = 0;
        for (int i = 1; i <= l[0]; i++) spec = static_cast<byte>(spec | slotspec[side][l[i]]);
        GS.posspec[side][pos] = spec;
        GS.posout[side][pos] = listout(side, pos);
    }
}

// The side's position lists and slot positions, once per game.
inline void makeposlists(int side) {
    if (posteam[side] != tmnum[side] + 1 || poscount[side] != TEAMS[tmnum[side]].roster[0])
        newposlists(side);
}

// The playing orders of one unit: nlists positions with codes first..first+nlists-1.
void buildorders(int side, short (*lists)[11], int nlists, int first, const int* need, int sit,
                 bool qbrule) {
    const int bit = SITBIT[std::clamp(sit, 0, 5)];
    makeposlists(side);
    const bool blown = blow[side] != 0;
    const int outmask = red ? 3 : 1;
    for (int p = 0; p < nlists; p++) {
        const short(&l)[11] = poslist[side][first + p];
        const bool specialists = !(qbrule && p == 0);
        // (in a blowout every specialist is in the order: the usual order has none)
        const int specbits = blown ? 0x3F : specialists ? bit : 0;
        if (!(GS.posspec[side][first + p] & specbits)) {
            const int pen = blown ? 0 : 75 * BENCH[side][first + p];
            plainorderpos(side, l, lists[p], first + p, need[p], outmask, pen);
        } else {
            std::copy_n(l, l[0] + 1, lists[p]);
            orderpos(side, lists[p], first + p, need[p], bit, specialists);
        }
    }
}

void clearom() { std::memset(om, 0, sizeof om); }

// Slot i of position pos's playing order (a roster too small to fill it repeats a player).
short aslot(int pos, int i) {
    const int n = apos[pos][0];
    if (n <= 0) return apos[0][0] > 0 ? apos[0][1] : 1;
    return apos[pos][std::min(i, n)];
}

void putom(int g, int e, short slot, int x) {
    om[g][e][0] = slot;
    om[g][e][1] = 0;
    om[g][e][2] = static_cast<short>(x);
}

// Game attribute k of slot p of a side at fatigue fat (pattrib with the part no game changes
// taken from attbase).
inline short gattrib(const pltype& pl, short* base, int k, int fat) {
    if (base[k] == 0) base[k] = static_cast<short>(pattrib_base(&pl, k, 2) + 1);
    return pattrib_from(&pl, k, base[k] - 1, fat);
}
short gattrib(int side, int p, int k, int fat) {
    return gattrib(sideplr(side, p), attbase[gidx(side, p)], k, fat);
}

// The wear factor of a snap for a player of stamina st (out of 500: stamina softens it).
inline float wearof(float st) { return 1.1f - st / 500.0f; }

// Stamina (game attribute 7) of slot p of a side at no fatigue, worked out afresh (and kept
// in fitness when it may be).
[[gnu::noinline]] float newstamina(int side, int p) {
    // (slotout tells a hurt player once the side's lists are made)
    if (posteam[side] != tmnum[side] + 1 || !realslot(side, p) || (slotout[side][p] & 1))
        return gattrib(side, p, 7, 0);
    short& f = fitness[gidx(side, p)];
    if (f == 0) {
        f = static_cast<short>(gattrib(side, p, 7, 0) + 1);
        GS.wear[gidx(side, p)] = wearof(f - 1);
    }
    return f - 1;
}

// Stamina of slot p of a side at no fatigue: a sound player's, once known, from fitness
// (only a real slot's sound player has it kept, and an injury clears it: slotstatus).
inline float stamina(int side, int p) {
    const short f = fitness[gidx(side, p)];
    if (f != 0 && p > 0) return f - 1;
    return newstamina(side, p);
}

// The wear factor of a snap for slot p of a side: a sound player's, once known, from wear.
inline float snapwear(int side, int p) {
    const int g = gidx(side, p);
    return fitness[g] != 0 && p > 0 ? GS.wear[g] : wearof(newstamina(side, p));
}

// True when the attributes in play of game index g still stand at his fatigue now (fat):
// they were worked out within 30 points of it.
inline bool attstand(int g, int& fat) {
    const float f = ftg[g] + ftg2[g];
    fat = truncmin(f, 32767.0f);
    const short was = ATT[g][7];  // the fatigue they were worked out at, -1 none yet
    return was >= 0 && std::abs(fat - was) <= 29;
}

void newatt(int side, int agg, int p, int g, int fat);

// The player takes the field for this snap. (In a game that counts, marking him as having
// played once is enough: nothing else changes his redshirt marks during a game.)
inline void onfield(int side, int slot, int agg) {
    PPBOX[side][slot][11] += 1;
    PPBOX[side][slot][13] = 1;
    const int g = gidx(side, slot);
    int fat;
    if (!attstand(g, fat)) newatt(side, agg, slot, g, fat);
    if (!GS.marked[side][slot]) {
        markplayed(side, slot);
        GS.marked[side][slot] = red != 0;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Playing orders.

namespace {
// Short running backs and receivers borrow from their regular sources.
[[gnu::noinline]] void borrowbacks(const int* need) {
    for (int pos = POS_TB; pos <= POS_TE; pos++)
        while (apos[pos][0] < need[pos]) {
            int src = -1;
            for (int k = 0; k < OFF_NSRC && src < 0; k++)
                if (apos[OFF_SRC[pos][k]][0] > need[OFF_SRC[pos][k]]) src = OFF_SRC[pos][k];
            if (src < 0) break;
            borrow(apos[pos], apos[src], need[src]);
        }
}

// A position still short takes a spare from any position, then anybody left.
[[gnu::noinline]] void fillshortoffense(int tm, const int* need) {
    for (int pos = 0; pos < 8; pos++) {
        for (int k = OFF_BORROWS[pos] ? OFF_NSRC : 0; k < 7 && apos[pos][0] < need[pos]; k++) {
            const int src = OFF_SRC[pos][k];
            while (apos[pos][0] < need[pos] && apos[src][0] > need[src])
                borrow(apos[pos], apos[src], need[src]);
        }
        if (apos[pos][0] < need[pos]) fillshort(tm, apos, 8, pos, need[pos]);
    }
}
}  // namespace

void setaapos(int tm) {
    const int set = std::clamp<int>(called[1], 0, 6), te = std::clamp<int>(called[3], 0, 2);
    int need[8] = {1, SETBACKS[set][0], SETBACKS[set][1], std::max(0, 5 - te - (set + 1) / 2), te,
                   1, 2, 2};
    if (osit == 0)
        for (int k = 0; k < 8; k++) {
            npf[tm][k][0] = static_cast<short>(npf[tm][k][0] + need[k]);
            npf[tm][k][1] = static_cast<short>(npf[tm][k][1] + 1);
        }
    buildorders(tm, apos, 8, POS_QB, need, osit, true);
    // (no borrowing at all unless a position is short: the quarterback's place below never
    // makes one short)
    bool shortpos = false;
    for (int pos = 0; pos < 8; pos++) shortpos |= apos[pos][0] < need[pos];

    if (shortpos) [[unlikely]]
        borrowbacks(need);

    // The quarterback in the game stays in while he may play.
    if (CURRQB > 0 && CURRQB <= TEAMS[tmnum[tm]].roster[0] && playOK(slotplr(tm, CURRQB))) {
        short* qb = apos[0];
        int at = 0;
        for (int i = 1; i <= qb[0]; i++)
            if (qb[i] == CURRQB) at = i;
        if (at == 0) at = qb[0] < MAXLIST ? ++qb[0] : qb[0];
        for (int i = at; i > 1; i--) qb[i] = qb[i - 1];
        qb[1] = CURRQB;
    } else {
        CURRQB = apos[0][0] > 0 ? apos[0][1] : 0;
    }

    if (shortpos) [[unlikely]]
        fillshortoffense(tm, need);
}

namespace {
// The defensive positions left short by their playing orders borrow from their neighbours,
// then from anybody left; the orders are cut to the numbers needed.
[[gnu::noinline]] void shortdefense(int tm, const int* need) {
    for (int d = 0; d < 6; d++)
        while (bpos[d][0] < need[d]) {
            int src = -1;
            for (int k = 0; k < 5 && src < 0; k++)
                if (bpos[DEF_SRC[d][k]][0] > need[DEF_SRC[d][k]]) src = DEF_SRC[d][k];
            if (src < 0) break;
            borrow(bpos[d], bpos[src], need[src]);
        }
    for (int d = 0; d < 6; d++) {
        if (bpos[d][0] < need[d]) fillshort(tm, bpos, 6, d, need[d]);
        // Only a roster of fewer than eleven players leaves a position short.
        if (bpos[d][0] >= need[d]) bpos[d][0] = static_cast<short>(need[d]);
    }
}
}  // namespace

void setabpos(int tm) {
    int need[6];
    for (int d = 0; d < 6; d++) need[d] = std::clamp<int>(dcalled[d], 0, MAXLIST);
    if (dsit == 0)
        for (int d = 0; d < 6; d++) {
            npf[tm][8 + d][0] = static_cast<short>(npf[tm][8 + d][0] + need[d]);
            npf[tm][8 + d][1] = static_cast<short>(npf[tm][8 + d][1] + 1);
        }
    buildorders(tm, bpos, 6, POS_SF, need, dsit, false);
    // (no borrowing at all unless a position is short)
    bool shortpos = false;
    for (int d = 0; d < 6; d++) shortpos |= bpos[d][0] < need[d];
    if (shortpos) [[unlikely]] {
        shortdefense(tm, need);
        return;
    }
    for (int d = 0; d < 6; d++) bpos[d][0] = static_cast<short>(std::min<int>(bpos[d][0], need[d]));
}

// ---------------------------------------------------------------------------------------
// The offensive formation.

namespace {
// The om entry {group, index} of the player with play code pl (tailbacks 1x, fullbacks 2x,
// receivers counted from the strong side 3x, from the weak side 4x; anything else the
// quarterback), worked out as plain selections: the codes of a call vary play to play.
struct OmEntry {
    int g, e;
};
inline OmEntry omentry(int pl) {
    const bool coded = pl >= 10 && pl <= 49;
    const int kind = coded ? pl / 10 : 0, n = pl % 10;
    const int set = called[1];
    // per kind: none, tailback (after the fullbacks of the set), fullback, strong-side
    // receiver (past the tight ends once beyond the strong side), weak-side receiver
    const int es[5] = {0, n + (set >= 3) + (set > 5), n, n - 1 + (n - 1 >= SWR ? called[3] : 0),
                       SWR - 1 + n};
    const int g = kind >= 3 ? 1 : 2;
    return {g, std::clamp(es[kind], 0, std::max(0, nom[g] - 1))};
}
}  // namespace

void setoplayers(int tm) {
    setaapos(tm);
    clearom();
    const int set = std::clamp<int>(called[1], 0, 6);
    const int backs = (set + 1) / 2;

    // Line: tackles outside, guards inside them, the center over the ball.
    nom[0] = 5;
    const int st = sidechoice(tm, POS_OT);
    putom(0, 4 - 4 * st, aslot(POS_OT, 1), 0);
    putom(0, 4 * st, aslot(POS_OT, 2), 0);
    const int sg = sidechoice(tm, POS_OG);
    putom(0, 3 - 2 * sg, aslot(POS_OG, 1), 0);
    putom(0, 2 * sg + 1, aslot(POS_OG, 2), 0);
    putom(0, 2, aslot(POS_C, 1), 0);
    for (int e = 0; e < 5; e++) om[0][e][2] = static_cast<short>(3 * e - 6);

    // Backfield: the quarterback, then fullbacks, then tailbacks.
    nom[2] = static_cast<short>(1 + backs);
    putom(2, 0, aslot(POS_QB, 1), 0);
    switch (set) {
        case 1: putom(2, 1, aslot(POS_TB, 1), 0); break;
        case 2: putom(2, 1, aslot(POS_FB, 1), 0); break;
        case 3:
            putom(2, 1, aslot(POS_FB, 1), -3);
            putom(2, 2, aslot(POS_TB, 1), 3);
            break;
        case 4:
            putom(2, 1, aslot(POS_FB, 1), 0);
            putom(2, 2, aslot(POS_TB, 1), 0);
            break;
        case 5: {
            putom(2, 1, aslot(POS_FB, 1), 0);
            const int s = sidechoice(tm, POS_TB);
            putom(2, 2, aslot(POS_TB, 2 - s), -3);
            putom(2, 3, aslot(POS_TB, 1 + s), 3);
            break;
        }
        case 6: {
            const int s = sidechoice(tm, POS_FB);
            putom(2, 1, aslot(POS_FB, 1 + s), -3);
            putom(2, 2, aslot(POS_FB, 2 - s), 0);
            putom(2, 3, aslot(POS_TB, 1), 0);
            break;
        }
        default: break;
    }

    // Receivers: strong-side wide receivers outside in, the tight ends, weak-side receivers.
    nom[1] = static_cast<short>(5 - backs);
    const int te = std::clamp<int>(called[3], 0, nom[1]);
    const int w = nom[1] - te;
    int weak;
    if (w % 2 == 0)
        weak = called[2] == 1 && w > 1 ? w / 2 - 1 : called[2] == 2 && w > 1 ? w / 2 + 1 : w / 2;
    else
        weak = called[2] == 2 ? (w + 1) / 2 : (w - 1) / 2;
    if (weak == 0 && w > 0 && te < 2) weak = 1;
    WWR = static_cast<short>(weak);
    SWR = static_cast<short>(w - weak);
    const int sw = sidechoice(tm, POS_WR);
    int next = 1;
    for (int i = 0; i < SWR || i < WWR; i++)
        for (int half = 0; half < 2; half++) {
            const bool strong = (half == 0) == (sw == 1);
            if (strong && i < SWR) putom(1, i, aslot(POS_WR, next++), 4 * i - 20);
            if (!strong && i < WWR) putom(1, nom[1] - 1 - i, aslot(POS_WR, next++), 20 - 4 * i);
        }
    if (te == 1) {
        putom(1, SWR, aslot(POS_TE, 1), -9);
    } else if (te == 2) {
        const int s = sidechoice(tm, POS_TE);
        putom(1, SWR, aslot(POS_TE, 2 - s), -9);
        putom(1, SWR + 1, aslot(POS_TE, 1 + s), 9);
    }

    // The three designated players' assignments (a code of 9 or less designates nobody: his
    // entry keeps its value).
    for (int k = 6; k <= 10; k += 2) {
        const OmEntry o = omentry(called[k]);
        short& as = om[o.g][o.e][1];
        as = called[k] > 9 ? static_cast<short>(called[k + 1] + 1) : as;
    }
}

void setom(int, int pl, int as) {
    const OmEntry o = omentry(pl);
    om[o.g][o.e][1] = static_cast<short>(as);
}

// ---------------------------------------------------------------------------------------
// The snap.

namespace {

// The players of both sides on the field for a snap, each unit as one flat list (built once,
// read by taking the field and by the wear of the snap).
struct SnapLists {
    // The offense's slots in group order 0, 1, 2: the five linemen, then the nom[1] receivers,
    // then the nom[2] backs (always eleven).
    short off[11];
    // The defense's slots in dm group order 0..3; room for four full groups (each group is
    // copied whole, the next one written over its unused end).
    short def[4 * 11];
    int ndef01;  // those of dm groups 0 and 1
    int ndef;
};

void makesnaplists(SnapLists& L) {
    for (int e = 0; e < 5; e++) L.off[e] = om[0][e][0];
    // receivers; the backs fill the last 6 - n1 places (setoplayers makes nom[1] + nom[2]
    // six, with two to five receivers)
    const int n1 = nom[1];
#pragma GCC unroll 6
    for (int i = 0; i < 6; i++) {
        const bool rcv = i < n1;
        L.off[5 + i] = om[rcv ? 1 : 2][rcv ? i : std::min(i - n1, 4)][0];
    }
    int n = 0;
    for (int g = 0; g < 4; g++) {
        if (g == 2) L.ndef01 = n;
#pragma GCC unroll 11
        for (int e = 0; e < 11; e++) L.def[n + e] = dm[g][e][0];
        n += ndm[g];
    }
    L.ndef = n;
}

// Per-snap fatigue and playing time of the players of the lists; tm the offense.
[[gnu::noinline]] void wearsnap(int tm, const SnapLists& L) {
    for (int s = 0; s < 2; s++) {
        const int side = s == 0 ? tm : 1 - tm;
        if (blow[side]) continue;
        ptp[side][0][2] += 1;
        makeposlists(side);
        // (the offense's unit for the ball, else the defense's: every player of it who may
        // earn playing time counts the snap, booked later by bookunitsnaps)
        GS.unitsnaps[side][s] += 1;
    }
    // Wear of the snap: stamina softens it.
    auto tire = [](int side, int slot, float m) {
        ftg2[gidx(side, slot)] += snapwear(side, slot) * m;
        short* pt = ptp[side][slot];
        pt[1] = static_cast<short>(pt[1] + 2 * (pt[0] == 0));
    };
    const int d = 1 - tm;
    const int roster = TEAMS[tmnum[tm]].roster[0];
    const int backs = 5 + nom[1];  // where the backs start
    // linemen 2.5, receivers and backs 2, a quarterback in the backfield 0.25 (the wear picked
    // by indexing: which entry is the quarterback varies play to play)
    static constexpr float OFFWEAR[11][2] = {{2.5f, 0.25f}, {2.5f, 0.25f}, {2.5f, 0.25f},
                                             {2.5f, 0.25f}, {2.5f, 0.25f}, {2.0f, 0.25f},
                                             {2.0f, 0.25f}, {2.0f, 0.25f}, {2.0f, 0.25f},
                                             {2.0f, 0.25f}, {2.0f, 0.25f}};
    for (int i = 0; i < 11; i++) {
        const int s = L.off[i];
        if (s <= 0) continue;
        const int pos = s <= roster ? slotpos[tm][s] : GS.nobody.pos;
        const bool qb = (i >= backs) & (pos == POS_QB);
        tire(tm, s, OFFWEAR[i][qb]);
    }
    // wear of the defenders of dm groups 2 and 3, of 0 and 1 (more on a run)
    const float defwear[2] = {2.5f, ptype == 1 ? 3.5f : 2.5f};
    for (int i = 0; i < L.ndef; i++) {
        const int s = L.def[i];
        if (s <= 0) continue;
        tire(d, s, defwear[i < L.ndef01]);
    }
}

}  // namespace

void setplayers(int tm) {
    const int d = 1 - tm;
    setoplayers(tm);
    setdplayers(d);
    SnapLists L;
    makesnaplists(L);
    const int ao = packed_hund4(TEAMS[tmnum[tm]].misc);
    const int ad = std::min(4, packed_ones(TEAMS[tmnum[d]].misc));
    // The offense takes the field in group order 1, 2, 0 (the receivers and backs, then the
    // line), the defense in dm group order.
    static constexpr int FIELDORDER[11] = {5, 6, 7, 8, 9, 10, 0, 1, 2, 3, 4};
    for (int i : FIELDORDER) onfield(tm, L.off[i], ao);
    for (int i = 0; i < L.ndef; i++) onfield(d, L.def[i], ad);
    wearsnap(tm, L);
}

// ---------------------------------------------------------------------------------------
// Attributes in play and fatigue.

const short* posslots(int tm, int pos) {
    makeposlists(tm);
    return poslist[tm][std::clamp(pos, 0, 15)];
}

short playOK(int p) {
    const pltype& pl = PLAYERS[p];
    if (red && (pl.red & RED_SHIRT)) return 0;
    return pl.health == 0 ? 1 : 0;
}

void slotstatus(int side, int slot) {
    if (!realslot(side, slot)) return;
    const pltype& pl = PLAYERS[slotplr(side, slot)];
    slotout[side][slot] = static_cast<byte>((pl.health != 0 ? 1 : 0) | (pl.red & RED_SHIRT ? 2 : 0));
    if (pl.health != 0) fitness[gidx(side, slot)] = 0;  // a hurt player's stamina is not kept
    if (posteam[side] == tmnum[side] + 1) {
        const int pos = std::min<int>(slotpos[side][slot], 15);
        GS.posout[side][pos] = listout(side, pos);
    }
}

short ghppos(int tm, int pos, int s) {
    const tmtype& team = TEAMS[tmnum[tm]];
    int first = 0;
    for (int i = 1; i <= team.roster[0]; i++) {
        const pltype& p = PLAYERS[team.roster[i]];
        if (p.pos != pos || !playOK(team.roster[i])) continue;
        if (!s || (p.spec & s)) return static_cast<short>(i);
        if (!first) first = i;
    }
    return static_cast<short>(first);
}

namespace {

// The attributes in play of slot p of a side (game index g) worked out afresh at fatigue fat.
// (Kept out of getatt, so that the usual case of attributes still good costs no more than
// the fatigue check.)
[[gnu::noinline]] void newatt(int side, int agg, int p, int g, int fat) {
    // (worked out in a local copy with the player's cuts read once: the compiler must assume
    // that a store into the game state may change the player record or the settings)
    const pltype& pl = sideplr(side, p);
    short* base = attbase[g];
    if (base[0] == 0) {  // (the seven are worked out together, once a game or after an injury)
        pattrib_bases(&pl, 2, base);
        for (int k = 0; k < 7; k++) base[k] = static_cast<short>(base[k] + 1);
    }
    const AttribCuts cuts = attrib_cuts(&pl);
    const int pos = std::min<int>(pl.pos, 15);
    short A[7];
    if (!cuts.half && !cuts.quarter && !cuts.hurt) {
#pragma GCC unroll 7
        for (int k = 0; k < 7; k++) A[k] = pattrib_cut({}, k, base[k] - 1, fat);
    } else {
        for (int k = 0; k < 7; k++) A[k] = pattrib_cut(cuts, k, base[k] - 1, fat);
    }
    const int d = (R() % 2 + 3 * agg - 6) / 2;
    A[1] = static_cast<short>(std::max(0, A[1] + d));
    A[6] = static_cast<short>(A[6] + coh[side]);
    // Position weighting: the attributes a position does not use count less (ATTCUT).
#pragma GCC unroll 7
    for (int k = 0; k < 7; k++) A[k] = static_cast<short>(A[k] - divby(A[k], CUTM[pos][k]));
    for (int j = 0; j < 2; j++) {
        const short* b = BONUS[pos][j];
        A[b[0]] = static_cast<short>(A[b[0]] + divby(train[side][b[1]], BONUSM[pos][j]));
    }
    A[6] = static_cast<short>(A[6] + train[side][5] / 4);
    // The crowd lifts the home side and weighs on the visitors (by a draw of tenths).
    static constexpr double TENTHS[10] = {0 * 0.1, 1 * 0.1, 2 * 0.1, 3 * 0.1, 4 * 0.1,
                                          5 * 0.1, 6 * 0.1, 7 * 0.1, 8 * 0.1, 9 * 0.1};
    if (htm == 0) {
        const int sign = side == 0 ? 1 : -1;
        for (int k = 2; k <= 6; k++) {
            const int v = static_cast<int>(TENTHS[R() % 10] + A[k] * static_cast<double>(hca) * 0.0078);
            A[k] = static_cast<short>(A[k] + sign * v);
        }
    }
    std::copy_n(A, 7, ATT[g]);
    ATT[g][7] = static_cast<short>(fat);
}

}  // namespace

void getatt(int side, int agg, int p) {
    const int g = gidx(side, p);
    int fat;
    if (!attstand(g, fat)) newatt(side, agg, p, g, fat);
}

void plfat(int tm, int p, float r) {
    const int g = gidx(tm, p);
    const float st = stamina(tm, p);
    const float l = 1.167f - st / 300.0f;
    ftg[g] += l * 25.0f * r;
    ftg2[g] += (l - train[tm][4] * 0.01f) * 3.0f * r;
}

void allfat(int tm) {
    SnapLists L;
    makesnaplists(L);
    wearsnap(tm, L);
}

void bookunitsnaps(int side) {
    for (int u = 0; u < 2; u++) {
        short& n = GS.unitsnaps[side][u];
        if (n == 0) continue;
        const short* unit = unitslots[side][u];
        for (int k = 1; k <= unit[0]; k++) {
            short* pt = ptp[side][unit[k]];
            if (pt[0] == 0) pt[2] = static_cast<short>(pt[2] + 2 * n);
        }
        n = 0;
    }
}

namespace {
// Recovery of short-term fatigue b over a stoppage (half = t / 2, twice = 2 t), for one player
// or, with F a vector of four floats, for four at once (same steps, value by value).
template <class F>
inline F recover(F b, F half, F twice) {
    const F cut = b > half ? b - half : F{};
    return b > twice ? b * 0.75f : cut;
}
typedef float Four __attribute__((vector_size(16)));

// Recovery over a stoppage for game indices from..to-1, four at a time, then one by one.
void recoverrun(int from, int to, float half, float twice) {
    const Four h4 = {half, half, half, half}, t4 = {twice, twice, twice, twice};
    int g = from;
    for (; g + 4 <= to; g += 4) {
        // (most players carry no short-term fatigue, and a stoppage leaves 0 at 0)
        std::uint64_t bits[2];
        std::memcpy(bits, ftg + g, sizeof bits);
        if ((bits[0] | bits[1]) == 0) continue;
        Four b;
        std::memcpy(&b, ftg + g, sizeof b);
        b = recover(b, h4, t4);
        std::memcpy(ftg + g, &b, sizeof b);
    }
    for (; g < to; g++) ftg[g] = recover(ftg[g], half, twice);
}
}  // namespace

void rest(int amount) {
    const float half = amount / 2.0f, twice = 2.0f * amount;
    if (amount < 0) {
        recoverrun(2, NGIDX, half, twice);
        return;
    }
    // Only the players of the two rosters (and side 1's stand-in slot 0) are ever charged
    // short-term fatigue; every other game index stays at 0, which a stoppage leaves at 0
    // (so each side's run may as well go on to a whole group of four).
    const auto four = [](int k) { return (k + 3) / 4 * 4; };
    const int n0 = TEAMS[tmnum[0]].roster[0], n1 = TEAMS[tmnum[1]].roster[0];
    recoverrun(gidx(0, 1), std::min(gidx(0, 1) + four(n0), gidx(1, 0)), half, twice);
    recoverrun(gidx(1, 0), std::min(gidx(1, 0) + four(n1 + 1), NGIDX), half, twice);
}
