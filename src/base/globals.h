// The league's global tables, counts and settings, and the constant tables that give
// positions, attributes and records their meaning. Allocated once by initmem, never freed.
#pragma once

#include "base/records.h"

// ---- counts from the team-information header ----
extern short NTEAMS;    // league teams (the teams that play the schedule)
extern short TNTEAMS;   // all team records, league teams first
extern short NPLAYERS;  // player slots (PLAYERS has 65 more)
extern short NDIVS;     // divisions
extern short CLEN;      // recruit slots
extern short NLEAGUES;  // always 1

// ---- settings and phase ----
extern short YEAR;      // season number, 1 first
extern short SWEEK;     // season phase counter
extern short AUTO;      // 0 normal, 1 automatic
extern short QUIT;      // 1 once the user asked to stop
extern short PBP;       // play-by-play: 0 off, 1 view, 2 game control
extern short ALLF;      // write every player's yearly statistics
extern short FREQ;      // days between user preparation screens
extern short MODE;      // player-list view mode 1..4
extern short SIMMODE;   // last number of the team-information file
extern short RMODE;     // recruiting mode: 0 normal, 1 no scholarships
extern float PCT;       // fraction of the season played
extern float HWP;       // home-win probability of the rankings
extern short NCCH;      // coach records in use
extern short ANYCCH;    // 1 may coach any team
extern short ANYGM;     // teams with a user coach
extern short CG;        // games of the current day in GMS
extern short NNAMES;    // surnames in NAMES
extern short NSIZE;     // active roster size
extern const short* NNEED;  // active need table
extern const short* NWANT;  // active want table
extern nametype* LNAME;     // league name (one element)
extern short ATT_TEST;      // calibration mode
extern int ONESSN;          // one-season unattended run
extern short SAVING;        // non-zero while the league file is written
extern short NBOWLS;        // bowls read from the team-information file

// ---- allocated tables (initmem) ----
extern short* TEAMID;
extern cchtype* COACHES;          // 1000
extern pltype* CPLAYERS;          // C
extern cprtype* cpranks;          // C
extern short* CSTAT;
extern short* GSTAT;
extern short* DRAFTA;             // C+1, [0] count
extern short* AVAIL;              // max(66, C+1), [0] count
extern short (*invite)[91];       // per team: recruiting invitations
extern short (*ipoint)[91];
extern short (*ipromise)[91];
extern short (*iptime)[91];
extern short* region;             // C
extern rftype* rfavor;            // C
extern short* cpoll;              // N
extern recarray* recs;            // L
extern grecarray* grecs;          // L
extern trecarray* trecs;          // L
extern pltype* PLAYERS;           // P+65
extern tmtype* TEAMS;             // T
extern schedtype* SCH;            // opponent, -1 no game
extern schedtype* SCR;            // 0 unplayed, 1 forfeit win, n>=2 score n-2
extern schedtype* HOME;           // 1 at home
extern schedtype* OT;             // overtime marker
extern schedtype* EXH;            // exhibition flag
extern short* LGLEV;              // L, each 100
extern tbtype* TBOX;              // N/2+2
extern daygame* GMS;              // N/2+2, 0..CG-1 used (game g of the day is GMS[g-1])
extern char (*XSTR)[8];           // N/2+1 suffix texts
extern ist* ISTAT;                // N/2+1
extern ranktype* pranks;          // P+65
extern pranktype* ppranks;        // P+65
extern divtype*** DIVS;           // DIVS[league][0][d] is division d
extern short* GM;                 // T: 1-based coach number, 0 computer
extern float (*strs)[16];         // T: strength per position
extern short (*NPS)[16];          // T: players per position
extern short* RANKS;              // N
extern float* rank;
extern double (*ranks)[7];
extern double* ss;
extern double (*owp)[2];
extern short (*rlist)[7];
extern short* appoll;
extern short* disppoll;           // the same table as appoll
extern short* DRANKS;
extern float* N;
extern short* htms;               // N
extern short* tpos;               // N+1
extern pkgtype* pkglist;          // 55*N+6
extern dpkgtype* dpkglist;        // 55*N+9
extern float (*anal)[16][5];      // N

extern pntype* NAMES;             // NNAMES surnames

// ---- fixed tables ----
extern rectype crecs[22][10];
extern newstype nws[14];
extern short nnws;
extern newstype tmpnws;
extern tmstype tms;
extern short bowls[50][2];
extern char bn[50][21];
extern float NORMS[16][3][2];
extern float ATTN[2][8];
extern float mean[3];
extern float best[16][10];
extern short bestn[16][10];
extern short bestt[16][10];
extern float annorm[16][5][2];
extern short iaatrn[5][16];
extern short FNAME[23];

// ---- constant tables ----
extern const char POSNAME[16][4];
extern const short GNEED[16], GWANT[16], PSNEED[16], PSWANT[16];
extern const short ATTIN[8], ATTI[8], ATTF[8], ATTA[8], ATTC[8];
constexpr short ATTP = 15;
extern const char ATTNAME[8][3];
extern const char RECNAME[16][22];
extern const char CRECNAME[22][22];
extern const char GRECNAME[21][22];
extern const char TRECNAME[13][22];

// ---- interfaces ----
void initmem();                         // allocate every table from the header counts
void cinit(const void* p);              // end with "Out of memory" when p is null
int tid(int t);                         // external team number of team index t
int getLGLEV(int t);                    // level of the league of team t
int getregion(int t);                   // recruiting region of team t's division
divtype& division(int d);               // division d of league 0
int getrank(int t);                     // position of team t in RANKS (NTEAMS when absent)
inline bool leagueteam(int t) { return t >= 0 && t < NTEAMS; }  // t has schedule rows
void set_roster_targets(bool in_season); // NSIZE/NNEED/NWANT: 42 in season, 40 outside
void setgame(int w, int a, int b, int h); // enter a game on day w: h 1 a at home, 2 b at home
