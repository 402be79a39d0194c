// One game from the opening kickoff to the booked result: set-up of both sides, two halves of
// alternating possessions, overtime periods until the tie is broken, then the schedule rows,
// the day's results and box scores, season statistics, coaches' records, playing time, the
// news item, carried fatigue and the play log "playlog.txt".
#pragma once

void playgame(int a, int b, int pl, int w);  // a and b on day w; pl non-zero: an exhibition
void overtime(int a, int b, int w);    // overtime periods of the game of a and b until untied
extern void (*otperiod)(int period, int first);  // observer of each overtime period's start
void setptp(int side);                 // open the playing-time table of a side
void checkptp(int side);               // turn a side's playing time into pt1/pt2 points
void updatecrecs(int a, int b, const short scores[2]);  // human coaches' records (a, b teams)
void setcchftg(int team);              // carried fatigue of every player of a team after a game
void restplp(int p);                   // end-of-day reduction of player p's carried fatigue
void endday();                         // healing and fatigue reduction for every player
int benchuse(int side, int pos);       // bench-use setting 0..4 of a position code 0..13
int posside(int side, int pos);        // side preference 0..4 of a position code 0..13

void logsnap(int side, int yds, int down, int togo);  // a "1" line of the play log
void setplaylog(const char* path);     // log to path instead ("" or null: no log at all)
