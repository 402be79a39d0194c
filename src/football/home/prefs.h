// The coach's desk: the screens on which a human coach prepares his team before a game day
// (formations, aggressiveness, the fourth-down, conversion, kneel, spike, onside and fake-kick
// settings, returners, keys, bench use, player sides, training, specialists and redshirts,
// depth charts, position changes, a look at the opponent) and the coaching options files that
// carry all of it from one league or team to another.
//
// Every menu writes one digit of one packed setting byte (ones, tens or hundreds part) and
// leaves the other two as they were; values are shown to the coach as value + 1.
#pragma once

#include <cstddef>

#include "base/records.h"

extern const char* const ofname[6];   // offensive formations 1..6 ("Wishbone" .. "Spread")
extern const char* const dfname[4];   // defensive formations 1..4 ("4-3" .. "Nickel")

// ---- the screens (t and team: the coach's team; b: today's opponent, -1 none) ----
void hcoach(int t, int b, int w);     // the coaching screen before game day w
void hchp(int t, int b);              // preferences: coaching and player use
void hcho(int t, int b);              // offensive preferences and the keyed linemen
void hchd(int t, int b);              // defensive preferences and the cornerbacks' key
void hchst(int team);                 // special teams preferences
void hchret(int team);                // punt and kickoff returners
void hcht(int team);                  // training areas (each side's total at most 10)
void hchbu(int team, int x);          // bench use, x = 0 offense, 1 defense
void hchsides(int team, int x);       // side preferences, x = 0 offense, 1 defense
void hchs(int t);                     // specialists and redshirts
void hchol(int team);                 // offensive depth charts
void hchdl(int team);                 // defensive and kicking depth charts
void showdemands(int team);           // players who want more playing time
void fcoach(int t, int b);            // load or save an options file, or let the computer coach

// ---- coaching options files ----
// The file: kind byte 43, sport byte 2, the roster (count and 65 player indices, shorts), one
// specialty byte per rostered player, the team record from level through bu (323 bytes), from
// train through playrp less its last byte (421), the two playbooks (624), ret and key (8),
// dkey1 and dkey2 (4).
constexpr int OPT_KIND = 43;
constexpr int OPT_SPORT = 2;
constexpr std::size_t OPT_MAX_SIZE = 2 + 132 + 65 + 323 + 421 + 624 + 8 + 4;

// Why name is no options-file name the league may use (letters, digits, "-" and "_", at most
// one extension, short enough, none of the league's own files), or null when it is fine.
const char* optname_fault(const char* name);

// Writes team t's options file `path` through a temporary file renamed over it; false (and an
// earlier file untouched) when it could not be written.
bool save_options(int t, const char* path);

enum OptLoad : int {
    OPT_LOADED = 0,        // same players: roster order, specialists and keys taken over too
    OPT_LOADED_OTHER,      // different players: roster order, depth charts, bench use,
                           // specialists, returners and keys kept
    OPT_CANNOT_READ,       // the file could not be opened
    OPT_NOT_OPTIONS,       // first byte is not the options-file kind
    OPT_WRONG_SPORT,       // second byte is not this game's sport
    OPT_BAD_VALUE,         // a count or index out of range: nothing changed, why says which
};
// Loads an options file image (n bytes) onto team t. A block the image ends inside, and every
// block after it, is left as it was; the team's tier and recruiting prestige are always kept.
// why (cap bytes) receives the reason of OPT_BAD_VALUE.
int load_options_data(int t, const byte* data, std::size_t n, char* why, std::size_t cap);
int load_options(int t, const char* path, char* why, std::size_t cap);  // the same from a file
