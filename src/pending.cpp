#include "pending.h"

#include <algorithm>

#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "col/carousel.h"
#include "col/recruiting.h"
#include "football/col/bowls.h"

// The roll-over stands in here until its module exists: the new year, the bowl tie-ins of the
// season from the preseason order (RANKS), the recruit class, then the coaching carousel.
void initssn() {
    YEAR++;
    setbowls();
    DRAFTA[0] = 0;
    initdraft();
    if (AUTO) return;
    if (ANYCCH)
        hcoaches1();
    else
        hcoaches2();
    con_clear();
    con_printf("Season %d\n", YEAR);
    con_print("Initializing season\n");
    con_refresh();
}
void spring() {}
void tcuts(int, int) {}
void fill() { SWEEK = 195; }
// Stand-in until the scholarships module lands: 50 places (38 under sanctions) less the
// scholarship holders on the roster.
short getschol(int t) {
    const tmtype& tm = TEAMS[t];
    int held = 0;
    for (int i = 1; i <= tm.roster[0]; i++)
        if (PLAYERS[tm.roster[i]].red & RED_SCHOLAR) held++;
    return static_cast<short>(std::max(0, ((tm.cheat & 0x80) ? 38 : 50) - held));
}
// Until the newspaper exists: the day's scores in two columns and the way to stop.
void shownews() {
    static const char* const choices[] = {"Continue", "Quit"};
    con_clear();
    con_printf("Game day %d scores\n\n", SWEEK);
    const int shown = std::min<int>(CG, 36);
    for (int g = 1; g <= shown; g++) {
        const daygame& d = GMS[g];
        con_move(2 + (g - 1) / 2, (g - 1) % 2 * 40);
        con_printf("%-13s %3d  %-13s %3d", TEAMS[d.tm[0]].name, d.ts[0], TEAMS[d.tm[1]].name,
                   d.ts[1]);
    }
    con_move(21, 0);
    if (CG == 0)
        con_print("No games were played.");
    else if (CG > shown)
        con_printf("... and %d more games.", CG - shown);
    if (menu(2, choices) == 2) QUIT = 1;
}
// Until the new-season roll-over is written: the players' aging as it will do it.
void esageem() {
    for (int p = 0; p < NPLAYERS; p++) {
        pltype& pl = PLAYERS[p];
        if (pl.fname < 0) continue;
        pl.age += 1;
        if (pl.health != 255) pl.health = 0;
        pl.attrn2 = 0;
    }
}
void settrans() {}
void setstrans() {}



void addnews(const newstype& item) {
    int n = nnws;
    if (n >= 13) {
        if (item.rtg <= nws[13].rtg) return;
        n = 12;
    }
    int i = n + 1;
    while (i > 1 && nws[i - 1].rtg < item.rtg) {
        nws[i] = nws[i - 1];
        i--;
    }
    nws[i] = item;
    nnws = static_cast<short>(n + 1);
}
void fixscrn(int) {}
void nfixscrn() {}
