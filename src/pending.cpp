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
