#include "football/defcall.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/rnd.h"
#include "football/drive.h"
#include "football/gamestate.h"
#include "football/playbook.h"

short WRMASK = 63;

const char* const coverstr[13] = {"0-man",  "1-man",  "2-man",  "3-man",      "0-zone",
                                  "1-zone", "2-zone", "3-zone", "4-zone",     "man-strong",
                                  "man-weak", "double-1", "double-2"};

namespace {

constexpr int NBUILTIN = 9;
constexpr int HAILPKG = 6;   // built-in package against the desperation pass
constexpr int FAKEPKG = 8;   // built-in package against fake kicks (and the hurry-up default)
constexpr int MAXBOOK = 25;  // packages a situation's playbook can hold

const char* const POSN[6] = {"SF", "CB", "ILB", "OLB", "DT", "DE"};

int builtin() { return 55 * NTEAMS; }
int npkgs() { return 55 * NTEAMS + NBUILTIN; }

// Play pl of package pk; a package without plays reads as an all-zero play.
const byte* dplay_of(int pk, int pl) {
    static const dplaytype none = {};
    if (pk < 0 || pk >= npkgs()) return none;
    const dpkgtype& p = dpkglist[pk];
    if (!p.p || pl < 0 || pl >= p.np) return none;
    return p.p[pl];
}

const dpkgtype& curpkg() {
    static const dpkgtype none = {};
    return dpkg >= 0 && dpkg < npkgs() ? dpkglist[dpkg] : none;
}

int lead(int side) { return sc[side] - sc[1 - side]; }

// a when c holds, otherwise b, chosen by a bit mask: for choices that go either way from snap
// to snap (the compiler makes jumps of a plain choice of floats).
float pick(bool c, float a, float b) {
    const std::uint32_t keep_b = static_cast<std::uint32_t>(c) - 1u;
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(a) & ~keep_b) |
                                (std::bit_cast<std::uint32_t>(b) & keep_b));
}

bool zonecode(int c) { return c >= 4 && c <= 8; }

// The parts of a packed setting byte v, looked up rather than divided out in the hot loops:
// its ones, tens and hundreds parts.
struct Packed {
    byte ones, tens, hund;
};
constexpr auto PACKED = [] {
    std::array<Packed, 256> t{};
    for (int v = 0; v < 256; v++)
        t[static_cast<size_t>(v)] = {static_cast<byte>(packed_ones(v)), static_cast<byte>(packed_tens(v)),
                                     static_cast<byte>(packed_hund4(v))};
    return t;
}();

// The red zone of a definition value x (0..4) and whether long yardage is off inside it: the
// line of the two narrow definitions is pulled back, and only a wide one rules long yardage
// out, unless the offense is chasing the game.
struct RedZone {
    bool in;
    bool suppress;
};
RedZone redzone(int x, int offlead) {
    const bool in = yd >= redline(x);
    return {in, in && x >= 2 && !(offlead < -3 && q > 2)};
}

// Expected run, the best guess and the playbook key for the snap.
void runexpect(int tm) {
    const int def = 1 - tm;
    const int f = std::clamp<int>(oform, 0, NFORM - 1);
    const float n = ostats[tm][f][0], r = ostats[tm][f][1];
    static const float prior[6] = {2.0f, 2.5f, 1.0f, 2.0f, 2.5f, 1.5f};
    erun = std::clamp(((r + prior[std::clamp<int>(dsit, 0, 5)]) / (n + 4.0f) - 0.5f) * 3.0f, -1.0f, 1.0f);
    dkeyg = static_cast<short>(erun <= -0.5f ? 2 : erun >= 0.5f ? 1 : 0);
    const int K = TEAMS[tmnum[def]].sits[std::clamp<int>(dsit, 0, 5)][2];
    const int dl = lead(def);
    int key;
    if (dl < -14 || (q == 3 && t < 901 && dl < -8) || (q == 3 && t < 601 && dl < 0))
        key = packed_hund(K);
    else if (dl > 8 || (q == 3 && t < 901 && dl > 0))
        key = packed_tens(K);
    else
        key = K % 10;
    if (key > 3) key = 0;  // not a key the editor offers
    if (key == 1)
        erun = std::max(erun, 0.2f);
    else if (key == 2)
        erun = std::min(erun, -0.2f);
    else if (key == 3)
        key = dkeyg;
    dkey = static_cast<short>(key);
}

const char* stunttext() {
    if (!dcalled[13]) return "";
    return dcalled[8] == 1 ? ", run stunt" : dcalled[8] == 2 ? ", pass stunt" : ", line stunt";
}

void showcall() {
    if (show == 1)
        con_printf(" Defense: %s, %s coverage%s\n", dpkgstr, coverstr[std::clamp<int>(dcalled[7], 0, 12)],
                   stunttext());
}

// Wide receivers of the offense's formation.
int wrcount() {
    return std::clamp(5 - called[3] - (called[1] + 1) / 2, 0, 5);
}

// The defense's amounts of a special call, from the situation's zone, blitz and stunt bytes.
void specialamounts(int def, bool hail) {
    const byte* S = TEAMS[tmnum[def]].sits[std::clamp<int>(dsit, 0, 5)];
    float a[3];
    for (int j = 0; j < 3; j++) {
        const int v = S[3 + j];
        const int b = std::min(4, packed_ones(v)), c = packed_tens(v), r = packed_hund4(v);
        a[j] = hail ? b * 0.25f * c * 0.5f * (2.0f - r * 0.5f) : b * 0.25f * ((c - 2) * ssit * 0.25f + 1.0f);
        a[j] = std::clamp(a[j], 0.0f, 1.0f);
    }
    zamt = a[0];
    bamt = a[1];
    samt = a[2];
}

// The weights w of the playbook lines cand[0..nc) (use settings fr by line) from the score
// factors y and the run factors z of their use codes: as set (stage 0), with the score factor
// eased (1), or both eased (2). Whether any weight is positive. (One copy for every stage.)
[[gnu::noinline]] bool weighlines(const byte* fr, const int* cand, int nc, const float* y, const float* z,
                                  int stage, float* w) {
    bool any = false;
    for (int i = 0; i < nc; i++) {
        const Packed& p = PACKED[fr[cand[i]]];
        const float f = p.ones, yy = y[p.tens], zz = z[p.hund];
        switch (stage) {
            case 0: w[i] = f * yy * zz; break;
            case 1: w[i] = (yy + 0.5f) * f * zz; break;
            default: w[i] = std::max(0.0f, (zz + 0.5f) * (yy + 0.5f) * f); break;
        }
        any = any || w[i] > 0;
    }
    return any;
}

void computerdef(int tm) {
    const int def = 1 - tm;
    const tmtype& D = TEAMS[tmnum[def]];
    const int s = std::clamp<int>(dsit, 0, 5);
    const short* bk = D.dplaybk[s];
    const int cnt = std::clamp<int>(bk[0], 0, MAXBOOK);
    if (cnt == 0) {
        dpkg = static_cast<short>(builtin());
        dform = 0;
        setdcalled(tm, -1);
        showcall();
        return;
    }
    const int mask = 1 << wrcount();
    float y[5], z[5];
    const bool blowout = blow[def];
#pragma GCC unroll 5
    for (int u = 0; u < 5; u++) {
        y[u] = blowout ? 1.0f : 1.0f + (u - 2) * ssit * 0.23f;
        z[u] = 1.0f + (u - 2) * erun * 0.5f;
    }
    y[4] = pick(ssit < 0, 0.0f, y[4]);  // the defense leads: no catch-up packages
    y[0] = pick(ssit > 0, 0.0f, y[0]);  // it trails
    z[0] = pick(erun > 0.5f, 0.0f, z[0]);
    z[4] = pick(erun < -0.5f, 0.0f, z[4]);

    int cand[MAXBOOK];
    float w[MAXBOOK];
    int nc = 0;
    for (int k = 1; k <= cnt; k++) {  // (written in place and counted only when it fits)
        cand[nc] = k;
        nc += (D.dplaywr[s][k] & mask) != 0;
    }
    const byte* fr = D.dplayfr[s];
    bool any = false;
    for (int stage = 0; stage < 3 && nc > 0 && !any; stage++) any = weighlines(fr, cand, nc, y, z, stage, w);
    if (!any) {
        // Nothing fits the receivers: every package of the situation.
        nc = 0;
        for (int k = 1; k <= cnt; k++) cand[nc++] = k;
        any = weighlines(fr, cand, nc, y, z, 2, w);
    }
    if (!any)
        for (int i = 0; i < nc; i++) w[i] = 1.0f;  // all at frequency 0: a uniform pick
    float m = 0.001f;
    for (int i = 0; i < nc; i++) m = std::max(m, w[i]);
    int i;
    for (;;) {
        i = R() % nc;
        const bool pass = w[i] * 100.0f / m >= R() % 100;
        if (pass && w[i] > 0) break;
    }
    const int k = cand[i];
    dform = dflookup[def][s][k - 1];
    dpkg = bk[k];
    setdcalled(tm, -1);
    showcall();
}

// Line k of situation s of team t fits the receiver mask of the lists.
bool fitsmask(int t, int s, int k) { return (TEAMS[t].dplaywr[s][k] & WRMASK) != 0; }

// A human coach calls the defense in game control (out of line: the computer calls nearly all).
[[gnu::cold]] [[gnu::noinline]] void humandef(int tm, int pat) {
    const int def = 1 - tm;
    const int team = tmnum[def];
    const tmtype& D = TEAMS[team];
    const int s = std::clamp<int>(dsit, 0, 5);
    const int cnt = std::clamp<int>(D.dplaybk[s][0], 0, MAXBOOK);
    register_dplay_lists();
    startscrn(tm);
    static const char* const downs[4] = {"First down, ", "Second down, ", "Third down, ", "Fourth down, "};
    if (pat)
        con_print("Point after attempt.\n\n");
    else
        con_printf("%s%d yards to go.\n\n", downs[std::clamp<int>(ko, 1, 4) - 1], tg);
    PAUSE();
    if (cnt == 0) {
        computerdef(tm);
        return;
    }
    const int w = wrcount();
    WRMASK = static_cast<short>(1 << w);
    int fit = 0, first = 0;
    for (int k = 1; k <= cnt; k++)
        if (fitsmask(team, s, k)) {
            fit++;
            if (!first) first = k;
        }
    if (fit == 0) {
        // No package of the situation is meant for this many receivers: offer them all.
        WRMASK = 63;
        fit = cnt;
        first = 1;
    }
    char title[160];
    int k = first;
    if (fit <= 1) {
        std::snprintf(title, sizeof title, "%s: Select defense play (%s vs. %d WR set)", D.name,
                      dpkglist[D.dplaybk[s][k]].n, w);
    } else {
        std::snprintf(title, sizeof title, "%s: Select defense package vs. %d WR set", D.name, w);
        const int c = menu2(LT_DBOOK + s, team, title, 0, nullptr, nullptr);
        if (c >= 1 && c <= cnt) k = c;
        std::snprintf(title, sizeof title, "%s: Select defense play", D.name);
    }
    WRMASK = static_cast<short>(1 << w);
    dpkg = D.dplaybk[s][k];
    dform = dflookup[def][s][k - 1];
    const int pl = menu2(LT_DPLAYS, team, title, 0, nullptr, nullptr);
    setdcalled(tm, pl - 1);
    // the play is told on the status screen, not over the list it was chosen from
    startscrn(tm);
    if (pat)
        con_print("Point after attempt.\n\n");
    else
        con_printf("%s%d yards to go.\n\n", downs[std::clamp<int>(ko, 1, 4) - 1], tg);
}

int rushers(const byte* b) {
    const byte* f = curpkg().f;
    int n = f[4] + f[5];
    for (int i = 2; i <= 4; i++)
        if (b[i] >= 10) n++;
    if (b[5] >= 10) n--;
    return n;
}

bool zoneplay(const byte* b) { return zonecode(b[0]); }
bool blitzplay(const byte* b) {
    const byte* f = curpkg().f;
    const int n = rushers(b);
    return !zoneplay(b) && n >= 5 && n > f[4] + f[5];
}
bool zblitzplay(const byte* b) {
    if (blitzplay(b)) return false;
    const byte* f = curpkg().f;
    const int n = rushers(b);
    if (n < 4 || n < f[4] + f[5]) return false;
    if (zoneplay(b)) return b[2] >= 10 || b[3] >= 10 || b[4] >= 10;
    return b[5] >= 10;
}

// What each play is, as the automatic choice sorts them: a kind 0..7 of these bits.
enum : byte { ZONE = 1, BLITZ = 2, ZBLITZ = 4 };
// Sets of kinds (bit k: kind k) the choice narrows the plays down with.
constexpr byte kinds_where(bool (*pred)(int)) {
    byte m = 0;
    for (int k = 0; k < 8; k++)
        if (pred(k)) m = static_cast<byte>(m | 1 << k);
    return m;
}
constexpr byte ZONES = kinds_where([](int k) { return (k & ZONE) != 0; });
constexpr byte MANS = kinds_where([](int k) { return (k & ZONE) == 0; });
constexpr byte BLITZES = kinds_where([](int k) { return (k & BLITZ) != 0; });
constexpr byte ZBLITZES = kinds_where([](int k) { return (k & ZBLITZ) != 0; });
constexpr byte PLAINS = kinds_where([](int k) { return (k & (BLITZ | ZBLITZ)) == 0; });
constexpr byte PLAINZONES = kinds_where([](int k) { return (k & ZONE) && !(k & ZBLITZ); });

// What the automatic play choice needs of a package, worked out once for it: each play's kind
// and pair of use codes, the kinds found among the plays of each pair, and the package's own
// settings as the call reads them. Kept by package number with a copy of the plays and
// settings it was worked out from, so an edited or reloaded package is worked out afresh.
struct PackagePlays {
    int pk = -1, np = 0;
    byte f[9] = {};
    dplaytype plays[256];
    byte kind[256];      // each play's kind
    byte pair[256];      // each play's use pair a1 * 5 + a2
    int npairs = 0;
    byte pairs[25];      // the use pairs of the package's plays
    byte codes[25][2];   // the two use codes of each of them
    byte kinds[25];      // the kinds of the plays of each use pair
    short front[7];      // dcalled[0..6]: the counts of each position and the front
    bool illegal;        // ILLEGALD of the package
    byte use[3][3];      // zone, blitz, stunt: the package's base, score and down codes (5: the
                         // situation's)
};
PackagePlays packageplays[16];

// Works out K afresh for package pk (P, np plays). Out of line: a package is met again far
// more often than first.
[[gnu::cold]] [[gnu::noinline]] void workplays(PackagePlays& K, int pk, const dpkgtype& P, int np) {
    K = PackagePlays{};
    K.pk = pk;
    K.np = np;
    std::memcpy(K.f, P.f, sizeof K.f);
    if (np > 0) std::memcpy(K.plays, P.p, static_cast<size_t>(np) * sizeof(dplaytype));
    const int front = P.f[4] + P.f[5];
    for (int i = 0; i < np; i++) {
        const byte* b = P.p[i];
        // (zoneplay, blitzplay and zblitzplay in one go; rushers() of this package)
        const int n = front + (b[2] >= 10) + (b[3] >= 10) + (b[4] >= 10) - (b[5] >= 10);
        const bool z = zonecode(b[0]);
        const bool bl = !z && n >= 5 && n > front;
        const bool zb = !bl && n >= 4 && n >= front &&
                        (z ? b[2] >= 10 || b[3] >= 10 || b[4] >= 10 : b[5] >= 10);
        K.kind[i] = static_cast<byte>((z ? ZONE : 0) | (bl ? BLITZ : 0) | (zb ? ZBLITZ : 0));
        const int q = packed_tens(b[6]) * 5 + packed_hund4(b[6]);
        if (!K.kinds[q]) {
            K.codes[K.npairs][0] = static_cast<byte>(q / 5);
            K.codes[K.npairs][1] = static_cast<byte>(q % 5);
            K.pairs[K.npairs++] = static_cast<byte>(q);
        }
        K.kinds[q] = static_cast<byte>(K.kinds[q] | 1 << K.kind[i]);
        K.pair[i] = static_cast<byte>(q);
    }
    for (int i = 0; i < 7; i++) K.front[i] = P.f[i];
    K.illegal = P.f[0] + P.f[1] > 6 || P.f[2] > 2 || P.f[3] > 2 || P.f[5] < 2;
    for (int j = 0; j < 3; j++) {
        const int pv = j == 0 ? P.f[7] : j == 1 ? P.f[8] : -1;
        K.use[j][0] = static_cast<byte>(pv >= 0 ? pv % 6 : 5);
        K.use[j][1] = static_cast<byte>(pv >= 0 ? (pv / 6) % 6 : 5);
        K.use[j][2] = static_cast<byte>(pv >= 0 ? (pv / 36) % 6 : 5);
    }
}

const PackagePlays& playsof(int pk, const dpkgtype& P, int np) {
    PackagePlays& K = packageplays[pk % 16];
    if (K.pk == pk && K.np == np && std::memcmp(K.f, P.f, sizeof K.f) == 0 &&
        (np == 0 || std::memcmp(K.plays, P.p, static_cast<size_t>(np) * sizeof(dplaytype)) == 0)) [[likely]]
        return K;
    workplays(K, pk, P, np);
    return K;
}

// The use multiplier 0..2 of a package or play from its two factors, d by the score (its use
// code a1) and e by the down (its use code a2).
[[gnu::always_inline]] inline float usemult(float d, float e, int simp) {
    if (simp) return std::min(2.0f, d * e);
    if ((d == 0 && e < 2) || (e == 0 && d < 2)) return 0;
    if ((d == 2 && e > 0) || (e == 2 && d > 0)) return 2;
    if (d <= 1 && e <= 1) return d * e;
    if (d >= 1 && e >= 1) return 2 - (2 - d) * (2 - e);
    return d + e - 1;
}

// The factors of every use code 0..4 in the situation at hand (ssit, erun), worked out once for
// a call: they stay put through it. A package or play meant to be used less in the present
// score or down gets a factor below 1, never in it 0; the full form (simp 0) doubles one meant
// for the other extreme, the plain form (simp 1) does not.
struct UseFactors {
    float d[2][5], e[2][5];  // [simp][use code]
    UseFactors() {
        const bool leads = ssit < 0, trails = ssit > 0, pass = erun < 0, run = erun > 0;
#pragma GCC unroll 5
        for (int a = 0; a < 5; a++) {
            d[1][a] = 1.0f + ssit * 0.25f * (a - 2);
            e[1][a] = 1.0f + erun * 0.5f * (a - 2);
        }
        d[1][4] = pick(leads, 0.0f, d[1][4]);
        d[1][0] = pick(trails, 0.0f, d[1][0]);
        e[1][4] = pick(pass, 0.0f, e[1][4]);
        e[1][0] = pick(run, 0.0f, e[1][0]);
        std::memcpy(d[0], d[1], sizeof d[0]);
        std::memcpy(e[0], e[1], sizeof e[0]);
        d[0][4] = pick(trails, 2.0f, d[0][4]);
        d[0][0] = pick(leads, 2.0f, d[0][0]);
        e[0][4] = pick(run, 2.0f, e[0][4]);
        e[0][0] = pick(pass, 2.0f, e[0][0]);
    }
    float mult(int a1, int a2, int simp) const { return usemult(d[simp][a1], e[simp][a2], simp); }
};

// Zone, blitz and stunt amounts of the snap (package settings, situation settings, learning).
void amounts(int def, const PackagePlays& K, const UseFactors& F) {
    const int s = std::clamp<int>(dsit, 0, 5);
    const byte* S = TEAMS[tmnum[def]].sits[s];
    // The call alteration: how far what has worked in this game replaces the settings.
    const float M = packed_hund4(S[6]) / 12.0f;
    const short (*E)[2] = dpeff[def][s];
    const bool learned = E[0][0] > 0 && E[0][1] > 0;
    float amt[3];
    for (int j = 1; j <= 3; j++) {
        const Packed& sv = PACKED[S[2 + j]];
        const byte* u = K.use[j - 1];
        const int z0 = u[0], z1 = u[1], z2 = u[2];
        float value;
        if (z0 < 5) {
            value = z0 * 0.25f;
        } else {
            float L = 0.5f;  // no usable record: as if the option did as well as the rest
            if (learned && E[j][1] > 0)
                L = (static_cast<float>(E[j][0]) / E[j][1]) / E[0][0] * E[0][1] - 0.5f;
            L = std::clamp(L, 0.0f, 1.0f);
            value = (1.0f - M) * 0.25f * std::min<int>(4, sv.ones) + M * L;
        }
        const int c = z1 == 5 ? sv.tens : std::min(4, z1);
        const int r = z2 == 5 ? sv.hund : std::min(4, z2);
        const float G = F.mult(c, r, 0);
        if (j == 1)
            amt[0] = G <= 1.0f ? G * value : 1.0f - (1.0f - value) * (2.0f - G);
        else
            amt[j - 1] = std::min(1.0f, G * value);
    }
    zamt = amt[0];
    bamt = amt[1];
    samt = amt[2];
}

// The automatic play choice inside package dpkg (K: its plays; np > 0).
int autoplay(const dpkgtype& P, const PackagePlays& K, const UseFactors& F) {
    const int np = K.np;
    // A play is in the running while its weight is positive (the use multiplier of its pair)
    // and its kind is still allowed by the zone, blitz and zone-blitz decisions.
    float mult[25];
    byte found = 0;  // the kinds of the plays with a positive weight
    for (int k = 0; k < K.npairs; k++) {
        const int q = K.pairs[k];
        mult[q] = F.mult(K.codes[k][0], K.codes[k][1], 1);
        found = static_cast<byte>(found | (K.kinds[q] & -static_cast<int>(mult[q] > 0)));
    }
    byte allowed = 0xff;
    auto anyof = [&](byte kinds) { return (found & allowed & kinds) != 0; };
    auto keep = [&](byte kinds) { allowed &= kinds; };
    if (anyof(0xff)) {
        // Zone or man.
        if (anyof(ZONES) && anyof(MANS)) {
            if (R() % 1000 < 1000.0f * zamt)
                keep(ZONES);
            else
                keep(MANS);
        }
        // Blitz or not.
        const int r = R() % 1000;
        const bool blitz = 1000.0f * bamt > r;
        if (!anyof(ZONES)) {
            const bool mb = anyof(BLITZES), zl = anyof(ZBLITZES), pl = anyof(PLAINS);
            if (mb && (zl || pl)) {
                if (blitz) {
                    if (R() % 6 == 0 && zl)
                        keep(ZBLITZES);
                    else
                        keep(BLITZES);
                } else {
                    if (pl)
                        keep(PLAINS);
                    else
                        keep(ZBLITZES);
                }
            } else if (!mb && zl && pl) {
                if (blitz)
                    keep(ZBLITZES);
                else
                    keep(PLAINS);
            }
        } else {
            if (anyof(ZBLITZES) && anyof(PLAINZONES)) {
                if (1000.0f * bamt > R() % 1000)
                    keep(ZBLITZES);
                else
                    keep(PLAINZONES);
            }
        }
    }
    const bool positive = anyof(0xff);
    for (;;) {
        const int i = R() % np;
        if (positive) {
            const float m = mult[K.pair[i]];
            if (!((m > 0) & (allowed >> K.kind[i] & 1))) continue;  // (one test, not two)
            const float w = m * (PACKED[K.plays[i][6]].ones + 1) * 10.0f;
            if (w >= R() % 50) return i;
        } else if (R() % 5 <= P.p[i][6] % 10) {
            return i;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The in-game lists: playbook lines of a situation (only lines meant for WRMASK) and the plays
// of the package being called.

template <int S>
int build_book(int t, int* items, int cap) {
    if (t < 0 || t >= TNTEAMS) return 0;
    const int cnt = std::clamp<int>(TEAMS[t].dplaybk[S][0], 0, MAXBOOK);
    int n = 0;
    for (int k = 1; k <= cnt && n < cap; k++)
        if (fitsmask(t, S, k)) items[n++] = k;
    return n;
}

template <int S>
void book_text(int item, int t, char* line, int cap) {
    const tmtype& T = TEAMS[t];
    const int fr = T.dplayfr[S][item];
    const int pk = T.dplaybk[S][item];
    std::snprintf(line, static_cast<size_t>(cap), "%2d %s, catchup use %d, vs run use %d", fr % 10,
                  pk >= 0 && pk < npkgs() ? dpkglist[pk].n : "", packed_tens(fr) + 1, packed_hund(fr) + 1);
}

int book_line(int item) { return item; }

int build_plays(int, int* items, int cap) {
    const dpkgtype& P = curpkg();
    const int np = P.p ? P.np : 0;
    int n = 0;
    for (int i = 0; i < np && n < cap; i++) items[n++] = i;
    return n;
}

void play_text(int item, int, char* line, int cap) { dplayline(dpkg, item, line, cap); }

// Team t's defensive packages that hold plays, then (for the list of everything the team may
// call) the built-in ones.
int build_pkgs(int t, int* items, int cap, bool builtins) {
    int e = 0;
    if (t >= 0 && t < NTEAMS)
        for (int i = t * 55; i < (t + 1) * 55 && e < cap; i++)
            if (dpkglist[i].np > 0) items[e++] = i;
    if (builtins)
        for (int i = 0; i < NBUILTIN && e < cap; i++) items[e++] = builtin() + i;
    return e;
}
int build_pkgs_all(int t, int* items, int cap) { return build_pkgs(t, items, cap, true); }
int build_pkgs_own(int t, int* items, int cap) { return build_pkgs(t, items, cap, false); }
void pkg_text(int item, int, char* line, int cap) {
    std::snprintf(line, static_cast<size_t>(cap), "%s", dpkglist[item].n);
}
int pkg_result(int item) { return item + 1; }

// A defender code as the play line writes it: " SF 1", or " CB" for any of them.
void appenddef(char* str, int cap, int code) {
    const int pos = code / 10 - 1, units = code % 10;
    const char* name = pos >= 0 && pos < 6 ? POSN[pos] : "??";
    const size_t n = std::strlen(str);
    if (units)
        std::snprintf(str + n, static_cast<size_t>(cap) - n, " %s %d", name, units);
    else
        std::snprintf(str + n, static_cast<size_t>(cap) - n, " %s", name);
}

void append(char* str, int cap, const char* text) {
    const size_t n = std::strlen(str);
    std::snprintf(str + n, static_cast<size_t>(cap) - n, "%s", text);
}

// A defender code in the play's name: "OLB" when the package has one, "OLB2", or "OLB?".
void appendname(char* str, int cap, const byte* f, int code) {
    const int pos = code / 10 - 1, units = code % 10;
    const size_t n = std::strlen(str);
    if (pos < 0 || pos > 5) {
        std::snprintf(str + n, static_cast<size_t>(cap) - n, "??");
    } else if (f[pos] < 2) {
        std::snprintf(str + n, static_cast<size_t>(cap) - n, "%s", POSN[pos]);
    } else if (units == 0) {
        std::snprintf(str + n, static_cast<size_t>(cap) - n, "%s?", POSN[pos]);
    } else {
        std::snprintf(str + n, static_cast<size_t>(cap) - n, "%s%d", POSN[pos], units);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The call.

void setdsit(int tm) {
    const tmtype& D = TEAMS[tmnum[1 - tm]];
    const tmtype& O = TEAMS[tmnum[tm]];
    auto Dk = [&](int k) { return std::min<int>(D.sits[k][1], 5); };
    auto xk = [&](int k) { return std::min<int>(O.sits[k][0], 4); };
    auto defn = [&](int k) { return Dk(k) < 5 ? Dk(k) : xk(k); };
    const int L = lead(tm);
    const RedZone rz = redzone(defn(3), L);
    if (yd > 98 - defn(4)) {
        dsit = 4;
        return;
    }
    if (ko >= 3 && tg <= defn(1) + 1) {
        dsit = 1;
        return;
    }
    int down = ko;
    if (q > 4 && L < -3 && down >= 3) down--;
    if (!rz.suppress) {
        bool longy;  // (tests combined without short cuts: down and distance vary every snap)
        if (Dk(2) == 5) {
            const int x = xk(2);
            longy = ((down == 2) & (x > 2) & (tg > 13 - x)) | ((down >= 3) & (tg > 7 - x));
        } else {
            const int x = Dk(2);
            longy = ((down == 2) & (x != 0) & (tg > 13 - x)) | ((down >= 3) & (tg > 7 - x));
        }
        if (longy) {
            dsit = 2;
            return;
        }
    }
    if (((L < -3) & (q > 2)) | !rz.in) {
        const bool hurry = Dk(5) == 5 ? ohurry != 0 : hurryup(tm, Dk(5));
        dsit = static_cast<short>(hurry ? 5 : rz.in ? 3 : 0);
    } else {
        dsit = 3;
    }
}

namespace {

// The built-in call against a fake kick (hail false) or the desperation pass: no key but the
// pass, fixed amounts, and against the desperation pass a pass stunt. Out of line: rare.
[[gnu::cold]] [[gnu::noinline]] void specialcall(int tm, bool hail) {
    dkey = static_cast<short>(hail ? 2 : 0);
    erun = hail ? -1.0f : 0.0f;
    specialamounts(1 - tm, hail);
    dpkg = static_cast<short>(builtin() + (hail ? HAILPKG : FAKEPKG));
    dform = 0;
    setdcalled(tm, -1);
    dcalled[8] = static_cast<short>(hail ? 2 : 0);
    dcalled[13] = static_cast<short>(hail);
    showcall();
}

}  // namespace

void dchooseplay(int tm, int pat) {
    if (ptype == 3 || ptype == 4) return;
    const int dside = 1 - tm;
    if (FAKE || HAIL) [[unlikely]] {
        specialcall(tm, !FAKE);
        return;
    }
    runexpect(tm);
    if (show == 2 && GM[tmnum[dside]] != 0)
        humandef(tm, pat);
    else
        computerdef(tm);
}

void setdcalled(int tm, int pl) {
    const int dside = 1 - tm;
    if (dpkg < 0 || dpkg >= npkgs()) dpkg = static_cast<short>(builtin());
    const dpkgtype& P = dpkglist[dpkg];
    const int np = P.p ? P.np : 0;
    const PackagePlays& K = playsof(dpkg, P, np);
    const UseFactors F;
    onedplay = static_cast<short>(np <= 1);
    // A play given by the coach needs the amounts too: its stunt may be the situation's.
    if (!FAKE && !HAIL) amounts(dside, K, F);
    dplay = static_cast<short>(pl >= 0 && pl < np ? pl : np > 0 ? autoplay(P, K, F) : 0);
    const byte* b = dplay_of(dpkg, dplay);
    std::memcpy(dcalled, K.front, sizeof K.front);
    ILLEGALD = K.illegal;
    dcalled[7] = static_cast<short>(std::min<int>(b[0], 12));
    const short guess = dkeyg, key = dkey;  // (loaded first so the choice needs no jump)
    dcalled[8] = static_cast<short>(b[7] <= 2 ? b[7] : b[7] == 3 ? guess : key);
    for (int i = 0; i < 4; i++) dcalled[9 + i] = b[2 + i];
    if (b[1] <= 4)
        dcalled[13] = static_cast<short>(R() % 4 < b[1]);
    else
        dcalled[13] = static_cast<short>(samt > (R() % 100) * 0.01f);
    if (show)
        getdformstr(dpkg, dpkgstr, sizeof dpkgstr);
    else
        dpkgstr[0] = '\0';
}

float getdmult(int a1, int a2, int simp) {
    return UseFactors().mult(std::clamp(a1, 0, 4), std::clamp(a2, 0, 4), simp ? 1 : 0);
}

int iszone(int p) { return zoneplay(dplay_of(dpkg, p)) ? 1 : 0; }
int isblitz(int p) { return blitzplay(dplay_of(dpkg, p)) ? 1 : 0; }
int iszblitz(int p) { return zblitzplay(dplay_of(dpkg, p)) ? 1 : 0; }

void deflearn(int tm, int g) {
    short (*E)[2] = dpeff[tm][std::clamp<int>(dsit, 0, 5)];
    // Every record is rewritten, the ones the play did not use with nothing added (they stay
    // inside the limits, so the limits leave them alone): what the play used varies snap by
    // snap, and this way nothing branches on it.
    auto add = [&](int j, bool used) {
        E[j][0] = static_cast<short>(std::clamp(E[j][0] + (used ? g : 0), -32000, 32000));
        E[j][1] = static_cast<short>(std::min(E[j][1] + static_cast<int>(used), 32000));
    };
    const bool zone = zonecode(dcalled[7]);
    add(0, true);
    add(1, zone);                                 // a zone
    add(2, !zone & (ndm[0] + ndm[1] > 4));        // a man blitz
    add(3, dcalled[13] != 0);                     // a stunt
}

// ---------------------------------------------------------------------------------------
// Playbooks.

void fixdpbs(int team) {
    tmtype& T = TEAMS[team];
    const int B = builtin();
    auto bad = [&](int s) {
        const short* bk = T.dplaybk[s];
        if (bk[0] <= 0 || bk[0] > MAXBOOK) return true;
        for (int k = 1; k <= bk[0]; k++) {
            const int e = bk[k];
            if (e < 0 || e > B + NBUILTIN - 1) return true;
            if (e < B && e / 55 != team) return true;
            if (dpkglist[e].np == 0) return true;
        }
        return false;
    };
    bool rebuild = false;
    for (int s : {0, 1, 2, 3, 5}) rebuild = rebuild || bad(s);
    if (rebuild) aidpb(team);
    // The default builder leaves the goal line alone: a bad one takes the short-yardage book.
    if (bad(4)) {
        std::memcpy(T.dplaybk[4], T.dplaybk[1], sizeof T.dplaybk[4]);
        std::memcpy(T.dplayfr[4], T.dplayfr[1], sizeof T.dplayfr[4]);
        std::memcpy(T.dplaywr[4], T.dplaywr[1], sizeof T.dplaywr[4]);
    }
}

void aidpb(int team) {
    tmtype& T = TEAMS[team];
    const short B = static_cast<short>(builtin());
    const int F = packed_ones(T.def);
    for (int s : {0, 1, 2, 3, 5}) {
        short pk[4] = {B, static_cast<short>(B + 1), static_cast<short>(B + 2), 0};
        byte fr[4] = {123, 63, 3, 0};
        byte wr[4] = {0xcf, 0xd8, 0xf0, 0};
        int n = 3;
        if (F == 3) {
            pk[0] = static_cast<short>(B + 3), pk[1] = static_cast<short>(B + 4), pk[2] = static_cast<short>(B + 5);
            if (s == 1) {
                n = 4;
                pk[3] = static_cast<short>(B + 7);
                fr[3] = 225;
                wr[0] = 0xcc, wr[3] = 0xc2;
            }
        } else if (F == 2) {
            pk[0] = static_cast<short>(B + 7), pk[1] = B, pk[2] = static_cast<short>(B + 1);
        } else if (F == 4 && s != 1) {
            fr[0] = 183, fr[1] = 125, fr[2] = 63;
            wr[0] = 0xc7, wr[1] = 0xdc;
        } else if (F == 5 && s != 1) {
            fr[0] = 242, fr[1] = 183, fr[2] = 125;
            wr[0] = 0xc3, wr[1] = 0xc6, wr[2] = 0xf8;
        }
        T.dplaybk[s][0] = static_cast<short>(n);
        for (int k = 0; k < n; k++) {
            T.dplaybk[s][k + 1] = pk[k];
            T.dplayfr[s][k + 1] = fr[k];
            T.dplaywr[s][k + 1] = wr[k];
        }
    }
    T.dplaybk[5][0] = 1;
    T.dplaybk[5][1] = static_cast<short>(B + FAKEPKG);
    T.dplayfr[5][1] = 125;
    T.dplaywr[5][1] = 0xff;
}

void fixdforms() {
    for (int side = 0; side < 2; side++) {
        const tmtype& T = TEAMS[tmnum[side]];
        short seen[NDFORM];
        int nseen = 0;
        for (auto& row : dflookup[side])
            for (short& id : row) id = 0;
        for (int s = 0; s < 6; s++) {
            const int cnt = std::clamp<int>(T.dplaybk[s][0], 0, MAXBOOK);
            for (int k = 1; k <= cnt; k++) {
                const short pk = T.dplaybk[s][k];
                int id = 0;
                while (id < nseen && seen[id] != pk) id++;
                if (id == nseen && nseen < NDFORM) seen[nseen++] = pk;
                dflookup[side][s][k - 1] = static_cast<short>(std::min(id, NDFORM - 1));
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Names.

void getdformstr(int pk, char* str, int cap) {
    static const char* const shift[5] = {"-46", " under", "", " over", "-46rev"};
    const byte* f = pk >= 0 && pk < npkgs() ? dpkglist[pk].f : dpkglist[builtin()].f;
    std::snprintf(str, static_cast<size_t>(cap), "%s%d-%d%s%s", (f[6] / 5) % 2 ? "Loose " : "Tight ",
                  f[4] + f[5], f[2] + f[3], shift[f[6] % 5], (f[6] / 10) % 2 ? ", OLBs up" : "");
}

void getdplaystr(int pk, int pl, char* str, int v, int cap) {
    static const char* const bydown[5] = {"never on running downs", "less on running downs", "",
                                          "less on passing downs", "never on passing downs"};
    static const char* const byscore[5] = {"never when trailing", "less when trailing", "",
                                           "less when leading", "never when leading"};
    static const char* const stunts[5] = {"never", "less", "normal", "more", "most"};
    static const char* const keys[4] = {"no key", "key run", "key pass", "key best guess"};
    const byte* b = dplay_of(pk, pl);
    const byte* f = pk >= 0 && pk < npkgs() ? dpkglist[pk].f : dpkglist[builtin()].f;
    std::snprintf(str, static_cast<size_t>(cap), "%s", coverstr[std::min<int>(b[0], 12)]);
    if (b[2] >= 10 || b[3] >= 10 || b[4] >= 10) {
        append(str, cap, ",");
        for (int i = 2; i <= 4; i++)
            if (b[i] >= 10) {
                append(str, cap, " ");
                appendname(str, cap, f, b[i]);
            }
        append(str, cap, " blitzing");
    }
    if (b[5] >= 10) {
        append(str, cap, ", ");
        appendname(str, cap, f, b[5]);
        append(str, cap, " in coverage");
    }
    if (v == 0) {
        const int down = packed_hund4(b[6]), score = packed_tens(b[6]);
        char extra[64];
        if (down != 2) {
            std::snprintf(extra, sizeof extra, ", %s", bydown[down]);
            append(str, cap, extra);
        }
        if (score != 2) {
            std::snprintf(extra, sizeof extra, ", %s", byscore[score]);
            append(str, cap, extra);
        }
        if (b[1] <= 4) {
            std::snprintf(extra, sizeof extra, ", stunt %s", stunts[b[1]]);
            append(str, cap, extra);
        }
        if (b[7] < 4) {
            std::snprintf(extra, sizeof extra, ", %s", keys[b[7]]);
            append(str, cap, extra);
        }
    }
}

void dplayline(int pk, int pl, char* str, int cap) {
    static const char* const cov[13] = {"0-mn", "1-mn", "2-mn", "3-mn", "0-zn", "1-zn", "2-zn",
                                        "3-zn", "4-zn", "m-st", "m-wk", "db-1", "db-2"};
    static const char* const keys[5] = {"neut", "rust", "pass", "past", "dflt"};
    static const char* const stunts[6] = {"nvr", "lss", "nrm", "mre", "alw", "def"};
    static const char* const freq[6] = {"lst", "lss", "nrm", "mre", "mst", "def"};
    const byte* b = dplay_of(pk, pl);
    const char* fq = freq[std::min(5, b[6] % 10)];
    std::snprintf(str, static_cast<size_t>(cap), "%s, key %s, %s stunt (use %s/%s/%s)",
                  cov[std::min<int>(b[0], 12)], keys[std::min<int>(b[7], 4)], stunts[std::min<int>(b[1], 5)],
                  fq, fq, fq);
    if (b[2] >= 10) {
        append(str, cap, ", blz:");
        appenddef(str, cap, b[2]);
    }
    for (int i = 3; i <= 4; i++)
        if (b[i] >= 10) {
            append(str, cap, ",");
            appenddef(str, cap, b[i]);
        }
    if (b[5] >= 10) {
        append(str, cap, ", cov:");
        appenddef(str, cap, b[5]);
    }
}

void register_dplay_lists() {
    set_list_kind(LT_DBOOK + 0, {build_book<0>, book_text<0>, book_line, nullptr, nullptr});
    set_list_kind(LT_DBOOK + 1, {build_book<1>, book_text<1>, book_line, nullptr, nullptr});
    set_list_kind(LT_DBOOK + 2, {build_book<2>, book_text<2>, book_line, nullptr, nullptr});
    set_list_kind(LT_DBOOK + 3, {build_book<3>, book_text<3>, book_line, nullptr, nullptr});
    set_list_kind(LT_DBOOK + 4, {build_book<4>, book_text<4>, book_line, nullptr, nullptr});
    set_list_kind(LT_DBOOK + 5, {build_book<5>, book_text<5>, book_line, nullptr, nullptr});
    set_list_kind(LT_DPLAYS, {build_plays, play_text, nullptr, nullptr, nullptr});
    set_list_kind(LT_DPKGS, {build_pkgs_all, pkg_text, pkg_result, nullptr, nullptr});
    set_list_kind(LT_OWN_DPKGS, {build_pkgs_own, pkg_text, pkg_result, nullptr, nullptr});
}
