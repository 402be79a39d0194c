/*
 * Provides two roster screens that loop until the user leaves: one moves a player to another
 * position, the other reorders the players of one position. plpos changes the player record, the
 * NPS counts and the roster together and then has the roster sorted again. orderpos swaps roster
 * slots, because the order within a position is the depth chart.
 */
#include "football/home/positions.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/attrib.h"
#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/roster.h"
#include "base/rostercheck.h"

void plpos(int t, int ps) {
    static const char* const OFFENSE[] = {"TB", "FB", "WR", "TE", "C", "OG", "OT"};
    static const char* const DEFENSE[] = {"SF", "CB", "ILB", "OLB", "DT", "DE"};
    char title[96];
    std::snprintf(title, sizeof title, "%s: Select player to change position", TEAMS[t].name);
    int ii = 1, mm = 1;
    for (;;) {
        const int h = menu2(LT_ROSTER, t, title, 1, &ii, &mm);
        if (h == 0) return;
        if (h == 1) {
            // A positive result from checktm keeps the user in the screen, so a roster it objects
            // to cannot be left through entry 1.
            if (checktm(t, nullptr, 2, 1, 1) <= 0) return;
            continue;
        }
        const int slot = h - 1;
        if (slot > TEAMS[t].roster[0]) continue;
        const int p = TEAMS[t].roster[slot];
        pltype& pl = PLAYERS[p];
        if (pl.pos == POS_QB || pl.pos == POS_PK || pl.pos == POS_PN) {
            con_clear();
            con_printf("%s may not change position\n\n", pl.name);
            PAUSE();
            continue;
        }
        con_clear();
        con_print("Select position to move to:\n");
        const int old = pl.pos;
        // Both menus yield position codes: the offensive one gives 1 to 7, the defensive one 8 to
        // 13. Players stay on their side of the ball, and choosing the current position changes
        // nothing.
        const int to = old <= POS_OT ? menu(7, OFFENSE) : 7 + menu(6, DEFENSE);
        if (to == old) continue;
        if (ps <= 1)
            pl.attrn2 = static_cast<byte>(std::max(static_cast<int>(pl.attrn2), gpos(to, old)));
        // The counts use the old position, so they are updated before pl.pos is overwritten.
        NPS[t][old]--;
        NPS[t][to]++;
        pl.pos = static_cast<byte>(to);
        rnkplr(p, -1);
        dropplr(t, slot, 0);
        tmtype& tm = TEAMS[t];
        tm.roster[++tm.roster[0]] = static_cast<ushort>(p);
        plsort(t);
    }
}

void orderpos(int team, int pos, const char* title) {
    int ii = 1, mm = 1;
    for (;;) {
        const int n = npos(team, pos);
        // The list is rebuilt from the roster each round, which makes the last swap visible. List
        // entry k appears as menu entry k + 1.
        AVAIL[0] = static_cast<short>(n);
        for (int k = 1; k <= n; k++)
            AVAIL[k] = static_cast<short>(TEAMS[team].roster[ppos(team, pos, k)]);
        const int a = menu2(LT_AVAIL, team, title, 1, &ii, &mm);
        if (a == 1) return;
        if (a < 2 || a > n + 1) continue;
        // The second menu starts from copies, so moving in it does not shift the first one.
        int ii2 = ii, mm2 = mm;
        const int b = menu2(LT_AVAIL, team, "Select player to switch with", 1, &ii2, &mm2);
        if (b < 2 || b > n + 1 || b == a) continue;
        const int sa = ppos(team, pos, a - 1), sb = ppos(team, pos, b - 1);
        std::swap(TEAMS[team].roster[sa], TEAMS[team].roster[sb]);
    }
}
