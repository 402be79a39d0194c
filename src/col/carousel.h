// The coaching carousel between two seasons: human coaches take and leave jobs, coaches of
// losing top-division programmes are fired, and the jobs each coach is offered are shown to
// him; some losing computer-coached teams change their coach's style. The league runs in
// one of two coaching modes (ANYCCH): "May coach any team" (hcoaches1) or "Can only coach
// offered teams" (hcoaches2).
#pragma once

// ---- taking and leaving a job (coach numbers p are 1-based) ----
void quitjob(int p);                  // coach p leaves his team (and its "sched.%03d" file)
void newjob(int p, int t, int erase); // coach p takes team t when it has no human coach;
                                      // erase != 0 resets its settings and own packages first

// ---- the carousel screens ----
void hcoaches1();                     // free choice: move any coach to any team, or out
void hcoaches2();                     // firings, then each coach's job offers

// ---- the rules the screens follow (exposed for their tests) ----
bool losing(int t);                   // fewer wins than losses last season
int tier(int t);                      // the ones part of the team's level
float jobscore(int i);                // coach i's (0-based) standing at his job, to compare
                                      // with firebar; 1500 within his first three seasons
int firebar(int tr);                  // the standing below which a coach at tier tr is fired
int firings(char (*lines)[80], int cap);  // fire the coaches whose standing is too weak,
                                      // one line each into lines (at most cap); returns count
int jobsoffered(int p, short* list);  // coach p's choice list (at most 25, -1 = "No job"
                                      // first, his own team next); returns the count
void aistyles(int onlyone);           // losing computer teams redraw their coach's style:
                                      // each with chance 1/5, or (onlyone) the first one
                                      // whose 1-in-10 draw succeeds
