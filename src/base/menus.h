// Menus and input on the fixed 80 x 25 layout: the key reader, the one-line menu, the
// scrolling list selector, number and name entry, and the data-file line readers.
//
// Rows: 0 title, 1 column header, 2 separator, 3 "Scroll up", 4..19 the list window,
// 20 "Scroll down", 21 separator / editname prompt, 22 menu row and input row.
#pragma once

#include <cstdio>

// Key codes returned by getevent besides characters (letters come upper case).
enum Key : int {
    K_ENTER = 13, K_UP = 256, K_DOWN = 257, K_LEFT = 258, K_RIGHT = 259,
    K_HOME = 260, K_END = 261, K_PGUP = 262, K_PGDN = 263
};

int getevent();                                   // refresh, read one key and fold it
void PAUSE();                                     // "Press any key" and one key
int menu(int n, const char* const items[]);       // horizontal menu on row 22 -> 1..n
int menu2(int tp, int t, const char* txt, int dn, int* ii, int* mm);  // list selector
void initscrn(int tp, int t, const char* txt);    // frame of a list screen
void outline(int y, int i, int tp, int t, int dn, int go);  // draw entry i at line y
void outscreen(int i, int tp, int t, int dn);     // detail screen of entry i ('H')
int enterint();                                   // a number 0..9999; 0 when empty or bad
char* editname(char* buf, int max, const char* txt);  // line editor for a name
char* upfgets(char* buf, int n, std::FILE* f);    // line read, tabs to blanks, upper case
char* noupfgets(char* buf, int n, std::FILE* f);  // line read, tabs to blanks
int namecmp(const char* a, const char* b);        // 1 when name a sorts after name b

// A list type of menu2. Later modules register the kinds whose data they own.
struct ListKind {
    int (*build)(int t, int* items, int cap);          // gather the entries, return the count
    void (*text)(int item, int t, char* line, int cap); // one entry's text (no line end)
    int (*result)(int item);        // value (after the extra entries) returned for a chosen
                                    // entry; null returns the entry number
    void (*detail)(int item, int t);  // 'H' detail screen; null: none
    const char* (*header)();          // column header line; null: an empty line
};
void set_list_kind(int tp, const ListKind& kind);  // install or replace list type tp
int recruit_filter_mode();                         // list type 7's filter 0..2
void set_team_stats_screen(void (*show)(int t));   // what the 'R' key of player lists shows
