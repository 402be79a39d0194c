// Small hand-made leagues and players for tests.
#pragma once

#include <initializer_list>

#include "base/records.h"

// The postseason as a fresh process has it: no bowls, bowl pairings and tournament places 0
// (a test's league must not inherit those of an earlier test in the same run). The league
// fixtures below call it.
void fresh_postseason();

// Allocate a tiny league: NTEAMS = TNTEAMS = teams, NPLAYERS = players, NDIVS = 1, CLEN = clen,
// then initmem(). Every player slot starts free. Call once per test (the tables leak by design).
void tiny_league(int teams = 2, int players = 130, int clen = 20);

// One group of a hand-made league layout: teams, tier and sub-divisions (equal splits, the
// last taking what is left).
struct GroupSpec {
    int n, lv, ng;
};
// A league laid out in team-file order: NTEAMS = TNTEAMS the sum of the groups, every team's
// tier from its group, groups named "Group 0", "Group 1", ..., teams "Team 0", "Team 1", ...;
// players_per_team player slots each (at least one), clen recruit places, then initmem().
void group_league(std::initializer_list<GroupSpec> groups, int players_per_team = 0, int clen = 10);

// Fill PLAYERS[p] (or any record) as a used player of position pos and age with every base
// attribute `attr` and every development value `dev`; healthy, no statistics, traits average.
void make_player(pltype& pl, int pos, int age, int attr, int dev);
int make_player(int p, int pos, int age, int attr, int dev);  // PLAYERS[p]; returns p

// The rating norms of a league in normal mode (mean and scale per position and level).
void fixed_norms();
// A small names file in NAMES/NNAMES (the names stay valid for the whole test run).
void test_names();
extern const char* const TEST_NAMES[];
extern const int NTEST_NAMES;

// make_player(p, ...) rated with rnkplr(p, 1) and appended to team t's roster (NPS kept).
int add_player(int t, int p, int pos, int age, int attr, int dev);
// Gives team t counts[i] players at each position i (code order) from slot `first` on, each
// made by add_player; returns the next unused slot. Null counts: the minimum legal roster
// (PSNEED at every position, 40 players).
int stock_roster(int t, int first, const short* counts = nullptr, int attr = 50, int dev = 200);
