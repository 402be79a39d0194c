/*
 * Simulates the terminal with a character grid, a parallel grid of bold flags, one cursor and a
 * queue of keys, all held in static state. Printed text passes through put, which wraps and
 * scrolls; key reads drain the queue. Call mem_reset before a test: the grid starts as zero bytes,
 * and con_start does not blank it.
 */
#include "base/console_mem.h"

#include <cstring>
#include <deque>

#include "base/console.h"

namespace {
char cell[SCREEN_ROWS][SCREEN_COLS];
bool bolds[SCREEN_ROWS][SCREEN_COLS];
int cy, cx;
bool bold_on, active, nowait;
int refreshes;
std::deque<int> keys;
// The value -2 means throw; -1 could not serve because it is RK_NONE, a result a script may want.
int exhausted_key = -2;

void blank() {
    std::memset(cell, ' ', sizeof cell);
    std::memset(bolds, 0, sizeof bolds);
    cy = cx = 0;
}

void scroll_up() {
    std::memmove(cell[0], cell[1], sizeof cell - sizeof cell[0]);
    std::memmove(bolds[0], bolds[1], sizeof bolds - sizeof bolds[0]);
    std::memset(cell[SCREEN_ROWS - 1], ' ', SCREEN_COLS);
    std::memset(bolds[SCREEN_ROWS - 1], 0, SCREEN_COLS);
}

void newline() {
    for (int x = cx; x < SCREEN_COLS; x++) {
        cell[cy][x] = ' ';
        bolds[cy][x] = false;
    }
    cx = 0;
    if (cy == SCREEN_ROWS - 1)
        scroll_up();
    else
        cy++;
}

void put(char c) {
    if (c == '\n') {
        newline();
        return;
    }
    cell[cy][cx] = c;
    bolds[cy][cx] = bold_on;
    // Wrapping is immediate: 80 characters from the start of row 3 leave the cursor on row 4, and
    // a newline after them moves it to row 5.
    if (++cx == SCREEN_COLS) {
        cx = 0;
        if (cy == SCREEN_ROWS - 1)
            scroll_up();
        else
            cy++;
    }
}
}  // namespace

void con_start() { active = true; }
bool con_try_start() {
    active = true;
    return true;
}
void con_leave() { active = false; }
bool con_active() { return active; }
void con_clear() { blank(); }
void con_move(int y, int x) {
    // An out-of-range move leaves the cursor where it was; put indexes the grids unchecked and
    // relies on this.
    if (y < 0 || y >= SCREEN_ROWS || x < 0 || x >= SCREEN_COLS) return;
    cy = y;
    cx = x;
}
void con_getyx(int& y, int& x) {
    y = cy;
    x = cx;
}
void con_print(std::string_view s) {
    for (char c : s) put(c);
}
void con_bold(bool on) { bold_on = on; }
void con_refresh() { refreshes++; }
void con_nowait(bool on) { nowait = on; }
int con_getkey() {
    if (keys.empty()) {
        if (nowait) return RK_NONE;
        if (exhausted_key != -2) return exhausted_key;
        throw ScriptExhausted();
    }
    int k = keys.front();
    keys.pop_front();
    return k;
}

void mem_reset() {
    blank();
    keys.clear();
    bold_on = nowait = false;
    refreshes = 0;
    exhausted_key = -2;
}
void mem_keys(std::initializer_list<int> ks) { keys.insert(keys.end(), ks); }
void mem_text(const std::string& s) {
    // The cast keeps bytes above 127 positive, so none can be mistaken for RK_NONE.
    for (char c : s) keys.push_back(static_cast<unsigned char>(c));
}
int mem_keys_left() { return static_cast<int>(keys.size()); }
std::string mem_row(int y) {
    std::string r(cell[y], SCREEN_COLS);
    // For a blank row the search gives npos, and adding 1 wraps to 0, so the whole string is
    // erased.
    r.erase(r.find_last_not_of(' ') + 1);
    return r;
}
std::string mem_screen() {
    std::string s;
    for (int y = 0; y < SCREEN_ROWS; y++) s += mem_row(y) + "\n";
    return s;
}
bool mem_bold_at(int y, int x) { return bolds[y][x]; }
bool mem_contains(const std::string& s) {
    for (int y = 0; y < SCREEN_ROWS; y++)
        if (mem_row(y).find(s) != std::string::npos) return true;
    return false;
}
int mem_refreshes() { return refreshes; }
void mem_on_exhausted_return(int key) { exhausted_key = key; }
