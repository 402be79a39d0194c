// The league's records: single-game records checked after every game day, the season
// leaders of the sixteen individual categories, the team analysis with its league-wide
// scale, the season and team records kept at the end of a season, the career records of
// players who leave, and the optional graduates file.
//
// Tables (base/globals.h): grecs (per league: list 0 this season, list 1 all time), recs and
// trecs (season records per league), crecs (the ten best careers per category), best, bestn
// and bestt (the leader tables), anal and annorm (the team analysis).
#pragma once

#include <string_view>

extern short BEST_TOTAL;  // non-zero: leaders by season totals instead of 13-game rates

// Single-game records of the day's games (GMS, TBOX and the players' game boxes).
void checkgrecs();
// Offers value x of player p (side t of the day's game g) for single-game record n of league l.
void pgrec(int p, int l, int n, int g, int t, int x);
// Offers a team value of side t of the day's game g for single-game record n of league l.
void tgrec(int l, int n, int g, int t, int x);

// Leader tables best/bestn/bestt of league lg (every league team when lg < 0): top-division
// teams, or with fcs the lower division's. An empty place holds 0 with player and team -1.
void getbestDiv(int lg, bool fcs);
void getbest(int lg);    // getbestDiv(lg, false)
void getbestAA(int lg);  // getbestDiv(lg, true)
float leader_value(int p, int k, float d);  // category k value of player p at rate factor d

void getanal();  // anal for every league team, annorm from the league's spread

void records();         // season records of every league from this season's leaders
void checktrecs(int l); // team season records of league l from the teams' season statistics

float crscore(int p, int k);  // player p's career value in career category k (0..21)
void crcheck(int p, int t);   // enter player p of team t (t < 0: his last team) in crecs

// Appends player p of team t (t < 0: none) to "grads" while a file named "savegrad"
// exists; otherwise does nothing.
void foutgrad(int p, int t);

// Appends text to a history file (block: in one write, for files that grow by many blocks;
// otherwise through a copy renamed over it). When that fails the screen says which file could
// not be written (with a key wait in normal mode) and false is returned; the file is as before.
bool history_append(const char* file, std::string_view text, bool block = false);
