// The recruiting screens of a user who recruits by hand: the picks of the recruits to sign now,
// the bid for each (also the counter-bid another user's pick allows), the invitations at the end
// of every round, and the skip of the remaining rounds. The rounds themselves are the engine's
// (col/recruiting.h); register_recruit_screens hands it these screens and the checkpoint.
#pragma once

void hinvite(int t);                          // user team t's invitations for the next round
int hpickrec(int t, int* ii, int* mm);        // the next pick among recruits listing t; 0 done
void hbidrec(int t, int c, int i, int opt);   // t's bid for place c (entry i; opt 1: counter-bid)
int enterrp(int n);                           // a number of points 0..n typed on row 22
void register_recruit_screens();              // install the screens, the recruit lists and the stop
