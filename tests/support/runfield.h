// A run play laid out by hand, independent of the personnel and alignment modules: side 0 on
// offense in an I formation with one tight end and two wide receivers, side 1 in a tight
// four-man front with three linebackers and two cornerbacks in coverage and two deep safeties.
// Every player's attributes in play are set by the test (helpers in field.h).
//
// Offense:  om[0] LT -6, LG -3, C 0, RG 3, RT 6;  om[1] WR1 -20, TE -9, WR2 20;
//           om[2] QB 0, FB 0, TB 0 (the carrier, code 11).
// Defense:  dm[0] DE -6, DT -3, DT 3, DE 6;  dm[2] CB -20, OLB -5, ILB 0, OLB 5, CB 20 (duty 2);
//           dm[3] = dm[4] = SF -15, SF 15. Coverage "2-zone", neutral key, no stunt.
#pragma once

#include "support/field.h"

// Both sides on the field for a run of kind `kind` (0 normal, 1 draw, 2 misdirection or trap,
// 3 reverse, 4 option) at hole `hole` from the offense's own 30, first and ten. Offense
// attributes `off`, defense `dfn`. The formation's play-calling memory is cleared.
void run_field(int off = 60, int dfn = 60, int kind = 0, int hole = 2);
// The line values: every attribute of the five offensive linemen, of the four rushers.
void set_line(int off, int dfn);
// Before the next snap of a series: the play's boxes, flags and fouls cleared, the ball back
// at the 30 (first and ten), the formation's memory cleared, the clock at the start.
void next_run();
// Adds a defender of position pos to dm group g at lateral x with duty `duty` (his
// attributes set to v); returns his slot.
int add_defender(int g, int pos, int n, int x, int duty, int v);
