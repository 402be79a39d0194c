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
// A draw's remainder by n without dividing: for 0 < n < DRAW_MOD_RANGES, with m = 2^32 / n
// rounded up, the low 32 bits of m * r hold the fraction of r / n, and that fraction times n is
// r % n, exact for every draw r. Other ranges divide; a range that collapsed to nothing (n <= 0)
// gives 0. The training camps take some fifteen million draws a season this way.
inline constexpr int DRAW_MOD_RANGES = 1024;
struct DrawModTable {
    std::uint32_t m[DRAW_MOD_RANGES];  // 0 for n = 0 and n = 1 (whose remainder is 0)
};
constexpr DrawModTable draw_mod_table() {
    DrawModTable table{};
    for (std::uint32_t n = 2; n < DRAW_MOD_RANGES; n++) table.m[n] = 0xFFFFFFFFu / n + 1u;
    return table;
}
inline constexpr DrawModTable DRAW_MOD = draw_mod_table();
inline int draw_mod(int r, int n) {
    if (static_cast<unsigned>(n) >= static_cast<unsigned>(DRAW_MOD_RANGES)) return n > 0 ? r % n : 0;
    const std::uint32_t frac = DRAW_MOD.m[n] * static_cast<std::uint32_t>(r);
    return static_cast<int>((static_cast<std::uint64_t>(frac) * static_cast<std::uint32_t>(n)) >> 32);
}

// Restart the sequence from seed.
inline void srnd(std::uint32_t seed) { rnd_state = seed; }

std::uint32_t seed_from_env();    // TORVANE_SEED when set (a number), else the clock
