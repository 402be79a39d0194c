// In-memory back end of the console seam: an 80 x 25 screen and a queue of scripted keys.
// Used by tests (and by headless tools). A key read past the script throws
// ScriptExhausted so a test fails clearly instead of hanging.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("screen read a key past the end of the script") {}
};

void mem_reset();                                // blank screen, no keys, cursor home
void mem_keys(std::initializer_list<int> keys);  // append scripted keys
void mem_text(const std::string& s);             // append each character as a key
int mem_keys_left();                             // scripted keys not yet read
std::string mem_row(int y);                      // row y, trailing blanks removed
std::string mem_screen();                        // all rows, one per line
bool mem_bold_at(int y, int x);                  // the cell was drawn bold
bool mem_contains(const std::string& s);         // some row holds s
int mem_refreshes();                             // number of refreshes so far
void mem_on_exhausted_return(int key);           // instead of throwing, return key (-2: throw)
