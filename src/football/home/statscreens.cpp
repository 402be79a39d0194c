/*
 * Prints a team's season statistics, one game's box lines, the players of the week and the league
 * analysis on the text console, stopping for a key between screens. The season and box screens
 * walk the roster once per entry of GROUPS, and GroupScreen breaks long lists into pages. The
 * weekly choice scores the box of every rostered player in the games it considers and keeps the
 * leaders in two Best records. Game numbers and roster slots count from 1, while GMS is indexed
 * from 0, hence the g - 1 throughout.
 */
#include "football/home/statscreens.h"

#include <cstdio>
#include <string_view>

#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/roster.h"
#include "football/base/statlines.h"

namespace {

// The five groups of the team screens, in screen order.
struct Group {
    int first, last;    // position codes
    const char* title;  // printed with the group's column header
    int md;             // statistics layout
};
// Both ends of a range are inclusive, so membership depends on the numeric order of the position
// codes; renumbering them would move players between screens.
constexpr Group GROUPS[5] = {
    {POS_QB, POS_TE, "Offense:\n%s\n", 1},
    {POS_C, POS_OT, "Offensive Line:\n%s\n", 1},
    {POS_SF, POS_OLB, "Defense:\n%s\n", 2},
    {POS_DT, POS_DE, "Defensive Line:\n%s\n", 2},
    {POS_PK, POS_PN, "Kickers:\n%s\n", 3},
};

bool in_group(const Group& g, int pos) { return pos >= g.first && pos <= g.last; }

// Player lines under a two-row title leave room for this many before "Press any key".
constexpr int PAGE_LINES = SCREEN_ROWS - 3;

// A group screen: its title, then one line per player; a group too long for one screen goes
// on over further screens under the same title.
struct GroupScreen {
    const char* lead;   // printed before the title ("" or the team's name)
    const char* title;
    const char* header;
    int lines = 0;
    void open() const {
        con_clear();
        con_print(lead);
        // The title itself is the format string, so each one in GROUPS must hold exactly one %s
        // for the header.
        con_printf(title, header);
    }
    // Call this just before printing each player line. The count runs on across pages: if
    // PAGE_LINES were 22, calls 23 and 45 would pause and reopen the title. Pausing before a line
    // rather than after it avoids an empty last page when the list fits exactly.
    void before_line() {
        if (lines > 0 && lines % PAGE_LINES == 0) {
            PAUSE();
            open();
        }
        lines++;
    }
};

// The players of the day: a score from one game's box.
float offense_score(int pos, const short* b) {
    // A quarterback with OS_PY 250 and OS_PTD 2 scores 125 + 20 = 145; a POS_TB with OS_RY 150 and
    // OS_RTD 2 scores 100 + 30 = 130. Positions not listed get 0, which cannot win.
    switch (pos) {
    case POS_QB: return 0.5f * b[OS_PY] + 10.0f * b[OS_PTD];
    case POS_TB:
        return b[OS_PY] / 1.5f + 15.0f * b[OS_PTD] + b[OS_RY] / 1.5f + 15.0f * b[OS_RTD];
    case POS_FB:
    case POS_WR:
    case POS_TE: return b[OS_PY] + 20.0f * b[OS_PTD] + b[OS_RY] + 20.0f * b[OS_RTD];
    default: return 0;
    }
}

float defense_score(int pos, const short* b) {
    if (pos < POS_SF || pos > POS_DE) return 0;
    return 2.0f * b[DS_TCK] + 5.0f * b[DS_BAT] + 20.0f * b[DS_INT] + 10.0f * b[DS_SCK] +
           20.0f * b[DS_FMB];
}

// g = 0 means nobody has been chosen. Since score starts at 0 and must be beaten, a week without a
// positive score leaves it that way. slot is a place in the roster, not a player index.
struct Best {
    float score = 0;
    int g = 0, side = 0, slot = 0;
};

void show_best(const Best& b, const char* label, int md) {
    if (b.g == 0) {
        con_printf("%sNone\n", label);
        return;
    }
    const int t = GMS[b.g - 1].tm[b.side];
    const pltype& pl = PLAYERS[TEAMS[t].roster[b.slot]];
    con_printf("%s%s, %s (%s)\n%s\n", label, pl.name, POSNAME[pl.pos < 16 ? pl.pos : 0],
               TEAMS[t].cname, stat_header(md));
    outpbox(b.g, b.side, b.slot, md);
}

// One row of the analysis: value k and its standing 0..10 in the league.
float aval(int t, int pos, int k) { return anal[t][pos][k]; }
// Subtracts the norm's offset and multiplies by its factor: a value of 0.625 with offset 0.5 and
// factor 40 gives 5. The limits apply before the cast because converting a double too large for
// int is undefined; the cast then drops the fraction.
int astanding(int t, int pos, int k) {
    const double n = (static_cast<double>(anal[t][pos][k]) - annorm[pos][k][0]) * annorm[pos][k][1];
    return static_cast<int>(n < -999 ? -999 : (n > 999 ? 999 : n));  // 0..10 in a sane league
}

void analysis_screens(int t) {
    const char* name = TEAMS[t].name;
    con_clear();
    con_printf("%s:\n\nOffense:\nPos Comp %%     Pass Av    Rush Av    Block %%    TO %%\n", name);
    for (int p = POS_QB; p <= POS_TE; p++)
        con_printf("%s %5.3f%3d   %5.2f%3d   %5.2f%3d   %5.3f%3d   %5.3f%3d\n", POSNAME[p],
                   aval(t, p, 0), astanding(t, p, 0), aval(t, p, 1), astanding(t, p, 1),
                   aval(t, p, 2), astanding(t, p, 2), aval(t, p, 3), astanding(t, p, 3),
                   aval(t, p, 4), astanding(t, p, 4));
    con_print("\nOffensive Line:\nPos Block %    Sack Rtg\n");
    // The meaning of k depends on the position: index 0 is the block figure here but the
    // completion figure in the rows above. Headings and indices must be changed together.
    for (int p = POS_C; p <= POS_OT; p++)
        con_printf("%s %5.3f%3d   %5.3f%3d\n", POSNAME[p], aval(t, p, 0), astanding(t, p, 0),
                   aval(t, p, 1), astanding(t, p, 1));
    con_print("\n");
    PAUSE();
    con_clear();
    con_printf("%s:\n\nDefense:\nPos Tck %%      Bat %%      Int %%      Sack %%     Fmb %%\n", name);
    for (int p = POS_SF; p <= POS_DE; p++)
        con_printf("%s %5.3f%3d   %5.3f%3d   %5.3f%3d   %5.3f%3d   %5.3f%3d\n", POSNAME[p],
                   aval(t, p, 0), astanding(t, p, 0), aval(t, p, 1), astanding(t, p, 1),
                   aval(t, p, 2), astanding(t, p, 2), aval(t, p, 3), astanding(t, p, 3),
                   aval(t, p, 4), astanding(t, p, 4));
    con_print("\nKicking:\nPos Punt Av    FG %       KO Av\n");
    for (int p = POS_PK; p <= POS_PN; p++)
        con_printf("%s %5.2f%3d   %5.3f%3d   %5.2f%3d\n", POSNAME[p], aval(t, p, 0),
                   astanding(t, p, 0), aval(t, p, 1), astanding(t, p, 1), aval(t, p, 2),
                   astanding(t, p, 2));
    con_print("\n");
    PAUSE();
}

}  // namespace

void outtms(int t) {
    char buf[STATLINE_LEN];
    for (int half = 0; half < 2; half++) {
        con_printf(half == 0 ? "\nOffense:\n%s\n" : "\nDefense:\n%s\n", HDR_TEAM);
        short n = 0;
        tstat_outpt(buf, &n, TEAMS[t].stats, half);
        // The length comes back in n, so the print does not depend on a terminator in buf.
        con_print(std::string_view(buf, static_cast<size_t>(n)));
    }
}

void outtm(int t) {
    plsort(t);
    con_clear();
    con_printf("%s: Team Stats\n", TEAMS[t].name);
    outtms(t);
    PAUSE();
    const tmtype& tm = TEAMS[t];
    for (const Group& g : GROUPS) {
        // Every group is shown twice, first in its own layout and then in layout 4. Each pass
        // builds a new GroupScreen, so the page count starts again.
        for (int md : {g.md, 4}) {
            GroupScreen scr{"", g.title, stat_header(md)};
            scr.open();
            for (int i = 1; i <= tm.roster[0]; i++) {
                if (!in_group(g, PLAYERS[tm.roster[i]].pos)) continue;
                scr.before_line();
                outplr(tm.roster[i], md);
            }
            PAUSE();
        }
    }
}

void show1box(int g) {
    if (g < 1 || g > CG) return;
    for (int side = 0; side < 2; side++) {
        const int t = GMS[g - 1].tm[side];
        if (t < 0 || t >= TNTEAMS) continue;
        const tmtype& tm = TEAMS[t];
        // Names too long for the buffer are cut to fit. GroupScreen keeps a pointer to this array,
        // not a copy, so it must outlive the screens below.
        char lead[24];
        std::snprintf(lead, sizeof lead, "%s ", tm.name);
        for (const Group& gr : GROUPS) {
            GroupScreen scr{lead, gr.title, stat_header(gr.md)};
            scr.open();
            for (int i = 1; i <= tm.roster[0]; i++) {
                const int p = tm.roster[i];
                // Players who did not play are left out before before_line, so they take no room
                // on the page. A group with nobody left still shows its title and waits for a key.
                if (!in_group(gr, PLAYERS[p].pos) || !played(p)) continue;
                scr.before_line();
                // Unlike outplr, which is given the player index, outpbox takes the game, side and
                // roster slot.
                outpbox(g, side, i, gr.md);
            }
            PAUSE();
        }
    }
}

void getwbest() {
    con_clear();
    con_print("Players of the week\n\n");
    Best off, def;
    for (int g = 1; g <= CG; g++) {
        const int first = GMS[g - 1].tm[0];
        // The first side alone decides whether the whole game is skipped. leagueteam comes first
        // so that EXH is read only for a team it accepts.
        if (leagueteam(first) && EXH[first][SWEEK] != 0) continue;
        for (int side = 0; side < 2; side++) {
            const int t = GMS[g - 1].tm[side];
            if (t < 0 || t >= TNTEAMS) continue;
            for (int i = 1; i <= TEAMS[t].roster[0]; i++) {
                const pltype& pl = PLAYERS[TEAMS[t].roster[i]];
                // strictly greater: a tie stays with the player met first
                const float o = offense_score(pl.pos, pl.box);
                if (o > off.score) off = {o, g, side, i};
                const float d = defense_score(pl.pos, pl.box);
                if (d > def.score) def = {d, g, side, i};
            }
        }
    }
    show_best(off, "Offense: ", 1);
    show_best(def, "\nDefense: ", 2);
    con_print("\n\n");
    PAUSE();
}

void analysis() {
    static int ii = 1, mm = 1;  // the list keeps its place between choices
    for (;;) {
        const int h = menu2(LT_TEAMS, -1, "Select team to view", 1, &ii, &mm);
        if (h <= 1) return;  // "Done" or cancelled
        // Answer 1 is "Done", so teams start at 2: answer 2 is team 0.
        const int t = h - 2;
        if (t < 0 || t >= NTEAMS) return;
        analysis_screens(t);
    }
}

// Hands outtm over as a callback, so this must run before anything calls the team screen through
// that hook.
void register_stat_screens() { set_team_stats_screen(outtm); }
