// Player generation: one random player (name, attributes shaped by position, development
// by age and trait, empty statistics), and the roster builders on top of it: filling a
// team when a league is made, trimming surplus players, and the walk-on candidates added
// to every team before recruiting. Also the clearing of season statistics.
//
// Player slots: a slot of PLAYERS is free when its fname is -1. Slots from NPLAYERS on are
// scratch records. A slot search starts at a hint ("last") and moves forward.
#pragma once

#include "base/records.h"

byte base_attribute(int a);          // a new player's base attribute from his draw a (0..10000)
int randomplr(int pos, int last);    // a new player of position pos in a free slot from last on
                                     // (last >= NPLAYERS: that scratch record); the slot
int rndplr(int pos, int last);       // randomplr, the better of two draws in a new league, rated
int replenish(int t, int last, int trim, int fill);  // build up team t's roster; last slot used
int dotrim(int t, int all, int last);  // cut the weakest surplus (one when all = 0); slot hint
int creplenish(int t, int last);     // add walk-on candidates to team t before recruiting
int bfindpl(int team, int p);        // 1-based roster place of player p on team, 0 when absent
void initpstats(int p);              // clear player p's season statistics and played mark
void initstats();                    // clear every season statistic at the start of a season
