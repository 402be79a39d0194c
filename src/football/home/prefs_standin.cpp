// TEMPORARY stand-in for the team statistics screens, which are being written beside the
// coaching screens. It does nothing yet; delete this file when statscreens.cpp arrives. (The
// statistics block outtms already exists in the statistics line formatters.)
#include "football/home/statscreens.h"

void outtm(int) {}
