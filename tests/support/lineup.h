// Fixtures for the personnel, alignment and defensive-calling tests: a two-team league with
// full in-season rosters and the shipped built-in packages, a called offensive formation and a
// called defensive front, and the players a snap put on the field.
#pragma once

#include <array>
#include <vector>

// game_league(2) and game_state(0, 1) (side 0 at home, the game counts), the built-in
// packages read from the shipped plays file, every setting of both teams at its start value.
void lineup_league();
// The offense's call: backfield set, receiver strength (1 strong, 2 weak), tight ends, play
// kind, and up to three (player code, target) pairs.
void call_offense(int set, int strength, int te, int kind = 10, int c1 = 0, int r1 = 0, int c2 = 0,
                  int r2 = 0, int c3 = 0, int r3 = 0);
// The defense's call: counts of SF CB ILB OLB DT DE, front code, coverage, three blitzer
// codes, the dropped defender, the key and the stunt flag.
void call_defense(std::array<int, 6> counts, int front, int cover, int b1 = 0, int b2 = 0,
                  int b3 = 0, int drop = 0, int key = 0, int stunt = 0);
// Roster slots on the field after setplayers: the offense's om groups 0..2 and the defense's
// dm groups 0..3 (group 4 only repeats deep players).
std::vector<int> offense_on_field();
std::vector<int> defense_on_field();
// Roster slot of the n-th (1-based) player of position pos on side `side`, 0 when none.
int nth_at(int side, int pos, int n = 1);
