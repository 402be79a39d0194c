// Building blocks for a play laid out by hand, independent of the personnel and alignment
// modules: side 0 on offense, side 1 on defense, both teams of the two-team test league.
// The pass and run fixtures (passfield.h, runfield.h) are built from these.
#pragma once

// Roster slot of the n-th (1-based) player of position pos on side `side`.
int slot_at(int side, int pos, int n = 1);
// Every attribute in play (0..6) of the player in slot `slot` of side `side` set to v.
void set_att(int side, int slot, int v);
// Attribute k in play of that player set to v.
void set_att(int side, int slot, int k, int v);
// The per-play flags, boxes and fouls cleared as before a snap (players keep taking part).
void clear_play();
// Slots on the field: offense blockers (linemen), defense rushers (group 0).
int oline_slot(int e);
int rusher_slot(int e);

// Nobody on the field: om, dm and their counts cleared.
void clear_field();
// Adds offensive player `slot` to om group g at lateral x with assignment `as`.
void put_off(int g, int slot, int x, int as);
// Adds defender `slot` to dm group g at lateral x with duty `duty`.
void put_def(int g, int slot, int x, int duty);
// The offensive line in om[0]: LT -6, LG -3, C 0, RG 3, RT 6.
void put_oline();
// A four-man front in dm[0]: DE -end, DT -tackle, DT tackle, DE end.
void put_front(int tackle, int end);
// The back seven: dm[2] CB -20, OLB -olb, ILB 0, OLB olb, CB 20 (duty 2); dm[3] = dm[4] =
// SF -15, SF 15 (duty 3).
void put_back_seven(int olb);
// No man-to-man assignments, no zones, neutral key to the strong side.
void clear_coverage();
// Every attribute in play of everybody on the field: offense `off`, defense `dfn`.
void field_atts(int off, int dfn);
// The ball at the offense's own 30, first and ten, the clock at the start of the half,
// no tackler yet.
void first_and_ten();
// The game around the play: first half, normal situations and formations, play type
// `type`, play-calling memory in use, no fake, no hail mary, no illegal defense, no time-out,
// nothing shown, an exhibition game.
void play_setting(int type);
