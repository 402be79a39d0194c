/*
 * Defines the state the game shares: counts, settings, table pointers and fixed label and target
 * tables. Most of the pointers are null until initmem allocates zeroed arrays, whose lengths come
 * from the counts, so those must be set first. The small functions at the end look up or change
 * these tables by team, division or week and do not check their indexes.
 */
#include "base/globals.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/console.h"

short NTEAMS, TNTEAMS, NPLAYERS, NDIVS, CLEN, NLEAGUES = 1;
short YEAR, SWEEK, AUTO, QUIT, PBP, ALLF, FREQ = 1, MODE = 1, SIMMODE, RMODE;
float PCT = 1.0f, HWP;
short NCCH, ANYCCH, ANYGM, CG, NNAMES;
short NSIZE = 40;
// These start at the tables that set_roster_targets(false) selects, matching the NSIZE of 40
// above.
const short* NNEED = PSNEED;
const short* NWANT = PSWANT;
nametype* LNAME;
short ATT_TEST;
int ONESSN;
short SAVING;
short NBOWLS;

short* TEAMID;
cchtype* COACHES;
pltype* CPLAYERS;
cprtype* cpranks;
short* CSTAT;
short* GSTAT;
short* DRAFTA;
short* AVAIL;
short (*invite)[91];
short (*ipoint)[91];
short (*ipromise)[91];
short (*iptime)[91];
short* region;
rftype* rfavor;
short* cpoll;
recarray* recs;
grecarray* grecs;
trecarray* trecs;
pltype* PLAYERS;
tmtype* TEAMS;
schedtype* SCH;
schedtype* SCR;
schedtype* HOME;
schedtype* OT;
schedtype* EXH;
short* LGLEV;
tbtype* TBOX;
daygame* GMS;
char (*XSTR)[8];
ist* ISTAT;
ranktype* pranks;
pranktype* ppranks;
divtype*** DIVS;
short* GM;
float (*strs)[16];
short (*NPS)[16];
short* RANKS;
float* rank;
double (*ranks)[7];
double* ss;
double (*owp)[2];
short (*rlist)[7];
short* appoll;
short* disppoll;
short* DRANKS;
float* N;
short* htms;
short* tpos;
pkgtype* pkglist;
dpkgtype* dpkglist;
float (*anal)[16][5];
// Not allocated by initmem; read_namefile creates it once it knows how many names there are.
pntype* NAMES;

rectype crecs[22][10];
newstype nws[14];
short nnws;
newstype tmpnws;
tmstype tms;
short bowls[50][2];
char bn[50][21];
float NORMS[16][3][2];
float ATTN[2][8];
float mean[3];
float best[16][10];
short bestn[16][10];
short bestt[16][10];
float annorm[16][5][2];
short iaatrn[5][16];
short FNAME[23] = {12, 16, 15, 14, 7, 4, 7, 3, 1, 18, 7, 2, 18, 2, 1, 9, 0, 11, 11, 16, 0, 1, 7};

const char POSNAME[16][4] = {"QB ", "TB ", "FB ", "WR ", "TE ", "C  ", "OG ", "OT ",
                             "SF ", "CB ", "ILB", "OLB", "DT ", "DE ", "PK ", "PN "};
// The entries add up to 40, and those of GWANT to 42.
const short GNEED[16] = {2, 2, 2, 4, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 1, 1};
const short GWANT[16] = {2, 2, 2, 5, 2, 2, 3, 3, 3, 4, 3, 3, 3, 3, 1, 1};
const short PSNEED[16] = {2, 2, 2, 4, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 1, 1};
const short PSWANT[16] = {2, 2, 2, 5, 2, 2, 3, 3, 3, 4, 3, 3, 3, 3, 1, 1};
const short ATTIN[8] = {1, 1, 2, 2, 2, 2, 2, 0};
const short ATTI[8] = {0, 4, 0, 2, 1, 1, 4, 4};
const short ATTF[8] = {700, 1400, 700, 700, 700, 700, 1400, 0};
const short ATTA[8] = {90, 20, 55, 50, 55, 55, 10, 30};
const short ATTC[8] = {10, 30, 45, 50, 45, 45, 90, 10};
const char ATTNAME[8][3] = {"Sp", "Wt", "Rs", "Ps", "PB", "RB", "In", "St"};

const char RECNAME[16][22] = {
    "Player - Pass Yards", "Player - Pass Effic", "Player -   Pass TDs", "Player - Rush Yards",
    "Player -   Rush Avg", "Player -   Rush TDs", "Player - Recv Yards", "Player -   Recv Avg",
    "Player -   Recv TDs", "Player -  All Yards", "Player -    All TDs", "Player -    Tackles",
    "Player - Intercepts", "Player -      Sacks", "Player -     FG Pct", "Player -  Punt Dist"};
const char CRECNAME[22][22] = {
    "QB -    Completions", "QB -     Pass Yards", "QB -     Pass Effic", "QB -       Pass TDs",
    "Offnse - Recv Yards", "Offnse -   Recv Avg", "Offnse -   Recv TDs", "Offnse - Rush Yards",
    "Offnse -   Rush Avg", "Offnse -   Rush TDs", "Offnse -  Block Avg", "Defnse -    Tackles",
    "Defnse - Tackle Avg", "Defnse -    Fumbles", "Defnse - Fumble Avg", "Player -      Sacks",
    "Player - Intercepts", "Player - Pass D Avg", "Player -  Fld Goals", "Player -     FG Pct",
    "Player -  Kick Dist", "Player -  Punt Dist"};
const char GRECNAME[21][22] = {
    "Player - Pass Yards", "Player -   Pass TDs", "Player - Rush Yards", "Player -   Rush TDs",
    "Player - Recv Yards", "Player -   Recv TDs", "Player -    Tackles", "Player - Bat Passes",
    "Player - Intercepts", "Player -      Sacks", "Player -  Fld Goals", "Team O - Pass Yards",
    "Team O -   Pass TDs", "Team O - Rush Yards", "Team O -   Rush TDs", "Team O -  All Yards",
    "Team O -      Score", "Team D -  All Yards", "Team D - Intercepts", "Team D -      Sacks",
    "Team D -    Fumbles"};
const char TRECNAME[13][22] = {
    "Team O - Pass Yards", "Team O -   Pass TDs", "Team O - Rush Yards", "Team O -   Rush TDs",
    "Team O -  All Yards", "Team O -    All TDs", "Team D - Pass Yards", "Team D - Rush Yards",
    "Team D -  All Yards", "Team D -    All TDs", "Team D - Intercepts", "Team D -      Sacks",
    "Team D -    Fumbles"};

// Does not return on null, so callers can use the pointer without a test of their own.
void cinit(const void* p) {
    if (p) return;
    con_leave();  // the message must stay readable after the program ends
    std::fputs("Out of memory\n", stdout);
    std::fflush(stdout);
    std::exit(EXIT_FAILURE);
}

namespace {
// Zero-filled, checked allocation of n elements (at least one, so a count of 0 is valid).
template <typename T>
T* alloc(long n) {
    // calloc for zero elements may return null, which cinit would mistake for lack of memory;
    // hence the minimum of one.
    void* p = std::calloc(static_cast<size_t>(std::max(n, 1L)), sizeof(T));
    cinit(p);
    return static_cast<T*>(p);
}
}  // namespace

// Arrays sized by n cover the league teams, those sized by t all team records. An index of NTEAMS
// or more is therefore valid in TEAMS, GM, strs and NPS but not in RANKS or SCH.
void initmem() {
    const long n = NTEAMS, t = TNTEAMS, p = NPLAYERS, c = CLEN, l = NLEAGUES;
    TEAMID = alloc<short>(n);
    COACHES = alloc<cchtype>(1000);
    CPLAYERS = alloc<pltype>(c);
    // The zero fill is not enough here: -1 is the mark of a free slot, as for PLAYERS below.
    for (long i = 0; i < c; i++) CPLAYERS[i].fname = -1;
    cpranks = alloc<cprtype>(c);
    CSTAT = alloc<short>(n);
    GSTAT = alloc<short>(n);
    DRAFTA = alloc<short>(c + 1);
    // Small leagues still get 66 entries: 42 recruits would otherwise give 43.
    AVAIL = alloc<short>(std::max(66L, c + 1));
    invite = alloc<short[91]>(n);
    ipoint = alloc<short[91]>(n);
    ipromise = alloc<short[91]>(n);
    iptime = alloc<short[91]>(n);
    region = alloc<short>(c);
    rfavor = alloc<rftype>(c);
    cpoll = alloc<short>(n);
    LNAME = alloc<nametype>(1);
    recs = alloc<recarray>(l);
    grecs = alloc<grecarray>(l);
    trecs = alloc<trecarray>(l);
    PLAYERS = alloc<pltype>(p + 65);
    // Every slot, the 65 spares past NPLAYERS included, starts free.
    for (long i = 0; i < p + 65; i++) PLAYERS[i].fname = -1;
    TEAMS = alloc<tmtype>(t);
    SCH = alloc<schedtype>(n);
    SCR = alloc<schedtype>(n);
    HOME = alloc<schedtype>(n);
    OT = alloc<schedtype>(n);
    EXH = alloc<schedtype>(n);
    LGLEV = alloc<short>(l);
    for (long i = 0; i < l; i++) LGLEV[i] = 100;
    // A game takes two teams, so half the team count is enough, plus spare entries: 121 teams give
    // 60 + 2.
    TBOX = alloc<tbtype>(n / 2 + 2);
    GMS = alloc<daygame>(n / 2 + 2);
    XSTR = alloc<char[8]>(n / 2 + 1);
    ISTAT = alloc<ist>(n / 2 + 1);
    pranks = alloc<ranktype>(p + 65);
    ppranks = alloc<pranktype>(p + 65);
    DIVS = alloc<divtype**>(l);
    for (long i = 0; i < l; i++) {
        DIVS[i] = alloc<divtype*>(1);
        DIVS[i][0] = alloc<divtype>(NDIVS);
    }
    GM = alloc<short>(t);
    strs = alloc<float[16]>(t);
    NPS = alloc<short[16]>(t);
    RANKS = alloc<short>(n);
    rank = alloc<float>(n);
    ranks = alloc<double[7]>(n);
    ss = alloc<double>(n);
    owp = alloc<double[2]>(n);
    rlist = alloc<short[7]>(n);
    appoll = alloc<short>(n);
    DRANKS = alloc<short>(n);
    N = alloc<float>(n);
    htms = alloc<short>(n);
    tpos = alloc<short>(n + 1);
    pkglist = alloc<pkgtype>(55 * n + 6);
    dpkglist = alloc<dpkgtype>(55 * n + 9);
    anal = alloc<float[16][5]>(n);
    // Both names share one block, so a change through one shows in the other until disppoll is
    // pointed elsewhere.
    disppoll = appoll;
}

// Only the position within a block of NTEAMS is translated; the block offset is added back. With
// 120 teams, 245 becomes TEAMID[5] + 240. NTEAMS must not be 0.
int tid(int t) { return TEAMID[t % NTEAMS] + NTEAMS * (t / NTEAMS); }

int getLGLEV(int) { return LGLEV[0]; }

// Returns a reference into the first league's array, so callers can also fill the entry, as commit
// does. d must be 0..NDIVS-1.
divtype& division(int d) { return DIVS[0][0][d]; }

// Searches from the top; the result counts from 0, and NTEAMS means the team is not in RANKS.
int getrank(int t) {
    for (int i = 0; i < NTEAMS; i++)
        if (RANKS[i] == t) return i;
    return NTEAMS;
}

// Divisions hold ascending team ranges, so the first whose last team is not below t contains it.
// With ranges 0..11 and 12..21, team 12 stops at the second. Teams past the last range get the
// last division's region.
int getregion(int t) {
    for (int d = 0; d < NDIVS; d++)
        if (division(d).l >= t) return division(d).rg;
    return division(NDIVS - 1).rg;
}

// The two pairs of tables hold equal numbers at present, so NSIZE is the value that really
// differs.
void set_roster_targets(bool in_season) {
    NSIZE = in_season ? 42 : 40;
    NNEED = in_season ? GNEED : PSNEED;
    NWANT = in_season ? GWANT : PSWANT;
}

// Enters the game for both teams, so the two schedules agree, and clears any exhibition mark for
// that week. h is 1 when a is at home and 2 when b is; any other value gives neither team the home
// mark.
void setgame(int w, int a, int b, int h) {
    SCH[a][w] = static_cast<short>(b);
    SCH[b][w] = static_cast<short>(a);
    EXH[a][w] = EXH[b][w] = 0;
    HOME[a][w] = h == 1;
    HOME[b][w] = h == 2;
}
