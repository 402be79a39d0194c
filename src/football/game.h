// One game from the opening kickoff to the final whistle: set-up of both sides, two halves of
// alternating possessions, overtime periods until the tie is broken, then the schedule rows,
// the day's results and box scores, playing time, carried fatigue and the play log
// "playlog.txt". The league books the finished game (bookgame, in the game-day module).
#pragma once

// A finished game as the engine hands it to the league's booking.
struct gameresult {
    short tm[2];          // the teams by side: side 0 the home team (a at a neutral site)
    short sc[2];          // final scores by side
    short pl;             // non-zero: an exhibition
    short w;              // the game day
    short shown;          // the display mode the game was played in (0 silent)
    const short* box[2];  // each side's team box of the game: its own 13 columns first
};

gameresult playgame(int a, int b, int pl, int w);  // a and b on day w; pl non-zero: an exhibition
void overtime(int a, int b, int w);    // overtime periods of the game of a and b until untied
extern void (*otperiod)(int period, int first);  // observer of each overtime period's start
void setptp(int side);                 // open the playing-time table of a side
void checkptp(int side);               // turn a side's playing time into pt1/pt2 points
void setcchftg(int team);              // carried fatigue of every player of a team after a game
void restplp(int p);                   // end-of-day reduction of player p's carried fatigue
void endday();                         // healing and fatigue reduction for every player
int benchuse(int side, int pos);       // bench-use setting 0..4 of a position code 0..13
int posside(int side, int pos);        // side preference 0..4 of a position code 0..13

void logsnap(int side, int yds, int down, int togo);  // a "1" line of the play log
void setplaylog(const char* path);     // log to path instead ("" or null: no log at all)
void newplaylog();                     // a new season: the finished season's log becomes
                                       // "playlog.prev.txt" (the older one replaced)
void playlog_text(const char* text);   // text into the play log when a game has opened it
