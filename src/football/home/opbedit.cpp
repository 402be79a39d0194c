/*
 * Runs the text menus for a team's offensive playbooks and writes the answers directly into the
 * team record. book chooses the situation, bookscreen edits its lines, and ositopt with optgroup
 * edits its options, which all pass through setoopt on their way into the packed bytes of sits. A
 * line is spread over playbk, playfr and playrp at the same index, with the line count in element
 * 0 of playbk, so the three rows have to change together. Byte 6 of a sits row also carries a
 * defensive setting, which the offense screens must leave intact.
 */
#include "football/home/opbedit.h"

#include <algorithm>
#include <cstdio>

#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "football/aicoach.h"
#include "football/base/playfile.h"
#include "football/playbook.h"

namespace {

constexpr int MAXLINES = 25;  // lines a playbook row holds
constexpr int ADDLIMIT = 20;  // lines the editor adds up to

const char* const SITMENU[9] = {"Exit", "Normal", "Short", "Long", "Red Zn", "Goal Ln", "Hurry", "Auto", "Cpy Nrm"};
const char* const BOOKMENU[7] = {"Exit", "Add pkg", "Delete pkg", "Pkg Use", "PB Usage", "Options", "Erase"};
const char* const FIVE[5] = {"1", "2", "3", "4", "5"};
const char* const YESNO[2] = {"Yes", "No"};
const char* const USE[5] = {"Never", "Less", "Normal", "More", "Most"};
const char* const SCORE[5] = {"Ahead", "Ahead/Close", "Close", "Behind/Close", "Behind"};
// The run share menu and the stored value of each entry (steps of 2.5 %).
const char* const SHARE[9] = {"0", "20", "30", "40", "50", "60", "70", "80", "100"};
constexpr int SHAREVAL[9] = {0, 8, 12, 16, 20, 24, 28, 32, 40};
// The options in screen order: the runs, then the passes.
constexpr int RUNOPTS[6] = {0, 1, 5, 6, 7, 8};
constexpr int PASSOPTS[6] = {2, 3, 4, 9, 10, 11};

int npkgs() { return TEAM_PKGS * NTEAMS + OFF_BUILTIN; }

// Lines of situation s as the play calling reads them.
int lines(const tmtype& T, int s) { return std::clamp<int>(T.playbk[s][0], 0, MAXLINES); }

const char* pkgname(int pk) { return pk >= 0 && pk < npkgs() ? pkglist[pk].n : "?"; }

// The answer counts from 1, so callers subtract 1 wherever the stored value starts at 0.
int ask(const char* prompt, int n, const char* const items[]) {
    con_clear();
    con_print(prompt);
    return menu(n, items);
}

// The four answers of a line: frequency and catch-up use, run share and its catch-up change.
void askline(tmtype& T, int s, int k, const char* first) {
    const int f = ask(first, 5, FIVE);
    const int c = ask("Select use in catchup situations (5 is the most)", 5, FIVE);
    const int r = ask("Select running percentage from this package\n", 9, SHARE);
    const int c2 = ask("Select change to run amount in catchup situations (5 is the most)", 5, FIVE);
    // Frequency 5 with catch-up answer 3 gives 5 + 100 + 20 = 125, which reads back as ones 5 and
    // tens 2. The fixed 100 puts 2 in the top part.
    T.playfr[s][k] = static_cast<byte>(f + 100 + 10 * (c - 1));
    // A share is at most 40, so steps of 50 keep the two values apart. A 70 % share with change
    // answer 3 is 28 + 100 = 128, and the largest possible byte is 40 + 200 = 240.
    T.playrp[s][k] = static_cast<byte>(SHAREVAL[r - 1] + 50 * (c2 - 1));
}

bool inbook(const tmtype& T, int s, int pk) {
    for (int k = 1; k <= lines(T, s); k++)
        if (T.playbk[s][k] == pk) return true;
    return false;
}

void addpkgs(int t, int s) {
    tmtype& T = TEAMS[t];
    int ii = 1, mm = 1;
    while (lines(T, s) < ADDLIMIT) {
        const int h = menu2(LT_OPKGS, t, "Select play to add", 1, &ii, &mm);
        if (h <= 1) return;
        const int pk = h - 2;
        if (!opkg_usable(t, pk) || inbook(T, s, pk)) continue;
        // The new line goes right behind the last one. Its count is stored before askline runs,
        // and askline fills the other two rows at the same index k.
        const int k = lines(T, s) + 1;
        T.playbk[s][k] = static_cast<short>(pk);
        T.playbk[s][0] = static_cast<short>(k);
        askline(T, s, k, "Select frequency of play use (5 is most often)\n");
    }
}

void delpkgs(int t, int s) {
    tmtype& T = TEAMS[t];
    int ii = 1, mm = 1;
    while (lines(T, s) > 0) {
        const int n = lines(T, s);
        const int h = menu2(LT_OBOOK + s, t, "Select play to remove", 1, &ii, &mm);
        const int k = h - 1;
        if (k < 1 || k > n) return;
        // Closing the gap in all three rows keeps each package with its own frequency and run
        // share. When k is the last line nothing moves and lowering the count is enough.
        for (int j = k; j < n; j++) {
            T.playbk[s][j] = T.playbk[s][j + 1];
            T.playfr[s][j] = T.playfr[s][j + 1];
            T.playrp[s][j] = T.playrp[s][j + 1];
        }
        T.playbk[s][0] = static_cast<short>(n - 1);
    }
}

void pkguse(int t, int s) {
    tmtype& T = TEAMS[t];
    int ii = 1, mm = 1;
    for (;;) {
        const int h = menu2(LT_OBOOK + s, t, "Select play to change", 1, &ii, &mm);
        const int k = h - 1;
        if (k < 1 || k > lines(T, s)) return;
        askline(T, s, k, "Select frequency of package use (5 is most often)\n");
    }
}

void bookscreen(int t, int s) {
    tmtype& T = TEAMS[t];
    for (;;) {
        con_clear();
        con_printf("%s: %s playbook, usage %d\n", T.name, SITSHORT[s], T.sits[s][0] + 1);
        const int n = lines(T, s);
        if (n == 0) con_print("no plays\n");
        for (int k = 1; k <= n; k++)
            con_printf("%2d %s, catchup use %d\n", T.playfr[s][k] % 10, pkgname(T.playbk[s][k]),
                       packed_tens(T.playfr[s][k]));
        switch (menu(7, BOOKMENU)) {
            case 1:
                if (n > 0) return;
                con_clear();
                con_print("Need at least 1 package\n\n");
                PAUSE();
                break;
            case 2:
                if (n < ADDLIMIT) addpkgs(t, s);
                break;
            case 3:
                if (n > 0) delpkgs(t, s);
                break;
            case 4:
                if (n > 0) pkguse(t, s);
                break;
            case 5:
                // The offensive usage is byte 0 of the row and is stored as 0..4; the normal
                // situation takes no value, so the choice does nothing for s = 0.
                if (s != 0) T.sits[s][0] = static_cast<byte>(ask("Select usage for this playbook", 5, FIVE) - 1);
                break;
            case 6:
                ositopt(t, s);
                break;
            case 7:
                T.playbk[s][0] = 0;
                break;
        }
    }
}

// Option k owns two neighbouring values, 2k for the base use and 2k + 1 for the score situation.
// They are read through oopt here and written through setoopt in optgroup.
void optline(int t, int s, int k) {
    const byte* row = TEAMS[t].sits[s];
    con_printf("%11s: %s, preferentially when %s\n", OPTNAME[k], USE[oopt(row, 2 * k)], SCORE[oopt(row, 2 * k + 1)]);
}

// The run or the pass options of situation s.
void optgroup(int t, int s, const char* what, const int (&opts)[6]) {
    const char* items[7] = {"Exit"};
    // The menu shows the options in the order of opts, so entry c belongs to opts[c - 2] and not
    // to option c - 2. Passing entry 2, for example, is option 2, while entry 5 is option 9.
    for (int j = 0; j < 6; j++) items[j + 1] = OPTNAME[opts[j]];
    for (;;) {
        con_clear();
        con_printf("%s: %s %s settings\n\n", TEAMS[t].name, SITLONG[s], what);
        for (int k : opts) optline(t, s, k);
        const int c = menu(7, items);
        if (c == 1) return;
        const int k = opts[c - 2];
        char prompt[64];
        std::snprintf(prompt, sizeof prompt, "%s: select base use", OPTNAME[k]);
        setoopt(t, s, 2 * k, ask(prompt, 5, USE) - 1);
        std::snprintf(prompt, sizeof prompt, "%s: select preferred situation for use", OPTNAME[k]);
        setoopt(t, s, 2 * k + 1, ask(prompt, 5, SCORE) - 1);
    }
}

}  // namespace

bool opkg_usable(int t, int pk) {
    const int B = TEAM_PKGS * NTEAMS;
    // The range is tested first because pk indexes pkglist in the last line, where a package
    // without plays is turned down.
    if (pk < 0 || pk >= B + OFF_BUILTIN) return false;
    if (pk < B && pk / TEAM_PKGS != t) return false;
    return pkglist[pk].np > 0 && pkglist[pk].p;
}

void setoopt(int t, int s, int i, int x) {
    // Values out of range are dropped without a message, which keeps the byte index below at 14 or
    // less and the digit at 4 or less.
    if (i < 0 || i > 23 || x < 0 || x > 4) return;
    // Three values share a byte, starting at byte 7. Value i = 7, the score situation of option 3,
    // is in byte 9 (7 + 7 / 3) and in its tens part (7 % 3 = 1).
    byte& b = TEAMS[t].sits[s][7 + i / 3];
    // (a stored part above 4 is read as 4 by the play calling: kept as 4 so the byte holds)
    const int ones = b % 10, hund = packed_hund4(b);
    switch (i % 3) {
        // Dividing by 10 keeps both upper parts together: 137 with x = 4 becomes 4 + 130 = 134.
        case 0: b = static_cast<byte>(x + 10 * (b / 10)); break;
        // The top part counts in fifties, so it has to be added back separately: 137 is ones 7,
        // tens 3, top 2, and x = 1 gives 7 + 10 + 100 = 117.
        case 1: b = static_cast<byte>(ones + 10 * x + 50 * hund); break;
        default: b = static_cast<byte>(b % 50 + 50 * x); break;
    }
}

void ositopt(int t, int s) {
    static const char* const items[5] = {"Exit", "Play Alter", "Call Alter", "Run Options", "Pass Options"};
    tmtype& T = TEAMS[t];
    for (;;) {
        byte& a = T.sits[s][6];
        con_clear();
        con_printf("%s: %s offense settings\n\n", T.name, SITLONG[s]);
        con_printf("Play alteration: %s\n", USE[std::min(4, a % 10)]);
        con_printf("Call alteration: %s\n", USE[packed_tens(a)]);
        for (int k : RUNOPTS) optline(t, s, k);
        for (int k : PASSOPTS) optline(t, s, k);
        switch (menu(5, items)) {
            case 1:
                return;
            case 2: {
                const int x = ask("Select amount players can alter plays", 5, USE) - 1;
                a = static_cast<byte>(x + 10 * (a / 10));
                break;
            }
            case 3: {
                const int x = ask("Select amount to adjust playcalling during game", 5, USE) - 1;
                // The top part of this byte is the defense's call alteration, set in dsitopt, and
                // is carried over unchanged.
                a = static_cast<byte>(a % 10 + 10 * x + 50 * packed_hund4(a));
                break;
            }
            case 4:
                optgroup(t, s, "rushing", RUNOPTS);
                break;
            case 5:
                optgroup(t, s, "passing", PASSOPTS);
                break;
        }
    }
}

void book(int t) {
    register_oplay_lists();
    tmtype& T = TEAMS[t];
    for (;;) {
        con_clear();
        con_printf("%s: playbook options:", T.name);
        const int c = menu(9, SITMENU);
        if (c == 1) return;
        if (c <= 7) {
            bookscreen(t, c - 2);
        } else if (c == 8) {
            if (ask("This will erase any play settings that you currently have.\n\nContinue?", 2, YESNO) == 1) aipb(t);
        } else {
            // Situations 1 to 5 take over the normal book with all 26 elements of each row. Their
            // options and usage in sits stay as they were.
            for (int s = 1; s < 6; s++) {
                std::copy_n(T.playbk[0], 26, T.playbk[s]);
                std::copy_n(T.playfr[0], 26, T.playfr[s]);
                std::copy_n(T.playrp[0], 26, T.playrp[s]);
                T.playbk[s][0] = static_cast<short>(lines(T, 0));
            }
        }
    }
}
