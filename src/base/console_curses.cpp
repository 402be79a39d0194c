// Curses back end of the console seam.
#include <ncurses.h>

#include <string>

#include "base/console.h"

#include <cstdio>
#include <cstdlib>

namespace {
// True only between a successful con_try_start and con_leave; the drawing calls test it and do
// nothing while it is false, so curses is never called without a screen.
bool active = false;
bool nowait = false;  // kept also without a screen, where a waiting read gives Esc
}

bool con_try_start() {
    if (active) return true;
    // Curses requires slk_init before the screen is created, so this has to stay ahead of newterm.
    slk_init(1);
    // newterm, unlike initscr, reports a missing or unknown terminal instead of ending the run.
    SCREEN* s = newterm(nullptr, stdout, stdin);
    if (!s) return false;
    set_term(s);
    cbreak();
    noecho();
    scrollok(stdscr, TRUE);
    // Without keypad mode the arrow and paging keys arrive as raw escape sequences, and the KEY_
    // cases in con_getkey would not match.
    keypad(stdscr, TRUE);
    active = true;
    refresh();
    return true;
}

void con_start() {
    if (con_try_start()) return;
    const char* term = std::getenv("TERM");
    std::fprintf(stderr,
                 "Error opening terminal: %s.\nThe game needs a terminal to play in; give any "
                 "argument to play one season unattended without one.\n",
                 term && *term ? term : "unknown");
    std::exit(EXIT_FAILURE);
}

void con_leave() {
    if (!active) return;
    active = false;
    endwin();
}

bool con_active() { return active; }

void con_clear() {
    if (active) clear();
}

void con_move(int y, int x) {
    if (active) move(y, x);
}

void con_getyx(int& y, int& x) {
    if (!active) {
        y = x = 0;
        return;
    }
    // getyx is a macro that assigns to its arguments, so the references go in without an address
    // operator.
    getyx(stdscr, y, x);
}

void con_print(std::string_view s) {
    // A string_view need not end in a null byte, so the length is passed explicitly.
    if (active) addnstr(s.data(), static_cast<int>(s.size()));
}

void con_bold(bool on) {
    if (!active) return;
    if (on)
        attron(A_BOLD);
    else
        attroff(A_BOLD);
}

void con_refresh() {
    if (active) refresh();
}

void con_nowait(bool on) {
    nowait = on;
    if (active) nodelay(stdscr, on ? TRUE : FALSE);
}

int con_getkey() {
    if (!active) return nowait ? RK_NONE : 27;
    int k = getch();
    switch (k) {
        // With nodelay on, getch returns ERR at once when no key is waiting.
        case ERR: return RK_NONE;
        case KEY_DOWN: return RK_DOWN;
        case KEY_UP: return RK_UP;
        case KEY_LEFT: return RK_LEFT;
        case KEY_RIGHT: return RK_RIGHT;
        case KEY_HOME: return RK_HOME;
        case KEY_END: return RK_END;
        case KEY_PPAGE: return RK_PPAGE;
        case KEY_NPAGE: return RK_NPAGE;
        case KEY_A1: return RK_A1;
        case KEY_A3: return RK_A3;
        case KEY_C1: return RK_C1;
        case KEY_C3: return RK_C3;
        case KEY_BACKSPACE: return RK_BACKSPACE;
        case KEY_DC: return RK_DC;
        default: return k;
    }
}
