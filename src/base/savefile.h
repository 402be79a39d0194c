// The saved league "tolvar.dat": the raw images of the league tables in a fixed order, with
// the user playbooks ("usrplays") and the team-information file ("teaminfo.dat") beside it.
// Every file is written to a temporary file in the same folder, flushed and renamed over the
// old one, so an interrupted or failed save leaves the previous league as it was.
#pragma once

#include <cstdio>
#include <string>

void savedata();                  // write usrplays, tolvar.dat, teaminfo.dat; end on failure
// The save itself: false when the league file could not be written (the previous one is
// kept). A playbook or team file that cannot be written is reported and skipped.
bool save_league();
long league_file_size();          // size tolvar.dat must have for the header counts
// Load tolvar.dat into the tables: 1 when there is none, 0 when loaded, -1 when it was refused
// (wrong size, or a phase counter no season ever has); err then says why.
int load_league(std::string& err);
bool valid_sweek(int s);          // a phase counter value the season cycle can be in

// Writes a file through fill(f) to path.tmp, flushes it to disk and renames it over path.
// false (and the old file untouched) when anything fails.
bool atomic_write(const char* path, bool (*fill)(std::FILE* f));
// Tests: make every file write fail after k more bytes (k < 0: never).
void save_fault_after(long k);
