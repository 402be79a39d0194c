// Polls and preseason rankings: the preseason ranking by roster talent and the user coaches'
// record (the first poll and the early-season prior of the computer rankings), its screen,
// the weekly poll as a power ordering of the blended win chances, each team's place within
// its class (top division, lower division), and the two talent measures of a roster.
#pragma once

float taltrank(int t);   // current talent of team t (leaves the level-3 strengths in strs)
float taltrank3(int t);  // talent of team t at its players' potential

// The preseason ranking: rank by talent and coach, centred on the league mean, RANKS in that
// order; before the season (SWEEK > 18) and on game day 1 also the poll. set = 0 does nothing.
void psrank(int set);
void psrate();           // the preseason rating alone into psranks (rank, RANKS and the poll untouched)
void showpsrank();       // the preseason ranking screen (the top 25, or every team of a smaller league)
void pollupdate();       // the poll after a game day, from the computer rankings
void setfcspoll();       // each team's poll place within its class; the screens show it from now on
extern double (*psranks)[3];  // per team: preseason rating, its talent part, its coach part
extern short* fcspoll;        // per team: poll place within its class, 1 first
constexpr float TMULT = 16.22f;  // scale of the preseason rating
