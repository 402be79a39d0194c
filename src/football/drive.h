// Possessions and the kicking game: the start of a possession (kickoff, onside kick, return,
// take-over), the loop of scrimmage plays with the clock between them (run-off, timeouts,
// spikes, the two-minute warning, the user's clock menus), its end (field goal, punt, hand-
// over), the overtime two-point try, the field-goal model, kickers and returners, the status
// screen and the quarter bookkeeping of the clock.
#pragma once

#include "football/gamestate.h"

extern const char badFG[4][16];        // texts of a missed field goal

void drive(int tm);                    // one possession of side tm (the receiver of a kickoff)
void startdrv(int tm);                 // kickoff or take-over; TO set when the kickers keep it
void enddrv(int tm);                   // field goal, punt or hand-over
void OT5drive(int tm);                 // a two-point try of overtime period 5 and later
void betweenplays(int tm);             // clock, downs and the two-minute warning after a play
void fixclock();                       // quarter in force and the clock at the quarter boundary
void startscrn(int tm);                // the status screen (reads the state, changes nothing)
float fgpct1(int p, int d);            // distance factor of player p's kick from d yards
float fgpct2(int p, int d, int r);     // accuracy factor; r non-zero: a snap or hold can fail
float fgpct(int p, int d, int r);      // chance of player p's kick from d yards
float fgpctslot(int tm, int slot, int d, int r);  // the same for roster slot `slot` of side tm
int get_fgk(int tm, int d);            // roster slot of side tm's kicker for a kick of d yards
int kickerslot(int tm, int pos);       // kicker (14) or punter (15) of side tm, with a stand-in
int getret(int tm, int p);             // roster slot of returner kind p (0 punts, 1, 2 kickoffs)
void returner(int tm, int p, int ry);  // fatigue of returner slot p after a return of ry yards
void firstplay(int side, int slot);    // markplayed's work: the played mark set, a redshirt lost
// The player has played this season (counted games). Inline: every player on the field calls
// it every snap, and only his first snap of the season (or a redshirt's) has work to do.
inline void markplayed(int side, int slot) {
    if (!red || !realslot(side, slot)) return;
    if ((PLAYERS[slotplr(side, slot)].red & (RED_SHIRT | RED_PLAYED)) != RED_PLAYED) firstplay(side, slot);
}
void kickcredit(int side, int slot, int pos);  // full playing-time credit of a kicker
