#include "newseason.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "base/attrib.h"
#include "base/console.h"
#include "base/entry.h"
#include "base/globals.h"
#include "football/col/schedule.h"

// The league's standing norms: per position, for the statistics, current-ability and
// peak-ability levels, a mean and a scale.
const float FIXED_NORMS[16][3][2] = {
    {{0, 6.44901f}, {0.112089f, 1.57438f}, {0.212193f, 1.5709f}},    // QB
    {{0, 9.24849f}, {0.108746f, 1.62278f}, {0.200482f, 1.66266f}},   // TB
    {{0, 9.24849f}, {0.09124f, 1.93415f}, {0.169647f, 1.96487f}},    // FB
    {{0, 9.24849f}, {0.103603f, 1.70333f}, {0.193683f, 1.72102f}},   // WR
    {{0, 9.24849f}, {0.087723f, 2.01169f}, {0.164927f, 2.0211f}},    // TE
    {{0, 9.24849f}, {0.117144f, 1.50644f}, {0.21559f, 1.54615f}},    // C
    {{0, 9.24849f}, {0.117144f, 1.50644f}, {0.21559f, 1.54615f}},    // OG
    {{0, 9.24849f}, {0.117144f, 1.50644f}, {0.21559f, 1.54615f}},    // OT
    {{0, 30.944f}, {0.111623f, 1.58095f}, {0.204218f, 1.63224f}},    // SF
    {{0, 30.944f}, {0.11488f, 1.53613f}, {0.210765f, 1.58154f}},     // CB
    {{0, 30.944f}, {0.092896f, 1.89965f}, {0.171798f, 1.94026f}},    // ILB
    {{0, 30.944f}, {0.092545f, 1.90687f}, {0.171523f, 1.94337f}},    // OLB
    {{0, 30.944f}, {0.104027f, 1.6964f}, {0.1913f, 1.74247f}},       // DT
    {{0, 30.944f}, {0.103897f, 1.69852f}, {0.190876f, 1.74634f}},    // DE
    {{0, 9.76699f}, {0.129561f, 1.36206f}, {0.238381f, 1.39832f}},   // PK
    {{0, 11.7667f}, {0.125679f, 1.40414f}, {0.23589f, 1.41309f}},    // PN
};

namespace {

// How many of the best players of a position set its norm.
constexpr int STAT_BEST[16] = {3, 3, 3, 6, 3, 15, 15, 15, 6, 6, 3, 6, 6, 6, 3, 3};
constexpr int ABILITY_BEST[16] = {3, 6, 6, 9, 6, 15, 15, 15, 12, 12, 12, 12, 12, 12, 3, 3};

bool offensive_line(int pos) { return pos >= POS_C && pos <= POS_OT; }

// Does a player of position own get rated at position q among his alternatives?
bool rated_at(int own, int q) {
    if (own >= POS_TB && own <= POS_OT) return q >= POS_TB && q <= POS_OT;
    if (own >= POS_SF && own <= POS_DE) return q >= POS_SF && q <= POS_DE;
    return q == own;
}

// Both kinds of player p's rating at `level`, rated as if he played position q.
float rating_at(int p, int q, int level) {
    pltype& pl = PLAYERS[p];
    const byte own = pl.pos;
    pl.pos = static_cast<byte>(q);
    const float v = baseprank(&pl, level, 1) + baseprank(&pl, level, 2);
    pl.pos = own;
    return v;
}

// Mean of the n greatest values (of all of them when there are fewer); 0 when there are none.
float mean_of_best(std::vector<float>& v, int n) {
    if (v.empty()) return 0.0f;
    const int k = std::min<int>(n, static_cast<int>(v.size()));
    std::partial_sort(v.begin(), v.begin() + k, v.end(), std::greater<float>());
    float s = 0.0f;
    for (int i = 0; i < k; i++) s += v[i];
    return s / k;
}

// The statistics-level scales, measured from the season just played.
void measure_stat_scales() {
    std::vector<float> v;
    for (int i = 0; i < 16; i++) {
        v.clear();
        for (int p = 0; p < NPLAYERS; p++) {
            const pltype& pl = PLAYERS[p];
            if (pl.fname == -1 || pl.pos >= 16) continue;
            const bool counts = offensive_line(i) ? offensive_line(pl.pos) : pl.pos == i;
            if (counts) v.push_back(rating_at(p, i, 1));
        }
        const float m = mean_of_best(v, STAT_BEST[i]);
        NORMS[i][0][1] = m < 0.001f ? 1000.0f : 1.0f / m;
    }
}

// Calibration: the ability levels measured from the league's best players at each position.
void measure_ability_norms() {
    std::vector<float> v;
    for (int level = 2; level <= 3; level++)
        for (int i = 0; i < 16; i++) {
            v.clear();
            for (int p = 0; p < NPLAYERS; p++) {
                const pltype& pl = PLAYERS[p];
                if (pl.fname == -1 || pl.pos >= 16 || !rated_at(pl.pos, i)) continue;
                v.push_back(rating_at(p, i, level));
            }
            const float t = mean_of_best(v, ABILITY_BEST[i]);
            const float m = (level == 2 ? 0.15f : 0.25f) * t;
            NORMS[i][level - 1][0] = m;
            NORMS[i][level - 1][1] = t - m < 0.1f ? 10.0f : 1.0f / (t - m);
        }
}

}  // namespace

void prnorm(int partial) {
    for (int i = 0; i < 16; i++)
        for (int l = (partial == 1 ? 1 : 0); l < 3; l++) {
            NORMS[i][l][0] = FIXED_NORMS[i][l][0];
            NORMS[i][l][1] = FIXED_NORMS[i][l][1];
        }
    if (ATT_TEST) measure_ability_norms();
    if (partial == 1) return;
    // the statistics scales follow the last completed season, once there is one
    if (YEAR >= 2) measure_stat_scales();
}

void initssn2() {
    if (!schedule()) {
        con_clear();
        con_printf("%s\n", schedfail());
        endprog();
    }
    SWEEK = 254;
}
