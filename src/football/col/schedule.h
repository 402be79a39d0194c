// The regular-season schedule: thirteen weeks, twelve games a team (eleven where the league
// leaves no partner). Conference games follow each conference's layout in the team file
// (sub-divisions and their crossovers, home rights alternating by year), then the games the
// user coaches asked for, then non-conference games against teams of a compatible tier and a
// similar ranking, with home and away balanced. Weeks 14 to 18 are left clear for the
// postseason. Every game goes in through setgame.
#pragma once

constexpr int SCHED_WEEKS = 13;   // regular-season weeks
constexpr int SCHED_GAMES = 12;   // games a team plays
constexpr int MAXREQ = 11;        // most requested games one team may hold
constexpr int SCHED_MAX_PASSES = 2000;  // rebuilds of a season before the league is given up

// The games user coaches asked for, one row per league team.
struct schedreq {
    short req[12];    // [0] the number of requests, [1..11] the opponents
    short rhome[12];  // [k-1] 1 when this team is the home side of its k-th request
};

// What the last makesched call did (the benchmark and tests read it).
struct schedinfo {
    int passes;       // full rebuilds of the season (0 when the first attempt held)
    int redraws;      // conference layouts drawn again because a pairing found no week
    int most_redraws; // the most redraws one conference needed within one pass
    int patterns;     // conference pairing patterns started over while being drawn
    int dropped;      // requested games that could not be placed and were left out
    int short_teams;  // teams closed with eleven games
};
extern schedinfo sched_info;

int NDIA();                      // number of leading groups of the top division (tier 2 and 3)
int samediv(int a, int b);       // 1 when a and b play in one conference (independents do not)
int maxnreq(int t);              // the most requested games team t may hold
int levOK(int a, int b);         // 1 when a computer-made game a against b suits their tiers
int rlevOK(int a, int b);        // the same test for a requested game (a the home side)
int ncOK(int a, int b);          // 1 when b may still be added as a's non-conference opponent

// Why o cannot be requested as team t's opponent (the screen's text), or null when it can.
const char* reqrefusal(const schedreq* rq, int t, int o);
// Enter the requested game of teams h (home) and a (away) into both teams' rows.
void addreq(schedreq* rq, int h, int a);
// The requested-games screen: clears rq (NTEAMS rows), then lets each user coach pick
// non-conference opponents and the home side of each game.
void request(schedreq* rq);

// Build the whole regular season from these requests (null: none). Returns 1 when done; 0 when
// some conference cannot be scheduled: every schedule row is then left cleared and
// schedfail() names the conference.
int makesched(const schedreq* rq);
const char* schedfail();         // the message of the last failed makesched
// The season set-up's schedule step: the requested-games screen, the banner, then makesched.
// Requested games that had to be left out are listed on the screen afterwards.
int schedule();
