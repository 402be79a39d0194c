// The console seam: every screen and keyboard operation of the game goes through here.
// Two back ends are chosen at link time: curses for the program, an in-memory 80 x 25
// screen with scripted keys for tests. Nothing else includes a terminal library.
#pragma once

#include <string_view>

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;

// Raw key codes the back ends deliver for terminal keys (above any character and any
// curses key code); getevent folds them into the game's own codes.
enum RawKey : int {
    RK_DOWN = 0x10000, RK_UP, RK_LEFT, RK_RIGHT, RK_HOME, RK_END, RK_PPAGE, RK_NPAGE,
    RK_A1, RK_A3, RK_C1, RK_C3, RK_BACKSPACE, RK_DC
};
constexpr int RK_NONE = -1;  // a zero time-out read found no key

void con_start();                   // enter screen mode: keypad, no echo, unbuffered, scrolling;
                                    // without a usable terminal: a message and exit status 1
bool con_try_start();               // the same, but false (and no screen) without a terminal;
                                    // a key read without a screen is Esc
void con_leave();                   // leave screen mode (harmless when not in it)
bool con_active();                  // in screen mode
void con_clear();                   // clear the screen, cursor home
void con_move(int y, int x);        // move the cursor
void con_getyx(int& y, int& x);     // current cursor position
void con_print(std::string_view s); // print at the cursor ('\n' clears to line end, next line)
void con_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void con_bold(bool on);             // bold for what follows
void con_refresh();                 // show what was drawn
int con_getkey();                   // one key: a character, a RawKey, or RK_NONE in no-wait mode
void con_nowait(bool on);           // zero time-out reads on/off
