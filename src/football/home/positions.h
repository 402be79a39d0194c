// The user's roster screens: moving players between positions and ordering the depth chart
// of one position.
#pragma once

void plpos(int t, int ps);             // position-change screen (ps <= 1 in season, 2 preseason)
void orderpos(int team, int pos, const char* title);  // depth-chart screen of one position
