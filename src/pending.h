// Stand-ins for the league modules that are not written yet, all in one place: season steps,
// scholarships and the roll-over. Each one is a small stand-in
// with the behaviour the season cycle relies on (the phase counter moves on), named after the
// function it stands in for; its real module deletes it here and declares it in its own header.
#pragma once

#include <cstdio>

#include "base/records.h"

// ---- season steps ----
void initssn();     // new season roll-over of players and teams, and the coaching carousel
void spring();      // spring practice and training camps
void tcuts(int t, int n); // cut the roster of team t down to n
void fill();        // scholarships and candidates before recruiting; sets SWEEK = 195
short getschol(int t);     // stand-in until the scholarships module lands: free scholarships
void esageem();     // end-of-season aging: a year older, healed, settled at his position
void settrans();    // end of season: mark early departures and transfers
void setstrans();   // end of season: mark walk-ons who earned a scholarship offer
