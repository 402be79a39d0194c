/*
 * Produces the offense's call for a snap, and before a game brings the playbooks and packages into
 * the form those calls rely on. chooseplay drives the snap: it fixes the situation, lets the
 * computer or the human branch fill the shared globals ptype, opkg, oplay and called, has the
 * defense answer, and then scores the surprise. Before that, the playbooks must have been checked
 * and fixforms run, because both branches read formation ids from flookup. enhancepkgs lengthens
 * the play lists of the packages for a game and restorepkgs cuts them back. The text functions
 * turn packed play bytes into names for the menus and the status screen.
 */
#include "football/playbook.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/rnd.h"
#include "football/aicoach.h"
#include "football/base/playfile.h"
#include "football/decide.h"
#include "football/defcall.h"
#include "football/drive.h"
#include "football/gamestate.h"
#include "football/playsel.h"

const char* const SITSHORT[6] = {"Normal", "Short", "Long", "Red Zn", "Goal Ln", "Hurry"};
const char* const SITLONG[6] = {"normal", "short yardage", "long yardage",
                                "red zone", "goal line", "hurry-up"};
// The order is part of the data format: formcount computes the number of backs from this index, so
// entries cannot be moved without changing its formulas.
const char* const BACKSET[7] = {"No backs",    "Lone TB",  "Lone FB", "Split backs",
                                "I formation", "Wishbone", "Power I"};
// The short tables HOLESHORT and HOLECODE use the same order, and setfake relies on 0 and 4 being
// the two sweeps.
const char* const HOLELONG[5] = {"strong sweep", "strong inside tackle", "middle",
                                 "weak inside tackle", "weak sweep"};
const char* const ROUTELONG[11] = {"dump", "quick in", "quick curl in", "quick curl out",
                                   "quick out", "in", "curl in", "curl out", "out", "post",
                                   "corner"};
const char* const OPTNAME[12] = {"FB Runs", "Middle Run", "TE Passes", "RB Passes",
                                 "Long Passes", "Draws", "Misdir", "Reverse",
                                 "Option", "Play-act", "Screen", "Rollout"};

namespace {

constexpr int MAXBOOK = 25;  // packages a playbook row can hold

const char* const HOLESHORT[5] = {"s.sweep", "s.in-tackle", "middle", "w.in-tackle", "w.sweep"};
const char* const ROUTESHORT[11] = {"dump", "q.in", "q.curl in", "q.curl out", "q.out", "in",
                                    "curl in", "curl out", "out", "post", "corner"};
const char* const SCOREUSE[5] = {"never when trailing", "less when trailing", "normal",
                                 "less when leading", "never when leading"};
const char* const CODEPOS[6] = {"QB", "TB", "FB", "WR", "TE", "QB"};
// Differs from CODEPOS at index 0: a code below 10 prints no position in the list line.
const char* const LINEPOS[6] = {"", "TB", "FB", "WR", "TE", "QB"};
const char* const HOLECODE[5] = {"SSwp", "SITk", "Midd", "WITk", "WSwp"};
const char* const ROUTECODE[11] = {"Dump", "QIn ", "QCrI", "QCrO", "QOut", "In  ",
                                   "CrlI", "CrlO", "Out ", "Post", "Crnr"};
const char* const DOWNTEXT[4] = {"First down, ", "Second down, ", "Third down, ", "Fourth down, "};

// Team packages come first, TEAM_PKGS for each of NTEAMS, and the built-in ones follow. A number
// below that border therefore gives its team by division by TEAM_PKGS, which badopb uses.
int builtin(int i) { return TEAM_PKGS * NTEAMS + i; }
bool human(int side) { return GM[tmnum[side]] != 0; }
// Positive when the side is ahead; sides are 0 and 1, so 1 - side is the opponent.
int lead_of(int side) { return sc[side] - sc[1 - side]; }

// Bounded text assembly into a caller's buffer.
struct Text {
    char* s;
    int cap;
    // Characters written so far, kept at cap - 1 or less so that the terminator fits.
    int n = 0;
    Text(char* str, int c) : s(str), cap(c) {
        if (cap > 0) s[0] = '\0';
    }
    // vsnprintf returns the length the text would have needed, not what was stored, hence the min.
    // With cap 10 and n 6, an 8-character text stores 3 characters and n becomes 9, not 14; later
    // calls then return at once.
    void add(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        if (n >= cap - 1) return;
        va_list ap;
        va_start(ap, fmt);
        const int w = std::vsnprintf(s + n, static_cast<size_t>(cap - n), fmt, ap);
        va_end(ap);
        if (w > 0) n = std::min(cap - 1, n + w);
    }
};

const char* tablestr(const char* const* table, int n, int i) { return i >= 0 && i < n ? table[i] : "?"; }

// A player code as a position name, numbered when the formation has two or more of them.
void addplayer(Text& out, const byte* f, int code) {
    // Code 32 splits into position 3 (WR) and number 2: it prints "WR2" if the formation has
    // several wide receivers and plain "WR" if it has one.
    const int tens = code / 10, units = code % 10;
    const char* pos = tens <= 5 ? CODEPOS[tens] : "?";
    if (formcount(f, tens) < 2)
        out.add("%s", pos);
    else
        out.add("%s%d", pos, units);
}

// Every assigned player of a play (code pairs at 3, 5, 7) with his hole or route from table,
// comma-separated.
void addassignments(Text& out, const byte* f, const byte* p, const char* const* table, int n) {
    bool first = true;
    for (int b = 3; b <= 7; b += 2) {
        // A zero code marks an unused pair; it is skipped without a comma, so gaps between pairs
        // do not show.
        if (!p[b]) continue;
        if (!first) out.add(", ");
        first = false;
        addplayer(out, f, p[b]);
        out.add(" %s", tablestr(table, n, p[b + 1]));
    }
}

// ---- the game-time extension ----
struct Extension {
    bool on = false;
    byte builtin_np[OFF_BUILTIN];
    // -1 means that nothing was saved for this side, so restorepkgs passes it over.
    short team[2] = {-1, -1};
    byte team_np[2][TEAM_PKGS];
} ext;

// ---- the computer's call ----

// Clock intention of the offense for the play.
// (the tests combined and the intention selected without branches: score and clock vary
// snap to snap)
void clockintent(int tm) {
    const int lead = lead_of(tm);
    const float ss = ssit;
    int v = timeo;
    if (q == 3) {
        // The worse the pressure, the earlier the chase begins. With ssit -0.7 it is on at t 500
        // through the second test, but still off at t 700.
        const bool chasing = ((ss < -1) & (t < 900)) | ((ss < -0.5f) & (t < 600)) | ((ss < 0) & (t < 300));
        v = chasing ? 1 : v;
        // Stands after the chase test so that it overrides it: down by 1 to 16 with t under 150
        // gives 2 even where 1 was just chosen.
        v = (lead <= -1) & (lead >= -16) & (t < 150) ? 2 : v;
    }
    // Applies in any quarter and at any score, as it lies outside the block for q 3.
    v = (yd >= 51) & (t <= 90) ? 2 : v;
    // Intention 2 needs a timeout in hand, otherwise it drops to 1. This must stay last so that it
    // also covers the two lines above.
    v = (v == 2) & (tos[tm] == 0) ? 1 : v;
    timeo = static_cast<short>(v);
}

// Package of the situation's playbook by frequency and catch-up use, and the run share that
// goes with it.
float choosepkg(int tm) {
    const tmtype& O = TEAMS[tmnum[tm]];
    const int s = osit >= 0 && osit < 6 ? osit : 0;
    const int n = std::clamp<int>(O.playbk[s][0], 0, MAXBOOK);
    // An empty playbook still yields a valid call: built-in package 0, formation id 0 and an even
    // run share.
    if (n == 0) {
        opkg = static_cast<short>(builtin(0));
        oform = 0;
        return 0.5f;
    }
    // (the pressure in locals: the weight stores could alias the globals for the compiler)
    const float ss = ssit;
    const bool blown = blow[tm] != 0;
    float w[5];
#pragma GCC unroll 5
    // One weight per catch-up use 0..4. At ss -1 they run 0.5, 0.75, 1, 1.25, 1.5, and the next
    // two lines then rule out the end that does not fit the sign of ss. With blown set the slope
    // is gone, but those two lines still apply.
    for (int u = 0; u < 5; u++) w[u] = blown ? 1.0f : 1 + (2 - u) * ss * 0.25f;
    if (ss < 0) w[0] = 0;
    if (ss > 0) w[4] = 0;
    float wt[MAXBOOK];
    short line[MAXBOOK];
    int nc = 0;
    for (int k = 1; k <= n; k++) {
        const int fr = O.playfr[s][k];
        const float v = packed_ones(fr) * w[packed_tens(fr)];
        // Strong pressure can push a weight below zero (use 1 at ss -5 gives -0.25), so such lines
        // are dropped here together with the ruled-out ones.
        if (v > 0) {
            wt[nc] = v;
            line[nc++] = static_cast<short>(k);
        }
    }
    // Nothing fits the pressure, so all lines come back with half a point added to their use
    // weight. This also leaves nc at 1 or more, which the modulo in the draw below needs.
    if (nc == 0)
        for (int k = 1; k <= n; k++) {
            const int fr = O.playfr[s][k];
            wt[nc] = std::max(0.0f, (w[packed_tens(fr)] + 0.5f) * packed_ones(fr));
            line[nc++] = static_cast<short>(k);
        }
    // The small floor keeps the division by m defined when all weights are zero.
    float m = 0.001f;
    for (int i = 0; i < nc; i++) m = std::max(m, wt[i]);
    int i;
    // With every weight zero only a threshold draw of 0 accepts: a uniform choice that
    // ends in a thousand tries on average; the cap only guards against a stuck generator.
    for (int tries = 0;; tries++) {
        // Draws a line uniformly and accepts it in proportion to its weight. With weights 2 and 8,
        // m is 8: the second passes at any threshold, the first only when 250 is at least the
        // threshold from 0..999, about one time in four.
        i = R() % nc;
        if (wt[i] * 1000 / m >= R() % 1000 || tries > 1000000) break;
    }
    const int k = line[i];
    opkg = O.playbk[s][k];
    // The id comes from the row of the down split, but the column is the same playbook line k,
    // since fixforms builds each row from the playbook of its situation.
    oform = flookup[tm][ofsit >= 0 && ofsit < 12 ? ofsit : 0][k - 1];

    const int x = O.playrp[s][k];
    // The run share leans with the pressure by the package's catch-up use.
    const int use = packed_hund4(x);
    const float f = blown ? 1.0f : 1 + (2 - use) * ss * 0.125f;
    const int v = x % 50;
    // v counts fortieths of a run share, so 20 is 0.5. Below 1, f shrinks the run share; above 1,
    // it shrinks the pass share instead, which keeps the lean symmetric. With v 20 and use 0, ss
    // -2 gives f 0.5 and a share of 0.25, while ss 2 gives f 1.5 and 0.75. The clamp catches v
    // above 40 and f outside 0..2.
    float p = f < 1 ? v * 0.025f * f : 1 - (40 - v) * 0.025f * (2 - f);
    return std::clamp(p, 0.0f, 1.0f);
}

void autocall(int tm, int pat) {
    clockintent(tm);
    // autoplaycall gets pointers to the situation globals, so choosepkg, which reads osit and
    // ofsit, has to run after it.
    autoplaycall(tm, pat, 1, &ptype, &osit, &ofsit, &dsit, &FAKE, &HAIL);
    if (FAKE) {
        // The misc digit is the number of draws out of four that become a run: 0 means a pass each
        // time, 4 a run each time. setfake reads ptype, so it must be set first.
        ptype = R() % 4 < packed_tens(TEAMS[tmnum[tm]].misc) ? 1 : 2;
        setfake(tm);
        if (show == 1) {
            con_print(" Offense: ");
            con_print(FAKE == 1 ? "fake field goal\n" : FAKE == 2 ? "fake punt\n" : "fake PAT\n");
        }
        return;
    }
    if (HAIL) {
        sethail(tm);
        if (show == 1) con_print(" Offense: Hail Mary\n");
        return;
    }
    // Other values of ptype, such as the kicks 3 and 4, leave the package and called as they were.
    if (ptype == 1 || ptype == 2) {
        // The run share is passed on with -1 in place of a play index; a human coach's choice
        // passes the index itself.
        const float rp = choosepkg(tm);
        setcalled(tm, -1, rp);
        if (show == 1) con_printf(" Offense: %s, %s\n", opkgstr, oplaystr);
    } else if (ptype == 5) {
        setkneel(tm);
        if (show == 1) con_print(" Offense: kneel on ball\n");
    }
}

// ---- the human coach's call ----

[[gnu::cold, gnu::noinline]] void downline(int pat) {
    // On a try the down and distance have no meaning and are left out. Otherwise ko is clamped so
    // that a value outside 1..4 cannot index past DOWNTEXT.
    if (pat)
        con_print("Point after attempt.\n\n");
    else
        con_printf("%s%d yards to go.\n\n", DOWNTEXT[std::clamp<int>(ko, 1, 4) - 1], tg);
}

void humanplay(int tm) {
    const tmtype& O = TEAMS[tmnum[tm]];
    const int s = osit >= 0 && osit < 6 ? osit : 0;
    const int n = std::clamp<int>(O.playbk[s][0], 0, MAXBOOK);
    register_oplay_lists();
    char title[128];
    int k = 1;
    // With a single package, or none, there is nothing to choose, so the package list is skipped
    // and the package is named in the title of the play list.
    if (n <= 1) {
        const int pk = n == 1 ? O.playbk[s][1] : builtin(0);
        std::snprintf(title, sizeof title, "%s: Select offense play (%s)", O.name, pkglist[pk].n);
    } else {
        char ptitle[128];
        std::snprintf(ptitle, sizeof ptitle, "%s: Select offense package", O.name);
        k = menu2(LT_OBOOK + s, tmnum[tm], ptitle, 0, nullptr, nullptr);
        // A result that matches no playbook line falls back to the first one, so the index below
        // stays in range.
        if (k < 1 || k > n) k = 1;
        std::snprintf(title, sizeof title, "%s: Select offense play", O.name);
    }
    // Must be set before the play menu opens, because build_plays and play_text take their package
    // from opkg.
    opkg = static_cast<short>(n >= 1 ? O.playbk[s][k] : builtin(0));
    oform = n >= 1 ? flookup[tm][ofsit >= 0 && ofsit < 12 ? ofsit : 0][k - 1] : 0;
    const int c = menu2(LT_OPLAYS, tmnum[tm], title, 0, nullptr, nullptr);
    // The menu counts from 1, the plays of a package from 0.
    setcalled(tm, c - 1, 0.5f);
}

// (a human coach's call waits on the keyboard: kept out of the snap's code)
[[gnu::cold, gnu::noinline]] void humancall(int tm, int pat) {
    const char* name = TEAMS[tmnum[tm]].name;
    ptype = 1;
    if (pat) {
        // From the third overtime on no kick is offered: the menu is skipped, ptype stays 1 and
        // the coach goes straight to choosing a play.
        if (nOT < 3) {
            startscrn(tm);
            con_printf("Extra point\n\n%s: Select offensive play:\n", name);
            static const char* const items[4] = {"Run Play", "Kick", "Fake PAT/run", "Fake PAT/pass"};
            switch (menu(4, items)) {
                case 2: ptype = 3; break;
                case 3: FAKE = 3; ptype = 1; break;
                case 4: FAKE = 3; ptype = 2; break;
                default: ptype = 1; break;
            }
        }
    } else {
        startscrn(tm);
        downline(0);
        con_printf("%s: Select offensive play:\n", name);
        static const char* const items[4] = {"Run Play", "Kneel", "FG", "Punt"};
        // Punt is the last item, so passing 3 as the count removes it when q is 5 or more.
        const int c = menu(q >= 5 ? 3 : 4, items);
        if (c == 2) {
            ptype = 5;
            // Replaces the situation that setosit worked out, then returns so that no play menu
            // follows.
            dsit = osit = 0;
            ofsit = 5;
            FAKE = 0;
            setkneel(tm);
            return;
        }
        if (c == 1) {
            con_move(6, 0);
            con_printf("\n%d Timeouts remaining:\nSelect clock option:\n", tos[tm]);
            static const char* const clock[2] = {"Normal", "Get out of bounds"};
            timeo = static_cast<short>(menu(2, clock) - 1);
            ptype = 1;
        } else {
            ptype = c == 3 ? 3 : 4;
            static const char* const kick[3] = {"Kick", "Fake/run", "Fake/pass"};
            const int m = menu(3, kick);
            if (m > 1) {
                // FAKE tells which kick is faked (1 field goal, 2 punt, 3 the try), while ptype
                // switches from the kick to the run or pass that is really played.
                FAKE = c == 3 ? 1 : 2;
                ptype = m == 2 ? 1 : 2;
            }
        }
    }
    // Has to come before the test of ptype: a fake also carries 1 or 2 there and would otherwise
    // open the playbook menu.
    if (FAKE) {
        setfake(tm);
        return;
    }
    if (ptype == 1 || ptype == 2) {
        humanplay(tm);
        // the play is told on the status screen, not over the list it was chosen from
        startscrn(tm);
        downline(pat);
    }
}

// ---- the lists of the menus ----

template <int S>
int build_book(int t, int* items, int cap) {
    // The situation is a template parameter because the list callbacks receive just the team.
    // Items are playbook line numbers from 1, since element 0 of a row holds its count; a negative
    // count gives an empty list.
    if (t < 0 || t >= TNTEAMS) return 0;
    const int n = std::min({static_cast<int>(TEAMS[t].playbk[S][0]), MAXBOOK, cap});
    for (int k = 1; k <= n; k++) items[k - 1] = k;
    return std::max(n, 0);
}

template <int S>
void book_text(int item, int t, char* line, int cap) {
    const tmtype& O = TEAMS[t];
    const int fr = O.playfr[S][item];
    const int pk = O.playbk[S][item];
    const int npk = TEAM_PKGS * NTEAMS + OFF_BUILTIN;
    // The use is stored as 0..4 and shown as 1..5.
    std::snprintf(line, static_cast<size_t>(cap), "%2d %s, catchup use %d", fr % 10,
                  pk >= 0 && pk < npk ? pkglist[pk].n : "?", packed_tens(fr) + 1);
}

int build_pkgs(int t, int* items, int cap, bool builtins) {
    int e = 0;
    if (t >= 0 && t < NTEAMS)
        for (int i = t * TEAM_PKGS; i < (t + 1) * TEAM_PKGS && e < cap; i++)
            if (pkglist[i].np > 0) items[e++] = i;
    if (builtins)
        for (int i = 0; i < OFF_BUILTIN && e < cap; i++) items[e++] = builtin(i);
    return e;
}
int build_pkgs_all(int t, int* items, int cap) { return build_pkgs(t, items, cap, true); }
int build_pkgs_own(int t, int* items, int cap) { return build_pkgs(t, items, cap, false); }
void pkg_text(int item, int, char* line, int cap) {
    std::snprintf(line, static_cast<size_t>(cap), "%s", pkglist[item].n);
}
// Adds one so that package 0 is returned as 1 and stays distinct from 0.
int pkg_result(int item) { return item + 1; }

int build_plays(int, int* items, int cap) {
    const pkgtype& P = pkglist[opkg];
    // A package without a play table gives an empty list. While the extension is on, np also
    // counts the appended plain plays, so a coach can pick them.
    const int n = std::min<int>(P.p ? P.np : 0, cap);
    for (int i = 0; i < n; i++) items[i] = i;
    return n;
}
void play_text(int item, int, char* line, int cap) { oplayline(opkg, item, line, cap); }

}  // namespace

// ---------------------------------------------------------------------------------------
// The moment of the snap.

int redline(int x3) {
    const int r = 90 - 5 * x3;
    return r > 80 ? 85 - 5 * x3 : r;
}

bool hurryup(int tm, int x5) {
    // (the quarter stays the same for many snaps; within it the rules are tested and combined
    // without branches: score, field position and clock vary snap to snap)
    if (q == 1) return (yd > 60 - 10 * x5) & (t < 120);
    if (q < 3) return false;
    const int lead = lead_of(tm);
    // Stretches the time limits from 1 at definition 0 to 3 at definition 4.
    const float m = x5 * 0.5f + 1;
    // The time limits of the close games.
    const float T1 = m * ((93.75f - 0.75f * yd) - 5 * tos[tm]);
    const bool tied = (lead == 0) & (yd > 49 - 5 * x5) & (t < T1);
    if (q != 3) return tied;
    const float T2 = m * ((101.25f - 0.75f * yd) - 5 * tos[tm]);
    const bool close = (lead >= -3) & (lead <= -1) & (t < T1);
    const bool behind = (lead >= -8) & (lead <= -4) & (t < T2);
    // More than 8 points behind, field position no longer matters: with no timeouts and definition
    // 4 the hurry starts below t 480.
    const bool far = (lead < -8) & (t < 180 - 10 * tos[tm] + 75 * x5);
    return tied | close | behind | far;
}

void setosit(int tm) {
    const tmtype& O = TEAMS[tmnum[tm]];
    int x[6];  // the offense's definitions 0..4 (a larger byte reads as the widest)
#pragma GCC unroll 6
    for (int k = 0; k < 6; k++) x[k] = std::min<int>(O.sits[k][0], 4);
    const int lead = lead_of(tm);
    // Holds the clock at 900, above any limit hurryup computes for a tied game, so no hurry arises
    // from the clock there. It has to precede the call of hurryup.
    if (q > 4) t = 900;
    FAKE = HAIL = 0;
    // The distance to gain cannot exceed the distance to the goal: at yd 95, tg 10 becomes 5. The
    // short and long yardage tests below rely on this.
    if (tg > 100 - yd) tg = static_cast<short>(100 - yd);

    // Red zone; inside it a long-yardage call needs a wide definition of the zone, unless
    // the offense is chasing the game.
    const bool inred = yd >= redline(x[3]);
    const bool chasing = lead < -3 && q > 2;
    const bool nolong = inred && x[3] >= 2 && !chasing;
    int down = ko;
    // Affects the long-yardage test alone; the short-yardage test and the down split keep using
    // ko.
    if (q >= 5 && lead < -3 && ko >= 3) down = ko - 1;

    ohurry = hurryup(tm, x[5]) ? 1 : 0;
    // When three points would put the side ahead, the hurry is graded by the kicker's chance from
    // here: 2 for 0.9 or better, 3 for 0.7 or better, otherwise 1. With no usable roster slot the
    // chance is 0 and the plain hurry remains.
    if (ohurry && lead >= -2) {
        const int d = 118 - yd;
        const int k = get_fgk(tm, d);
        const float p = k > 0 && k <= O.roster[0] ? fgpct(slotplr(tm, k), d, 0) : 0.0f;
        if (p >= 0.9f)
            ohurry = 2;
        else if (p >= 0.7f)
            ohurry = 3;
    }

    // Stays -1 where ofsit is set directly; otherwise it is the first-down row of the situation.
    // Short yardage on fourth down ends as 3 + 1 + 1 = 5.
    int base = -1;
    // The first match wins, so the goal line beats all other situations. Definition 0 covers yd 99
    // alone, definition 4 starts at 95.
    if (yd > 98 - x[4]) {
        osit = 4;
        ofsit = 10;
    } else if ((ko >= 3 && tg <= x[1] + 1) || ohurry == 2) {
        osit = 1;
        base = 3;
    } else if (ohurry == 3) {
        osit = 3;
        // Second down counts as long just for definitions 3 and 4, from 11 and 10 yards. On later
        // downs definition 0 needs 8 yards and definition 4 needs 4.
        ofsit = 9;
    } else if (!nolong && ((down == 2 && x[2] > 2 && tg > 13 - x[2]) || (down >= 3 && tg > 7 - x[2]))) {
        osit = 2;
        base = 6;
    } else if (chasing) {
        // A chasing side puts hurry-up ahead of the red zone; the branches further down test them
        // the other way round.
        if (ohurry == 1) {
            osit = 5;
            ofsit = 11;
        } else if (inred) {
            osit = 3;
            ofsit = 9;
        } else {
            osit = 0;
            base = 0;
        }
    } else if (inred) {
        osit = 3;
        ofsit = 9;
    } else if (ohurry == 1) {
        osit = 5;
        ofsit = 11;
    } else {
        osit = 0;
        base = 0;
    }
    if (base >= 0) ofsit = static_cast<short>(base + (ko > 1) + (ko > 2));  // first, second, later
}

void (*callwatch)(int tm) = nullptr;

void chooseplay(int tm, int pat) {
    USEPP = 1;
    setosit(tm);
    setdsit(tm);
    // clockintent starts from the present value, so the intention of the previous snap must be
    // cleared first.
    timeo = 0;
    if (show == 1) {
        startscrn(tm);
        downline(pat);
    }
    // The menus open only for show 2 and a human side; in all other cases the computer calls, even
    // for a team with a human coach.
    if (show == 2 && human(tm))
        humancall(tm, pat);
    else
        autocall(tm, pat);
    dchooseplay(tm, pat);
    // Reads the defense's expectation in dcalled, so it must follow dchooseplay.
    setpp(tm);
    NEXTPLAY = 0;
    if (callwatch) callwatch(tm);
}

// ---------------------------------------------------------------------------------------
// Special calls.

void setkneel(int tm) {
    (void)tm;
    opkg = static_cast<short>(builtin(BUILTIN_KNEEL));
    const pkgtype& P = pkglist[opkg];
    oplay = static_cast<short>(P.np > 2 ? 2 : 0);
    static const short knee[12] = {1, 3, 0, 1, 0, 0, 51, 2, 0, 0, 0, 0};
    // Copies as many bytes as called holds, so the template must be at least that long. The same
    // goes for the templates in setfake and sethail.
    std::memcpy(called, knee, sizeof called);
    ptype = 5;
    if (show && P.np > 0) {
        getoformstr(opkg, opkgstr, sizeof opkgstr);
        getoplaystr(opkg, oplay, 0, oplaystr, 0, sizeof oplaystr);
    } else {
        // Clears the texts so that the previous call's names do not remain beside this one.
        opkgstr[0] = oplaystr[0] = '\0';
    }
}

void setfake(int tm) {
    opkg = static_cast<short>(builtin(BUILTIN_FAKE));
    const pkgtype& P = pkglist[opkg];
    if (ptype == 1) {
        // A draw by the first tailback to one of the sweeps.
        oplay = static_cast<short>(P.np > 4 ? 4 : 0);
        static const short run[12] = {5, 3, 2, 1, 0, 1, 11, 0, 0, 0, 0, 0};
        std::memcpy(called, run, sizeof called);
        // Replaces the hole of the template with 0 or 4, the strong or the weak sweep.
        called[7] = static_cast<short>((R() % 2) * 4);
        if (show && P.np > 0) {
            getoformstr(opkg, opkgstr, sizeof opkgstr);
            getoplaystr(opkg, oplay, 0, oplaystr, 0, sizeof oplaystr);
        } else {
            opkgstr[0] = oplaystr[0] = '\0';
        }
        ptype = 1;
        return;
    }
    // A play-action pass to one of the two wide receivers of the kicking formation.
    setcalled(tm, -1, 0.0f);
    static const short pass[12] = {5, 3, 2, 1, 1, 11, 31, 5, 0, 0, 0, 0};
    std::memcpy(called, pass, sizeof called);
    // Receiver 31 or 32, then one of the routes 5 to 7: in, curl in or curl out.
    called[6] = static_cast<short>(31 + R() % 2);
    called[7] = static_cast<short>(5 + R() % 3);
    ptype = 2;
}

void sethail(int tm) {
    opkg = static_cast<short>(builtin(BUILTIN_FAKE));
    setcalled(tm, -1, 0.0f);
    // Sends receivers 31, 32 and 33 on routes 10, 9 and 10: corner, post, corner.
    static const short hail[12] = {5, 1, 1, 1, 102, 10, 31, 10, 32, 9, 33, 10};
    std::memcpy(called, hail, sizeof called);
    ptype = 2;
}

void setpp(int tm) {
    if ((ptype == 1 || ptype == 2) && !FAKE && !HAIL) {
        const int f = oform >= 0 && oform < NFORM ? oform : 0;
        const short* st = ostats[tm][f];
        const int n = st[0];
        // The calls of the kind against those of the other kind (ptype 1 run, 2 pass; orp
        // marks a formation of one kind only), picked without a branch on the kind.
        const bool run = ptype == 1;
        const int same = st[6 - 5 * run], other = st[1 + 5 * run];  // runs at 1, passes at 6
        // A call is no surprise (-1.5) if the formation has one kind of play, or has shown one
        // kind in at least 4 calls. Otherwise the value falls as the kind's share rises: 2 of 9
        // calls gives 2 * (0.6 - 0.25) = 0.7, 8 of 9 gives -0.5. The added half and one keep an
        // unused formation defined, at 0.2.
        pp = (orp[tm][f] == ptype) | ((other == 0) & (n >= 4)) ? -1.5f : 2 * (0.6f - (same + 0.5f) / (n + 1));
        if (onedplay) pp += 0.5f;
        // The defense's expectation counts when it is 1 or 2: guessed right it costs 0.33, guessed
        // wrong it adds 0.33, and any other value changes nothing.
        if (dcalled[8] == ptype)
            pp -= 0.33f;
        else if (dcalled[8] == 1 || dcalled[8] == 2)
            pp += 0.33f;
    } else if (FAKE) {
        pp = 2.0f;
    } else if (HAIL) {
        pp = -1.2f;
    } else {
        pp = 0;
    }
    // The mark counts for one call, and is cleared even when a fake or a kick did not use it.
    onedplay = 0;
    if (osit == 5) pp -= 0.25f;
}

// ---------------------------------------------------------------------------------------
// Playbooks and packages for a game.

bool badopb(int team) {
    const tmtype& O = TEAMS[team];
    const int B = TEAM_PKGS * NTEAMS;
    for (int s = 0; s < 6; s++) {
        // An empty row is as unusable as an overlong one, so a single bad situation condemns the
        // whole playbook.
        const int n = O.playbk[s][0];
        if (n <= 0 || n > MAXBOOK) return true;
        for (int k = 1; k <= n; k++) {
            const int e = O.playbk[s][k];
            if (e < 0 || e > B + OFF_BUILTIN - 1) return true;
            // A team may use its own packages and the built-in ones, but not those of another
            // team.
            if (e < B && e / TEAM_PKGS != team) return true;
            if (pkglist[e].np == 0 || !pkglist[e].p) return true;
        }
    }
    return false;
}

void fixpbs(int team) {
    if (badopb(team)) aipb(team);
    fixdpbs(team);
}

void enhancepkg(int p) {
    pkgtype& P = pkglist[p];
    if (!P.p || P.np == 0) return;
    int extra = 0;
    for (int i = 0; i < P.np; i++) {
        const int k = P.p[i][2] % 50;
        if (k == PLAY_MISDIR || k == PLAY_PLAYACTION) extra++;
    }
    // With 250 plays and 10 disguised ones, just the first 5 get a plain copy; the loop below
    // stops at the same limit.
    extra = std::min(extra, 255 - P.np);  // the count is one byte
    if (extra <= 0) return;
    const int n0 = P.np;
    auto* grown = static_cast<playtype*>(std::realloc(P.p, sizeof(playtype) * (n0 + extra)));
    cinit(grown);
    P.p = grown;
    int j = n0;
    for (int i = 0; i < n0 && j < n0 + extra; i++) {
        const int k = P.p[i][2] % 50;
        if (k != PLAY_MISDIR && k != PLAY_PLAYACTION) continue;
        // Copies go behind the existing plays, so old play indices stay valid and lowering np is
        // enough to undo the extension.
        std::memcpy(P.p[j], P.p[i], sizeof(playtype));
        // Lowers the kind on the raw byte, which keeps the part above 50: 61 is a play-action pass
        // (11) and becomes 60, a plain pass (10). A misdirection (2) becomes a rush (0).
        P.p[j][2] = static_cast<byte>(P.p[i][2] - (k == PLAY_MISDIR ? 2 : 1));
        j++;
    }
    P.np = static_cast<byte>(n0 + extra);
}

void enhancepkgs() {
    // Without this, a second call would save the extended counts as the original ones and append
    // the copies again.
    if (ext.on) restorepkgs();
    const int B = TEAM_PKGS * NTEAMS;
    for (int i = 0; i < OFF_BUILTIN; i++) ext.builtin_np[i] = pkglist[B + i].np;
    for (int s = 0; s < 2; s++) {
        const int sideteam = tmnum[s];
        // If a team plays itself, its packages are saved and extended for side 0 alone, so they do
        // not grow twice.
        ext.team[s] = static_cast<short>(leagueteam(sideteam) && (s == 0 || sideteam != tmnum[0]) ? sideteam : -1);
        if (ext.team[s] < 0) continue;
        for (int j = 0; j < TEAM_PKGS; j++) ext.team_np[s][j] = pkglist[sideteam * TEAM_PKGS + j].np;
    }
    ext.on = true;
    for (int i = 0; i < OFF_BUILTIN; i++) enhancepkg(B + i);
    for (int s = 0; s < 2; s++) {
        if (ext.team[s] < 0) continue;
        for (int j = 0; j < TEAM_PKGS; j++) {
            const int p = ext.team[s] * TEAM_PKGS + j;
            if (pkglist[p].np == 0) break;
            enhancepkg(p);
        }
    }
}

void restorepkgs() {
    // Resets the counts and leaves the larger memory blocks in place; the next enhancepkg resizes
    // them from the restored count. With no extension on, there are no valid saved counts, so
    // nothing is done.
    if (!ext.on) return;
    const int B = TEAM_PKGS * NTEAMS;
    for (int i = 0; i < OFF_BUILTIN; i++) pkglist[B + i].np = ext.builtin_np[i];
    for (int s = 0; s < 2; s++) {
        if (ext.team[s] < 0) continue;
        for (int j = 0; j < TEAM_PKGS; j++) pkglist[ext.team[s] * TEAM_PKGS + j].np = ext.team_np[s][j];
    }
    ext.on = false;
}

short setorp(short orp0, int p) {
    const pkgtype& P = pkglist[p];
    int v = orp0;
    for (int i = 0; i < P.np && P.p; i++) {
        const int k = P.p[i][2] % 50;
        // Kinds 0 to 9 are runs and those from 10 are passes, so a package with both ends at 3.
        if (k < 10) v |= 1;
        if (k > 9) v |= 2;
    }
    return static_cast<short>(v);
}

void fixforms() {
    for (int side = 0; side < 2; side++) {
        std::memset(orp[side], 0, sizeof orp[side]);
        std::memset(flookup[side], 0, sizeof flookup[side]);
        const tmtype& O = TEAMS[tmnum[side]];
        // Room for six full rows of different packages, the largest number the playbooks can hold.
        short seen[6 * MAXBOOK];
        int nseen = 0;
        for (int row = 0; row < 12; row++) {
            // Rows follow the down split: 0 to 8 are three downs each of situations 0 to 2, so row
            // 7 is long yardage, and rows 9 to 11 map to 3 to 5.
            const int s = row <= 8 ? row / 3 : row - 6;
            const int n = std::clamp<int>(O.playbk[s][0], 0, MAXBOOK);
            for (int k = 1; k <= n; k++) {
                const short pk = O.playbk[s][k];
                int id = 0;
                while (id < nseen && seen[id] != pk) id++;
                // Ids are given in order of first appearance, and a package keeps its id in all
                // rows. Its calls are thus counted together in ostats, whatever the situation.
                if (id == nseen) seen[nseen++] = pk;
                flookup[side][row][k - 1] = static_cast<short>(id);
                const int npk = TEAM_PKGS * NTEAMS + OFF_BUILTIN;
                if (orp[side][id] != 3 && pk >= 0 && pk < npk) orp[side][id] = setorp(orp[side][id], pk);
            }
        }
    }
    fixdforms();
}

// ---------------------------------------------------------------------------------------
// Names and lines.

int formcount(const byte* f, int tens) {
    switch (tens) {
        case 0:
        case 5: return 1;
        case 1: return f[0] == 0 || f[0] == 2 ? 0 : f[0] == 5 ? 2 : 1;
        // The division gives one fullback for sets 2 to 5 and two for set 6, the Power I.
        case 2: return (f[0] + 2) / 4;
        case 3: return 5 - f[2] - (f[0] + 1) / 2;
        case 4: return f[2];
        default: return 0;
    }
}

void getoformstr(int pk, char* str, int cap) {
    const byte* f = pkglist[pk].f;
    Text out(str, cap);
    if (f[3]) out.add("Shotgun-");
    out.add("%s", tablestr(BACKSET, 7, f[0]));
    if (f[2] == 0)
        out.add(", no TE");
    else if (f[2] == 2)
        out.add(", two TEs");
    // The side is named just when backs and tight ends leave room for a wide receiver.
    if ((f[0] + 1) / 2 + f[2] < 5) {
        if (f[1] == 1)
            out.add(", WR strong");
        else if (f[1] == 2)
            out.add(", WR weak");
    }
}

void getoplaystr(int pk, int pl, int roll, char* str, int full, int cap) {
    Text out(str, cap);
    const pkgtype& P = pkglist[pk];
    // The buffer was already emptied by Text, so an invalid play gives an empty string rather than
    // old text.
    if (!P.p || pl < 0 || pl >= P.np) return;
    const byte* f = P.f;
    const byte* p = P.p[pl];
    const int kind = p[2] % 50;
    switch (kind) {
        case PLAY_RUN:
        case PLAY_DRAW:
        case PLAY_MISDIR:
            addplayer(out, f, p[3]);
            out.add(" %s", tablestr(HOLELONG, 5, p[4]));
            if (kind == PLAY_DRAW) out.add(" (draw)");
            if (kind == PLAY_MISDIR) out.add(" (misdirection)");
            break;
        case PLAY_REVERSE:
            // The runner of a reverse is in the second pair, so bytes 5 and 6 are read instead of
            // 3 and 4.
            addplayer(out, f, p[5]);
            out.add(" %s (reverse)", tablestr(HOLELONG, 5, p[6]));
            break;
        case PLAY_OPTION:
            if (!full) {
                out.add(p[4] < 2 ? "strongside option" : p[4] == 2 ? "middle option" : "weakside option");
            } else {
                out.add("option: ");
                addassignments(out, f, p, HOLESHORT, 5);
            }
            break;
        case PLAY_SCREEN:
            out.add("%s screen", p[3] / 10 <= 5 ? CODEPOS[p[3] / 10] : "?");
            break;
        case PLAY_PASS:
        case PLAY_PLAYACTION:
            if (!full) {
                addplayer(out, f, p[3]);
                out.add(" %s%s", kind == PLAY_PLAYACTION ? "P-A " : "", tablestr(ROUTELONG, 11, p[4]));
            } else {
                if (kind == PLAY_PLAYACTION) out.add("P-A ");
                addassignments(out, f, p, ROUTESHORT, 11);
            }
            break;
        default:
            out.add("?");
            break;
    }
    if (kind >= PLAY_PASS) {
        if (roll == 3) out.add(" (roll strong)");
        if (roll == 4) out.add(" (roll weak)");
    }
    const int use = packed_tens(p[0]);
    // Use 2 is the normal case and goes unmentioned.
    if (full && use != 2) out.add(", %s", SCOREUSE[use]);
}

void oplayline(int pk, int pl, char* str, int cap) {
    Text out(str, cap);
    const pkgtype& P = pkglist[pk];
    if (!P.p || pl < 0 || pl >= P.np) return;
    const byte* p = P.p[pl];
    const int kind = p[2] % 50;
    static const char* const RUNKIND[5] = {"rush", "draw", "misd", "revr", "optn"};
    static const char* const PASSKIND[3] = {"pass", "p-ac", "scrn"};
    out.add("%s:", kind < 10 ? tablestr(RUNKIND, 5, kind) : tablestr(PASSKIND, 3, kind - 10));
    for (int b = 3; b <= 7; b += 2) {
        const int code = p[b];
        if (!code) continue;
        const int tens = code / 10;
        out.add(" %s", tens <= 5 ? LINEPOS[tens] : "?");
        // A lone player gets dashes where the number would stand, which keeps the columns aligned:
        // "rush: TB--SSwp" against "rush: TB1-SSwp".
        if (formcount(P.f, tens) == 1)
            out.add("--");
        else
            out.add("%d-", code % 10);
        out.add("%s", kind < 10 ? tablestr(HOLECODE, 5, p[b + 1]) : tablestr(ROUTECODE, 11, p[b + 1]));
    }
}

void register_oplay_lists() {
    // humanplay calls this before each menu, so repeated calls return early.
    static bool done = false;
    if (done) return;
    done = true;
    set_list_kind(LT_OBOOK + 0, {build_book<0>, book_text<0>, nullptr, nullptr, nullptr});
    set_list_kind(LT_OBOOK + 1, {build_book<1>, book_text<1>, nullptr, nullptr, nullptr});
    set_list_kind(LT_OBOOK + 2, {build_book<2>, book_text<2>, nullptr, nullptr, nullptr});
    set_list_kind(LT_OBOOK + 3, {build_book<3>, book_text<3>, nullptr, nullptr, nullptr});
    set_list_kind(LT_OBOOK + 4, {build_book<4>, book_text<4>, nullptr, nullptr, nullptr});
    set_list_kind(LT_OBOOK + 5, {build_book<5>, book_text<5>, nullptr, nullptr, nullptr});
    set_list_kind(LT_OPKGS, {build_pkgs_all, pkg_text, pkg_result, nullptr, nullptr});
    set_list_kind(LT_OWN_OPKGS, {build_pkgs_own, pkg_text, pkg_result, nullptr, nullptr});
    set_list_kind(LT_OPLAYS, {build_plays, play_text, nullptr, nullptr, nullptr});
}
