// Defensive alignment: from the defensive call (dcalled) and the defensive playing order
// (bpos) to the eleven as they line up: who rushes, who drops, who plays deep, who takes which
// receiver in man coverage, each defender's lateral position (negative = the offense's strong
// side), and the coverage actually played when the personnel cannot support the one called.
//
// Groups of dm: 0 linemen who rush (and outside rushers moved to the line), 1 second-level
// rushers and released linebackers, 2 coverage players, 3 deep zone players, 4 the deep players
// not reserved for double coverage. Groups 0, 1 and 2 are sorted by lateral position.
#pragma once

void setdplayers(int tm);               // the alignment of defending side tm (after setoplayers)
void setplans(bool keep);               // keep each distinct call's alignment by places for the
                                        // next snaps (the default), or work every one afresh
short getfreeblz(int p);                // a random free blitzer code p*10+k of position p-1
short finddb(int dir, short* j, short* k);  // next man-coverage candidate: position *j, place *k
int fshift(short* used, int i0, int di);    // move the occupant of place i0 by di, pushing on;
                                            // used = the 33 places -16..16; 0 when impossible
void sortdm(int d);                     // stable sort of dm group d by lateral position
void setfront(short front[2][11]);      // lateral positions of the line and the second level
