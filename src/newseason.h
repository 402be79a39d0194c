// New season roll-over. Only the rating norms and the season's schedule live here yet; aging,
// graduation and the rest of the preseason set-up join this module later.
#pragma once

// The league's standing rating norms: per position, for the statistics, current-ability and
// peak-ability levels, a mean and a scale.
extern const float FIXED_NORMS[16][3][2];

// Set the rating norms NORMS: partial = 0 every level, partial = 1 (a loaded league) every
// level but the statistics level, which keeps its loaded values. In calibration mode
// (ATT_TEST) the ability levels are measured from the league's players.
void prnorm(int partial);

// The new season's set-up: for now the schedule; leaves SWEEK = 254. A league whose
// conferences cannot be scheduled ends the run here with the message, before anything is saved.
void initssn2();
