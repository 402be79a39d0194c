// A pass play laid out by hand, independent of the personnel and alignment modules: side 0
// on offense in a lone-back set with one tight end and three wide receivers (two strong),
// side 1 in a four-man front with five coverage players and two deep safeties. Every
// player's attributes in play are set by the test.
//
// Offense:  om[0] LT -6, LG -3, C 0, RG 3, RT 6;  om[1] WR1 -20, WR2 -16, TE -9, WR3 20;
//           om[2] QB, TB (no route: he blocks). Call: WR1 "in", WR2 "out", TE "curl in".
// Defense:  dm[0] DE -7, DT -2, DT 2, DE 7;  dm[2] CB -20, OLB -9, ILB 0, OLB 9, CB 20;
//           dm[3] = dm[4] = SF -15, SF 15. Receiver places 0 WR1, 1 WR2, 2 TE, 3 TB, 4 WR3.
#pragma once

#include "support/field.h"

enum class Cover { Zone, Man, None };

// A two-team league for pass-play tests (call once per test).
void pass_league();
// Both sides on the field for one pass play from the offense's own 30, first and ten,
// offense attributes `off`, defense `dfn` (all of 0..6), in the given coverage. The game's
// play-calling memories of the formation are cleared unless keep is set.
void pass_field(int off = 60, int dfn = 60, Cover c = Cover::Zone, bool keep = false);
