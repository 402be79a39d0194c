// The league's shared numerical tools: the normal distribution and its inverse, a root
// finder, the power ordering that turns a matrix of pairwise win chances into one ranking
// (blocks that beat everyone below them, each ordered for the largest joint chance), and the
// statistics multipliers that put every team's schedule in offensive and defensive terms.
// A probability matrix P holds P[a][b], the chance that team a beats team b.
#pragma once

double cnorm(double x);                 // the normal distribution function, 0.5*erfc(-x/sqrt 2)
double iCP(double p);                   // x with cnorm(x) = p (0 for p = 0.5; to 0.0005 in p)
double findzero(double (*f)(double));   // a root of f, searched outward from 0
// Power ordering of teams 0..n-1 under P (P[a][b]): list gets the n team indices, best first.
void psup_rank(int n, short* list, double* const* P);
// The same under chance(a, b) = P[a][b]; favourite(a, b), asked for a > b, says what
// P[a][b] > 0.5 (+1), else P[b][a] > 0.5 (-1), else 0 would, where it can without the chances.
void psup_rank_by(int n, short* list, double (*chance)(int a, int b), int (*favourite)(int a, int b));
// Bounds lo <= cnorm(x) <= hi however erfc rounds (0 and 1 when nothing is known).
void cnorm_bounds(double x, double& lo, double& hi);
// Power ordering of the league's teams, best first into list, under the blended chances
// wp_prob: 0.84 Win/Loss chance + 0.16 margin-strength chance (worked out as it asks).
void power_ordering(short* list);
// The power rating: the power ordering into ranks[t][4] = (n-1-k)/(n-1) for the team at place k.
void getranks_pwr();
// The power order of the last getranks_pwr (best first) while the ratings it came from are
// unchanged; null once they have moved on.
const short* power_order();
void power_stale();                     // the ratings moved: forget the last power order
void setmults();                        // statistics multipliers from the current strengths
extern double (*mults)[3];              // per league team: [0] schedule, [1] offense, [2] defense
extern double (*omults)[3];             // offensive multiplier per team and venue (0 neutral, 1 home, 2 away)
extern double (*dmults)[3];             // defensive multiplier per team and venue
