#include "football/playsel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/codes.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/gamestate.h"
#include "football/playbook.h"

namespace {

// Decision numbers of the balancing generator.
enum Decision : int {
    D_RUNPASS = 0, D_DRAW = 1, D_MISDIR, D_REVERSE, D_OPTION, D_PLAYACTION = 11, D_SCREEN,
    D_INSIDE, D_FBCARRY, D_KEEPER, D_LONG, D_MEDIUM, D_TETARGET, D_BACKTARGET, D_ROLLOUT,
    NDECISION
};

// Options of a situation row.
enum Option : int {
    O_FBRUN = 0, O_MIDDLE, O_TEPASS, O_RBPASS, O_LONGPASS, O_DRAW, O_MISDIR, O_REVERSE,
    O_OPTION, O_PLAYACT, O_SCREEN, O_ROLLOUT
};

// ---- the balancing memory: it outlives games and follows the matchup ----
double balance[2][6][NDECISION];
static_assert(sizeof balance == sizeof(BalanceMemory::sum));
bool balance_started = false;
short balance_teams[2] = {-1, -1};

void followmatchup() {
    if (!balance_started) {
        std::memset(balance, 0, sizeof balance);
        balance_started = true;
    } else if (tmnum[0] == balance_teams[0] && tmnum[1] == balance_teams[1]) {
        return;
    } else if (tmnum[0] == balance_teams[1] && tmnum[1] == balance_teams[0]) {
        // The same two teams with the sides changed: each team keeps its own sums.
        for (int s = 0; s < 6; s++)
            for (int i = 0; i < NDECISION; i++) std::swap(balance[0][s][i], balance[1][s][i]);
    } else {
        std::memset(balance, 0, sizeof balance);
    }
    balance_teams[0] = tmnum[0];
    balance_teams[1] = tmnum[1];
}

int sitrow() { return static_cast<unsigned>(osit) < 6u ? osit : 0; }

// Selects without a branch, for choices that vary draw to draw: x where keep holds, else +0;
// a where c holds, else b.
float keepif(bool keep, float x) {
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(x) & (0u - static_cast<std::uint32_t>(keep)));
}
float select(bool c, float a, float b) {
    const std::uint32_t m = 0u - static_cast<std::uint32_t>(c);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(a) & m) | (std::bit_cast<std::uint32_t>(b) & ~m));
}
// std::min and std::clamp of floats (the same operands chosen), through select.
float lesser(float a, float b) { return select(b < a, b, a); }
float clamped(float v, float lo, float hi) { return select(v < lo, lo, select(hi < v, hi, v)); }
double select(bool c, double a, double b) {
    const std::uint64_t m = std::uint64_t{0} - c;
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & m) | (std::bit_cast<std::uint64_t>(b) & ~m));
}

// a/b for the threshold of a weighted decision; a share of nothing never happens.
float share(float a, float b) {
    return select(b <= 1e-9f, keepif(a > 0, 1000.0f), 1000.0f * a / b);
}

// The balanced draw on the sum s of a decision: 0..999, the sum moved by outcome - odds.
// (the sign of the sum and the odds' range are selected, not branched on: both vary draw to draw)
[[gnu::always_inline]] inline short balanceddraw(double& s, float comp) {
    const double r0 = R() % 1000;
    const double k = 0.7 * s;
    const double r = select(s <= 0, r0 / (1 - k), r0 * (1 + k));
    const int v = std::min(static_cast<int>(r + 0.5), 999);
    const double p = select(comp <= 0, 0.0, select(comp >= 1000, 1.0, comp * 0.001));
    s += select(v < comp, 1 - p, -p);
    return static_cast<short>(v);
}

// The balancing sums of side tm in the snap's situation row (they already follow the matchup).
double* sumsof(int tm) { return balance[tm][sitrow()]; }

// The event of decision i happens, drawn on the side's sums of the row.
// (one shared copy: the pick draws at a dozen places, and inlined copies of the draw made its
// code too large for the instruction cache)
[[gnu::noinline]] bool happens(double* sums, int i, float comp) {
    return balanceddraw(sums[i], comp) < comp;
}

// A situation row's option settings decoded: each option's base use (0..1) and score-and-time
// setting (0..4), and the row's learning weight. Kept per side and row while the row's
// setting bytes (6..14) stay as they were; a team's settings do not change during a game.
struct RowSettings {
    byte bytes[9] = {};
    bool made = false;
    float tw = 0;
    float base[12] = {};
    int score[12] = {};
};
RowSettings rowsettings[2][6];

[[gnu::cold, gnu::noinline]] void decoderow(RowSettings& rs, const byte* S) {
    std::memcpy(rs.bytes, S + 6, sizeof rs.bytes);
    rs.made = true;
    rs.tw = packed_tens(S[6]) / 6.0f;
    for (int k = 0; k < 12; k++) {
        rs.base[k] = oopt(S, 2 * k) * 0.25f;
        rs.score[k] = oopt(S, 2 * k + 1);
    }
}

const RowSettings& settings(int tm, int row) {
    const byte* S = TEAMS[tmnum[tm]].sits[row];
    RowSettings& rs = rowsettings[tm][row];
    if (!rs.made || std::memcmp(rs.bytes, S + 6, sizeof rs.bytes) != 0) [[unlikely]]
        decoderow(rs, S);
    return rs;
}

// The pressure factor of each score-and-time setting 0..4 under the pressure ss: settings 0
// and 4 are off or doubled once the score leans either way, the others lean by the pressure.
struct PressureFactors {
    float f[5];
    explicit PressureFactors(float pressure) {
#pragma GCC unroll 5
        for (int a = 0; a < 5; a++) f[a] = 1 + pressure * (2 - a) * 0.25f;
        f[0] = select(pressure < 0, 0.0f, select(pressure > 0, 2.0f, f[0]));
        f[4] = select(pressure < 0, 2.0f, select(pressure > 0, 0.0f, f[4]));
    }
};

// The option uses of side tm in the situation of the snap; C[k] works option k out.
struct OptionUse {
    const RowSettings& rs;
    const short (*E)[2][2];
    bool blown;
    PressureFactors pf;
    explicit OptionUse(int tm)
        : rs(settings(tm, sitrow())), E(opeff[tm][sitrow()]), blown(blow[tm] != 0), pf(ssit) {}
    // (one shared copy: the pick asks for up to ten options)
    [[gnu::noinline]] float operator[](int k) const;
};

// calcpct of option k from the row's settings, the option's learning, the blowout mark and
// the pressure factors of the score and time. (Worked out without a branch: the learning
// changes after every snap, so whether an option is used and learned varies snap to snap.)
float OptionUse::operator[](int k) const {
    const short (&G)[2][2] = E[k];  // the option's learning pair and its group's
    const float u0 = rs.base[k], tw = rs.tw;
    // The learned use counts from this share of the group's average on (fullback runs, tight
    // end and back passes 3/4, the others 1/2).
    static constexpr float from[12] = {0.75f, 0.5f, 0.75f, 0.75f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    const float c = from[k];
    // Average grade of the plays that used the option against that of its comparison
    // group. Bad grades can take the group's sum to zero or below: a group that has
    // gained nothing counts as the smallest gain, so the ratio stays finite. (A group of
    // no plays averages 0.)
    const int graded = G[0][1] > 0;
    const float avg = static_cast<float>(G[0][0] & -graded) / static_cast<float>(std::max<int>(G[0][1], 1));
    const float group = static_cast<float>(std::max<int>(G[1][0], 1));
    const float L = clamped(G[1][1] * avg / group - c, 0.0f, 1.0f);
    const float u = keepif(u0 > 0, u0 * (1 - tw) + tw * L);
    const float pressed = lesser(1.0f, u * pf.f[rs.score[k]]);
    return select((u == 0) | blown, u, pressed);
}

// Use of a play in a situation row on a down, before the field position: 0 never, 1 half
// weight, 2 full.
int rowuse(const byte* p, int row, int down) {
    const int b9 = p[9], b10 = p[10], b11 = p[11], b12 = p[12];
    int v;
    auto over = [](int bits, int dflt) { return bits != 3 ? bits : dflt; };
    switch (row) {
        case 0:
            v = b9 % 3;
            if (down == 1) v = over(b11 & 3, v);
            else if (down == 2) v = over((b11 >> 6) & 3, v);
            break;
        case 1:
            v = (b9 / 3) % 3;
            if (down == 1) v = over((b11 >> 2) & 3, v);
            else if (down == 2) v = over(b12 & 3, v);
            break;
        case 2:
            v = (b9 / 9) % 3;
            if (down == 1) v = over((b11 >> 4) & 3, v);
            else if (down == 2) v = over((b12 >> 2) & 3, v);
            break;
        case 3: v = (b9 / 27) % 3; break;
        case 4: v = b9 / 81; break;
        default: v = b10 % 3; break;
    }
    return std::min(v, 2);
}

// The cap the field position puts on a play's use: inside the own 6, inside the own 21, and
// none (2) further out.
int fielduse(const byte* p, int spot) {
    if (spot < 6) return (p[10] / 9) % 3;
    if (spot < 21) return (p[10] / 3) % 3;
    return 2;
}

// ---- what the automatic pick needs of each play of a package ----
// The packages do not change during a game (the extension of the disguised plays is made
// before the kickoff), so their codes are decoded once: the plays when the package is first
// called, a situation row's uses when it is first called in that row, and a situation
// column's use mask when first called there. A summary is kept from game to game while the
// package's play codes and formation stay the same: they are compared with the summary's
// copy at the first call of every game (GS.selgame is wiped at every game start) and
// whenever the package's play array, play count or formation differs from the last call.

// The down classes of the situation use: first down, second, third or later (any other).
// (counted from the tests, without branches)
int downclass(int down) { return 2 - 2 * (down == 1) - (down == 2); }
// The field classes: inside the own 6, inside the own 21, beyond.
int fieldclass(int spot) { return 2 - (spot < 6) - (spot < 21); }

// W entry (0..7) of a play kind; 8 for a kind the pick never calls.
int kindslot(int kind) {
    if (kind >= PLAY_RUN && kind <= PLAY_OPTION) return kind;
    if (kind >= PLAY_PASS && kind <= PLAY_SCREEN) return kind - PLAY_PASS + 5;
    return 8;
}

// Where the first receiver of a pass is: 0 wide receiver, 1 tight end, 2 back.
int targetgroup(int code) {
    if (code >= 40 && code <= 49) return 1;
    if (code >= 10 && code <= 29) return 2;
    return 0;
}

constexpr int NSLOT = 9;       // W entries 0..7 and the kinds the pick never calls
constexpr int NCOLUMN = 6 * 3 * 3;  // situation rows x down classes x field classes

struct PlayTraits {
    std::int16_t slot;   // W entry of the kind
    std::int16_t use;    // score use 0..4
    std::int16_t code;   // the first assigned player
    std::int16_t aim;    // his hole (runs) or route (passes)
    std::int16_t depth;  // of a pass by that route: 0 short, 1 medium, 2 long
    float freq;          // frequency digit + 1
    std::uint64_t sit;   // use per (row, down class) in 2 bits at 2 * (3 * row + class), then
                         // the field caps of field classes 0 and 1 at bits 36 and 38
};

// Remainders of the draws (0..32767) by a play count n (1..255) without a division: the
// remainder read from the fraction a/n, kept to 32 bits (exact for every a and n below 2^16).
struct Remainder {
    std::uint32_t n, inverse;
    explicit Remainder(int count) : n(static_cast<std::uint32_t>(count)), inverse(0xFFFFFFFFu / n + 1) {}
    int of(int a) const {
        const std::uint32_t fraction = inverse * static_cast<std::uint32_t>(a);
        return static_cast<int>((std::uint64_t{fraction} * n) >> 32);
    }
};

// A set of plays of a package, one bit per play (a package has at most 255).
struct PlaySet {
    std::uint64_t m[4] = {};
    void add(int i) { m[i >> 6] |= std::uint64_t{1} << (i & 63); }
    void addif(int i, bool yes) { m[i >> 6] |= std::uint64_t{yes} << (i & 63); }
    bool has(int i) const { return (m[i >> 6] >> (i & 63) & 1) != 0; }
    bool empty() const { return (m[0] | m[1] | m[2] | m[3]) == 0; }
    bool meets(const PlaySet& o) const {
        return ((m[0] & o.m[0]) | (m[1] & o.m[1]) | (m[2] & o.m[2]) | (m[3] & o.m[3])) != 0;
    }
    PlaySet operator~() const { return {{~m[0], ~m[1], ~m[2], ~m[3]}}; }
    void keep(const PlaySet& o) {
        for (int k = 0; k < 4; k++) m[k] &= o.m[k];
    }
};

struct PackageTraits {
    int game = 0;                 // GS.selgame of the game they were last checked in
    const playtype* p = nullptr;  // the play array they were last checked against
    int np = -1;
    std::uint32_t form = 0;       // the formation bytes they describe
    std::vector<byte> bytes;      // the play codes they describe
    // The receivers of the formation by group (wide receivers, tight ends, backs), one bit per
    // player code (every receiver code is below 64).
    std::uint64_t receivers[3] = {};
    std::vector<PlayTraits> plays;
    // The plays by what the narrowing steps ask: a hole 1..3, the first player the
    // quarterback, a tailback or a fullback, a pass of each depth, a first receiver of each
    // group (wide receiver, tight end, back).
    PlaySet inside, qb, tb, fb, depth[3], group[3];
    std::vector<std::int16_t> byslot;  // the plays by W entry, in package order within one
    int first[NSLOT + 1] = {};    // where each W entry's plays start in byslot
    int rows = 0;                 // situation rows already decoded into sit, one bit each
    std::uint64_t columns = 0;    // columns whose usemask is made, one bit each
    // Per column (row, down class, field class): bit 5 x entry + use code for every score use
    // code of a W entry 0..7 that has a play with a use above 0 there.
    std::uint64_t usemask[NCOLUMN] = {};
    // Per made column, the plays of each W entry with a use above 0 there, in package order:
    // entries colfirst[col][k] .. colfirst[col][k + 1] - 1 of usable.
    struct Usable {
        std::int16_t i;    // the play
        std::int16_t code; // its score use code 0..4
        float freq;        // its frequency digit + 1
        float half;        // its use there (1 or 2) x 0.5
    };
    std::vector<Usable> usable;
    std::int16_t colfirst[NCOLUMN][NSLOT + 1] = {};  // (at most 54 x 255 entries)
};

// The summaries of the packages called so far, found through slotof (by package, -1 none).
std::vector<PackageTraits> pool;
std::vector<int> slotof;
int gamesnumbered = 0;

// The eligible receivers of formation f by group, one bit per player code.
void formreceivers(const byte* f, std::uint64_t (&groups)[3]) {
    short rcv[12];
    int nr = 0;
    const int nwr = formcount(f, 3);
    for (int i = 1; i <= nwr && nr < 12; i++) rcv[nr++] = static_cast<short>(30 + i);
    for (int i = 1; i <= f[2] && i <= 2; i++) rcv[nr++] = static_cast<short>(40 + i);
    static const short backs[7][3] = {{0, 0, 0},   {11, 0, 0},  {21, 0, 0}, {11, 21, 0},
                                      {11, 21, 0}, {11, 12, 21}, {11, 21, 22}};
    const int set = f[0] <= 6 ? f[0] : 0;
    for (int i = 0; i < 3; i++)
        if (backs[set][i]) rcv[nr++] = backs[set][i];
    groups[0] = groups[1] = groups[2] = 0;
    for (int r = 0; r < nr; r++) groups[targetgroup(rcv[r])] |= std::uint64_t{1} << rcv[r];
}

// Use 0..2 of a summarised play in the situation with row bits at rowshift and field class fc.
int playuse(const PlayTraits& e, int rowshift, int fc) {
    const int v = static_cast<int>(e.sit >> rowshift) & 3;
    return fc < 2 ? std::min(v, static_cast<int>(e.sit >> (36 + 2 * fc)) & 3) : v;
}

// The rare steps of the summaries kept out of line, so the pick's code stays small: a
// package's plays decoded (a package first called, or changed), a situation row's uses, and a
// situation column's use mask and usable plays.
[[gnu::cold, gnu::noinline]] void summarise(PackageTraits& T, const pkgtype& P, std::uint32_t form) {
    const int np = P.np;
    const size_t nbytes = sizeof(playtype) * static_cast<size_t>(np);
    T.np = np;
    T.form = form;
    T.bytes.assign(reinterpret_cast<const byte*>(P.p), reinterpret_cast<const byte*>(P.p) + nbytes);
    formreceivers(P.f, T.receivers);
    T.rows = 0;
    T.columns = 0;
    T.usable.clear();
    T.plays.resize(static_cast<size_t>(np));
    T.byslot.resize(static_cast<size_t>(np));
    int count[NSLOT] = {};
    T.inside = T.qb = T.tb = T.fb = PlaySet{};
    for (int k = 0; k < 3; k++) T.depth[k] = T.group[k] = PlaySet{};
    for (int i = 0; i < np; i++) {
        const byte* p = P.p[i];
        PlayTraits& e = T.plays[static_cast<size_t>(i)];
        e.slot = static_cast<std::int16_t>(kindslot(p[2] % 50));
        e.use = static_cast<std::int16_t>(packed_tens(p[0]));
        e.code = p[3];
        e.aim = p[4];
        e.depth = static_cast<std::int16_t>(p[4] <= 4 ? 0 : p[4] <= 8 ? 1 : 2);
        e.freq = static_cast<float>(packed_ones(p[0]) + 1);
        e.sit = static_cast<std::uint64_t>(fielduse(p, 0)) << 36 |
                static_cast<std::uint64_t>(fielduse(p, 6)) << 38;
        count[e.slot]++;
        if (e.aim >= 1 && e.aim <= 3) T.inside.add(i);
        if (e.code == 51) T.qb.add(i);
        if (e.code >= 10 && e.code <= 19) T.tb.add(i);
        if (e.code >= 20 && e.code <= 29) T.fb.add(i);
        T.depth[e.depth].add(i);
        T.group[targetgroup(e.code)].add(i);
    }
    T.first[0] = 0;
    for (int k = 0; k < NSLOT; k++) T.first[k + 1] = T.first[k] + count[k];
    int next[NSLOT];
    std::copy_n(T.first, NSLOT, next);
    for (int i = 0; i < np; i++) {
        const int k = T.plays[static_cast<size_t>(i)].slot;
        T.byslot[static_cast<size_t>(next[k]++)] = static_cast<std::int16_t>(i);
    }
}

[[gnu::cold, gnu::noinline]] void summariserow(PackageTraits& T, const pkgtype& P, int row) {
    const int np = P.np;
    T.rows |= 1 << row;
    for (int i = 0; i < np; i++)
        for (int c = 0; c < 3; c++)
            T.plays[static_cast<size_t>(i)].sit |= static_cast<std::uint64_t>(rowuse(P.p[i], row, c + 1))
                                                   << (2 * (3 * row + c));
}

[[gnu::cold, gnu::noinline]] void summarisecolumn(PackageTraits& T, int col) {
    T.columns |= std::uint64_t{1} << col;
    const int rowshift = 2 * (col / 3), fc = col % 3;
    std::uint64_t m = 0;
    for (const PlayTraits& e : T.plays)
        if (e.slot < 8 && playuse(e, rowshift, fc) > 0) m |= std::uint64_t{1} << (5 * e.slot + e.use);
    T.usemask[col] = m;
    for (int k = 0; k < NSLOT; k++) {
        T.colfirst[col][k] = static_cast<std::int16_t>(T.usable.size());
        for (int j = T.first[k]; j < T.first[k + 1]; j++) {
            const int i = T.byslot[static_cast<size_t>(j)];
            const PlayTraits& e = T.plays[static_cast<size_t>(i)];
            const int u = playuse(e, rowshift, fc);
            if (u > 0) T.usable.push_back({static_cast<std::int16_t>(i), e.use, e.freq, u * 0.5f});
        }
    }
    T.colfirst[col][NSLOT] = static_cast<std::int16_t>(T.usable.size());
}

[[gnu::cold, gnu::noinline]] int newslot(int pk) {
    if (pk >= static_cast<int>(slotof.size())) slotof.resize(static_cast<size_t>(pk) + 1, -1);
    int& slot = slotof[static_cast<size_t>(pk)];
    if (slot < 0) {
        slot = static_cast<int>(pool.size());
        pool.emplace_back();
    }
    return slot;
}

// Package pk summarised for situation row `row`, with the use mask of column col (of that row).
const PackageTraits& packagetraits(int pk, int row, int col) {
    if (GS.selgame == 0) GS.selgame = ++gamesnumbered;
    const int slot = pk < static_cast<int>(slotof.size()) && slotof[static_cast<size_t>(pk)] >= 0
                         ? slotof[static_cast<size_t>(pk)]
                         : newslot(pk);
    const pkgtype& P = pkglist[pk];
    PackageTraits& T = pool[static_cast<size_t>(slot)];
    const int np = P.np;
    std::uint32_t form;
    std::memcpy(&form, P.f, sizeof form);
    const size_t nbytes = sizeof(playtype) * static_cast<size_t>(np);
    if ((T.game != GS.selgame || T.p != P.p || T.np != np || T.form != form) &&
        !(T.np == np && T.form == form && std::memcmp(T.bytes.data(), P.p, nbytes) == 0)) [[unlikely]]
        summarise(T, P, form);
    T.game = GS.selgame;
    T.p = P.p;
    if (!(T.rows & (1 << row))) [[unlikely]]
        summariserow(T, P, row);
    if (!(T.columns >> col & 1)) [[unlikely]]
        summarisecolumn(T, col);
    return T;
}

// Narrows the plays still in the running (those of positive weight) to those of `keep`,
// unless that would leave none (a package without the chosen kind of play keeps what it has).
void narrow(PlaySet& live, const PlaySet& keep) {
    if (live.meets(keep)) live.keep(keep);
}

// Ball-carrier step of the runs, draws and misdirection plays.
void carrierstep(double* sums, const PackageTraits& pack, PlaySet& live, float F, float Q) {
    const bool qb = live.meets(pack.qb), tb = live.meets(pack.tb), fb = live.meets(pack.fb);
    if (qb && (!(tb || fb) || happens(sums, D_KEEPER, Q))) {
        narrow(live, pack.qb);
        return;
    }
    bool fbchosen;
    if (fb && tb)
        fbchosen = happens(sums, D_FBCARRY, F);
    else
        fbchosen = fb;
    narrow(live, fbchosen ? pack.fb : pack.tb);
}

// Depth and target steps of the passes and play-action passes.
void passstep(double* sums, const PackageTraits& pack, PlaySet& live, float C2, float C3, float C4) {
    const PlayTraits* pt = pack.plays.data();
    const bool has[3] = {live.meets(pack.depth[0]), live.meets(pack.depth[1]), live.meets(pack.depth[2])};
    const float G = 250 * C4;
    int chosen = -1;
    auto firstdown_rule = [&] {
        if (has[2] && ((!has[0] && !has[1]) || happens(sums, D_LONG, G))) return 2;
        if (has[1] && has[0] && osit != 2 && osit != 5) return happens(sums, D_MEDIUM, G + 500) ? 1 : 0;
        if (has[1]) return 1;
        return 0;
    };
    if (ko <= 2) {
        chosen = firstdown_rule();
    } else if (tg < 8) {
        chosen = has[0] ? 0 : has[1] ? 1 : firstdown_rule();
    } else if (tg <= 12) {
        chosen = has[1] ? 1 : has[2] ? 2 : 0;
    } else {
        chosen = has[2] ? 2 : has[1] ? 1 : 0;
    }
    narrow(live, pack.depth[chosen]);

    // The first receiver's group.
    float H = 1000 * C2, B = 1000 * C3;
    if (chosen == 2) {
        H *= 0.5f;
        B *= 0.25f;
    }
    // The receivers of the formation that are first receivers of the plays still in the running.
    std::uint64_t marked = 0;
    for (int k = 0; k < 4; k++)
        for (std::uint64_t bits = live.m[k]; bits; bits &= bits - 1) {
            const int c = pt[64 * k + std::countr_zero(bits)].code;
            if (c >= 0 && c < 64) marked |= std::uint64_t{1} << c;
        }
    const int nT = H > 0 ? std::popcount(marked & pack.receivers[1]) : 0;
    const int nB = B > 0 ? std::popcount(marked & pack.receivers[2]) : 0;
    const int nW = std::popcount(marked & pack.receivers[0]);
    int group = 0;
    if (nT > 0 && ((nB == 0 && nW == 0) ||
                   happens(sums, D_TETARGET, share(nT * H, nT * H + nB * B + 1000.0f * nW)))) {
        group = 1;
    } else if (nB > 0 && (nW == 0 || happens(sums, D_BACKTARGET, share(nB * B, 1000.0f * nW + nB * B)))) {
        group = 2;
    }
    narrow(live, pack.group[group]);
}

int autopick(int tm, float rp, const OptionUse& C) {
    followmatchup();  // (once for the whole pick: every pick draws)
    double* const sums = sumsof(tm);
    const pkgtype& P = pkglist[opkg];
    const int lead = sc[tm] - sc[1 - tm];
    const int T = tos[1 - tm];

    // 1. Late in the game a leader runs.
    if (q == 3) {
        if (lead > 0 && (t <= (4 - ko - T) * 36 || (lead > 8 && t <= (7 - ko - T) * 36)) && yd <= 6)
            rp = 1;
        else if (rp < 0.8f && osit != 2 && lead > 0 &&
                 ((t <= 120 && (yd <= 69 || t <= 60)) || (lead > 8 && t <= 240)))
            rp = 0.8f;
    }

    // 2. Shares of the kinds.
    // (the uses of the carrier and pass options only when a narrowing step needs them)
    const float d = lesser(0.25f * C[O_DRAW], rp);
    const float a = lesser(0.25f * C[O_PLAYACT], 1 - rp);
    const float x = (rp - d) / ((1 - d) - a);
    const float RL = (1 - a) * x, PL = (1 - d) * (1 - x);
    // W: run, draw, misdirection, reverse, option, pass, play-action, screen
    float W[8];
    W[1] = (1 - x) * d;
    W[6] = a * x;
    W[2] = 0.2f * C[O_MISDIR] * RL;
    W[3] = 0.1f * C[O_REVERSE] * RL;
    W[4] = 0.5f * C[O_OPTION] * RL;
    W[0] = RL - (W[2] + W[3] + W[4]);
    W[7] = 0.2f * C[O_SCREEN] * PL;
    W[5] = PL - W[7];

    // 3. A kind without a usable play drops out: a play of a kind with weight whose use in
    // the situation and score use code allow it. (W's entries are the kinds PLAY_RUN..PLAY_OPTION,
    // then PLAY_PASS..PLAY_SCREEN.)
    const float ss = ssit;
    const int row = sitrow(), np = P.np;
    const int col = 3 * (3 * row + downclass(ko)) + fieldclass(yd);
    const PackageTraits& pack = packagetraits(opkg, row, col);
    // The pressure factor of each use code (0 always used when trailing .. 4 when leading), or
    // 0 for a code the score and time rule out.
    float usefac[5];
    std::uint64_t allowed = 0;  // the use codes with a factor above 0, for each W entry
#pragma GCC unroll 5
    for (int use = 0; use < 5; use++) usefac[use] = 1 + (2 - use) * ss * 0.25f;
    usefac[0] = keepif(!(ss < 0), usefac[0]);
    usefac[4] = keepif(!(ss > 0), usefac[4]);
#pragma GCC unroll 5
    for (int use = 0; use < 5; use++)
        allowed |= (0x0842108421ull << use) & (std::uint64_t{0} - (usefac[use] > 0));
    const std::uint64_t usable_uses = pack.usemask[col] & allowed;
    bool weighted[NSLOT] = {};  // the kinds with weight before the drop-out
    bool anyW = false;
#pragma GCC unroll 8
    for (int k = 0; k < 8; k++) {
        weighted[k] = !(W[k] <= 0);
        const bool usable = weighted[k] & (((usable_uses >> (5 * k)) & 0x1f) != 0);
        W[k] = keepif(usable, W[k]);
        anyW |= W[k] > 0;
    }
    if (!anyW) W[0] = W[5] = 1;

    // 4. The kind.
    float S = W[0] + W[1] + W[2] + W[3] + W[4];
    float Tp = W[5] + W[6] + W[7];
    int kind;
    if (happens(sums, D_RUNPASS, share(S, S + Tp))) {
        kind = PLAY_RUN;
        for (int k = 1; k <= 4; k++) {
            if (happens(sums, k, share(W[k], S))) {
                kind = k;
                break;
            }
            S -= W[k];
        }
    } else if (happens(sums, D_PLAYACTION, share(W[6], Tp))) {
        kind = PLAY_PLAYACTION;
    } else {
        Tp -= W[6];
        kind = happens(sums, D_SCREEN, share(W[7], Tp)) ? PLAY_SCREEN : PLAY_PASS;
    }

    // 5. The weights of the plays of the chosen kind (the other plays are out), then the
    // narrowing steps.
    float w[256];
    PlaySet live;  // the plays still in the running: those of positive weight
    const int chosen = kindslot(kind);
    if (weighted[chosen]) {
        // (a play of no use in the column keeps weight 0, as does one of a use code the
        // pressure rules out; any other weight is above 0. The use times 0.5 is exact.)
        const PackageTraits::Usable* u = pack.usable.data();
        const int end = pack.colfirst[col][chosen + 1];
        // (every listed play's weight is written, but only the plays put in the running are
        // ever read)
        for (int j = pack.colfirst[col][chosen]; j < end; j++) {
            const float f = usefac[u[j].code];
            const int i = u[j].i;
            const float v = f * u[j].freq * 10;
            w[i] = v * u[j].half;
            live.addif(i, f > 0);
        }
    }
    if (!live.empty()) {
        if (kind == PLAY_RUN || kind == PLAY_MISDIR) {
            bool inside = live.meets(pack.inside);
            const bool sweep = live.meets(~pack.inside);
            if (inside && sweep) {
                inside = happens(sums, D_INSIDE, 750 * C[O_MIDDLE]);
                narrow(live, inside ? pack.inside : ~pack.inside);
            }
            const float F = inside ? 500 * C[O_FBRUN] : 75 * C[O_FBRUN];
            const float Q = inside ? 100.0f : 50.0f;
            carrierstep(sums, pack, live, F, Q);
        } else if (kind == PLAY_DRAW) {
            carrierstep(sums, pack, live, 500 * C[O_FBRUN], 100.0f);
        } else if (kind == PLAY_PASS || kind == PLAY_PLAYACTION) {
            passstep(sums, pack, live, C[O_TEPASS], C[O_RBPASS], C[O_LONGPASS]);
        }
    }

    // 6. The play (the weights are set for the plays in the running only).
    const Remainder bynp(np);
    if (!live.empty()) {
        for (;;) {
            const int i = bynp.of(R());
            if (live.has(i) && w[i] >= R() % 50) return i;
        }
    }
    for (;;) {
        const int i = bynp.of(R());
        if (R() % 5 <= packed_ones(P.p[i][0])) return i;
    }
}

void fillcall(int tm, const OptionUse& C) {
    const pkgtype& P = pkglist[opkg];
    const byte* p = P.p[oplay];
    const int kind = p[2] % 50;
    const tmtype& O = TEAMS[tmnum[tm]];
    called[0] = p[1] ? p[1] : static_cast<short>(std::min(4, O.sits[sitrow()][6] % 10) + 1);
    called[1] = P.f[0];
    called[2] = P.f[1];
    called[3] = P.f[2];
    called[5] = static_cast<short>(kind);
    called[4] = 0;
    if (kind >= PLAY_PASS) {
        const float c = 400 * C[O_ROLLOUT];
        followmatchup();
        called[4] = happens(sumsof(tm), D_ROLLOUT, c) ? static_cast<short>(R() % 2 + 3) : 1;
        if (P.f[3] && P.f[0] <= 3) called[4] += 100;
    } else if (P.f[3] && P.f[0] <= 3) {
        called[4] = 100;
    }
#pragma GCC unroll 6
    for (int i = 0; i < 6; i++) called[6 + i] = p[3 + i];
    if (show) {
        getoformstr(opkg, opkgstr, sizeof opkgstr);
        getoplaystr(opkg, oplay, called[4] % 100, oplaystr, 0, sizeof oplaystr);
    } else {
        opkgstr[0] = oplaystr[0] = '\0';
    }
    ptype = kind < PLAY_PASS ? 1 : 2;
}

// The play kinds K... as one bit mask.
template <int... K>
constexpr unsigned kindmask = ((1u << K) | ...);

// Grade f counted in a learning pair (sum, plays) where counts holds.
void addgrade(short* pair, int f, bool counts) {
    pair[0] = static_cast<short>(pair[0] + f * counts);
    pair[1] = static_cast<short>(pair[1] + counts);
}

}  // namespace

short getRNDM(int tm, int i, float comp) {
    followmatchup();
    return balanceddraw(balance[tm][sitrow()][i], comp);
}

void resetRNDM() {
    std::memset(balance, 0, sizeof balance);
    balance_started = true;
    balance_teams[0] = tmnum[0];
    balance_teams[1] = tmnum[1];
}

double rndmsum(int tm, int sit, int i) { return balance[tm][sit][i]; }

BalanceMemory getbalance() {
    BalanceMemory m;
    std::memcpy(m.sum, balance, sizeof balance);
    m.teams[0] = balance_teams[0];
    m.teams[1] = balance_teams[1];
    m.started = balance_started;
    return m;
}

void setbalance(const BalanceMemory& m) {
    std::memcpy(balance, m.sum, sizeof balance);
    balance_teams[0] = m.teams[0];
    balance_teams[1] = m.teams[1];
    balance_started = m.started;
}

float calcpct(int tm, int k) { return OptionUse(tm)[k]; }

void setcalled(int tm, int pl, float rp) {
    const pkgtype& P = pkglist[opkg];
    if (P.np == 0 || !P.p) {
        // Nothing to call from (a package the checks should have replaced): a plain dive.
        static const short dive[12] = {3, 4, 1, 1, 0, 0, 11, 2, 0, 0, 0, 0};
        std::memcpy(called, dive, sizeof called);
        oplay = 0;
        ptype = 1;
        opkgstr[0] = oplaystr[0] = '\0';
        return;
    }
    // (the option uses of the snap, for the pick and the rollout)
    const OptionUse C(tm);
    if (pl >= 0 && pl < P.np)
        oplay = static_cast<short>(pl);
    else
        oplay = static_cast<short>(autopick(tm, std::clamp(rp, 0.0f, 1.0f), C));
    fillcall(tm, C);
}

void offlearn(int tm, int f) {
    short (&E)[12][2][2] = opeff[tm][sitrow()];
    const int kind = called[5];
    const int code = called[6], target = called[7];
    // The kind as a bit, so that each comparison group is one mask. (Every grade is added,
    // by 0 where the play does not count: the kind varies snap to snap, so branches on it
    // mispredict.)
    const unsigned bit = kind >= 0 && kind < 32 ? 1u << kind : 0u;
    auto in = [bit](unsigned kinds) { return (bit & kinds) != 0; };
    const bool carry = in(kindmask<PLAY_RUN, PLAY_DRAW, PLAY_MISDIR>);
    addgrade(E[O_FBRUN][1], f, carry);
    addgrade(E[O_FBRUN][0], 2 * f, carry & (code >= 20) & (code <= 29));
    const bool hole = in(kindmask<PLAY_RUN, PLAY_MISDIR>);
    addgrade(E[O_MIDDLE][1], f, hole);
    addgrade(E[O_MIDDLE][0], f, hole & (target >= 1) & (target <= 3));
    const bool pass = in(kindmask<PLAY_PASS, PLAY_PLAYACTION>);
    addgrade(E[O_TEPASS][1], f, pass);
    addgrade(E[O_TEPASS][0], 2 * f, pass & (code >= 40) & (code <= 49));
    addgrade(E[O_RBPASS][1], f, pass);
    addgrade(E[O_RBPASS][0], 2 * f, pass & (code <= 29));
    addgrade(E[O_LONGPASS][1], f, pass);
    addgrade(E[O_LONGPASS][0], f, pass & ((target == 9) | (target == 10)));
    addgrade(E[O_ROLLOUT][1], f, pass);
    addgrade(E[O_ROLLOUT][0], f, pass & (called[4] % 100 > 2));
    const bool drawgroup = in(kindmask<PLAY_DRAW, PLAY_PASS, PLAY_SCREEN>);
    addgrade(E[O_DRAW][1], f, drawgroup);
    addgrade(E[O_DRAW][0], f, kind == PLAY_DRAW);
    addgrade(E[O_SCREEN][1], f, drawgroup);
    addgrade(E[O_SCREEN][0], f, kind == PLAY_SCREEN);
    const bool runs = in(kindmask<PLAY_RUN, PLAY_MISDIR, PLAY_REVERSE, PLAY_OPTION>);
    addgrade(E[O_MISDIR][1], f, runs);
    addgrade(E[O_MISDIR][0], f, kind == PLAY_MISDIR);
    addgrade(E[O_REVERSE][1], f, runs);
    addgrade(E[O_REVERSE][0], f, kind == PLAY_REVERSE);
    addgrade(E[O_OPTION][1], f, runs);
    addgrade(E[O_OPTION][0], f, kind == PLAY_OPTION);
    addgrade(E[O_PLAYACT][1], f, in(kindmask<PLAY_RUN, PLAY_MISDIR, PLAY_REVERSE, PLAY_OPTION, PLAY_PLAYACTION>));
    addgrade(E[O_PLAYACT][0], f, kind == PLAY_PLAYACTION);
}
