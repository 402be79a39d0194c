// The game-day driver: the coaches' preparation, every scheduled game of the day, and the
// league bookkeeping that follows (strengths, rankings, poll, standings, postseason pairing,
// healing, records, the newspaper and the optional save).
#pragma once

#include <span>

void playday();  // plays every game of game day SWEEK and the day's league bookkeeping

// One pairing of a game day for setpairings: teams a and b, h = 1 a at home, 2 b at home,
// anything else a neutral site.
struct Pairing {
    short a, b, h;
};
// Enter the games of day w by hand (tests, benchmarks): every league team's day w is
// cleared first (no game, not at home, no exhibition), then each pairing is set.
void setpairings(int w, std::span<const Pairing> games);
