// The end of a season: champions, season and team records, coaching awards and the user
// coaches' ratings, All-Americans and the individual awards, the coaches' season lines, the
// season statistics, healing, aging, the players' history lines and the start of the
// transfer period; it leaves SWEEK at 0 for the next season. Also the standings screen.
#pragma once

void endit();        // the whole end of season, in order
void updatechist();  // roll every coach's season line into his history
void showrecs();     // overall and conference standings, one screen per conference
