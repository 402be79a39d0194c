// The saved league "tolvar.dat": the raw images of the league tables in a fixed order, with
// the user playbooks ("usrplays") and the team-information file ("teaminfo.dat") beside it.
// Every file is written to a temporary file in the same folder, flushed and renamed over the
// old one, so an interrupted or failed save leaves the previous league as it was.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

void savedata();                  // write usrplays, tolvar.dat, teaminfo.dat; end on failure
// The save itself, all or nothing across its three files: each is written to a temporary
// file, then a marker "tolvar.set" naming them, then they are renamed into place and the
// marker removed. false when any file could not be written (the previous set is kept).
bool save_league();
// The writer of "usrplays" (every team's playbook), which the playbooks' own module installs
// when the program starts; a save with none installed fails and keeps the previous league.
void set_playbook_writer(bool (*write)(std::FILE* f));
// At start-up, before any league file is read: a complete marker finishes the renames of an
// interrupted save (true); without one, temporary files of a save are removed and the history
// files are cut back to what they held at the last save (false).
bool finish_interrupted_save();
// Before a history file grows: the first time after a save, its length is noted ("tolvar.his",
// with the lengths of the league's other history files, so that one note serves the season)
// so a run that ends before the next save can be undone at the next start. false when the
// note could not be written (then the file must not grow). append_file and append_block call it.
bool note_history_file(const char* path);
long league_file_size();          // size tolvar.dat must have for the header counts
// Load tolvar.dat into the tables: 1 when there is none, 0 when loaded, -1 when it was refused
// (wrong size, or a phase counter no season ever has); err then says why.
int load_league(std::string& err);
bool valid_sweek(int s);          // a phase counter value the season cycle can be in

// Writes a file through fill(f) to path.tmp, flushes it to disk and renames it over path.
// false (and the old file untouched) when anything fails.
bool atomic_write(const char* path, bool (*fill)(std::FILE* f));
// Appends text to path (created when missing) the safe way: the old contents and the text
// go to path.tmp, which is flushed and renamed over path, so the file ends with either its
// old lines or all the new ones. false (and the file untouched) when anything fails.
bool append_file(const char* path, std::string_view text);
// Appends text to path in one write and flushes it, for files that grow by many small blocks
// (a copy each time would cost too much); a failed write is cut back off the file, so it never
// ends in half a block. false when the text could not be written.
bool append_block(const char* path, std::string_view text);
// v in decimal at out, right-aligned with blanks in front to at least width characters, as
// printf's "%*d" writes it (the files' number columns, without printf's cost); -> the end of
// what was written, at most max(width, 11) characters, no terminating zero.
char* put_int(char* out, int v, int width = 0);
// Tests: make every file write fail after k more bytes (k < 0: never).
void save_fault_after(long k);
// Tests: the next saves stop dead, as a kill would leave them, after n steps (each file
// written, the marker written, each rename); n < 0: never.
void save_crash_after(int n);
