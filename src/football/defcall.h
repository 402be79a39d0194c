// Defensive play calling: the defense's own reading of the situation, the run expectation and
// the key, the package drawn from the situation's defensive playbook (or picked by a human
// coach in game control), the play inside it with its zone, blitz and stunt decisions, the
// call record `dcalled`, the in-game learning of the defense, the default defensive
// playbooks, and the names of defensive packages and plays.
//
// Order inside a call (the offensive half lives in the play-calling module): once the
// offense's situation is classified, setdsit(tm) classifies the defense's; after the
// offense has called its play, dchooseplay(tm, pat) makes the defense's call.
#pragma once

#include "base/records.h"

extern short WRMASK;  // receiver bits of the defensive playbook lists: 63 until a human coach
                      // calls a defense in a game, then 2^(wide receivers) of the latest call

// Coverage names by coverage code 0..12 ("0-man" .. "double-2"); 4..8 are the zones.
extern const char* const coverstr[13];

void setdsit(int tm);                   // the defense's situation dsit for offense side tm
void dchooseplay(int tm, int pat);      // the defense's call against offense side tm (after
                                        // the offense's call; nothing for kicks and punts)
void setdcalled(int tm, int pl);        // fill dcalled from package dpkg: play pl when it is
                                        // 0 <= pl < np, otherwise the automatic choice
float getdmult(int a1, int a2, int simp);  // use-by-score a1 and use-by-down a2 (0..4) multiplier 0..2
int iszone(int p);                      // play p of dpkg is a zone coverage
int isblitz(int p);                     // play p of dpkg is a man blitz
int iszblitz(int p);                    // play p of dpkg is a zone blitz (or a man zone-blitz look)
void deflearn(int tm, int g);           // the defense (side tm) learns grade g of the last play

void fixdpbs(int t);                    // defensive half of the playbook check: rebuild bad ones
void aidpb(int t);                      // the default defensive playbooks of team t
void fixdforms();                       // dflookup of both sides for the game (defensive ids)

// Names. Buffers take at least `cap` characters (81 is enough for every text).
void getdformstr(int pk, char* str, int cap = 81);  // "Tight 4-3", "Loose 3-4 over, OLBs up"
void getdplaystr(int pk, int pl, char* str, int v, int cap = 81);  // the play in words; v = 0
                                        // adds its use settings, stunt and key
void dplayline(int pk, int pl, char* str, int cap);  // the play's line in the in-game list

void register_dplay_lists();            // install the playbook lists 20..25, the package lists
                                        // 26 (with the built-in ones) and 27, and the play list 28
