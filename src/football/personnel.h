// Personnel on the field: the playing order of every position of both sides (depth chart,
// situational specialists, bench use, fatigue, borrowing from neighbouring positions), the
// offensive formation with the assignments of the called play, the attributes each player
// takes into the snap, and the fatigue model (running, per-snap wear, recovery).
//
// A player is addressed by his roster slot on his side; per-game tables use the game index
// gidx(side, slot). The defensive alignment built from the defensive playing order is the
// alignment module's (setdplayers).
#pragma once

#include <algorithm>

#include "football/gamestate.h"

void setplayers(int tm);                // both sides on the field for the next snap (tm: ball)
void setaapos(int tm);                  // offensive playing order apos of side tm
void setabpos(int tm);                  // defensive playing order bpos of side tm (bpos[d][0]
                                        // ends as the number the called front uses)
void setoplayers(int tm);               // offensive formation om/nom/SWR/WWR of side tm
void setom(int tm, int pl, int as);     // assignment as of the player with play code pl
inline void getop(int tm, int o, short* od, short* op);  // om group and entry of play code o

void getatt(int t, int agg, int p);     // attributes in play of slot p of side t, aggression agg
void plfat(int tm, int p, float r);     // fatigue of running r yards for slot p of side tm
void allfat(int tm);                    // per-snap fatigue and playing time; tm the offense
void rest(int t);                       // recovery of short-term fatigue over a stoppage t
void bookunitsnaps(int side);           // the unit snaps allfat counted into ptp[side][.][2]
                                        // (before ptp of the side is read or a status changes)
// True for the positions of the offensive and defensive units (whose players count the
// unit's snaps), false for the kickers.
inline bool unitpos(int pos) { return pos <= POS_OT || (pos >= POS_SF && pos <= POS_DE); }

short ghppos(int tm, int pos, int s);   // first slot of side tm at pos able to play (0 none);
                                        // spec bits s preferred when s is non-zero
short playOK(int p);                    // 1 when player index p may play in this game
void slotstatus(int side, int slot);    // refresh slotout after the slot's health or redshirt changed
const short* posslots(int tm, int pos); // the first slots of side tm at pos in roster order
                                        // ([0] the count; at most 10, made once per game)

// (inline: the coverage and alignment look up receivers through it many times a snap)
inline void getop(int, int o, short* od, short* op) {
    int g = 2, e = 0;
    if (o >= 30 && o <= 49) {
        const int m = o % 10;
        g = 1;
        if (o < 40)
            e = m <= SWR ? m - 1 : nom[1] - 1 + m - (SWR + WWR);
        else
            e = SWR - 1 + m;
        e = std::clamp(e, 0, std::max(0, nom[1] - 1));
    } else if (o >= 10 && o < 30) {
        e = 1;
        switch (called[1]) {
            case 3: case 4:
                if (o == 11) e = 2;
                break;
            case 5:
                if (o == 11) e = 2;
                if (o == 12) e = 3;
                break;
            case 6:
                if (o == 22) e = 2;
                if (o == 11) e = 3;
                break;
            default: break;
        }
        e = std::min(e, std::max(0, nom[2] - 1));
    }
    *od = static_cast<short>(g);
    *op = static_cast<short>(e);
}
