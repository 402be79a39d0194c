// The play files: "plays" holds the built-in offensive and defensive packages that follow the
// teams' own ones in pkglist and dpkglist; "usrplays" holds every team's own packages and is
// rewritten at every save. Every number is checked before it reaches a package, so a package
// never names a player, hole, route or table entry that does not exist.
#pragma once

#include <cstdio>
#include <string>

#include "base/datafile.h"
#include "base/records.h"

constexpr int TEAM_PKGS = 55;    // packages of each league team, offense and defense alike
constexpr int OFF_BUILTIN = 6;   // built-in offensive packages (2 fakes and desperation, 5 kneel)
constexpr int DEF_BUILTIN = 9;   // built-in defensive packages

bool read_plays(std::string& err);  // "plays", "../plays" or "../../plays" into the built-in
                                    // packages; false with the reason ("plays not found.")
bool read_playfile(const char* path, std::string& err);  // the same from a given file

int read_usrplays(FileNote note = note_console);  // "usrplays" into the teams' packages (all
                                    // unused when it is missing); a bad package is left unused
                                    // with a message; returns the number of packages left out
int read_usrplayfile(const char* path, FileNote note = note_console);  // the same, given file

bool write_usrplays(std::FILE* f);  // every team package in the "usrplays" form; false on a
                                    // write error

const char* offpkg_fault(const pkgtype& k);   // why an offensive package cannot be played
                                              // (null when it can)
const char* defpkg_fault(const dpkgtype& k);  // the same for a defensive package
