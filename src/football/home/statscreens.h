// Team statistics screens.
#pragma once

void outtms(int t);      // team statistics block (the compact one shown on the coaching screen)
void outtm(int t);       // team statistics screens
