// Pass protection and the pass rush: who blocks whom when the quarterback drops back, how
// strong each rusher and his blockers are, the battle at the line, and the pressure that
// follows: a sack, a fumbled snap, a forced scramble, a throw-away, or a throw under a
// pressure value. Also the pass-rush memory of the game (sacks, dstats[.][.][14]) that makes
// a rush that keeps getting home meet more resistance, and roughing the passer.
//
// The pressure value is GS.time: -10000 nobody rushed, otherwise the best rush value
// reached; 10000 the ball was thrown away, 10001 the quarterback scrambles, 10002 the play
// ended in the backfield (sack or fumbled snap). DEFL is a rusher in position to bat the pass.
#pragma once

// Protection of offense tm: bassn for every om entry (and on a screen one lineman released).
void setpblock(int tm);
// Blocking value of slot p of side tm; d = 1 for a lineman, 3 for the others.
short pblock(int tm, int p, int d);
// For defender dm[dd][dp] facing offense tm: ol the summed strength of his blockers, dl his
// rush strength, (old, olp) his primary blocker's om group and entry (old = -1: unblocked).
void pgetline(int tm, int dd, int dp, short* ol, short* dl, short* old, short* olp);
// The pass play of offense tm up to the throw (pt2: a two-point try, no clock). Returns true
// when the quarterback throws (GS.time and DEFL set for the throw); false when the play is
// already over (sack, fumbled snap, scramble run or throw-away, all booked).
bool passrush(int tm, int pt2);
// Length of the return of a fumble the defense recovered (1..50, short ones most often).
int fumblereturn();
// A turnover returned all the way: ball and gain moved to the goal line and the defense's
// score booked (pt2: two points on a try). The clock is the caller's.
void returnscore(int pt2);
// The quarterback of offense tm throws the ball away: an incomplete pass (pt2: no clock).
void throwaway(int tm, int pt2);
