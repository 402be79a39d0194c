/*
 * Lets a user recruit by hand, from picking recruits and bidding for them to sending invitations.
 * The pool DRAFTA keeps its count in element 0; its values index CPLAYERS, region and rfavor,
 * while the lists and invitations carry positions in DRAFTA. hpickrec fills AVAIL before menu2
 * lists it, whereas build_invitable scans the pool itself. register_recruit_screens ties these
 * functions to the list menu and the recruiting rounds.
 */
#include "home/recruiting.h"

#include <cstdio>
#include <cstring>

#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "col/recruiting.h"
#include "football/base/statlines.h"
#include "home/season.h"
#include "col/scholarships.h"

namespace {

const char* const YES_NO[] = {"Yes", "No"};
// The order follows the position codes: an answer of 1 to 7 here is the position itself, and an
// answer from DEFENCE becomes one after adding 7.
const char* const OFFENCE[] = {"TB", "FB", "WR", "TE", "C", "OG", "OT"};
const char* const DEFENCE[] = {"SF", "CB", "ILB", "OLB", "DT", "DE"};

// Looks through the five entries of recruit c, where column 0 holds a team number, or -1 once
// hbidrec has struck the team out.
bool lists_team(int c, int t) {
    for (int j = 0; j < 5; j++)
        if (rfavor[c][j][0] == t) return true;
    return false;
}

// ---- the recruit lists of menu2 (entries are pool positions) ----

int build_picks(int, int* items, int cap) {
    int e = 0;
    // Relies on hpickrec having filled AVAIL just before; element 0 is the count, so entries start
    // at 1.
    for (int i = 1; i <= AVAIL[0] && e < cap; i++) items[e++] = AVAIL[i];
    return e;
}

// Offers recruits who do not list team t yet. Mode 1 keeps those without a region, mode 2 those of
// the team's own region. region[] counts from 1 with 0 for none, hence the + 1 on getregion.
int build_invitable(int t, int* items, int cap) {
    const int mode = recruit_filter_mode();
    const int home = t >= 0 ? getregion(t) + 1 : -1;
    int e = 0;
    for (int a = 1; a <= DRAFTA[0] && e < cap; a++) {
        const int c = DRAFTA[a];
        if (t >= 0 && lists_team(c, t)) continue;
        if (mode == 1 && region[c] != 0) continue;
        if (mode == 2 && region[c] != home) continue;
        items[e++] = a;
    }
    return e;
}

void recruit_text(int a, int t, char* line, int cap) {
    char buf[STATLINE_LEN];
    short n = 0;
    // scoutplr gets no size, so it writes into a full-length buffer and the copy is then cut to
    // cap.
    scoutplr(buf, &n, DRAFTA[a], t);
    std::snprintf(line, static_cast<size_t>(cap), "%s", buf);
}

int pool_position(int a) { return a; }

void recruit_detail(int a, int) {
    const int c = DRAFTA[a];
    const pltype& pl = CPLAYERS[c];
    con_clear();
    con_printf("%s (%s)\n\n", pl.name, POSNAME[pl.pos < 16 ? pl.pos : 0]);
    if (region[c] > 0)
        con_printf("Region %c preference\n", 'A' - 1 + region[c]);
    else
        con_print("No region preference\n");
    con_print("Schools considered:\n");
    bool any = false;
    for (int j = 0; j < 5; j++) {
        const int u = rfavor[c][j][0];
        if (u < 0 || u >= TNTEAMS) continue;
        // The stored number is shown on a coarser scale: 45 gives 45 / 20 + 1 = 3.
        con_printf("  %s %d\n", TEAMS[u].name, rfavor[c][j][1] / 20 + 1);
        any = true;
    }
    con_print(any ? "\n" : "None\n\n");
    PAUSE();
}

const char* ratings_header() { return HDR_RATINGS; }

void show_recruit(int t, int c) {
    con_clear();
    con_printf("%s:\n\nRecruiting\n\n", TEAMS[t].name);
    con_printf("%s\n", HDR_RATINGS);
    coutplr(c, t);
}

}  // namespace

// Reads digits until Enter. Enter alone gives 0, and a number above n is lowered to n rather than
// refused.
int enterrp(int n) {
    con_move(21, 0);
    con_printf("Enter number of recruiting points to use (0-%d)", n);
    con_move(22, 0);
    con_print("0");
    con_move(22, 0);
    con_refresh();
    int v = 0, digits = 0;
    for (;;) {
        const int k = con_getkey();
        if (k == 10 || k == 13) break;
        if (k >= '0' && k <= '9') {
            // Four digits at most keep v within 9999, so it cannot overflow.
            if (digits < 4) {
                con_printf("%c", k);
                v = v * 10 + (k - '0');
                digits++;
            }
        } else if (k == 127 || k == 8 || k == RK_BACKSPACE || k == RK_LEFT || k == RK_DC) {
            con_move(22, 0);
            // With 25 typed this prints "2 ", the blank covering the 5, and the cursor then steps
            // back onto the blank for the next digit.
            con_printf("%d ", v / 10);
            int y, x;
            con_getyx(y, x);
            con_move(y, x - 1);
            v /= 10;
            if (digits > 0) digits--;
        }
        con_refresh();
    }
    return v > n ? n : v;
}

// Asks for position, scholarship and points, then scores the bid with recscr and enters it with
// record_bid. An i outside 0..4 means there is no entry to build on, so the score starts from 0.
void hbidrec(int t, int c, int i, int opt) {
    const pltype& pl = CPLAYERS[c];
    if (opt == 1) {
        show_recruit(t, c);
        con_print("\nRecruit this player?");
        if (menu(2, YES_NO) == 2) {
            // Declining a counter-bid strikes the team from the recruit's list, so lists_team no
            // longer finds it there.
            if (i >= 0 && i < 5) rfavor[c][i][0] = -1;
            return;
        }
    }
    show_recruit(t, c);
    con_print("\nSelect position to recruit the player for");
    int pos = pl.pos;
    // Positions outside 1..13 have no menu and keep the recruit's own position.
    if (pl.pos >= 1 && pl.pos <= 7)
        pos = menu(7, OFFENCE);
    else if (pl.pos >= 8 && pl.pos <= 13)
        pos = menu(6, DEFENCE) + 7;
    con_move(22, 0);
    con_printf("%79s", "");
    bool schol = false;
    if (RMODE == 0 && getschol(t) > 0) {
        show_recruit(t, c);
        con_print("\nOffer a scholarship?");
        schol = menu(2, YES_NO) == 1;
    }
    const int points = TEAMS[t].recrt > 0 ? enterrp(TEAMS[t].recrt) : 0;
    // Under RMODE 0 with bsch set, a bid without a scholarship is dropped here, before anything is
    // recorded.
    if (RMODE == 0 && bsch && !schol) return;
    const float score = recscr(t, c, points, i >= 0 && i < 5 ? rfavor[c][i][1] : 0, 0);
    record_bid(t, score, points, pos, schol, true);
}

int hpickrec(int t, int* ii, int* mm) {
    AVAIL[0] = 0;
    for (int a = 1; a <= DRAFTA[0]; a++)
        if (lists_team(DRAFTA[a], t)) AVAIL[++AVAIL[0]] = static_cast<short>(a);
    char title[160];
    std::snprintf(title, sizeof title, "%s: Select player to recruit (%d/%d points and %d spots left)",
                  TEAMS[t].name, TEAMS[t].recrt, TEAMS[t].recrt, 65 - TEAMS[t].roster[0]);
    // The menu answers one more than the pool position: 4 means position 3, and 1 or less ends the
    // picking with 0.
    const int r = menu2(LT_RECRUIT_PICKS, t, title, 1, ii, mm);
    return r > 1 ? r - 1 : 0;
}

void hinvite(int t) {
    // Cleared ahead of the early returns, so a team that skips or has no room left keeps no
    // invitations from an earlier round.
    invite[t][0] = 0;
    if (skipped(t) || TEAMS[t].roster[0] > 64) return;
    // Teams with this bit set leave the choice to aiinvite.
    if (TEAMS[t].loc & 0x20) {
        aiinvite(t, 1);
        return;
    }
    AVAIL[0] = 0;
    for (int a = 1; a <= DRAFTA[0]; a++)
        if (!lists_team(DRAFTA[a], t)) AVAIL[++AVAIL[0]] = static_cast<short>(a);
    const bool first = isFirstRound() != 0;
    int left = MAX_INVITES;
    int ii = 1, mm = 1;
    while (left > 0) {
        char title[160];
        std::snprintf(title, sizeof title, "%s: Select player to invite (%d invites and %d points remain)",
                      TEAMS[t].name, left, TEAMS[t].recrt);
        const int r = menu2(LT_RECRUITS, t, title, 1, &ii, &mm);
        if (r <= 1) break;
        const int a = r - 1;
        if (a > DRAFTA[0]) continue;
        const int c = DRAFTA[a];
        const bool home = prefers_region(c, t) != 0;
        // An out-of-region recruit costs a point in the first round only, so a team with none is
        // turned away before an invitation is used up.
        if (!home && first && TEAMS[t].recrt == 0) {
            con_clear();
            con_print("You need at least one available point to invite an out-of-region player.\n\n");
            PAUSE();
            continue;
        }
        bool twice = false;
        for (int k = 1; k <= invite[t][0]; k++)
            if (invite[t][k] == a) twice = true;
        if (twice) {
            con_clear();
            con_print("You may not select the same player twice.\n\n");
            PAUSE();
            continue;
        }
        const int k = ++invite[t][0];
        invite[t][k] = static_cast<short>(a);
        // These arrays run parallel to invite[t], so slot k must be reset or it would keep values
        // from an earlier invitation.
        ipoint[t][k] = ipromise[t][k] = iptime[t][k] = 0;
        con_clear();
        con_printf("%s: recruiting %s:\n\n", TEAMS[t].name, CPLAYERS[c].name);
        int cost = 0;
        if (home) {
            con_print("Cost of recruiting in-region player is nothing.\n");
        } else if (first) {
            cost = 1;
            con_print("Cost of recruiting out-of-region player is 1 point.\n");
        } else {
            con_print("Cost of recruiting out-of-region player is nothing.\n");
        }
        // The extra point is offered only if one remains after the cost. In the first round an
        // out-of-region recruit costs 1, so a team with 1 point is not asked, while a team with 2
        // may spend both.
        if (cost < TEAMS[t].recrt) {
            con_print("Do you wish to spend an extra point to get the player to come?");
            if (menu(2, YES_NO) == 1) {
                cost++;
                ipoint[t][k] = 1;
            }
        } else {
            PAUSE();
        }
        TEAMS[t].recrt = static_cast<byte>(std::max(0, TEAMS[t].recrt - cost));
        left--;
    }
    // Only a team that invited nobody is asked; a Yes makes later calls return at the top.
    if (invite[t][0] == 0) {
        con_clear();
        con_print("You have not selected any players to invite.  Would you like to skip all\n");
        con_print("future rounds as well?");
        skipped(t) = menu(2, YES_NO) == 1 ? 1 : 0;
    }
}

void register_recruit_screens() {
    // The two lists differ only in their builder: one shows AVAIL, the other the filtered pool.
    set_list_kind(LT_RECRUIT_PICKS, {build_picks, recruit_text, pool_position, recruit_detail, ratings_header});
    set_list_kind(LT_RECRUITS, {build_invitable, recruit_text, pool_position, recruit_detail, ratings_header});
    set_recruit_screens({hinvite, hpickrec, hbidrec, breakpoint});
}
