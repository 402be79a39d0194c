// Stand-ins for the league bookkeeping of a game day that comes later (the coaches'
// preparation screens, rankings, polls, postseason pairing, news screens, records). Each one
// is named after the function it stands in for; its real module replaces it here. The game
// engine's own modules are included for the files that still reach them through this header.
#pragma once

#include <cstdio>

#include "base/records.h"
#include "football/pursuit.h"
#include "football/run.h"
#include "football/throw.h"
#include "football/defcall.h"
#include "football/personnel.h"
#include "football/aicoach.h"
#include "football/decide.h"
#include "football/playbook.h"
#include "football/playsel.h"

// ---- coaching (stands in for the coaching screens) ----
void hcoach(int t, int o, int w);      // stand-in: no preparation screens

// ---- league bookkeeping of a game day (stand in for rankings, polls, postseason, news
// and records) ----
extern short tsorted;                  // the standings are sorted
void psrank(int set);                  // stand-in: no preseason ranking
void showpsrank();                     // stand-in: no screen
void pollupdate();                     // stand-in: no poll
void bcs(int disp, int x, std::FILE* f);  // stand-in: no playoff ranking
void getnextday();                     // stand-in: no postseason pairings
void checkgrecs();                     // stand-in: no single-game records
void addnews(const newstype& item);    // keeps the day's headlines ordered by importance
void fixscrn(int m);                   // stand-in: no score screen
void nfixscrn();                       // stand-in: no score screen
int samediv(int a, int b);             // stand-in: both teams in one division's range
int getrank(int t);                    // position of team t in RANKS (NTEAMS when absent)
