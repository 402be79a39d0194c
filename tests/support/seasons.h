// Whole leagues run season after season by the real cycle, unattended, for the long-run tests:
// a league started in the current folder, seasons played, the league's invariants checked and
// the saved files compared.
#pragma once

#include <string>
#include <vector>

// Starts a league in the current folder as the one-season run does (no user coach, automatic
// mode): the shipped league's files, or the small league's team file (small_league.txt beside
// this file: forty teams in three conferences, two of them with title games, and two groups
// of independents; eight bowls, the last six the major ones) with the shipped names and
// plays; seed fixes every draw.
void start_league(bool shipped, unsigned seed);
void play_preseason();      // roll-over to the end of training camp (checkpoint 251)
void play_rest_of_season(); // game days, end of season and its save
void play_season();         // both

// The files of a saved league, read whole: tolvar.dat, usrplays, teaminfo.dat.
std::vector<std::string> saved_set();
std::string slurp(const char* path);
// Where two saved sets first differ ("" when they are the same), as "file at byte offset".
std::string set_difference(const std::vector<std::string>& a, const std::vector<std::string>& b);

// Loads the saved league back into the tables as a start-up does (load, rebuild, team file,
// strengths and targets); "" when it loaded, else why not.
std::string reload_league();

// The league's invariants, "" when they all hold, else the first few faults, one a line:
// every roster entry is a used player slot held by no other roster, each roster sorted by
// position code and of 40..65 players, the players-per-position counts match the roster,
// every used player slot is on a roster, every scheduled game is on both teams' rows with one
// home side at most; with minimums, every position holds at least its minimum number of
// players.
std::string league_faults(bool minimums);
