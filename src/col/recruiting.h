// Recruiting: every team's prestige and points, the new class of recruits (plus the transfers
// already in the pool) with their regional preferences, and the recruiting period itself, run
// as rounds. Each round settles signings (every school on a recruit's list of at most five bids,
// the best score signs him), then takes every team's invitations, then rebuilds each recruit's
// list of schools with their interest. Computer teams (and user teams that hand the year to the
// computer) invite and bid here; a user who recruits by hand does it through the screens
// installed with set_recruit_screens.
//
// Recruits are addressed by pool position a = 1..DRAFTA[0]; recruit a is CPLAYERS[DRAFTA[a]].
#pragma once

// ---- bid state of the signing being settled ----
extern float bestbq;   // best score so far, -1 when nobody has bid
extern short teambid;  // the best bidder
extern short bestpp;   // position the recruit would be signed for
extern short bbpt;     // points of the best bid
extern short bsch;     // 1 when the best bid includes a scholarship
extern short bbptp;    // always 0
extern short eqbid;    // bids equal to the best score so far

// ---- round state ----
extern short nroundsrun;  // rounds run in this period
short& skipped(int t);    // 1 when user team t asked to skip the remaining rounds

constexpr int MAX_INVITES = 90;  // invitations per team and round

// The user's side of a round; a hook left null lets the computer act for the user team.
struct RecruitScreens {
    void (*invite)(int t);                          // hinvite
    int (*pick)(int t, int* ii, int* mm);           // hpickrec
    void (*bid)(int t, int c, int i, int opt);      // hbidrec
    void (*checkpoint)(int s);                      // the stop between rounds (breakpoint)
};
void set_recruit_screens(const RecruitScreens& s);  // install the user screens

int pool_unit();        // U: a new class holds 42 * U recruits
int class_size();       // 42 * U
void initdraft();       // prestige, points, the new class and its regional preferences
void recnorm();         // every pool recruit's rating at each position he can play (cpranks)
void homeround();       // the recruiting period (a resumed one goes on after its last round); ends with SWEEK = 253
int dround();           // one round -> 1 when it signed someone or the lists hold a school
int recwar(int t, int a);  // settle recruit a (t: the user team that picked him, or -1) -> winner or -1
void aibidrec(int t, int c, int i, int opt);  // computer bid of team t, entry i of place c's list
float recscr(int t, int c, int pt, float r0, int ptp);  // score of a bid of pt points, interest r0
void aiinvite(int t, int spend);  // computer invitations of team t (spend: take the points)
int runinvites();       // rebuild every recruit's list -> 1 when any list holds a school
int canrecruit(int t);  // 1 when team t can still take part
int wanted(int t);      // 1 when team t is on some pool recruit's list
int isFirstRound();     // 1 while no recruit has signed
float oldrp(int t);     // team t's standing: prestige plus tier
void clearinvites();    // empty every recruit's list
void endrec();          // end the period: empty pool, no points, sanctions over, SWEEK = 253
int prefers_region(int c, int t);  // 1 when the recruit at place c prefers team t's region
// A bid of `points` by team t at position pos, with or without a scholarship, entered into the
// bid state: a higher score becomes the best bid; an equal one draws lots by the computer's
// rule (the k-th equal bid wins when R mod k = 0) or the user's (R mod (k + 1) = 0).
void record_bid(int t, float score, int points, int pos, bool schol, bool user);
