// Small offensive packages and a two-team game for the play-calling tests.
#pragma once

#include <array>
#include <vector>

#include "base/records.h"

using PlayBytes = std::array<int, 13>;

// Plays usable everywhere: frequency 5, normal use by score, full weight in every situation
// and field zone.
PlayBytes run_play(int code, int hole, int kind = 0);
PlayBytes pass_play(int c1, int r1, int c2 = 0, int r2 = 0, int c3 = 0, int r3 = 0, int kind = 10);

// Team t's own package j with formation f (backfield set, strength, tight ends, shotgun) and
// the plays given; returns its pkglist index.
int own_package(int t, int j, std::array<int, 4> f, const std::vector<PlayBytes>& plays,
                const char* name = "Own");

// Situation rows of a new league: definitions 2, keys 183, every option "Normal"/"Close".
void newleague_sits(tmtype& tm);

// The offensive learning table seeded from each side's situation rows, as a game starts.
void seed_learning();
// Sets option value i (0..23: 2k base use, 2k+1 preferred score situation of option k) of
// team t's situation row s to x (0..4).
void set_option(int t, int s, int i, int x);

// A league of three teams with the built-in packages, team 0 against team 1 in a game at
// 1st and 10 on the own 30 of the first half, playbooks checked, formation ids built and the
// balancing memory fresh. Settings are those of a new league.
void calling_game();
