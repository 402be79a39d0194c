/*
 * Takes the league through one game day. playday lets the teams prepare, drops pairings whose two
 * rows disagree, plays what is left and hands each result to bookgame, which feeds the headlines,
 * the coaches' records and the season totals. Strengths, poll and standings follow after the last
 * game, so they see the complete day. The tables SCH, HOME and EXH have a row per league team and
 * a column per day, so a pairing inside the league stands in two rows that must match.
 */
#include "gameday.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/attrib.h"
#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/playergen.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "football/aicoach.h"
#include "football/col/schedule.h"
#include "football/col/records.h"
#include "football/game.h"
#include "football/col/postseason.h"
#include "polls.h"
#include "rankings.h"
#include "standings.h"

namespace {

GamedayScreens screens;

// A larger rank number is the weaker team, so a winner with the larger number has pulled an upset.
// The rank gap is scaled to at most about 24 points and added to the margin: half of NTEAMS apart
// and won by 7 gives 12 + 7 = 19, "upsets"; won by 8 gives 20 and one of the stronger verbs.
void newsitem(int winner, int loser, int pw, int pl) {
    const int rw = getrank(winner), rl = getrank(loser);
    const double d = (rw - rl) * 24.0 / NTEAMS + (pw - pl);
    const char* verb;
    if (rw > rl)
        verb = d < 20 ? "upsets" : (R() % 2 == 0 ? "surprises" : "stuns");
    else if (pw - pl <= 28)
        verb = R() % 2 == 0 ? "beats" : "over";
    else
        verb = R() % 2 == 0 ? "routs" : "slaughters";
    std::snprintf(tmpnws.news, sizeof tmpnws.news, "%s %s %s, %d-%d", TEAMS[winner].name, verb,
                  TEAMS[loser].name, pw, pl);
    // Low rank numbers take little off the 72, so a game between two leading teams outrates the
    // same result far down the rankings.
    tmpnws.rtg = static_cast<float>(std::fabs(d) + 72.0 - (rw + rl) * 36.0 / NTEAMS);
    addnews(tmpnws);
}

}  // namespace

void set_gameday_screens(const GamedayScreens& s) { screens = s; }

// nws is 1-based and sorted by rtg, highest first. The new item starts in the last slot and weaker
// ones shift down until it fits; on equal ratings the earlier item stays ahead. With the list
// full, an item no better than the last one is dropped.
void addnews(const newstype& item) {
    int i;
    if (nnws < MAXNEWS) {
        nnws = static_cast<short>(std::max<int>(nnws, 0) + 1);
        i = nnws;
    } else if (item.rtg > nws[MAXNEWS].rtg) {
        nnws = MAXNEWS;
        i = MAXNEWS;
    } else {
        return;
    }
    while (i > 1 && item.rtg > nws[i - 1].rtg) {
        nws[i] = nws[i - 1];
        i--;
    }
    nws[i] = item;
    nws[i].news[sizeof nws[i].news - 1] = '\0';
}

// GM holds a coach number counted from 1, with 0 for none, hence the - 1 into COACHES. The columns
// of hist run ties, wins, losses, team: a 21-14 score gives k = 1 for the first team and k = 2 for
// the other. From day 14 on the game counts in cprec as well as in hist[0].
void updatecrecs(int a, int b, const short scores[2]) {
    if (leagueteam(a) && EXH[a][SWEEK] != 0) return;
    const int teams[2] = {a, b};
    for (int i = 0; i < 2; i++) {
        const int tm = teams[i];
        if (tm < 0 || tm >= TNTEAMS || GM[tm] == 0) continue;
        cchtype& c = COACHES[GM[tm] - 1];
        c.hist[0][3] = static_cast<short>(tm);
        std::memcpy(c.hteam[0], TEAMS[tm].cname, sizeof c.hteam[0]);
        const int own = scores[i], opp = scores[1 - i];
        const int k = own > opp ? 1 : own < opp ? 2 : 0;
        if (SWEEK >= 14) c.cprec[k] += 1;
        if (SWEEK >= 1) c.hist[0][k] += 1;
    }
}

void bookgame(const gameresult& g) {
    const int win = g.sc[0] > g.sc[1] ? 0 : 1;
    newsitem(g.tm[win], g.tm[1 - win], g.sc[win], g.sc[1 - win]);
    updatecrecs(g.tm[0], g.tm[1], g.sc);
    if (g.pl == 0) {
        for (int s = 0; s < 2; s++) {
            tmtype& tm = TEAMS[g.tm[s]];
            // roster[0] is the number of players; their indices into PLAYERS start at roster[1].
            for (int i = 1; i <= tm.roster[0]; i++) {
                pltype& p = PLAYERS[tm.roster[i]];
                for (int k = 0; k < 12; k++) p.stats[k] = static_cast<short>(p.stats[k] + p.box[k]);
            }
            tmtype& op = TEAMS[g.tm[1 - s]];
            for (int k = 0; k < TS_HALF; k++) {
                // One side's box is entered twice, as its own half and as the opponent's TS_OPP
                // half, so the two passes over s fill both halves for both teams.
                tm.stats[TS_OWN + k] = static_cast<short>(tm.stats[TS_OWN + k] + g.box[s][k]);
                op.stats[TS_OPP + k] = static_cast<short>(op.stats[TS_OPP + k] + g.box[s][k]);
            }
        }
        tmtype& W = TEAMS[g.tm[win]];
        tmtype& L = TEAMS[g.tm[1 - win]];
        W.rec[0][1] += 1;
        L.rec[0][2] += 1;
        if (g.w <= 13 && samediv(g.tm[0], g.tm[1]) == 1) {
            W.rec[1][1] += 1;
            L.rec[1][2] += 1;
        }
    }
    if (screens.scores && g.shown != 0)
        screens.scores(1);
    else if (screens.scores && !AUTO && SWEEK != 0)
        screens.scores(0);
    for (int s = 0; s < 2; s++) {
        const tmtype& tm = TEAMS[g.tm[s]];
        for (int i = 1; i <= tm.roster[0]; i++) rnkplr0(tm.roster[i]);
    }
}

void setpairings(int w, std::span<const Pairing> games) {
    for (int i = 0; i < NTEAMS; i++) {
        SCH[i][w] = -1;
        HOME[i][w] = 0;
        EXH[i][w] = 0;
    }
    for (const Pairing& g : games) setgame(w, g.a, g.b, g.h);
}

namespace {
void prepare(int t, int b, int w) {
    if (screens.prep) screens.prep(t, b, w);
}
}  // namespace

namespace {
void (*gameday_observer)(GamedayMoment) = nullptr;
void moment(GamedayMoment m) {
    if (gameday_observer) gameday_observer(m);
}
}  // namespace

void set_gameday_observer(void (*watch)(GamedayMoment m)) { gameday_observer = watch; }

void playday() {
    // Fixed at entry, so the tests after getnextday and endday still mean the day that was played.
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
        // With FREQ 4 the human coaches prepare on days 1, 5, 9 and 13, up to day 13 even without
        // an opponent. After day 13 a team with a game prepares whatever FREQ says. The max keeps
        // a FREQ of 0 from dividing by zero.
        if ((w - 1) % std::max<int>(1, FREQ) == 0) {
            if (o >= 0 || w <= 13) prepare(i, o, w);
        } else if (w > 13 && o >= 0) {
            prepare(i, o, w);
        }
    }
    if (!AUTO && screens.scores_title) screens.scores_title();
    moment(GD_PREP_START);
    for (int i = 0; i < NTEAMS; i++)
        if (GM[i] == 0 && SCH[i][w] >= 0) aicoach(i, SCH[i][w], 1);
    moment(GD_PREP_END);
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
        // Skips teams without a game (-1) and plays a league pairing once, from its lower row.
        // Opponents outside the league have indices from NTEAMS up, so they pass this test.
        if (o <= i) continue;
        moment(GD_GAME_START);
        const gameresult g = playgame(i, o, EXH[i][w] != 0 ? 1 : 0, w);
        moment(GD_GAME_END);
        bookgame(g);
    }

    // Every team's strengths after the day's games; early in the season the rankings' preseason
    // rating works them out afresh for each team anyway.
    if (!tsort_rates_preseason())
        for (int i = 0; i < NTEAMS; i++) getstrs(i, 3);
    // Adds a thirteenth per day: starting from 0, twelve days give about 0.923, and from day 13 on
    // it is exactly 1.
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
        if (screens.paper) screens.paper();  // "Quit" there saves the league before it sets QUIT
    }
}
