// The season report "year%04d.sts", written once at the end of each season: standings, bowl
// games, team statistics with the league average, the individual leaders of both divisions,
// the coaches, the season, team and game records and the career records (in test mode first
// a calibration block of the rating norms and tier strengths). Beside it goes the spreadsheet
// file "year%04d.csv" of every rostered player.
#pragma once

#include <cstdio>

// Writes the report through a temporary file renamed over the old one, then the CSV file; a
// file that cannot be written is reported on the screen and the season goes on.
void outsts();
bool fout_report(std::FILE* f);  // the report's contents, computing standings and leaders
