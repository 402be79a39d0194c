// The league's roll-over between two seasons: the end-of-season aging, the new season's
// departures (transfers into the recruit pool, graduates, early leavers), rating norms,
// preseason order and bowl tie-ins, the set-up with the schedule, scholarships and first
// cuts, and after recruiting the spring practice with the training camps and the players'
// playing-time expectations.
#pragma once

#include "base/records.h"

// The league's standing rating norms: per position, for the statistics, current-ability and
// peak-ability levels, a mean and a scale.
extern const float FIXED_NORMS[16][3][2];

// Set the rating norms NORMS: partial = 0 every level, partial = 1 (a loaded league) every
// level but the statistics level, which keeps its loaded values. In calibration mode
// (ATT_TEST) the ability levels are measured from the league's players.
void prnorm(int partial);

// The new season's set-up: the schedule, the computer's scholarship offers and first cuts,
// the users' scholarship screens; leaves SWEEK = 254. A league whose conferences cannot be
// scheduled ends the run here with the message, before anything is saved.
void initssn2();

void esageem();                      // every player in use a year older, healed, settled
void initssn();                      // the new season's roll-over of players and teams
void ageem();                        // transfers into the recruit pool, graduates, early leavers
void spring();                       // spring practice, training camps, playing-time hopes
void springplr(int p);               // one player's spring changes
float rstartyr(const hstat& h, int pos);  // 0..1: how fully season line h shows a starter
float rstarthist(int p, int t);      // best rstartyr of p's season lines with team t
