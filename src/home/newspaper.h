// The newspaper between game days, "FOOTBALL WEEK": the day's headlines kept in falling
// importance, the front page with its contents, and the inside pages' sections (standings,
// box scores, players of the day, leaders, scores, season statistics, analysis, schedules,
// ratings, betting lines and the information page). Also the day's score screens drawn
// while the games are played. Game g of the day is counted from 1 and is GMS[g - 1].
#pragma once

#include "base/records.h"

void news();                         // the front page: headlines and the contents
// One visit of the newspaper: front page and inside pages until "Continue" or "Quit".
// "Quit" saves the league and sets QUIT; when the save fails the screen says so and the
// newspaper stays open.
void shownews();

void nfixscrn();          // the scores screen's title for the game day SWEEK
void fixscrn(int all);    // all: title and every game of the day; else only the latest game
void showtbox(int g);     // box score of the day's game g (1-based)
void showbox();           // every game's box score, with the box-score menu
void showhbox();          // the box scores of the games of user-coached teams
void showbest();          // individual leaders from the leader tables (getbest first)
void showranks();         // "Current Rankings" of the top 25, then the playoff rankings
void picks();             // point spreads of the next game day's games
void sshowrecs();         // individual, team, game and career records of every league
void showfile(const char* name);  // a history file, paged under its two heading lines
void showcoaches();       // one screen per coach: his record by team
void showstuff();         // the information page: bowls, history files, records, coaches

// Tests: what "Quit" uses to save the league (normally save_league); null restores it.
void set_news_saver(bool (*save)());
