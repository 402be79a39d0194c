// The computer rankings, worked out from the season's results after every game day: the
// margin-of-victory strength with its fitted home advantage (the Score Diff rating), the
// Bayesian win-loss rating (Win/Loss, the official computer ranking RANKS), the iterative
// win-loss RPI and the power rating, with strength of schedule, expected losses of a
// reference top team, the league's home winning share and scoring level, and each team's
// place in every rating. All ratings are in strength units: a difference of 1 is one
// standard deviation of a game, so cnorm(difference) is the stronger side's chance.
// The per-team tables are made for the league's size on first use (rank_tables).
#pragma once

// Works the ratings out for the results up to game day SWEEK (all 18 days when SWEEK is 0):
// str 0 everything, 1 the strengths only (margin strength, schedule, Score Diff, scoring
// level), 2 the margin strength alone. Cached until the next game day clears tsorted.
void tsort(int str);
extern short tsorted;      // 0 nothing since the last game day, 1 partial, 2 complete
extern short TSORT_STR;    // the mode of the last request
// Whether the ratings of day SWEEK lean on the preseason rating, whose working-out leaves
// every team's level-3 strengths in strs freshly made (psrate).
bool tsort_rates_preseason();
float gettierrank(int t);  // 1 for the best of t's tier in RANKS down to 0 for the last; 0.5 in a tier of one
void rank_tables();        // make the per-team tables for NTEAMS teams (again if the size changed)

extern double* srank;      // margin-of-victory strength
extern double* dsrank;     // its variance: 1 / rated games (with the prior's weight), 100 with none
extern double* srankp;     // srank and dsrank as of the last strength computation
extern double* dsrankp;
extern float* ss2;         // mean effective strength of the opponents
extern double* el;         // expected losses of a reference top team against the schedule
extern double* odrank;     // scoring-level term of each team (every team holds od_avg)
extern double* prior;      // preseason rating used as the prior early in the season
extern float* movrank;     // 0.75 margin strength + 0.25 Win/Loss, 20 less under sanctions
extern double shome;       // fitted home-field advantage of the margin strength
extern double rpihome;     // home advantage of the RPI
extern double od_avg;      // log scoring level: ln(points per team and game / points per unit)
extern double priorwt;     // weight of the prior (4 before day 1, none from day 7)
extern const float avsc;   // points per strength unit when scores become margins
extern double M1;          // divisor of the score margin (scaled by sqrt 0.65 at the first ranking)
extern double dravg[2];    // prior mean of the margin strength: [0] tier 1, [1] the others
extern double irsig2[2];   // inverse prior variance of the two groups
// NTEAMS rows of NTEAMS doubles: chance of a over b by Win/Loss, NaN until psup works it out.
extern double** psup_prob;
double psup(int a, int b);  // psup_prob[a][b], worked out from the Win/Loss ratings when first asked
// The ratings psup works from: psup(a, b) = cnorm(r[a] - r[b]) for a > b, unless set otherwise.
const double* psup_ratings();
// Bounds lo <= psup(a, b) <= hi without working it out; true when they are its value.
bool psup_bounds(int a, int b, double& lo, double& hi);
// The blended chances of the power rating and the poll, NaN until the power ordering asks.
extern double** wp_prob;
// Team indices ordered by ranks[k] for k = 0..4 (Win/Loss, Win/Loss, Score Diff, RPI, power);
// allranks[5] is the poll order, best first (polls).
extern short* allranks[6];
