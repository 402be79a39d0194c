/*
 * Closes a season over the shared global tables and prints the standings. endit runs the steps in
 * a fixed order, calling updatechist along the way. That must happen once per season, as a second
 * call would add another year and push an empty row into the history. showrecs only reads the
 * tables.
 */
#include "endseason.h"

#include <cstring>

#include "base/attrib.h"
#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "football/col/awards.h"
#include "football/col/postseason.h"
#include "football/col/records.h"
#include "col/scholarships.h"
#include "newseason.h"
#include "seasonreport.h"
#include "football/base/statfiles.h"
#include "base/roster.h"

void endit() {
    playoffs();
    if (!AUTO) {
        con_clear();
        con_print("Saving season stats");
        con_refresh();
    }
    records();
    sawards();
    updatechist();
    outsts();
    savestats();
    for (int p = 0; p < NPLAYERS; p++) {
        pltype& pl = PLAYERS[p];
        // Players at health 255 are passed over, so that value and their fatigue survive the
        // reset.
        if (pl.fname < 0 || pl.health == 255) continue;
        pl.health = 0;
        pl.stats[PS_FATIGUE] = 0;
    }
    esageem();
    updatehist();
    settrans();
    setstrans();
    // The low two bits of ptp count down one per season and stop at 0. The test keeps the
    // subtraction from borrowing from the higher bits: 0x0A becomes 0x09, while 0x08 stays.
    for (int p = 0; p < NPLAYERS; p++)
        if (PLAYERS[p].fname >= 0 && (PLAYERS[p].ptp & 3) != 0) PLAYERS[p].ptp -= 1;
    SWEEK = 0;
    for (int p = 0; p < NPLAYERS; p++)
        if (PLAYERS[p].fname >= 0) rnkplr(p, 1);
}

// Row 0 of hist is the current season, rows 1 to 14 the past ones, newest first, and row 15 the
// running totals. A coach without a valid team gets no new history, but his row 0 is still
// cleared.
void updatechist() {
    for (int i = 0; i < NCCH; i++) {
        cchtype& c = COACHES[i];
        if (c.team >= 0 && c.team < TNTEAMS) {
            for (int k = 0; k < 3; k++) c.hist[15][k] = static_cast<short>(c.hist[15][k] + c.hist[0][k]);
            for (int k = 0; k < 4; k++) c.prec[k] = static_cast<short>(c.prec[k] + c.cprec[k]);
            c.hist[0][3] = c.team;
            c.yr += 1;
            std::memcpy(c.hteam[0], TEAMS[c.team].cname, sizeof c.hteam[0]);
            // Going from the oldest row down copies each row before it is overwritten; the old row
            // 14 drops out.
            for (int k = 14; k > 0; k--) {
                std::memcpy(c.hist[k], c.hist[k - 1], sizeof c.hist[k]);
                std::memcpy(c.hteam[k], c.hteam[k - 1], sizeof c.hteam[k]);
            }
        }
        c.hist[0][0] = c.hist[0][1] = c.hist[0][2] = 0;
        c.hist[0][3] = -1;
        std::memset(c.hteam[0], 0, sizeof c.hteam[0]);
    }
}

void showrecs() {
    for (int d = 0; d < NDIVS; d++) {
        const divtype& dv = division(d);
        con_clear();
        con_printf("Overall and Conference Standings: %s\n\n", dv.name);
        for (int s = 0; s < dv.ng; s++) {
            // Without a section table, the division's own range in DRANKS serves as one section.
            const sdtype& sd = dv.sd ? dv.sd[s] : sdtype{{}, 0, dv.f, dv.l, dv.n};
            if (dv.ng > 1) con_printf("%s\n", sd.name);
            con_print(" W  L   W  L\n");
            for (int i = sd.f; i < sd.f + sd.n && i < NTEAMS; i++) {
                const int t = DRANKS[i];
                if (t < 0 || t >= NTEAMS) continue;
                const tmtype& tm = TEAMS[t];
                con_printf("%2d%3d%4d%3d ", tm.rec[0][1], tm.rec[0][2], tm.rec[1][1], tm.rec[1][2]);
                if (appoll[t] >= 1 && appoll[t] <= 25) con_printf("#%d ", appoll[t]);
                con_print(tm.name);
                con_print((tm.cheat & 0x80) ? " (sanctions)\n" : "\n");
            }
        }
        con_move(22, 0);
        PAUSE();
    }
}
