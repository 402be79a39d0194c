// The season's honours: the coaching awards and the user coaches' ratings, the
// All-Americans, the two individual awards (Kestrel for offense, Granite for defense) with
// their ten best candidates, and the Hall of Fame test with its entry in "fame.txt".
// The award lines go to the history files "cawards.txt" and "pawards.txt".
//
// Statistics are compared across teams through the schedule multipliers (power.h); the
// ratings are the season-statistics ratings prank(p, 1).
#pragma once

#include <cstdio>
#include <string>

extern const short NSTARS[16];   // All-Americans per position code (52 in all)
extern const short* nstars_var;  // the table in use

// The ten best candidates of each individual award (0 Kestrel, 1 Granite), best first:
// score, player, position, team. An empty place has score 0 and player, position, team -1.
extern float BEST[2][10];
extern short BESTn[2][10], BESTp[2][10], BESTt[2][10];

// The four coaching awards of a season, team indices (-1: no team qualified).
struct CoachAwards {
    short improved, gm, talented, coach;
};
// Works out the coaching awards and the user coaches' new ratings; stores each team's
// performance (cch) and talent (gm) for next season. Needs the rankings computed.
CoachAwards coach_awards();
void sawards();   // rankings, coach_awards, its screen and cawards.txt line, allstar, awards

float starrank(int p, int t);  // All-American rating of player p of team t (t < 0: look it up)
bool starpos(int pos);         // position code pos has All-Americans
void allstar();                // choose (award bit 0) and show the All-Americans
void indAwards(std::FILE* file);  // fill BEST.. for both awards (file is not used)
void awards();                 // name the winners (bits 4 and 8), show them, pawards.txt line

// Hall of Fame score of a career line (hist[5].stats) of a player of position pos and age.
float checkfame(const short* career, int pos, int age);
// The Hall of Fame test of a player who leaves: above 100 his block is appended to fame.txt.
// Returns his rating, or -1 when he is not elected.
int famecheck(int p);
// on: famecheck keeps the blocks it elects; off: the kept blocks go to fame.txt in one write.
void fame_hold(bool on);
