// Offensive play calling: the playbooks of the six game situations, the game-time preparation
// of the packages (the disguised plays offered plain too, formation ids, run/pass marks), the
// reading of the moment (situation, down split, hurry-up), the offense's half of the call for
// computer and human coaches, the special calls (kneel-down, fake kick, desperation pass), the
// surprise of the call against what the defense expects, and the names and list lines of
// offensive packages and plays.
//
// Situations: 0 normal, 1 short yardage, 2 long yardage, 3 red zone, 4 goal line, 5 hurry-up.
// The down split ofsit 0..11: normal 0/1/2, short 3/4/5, long 6/7/8 for 1st, 2nd, 3rd-or-later
// down, then red zone 9, goal line 10, hurry-up 11.
#pragma once

#include "base/records.h"

constexpr int BUILTIN_FAKE = 2;   // built-in package of the fake kicks and the desperation pass
constexpr int BUILTIN_KNEEL = 5;  // built-in package of the kneel-down

// Names of the situations as the playbook screens show them ("Normal", "Short", ...) and as
// the option screens do ("normal", "short yardage", ...).
extern const char* const SITSHORT[6];
extern const char* const SITLONG[6];
// Backfield sets 0..6, holes 0..4 and routes 0..10 in words.
extern const char* const BACKSET[7];
extern const char* const HOLELONG[5];
extern const char* const ROUTELONG[11];
// The twelve offensive options of a situation row ("FB Runs" .. "Rollout").
extern const char* const OPTNAME[12];

// ---- the call ----
void chooseplay(int tm, int pat);       // both calls for side tm's next snap; pat = 1 on a try
extern void (*callwatch)(int tm);       // observer of every call once both sides have called
                                        // (null: none)
void setosit(int tm);                   // situation osit, ofsit and ohurry of offense side tm
                                        // (also the overtime clock, FAKE = HAIL = 0, tg cap)
bool hurryup(int tm, int x5);           // the clock says hurry for offense side tm when its
                                        // hurry-up definition is x5 (0..4)
int redline(int x3);                    // first yard line of the red zone for definition x3
void setkneel(int tm);                  // the kneel-down call
void setfake(int tm);                   // the fake kick: a run or a pass by ptype
void sethail(int tm);                   // the desperation pass
void setpp(int tm);                     // surprise value pp of the call just made

// ---- playbooks and packages for a game ----
void fixpbs(int t);                     // rebuild team t's unusable playbooks (both sides)
bool badopb(int t);                     // team t has an unusable offensive playbook
void enhancepkg(int p);                 // offer package p's disguised plays in plain form too
void enhancepkgs();                     // the extension for the game's two teams and built-ins
void restorepkgs();                     // undo the extension (the play counts before the game)
void fixforms();                        // formation ids and run/pass marks of both sides
short setorp(short orp0, int p);        // orp0 with package p's run (1) and pass (2) bits
// Option value i (0..23) of a situation row, 0..4 (three values packed per byte from byte 7).
inline int oopt(const byte* row, int i) {
    const int b = row[7 + i / 3];
    const int v = i % 3 == 0 ? b % 10 : i % 3 == 1 ? (b / 10) % 5 : b / 50;
    return v > 4 ? 4 : v;
}

// ---- names and lines (buffers of at least cap characters; 81 holds every text) ----
int formcount(const byte* f, int tens); // players of a code's position (tens digit 0..5)
void getoformstr(int pk, char* str, int cap = 81);  // "Shotgun-Lone TB, two TEs, WR weak"
void getoplaystr(int pk, int pl, int roll, char* str, int full, int cap = 81);  // the play in
                                        // words; full adds every receiver and the score use
void oplayline(int pk, int pl, char* str, int cap);  // the play's line in the in-game list
void register_oplay_lists();            // install the lists 10..15 (playbook lines), 16, 19
                                        // (packages) and 29 (plays of opkg)
