/*
 * Shows the day's newspaper on the console and lets the reader page through scores, box scores,
 * leaders, rankings, lines, records and coaches. shownews runs the menus and calls the screen for
 * the choice made; a screen draws, waits for a key and returns to its menu. The screens read the
 * global tables that the game day left behind. Games are numbered from 1 to CG, while GMS, ISTAT,
 * TBOX and XSTR are indexed from 0, so g - 1 appears at each access. fixscrn can also add scores
 * one at a time while the day is still being played.
 */
#include "home/newspaper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/savefile.h"
#include "endseason.h"
#include "gameday.h"
#include "football/base/statfiles.h"
#include "football/base/statlines.h"
#include "football/col/bowls.h"
#include "football/col/postseason.h"
#include "football/col/records.h"
#include "football/home/statscreens.h"
#include "rankings.h"

namespace {

// ---- menus ----
const char* const FRONT[] = {"Continue", "Page 2", "Page 3", "Page 4", "Quit"};
// The position in a menu array, counted from 1, is the number that the code handling the choice
// compares against, and the entry count is written out in the menu() call. Adding or moving an
// entry means changing both.
const char* const PAGE2[] = {"Exit", "Standings", "Your Box", "Players of Day", "Leaders"};
const char* const PAGE3[] = {"Exit", "Scores", "Box Scores", "Season Stats", "Analysis"};
const char* const PAGE4[] = {"Exit", "Schedules", "Ratings", "Lines", "Info"};
const char* const BOXMENU[] = {"Exit", "Previous Game", "Next Game", "Individual Stats"};
const char* const INFOMENU[] = {"Exit",    "Bowls",   "Champs",    "P Awards",
                                "C Awards", "Records", "Hall Fame", "Coaches"};

constexpr int PER_COL = 20;   // score and line entries in one column
// Two columns of PER_COL. column_entry wraps its place at this number, so callers must start a
// fresh screen at its multiples or new entries overwrite old ones.
constexpr int PER_SCREEN = 40;
constexpr int WAIT_ROW = 22;  // the row of key waits under a column screen
constexpr int COL_WIDTH = 39; // a score or line entry stays inside its column

// Called when the reader quits; true means the league was saved. It is not null, because
// set_news_saver puts save_league back when given null.
bool (*news_saver)() = save_league;

void wait_key() {
    con_move(WAIT_ROW, 0);
    PAUSE();
}

// Index in the schedule tables of a team of the day's games; -1 for a team outside the league.
int league_row(int t) { return leagueteam(t) ? t : -1; }

// The schedule tables are read for days 0 to 18 and league rows; anything else counts as not at
// home. The row test comes first, so HOME is not indexed with -1.
bool at_home(int t, int w) {
    const int r = league_row(t);
    return r >= 0 && w >= 0 && w <= 18 && HOME[r][w] == 1;
}

bool user_team(int t) { return t >= 0 && t < TNTEAMS && GM[t] != 0; }

// Reads the flag from the first team's row; a first team outside the league has no row and gives
// false.
bool exhibition(const daygame& d) {
    return leagueteam(d.tm[0]) && SWEEK >= 0 && SWEEK <= 18 && EXH[d.tm[0]][SWEEK] != 0;
}

// Prints an entry of a two-column screen at place k (0-based on the screen), cut to its column.
void column_entry(int k, const std::string& text, bool bold) {
    // Place 25 gives row 25 % 20 + 2 = 7 in the right-hand column at 40. Place 45 gives row 7
    // again but column 0, on the next screen.
    con_move(k % PER_COL + 2, 40 * ((k % PER_SCREEN) / PER_COL));
    if (bold) con_bold(true);
    // The cut at 39 characters leaves a blank between a full left entry and the right column at
    // 40.
    con_print(text.substr(0, COL_WIDTH));
    if (bold) con_bold(false);
}

// The score line of game g (1-based).
std::string score_line(int g) {
    const daygame& d = GMS[g - 1];
    std::string s;
    char buf[64];
    for (int side = 0; side < 2; side++) {
        const int t = d.tm[side];
        if (at_home(t, SWEEK)) s += "at ";
        std::snprintf(buf, sizeof buf, side == 0 ? "%s %d, " : "%s %d",
                      t >= 0 && t < TNTEAMS ? TEAMS[t].name : "?", d.ts[side]);
        s += buf;
    }
    return s;
}

void draw_score(int g) {
    const daygame& d = GMS[g - 1];
    column_entry(g - 1, score_line(g), user_team(d.tm[0]) || user_team(d.tm[1]));
}

// ---- box scores ----

// The box-score menu over a list of games (1-based game numbers in list[0..n-1]).
void boxloop(const int* list, int n) {
    if (n <= 0) return;
    int i = 0;
    for (;;) {
        showtbox(list[i]);
        switch (menu(4, BOXMENU)) {
            case 1: return;
            case 2: i = std::max(0, i - 1); break;
            case 3: i = std::min(n - 1, i + 1); break;
            case 4: show1box(list[i]); break;
        }
    }
}

// ---- leaders, ratings, lines ----

void rankings_header() {
    // The column widths here mirror the formats in showranks: 14 for the name, 5 for wins and
    // losses, 7 for the schedule, 11 for each of the three rank and rating pairs, 5 for the poll.
    // Change the two together or the table goes out of line.
    con_clear();
    con_print("Current Rankings\n\n");
    con_print("              ");
    con_print("     ");
    con_print("  Sched");
    for (const char* name : {" Win/Loss ", "Score Diff", "   RPI    "}) con_printf(" %10s", name);
    con_print(" Poll\n");
    con_print("Team          ");
    con_print(" W  L");
    con_print("   Str ");
    for (int k = 0; k < 3; k++) con_print(" Rnk Rating");
    con_print("  Rnk\n");
}

void picks_header(int d) {
    con_clear();
    con_bold(true);
    if (d <= 0)
        con_printf("Preseason Game Day %d Picks", d);
    else if (d <= 13)
        con_printf("Game Day %d Picks", d);
    else if (d == 15)
        con_print("Bowl Game Picks");
    else
        con_print("Championship Game Picks");
    con_bold(false);
    // The averages are printed 2 below their stored values, the same 2 per mean that picks takes
    // off in its scale. Adding 0.5 before the cast rounds the percentage: 0.586 gives 59.1, shown
    // as 59.
    con_printf(" home avg: %3.1f, road avg: %3.1f, neutral avg: %3.1f, home wins %d%%\n",
               mean[1] - 2, mean[0] - 2, mean[2] - 2, static_cast<int>(100 * HWP + 0.5));
}

// "at " and "#n " before a team of a line.
std::string pick_team(int t, int d, bool favourite, int points) {
    std::string s;
    char buf[48];
    if (at_home(t, d)) s += "at ";
    if (leagueteam(t) && appoll[t] >= 1 && appoll[t] < 26) {
        std::snprintf(buf, sizeof buf, "#%d ", appoll[t]);
        s += buf;
    }
    if (favourite)
        std::snprintf(buf, sizeof buf, "%s -%d ", TEAMS[t].cname, points);
    else
        std::snprintf(buf, sizeof buf, "%s", TEAMS[t].cname);
    s += buf;
    return s;
}

// ---- records ----

void record_holder(const rectype& r) {
    // The precisions stop the reading after 12 and 4 characters, so a field filled to its last
    // byte needs no terminator.
    con_printf(" %.12s (%.4s), Year %d\n", r.name, r.team, r.year);
}

// Declared ahead because game_records uses it before its definition.
const char* league_name(int l);

// list selects the set within the league's grecs: sshowrecs passes 0 for this season's game
// records and 1 for the single-game records.
void game_records(int l, int list, const char* title) {
    con_clear();
    con_printf("%s %s\n", league_name(l), title);
    for (int n = 0; n < 21; n++) {
        const grectype& g = grecs[l][list][n];
        con_printf("%s:%4d %.49s\n", GRECNAME[n], g.rec, g.str);
    }
    PAUSE();
}

// One league's name: LNAME holds one element; every league shares it.
const char* league_name(int l) {
    (void)l;
    return LNAME[0];
}

}  // namespace

void set_news_saver(bool (*save)()) { news_saver = save ? save : save_league; }

// addnews keeps nws sorted, so the highest-rated headline comes out on top. This draws the page
// without its menu; shownews adds that after the call.
void news() {
    con_clear();
    con_printf("FOOTBALL WEEK\nvol. %d\n\n", SWEEK);
    if (nnws <= 0)
        con_print("Slow news day...\n");
    else
        for (int i = 1; i <= std::min<int>(nnws, MAXNEWS); i++) con_printf("%.79s\n", nws[i].news);
    // The contents end on row 21: the menu takes row 22.
    con_move(16, 0);
    con_print("Inside:\n");
    con_print("Page 2                  Page 3                    Page 4\n");
    con_print("Current Standings       Today's Scores            Team Schedules\n");
    con_print("Your Box Scores         Box Scores                Rankings\n");
    con_print("Players of the Day      Season Stats");
    // Lines are for the next day, SWEEK + 1, and the schedule ends at day 18, so the entry goes
    // after day 17. shownews tests the same limit before it calls picks.
    if (SWEEK <= 17) con_print("              Lines");
    con_print("\n");
    con_print("Individual Leaders      Analysis                  Info\n");
}

// Each page runs its own loop until Exit, then the front page is drawn again; Continue or a
// successful Quit leaves the paper. A choice whose condition fails, such as box scores with CG at
// 0, simply redraws the page's menu.
void shownews() {
    // The leaders and the analysis are worked out at the first request and reused for the rest of
    // this visit. The flags are local, so the next paper computes them afresh.
    bool leaders = false, anal_done = false;
    int sii = 1, smm = 1, hii = 1, hmm = 1;  // the team lists keep their place between choices
    for (;;) {
        news();
        const int c = menu(5, FRONT);
        if (c == 1) break;
        if (c == 5) {
            // QUIT is set after the save has succeeded. If the save fails, the message is shown
            // and the loop goes on, so the reader can try again or continue playing. The return
            // skips the savestats at the end, which this branch has already called.
            if (news_saver()) {
                QUIT = 1;
                savestats();
                return;
            }
            con_clear();
            con_print("The league could not be saved; the game goes on.\n");
            con_move(WAIT_ROW, 0);
            PAUSE();
            continue;
        }
        if (c == 2) {
            for (;;) {
                con_clear();
                con_print("Page 2: Select section to read.\n");
                const int s = menu(5, PAGE2);
                if (s == 1) break;
                if (s == 2) showrecs();
                if (s == 3 && CG > 0) showhbox();
                if (s == 4 && CG > 0) getwbest();
                if (s == 5) {
                    if (!leaders) getbest(-1);
                    leaders = true;
                    showbest();
                }
            }
        } else if (c == 3) {
            for (;;) {
                con_clear();
                con_print("Page 3: Select section to read.\n");
                const int s = menu(5, PAGE3);
                if (s == 1) break;
                if (s == 2 && CG > 0) {
                    fixscrn(1);
                    wait_key();
                }
                if (s == 3 && CG > 0) showbox();
                if (s == 4) {
                    for (;;) {
                        // A result below 2 leaves the list; from there on the team index is h - 2,
                        // so 2 means team 0.
                        const int h = menu2(LT_TEAMS, -1, "Select team for stats", 1, &sii, &smm);
                        if (h < 2) break;
                        outtm(h - 2);
                    }
                }
                if (s == 5) {
                    if (!anal_done) getanal();
                    anal_done = true;
                    analysis();
                }
            }
        } else if (c == 4) {
            for (;;) {
                con_clear();
                con_print("Page 4: Select section to read.\n");
                const int s = menu(5, PAGE4);
                if (s == 1) break;
                if (s == 2) {
                    for (;;) {
                        const int h =
                            menu2(LT_TEAMS, -1, "Select team for schedule", 1, &hii, &hmm);
                        if (h < 2) break;
                        char title[64];
                        std::snprintf(title, sizeof title, "Schedule for %s:", TEAMS[h - 2].name);
                        menu2(LT_SCHEDULE, h - 2, title, 0, nullptr, nullptr);
                    }
                }
                if (s == 3) showranks();
                if (s == 4 && SWEEK <= 17) picks();
                if (s == 5) showstuff();
            }
        }
    }
    // Reached through Continue. QUIT may already be 1 from elsewhere, and then the statistics are
    // saved here.
    if (QUIT == 1) savestats();
}

// Clears the screen and writes the title in row 0; the score entries start at row 2. Days 15, 16
// and 17 all fall to the last branch, the bowl games.
void nfixscrn() {
    con_clear();
    con_bold(true);
    if (SWEEK < 1)
        con_printf("Preseason Game Day %d\n", SWEEK);
    else if (SWEEK <= 13)
        con_printf("Game Day %d\n", SWEEK);
    else if (SWEEK == 14)
        con_print("Conference Championship Games\n");
    else if (SWEEK == 18)
        con_print("Tournament Championships\n");
    else
        con_print("Bowl Games\n");
    con_bold(false);
}

// With all set, the whole day is drawn from game 1. Otherwise the latest game, CG, is added to
// what is already on the screen, so the title must have been drawn before and the calls must come
// once per game. With no games yet, all still draws the title.
void fixscrn(int all) {
    if (CG <= 0) {
        if (all) nfixscrn();
        return;
    }
    if (!all) {
        // Game 41 is the first of a second screen: (41 - 1) % 40 is 0, so the reader gets a key
        // wait before the 40 scores are cleared.
        if (CG > 1 && (CG - 1) % PER_SCREEN == 0) {
            wait_key();
            nfixscrn();
        }
        draw_score(CG);
        con_refresh();
        return;
    }
    nfixscrn();
    for (int g = 1; g <= CG; g++) {
        if (g > 1 && (g - 1) % PER_SCREEN == 0) {
            wait_key();
            nfixscrn();
        }
        draw_score(g);
    }
    con_refresh();
}

// Prints the score, the points by period and the team statistics, and returns without a key wait
// because boxloop puts its menu below. A number outside 1 to CG draws nothing.
void showtbox(int g) {
    if (g < 1 || g > CG) return;
    const daygame& d = GMS[g - 1];
    con_clear();
    for (int side = 0; side < 2; side++) {
        const int t = d.tm[side];
        if (at_home(t, SWEEK)) con_print("at ");
        if (side == 0)
            con_printf("%s: %d, ", TEAMS[t].name, d.ts[0]);
        else
            con_printf("%s: %d%.7s", TEAMS[t].name, d.ts[1], XSTR[g - 1]);
    }
    if (exhibition(d)) con_print(" (exhibition)");
    con_print("\n");
    con_print("\nName           1  2  3  4 OT\n");
    for (int side = 0; side < 2; side++) {
        con_printf("%-13s", TEAMS[d.tm[side]].name);
        // Entries 0 to 4 are the four quarters and overtime; entry 5, printed one place wider, is
        // the total.
        for (int k = 0; k < 5; k++) con_printf("%3d", ISTAT[g - 1][side][k]);
        con_printf("%4d\n", ISTAT[g - 1][side][5]);
    }
    con_printf("\nName         %s\n", HDR_TEAM);
    for (int side = 0; side < 2; side++) {
        char buf[STATLINE_LEN];
        short n = 0;
        tstat_outpt(buf, &n, TBOX[g - 1][side], 0);
        con_printf("%-13s", TEAMS[d.tm[side]].name);
        // tstat_outpt reports the length in n, and the view is built from it, so the text is not
        // searched for a terminator.
        con_print(std::string_view(buf, static_cast<size_t>(n)));
    }
}

void showbox() {
    std::vector<int> list;
    for (int g = 1; g <= CG; g++) list.push_back(g);
    boxloop(list.data(), static_cast<int>(list.size()));
}

// The list of the user teams' games is made again at every visit: the day may have changed.
void showhbox() {
    std::vector<int> list;
    for (int g = 1; g <= CG; g++) {
        const daygame& d = GMS[g - 1];
        if (user_team(d.tm[0]) || user_team(d.tm[1])) list.push_back(g);
    }
    boxloop(list.data(), static_cast<int>(list.size()));
}

// Reads bestn, bestt and best, which getbest must have filled; shownews sees to that before the
// first call. A negative player index is an empty place: its number is printed with blanks and no
// value.
void showbest() {
    for (int i = 0; i < 16; i++) {
        con_clear();
        con_printf("Individual Leaders: %s\n\n", RECNAME[i]);
        for (int j = 0; j < 10; j++) {
            const int p = bestn[i][j], t = bestt[i][j];
            con_printf("%2d %-12s %-4s ", j + 1, p >= 0 ? PLAYERS[p].name : "",
                       t >= 0 && t < TNTEAMS ? TEAMS[t].cname : "");
            if (p >= 0) showrec(i, best[i][j]);
            con_print("\n");
        }
        con_print("\n");
        PAUSE();
    }
}

void showranks() {
    const int n = std::min<int>(25, NTEAMS);
    for (int k = 0; k < n; k++) {
        // Sixteen teams fit under the header, so 25 teams take two screens, of 16 and 9. The wait
        // comes before the header, which clears the screen, and is left out for the first one.
        if (k % 16 == 0) {
            if (k > 0) wait_key();
            rankings_header();
        }
        const int t = RANKS[k];
        const tmtype& tm = TEAMS[t];
        con_printf("%-13s ", tm.name);
        con_printf("%2d %2d", tm.rec[0][1], tm.rec[0][2]);
        con_printf("%7.3f", ss[t]);
        con_printf(" %3d %6.3f", rlist[t][1], ranks[t][1]);
        con_printf(" %3d %6.3f", rlist[t][2], ranks[t][2]);
        con_printf(" %3d %6.4f", rlist[t][3], ranks[t][3]);
        con_printf(" %4d\n", appoll[t]);
    }
    wait_key();
    bcs(1, 0, nullptr);
}

// Goes through the next day's schedule and turns the difference in rank, corrected for home field,
// into points. Day 18 is the last column, so after it there is nothing to show.
void picks() {
    const int d = SWEEK + 1;
    if (d < 0 || d > 18) return;
    picks_header(d);
    // Converts a difference of 1 into points. Means of 13 and 15 with avsc 8 give sqrt(24 / 8 + 1)
    // = 2, and 2 * 8 * 1.414 is about 22.6. The max keeps the root from a negative argument when
    // the means are low.
    const double scale = std::sqrt(std::max(0.0, (mean[0] + mean[1] - 4.0) / avsc + 1.0)) *
                         avsc * 1.4142136;
    int k = 0;
    for (int t = 0; t < NTEAMS; t++) {
        const int o = SCH[t][d];
        // o <= t drops days without a game and the second row of a pairing, so a game is listed
        // once. Opponents outside the league and exhibitions get no line.
        if (o <= t || !leagueteam(o) || EXH[t][d] != 0) continue;
        double x = rank[t] - rank[o];
        // The home advantage is added for t or taken off for o; at a neutral site neither flag is
        // set and the difference stands.
        if (HOME[t][d] == 1) x += shome;
        if (HOME[o][d] == 1) x -= shome;
        x *= M1;
        const double spread = x * scale;
        std::string line;
        // The favourite is put first, with the spread rounded to a whole positive number: 6.6
        // makes t a 7-point favourite, -6.6 gives 0.5 + 6.6 = 7.1 and makes o one by 7. An even
        // game lists t first with 0.
        if (spread >= 0)
            line = pick_team(t, d, true, static_cast<int>(spread + 0.5)) + pick_team(o, d, false, 0);
        else
            line = pick_team(o, d, true, static_cast<int>(0.5 - spread)) + pick_team(t, d, false, 0);
        if (k > 0 && k % PER_SCREEN == 0) {
            wait_key();
            picks_header(d);
        }
        column_entry(k, line, user_team(t) || user_team(o));
        k++;
    }
    wait_key();
}

// For each league this shows four screens: individual, team, this season's game records and
// single-game records. The career records follow once, outside the league loop, with ten places
// per category.
void sshowrecs() {
    for (int l = 0; l < NLEAGUES; l++) {
        const char* name = league_name(l);
        con_clear();
        con_printf("%s Individual Records\n\n", name);
        for (int i = 0; i < 16; i++) {
            con_printf("%s:", RECNAME[i]);
            // showrec writes the value in the form of category i; record_holder then finishes the
            // line with name, team and year.
            showrec(i, recs[l][i].rec);
            record_holder(recs[l][i]);
        }
        con_print("\n");
        PAUSE();
        con_clear();
        con_printf("%s Team Records\n\n", name);
        for (int i = 0; i < 13; i++) {
            con_printf("%s:", TRECNAME[i]);
            showtrec(l, i);
            con_printf(" %.31s\n", trecs[l][i].str);
        }
        PAUSE();
        game_records(l, 0, "Game Records for This Season");
        game_records(l, 1, "Single-game Records");
    }
    for (int i = 0; i < 22; i++) {
        con_clear();
        con_printf("Career record: %s\n\n", CRECNAME[i]);
        for (int j = 0; j < 10; j++) {
            showcrec(i, j);
            record_holder(crecs[i][j]);
        }
        con_print("\n");
        PAUSE();
    }
}

// Pages through a text file whose first two lines serve as a heading repeated on later screens. A
// missing or unreadable file gets a message and a key wait, while an empty one returns at once.
void showfile(const char* name) {
    con_clear();
    std::FILE* f = std::fopen(name, "r");
    if (!f) {
        con_print("Unable to find information\n\n");
        PAUSE();
        return;
    }
    char head[2][161] = {"", ""};
    char line[161];
    int read = 0, onscreen = 0;
    bool waiting = false;  // a full screen waits for the next line before turning the page
    while (noupfgets(line, sizeof line, f)) {
        // The page is turned when another line has really been read, so a file of exactly 20 lines
        // gets a single key wait at the end and no blank page. Later screens hold 18 new lines
        // under the two heading lines: 50 lines split into 20, 18 and 12.
        if (waiting) {
            PAUSE();
            con_clear();
            con_printf("%.79s\n%.79s\n", head[0], head[1]);
            onscreen = 2;
            waiting = false;
        }
        if (read < 2) std::snprintf(head[read], sizeof head[read], "%s", line);
        read++;
        con_printf("%.79s\n", line);
        if (++onscreen >= 20) waiting = true;
    }
    // The error flag has to be read before fclose, after which the stream may no longer be used.
    // It tells a failed read from the normal end of the file, since both end the loop.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        if (read == 0) con_clear();
        con_print("Unable to read information\n");
        PAUSE();
        return;
    }
    if (read > 0) PAUSE();
}

void showcoaches() {
    for (int i = 0; i < NCCH; i++) {
        const cchtype& c = COACHES[i];
        con_clear();
        con_printf("%.39s\n\n", c.name);
        con_printf("%d years, current team: ", c.yr);
        if (c.team >= 0 && c.team < TNTEAMS)
            con_print(TEAMS[c.team].name);
        else
            con_print("None");
        // The ratings are shown at half their stored value with the fraction dropped, so 15
        // appears as 7.
        con_printf("\nRating: %d lifetime, %d at current job\n", static_cast<int>(c.gm / 2),
                   static_cast<int>(c.cgm / 2));
        con_print("   W    L    T Team\n");
        for (int k = 0; k < 15; k++) {
            // A negative team marks an unused row. The columns are printed as wins, losses, ties
            // although hist stores ties first, the order updatecrecs writes.
            if (c.hist[k][3] < 0) continue;
            con_printf("%4d%5d%5d %.4s\n", c.hist[k][1], c.hist[k][2], c.hist[k][0], c.hteam[k]);
        }
        // Row 15 carries the totals without row 0, the one updatecrecs is still adding to, so the
        // lifetime line is the sum of both.
        con_printf("%4d%5d%5d Lifetime\n", c.hist[15][1] + c.hist[0][1],
                   c.hist[15][2] + c.hist[0][2], c.hist[15][0] + c.hist[0][0]);
        con_printf("%4d%5d%5d Postseason, %d Championships\n\n", c.prec[1], c.prec[2], c.prec[0],
                   c.prec[3]);
        PAUSE();
    }
}

// Comes back to this menu after every section until Exit. The text sections rely on showfile, so a
// file that does not exist yet gives its message instead of an error.
void showstuff() {
    for (;;) {
        con_clear();
        con_print("Choose information to view");
        switch (menu(8, INFOMENU)) {
            case 1: return;
            case 2: showbowls(SWEEK); break;
            case 3: showfile("champs.txt"); break;
            case 4: showfile("pawards.txt"); break;
            case 5: showfile("cawards.txt"); break;
            case 6: sshowrecs(); break;
            case 7: showfile("fame.txt"); break;
            case 8: showcoaches(); break;
        }
    }
}
