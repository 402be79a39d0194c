/*
 * Holds the coach's main screen and the preference screens below it, and saves and loads a team's
 * coaching options as a file. hcoach leads to the preference, player, play, position and file
 * screens, which edit TEAMS and PLAYERS directly. Many settings share bytes of the team record in
 * three parts, so the preference screens change them through set_digit. Player pickers fill the
 * global AVAIL list and then show it with menu2, so a list has to be used before the next one is
 * built. Loading checks a copy of the team record first and replaces the real one when the checks
 * have passed.
 */
#include "football/home/prefs.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/playergen.h"
#include "base/roster.h"
#include "base/rostercheck.h"
#include "base/savefile.h"
#include "football/aicoach.h"
#include "football/base/playfile.h"
#include "football/home/dpbedit.h"
#include "football/home/opbedit.h"
#include "football/home/positions.h"
#include "football/home/statscreens.h"
#include "football/playbook.h"

const char* const ofname[6] = {"Wishbone", "I", "Pro Set", "Run & Shoot", "Shotgun", "Spread"};
const char* const dfname[4] = {"4-3", "4-4", "3-4", "Nickel"};

// The options file is a dump of runs of the team record: their extents are the file format.
static_assert(offsetof(tmtype, bu) + sizeof(tmtype::bu) - offsetof(tmtype, level) == 323);
// This run stops one byte before the end of playrp, so that last byte is neither saved nor loaded.
static_assert(offsetof(tmtype, playrp) + sizeof(tmtype::playrp) - 1 - offsetof(tmtype, train) == 421);
// Both books are six rows of 26 shorts, 312 bytes each, so 624 leaves no room for anything between
// them and one read or write covers the two.
static_assert(offsetof(tmtype, dplaybk) + sizeof(tmtype::dplaybk) - offsetof(tmtype, playbk) == 624);
// The three returners take 6 bytes and the cornerback key follows at once, which is why 8 bytes
// from ret carry all four values.
static_assert(offsetof(tmtype, key) == offsetof(tmtype, ret) + 6);
static_assert(offsetof(tmtype, dkey2) == offsetof(tmtype, dkey1) + 2);
static_assert(sizeof(tmtype::roster) == 132);

namespace {

constexpr int PB_MAX = 25;  // packages one situation's playbook can hold

// The three parts of a packed setting byte.
enum Digit : int { ONES = 0, TENS = 1, HUND = 2 };

int digit_of(int v, int d) {
    return d == ONES ? packed_ones(v) : d == TENS ? packed_tens(v) : packed_hund4(v);
}

// Writes x into part d of b and keeps the other two parts.
void set_digit(byte& b, int d, int x) {
    // All three parts are taken out before one is replaced, since they share the byte: 137 is top
    // 2, tens 3, ones 7, and putting 1 into the tens part packs (2, 1, 7), which is 117. x has to
    // fit its part, 0..4 for the upper two and 0..9 for the ones.
    int h = packed_hund4(b), t = packed_tens(b), o = packed_ones(b);
    if (d == ONES) o = x;
    else if (d == TENS) t = x;
    else h = x;
    b = static_cast<byte>(packed(h, t, o));
}

const char* const POSSHORT[16] = {"QB", "TB", "FB",  "WR",  "TE", "C",  "OG", "OT",
                                  "SF", "CB", "ILB", "OLB", "DT", "DE", "PK", "PN"};
const char* const VAL5[] = {"1", "2", "3", "4", "5"};
const char* const YES_NO[] = {"Yes", "No"};

// Gives 0..4 for the shown 1..5; the screens add 1 again when they print the value.
int pick5() { return menu(5, VAL5) - 1; }

bool player_index(int p) { return p >= 0 && p < NPLAYERS + 65; }

const char* pname(int p) { return player_index(p) ? PLAYERS[p].name : "?"; }

// AVAIL = team's players at the given positions, in roster order.
void avail_of(int team, std::initializer_list<int> positions) {
    AVAIL[0] = 0;
    // Without an opponent the callers pass -1, which leaves an empty list instead of indexing
    // TEAMS with a negative number.
    if (team < 0) return;
    const tmtype& tm = TEAMS[team];
    for (int k = 1; k <= tm.roster[0]; k++) {
        const int p = tm.roster[k];
        for (int pos : positions)
            if (PLAYERS[p].pos == pos) AVAIL[++AVAIL[0]] = static_cast<short>(p);
    }
}

// Takes entry i (from 1) out and keeps the order of the rest, so a player already chosen is not
// offered in the next menu.
void avail_drop(int i) {
    for (int k = i; k < AVAIL[0]; k++) AVAIL[k] = AVAIL[k + 1];
    AVAIL[0]--;
}

// Injured players in columns 26 wide from row `top`, wrapping after row 21.
void show_injuries(int t, int top) {
    con_print("\nInjuries: ");
    const tmtype& tm = TEAMS[t];
    int y = top, x = 0, n = 0;
    for (int k = 1; k <= tm.roster[0]; k++) {
        const pltype& pl = PLAYERS[tm.roster[k]];
        if (pl.health == 0) continue;
        // A column that would run past the right edge ends the list, so further injured players
        // are not shown. From row 13 a column holds 9 names (rows 13 to 21), from row 4 it holds
        // 18.
        if (x + 26 > SCREEN_COLS) break;
        con_move(y, x);
        con_printf("%s (%s) %d games", pl.name, POSNAME[pl.pos < NPOS ? pl.pos : 0], pl.health);
        n++;
        if (++y > 21) {
            y = top;
            x += 26;
        }
    }
    if (n == 0) con_print("None");
}

// ---- Key DL of the offensive preferences ----
void keydl(int t, int b) {
    tmtype& tm = TEAMS[t];
    avail_of(b, {POS_DT, POS_DE});
    tm.dkey1 = -1;
    int h = menu2(LT_AVAIL, b, "Select lineman to key", 1, nullptr, nullptr);
    // Entry 1 is the way out, so h - 1 is the place in AVAIL. Leaving here clears both keys, and
    // with no opponent the list is empty and the result is the same.
    if (h <= 1 || h - 1 > AVAIL[0]) {
        tm.dkey1 = tm.dkey2 = -1;
        return;
    }
    tm.dkey1 = AVAIL[h - 1];
    // Dropping the first lineman keeps him from being keyed twice. Leaving the second menu keeps
    // the first key and stores -1 for the second.
    avail_drop(h - 1);
    h = menu2(LT_AVAIL, b, "Select second lineman to key", 1, nullptr, nullptr);
    tm.dkey2 = h <= 1 || h - 1 > AVAIL[0] ? -1 : AVAIL[h - 1];
}

// ---- Key WR of the defensive preferences ----
void keywr(int t, int b) {
    static const char* const KEYS[] = {"Strong WR", "Weak WR", "#1 WR", "specific plr"};
    tmtype& tm = TEAMS[t];
    const int c = menu(4, KEYS);
    // Negative values stand for a role and values from 0 up for a player index. The codes do not
    // follow the menu order: the second entry stores -3 and the third -2.
    if (c == 1) tm.key = -1;
    else if (c == 2) tm.key = -3;
    else if (c == 3) tm.key = -2;
    else {
        avail_of(b, {POS_WR});
        const int h = menu2(LT_AVAIL, b, "Select WR to key", 1, nullptr, nullptr);
        tm.key = h <= 1 || h - 1 > AVAIL[0] ? -1 : AVAIL[h - 1];
    }
}

// ---- the Players and Plays menus of the main screen ----
void players_menu(int t) {
    static const char* const ITEMS[] = {"Exit", "Offense", "Defense", "Demands"};
    for (;;) {
        con_clear();
        con_printf("%s:\n", TEAMS[t].name);
        const int c = menu(4, ITEMS);
        if (c == 1) return;
        if (c == 2) hchol(t);
        else if (c == 3) hchdl(t);
        else showdemands(t);
    }
}

void plays_menu(int t) {
    static const char* const ITEMS[] = {"Exit", "Offense", "Defense"};
    for (;;) {
        con_clear();
        con_printf("%s:\n", TEAMS[t].name);
        const int c = menu(3, ITEMS);
        if (c == 1) return;
        if (c == 2) book(t);
        else dbook(t);
    }
}

// The redshirt toggle of the specialists screen: the refusal text, or null when it is done.
const char* toggle_redshirt(int t, pltype& pl) {
    // A redshirt can be taken back without any condition; the tests below apply just to setting
    // one.
    if (pl.red & RED_SHIRT) {
        pl.red &= static_cast<byte>(~RED_SHIRT);
        return nullptr;
    }
    // The first test that fails supplies the message. At 19 the sanction bit in cheat decides, and
    // younger players pass both age tests.
    if (pl.age >= 20) return "Only freshmen and sophomores may redshirt\n\n";
    if (pl.age == 19 && (TEAMS[t].cheat & 0x80)) return "Only freshmen may redshirt on sanctioned teams\n\n";
    if (pl.red & RED_PLAYED) return "Player has already played this year\n\n";
    if (pl.red & RED_USED) return "Player has already redshirted a year\n\n";
    if ((pl.ptp & 8) || (pl.ptp & 7) == 4) return "Player will transfer if redshirted\n\n";
    pl.red |= RED_SHIRT;
    return nullptr;
}

// ---- options files ----

int save_team = -1;

bool put(std::FILE* f, const void* p, std::size_t n) { return std::fwrite(p, 1, n, f) == n; }

// Writes the blocks in the order load_options_data reads them: two identifying bytes, the roster,
// one specialty byte per player, then the runs of the team record. Apart from the specialties the
// size is fixed at 1514 bytes, so a roster of 53 makes 1567. The team comes from save_team because
// the callback receives nothing but the stream.
bool write_options(std::FILE* f) {
    const tmtype& tm = TEAMS[save_team];
    const byte head[2] = {OPT_KIND, OPT_SPORT};
    const int n = tm.roster[0] > 65 ? 65 : tm.roster[0];
    byte specs[65] = {};
    for (int k = 1; k <= n; k++) specs[k - 1] = PLAYERS[tm.roster[k]].spec;
    // The chain stops at the first short write and passes the failure on to atomic_write.
    return put(f, head, 2) && put(f, tm.roster, sizeof tm.roster) && put(f, specs, n) &&
           put(f, &tm.level, 323) && put(f, tm.train, 421) && put(f, tm.playbk, 624) &&
           put(f, tm.ret, 8) && put(f, &tm.dkey1, 4);
}

// The reason a playbook of team t is refused, written into why; false when it is fine.
bool bad_book(int t, const short (*bk)[26], int builtins, const char* side, char* why, std::size_t cap) {
    // Package numbers below B belong to the teams in blocks of TEAM_PKGS, and the built-in ones
    // start at B. Only the first bad entry is reported, and an empty book passes.
    const int B = TEAM_PKGS * NTEAMS;
    for (int s = 0; s < 6; s++) {
        const int n = bk[s][0];
        if (n < 0 || n > PB_MAX) {
            std::snprintf(why, cap, "%s playbook (%s) holds %d packages (at most %d)", side,
                          SITLONG[s], n, PB_MAX);
            return true;
        }
        for (int k = 1; k <= n; k++) {
            const int e = bk[s][k];
            // A team numbered NTEAMS or higher has no block of its own, so without the last test
            // its range would run into the built-in numbers.
            const bool own = e >= TEAM_PKGS * t && e < TEAM_PKGS * (t + 1) && t < NTEAMS;
            const bool builtin = e >= B && e < B + builtins;
            if (!own && !builtin) {
                std::snprintf(why, cap, "%s playbook (%s) entry %d is package %d, not one of this team's",
                              side, SITLONG[s], k, e);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The main screen.

void hcoach(int t, int b, int w) {
    static const char* const MAIN[] = {"Exit", "Prefs", "Players", "Plays", "Positions", "Load/Save", "Scout"};
    // An opponent number past the teams is treated as no opponent, which the screens below
    // recognise by b being negative.
    if (b >= TNTEAMS) b = -1;
    plsort(t);
    fixret(t);
    for (;;) {
        con_clear();
        con_printf("%s:\n", TEAMS[t].name);
        if (b >= 0) {
            const tmtype& o = TEAMS[b];
            con_print("Today's game is ");
            // HOME and appoll are read just for teams below NTEAMS, and the week has to be 0 to
            // 18. Where the place of the game is unknown or neither side is marked as home, the
            // text falls back to a plain "vs.".
            const bool day = w >= 0 && w <= 18 && t < NTEAMS && b < NTEAMS;
            if (day && HOME[t][w] == 1) con_print("home vs.");
            else if (day && HOME[b][w] == 1) con_print("at");
            else con_print("vs.");
            if (b < NTEAMS && appoll[b] > 0 && appoll[b] < 26) con_printf(" #%d", appoll[b]);
            con_printf(" %s (%d-%d)\n", o.name, o.rec[0][1], o.rec[0][2]);
            outtms(b);
        }
        show_injuries(t, b >= 0 ? 13 : 4);
        // Scout is the last entry and is left off without an opponent, so the default branch runs
        // with a valid b.
        const int c = menu(b >= 0 ? 7 : 6, MAIN);
        switch (c) {
        // The returners are checked again on the way out because the screens reached from here can
        // change positions and returners.
        case 1: fixret(t); return;
        case 2: hchp(t, b); break;
        case 3: players_menu(t); break;
        case 4: plays_menu(t); break;
        case 5: plpos(t, 0); break;
        case 6: fcoach(t, b); break;
        default: outtm(b); break;
        }
    }
}

void hchp(int t, int b) {
    static const char* const TOP[] = {"Exit", "Coaching", "Players"};
    static const char* const COACHING[] = {"Exit", "O Pref", "D Pref", "ST Pref", "Train"};
    static const char* const USE[] = {"Exit", "O Bench", "D Bench", "O Sides", "D Sides", "Specialsts", "Clear Spec"};
    tmtype& tm = TEAMS[t];
    for (;;) {
        con_clear();
        con_printf("%s: preferences\n\n", tm.name);
        con_print("Choose options:");
        const int c = menu(3, TOP);
        if (c == 1) return;
        // The inner loop repeats the chosen submenu with c unchanged; its break leads back to the
        // top menu, and Exit there ends the screen.
        for (;;) {
            con_clear();
            if (c == 2) {
                con_printf("%s: coaching preferences\n\n", tm.name);
                con_print("Choose options:");
                const int d = menu(5, COACHING);
                if (d == 1) break;
                if (d == 2) hcho(t, b);
                else if (d == 3) hchd(t, b);
                else if (d == 4) hchst(t);
                else hcht(t);
            } else {
                con_printf("%s: player use preferences\n\n", tm.name);
                con_print("Choose options:");
                const int d = menu(7, USE);
                if (d == 1) break;
                // The second argument picks the side of the ball: 0 for the offense, 1 for the
                // defense.
                if (d == 2 || d == 3) hchbu(t, d - 2);
                else if (d == 4 || d == 5) hchsides(t, d - 4);
                else if (d == 6) hchs(t);
                else
                    for (int k = 1; k <= tm.roster[0]; k++) PLAYERS[tm.roster[k]].spec = 0;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Offense, defense and special teams.

void hcho(int t, int b) {
    static const char* const ITEMS[] = {"Exit", "Form", "Aggrsn", "Rsk Ply", "Kneel", "4th dn", "2 pt", "Spike", "Key DL"};
    tmtype& tm = TEAMS[t];
    for (;;) {
        // The formation is stored from 1, as menu returns it, unlike the 0..4 settings. A stored
        // value outside 1..6 prints "?" and does not index ofname.
        const int form = packed_ones(tm.off);
        con_clear();
        con_printf("%s offensive preferences:\n\n", tm.name);
        con_printf("Formation: %s\n", form >= 1 && form <= 6 ? ofname[form - 1] : "?");
        con_printf("Aggression: %d\n", packed_hund4(tm.misc) + 1);
        con_printf("Risky plays: %d\n", packed_tens(tm.off) + 1);
        con_printf("Kneel on ball: %d\n", packed_hund4(tm.level) + 1);
        con_printf("4th down conversions: %d\n", packed_hund4(tm.off) + 1);
        con_printf("2 point conversions: %d\n", packed_hund4(tm.def) + 1);
        con_printf("Spiking ball: %d\n", packed_hund4(tm.zone) + 1);
        con_print("Key defensive linemen:");
        for (int k : {tm.dkey1, tm.dkey2})
            if (k >= 0) con_printf(" %d %s", k, pname(k));
        con_print("\nChoose options:");
        switch (menu(9, ITEMS)) {
        // The settings are spread over the parts of off, misc, level, def and zone, which also
        // hold defensive and special teams values. Writing a whole byte here would wipe those out.
        case 1: return;
        case 2: set_digit(tm.off, ONES, menu(6, ofname)); break;
        case 3: set_digit(tm.misc, HUND, pick5()); break;
        case 4: set_digit(tm.off, TENS, pick5()); break;
        case 5: set_digit(tm.level, HUND, pick5()); break;
        case 6: set_digit(tm.off, HUND, pick5()); break;
        case 7: set_digit(tm.def, HUND, pick5()); break;
        case 8: set_digit(tm.zone, HUND, pick5()); break;
        default: keydl(t, b); break;
        }
    }
}

void hchd(int t, int b) {
    static const char* const ITEMS[] = {"Exit", "Formation", "Aggressn", "Resrv W", "Resrv L", "Key WR"};
    tmtype& tm = TEAMS[t];
    for (;;) {
        const int form = packed_ones(tm.def);
        con_clear();
        con_printf("%s defensive preferences:\n\n", tm.name);
        con_printf("Formation: %s\n", form >= 1 && form <= 4 ? dfname[form - 1] : "?");
        con_printf("Aggression: %d\n", packed_ones(tm.misc) + 1);
        con_printf("Reserves in blowout win: %d\n", packed_tens(tm.coach) + 1);
        con_printf("Reserves in blowout loss: %d\n", packed_hund4(tm.coach) + 1);
        con_print("CB key on: ");
        // A key left on someone who is no longer a valid player or no longer a receiver falls back
        // to the strong receiver before it is printed. player_index is tested first so that
        // PLAYERS is not read out of range.
        if (tm.key >= 0 && !(player_index(tm.key) && PLAYERS[tm.key].fname >= 0 && PLAYERS[tm.key].pos == POS_WR))
            tm.key = -1;
        if (tm.key >= 0) con_printf("%d %s", tm.key, PLAYERS[tm.key].name);
        else if (tm.key == -3) con_print("weak WR");
        else if (tm.key == -2) con_print("#1 WR");
        else con_print("strong WR");
        con_print("\n\nChoose options:");
        // Keying a receiver needs an opponent's roster, so the last entry is hidden when b is
        // negative.
        switch (menu(b >= 0 ? 6 : 5, ITEMS)) {
        case 1: return;
        case 2: set_digit(tm.def, ONES, menu(4, dfname)); break;
        case 3: set_digit(tm.misc, ONES, pick5()); break;
        case 4: set_digit(tm.coach, TENS, pick5()); break;
        case 5: set_digit(tm.coach, HUND, pick5()); break;
        default: keywr(t, b); break;
        }
    }
}

void hchst(int team) {
    static const char* const ITEMS[] = {"Exit", "long FG", "Onside K", "Fake Punt", "Fake FG", "Fake PAT", "Run fake", "Returners"};
    static const char* const RETS[] = {"Punt returner: ", "Kickoff returner 1: ", "Kickoff returner 2: "};
    tmtype& tm = TEAMS[team];
    // The returners are put in order before the first display, since the stored ones may no longer
    // fit the roster.
    fixret(team);
    for (;;) {
        con_clear();
        con_printf("%s special teams preferences:\n\n", tm.name);
        con_printf("Low odds field goals: %d\n", packed_tens(tm.def) + 1);
        con_printf("Onside kick: %d\n", packed_tens(tm.level) + 1);
        con_printf("Fake punt: %d\n", packed_ones(tm.fake) + 1);
        con_printf("Fake FG: %d\n", packed_tens(tm.fake) + 1);
        con_printf("Fake PAT: %d\n", packed_hund4(tm.fake) + 1);
        con_printf("Run on fake: %d\n", packed_tens(tm.misc) + 1);
        for (int k = 0; k < 3; k++) {
            con_print(RETS[k]);
            if (tm.ret[k] >= 0) con_printf("%d %s\n", tm.ret[k], pname(tm.ret[k]));
            else con_print("none\n");
        }
        switch (menu(8, ITEMS)) {
        case 1: return;
        case 2: set_digit(tm.def, TENS, pick5()); break;
        case 3: set_digit(tm.level, TENS, pick5()); break;
        case 4: set_digit(tm.fake, ONES, pick5()); break;
        case 5: set_digit(tm.fake, TENS, pick5()); break;
        case 6: set_digit(tm.fake, HUND, pick5()); break;
        case 7: set_digit(tm.misc, TENS, pick5()); break;
        default: hchret(team); break;
        }
    }
}

void hchret(int team) {
    tmtype& tm = TEAMS[team];
    // Backs, receivers and tight ends are eligible. The same list serves for punts and kickoffs,
    // so one man can do both.
    avail_of(team, {POS_TB, POS_FB, POS_WR, POS_TE});
    int h = menu2(LT_AVAIL, team, "Select punt returner", 0, nullptr, nullptr);
    // These menus are called with 0 where the others pass 1 and have no leading exit entry, so h
    // is the place in AVAIL without subtracting 1. An answer outside the list keeps the present
    // returner.
    if (h >= 1 && h <= AVAIL[0]) tm.ret[0] = AVAIL[h];
    h = menu2(LT_AVAIL, team, "Select kickoff returner 1", 0, nullptr, nullptr);
    // Without a first kickoff returner the second is not asked for either, and both stay as they
    // are.
    if (h < 1 || h > AVAIL[0]) return;
    tm.ret[1] = AVAIL[h];
    // Removing the man just chosen keeps him out of the menu for the second kickoff spot.
    avail_drop(h);
    h = menu2(LT_AVAIL, team, "Select kickoff returner 2", 0, nullptr, nullptr);
    if (h >= 1 && h <= AVAIL[0]) tm.ret[2] = AVAIL[h];
}

// ---------------------------------------------------------------------------------------
// Training, bench use and sides.

void hcht(int team) {
    static const char* const ITEMS[] = {"Exit", "Pass O", "Rush O", "Pass D", "Rush D", "Condtn", "Films"};
    static const char* const VALUES[] = {"1", "2", "3", "4", "5", "6", "7", "8", "0"};
    tmtype& tm = TEAMS[team];
    for (;;) {
        con_clear();
        con_printf("%s training options:\n\n", tm.name);
        for (int k = 0; k < 6; k++) con_printf("%s: %d\n", ITEMS[k + 1], packed_ones(tm.train[k]));
        con_print("Choose options:");
        const int c = menu(7, ITEMS);
        if (c > 1) {
            const int v = menu(9, VALUES);
            // The ninth entry is shown as "0", while the first eight equal their own number. Just
            // the ones part of the training byte changes.
            set_digit(tm.train[c - 2], ONES, v == 9 ? 0 : v);
            continue;
        }
        // Conditioning and films (4 and 5) count towards both totals. Pass O 4, Rush O 3, Condtn 2
        // and Films 1 make 10 and pass; with Films at 2 the offense has 11 and Exit is refused.
        int o = 0, d = 0;
        for (int k : {0, 1, 4, 5}) o += packed_ones(tm.train[k]);
        for (int k : {2, 3, 4, 5}) d += packed_ones(tm.train[k]);
        // The limit is tested on leaving, not after each answer, so the coach may go over it for a
        // while as he shifts points from one item to another.
        if (o <= 10 && d <= 10) return;
        con_clear();
        if (o > 10) con_print("Too much offensive training (max 10)\n");
        if (d > 10) con_print("Too much defensive training (max 10)\n");
        con_print("\n");
        PAUSE();
    }
}

// Serves both the bench and the sides screen, which store one value of 0..4 per position in the
// same way: three positions to a byte, in bu or in sides.
static void bench_or_sides(int team, int x, bool sides) {
    static const char* const RUNSIDE[] = {"No pref", "#1 runner", "#1 blocker", "rested runner", "rested blocker"};
    static const char* const SIDE[] = {"No pref", "#1 strong", "#1 weak", "rested strong", "rested weak"};
    tmtype& tm = TEAMS[team];
    const int first = x ? POS_SF : POS_QB, last = x ? POS_DE : POS_OT;
    const int n = last - first + 1;
    const char* items[9] = {"Exit"};
    for (int c = first; c <= last; c++) items[c - first + 1] = POSSHORT[c];
    for (;;) {
        con_clear();
        con_printf(x ? "%s defensive bench use:\n\n" : "%s offensive bench use:\n\n", tm.name);
        for (int c = first; c <= last; c++) {
            // Position c is in byte c / 3, and c % 3 matches the Digit values. CB is 9, so it uses
            // the ones part of byte 3; DE is 13 and uses the tens part of byte 4.
            const int v = digit_of(sides ? tm.sides[c / 3] : tm.bu[c / 3], c % 3);
            con_printf("%s: ", POSSHORT[c]);
            if (!sides) con_printf("%d\n", v + 1);
            else con_printf("%s\n", (c == POS_TB || c == POS_FB ? RUNSIDE : SIDE)[v > 4 ? 4 : v]);
        }
        con_print("Choose position:");
        const int h = menu(n + 1, items);
        if (h == 1) return;
        // Entry 2 is the first position of the side, so on defense entry 3 gives 8 + 3 - 2 = 9,
        // the cornerbacks.
        const int c = first + h - 2;
        const int v = sides ? menu(5, c == POS_TB || c == POS_FB ? RUNSIDE : SIDE) - 1 : pick5();
        set_digit(sides ? tm.sides[c / 3] : tm.bu[c / 3], c % 3, v);
    }
}

void hchbu(int team, int x) { bench_or_sides(team, x, false); }
void hchsides(int team, int x) { bench_or_sides(team, x, true); }

// ---------------------------------------------------------------------------------------
// Specialists, redshirts, depth charts.

void hchs(int t) {
    static const char* const ITEMS[] = {"Exit", "Normal", "Short", "Long", "Red Zone", "Goal Line", "Hurry-Up", "Redshirt"};
    static const byte BITS[6] = {0x20, 0x01, 0x02, 0x04, 0x08, 0x10};
    MODE = 3;
    int ii = 1, mm = 1;
    for (;;) {
        tmtype& tm = TEAMS[t];
        const int h = menu2(LT_ROSTER, t, "Select player to change specialty/redshirt status for", 1, &ii, &mm);
        if (h <= 1) {
            // A nonzero redcheck keeps the coach in the screen, so redshirts it objects to have to
            // be settled before leaving.
            if (redcheck(t, 0)) continue;
            return;
        }
        if (h - 1 > tm.roster[0]) continue;
        pltype& pl = PLAYERS[tm.roster[h - 1]];
        con_clear();
        con_printf("%s\n", pl.name);
        const int c = menu(8, ITEMS);
        if (c == 1) continue;
        if (c <= 7) {
            // Each choice flips one bit, so a player can hold several specialties at once and
            // choosing the same one again removes it.
            pl.spec ^= BITS[c - 2];
            continue;
        }
        if (const char* no = toggle_redshirt(t, pl)) {
            con_clear();
            con_print(no);
            PAUSE();
        }
    }
}

void hchol(int team) {
    static const char* const ITEMS[] = {"Exit", "QB", "TB", "FB", "WR", "TE", "C", "OG", "OT"};
    // Mode 2 is what hchdl sets for defenders, so it is switched back before offensive players are
    // listed.
    if (MODE == 2) MODE = 1;
    for (;;) {
        con_clear();
        con_print("Select roster positions to switch:\n");
        const int c = menu(9, ITEMS);
        if (c == 1) return;
        // The entries after Exit are in position code order, which makes entry 2 the quarterbacks
        // with code 0.
        orderpos(team, c - 2, "Select order for players (top is #1)");
    }
}

void hchdl(int team) {
    static const char* const ITEMS[] = {"Exit", "SF", "CB", "ILB", "OLB", "DT", "DE", "PK", "PN"};
    for (;;) {
        con_clear();
        con_print("Select roster positions to switch:\n");
        const int c = menu(9, ITEMS);
        if (c == 1) return;
        // The eight entries run on from the safeties to the punters, codes 8 to 15, so the kickers
        // are ordered on this screen too.
        const int pos = POS_SF + c - 2;
        // The mode follows the chosen group: 2 for defenders and 3 for kickers and punters. A mode
        // other than 1, 2 or 3 is left alone.
        if (pos <= POS_DE && (MODE == 1 || MODE == 3)) MODE = 2;
        if (pos >= POS_PK && (MODE == 1 || MODE == 2)) MODE = 3;
        orderpos(team, pos, "Select order for players (top is #1)");
    }
}

void showdemands(int team) {
    const tmtype& tm = TEAMS[team];
    con_clear();
    con_print("Players demanding playing time:\n");
    for (int k = 1; k <= tm.roster[0]; k++) {
        const pltype& pl = PLAYERS[tm.roster[k]];
        // Bit 8 marks the demand, and players whose lower three bits are 4 are left out. The
        // position is checked against NPOS before it picks a name.
        if ((pl.ptp & 8) && (pl.ptp & 7) != 4) con_printf("%s (%s)\n", pl.name, POSNAME[pl.pos < NPOS ? pl.pos : 0]);
    }
    PAUSE();
}

// ---------------------------------------------------------------------------------------
// Options files.

const char* optname_fault(const char* name) {
    static const char* const OWN[] = {"tolvar.dat", "teaminfo.dat", "teaminfo.txt", "datafile",
                                      "usrplays",   "plays",        "namefile",     "champs.txt",
                                      "cawards.txt", "pawards.txt", "fame.txt",     "playlog.txt",
                                      "grads",      "savegrad"};
    const std::size_t len = std::strlen(name);
    if (len == 0) return "No filename entered\n";
    if (len > 12) return "Filename too long\n";
    for (std::size_t i = 0; i < len; i++) {
        // The cast matters because isalnum is undefined for negative char values. Slashes and
        // colons fail the test, so the name cannot contain a directory.
        const unsigned char ch = static_cast<unsigned char>(name[i]);
        if (ch != '.' && !std::isalnum(ch) && ch != '-' && ch != '_')
            return "Filename may hold only letters, digits, \"-\", \"_\" and one period\n";
    }
    int dot = -1;
    for (std::size_t i = 0; i < len; i++) {
        if (name[i] != '.') continue;
        if (dot >= 0) return "Filename has two periods\n";
        dot = static_cast<int>(i);
    }
    const int base = dot < 0 ? static_cast<int>(len) : dot;
    if (base == 0) return "Filename has no name before the period\n";
    // The total length alone does not settle this: "abcdefghi.c" has 11 characters but a base of
    // 9.
    if (base > 8) return "Filename base too long\n";
    if (dot >= 0 && len - dot - 1 == 0) return "Filename has no extension after the period\n";
    if (dot >= 0 && len - dot - 1 >= 4) return "Filename extension too long\n";
    // Twelve characters and the terminator fill this buffer exactly; the loop runs to i == len to
    // copy the terminator. Lower case makes "GRADS" match the reserved "grads".
    char low[13];
    for (std::size_t i = 0; i <= len; i++) low[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    bool own = false;
    for (const char* f : OWN) own = own || std::strcmp(low, f) == 0;
    // Season statistics "yearNNNN.*" and schedule files "sched.*".
    if (base == 8 && std::strncmp(low, "year", 4) == 0 && std::isdigit(static_cast<unsigned char>(low[4])) &&
        std::isdigit(static_cast<unsigned char>(low[5])) && std::isdigit(static_cast<unsigned char>(low[6])) &&
        std::isdigit(static_cast<unsigned char>(low[7])))
        own = true;
    // For these two families the base alone decides, so "sched" is refused with any extension or
    // none, and so is "year1234".
    if (base == 5 && std::strncmp(low, "sched", 5) == 0) own = true;
    if (own) return "Filename is one of the league's own files\n";
    return nullptr;
}

bool save_options(int t, const char* path) {
    // atomic_write calls write_options with just the stream, so the team number has to be set
    // before the call. It goes back to -1 afterwards.
    save_team = t;
    const bool ok = atomic_write(path, write_options);
    save_team = -1;
    return ok;
}

int load_options_data(int t, const byte* data, std::size_t n, char* why, std::size_t cap) {
    if (cap) why[0] = '\0';
    // The length is tested before each byte is read, so an empty file is reported as not being an
    // options file.
    if (n < 1 || data[0] != OPT_KIND) return OPT_NOT_OPTIONS;
    if (n < 2 || data[1] != OPT_SPORT) return OPT_WRONG_SPORT;
    std::size_t at = 2;
    bool whole = true;  // every block read so far was there in full
    // Copies the next k bytes to dst, or skips them when dst is null. Once a block is short, whole
    // stays false and later calls copy nothing, so a block is taken in full or not at all and the
    // settings after the cut keep their current values.
    auto take = [&](void* dst, std::size_t k) {
        whole = whole && n - at >= k;
        if (!whole) return false;
        if (dst) std::memcpy(dst, data + at, k);
        at += k;
        return true;
    };

    const tmtype& cur = TEAMS[t];
    tmtype nt = cur;  // everything is checked on this copy before the team takes it over
    ushort fr[66];
    byte specs[65];
    // A file that ends inside the roster changes nothing but still counts as loaded, with the
    // reason in why.
    if (!take(fr, sizeof fr)) {
        std::snprintf(why, cap, "the file ends after %zu bytes; later settings were kept", n);
        return OPT_LOADED;
    }
    const int count = fr[0];
    // This has to come before the loop and the reading of specs, because both arrays are sized for
    // 65 players.
    if (count > 65) {
        std::snprintf(why, cap, "roster count %d (at most 65)", count);
        return OPT_BAD_VALUE;
    }
    // The same players: as many, each on the team, none listed twice.
    bool same = count == cur.roster[0];
    bool seen[66] = {};
    for (int k = 1; k <= count && same; k++) {
        // With equal counts, finding each listed player on the team and no slot twice means the
        // file holds the same players in another order at most. One mismatch ends the search.
        const int slot = bfindpl(t, fr[k]);
        same = slot > 0 && !seen[slot];
        if (same) seen[slot] = true;
    }
    bool got_specs = false, got_rest = false, got_keys = false;
    if (same) {
        for (int k = 1; k <= count; k++) nt.roster[k] = fr[k];
        // Specialties belong to the player records and not to the team copy, so they wait in specs
        // until the checks are through.
        got_specs = take(specs, count);
        byte blk[323];
        if (take(blk, sizeof blk)) {
            std::memcpy(&nt.level, blk, sizeof blk);
            // The ones part of level stays the team's own; the file supplies just the two upper
            // parts, the kneeling and onside kick settings.
            nt.level = static_cast<byte>(packed(packed_hund4(nt.level), packed_tens(nt.level), packed_ones(cur.level)));
        }
    } else {
        // With other players the roster order and specialties are not used, but their bytes still
        // have to be passed over to reach the next block.
        take(nullptr, count);
        byte blk[318];
        if (take(blk, sizeof blk)) {
            std::memcpy(&nt.level, blk, sizeof blk);
            nt.level = static_cast<byte>(packed(packed_hund4(nt.level), packed_tens(nt.level), packed_ones(cur.level)));
        }
        // The 323-byte run ends with the bench settings. They are skipped here, so the team keeps
        // its own along with its own players.
        take(nullptr, sizeof nt.bu);
    }
    const bool got5 = whole;
    take(nt.train, 421);
    // oldrp keeps its current value whatever the file holds.
    nt.oldrp = cur.oldrp;
    const bool got6 = whole;
    take(nt.playbk, 624);
    const bool got7 = whole;
    // Returners and keys are player numbers, so they are read just for the same roster. Otherwise
    // the bytes are ignored and the current choices stay.
    if (same) {
        take(nt.ret, 8);
        got_rest = whole;
        take(&nt.dkey1, 4);
        got_keys = whole;
    }
    (void)got6;

    // Every value that indexes a table is checked before anything changes.
    if (got5) {
        // The parts are tested only if their block arrived in full; otherwise they are still the
        // team's current values and a short file would be blamed for them.
        const int of = packed_ones(nt.off), df = packed_ones(nt.def);
        if (of < 1 || of > 6) {
            std::snprintf(why, cap, "offensive formation %d (1 to 6)", of);
            return OPT_BAD_VALUE;
        }
        if (df < 1 || df > 5) {
            std::snprintf(why, cap, "defensive formation %d (1 to 5)", df);
            return OPT_BAD_VALUE;
        }
    }
    // Both books come from one 624-byte block, so one flag covers them. An entry from another
    // team's block is refused, because package numbers include the team.
    if (got7 && (bad_book(t, nt.playbk, OFF_BUILTIN, "offensive", why, cap) ||
                 bad_book(t, nt.dplaybk, DEF_BUILTIN, "defensive", why, cap)))
        return OPT_BAD_VALUE;
    if (got_rest) {
        for (int k = 0; k < 3; k++)
            if (nt.ret[k] != -1 && !player_index(nt.ret[k])) {
                std::snprintf(why, cap, "returner %d is player %d, no such player", k + 1, nt.ret[k]);
                return OPT_BAD_VALUE;
            }
        // -1, -2 and -3 are the receiver roles that keywr stores, and from 0 up the key must be a
        // player number.
        if (nt.key < -3 || (nt.key >= 0 && !player_index(nt.key))) {
            std::snprintf(why, cap, "cornerback key %d", nt.key);
            return OPT_BAD_VALUE;
        }
    }
    if (got_keys)
        for (int k : {nt.dkey1, nt.dkey2})
            if (k != -1 && !player_index(k)) {
                std::snprintf(why, cap, "keyed lineman %d, no such player", k);
                return OPT_BAD_VALUE;
            }

    // Up to here neither TEAMS nor PLAYERS has been changed, so a refused file leaves the team as
    // it was.
    TEAMS[t] = nt;
    if (got_specs)
        for (int k = 1; k <= count; k++) PLAYERS[fr[k]].spec = specs[k - 1];
    if (same) plsort(t);  // positions may have changed since the file was saved
    fixret(t);
    // A file cut short after the roster still loads what arrived complete, and the caller gets a
    // note along with the success code.
    if (!whole) std::snprintf(why, cap, "the file ends after %zu bytes; later settings were kept", n);
    return same ? OPT_LOADED : OPT_LOADED_OTHER;
}

int load_options(int t, const char* path, char* why, std::size_t cap) {
    if (cap) why[0] = '\0';
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return OPT_CANNOT_READ;
    // The buffer is static and so is overwritten by the next load. A file longer than OPT_MAX_SIZE
    // is read up to that size and the rest is ignored.
    static byte buf[OPT_MAX_SIZE];
    const std::size_t n = std::fread(buf, 1, sizeof buf, f);
    // fread returns a short count both at the end of the file and on an error. ferror tells them
    // apart, so a failed read is not taken for a short file.
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return OPT_CANNOT_READ;
    return load_options_data(t, buf, n, why, cap);
}

void fcoach(int t, int b) {
    static const char* const ITEMS[] = {"Exit", "Load Options", "Save Options", "Auto-Coach"};
    con_clear();
    con_printf("%s:\n\n", TEAMS[t].name);
    const int c = menu(4, ITEMS);
    if (c == 1) return;
    // Auto-Coach needs no file name, so it is handled first. It overwrites the current settings,
    // hence the question before it runs.
    if (c == 4) {
        con_clear();
        con_print("This will erase all coaching settings that you have entered.  Continue?");
        if (menu(2, YES_NO) == 1) aicoach(t, b, 1);
        return;
    }
    char name[80];
    editname(name, 79, "filename");
    // An empty name cancels without a message; a name that breaks a rule is explained before the
    // screen closes.
    if (!name[0]) return;
    if (const char* fault = optname_fault(name)) {
        con_clear();
        con_print(fault);
        PAUSE();
        return;
    }
    if (c == 3) {
        bool existed = false;
        // Opening the file for reading tests whether it exists without changing it. The answer
        // leads to the overwrite question and, if saving fails, to the line about the earlier
        // file.
        if (std::FILE* f = std::fopen(name, "rb")) {
            std::fclose(f);
            existed = true;
            con_clear();
            con_printf("%s exists.  Overwrite?", name);
            if (menu(2, YES_NO) == 2) return;
        }
        if (!save_options(t, name)) {
            con_clear();
            con_printf("Cannot write file \"%s\"\n", name);
            if (existed) con_print("The earlier file was kept\n");
            PAUSE();
        }
        return;
    }
    char why[160];
    const int r = load_options(t, name, why, sizeof why);
    con_clear();
    switch (r) {
    case OPT_CANNOT_READ: con_printf("Cannot read file \"%s\"\n", name); break;
    case OPT_NOT_OPTIONS: con_print("File is not a coaching options file\n"); break;
    case OPT_WRONG_SPORT: con_print("Options file is from the wrong sport\n"); break;
    case OPT_BAD_VALUE: con_printf("Options file not loaded: %s\n", why); break;
    case OPT_LOADED_OTHER: con_print("Players are different; ignoring roster order and depth charts\n"); break;
    default:
        // A complete load stays silent. A load that ended early goes on to the note below, so the
        // coach learns that later settings were kept.
        if (!why[0]) return;  // loaded in full: nothing to say
        break;
    }
    // OPT_BAD_VALUE has already printed why in its own message. The comparison depends on the
    // numeric order of the result codes, so renumbering them changes which results get the note.
    if (r <= OPT_LOADED_OTHER && why[0]) con_printf("Note: %s\n", why);
    PAUSE();
}
