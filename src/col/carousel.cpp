#include "col/carousel.h"

#include <cstdio>
#include <cstring>

#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "football/aicoach.h"
#include "football/base/playfile.h"

namespace {

constexpr int MAX_OFFERS = 25;   // the offer screen's letters A..Y
constexpr int PAGE_LINES = 20;   // firing lines before the key wait

// A young coach gets some seasons at a job before his results count against him: the
// standing is multiplied by a factor that fades with each season he has stayed.
constexpr float SEASON_FACTOR[15] = {
    0, 0, 0, 0,                  // seasons 1..3 never count (handled apart)
    1.224f, 1.132f, 1.077f, 1.044f, 1.023f, 1.009f,  // seasons 4..9
    1, 1, 1, 1, 1,               // seasons 10..14
};

bool league_team(int t) { return t >= 0 && t < NTEAMS; }

// The ones part of a packed style byte redrawn, its tens and hundreds kept.
byte with_ones(byte v, int ones) { return static_cast<byte>(v - packed_ones(v) + ones); }

// The free-choice mode's redraw: R mod 7 + 2 two times in three, else R mod 9 + 1.
int style_draw_any() { return R() % 3 != 0 ? R() % 7 + 2 : R() % 9 + 1; }

// The offered-teams mode's redraw: R mod 7 + 2, replaced by R mod 9 + 1 one time in three.
int style_draw_offered() {
    int s = R() % 7 + 2;
    if (R() % 3 == 0) s = R() % 9 + 1;
    return s;
}

void restyle(int t, int (*draw)()) {
    tmtype& tm = TEAMS[t];
    tm.coach = with_ones(tm.coach, draw());
    tm.coach2 = with_ones(tm.coach2, draw());
}

// Team t's coaching settings back to the computer's and its own packages emptied.
void reset_team(int t) {
    aicoach(t, -1, 1);
    for (int k = 0; k < TEAM_PKGS; k++) {
        pkglist[TEAM_PKGS * t + k].np = 0;
        dpkglist[TEAM_PKGS * t + k].np = 0;
    }
}

// The offer screen of coach p: returns the chosen entry of list.
int offer_screen(int p, const short* list, int n) {
    con_clear();
    con_printf("%s: coaching opportunities\n\n", COACHES[p - 1].name);
    for (int j = 0; j < n; j++) {
        con_move(2 + j % 13, 40 * (j / 13));
        con_printf("%c. ", 'A' + j);
        if (list[j] < 0) {
            con_print("No job");
        } else {
            const tmtype& tm = TEAMS[list[j]];
            con_printf("%s (%d-%d)", tm.name, tm.rec[0][1], tm.rec[0][2]);
        }
    }
    con_move(22, 0);
    con_print("Make your selection: ");
    for (;;) {
        const int k = getevent();  // letters come upper case
        if (k >= 'A' && k < 'A' + n) return k - 'A';
    }
}

// The free-choice menu of one coach (0-based i).
void change_job(int i) {
    static const char* const choices[3] = {"Exit", "New Job", "Leave job"};
    static const char* const sure[2] = {"No", "Yes"};
    const int p = i + 1;
    con_clear();
    con_printf("%s\n", COACHES[i].name);
    const int team = COACHES[i].team;
    if (league_team(team)) con_printf("%s\n", TEAMS[team].name);
    switch (menu(league_team(team) ? 3 : 2, choices)) {
        case 2: {
            const int h = menu2(LT_CPU_TEAMS_32, -1, "Select new team", 1, nullptr, nullptr);
            const int t = h - 2;
            if (h > 1 && league_team(t) && t != COACHES[i].team && GM[t] == 0) newjob(p, t, 1);
            break;
        }
        case 3:
            con_clear();
            con_print("Are you sure");
            if (menu(2, sure) == 2) quitjob(p);
            break;
        default: break;
    }
}

}  // namespace

void quitjob(int p) {
    if (p < 1 || p > NCCH) return;
    cchtype& c = COACHES[p - 1];
    const int k = c.team;
    if (k < 0) return;
    c.team = -1;
    if (k >= TNTEAMS) return;
    // the team's seat is only emptied when it is really his (a damaged record may disagree)
    if (GM[k] == p) {
        GM[k] = 0;
        ANYGM--;
    }
    TEAMS[k].loc &= 0x1f;
    char name[16];
    std::snprintf(name, sizeof name, "sched.%03d", k);
    std::remove(name);  // his own schedule file, when he kept one
}

void newjob(int p, int t, int erase) {
    if (p < 1 || p > NCCH || !league_team(t) || GM[t] != 0) return;
    if (erase) reset_team(t);
    if (COACHES[p - 1].team >= 0) quitjob(p);
    ANYGM++;
    GM[t] = static_cast<short>(p);
    COACHES[p - 1].team = static_cast<short>(t);
    tmtype& tm = TEAMS[t];
    tm.loc &= 0x1f;
    for (int k = 1; k <= tm.roster[0]; k++) PLAYERS[tm.roster[k]].ptp &= static_cast<short>(~7);  // no promises carried over
    plsort(t);
}

bool losing(int t) { return TEAMS[t].rec[0][1] < TEAMS[t].rec[0][2]; }

int tier(int t) { return packed_ones(TEAMS[t].level); }

int firebar(int tr) { return 200 * (tr - 1) + 300; }

float jobscore(int i) {
    const cchtype& c = COACHES[i];
    int j = 1;
    while (j <= 14 && c.hist[j][3] == c.team) j++;
    if (j <= 3) return 1500.0f;
    const float x = 0.5f * (c.cgm + c.ccch);
    return j <= 14 ? x * SEASON_FACTOR[j] : x;
}

int firings(char (*lines)[80], int cap) {
    int n = 0;
    for (int i = 0; i < NCCH; i++) {
        cchtype& c = COACHES[i];
        const int k = c.team;
        if (!league_team(k) || c.cgm + c.ccch == 0) continue;
        const int tr = tier(k);
        if ((tr != 2 && tr != 3) || !losing(k)) continue;
        if (jobscore(i) >= firebar(tr)) continue;
        if (n < cap) std::snprintf(lines[n], 80, "%s has been fired by %s.\n", c.name, TEAMS[k].name);
        n++;
        c.team = -1;
        c.cgm = 0;
        c.ccch = 0;
        if (GM[k] == i + 1) {
            GM[k] = 0;
            ANYGM--;
        }
    }
    return n;
}

int jobsoffered(int p, short* list) {
    const cchtype& c = COACHES[p - 1];
    int n = 0;
    list[n++] = -1;
    if (league_team(c.team)) list[n++] = c.team;
    const int base = n;
    const int nt = NTEAMS;
    for (int v = 3; v >= 1; v--)
        for (int i = 0; i < nt && n < MAX_OFFERS; i++) {
            const int t = RANKS[i];
            if (!league_team(t) || tier(t) != v || GM[t] != 0 || !losing(t)) continue;
            if (c.gm > 600 * (v - 1) + 700 - 600 * i / nt) list[n++] = static_cast<short>(t);
        }
    if (n == base) {
        // nobody wants him: the weakest lower-division job nobody holds
        for (int i = nt - 1; i >= 1; i--) {
            const int t = RANKS[i];
            if (league_team(t) && GM[t] == 0 && tier(t) <= 1) {
                list[n++] = static_cast<short>(t);
                break;
            }
        }
    }
    return n;
}

void aistyles(int onlyone) {
    for (int t = 0; t < NTEAMS; t++) {
        if (GM[t] != 0 || !losing(t)) continue;
        if (onlyone) {
            if (R() % 10 != 0) continue;
            restyle(t, style_draw_offered);
            return;
        }
        if (R() % 5 == 0) restyle(t, style_draw_any);
    }
}

void hcoaches1() {
    if (NCCH == 0) return;
    for (;;) {
        const int h = menu2(LT_COACHES, -1, "Select coach to change coaching jobs", 1, nullptr, nullptr);
        if (h <= 1 || h - 2 >= NCCH) break;
        change_job(h - 2);
    }
    aistyles(0);
}

void hcoaches2() {
    if (NCCH == 0) return;
    static char lines[256][80];
    const int n = firings(lines, 256);
    for (int j = 0; j < n && j < 256; j++) {
        if (j % PAGE_LINES == 0) {
            if (j > 0) PAUSE();
            con_clear();
        }
        con_print(lines[j]);
    }
    if (n > 0) PAUSE();

    short list[MAX_OFFERS];
    for (int p = 1; p <= NCCH; p++) {
        const int m = jobsoffered(p, list);
        const int pick = list[offer_screen(p, list, m)];
        const int own = COACHES[p - 1].team;
        if (pick < 0) {
            if (own >= 0) quitjob(p);
        } else if (pick != own) {
            newjob(p, pick, 1);
        }
    }
    aistyles(1);
}
