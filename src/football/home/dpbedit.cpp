/*
 * Runs the text menus with which a coach edits a team's defensive playbooks, changing the team
 * record in place as the answers come in. dbook picks a situation and hands it to bookscreen,
 * which prints the book and calls the helpers that add, delete and reweight its lines. A book is
 * three parallel rows, dplaybk, dplayfr and dplaywr: element 0 of dplaybk is the line count and
 * lines start at 1, so a line has to be moved or copied in all three. The situation's other
 * settings sit in sits, several of them packed into one byte.
 */
#include "football/home/dpbedit.h"

#include <algorithm>
#include <cstdio>

#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "football/base/playfile.h"
#include "football/defcall.h"

namespace {

constexpr int MAXLINES = 25;  // lines a playbook row holds
constexpr int ADDLIMIT = 15;  // lines the editor adds up to

const char* const SITMENU[9] = {"Exit", "Normal", "Short", "Long", "Red Zn", "Goal Ln", "Hurry", "Auto", "Cpy Nrm"};
const char* const BOOKMENU[8] = {"Exit", "Add Pkg", "Del Pkg", "Weights", "PB Usage", "Keys", "Options", "Erase"};
const char* const SETNAME[6] = {"Normal", "short yardage", "long yardage", "red zone", "goal line", "hurry-up"};
const char* const FIVE[5] = {"1", "2", "3", "4", "5"};
const char* const YESNO[2] = {"Yes", "No"};
const char* const RECOG[6] = {"Least", "Less", "Normal", "More", "Most", "Match Off"};
const char* const KEYS[4] = {"None", "Run", "Pass", "Guess"};
const char* const USE[5] = {"Never", "Less", "Normal", "More", "Most"};
const char* const AMOUNT[5] = {"Never", "Less", "Normal", "More", "Always"};
const char* const SETLABEL[3] = {"Zone Cover", "Blitz", "Line Stunt"};

int npkgs() { return TEAM_PKGS * NTEAMS + DEF_BUILTIN; }
// The stored count is clamped before it bounds a loop or an index: a negative count reads as 0 and
// 40 reads as 25, so line numbers stay inside the 26 elements of a row.
int lines(const tmtype& T, int s) { return std::clamp<int>(T.dplaybk[s][0], 0, MAXLINES); }
const char* pkgname(int pk) { return pk >= 0 && pk < npkgs() ? dpkglist[pk].n : "?"; }
// A key digit as the play calling reads it (anything but a key it knows is no key).
const char* keyname(int d) { return KEYS[d > 3 ? 0 : d]; }

int ask(const char* prompt, int n, const char* const items[]) {
    con_clear();
    con_print(prompt);
    return menu(n, items);
}

void askweights(tmtype& T, int s, int k) {
    const int f = ask("Select frequency of package use (5 is most often)\n", 5, FIVE);
    const int c = ask("Select use in catchup situations (5 is the most)", 5, FIVE);
    const int r = ask("Select use against the run (5 is the most)", 5, FIVE);
    // The frequency is stored as 1..5, the other two answers as 0..4. Answers 4, 2 and 5 become
    // packed(4, 1, 4), and bookscreen adds 1 to the two lowered parts when it prints them.
    T.dplayfr[s][k] = static_cast<byte>(packed(r - 1, c - 1, f));
}

bool inbook(const tmtype& T, int s, int pk) {
    for (int k = 1; k <= lines(T, s); k++)
        if (T.dplaybk[s][k] == pk) return true;
    return false;
}

void addpkgs(int t, int s) {
    tmtype& T = TEAMS[t];
    int ii = 1, mm = 1;
    while (lines(T, s) < ADDLIMIT) {
        const int h = menu2(LT_DPKGS, t, "Select package to add", 1, &ii, &mm);
        if (h <= 1) return;
        // Entry 1 leaves the menu, so entry 2 is package 0. A package that is unusable or already
        // in the book is passed over and the menu comes back.
        const int pk = h - 2;
        if (!dpkg_usable(t, pk) || inbook(T, s, pk)) continue;
        const int k = lines(T, s) + 1;
        T.dplaybk[s][k] = static_cast<short>(pk);
        T.dplaybk[s][0] = static_cast<short>(k);
        askweights(T, s, k);
        T.dplaywr[s][k] = 255;
        editwr(t, s, k);
    }
}

void delpkgs(int t, int s) {
    tmtype& T = TEAMS[t];
    int ii = 1, mm = 1;
    while (lines(T, s) > 0) {
        const int n = lines(T, s);
        const int k = menu2(LT_DBOOK + s, t, "Select play to remove", 1, &ii, &mm) - 1;
        if (k < 1 || k > n) return;
        for (int j = k; j < n; j++) {
            T.dplaybk[s][j] = T.dplaybk[s][j + 1];
            T.dplayfr[s][j] = T.dplayfr[s][j + 1];
            T.dplaywr[s][j] = T.dplaywr[s][j + 1];
        }
        T.dplaybk[s][0] = static_cast<short>(n - 1);
    }
}

void weights(int t, int s) {
    tmtype& T = TEAMS[t];
    int ii = 1, mm = 1;
    for (;;) {
        const int k = menu2(LT_DBOOK + s, t, "Select play to change", 1, &ii, &mm) - 1;
        if (k < 1 || k > lines(T, s)) return;
        askweights(T, s, k);
        editwr(t, s, k);
    }
}

void usage(tmtype& T, int s) {
    T.sits[s][1] = static_cast<byte>(ask("Select usage for this playbook", 6, RECOG) - 1);
}

void keys(tmtype& T, int s) {
    const int n = ask("Select key for defense in normal plays", 4, KEYS) - 1;
    const int a = ask("Select key for defense when ahead", 4, KEYS) - 1;
    const int b = ask("Select key for defense when behind", 4, KEYS) - 1;
    T.sits[s][2] = static_cast<byte>(packed(b, a, n));
}

void bookscreen(int t, int s) {
    tmtype& T = TEAMS[t];
    for (;;) {
        const int K = T.sits[s][2];
        con_clear();
        con_printf("%s: %s playbook, usage %s, keys %s/%s/%s\n\n", T.name, SITMENU[s + 1],
                   RECOG[std::min<int>(T.sits[s][1], 5)], keyname(packed_ones(K)), keyname(packed_tens(K)),
                   keyname(packed_hund(K)));
        const int n = lines(T, s);
        if (n == 0) con_print("no packages\n");
        for (int k = 1; k <= n; k++) {
            const int fr = T.dplayfr[s][k];
            // The frequency is printed as stored, the two parts that start at 0 get 1 added, and %
            // 64 drops the two mask bits that belong to no receiver count.
            con_printf("%2d %s, catchup use %d, use vs. run %d, use vs. %s WR\n", packed_ones(fr),
                       pkgname(T.dplaybk[s][k]), packed_tens(fr) + 1, packed_hund4(fr) + 1,
                       wrstr(T.dplaywr[s][k] % 64));
        }
        switch (menu(8, BOOKMENU)) {
            case 1:
                // An empty book cannot be left, so after Erase the coach has to add a package
                // before Exit works.
                if (n > 0) return;
                con_clear();
                con_print("Need at least 1 package\n\n");
                PAUSE();
                if (s != 0) usage(T, s);
                break;
            case 2:
                // A book may already hold more than ADDLIMIT lines. They stay, but nothing is
                // added until the count is below 15.
                if (n < ADDLIMIT) addpkgs(t, s);
                break;
            case 3:
                if (n > 0) delpkgs(t, s);
                break;
            case 4:
                if (n > 0) weights(t, s);
                break;
            case 5:
                if (s != 0) usage(T, s);
                break;
            case 6:
                keys(T, s);
                break;
            case 7:
                dsitopt(t, s);
                break;
            case 8:
                T.dplaybk[s][0] = 0;
                break;
        }
    }
}

}  // namespace

bool dpkg_usable(int t, int pk) {
    const int B = TEAM_PKGS * NTEAMS;
    if (pk < 0 || pk >= B + DEF_BUILTIN) return false;
    // Each team owns a block of TEAM_PKGS numbers and the built-in packages follow the last team,
    // so below B the quotient is the owner.
    if (pk < B && pk / TEAM_PKGS != t) return false;
    return dpkglist[pk].np > 0 && dpkglist[pk].p;
}

const char* wrstr(int mask) {
    // Six digits and the terminator need at most 7 of these bytes. Mask 21 (bits 0, 2 and 4) gives
    // "024".
    static char buf[8];
    int n = 0;
    for (int d = 0; d < 6; d++)
        if (mask & (1 << d)) buf[n++] = static_cast<char>('0' + d);
    buf[n] = '\0';
    return buf;
}

void editwr(int t, int s, int k) {
    static const char* const items[7] = {"Exit", "0", "1", "2", "3", "4", "5"};
    byte& w = TEAMS[t].dplaywr[s][k];
    for (;;) {
        con_clear();
        con_print("Select use against number of WRs in offense:\n");
        for (int d = 0; d < 6; d++) con_printf("  %d: %s\n", d, (w >> d) & 1 ? "yes" : "no");
        const int c = menu(7, items);
        if (c == 1) {
            // At least one of the six counts must stay on; otherwise Exit is ignored and the
            // screen comes back.
            if (w & 63) return;
        } else {
            w = static_cast<byte>(w ^ (1 << (c - 2)));
        }
    }
}

void dsitopt(int t, int s) {
    static const char* const items[5] = {"Exit", "Zone Cover", "Blitz", "Line Stunt", "Call Alter"};
    tmtype& T = TEAMS[t];
    for (;;) {
        byte* row = T.sits[s];
        con_clear();
        con_printf("%s: %s defense settings\n\n", T.name, SETNAME[s]);
        for (int j = 0; j < 3; j++) {
            const int v = row[3 + j];
            con_printf("%s: usage %d, plus %d when behind and %d vs. run\n", SETLABEL[j],
                       std::min(4, packed_ones(v)) + 1, packed_tens(v) + 1, packed_hund4(v) + 1);
        }
        con_printf("%s: %s\n", "Call Alter", USE[packed_hund4(row[6])]);
        const int c = menu(5, items);
        if (c == 1) return;
        if (c <= 4) {
            const char* label = SETLABEL[c - 2];
            char prompt[64];
            std::snprintf(prompt, sizeof prompt, "%s: select base use", label);
            const int b = ask(prompt, 5, AMOUNT) - 1;
            std::snprintf(prompt, sizeof prompt, "%s: select use when trailing", label);
            const int tr = ask(prompt, 5, AMOUNT) - 1;
            std::snprintf(prompt, sizeof prompt, "%s: select use vs. run", label);
            const int r = ask(prompt, 5, AMOUNT) - 1;
            // Entries 2 to 4 write bytes 3 to 5 of the row, the same bytes the loop above prints:
            // Blitz is entry 3 and byte 4.
            row[c + 1] = static_cast<byte>(packed(r, tr, b));
        } else {
            const int x = ask("Select amount to alter playcalling during game", 5, USE) - 1;
            // Byte 6 is shared with the offense, whose alteration settings ositopt keeps in the
            // two lower parts, so just the top part is replaced: a stored 23 with x = 3 becomes 23
            // + 150 = 173.
            row[6] = static_cast<byte>(row[6] % 50 + 50 * x);
        }
    }
}

void dbook(int t) {
    register_dplay_lists();
    // Every line of a playbook is listed here, whatever receiver count the latest call met.
    const short mask = WRMASK;
    WRMASK = 63;
    tmtype& T = TEAMS[t];
    for (;;) {
        con_clear();
        con_printf("%s: defensive playbook options:", T.name);
        const int c = menu(9, SITMENU);
        // Leaving by break and not by return matters here, because WRMASK is put back after the
        // loop.
        if (c == 1) break;
        if (c <= 7) {
            bookscreen(t, c - 2);
        } else if (c == 8) {
            if (ask("This will erase any play settings that you currently have.\n\nContinue?", 2, YESNO) == 1) aidpb(t);
        } else {
            // The rows are copied whole and the count is then replaced by the clamped one. Usage,
            // keys and the other sits settings of the five situations are not copied.
            for (int s = 1; s < 6; s++) {
                std::copy_n(T.dplaybk[0], 26, T.dplaybk[s]);
                std::copy_n(T.dplayfr[0], 26, T.dplayfr[s]);
                std::copy_n(T.dplaywr[0], 26, T.dplaywr[s]);
                T.dplaybk[s][0] = static_cast<short>(lines(T, 0));
            }
        }
    }
    WRMASK = mask;
}
