// Offensive play selection inside the called package and the in-game learning behind it:
// the kind of play (run, draw, misdirection, reverse, option; pass, play-action, screen), the
// inside-or-outside run, the ball carrier, the depth of the pass and its target are drawn in
// turn from odds that blend the team's situation options with what has worked so far in the
// game. The draws go through a balancing generator that keeps each decision's realised
// frequency close to its odds over a game (and over consecutive games of the same matchup).
#pragma once

void setcalled(int tm, int pl, float rp);  // play pl of package opkg for side tm, or when pl is
                                        // not a play of it the automatic choice with run share
                                        // rp (0..1); fills called, oplay, ptype and the names
float calcpct(int tm, int k);           // current use 0..1 of offensive option k by side tm in
                                        // situation osit (base use blended with learning)
short getRNDM(int tm, int i, float comp);  // balanced draw 0..999 for decision i (0..20) of side
                                        // tm; the event happens when the result is below comp
void resetRNDM();                       // forget every balancing sum (a new matchup)
double rndmsum(int tm, int sit, int i); // the balancing sum of a decision (for inspection)

// The whole balancing memory, to put it back later (a replay from a snapshot).
struct BalanceMemory {
    double sum[2][6][21];
    short teams[2];
    bool started;
};
BalanceMemory getbalance();
void setbalance(const BalanceMemory& m);
void offlearn(int tm, int f);           // side tm's options learn grade f of the play just run
