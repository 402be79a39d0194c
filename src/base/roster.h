// Roster utilities: counting and finding players by position, removing and sorting roster
// entries, injuries and healing, team strength per position and overall, the morale cost
// of broken playing-time promises, returner checks, the season-end history of every player,
// transfer and position-assignment judgements. A roster is TEAMS[t].roster:
// element 0 the count, then player indices kept sorted by position code; the order of a
// position's players is its depth chart.
#pragma once

extern const double POSwt[16];  // weight of each position in a team's overall skill
extern short STR_SEP;           // 0: the three offensive-line positions share one strength

int npos(int team, int pos);           // roster players at pos
int nhpos(int team, int pos);          // healthy roster players at pos
int ppos(int team, int pos, int n);    // roster place (1-based) of the n-th player at pos; 0 none
int hppos(int team, int pos, int n);   // the same over healthy players
void getNPS(int t);                    // recount NPS[t] from the roster
void dropplr(int t, int i, int upd);   // remove roster entry i (upd: also lower NPS)
void cutplr(int t, int i);             // free the player of roster entry i and drop him
void plsort(int team);                 // stable sort of the roster by position code
void upinj(int p, int l);              // injury of severity l (255 the most serious kind)
void injhealp(int p);                  // one healing step for player p
void injhealt(int t);                  // one healing step for team t's roster
void injheal();                        // one healing step for every used player slot
void getopstrs(int t, int i, int l);   // strength of team t at position i, rating level l
void getstrs(int t, int l);            // strengths at every position, rating level l
float tmskill(int t, int l);           // overall skill at level l (strs left at level 3)
float cohesion(int t);                 // morale factor of team t
void fixret(int team);                 // clear returners no longer on the roster
int played(int p);                     // 1 when player p has a statistic in the current game
int gpos(int a, int b);                // cost of a move from position a to b: 0, 2 or 4
void up1hist(int p, int t);            // season-end history and redshirt update of one player
void updatehist();                     // up1hist for every player of every league team
int checktrans(int t, int slot, float m);  // 1 when the player would start somewhere (rating x m)
void rate_cache(int on);               // 1: checktrans keeps the ratings it works out until
                                       // rate_cache(0); only while no player's attributes change
// while the rating cache is on: player p's current ratings at positions first..last, both
// kinds as stored_both gives them from his current attributes, kept for checktrans
void rate_cache_offer(int p, int first, int last, const short st[16][2]);
float rate_at(int p, int q);           // p's normalised current rating at q as checktrans reads it
                                       // (cache off: his stored current ratings left as at q)
void redopos(int t, int p1, int p2);   // computer's assignment of positions p1..p2 on team t
                                       // (given again without the work when nothing it reads changed)
void redopos_forget();                 // redopos works out every team's assignment afresh
int redopos_reused();                  // assignments given again, without the work, since then
