// One scrimmage play or try: the call, the players on the field, fouls before the snap, the
// play itself, injuries, penalty enforcement with the accept-or-decline choice, the play's
// statistics and the play-calling memory; also touchdowns with the try, safeties, the foul
// recorder, the holding and injury checks and the randomised strength comparison.
#pragma once

#include <algorithm>

#include "base/rnd.h"
#include "football/gamestate.h"

void doplay(int tm, int pat);          // one play of side tm; pat = 1 for a try

// What the penalty code did with the play's fouls.
struct Enforcement {
    bool any;      // a penalty was enforced (offsetting fouls included)
    bool fromend;  // ... measured from the end of the play: the play itself stands
    bool replay;   // the down (or the try) is played again
};
// Penalty enforcement after a play of offense tm with the recorded fouls; down and togo are
// the down and the distance before the play. Accepts or declines (asking a human coach in
// game control), moves the ball, sets down and distance and books the penalty yards.
Enforcement enforce(int tm, int pat, int down, int togo);
void td(int tm);                       // side tm scored a touchdown: 6 points and the try
void safety();                         // the ball carrier is down in his own end zone
// Record a foul of side tm (off = the offense) by roster slot p: yds from the offense's
// point of view, dn down effect, half the half-distance rule, db 0 live ball, 1 dead ball
// before the snap, 2 after the play; str the penalty's name.
void penalty(int tm, int off, int p, int yds, int dn, int half, int db, const char* str);
bool checkhold(int tm, int p);         // holding by blocker slot p of offense tm (recorded)
void dbcheck(int tm);                  // the fouls before the snap of offense tm
void injury(int tm, int pl);           // injcheck past its first draw: who is hurt and how badly
// A possible injury of slot pl of side tm, weight f. Inline: the rush and the tackles call it
// for every player in them, and the first draw turns nearly all of them away.
// (the conditions before the draw are all plain reads, joined without short cuts into one test)
inline void injcheck(int tm, int pl, float f) {
    // (!leagueteam as one unsigned comparison)
    const bool off = !realslot(tm, pl) | (tmnum[0] == tmnum[1]) | (injp != 0) |
                     (static_cast<unsigned>(tmnum[0]) >= static_cast<unsigned>(NTEAMS)) | (exhgame != 0);
    if (off || f * 1000 <= R() % 2500) return;
    injury(tm, pl);
}
void injshow();                        // show the injury of this play
int gnhpos(int tm, int pos);           // 1 when side tm's team has an injured player at pos
// Randomised, rounded strength comparison (inline: the rush and the blocks call it for every
// pairing on the line).
// The draw is the same for either sign of the difference: the quotient is taken of its size
// and the sign put back, with no branch on which side is stronger.
inline short calcfdiff(int i1, int i2, int m, int dadd) {
    const int d = (i1 - i2) * m;
    if (d == 0) return 0;
    const int s = std::max(i1 + i2 + dadd, 1);
    const int neg = d >> 31;  // -1 when the second is stronger, else 0
    const int quot = (R() % s + ((d ^ neg) - neg)) / s;
    return static_cast<short>((quot ^ neg) - neg);
}
void gradeplay(int down, int togo, int* f, int* g);  // offense and defense grades of the play
