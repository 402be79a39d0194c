// Season steps whose modules are not written yet. Each is a small stand-in with the behaviour
// the season cycle relies on (the phase counter moves on); its real module replaces it.
#pragma once

#include "football/aicoach.h"

void initssn();     // new season roll-over of players and teams
void initssn2();    // new season set-up and schedule; leaves SWEEK = 254
void spring();      // spring practice and training camps
void tcuts(int t, int n); // cut the roster of team t down to n
void fill();        // scholarships and candidates before recruiting; sets SWEEK = 195
void homeround();   // recruiting rounds; ends with SWEEK = 253
void tsort(int k);  // computer rankings order
void dsort();       // standings order
void shownews();    // the newspaper between game days
void endit();       // end of season: awards, records, history; leaves SWEEK = 0
void quitjob(int c);  // coach c (1-based) leaves his team
