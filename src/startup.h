// Start-up: the console, the data files, a resumed or a brand-new league, the coach list and
// the game options.
#pragma once

#include <cstdio>
#include <string>

extern const char* const BANNER;  // the title line the game opens with: "Torvane, v8.4"
// "--help" or "-h": the usage to out; "--version": the banner line to out. True when arg was
// one of them (then nothing else is to be done); false for any other argument.
bool info_option(const char* arg, std::FILE* out);
bool league_here();           // the current folder holds a saved league or a league data file
std::string shipped_data_dir();  // the folder with the shipped league files ("" when none)
std::string no_league_text();  // why a league cannot start here and how to start one

void startup();               // everything before the first season phase runs
int loaddata();               // names, plays, saved league, team file: 1 new league, 0 resumed
// What a loaded league works out again rather than trusting the file: the season fraction,
// the fixed rating norms, the attribute norms, every player's ratings, the players per
// position, the standings order, the strengths, and the count of teams with a user coach.
void rebuild_loaded_league();
void new_league();            // generate rosters and coaching settings for every league team
void ready_league();          // strengths, roster targets and tiers of a loaded or new league
void addcch();                // append a blank coach record
void delcch(int i);           // remove coach number i (1-based)
int checkfn(const char* name);  // 0 a valid file name; 1 after showing why not
void register_coach_list();   // list type 30: the coaches
void coach_list_screen();     // "Add coach", "Remove coach", "Change Name", "Coaching mode"
void options_screen();        // play-by-play, yearly stats, game mode, recruiting mode
void create_history_files();  // champs.txt, fame.txt, cawards.txt, pawards.txt when missing
[[noreturn]] void data_error(const char* msg);  // show msg, end with failure status
