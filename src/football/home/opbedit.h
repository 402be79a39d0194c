// The offensive playbook editor: for each of the six game situations a human coach picks the
// packages of the situation's playbook, how often and when each is called and how much it
// runs, how widely the situation is recognised, and the situation's offensive options. Every
// answer goes straight into the team record; the next game plays it.
//
// Whatever the record held before, the editor writes only values the play calling reads as
// meant: at most 25 lines, packages of the team itself or built-in ones with plays, digits
// 0..4 in every packed part.
#pragma once

void book(int t);                       // the editor of team t; returns when its first menu is left
void ositopt(int t, int s);             // the options screen of situation s (0..5)
void setoopt(int t, int s, int i, int x);  // option value i (0..23: 2k base use, 2k+1 preferred
                                        // score situation of option k) of situation s to x (0..4)
bool opkg_usable(int t, int pk);        // team t may call package pk (its own or a built-in one,
                                        // holding plays)
