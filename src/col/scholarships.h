// Scholarships, cuts and the end-of-season marks: free scholarships, a roster player's value
// as a prospect, the league tables of upperclassmen and starters that judge his professional
// and playing chances, the computer's and the user's cuts, the scholarship offers to walk-ons
// who earned one, the walk-on top-up before recruiting, and the marks that send players away
// (0x02 leaves early, 0x04 transfers, 0x08 earned a scholarship offer, all in pltype::red).
//
// No cut made here takes a position below the minimum roster of PSNEED: a player the rules
// would cut there is kept.
#pragma once

constexpr int NUCRANK = 7;                  // position groups of the prospect tables
extern const short nucrank[NUCRANK];        // upperclassmen of a group per professional round
extern const short nstartteam[NUCRANK];     // starters of a group per team
extern float ucrank[NUCRANK][61];           // per group the best upperclassmen's values, best first
extern float* ptrank[NUCRANK];              // per group the best roster values, best first
extern short nptrank[NUCRANK];              // expected starters of a group in the top tier
extern short rankeddraft;                   // 1 once ucrank is built (rankdraft does nothing)

short getschol(int t);           // free scholarships of team t (never negative)
float getr(int p, int* k);       // prospect value of roster player p; *k his position group
void getr_memo(int on);          // 1: getr keeps each player's value until getr_memo(0)
void rankdraft(int aged);        // ucrank from the players older than 18 + aged
void rankstart();                // ptrank from every roster player
void tcuts(int t, int max);      // cuts: computer (max 0 first cuts, else make room) or user
void aischol(int t);             // computer's scholarship offers; the other marked walk-ons go
void hschol(int t);              // user's scholarship screen; the marked walk-ons not chosen go
void fill();                     // walk-on top-up of every team; SWEEK = 195
void checkstart();               // clear the working marks, mark walk-ons who played enough
void settrans();                 // mark early departures (0x02) and transfers (0x04)
void setstrans();                // mark walk-ons who earned a scholarship offer (0x08)
int can_spare(int t, int slot);  // 1 when cutting roster entry slot leaves his position fieldable
