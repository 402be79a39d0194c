// The statistics screens: a team's statistics block and its team statistics screens, one
// game's individual statistics, the players of the day and the team analysis. Every line
// comes from the formatters of football/base/statlines.h; each screen ends with a key wait.
#pragma once

void outtms(int t);      // team statistics block (the compact one shown on the coaching screen)
void outtm(int t);       // team statistics screens: the block, then each group's lines and ratings
void show1box(int g);    // individual statistics of the day's game g (1-based), both teams
void getwbest();         // players of the day: the best offensive and defensive game lines
void analysis();         // team analysis of a chosen team (anal and annorm filled by getanal)
void register_stat_screens();  // the 'R' key of the player lists shows outtm
