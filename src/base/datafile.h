// The league's own text files: the team-information file (teams, conferences, bowls, league
// name) and the names file (surnames of generated players). The readers never end the
// process: they return false with a short message naming the file (and the line), and the
// caller shows it and ends. Messages carry no line end.
#pragma once

#include <cstdio>
#include <string>

// Receives one message line of a reader; the text ends with a line end.
using FileNote = void (*)(const char* text);
void note_console(const char* text);  // on the screen while it is active, else standard output

// ---- team-information file ----
bool readdatafile();           // finds "teaminfo.dat", "teaminfo.txt" or "datafile", checks the
                               // whole file and sets the five counts; false when none exists
                               // or when it is refused (then the counts are 0 and
                               // datafile_error() says why)
const char* datafile_name();   // the file readdatafile found ("" when none)
const char* datafile_error();  // why that file was refused ("" when it was not)
bool read_teaminfo(std::string& err);  // the found file into the tables (after initmem)

// The same on a given file; ids: the team lines carry external numbers ("teaminfo.dat").
bool read_teamheader(const char* path, bool ids, std::string& err);  // check, set the counts
bool read_teamfile(const char* path, bool ids, std::string& err);    // into the tables

bool write_teaminfo(std::FILE* f);  // the layout in memory in the "teaminfo.dat" form; false on
                                    // a write error

// ---- names file ----
bool read_names(std::string& err, FileNote note = note_console);  // "namefile", then
                               // "../namefile", "../../namefile" into NAMES and NNAMES; a name
                               // longer than 10 characters is reported through note, left out
bool read_namefile(const char* path, std::string& err, FileNote note = note_console);
