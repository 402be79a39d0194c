// Routes against coverage: for one designated receiver of a pass play, how deep his route
// goes, the lane he ends in, which defenders are on him and with what weight (the man
// defender, underneath zone help, a doubling deep player, deep zone help), the separation he
// gets against them, and from all that his chance of a catch and of an interception.
#pragma once

// Names of the route patterns 0..10 in the play-by-play.
extern const char* const pname[11];

// What cover found for one receiver.
struct Coverage {
    short dp;          // roster slot of the defender credited with the coverage, 0 nobody
    short gain;        // depth of the route in yards
    short rp;          // completion chance, thousandths
    short ip;          // interception chance, thousandths
    short rt;          // lane after the break, -4 (strong sideline) .. 4 (weak sideline)
    short nd;          // defenders that count, at least 1
    const char* qstr;  // the coverage word ("wide open" .. "blanketed")
    short st1;         // the receiver's place (rcvnum)
    short og, oe;      // his om group and entry
    short rcv;         // his roster slot
};

// Receiver i (0..2) of offense tm under the pressure value time.
void cover(int tm, int i, int time, Coverage& out);
// Separation draw of slot p of side tm on a route of depth g with separation type z.
short getsep(int tm, int p, int g, int z);
// How much a short-zone defender of position ps and duty dp still counts at depth gain.
float szmult(int gain, int ps, int dp);
// Weight of zone help of kind z at depth gain; rt = 1 marks an outside lane.
float zmult(int gain, int z, int rt);
