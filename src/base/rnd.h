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
// Restart the sequence from seed.
inline void srnd(std::uint32_t seed) { rnd_state = seed; }

std::uint32_t seed_from_env();    // TORVANE_SEED when set (a number), else the clock
