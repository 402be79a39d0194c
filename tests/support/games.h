// A small league ready to play football games, and helpers to look at what a game left.
#pragma once

#include <string>
#include <vector>

#include "base/records.h"
#include "football/playsel.h"

// A league of `teams` teams in one division, each with a full in-season roster (GWANT at
// every position, players t*65 .. t*65+41), names, short names, tier 2, the rating norms of
// a normal league, no human coaches, RANKS in index order, SWEEK = 1. Every base attribute
// is `attr`, every development value `dev`; placekickers carry the short-yardage flag. The
// built-in packages come from the shipped plays file.
void game_league(int teams = 4, int attr = 60, int dev = 220);

// Puts the in-game state at the start of a game between team a (side 0) and team b: sides,
// display off, the day's boxes pointing at a scratch slot, attributes not yet computed,
// playing-time statuses open. For tests that drive single pieces of the engine.
void game_state(int a = 0, int b = 1);

// A moment of a game set by hand, seen from the offense (side 0): quarter, clock, down,
// distance, spot, its score and the opponent's, the two sides' time-outs.
struct Moment {
    int q = 1, t = 1800, ko = 1, tg = 10, yd = 30, own = 0, opp = 0, tos = 3, otos = 3;
};
// Puts q, t, ko, tg, yd, sc[0], sc[1], tos[0] and tos[1] at moment m (nothing else).
void set_moment(const Moment& m);

// The play log written while the game runs goes to a file of this test's own; read_log
// returns its lines and clears it.
void log_to_temp();
std::vector<std::string> read_log();
void log_done();  // no more logging; the test's log file is removed

// Snapshot of everything a game may change, to replay a game from the same start.
struct LeagueImage {
    std::vector<pltype> players;
    std::vector<tmtype> teams;
    std::vector<cchtype> coaches;
    std::vector<short> sch, scr, home, ot, exh;
    BalanceMemory balance;  // play selection's balancing sums (they outlive a game)
};
LeagueImage save_image();
void load_image(const LeagueImage& img);
