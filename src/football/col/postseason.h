// The postseason: conference championship games (day 14), the lower-division tournament
// (days 15 to 18), the bowls (days 16 and 17) with their team selection, the four-team
// playoff of the top division whose semifinals are two of the major bowls and whose title
// game is day 18, the playoff ranking, and the champions' history line.
//
// The top division is the first NTIA() teams (tiers 2 and 3) and the first NDIA groups of
// DIVS; groups 0..NDIA-3 are its real conferences, the next two hold its independents. The
// lower-division conferences follow, and the last group holds the lower-division
// independents. Every game is entered through setgame.
#pragma once

#include <cstdio>

#include "base/records.h"

// ---- the playoff ranking ----
extern short* bcsrank;   // the top-division teams in playoff order, best first (NT_BCS of them)
extern short NT_BCS;     // number of top-division teams in bcsrank
extern short BCS_DONE;   // the SWEEK for which bcsrank was last worked out; -1 never

// NT_BCS = NTIA() and bcsrank brought up to date for this SWEEK; show: the "Playoff
// Rankings" screen; f: the same lines written to that file as well (null: none).
void bcs(int show, int usecp, std::FILE* f);
int findbcs(int t);      // t's place in bcsrank (0 first); -1 when t is not in it

// ---- game days 14 to 18 ----
void getnextday();       // after day SWEEK (13..17) enter the games of day SWEEK+1; after
                         // day 18 settle the winners; nothing on any other day
// Fill pairs with the bowl teams: pairs[k] the two teams of bowl k (NBOWLS of them), the
// four playoff teams in the two semifinal bowls, every other place by tie-in and at-large
// choice. A league that cannot fill the table leaves the screen, says which bowl or round
// could not be filled and ends with a failure status (nothing is saved).
void autoselect(tmstype& pairs);
int semifinal_bowl();    // the later semifinal bowl of this YEAR; the other is one below it

// ---- orders and tests ----
int NTIA();              // number of top-division teams (the leading teams of tier 2 or 3)
int group_of(int t);     // the group of DIVS that holds team t
int bowlRematch(int a, int b);  // 1 when a and b met this season or share a group
void odsort();           // standings with the championship-game results: winner first, loser
                         // second, the rest of each group by poll position
void dsort2();           // DRANKS: each group's teams by computer ranking
int bowl_eligible(int t);  // 0 bowl-eligible, 1 not (record), 2 under sanctions
double dstrfunc(double x);  // the strength equation of group divID (its root is its strength)
extern int divID;           // the group dstrfunc works on

// ---- history ----
const char* champstr(int t);  // team name, with its user coach's name in brackets; two
                              // alternating buffers, so two results fit in one line
void playoffs();         // the season's champions: coach credit, honours, "champs.txt"
