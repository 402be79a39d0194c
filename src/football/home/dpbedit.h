// The defensive playbook editor: for each of the six game situations a human coach picks the
// defensive packages of the situation's playbook, how often each is used when trailing and
// against the run, against how many wide receivers it may be used, how the defense recognises
// the situation, its keys, and the situation's zone, blitz, stunt and call-alteration settings.
// Every answer goes straight into the team record; the next game plays it.
//
// Whatever the record held before, the editor writes only values the play calling reads as
// meant: at most 25 lines, packages of the team itself or built-in ones with plays, digits
// 0..4 in every packed part, keys 0..3, recognition 0..5.
#pragma once

void dbook(int t);                      // the editor of team t; returns when its first menu is left
void dsitopt(int t, int s);             // the zone, blitz, stunt and call-alteration screen of s
void editwr(int t, int s, int k);       // the receiver counts line k of situation s is used against
const char* wrstr(int mask);            // "0245": the receiver counts whose bit is set (a buffer
                                        // of the function's own, overwritten by the next call)
bool dpkg_usable(int t, int pk);        // team t may call defensive package pk (its own or a
                                        // built-in one, holding plays)
