#include "base/attrib.h"

#include <cmath>
#include <cstdint>

#include "base/globals.h"
#include "base/rnd.h"

// While nonzero, level 2 ratings use attributes rounded to coarse bands. qtalent and talent raise
// it for one call and put the old value back.
short APPROX_PRANK;

namespace {

constexpr int AGES = 101;    // ages 0..100 in the age tables
constexpr int LEVELS = 26;   // training levels 0..25

// Projections ask for ages shifted by several years, so the index has to be brought back into the
// table.
int clamp_age(int age) { return age < 0 ? 0 : (age >= AGES ? AGES - 1 : age); }

// 0 at 23 and 24, rising towards 225 for the very young and the old.
struct AgeTable {
    // The curve is 1 - x^4 * exp(4 - 4x) with x = age / 23.5, which touches zero at x = 1. Age 30
    // gives about 27.3, stored as 27, and age 0 gives the full 225.
    int v[AGES];
    AgeTable() {
        for (int y = 0; y < AGES; y++) {
            const double x = y / 23.5;
            const double f = (1.0 - x * x * x * x * std::exp(4.0 - 4.0 * x)) * 225.0;
            v[y] = static_cast<int>(f + 0.5);
        }
    }
};

const AgeTable AGE_TABLE;

float peakmlt_data[AGES][LEVELS];  // 0 = not computed yet (every real value is positive)

// Index of p among the first NPLAYERS slots of PLAYERS, or -1 for any other record.
int league_index(const pltype* p) {
    // Addresses are compared as integers because subtracting pointers into unrelated objects is
    // undefined, and p may well be a record outside the table.
    if (!PLAYERS || !p || NPLAYERS <= 0) return -1;
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    const auto b = reinterpret_cast<std::uintptr_t>(PLAYERS);
    if (a < b) return -1;
    const std::uintptr_t off = a - b;
    // The remainder test rejects an address that falls inside a record rather than on its start.
    if (off % sizeof(pltype) != 0 || off / sizeof(pltype) >= static_cast<std::uintptr_t>(NPLAYERS))
        return -1;
    return static_cast<int>(off / sizeof(pltype));
}

// Development h after gaining g points: linear to 150, then ever slower towards 255.
float grow(float h, float g) {
    // Example: 140 plus 30 passes 150, so the next line gives 255 - 105 * exp(-20/105), about 168
    // instead of 170. A negative g, used when looking back to a younger age, also goes through
    // here.
    if (h + g <= 150.0f) return h + g;
    if (h < 150.0f) return 255.0f - 105.0f * std::exp(-(h + g - 150.0f) / 105.0f);
    return 255.0f - (255.0f - h) * std::exp(-g / 105.0f);
}

// grow for the development values of one player, who all gain g: the slowing of those past
// 150 is the same for each of them and worked out once, when first needed.
struct Growth {
    float g;
    bool known = false;
    float past = 0.0f;  // exp(-g / 105)
    float of(float h) {
        if (h + g <= 150.0f) return h + g;
        if (h < 150.0f) return 255.0f - 105.0f * std::exp(-(h + g - 150.0f) / 105.0f);
        if (!known) {
            past = std::exp(-g / 105.0f);
            known = true;
        }
        return 255.0f - (255.0f - h) * past;
    }
};

// intangible for the player of league index k (-1: a record outside the league's, no term).
inline short intangible_of(int k, int i, int m, int a) {
    if (k < 0) return static_cast<short>(a);
    const int v = (7 * k) % 11 - 5;
    const int r = a + (v * m * ATTIN[i]) / 2;
    return static_cast<short>(r < 0 ? 0 : r);
}

// Base value with the intangible term (step 1 of every effective attribute).
int base_value(const pltype* p, int i, int useint) {
    int x = ATTC[i] / 2 + p->attrib[i];
    if (useint != 0 && ATTIN[i] != 0) x = intangible_of(league_index(p), i, useint, x);
    return x;
}

// The same for the player of league index k (as intangible_of).
int base_value_of(const pltype* p, int i, int useint, int k) {
    int x = ATTC[i] / 2 + p->attrib[i];
    if (useint != 0 && ATTIN[i] != 0) x = intangible_of(k, i, useint, x);
    return x;
}

// a and b are percentages that add up rather than compound. With x = 80, a = 3 and b = 12, 85
// percent remains: (6800 + 50) / 100 = 68. Penalties of 100 or more together give 0, never a
// negative value.
int apply_penalties(int x, int a, int b) {
    const int c = 100 - a - b;
    return c > 0 ? (x * c + 50) / 100 : 0;
}

// Effective attribute i now from its base value x; ae is age_eff of the player's age.
short now_value(const pltype* p, int i, int x, int ae) {
    const int a = (ATTA[i] * ae + 112) / 225;
    const int b = (ATTC[i] * (255 - p->yattrib[i]) + 128) / 255;
    return static_cast<short>(apply_penalties(x, a, b));
}

// Development growth still to come for a player dy years on, by the season's phase.
float growth_to_come(const pltype* p, int dy) {
    float g = 15.0f * dy;
    if (SWEEK == 251)
        g += 7.5f;
    else if (SWEEK == 0 || SWEEK > 18)
        g += 15.0f;
    else if (SWEEK >= 1 && SWEEK <= 12)
        g += (1.0f - SWEEK / 13.0f) * 7.5f;
    return g * (0.75f + 0.005f * p->attrn1);
}

// Effective attribute i years on from its base value x; ae is age_eff of the age then and m
// his development value i grown by the growth to come (growth_to_come).
short future_value(int i, int x, int ae, float m) {
    const int a = (ATTA[i] * ae + 112) / 225;
    const int d = static_cast<int>(255.0f - m + 0.5f);
    const int b = (ATTC[i] * d + 128) / 255;
    return static_cast<short>(apply_penalties(x, a, b));
}

// Position-rating weights of attributes 0..6, by position and kind (row 0 kind 1, row 1
// kind 2). Defenders and kickers rate the same in both kinds.
constexpr float W_OL[2][7] = {{0.253f, 1.677f, 0, 0, 2.263f, 1.132f, 0.149f},
                              {0, 1.596f, 0, 0, 0.936f, 1.871f, 0.123f}};
// For each position the weights of both kinds together add up to 10, so a player with 100
// everywhere rates 1.0 over the two kinds. Keep that sum when changing a weight, or positions stop
// being comparable before normalisation.
constexpr float BPW[16][2][7] = {
    {{0.804f, 0.524f, 0.67f, 4.861f, 1.101f, 0, 2.04f}, {0, 0, 0, 0, 0, 0, 0}},            // QB
    {{0.262f, 0.279f, 0.319f, 0.255f, 0.269f, 0.135f, 0.17f},
     {2.0f, 1.252f, 4.591f, 0, 0.036f, 0.071f, 0.361f}},                                    // TB
    {{0.659f, 1.163f, 0.302f, 0.242f, 1.618f, 0.809f, 0.213f},
     {1.052f, 0.894f, 2.071f, 0, 0.265f, 0.53f, 0.182f}},                                   // FB
    {{2.586f, 0.801f, 2.434f, 3.171f, 0, 0, 0.758f}, {0.1f, 0.05f, 0.1f, 0, 0, 0, 0}},     // WR
    {{1.345f, 0.991f, 1.406f, 1.125f, 1.28f, 0.64f, 0.79f},
     {0.427f, 0.427f, 0, 0, 0.501f, 1.002f, 0.066f}},                                       // TE
    {{W_OL[0][0], W_OL[0][1], W_OL[0][2], W_OL[0][3], W_OL[0][4], W_OL[0][5], W_OL[0][6]},
     {W_OL[1][0], W_OL[1][1], W_OL[1][2], W_OL[1][3], W_OL[1][4], W_OL[1][5], W_OL[1][6]}},  // C
    {{W_OL[0][0], W_OL[0][1], W_OL[0][2], W_OL[0][3], W_OL[0][4], W_OL[0][5], W_OL[0][6]},
     {W_OL[1][0], W_OL[1][1], W_OL[1][2], W_OL[1][3], W_OL[1][4], W_OL[1][5], W_OL[1][6]}},  // OG
    {{W_OL[0][0], W_OL[0][1], W_OL[0][2], W_OL[0][3], W_OL[0][4], W_OL[0][5], W_OL[0][6]},
     {W_OL[1][0], W_OL[1][1], W_OL[1][2], W_OL[1][3], W_OL[1][4], W_OL[1][5], W_OL[1][6]}},  // OT
    {{1.457f, 0.299f, 2.079f, 0.687f, 0, 0, 0.478f}, {1.457f, 0.299f, 2.079f, 0.687f, 0, 0, 0.478f}},
    {{1.381f, 0.164f, 0.718f, 2.192f, 0, 0, 0.545f}, {1.381f, 0.164f, 0.718f, 2.192f, 0, 0, 0.545f}},
    {{0.745f, 0.951f, 1.236f, 0.379f, 0.72f, 0.552f, 0.417f},
     {0.745f, 0.951f, 1.236f, 0.379f, 0.72f, 0.552f, 0.417f}},                              // ILB
    {{0.886f, 0.68f, 1.388f, 0.586f, 0.678f, 0.453f, 0.329f},
     {0.886f, 0.68f, 1.388f, 0.586f, 0.678f, 0.453f, 0.329f}},                              // OLB
    {{0.302f, 1.625f, 1.026f, 0, 1.023f, 0.866f, 0.158f},
     {0.302f, 1.625f, 1.026f, 0, 1.023f, 0.866f, 0.158f}},                                  // DT
    {{0.327f, 1.575f, 0.927f, 0, 1.163f, 0.919f, 0.089f},
     {0.327f, 1.575f, 0.927f, 0, 1.163f, 0.919f, 0.089f}},                                  // DE
    {{0, 0, 3.489f, 0, 1.511f, 0, 0}, {0, 0, 3.489f, 0, 1.511f, 0, 0}},                     // PK
    {{0, 0, 3.083f, 0, 1.917f, 0, 0}, {0, 0, 3.083f, 0, 1.917f, 0, 0}},                     // PN
};

constexpr bool same_row(const float* a, const float* b) {
    for (int k = 0; k < 7; k++)
        if (a[k] != b[k]) return false;
    return true;
}

// Positions that rate alike: both kinds with the same weights (the defenders and kickers), and
// the same weights as the position before (the offensive line).
struct Alike {
    bool kinds[16];
    bool prev[16];
};
constexpr Alike ALIKE = [] {
    Alike a{};
    for (int q = 0; q < 16; q++) {
        a.kinds[q] = same_row(BPW[q][0], BPW[q][1]);
        a.prev[q] = q > 0 && same_row(BPW[q][0], BPW[q - 1][0]) && same_row(BPW[q][1], BPW[q - 1][1]);
    }
    return a;
}();

// Training-level weights of development values 0..6 and their row sums.
constexpr float TRW[16][8] = {
    {0.161f, 0.314f, 0.603f, 4.861f, 0.991f, 0, 3.672f, 10.602f},     // QB
    {0.452f, 0.919f, 4.419f, 0.255f, 0.275f, 0.185f, 0.956f, 7.461f},  // TB
    {0.342f, 1.234f, 2.136f, 0.242f, 1.695f, 1.205f, 0.711f, 7.565f},  // FB
    {0.537f, 0.511f, 2.281f, 3.171f, 0, 0, 1.364f, 7.864f},           // WR
    {0.354f, 0.851f, 1.265f, 1.125f, 1.603f, 1.478f, 1.541f, 8.217f},  // TE
    {0.051f, 1.964f, 0, 0, 2.879f, 2.703f, 0.49f, 8.087f},            // C
    {0.051f, 1.964f, 0, 0, 2.879f, 2.703f, 0.49f, 8.087f},            // OG
    {0.051f, 1.964f, 0, 0, 2.879f, 2.703f, 0.49f, 8.087f},            // OT
    {0.291f, 0.179f, 1.871f, 0.687f, 0, 0, 0.86f, 3.888f},            // SF
    {0.276f, 0.098f, 0.646f, 2.192f, 0, 0, 0.981f, 4.193f},           // CB
    {0.149f, 0.571f, 1.112f, 0.379f, 0.648f, 0.497f, 0.751f, 4.107f},  // ILB
    {0.177f, 0.408f, 1.249f, 0.586f, 0.61f, 0.408f, 0.592f, 4.03f},    // OLB
    {0.06f, 0.975f, 0.923f, 0, 0.921f, 0.779f, 0.284f, 3.942f},       // DT
    {0.065f, 0.945f, 0.834f, 0, 1.047f, 0.827f, 0.16f, 3.878f},       // DE
    {0, 0, 3.14f, 0, 1.36f, 0, 0, 4.5f},                              // PK
    {0, 0, 2.775f, 0, 1.725f, 0, 0, 4.5f},                            // PN
};

// Factors that bring an attribute onto a scale of roughly 0 to 11, one per attribute; attnorm
// copies them when it does not measure the league.
constexpr float ATTN_NORMAL[8] = {0.107745f, 0.101712f, 0.097735f, 0.096963f,
                                  0.0987f,   0.0991f,   0.087016f, 0.106699f};

// Keeps a bad position number from indexing outside the 16-row weight tables.
int valid_pos(int pos) { return pos < 0 ? 0 : (pos > 15 ? 15 : pos); }

// Season-statistics rating (level 1) of p played at position pos.
float stats_rating(const pltype* p, int pos, int kind) {
    // The same slots of stats mean different things by position group, so each branch below reads
    // its own layout.
    const short* s = p->stats;
    const float pct = PCT;
    auto per = [](float v, float n, float floor_n) {
        // The divisor never drops below a minimum scaled by PCT, so a few good plays cannot earn a
        // top rating. With PCT 1, an offensive v of 15 over 30 events gives 15 / 100 = 0.15, not
        // 0.5. A zero divisor yields 0.
        const float d = n > floor_n ? n : floor_n;
        return d != 0.0f ? v / d : 0.0f;
    };
    if (pos <= POS_OT) {
        const float n = s[4] + s[0] + s[10];
        float v;
        if (kind == 1) {
            if (pos == POS_QB)
                v = (0.5f * s[2] - 2.5f * s[0] + 22.5f * s[3] + s[5] - 3.0f * s[4] + 45.0f * s[6] -
                     15.0f * s[7] + 3.0f * s[9] - s[10]) / 22.5f;
            else
                v = (0.5f * s[2] - 2.5f * s[0] + 22.5f * s[3] - 12.0f * s[8] + 1.5f * s[9] -
                     0.5f * s[10]) / 22.5f;
        } else {
            // A quarterback's rushing is already counted in kind 1, so kind 2 adds nothing.
            if (pos == POS_QB) return 0.0f;
            v = (s[5] - 3.0f * s[4] + 45.0f * s[6] - 25.0f * s[7] + 1.5f * s[9] - 0.5f * s[10]) /
                22.5f;
        }
        return per(v, n, 100.0f * pct);
    }
    if (pos <= POS_DE) {
        // whole numbers of weighted events per 30, as counted on the stat sheet
        const int w = 4 * s[1] - 2 * s[0] + 8 * s[2] - 3 * s[6] + 30 * s[3] + 12 * s[4] +
                      30 * s[5] + 12 * s[7];
        // Integer division on purpose: 89 weighted points count as 2, not 2.97.
        const float v = static_cast<float>(w / 30);
        return per(v, s[11], 300.0f * pct);
    }
    if (pos == POS_PK) {
        const int w = s[10] + 5 * s[3] - 60 * s[9];
        const float v = static_cast<float>(w / 30) + 3.0f * (1.5f * s[8] - 0.75f * s[7]);
        const float n = s[9] + 3 * s[7];
        return per(v, n, 95.0f * pct) / 10.0f;
    }
    const float v = (s[6] - 35.0f * s[5] + 2.5f * s[0] - 7.5f * s[1]) / 30.0f;
    return per(v, s[5], 50.0f * pct) / 10.0f;
}

// The limit of 3.2 also protects storage: to_stored multiplies by 10000, and 32000 still fits a
// short.
float clamp_rating(float r) { return r > 3.2f ? 3.2f : (r < -3.2f ? -3.2f : r); }

// What attribute 7 multiplies a position rating by; the same at every position.
inline float stamina_factor(const float a[8]) { return 0.95f + 0.0005f * a[7]; }

// Raw position rating of attributes a with weights w and a's stamina factor f, in [-3.2, 3.2].
inline float weighted(const float* w, const float* a, float f) {
    const float sum = 0.0f + w[0] * a[0] + w[1] * a[1] + w[2] * a[2] + w[3] * a[3] + w[4] * a[4] + w[5] * a[5] + w[6] * a[6];
    const float raw = sum * f;
    if (raw > 3200.0f) return 3.2f;
    if (raw < -3200.0f) return -3.2f;
    return raw * 0.001f;
}

// rating_from at a valid position q with the stamina factor f of t worked out once.
inline float rating_at(int q, int kind, const float t[NATTR], float f) {
    return clamp_rating(weighted(BPW[q][kind == 1 ? 0 : 1], t, f));
}

// The attributes p's level-3 (peak) ratings are computed from, at any position.
void peak_attribs(const pltype* p, float t[NATTR]) {
    // fattrib of each attribute at 23, with what they share worked out once
    const int dy = 23 - p->age;
    const int k = league_index(p), ae = age_eff(p->age + dy);
    Growth growth{growth_to_come(p, dy)};
    for (int i = 0; i < NATTR; i++) t[i] = future_value(i, base_value_of(p, i, 1, k), ae, growth.of(p->yattrib[i]));
}

float rating_from(int pos, int kind, const float t[NATTR]) { return clamp_rating(bp(pos, kind, t)); }

// Raw rating of p at `level` and `kind`, rated as if his position were pos.
float rating_as(const pltype* p, int pos, int level, int kind) {
    float t[NATTR];
    switch (level) {
    case 1:
        return clamp_rating(stats_rating(p, pos, kind));
    case 2:
        now_attribs(p, t);
        return rating_from(pos, kind, t);
    default:
        peak_attribs(p, t);
        return rating_from(pos, kind, t);
    }
}

// Alternative positions a player of position pos is rated for.
void alt_range(int pos, int& first, int& last) {
    // Seven positions at most, TB to OT, which is what the rows of ppranks after the range row
    // have to hold. Quarterbacks and kickers are rated only at their own position.
    if (pos >= POS_TB && pos <= POS_OT) {
        first = POS_TB, last = POS_OT;
    } else if (pos >= POS_SF && pos <= POS_DE) {
        first = POS_SF, last = POS_DE;
    } else {
        first = last = pos;
    }
}

int valid_level(int level) { return level < 1 ? 1 : (level > 3 ? 3 : level); }

// Store both kinds of level 2 or 3 at his own position from the attributes that level reads.
void store_from(int p, int level, const float t[NATTR]) {
    const int pos = valid_pos(PLAYERS[p].pos);
    for (int kind = 1; kind <= 2; kind++)
        pranks[p][level - 1][kind - 1] = to_stored(rating_from(pos, kind, t));
}

void store_level(int p, int level) {
    const pltype* pl = &PLAYERS[p];
    const int pos = valid_pos(pl->pos);
    if (level == 1) {
        for (int kind = 1; kind <= 2; kind++)
            pranks[p][0][kind - 1] = to_stored(rating_as(pl, pos, 1, kind));
        return;
    }
    // Both kinds rate the same attributes: work them out once.
    float t[NATTR];
    if (level == 2)
        now_attribs(pl, t);
    else
        peak_attribs(pl, t);
    store_from(p, level, t);
}

// A stored alternative range that can index ppranks: 1 + last - first rows at most 7.
bool usable_range(int first, int last) {
    // The range comes from a table that may never have been filled for this player, so it is
    // checked before it is used as an index.
    return first >= 0 && last <= 15 && first <= last && last - first <= 6;
}

}  // namespace

// Every rating lies within [-3.2, 3.2], so the conversion's own truncation toward zero is
// std::trunc's.
short to_stored(float r) { return static_cast<short>(static_cast<int>(10000.0f * r)); }

int age_eff(int age) { return AGE_TABLE.v[clamp_age(age)]; }

short intangible(const pltype* p, int i, int m, int a) { return intangible_of(league_index(p), i, m, a); }

short cattrib(const pltype* p, int i, int useint) {
    return now_value(p, i, base_value(p, i, useint), age_eff(p->age));
}

short now_attrib(int p, int i) {
    const pltype* pl = &PLAYERS[p];
    const int k = p >= 0 && p < NPLAYERS ? p : -1;  // the league index, without the lookup
    return now_value(pl, i, base_value_of(pl, i, 1, k), age_eff(pl->age));
}

short fattrib(const pltype* p, int i, int useint, int dy) {
    const float m = grow(p->yattrib[i], growth_to_come(p, dy));
    return future_value(i, base_value(p, i, useint), age_eff(p->age + dy), m);
}

void now_attribs(const pltype* p, float t[NATTR]) {
    // what every attribute shares, worked out once: cattrib of each
    const int k = league_index(p), ae = age_eff(p->age);
    for (int i = 0; i < NATTR; i++) {
        if (APPROX_PRANK && ATTN[0][i] != 0.0f)
            t[i] = (std::trunc(ATTN[0][i] * now_value(p, i, base_value_of(p, i, 0, k), ae)) + 0.5f) / ATTN[0][i];
        else
            t[i] = now_value(p, i, base_value_of(p, i, 1, k), ae);
    }
}

float now_rating(int pos, int kind, const float t[NATTR]) { return rating_from(valid_pos(pos), kind, t); }

void rated_both(int first, int last, const float t[NATTR], float out[16]) {
    first = valid_pos(first);
    last = valid_pos(last);
    const float f = stamina_factor(t);
    for (int q = first; q <= last; q++) {
        if (q > first && ALIKE.prev[q]) {
            out[q] = out[q - 1];  // rated as the position before
            continue;
        }
        const float r = rating_at(q, 1, t, f);
        out[q] = ALIKE.kinds[q] ? r + r : r + rating_at(q, 2, t, f);
    }
}

void stored_both(int first, int last, const float t[NATTR], short out[16][2]) {
    first = valid_pos(first);
    last = valid_pos(last);
    const float f = stamina_factor(t);
    for (int q = first; q <= last; q++) {
        if (q > first && ALIKE.prev[q]) {
            out[q][0] = out[q - 1][0];  // rated as the position before
            out[q][1] = out[q - 1][1];
            continue;
        }
        out[q][0] = to_stored(rating_at(q, 1, t, f));
        out[q][1] = ALIKE.kinds[q] ? out[q][0] : to_stored(rating_at(q, 2, t, f));
    }
}

namespace {
// pattrib_base of attribute i for the player of league index k (as intangible_of) and age
// penalty factor ae (age_eff of his age).
inline short pattrib_base_of(const pltype* p, int i, int useint, int k, int ae) {
    int x = ATTC[i] / 2 + p->attrib[i];
    if (useint != 0 && ATTIN[i] != 0) x = intangible_of(k, i, useint, x);
    const int a = (ATTA[i] * ae + 112) / 225;
    // a player new to his position plays below his development
    const int d = 255 + (p->yattrib[i] * (p->attrn2 - ATTP) - ATTP / 2) / ATTP;
    // d is the missing development. With attrn2 at 0 it equals 255 - yattrib, as in cattrib; with
    // attrn2 equal to ATTP it is the full 255, as if he had no development at all. Halfway, a
    // development of 100 counts as 50 and d is 205.
    const int b = (ATTC[i] * d + 128) / 255;
    const int c = 100 - a - b;
    if (c <= 0) return 0;
    return static_cast<short>((x * c + 50) / 100);
}
}  // namespace

short pattrib_base(const pltype* p, int i, int useint) {
    return pattrib_base_of(p, i, useint, league_index(p), age_eff(p->age));
}

// Gives the same values as pattrib_base for attributes 0 to 6, but looks up the slot and the age
// factor once. out needs room for seven values; attribute 7 is not written.
void pattrib_bases(const pltype* p, int useint, short* out) {
    const int k = league_index(p), ae = age_eff(p->age);
    for (int i = 0; i < 7; i++) out[i] = pattrib_base_of(p, i, useint, k, ae);
}

short pattrib(const pltype* p, int i, int useint, int fat) {
    return pattrib_from(p, i, pattrib_base(p, i, useint), fat);
}

// Ratio of an estimated overall value at 23 to the value now. At age 20 and level 10, development
// 105 grows to about 157, and 0.837 / 0.727 gives about 1.15.
float calcpeakmlt(int age, int lvl) {
    age = clamp_age(age);
    // Midpoint of the level's ten-point band of development: level 10 stands for 105.
    const float b = 10.0f * lvl + 5.0f;
    const float now = 1.0f - age_eff(age) * 0.476906f / 225.0f - (1.0f - b / 255.0f) * 0.424089f;
    const float d = grow(b, 15.0f * (23 - age) + 7.5f);
    const float peak = 1.0f - age_eff(23) * 0.476906f / 225.0f - (1.0f - d / 255.0f) * 0.424089f;
    return peak / now;
}

float peak_mlt(int age, int lvl) {
    age = clamp_age(age);
    // calcpeakmlt does not limit the level itself, so it is limited here before it indexes the
    // cache.
    lvl = lvl < 0 ? 0 : (lvl >= LEVELS ? LEVELS - 1 : lvl);
    float& v = peakmlt_data[age][lvl];
    if (v == 0.0f) v = calcpeakmlt(age, lvl);
    return v;
}

void upattrib(pltype* p, int a, float sf) {
    if (a < 0 || a > 7) return;
    const double base = 9.0 * sf * (0.75 + 0.005 * p->attrn1);
    // Two separate statements fix the order of the draws, so a given seed repeats. Both are used
    // up even when the gain turns out to be zero.
    const int r1 = R();
    const int r2 = R();
    // The first draw scales the gain by 0.5 to 1.5; the second adds a fraction below 1 before
    // truncation, so small gains survive on average. With base 9, 0.75 * 9 + 0.3 = 7.05 gives 7
    // points.
    int i = static_cast<int>((0.5 + (r1 % 1001) / 1000.0) * base + (r2 % 1000) / 1000.0);
    if (i <= 0) return;
    const int y = p->yattrib[a];
    if (y + i <= 150) {
        p->yattrib[a] = static_cast<byte>(y + i);
        return;
    }
    if (y < 150) {
        // Points up to 150 are certain; only the rest has to pass the draws below.
        i -= 150 - y;
        p->yattrib[a] = 150;
        if (i == 0) return;
    }
    // Each point succeeds with chance (255 - value) / 105: certain at 150, about half at 203,
    // impossible at 255, so the byte cannot wrap. This is the random counterpart of the curve in
    // grow.
    for (int n = 0; n < i; n++)
        if (R() % 105 < 255 - p->yattrib[a]) p->yattrib[a]++;
}

float bp(int pos, int kind, const float tattr[8]) {
    return weighted(BPW[valid_pos(pos)][kind == 1 ? 0 : 1], tattr, stamina_factor(tattr));
}

float baseprank(const pltype* p, int level, int kind) {
    return rating_as(p, valid_pos(p->pos), level, kind);
}

void rnkplr(int p, int init) {
    pltype* pl = &PLAYERS[p];
    store_level(p, 1);
    float t[NATTR];
    now_attribs(pl, t);
    store_from(p, 2, t);
    // the peak attributes serve his own position and the alternatives alike
    peak_attribs(pl, t);
    int first = 1, last = 0;  // the alternatives to rate (none when last < first)
    if (init > 0) {
        alt_range(valid_pos(pl->pos), first, last);
        ppranks[p][0][0] = static_cast<short>(first);
        ppranks[p][0][1] = static_cast<short>(last);
    } else if (init == 0 && usable_range(ppranks[p][0][0], ppranks[p][0][1])) {
        first = ppranks[p][0][0];
        last = ppranks[p][0][1];
    }
    short at[16][2];
    if (first <= last) stored_both(first, last, t, at);
    const int own = valid_pos(pl->pos);
    if (own >= first && own <= last) {
        pranks[p][2][0] = at[own][0];
        pranks[p][2][1] = at[own][1];
    } else {
        store_from(p, 3, t);
    }
    for (int q = first; q <= last; q++) {
        ppranks[p][1 + q - first][0] = at[q][0];
        ppranks[p][1 + q - first][1] = at[q][1];
    }
}

// Mind the numbering: this refreshes level 1, the season statistics, and rnkplr1 refreshes level
// 2, current ability.
void rnkplr0(int p) { store_level(p, 1); }

void rnkplr1(int p) { store_level(p, 2); }

// Reads the stored ratings only. NORMS supplies an offset and a scale per position and level,
// which makes ranks comparable between positions.
float prank(int p, int level) {
    level = valid_level(level);
    const float* n = NORMS[valid_pos(PLAYERS[p].pos)][level - 1];
    return ((pranks[p][level - 1][0] + pranks[p][level - 1][1]) * 0.0001f - n[0]) * n[1];
}

float oprank(int p, int level) {
    level = valid_level(level);
    const float* n = NORMS[valid_pos(PLAYERS[p].pos)][level - 1];
    // Half the offset is taken off here and half in dprank, so oprank and dprank add up to prank.
    // Stored 6000 and 4000 with offset 0.8 and scale 5 give 1.0 and 0.0, and prank gives 1.0.
    return (pranks[p][level - 1][0] * 0.0001f - 0.5f * n[0]) * n[1];
}

float dprank(int p, int level) {
    level = valid_level(level);
    const float* n = NORMS[valid_pos(PLAYERS[p].pos)][level - 1];
    return (pranks[p][level - 1][1] * 0.0001f - 0.5f * n[0]) * n[1];
}

float qtalent(int i, int age, int* bpos, int approx) {
    const short saved = APPROX_PRANK;
    if (approx != 0) APPROX_PRANK = 1;
    const pltype* pl = &PLAYERS[i];
    int first = ppranks[i][0][0], last = ppranks[i][0][1];
    const bool stored = usable_range(first, last);
    if (!stored) first = last = valid_pos(pl->pos);  // never rated: his own position, live
    float top = 0.0f;
    int bestq = first;
    float t[8];
    const bool live = age == 2 || !stored;
    float both[16];
    if (live) {
        rating_attribs(pl, age == 2 ? 2 : 3, t);  // the same at every position
        rated_both(first, last, t, both);
    }
    for (int q = first; q <= last; q++) {
        float a;
        if (live)
            a = both[q];
        else
            a = (ppranks[i][1 + q - first][0] + ppranks[i][1 + q - first][1]) * 0.0001f;
        const float c = (a - NORMS[q][1][0]) * NORMS[q][1][1];
        if (q == first || c > top) top = c, bestq = q;
    }
    APPROX_PRANK = saved;
    if (bpos) *bpos = bestq;
    return top;
}

float talent(const pltype* p, int age, int* bpos, int approx) {
    const int k = league_index(p);
    if (k >= 0) return qtalent(k, age, bpos, approx);
    const short saved = APPROX_PRANK;
    if (approx != 0) APPROX_PRANK = 1;
    const int own = valid_pos(p->pos);
    const int level = age == 2 ? 2 : 3;
    int first, last;
    alt_range(own, first, last);
    float top = 0.0f;
    int bestq = own;
    float t[8];
    rating_attribs(p, level, t);  // the same at every position
    float both[16];
    rated_both(first, last, t, both);
    for (int q = first; q <= last; q++) {
        const float c = (both[q] - NORMS[q][1][0]) * NORMS[q][1][1];
        if (c > top || (top == 0.0f && q == own)) top = c, bestq = q;
    }
    APPROX_PRANK = saved;
    if (bpos) *bpos = bestq;
    return top;
}

// Weighted mean of development values 0 to 6, on their own 0 to 255 scale. The eighth entry of a
// row is the sum of its weights and has to be updated along with them.
float trng(const pltype* p) {
    const float* w = TRW[valid_pos(p->pos)];
    float sum = 0.0f;
    for (int k = 0; k < 7; k++) sum += w[k] * p->yattrib[k];
    return sum / w[7];
}

const char* grade(float r) {
    // Two buffers used in turn let one print call show two grades; a third call overwrites the
    // first result, so copy any text that must last.
    static char buf[2][4];
    static int which;
    char* out = buf[which];
    which ^= 1;
    double d;
    int c = -1;
    char letter = 0;
    if (std::isnan(r)) {
        d = 0, letter = 'E', c = 0;  // no rating at all
    } else if (r >= 0.85) {
        d = (r - 0.85) / 0.2 + 3.5;
        // Without this cap a value of 4.5 or more would round to 5 and give the character before
        // 'A'. Held at 4.49, it prints as A+.
        if (d > 4.49) letter = 'A', c = 4, d = 4.49;
    } else if (r >= 0.75) {
        d = (r - 0.75) / 0.1 + 2.5;
    } else {
        d = (r - 0.75) / 0.15 + 2.5;
        if (d < 0) letter = 'E', c = 0, d = 0;
    }
    if (letter == 0) {
        // The nearest whole number picks the letter and the distance from it picks the sign: 0.8
        // gives 3.0, a plain B, and 0.76 gives 2.6, a B-.
        c = static_cast<int>(d + 0.5);
        letter = static_cast<char>('E' - c);
    }
    int n = 0;
    // Grade zero is held as 'E' so the letters stay consecutive for the subtraction above, but it
    // prints as F and never carries a sign.
    if (letter == 'E') {
        out[n++] = 'F';
    } else {
        out[n++] = letter;
        if (d - c >= 0.33)
            out[n++] = '+';
        else if (d - c <= -0.33)
            out[n++] = '-';
    }
    out[n] = '\0';
    return out;
}

void attnorm() {
    if (!ATT_TEST) {
        for (int i = 0; i < NATTR; i++) ATTN[0][i] = ATTN_NORMAL[i];
        return;
    }
    for (int i = 0; i < NATTR; i++) {
        int hi = 0;
        for (int p = 0; p < NPLAYERS; p++)
            if (PLAYERS[p].fname != -1) {
                const int v = cattrib(&PLAYERS[p], i, 0);
                if (v > hi) hi = v;
            }
        // The best value in the league lands at 10.99, so it truncates to band 10. An attribute
        // nobody has gets 0, which rating_as treats as no banding.
        ATTN[0][i] = hi > 0 ? 10.99f / hi : 0.0f;
    }
}

float effic(int att, int comp, int inter, int td, int yds, float pct) {
    if (att == 0) return 0.0f;
    // Below 150 * pct attempts the divisor stays at that minimum, and each missing attempt costs
    // as much as an interception. For 200 attempts, 120 completions, 5 interceptions, 10
    // touchdowns and 1500 yards at pct 1: (63 + 16.5 + 60 - 5) * 0.01 = 1.345.
    const double n = att > 150.0 * pct ? static_cast<double>(att) : 150.0 * pct;
    return static_cast<float>((8.4 * yds / n + 330.0 * td / n + 100.0 * comp / n +
                               ((att - inter) / n - 1.0) * 200.0) * 0.01);
}

void rating_attribs(const pltype* p, int level, float t[8]) {
    if (level == 2)
        now_attribs(p, t);
    else
        peak_attribs(p, t);
}

float rated(int pos, int kind, const float t[8]) { return rating_from(pos, kind, t); }
