// The league's random draws: our own generator with the classic rand/srand semantics and
// 15-bit results, seeded once. A fixed seed replays a whole run.
#pragma once

#include <cstdint>

constexpr int RMAX = 32767;

// The generator's state (inline so that a draw costs no call).
inline std::uint32_t rnd_state = 1;

// One draw, 0..32767.
inline int R() {
    rnd_state = rnd_state * 1103515245u + 12345u;
    return static_cast<int>((rnd_state / 65536u) % 32768u);
}
// A draw's remainder by n without dividing: with m = 2^32 / n rounded up, the low 32 bits of
// m * r hold the fraction of r / n, and that fraction times n is r % n, exact for every draw r
// and every n up to 2^15 (a draw below a larger n is its own remainder, so n is capped there).
// A range that collapsed to nothing (n <= 0) gives 0. The training camps take some fifteen
// million draws a season this way.
struct DrawRange {
    std::uint32_t n = 0, m = 0;  // the range (0 when empty) and its multiplier
};
constexpr DrawRange draw_range(int n) {
    if (n <= 0) return {};
    const auto capped = static_cast<std::uint32_t>(n < RMAX + 1 ? n : RMAX + 1);
    return {capped, 0xFFFFFFFFu / capped + 1u};  // 0 for n = 1, whose remainder is 0
}
inline int draw_mod(int r, DrawRange range) {
    const std::uint32_t frac = range.m * static_cast<std::uint32_t>(r);
    return static_cast<int>((static_cast<std::uint64_t>(frac) * range.n) >> 32);
}
// The ranges below DRAW_MOD_RANGES made once, for ranges that change from draw to draw.
inline constexpr int DRAW_MOD_RANGES = 1024;
struct DrawRanges {
    DrawRange at[DRAW_MOD_RANGES];
};
constexpr DrawRanges draw_ranges() {
    DrawRanges table{};
    for (int n = 0; n < DRAW_MOD_RANGES; n++) table.at[n] = draw_range(n);
    return table;
}
inline constexpr DrawRanges DRAW_RANGES = draw_ranges();
inline int draw_mod(int r, int n) {
    if (static_cast<unsigned>(n) >= static_cast<unsigned>(DRAW_MOD_RANGES)) return n > 0 ? r % n : 0;
    return draw_mod(r, DRAW_RANGES.at[n]);
}

// Restart the sequence from seed.
inline void srnd(std::uint32_t seed) { rnd_state = seed; }

std::uint32_t seed_from_env();    // TORVANE_SEED when set (a number), else the clock
