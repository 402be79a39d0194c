#include "gameday.h"

#include <algorithm>

#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/playergen.h"
#include "base/savefile.h"
#include "football/aicoach.h"
#include "football/game.h"
#include "pending.h"
#include "roster.h"

void setpairings(int w, std::span<const Pairing> games) {
    for (int i = 0; i < NTEAMS; i++) {
        SCH[i][w] = -1;
        HOME[i][w] = 0;
        EXH[i][w] = 0;
    }
    for (const Pairing& g : games) setgame(w, g.a, g.b, g.h);
}

void playday() {
    const int w = SWEEK;
    if (AUTO) {
        con_move(3, 13);
        con_printf("%d", w);
        con_refresh();
    } else if (w == 1) {
        psrank(1);
        showpsrank();
    }
    CG = 0;
    nnws = 0;

    for (int i = 0; i < NTEAMS; i++) {
        if (GM[i] == 0) continue;
        const int o = SCH[i][w];
        if ((w - 1) % std::max<int>(1, FREQ) == 0) {
            if (o >= 0 || w <= 13) hcoach(i, o, w);
        } else if (w > 13 && o >= 0) {
            hcoach(i, o, w);
        }
    }
    if (!AUTO) nfixscrn();
    for (int i = 0; i < NTEAMS; i++)
        if (GM[i] == 0 && SCH[i][w] >= 0) aicoach(i, SCH[i][w], 1);
    if (w == 1) {
        initstats();
        for (int p = 0; p < NPLAYERS + 65; p++) PLAYERS[p].award = 0;
    }
    for (int i = 0; i < TNTEAMS; i++) TEAMS[i].train[0] %= 10;

    // One-sided pairings are dropped; two home teams meet at a neutral site. An opponent
    // outside the league has no schedule row of its own to agree with.
    for (int i = 0; i < NTEAMS; i++) {
        const int o = SCH[i][w];
        if (o < 0) continue;
        if (o >= TNTEAMS || (o < NTEAMS && SCH[o][w] != i)) {
            SCH[i][w] = -1;
            HOME[i][w] = 0;
            EXH[i][w] = 0;
        } else if (o < NTEAMS && HOME[i][w] && HOME[o][w]) {
            HOME[i][w] = HOME[o][w] = 0;
        }
    }
    for (int i = 0; i < NTEAMS; i++) {
        const int o = SCH[i][w];
        if (o > i) playgame(i, o, EXH[i][w] != 0 ? 1 : 0, w);
    }

    for (int i = 0; i < NTEAMS; i++) getstrs(i, 3);
    if (w <= 12)
        PCT = std::min(1.0f, static_cast<float>(PCT + 0.07692307692307693));
    else
        PCT = 1.0f;
    tsorted = 0;
    tsort(0);
    pollupdate();
    dsort();
    bcs(0, 0, nullptr);
    getnextday();
    endday();
    if (w > 0) {
        checkgrecs();
        if (w == 18) set_roster_targets(false);
    }
    if (!AUTO) {
        con_move(22, 0);
        PAUSE();
        shownews();
    }
    if (QUIT == 1) savedata();
}
