// The league's random draws: our own generator with the classic rand/srand semantics and
// 15-bit results, seeded once. A fixed seed replays a whole run.
#pragma once

#include <cstdint>

constexpr int RMAX = 32767;

int R();                          // one draw, 0..32767
void srnd(std::uint32_t seed);    // restart the sequence from seed
std::uint32_t seed_from_env();    // TORVANE_SEED when set (a number), else the clock
