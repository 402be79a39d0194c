#include "football/col/bowls.h"

#include <algorithm>
#include <vector>

#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/rnd.h"
#include "football/col/postseason.h"
#include "football/col/schedule.h"
#include "standings.h"

namespace {

constexpr int MAJORS = 6;       // the last six bowls are the major bowls
constexpr int LAST_ROW = 21;    // a bowl screen's lines end above the key prompt on row 22

// What setbowls knows of a position of the preseason order.
enum Projection : int { FREE = 0, UNWORTHY = 1, TAKEN = 2 };

int unfilled_places = 0;

// The preseason order of the conferences' teams, the tie-ins each conference can use, and
// the positions of RANKS still free to carry a place.
struct TieIns {
    std::vector<int> tin;    // per position of RANKS: its Projection
    std::vector<int> ndiv;   // per group: further teams its tie-ins may use
    int need = 0;            // tie-in teams still to be found
    int navl = 0;            // open places still to be given
    int nd = 0, B = 0;       // top-division groups, real conferences

    void mark(int t, int what) {
        const int k = getrank(t);
        if (k >= 0 && k < NTEAMS) tin[k] = what;
    }
};

// A conference keeps its own bowl and, when that is a major bowl, tied places for about half
// its teams; every other tied place goes back to the table as at-large.
void keep_own_places(TieIns& T, int c) {
    const divtype& dv = division(c);
    const int own = dv.bowl >= 0 && dv.bowl < NBOWLS ? dv.bowl : -1;
    const int half = (dv.n + 1) / 2;
    T.ndiv[c] = own < 0 ? 0 : own >= NBOWLS - MAJORS ? half : 1;
    int m = own >= 0 ? 1 : 0;
    for (int p = half + 1; p <= dv.n - 1; p++) T.mark(DRANKS[dv.f + p], UNWORTHY);
    if (T.ndiv[c] > 0) T.ndiv[c]--;
    for (int h = NBOWLS - MAJORS - 1; h >= 0; h--)
        for (int j = 1; j >= 0; j--) {
            if (bowls[h][j] != c || h == own) continue;
            if (T.ndiv[c] < 1) {
                bowls[h][j] = -1;
            } else {
                T.ndiv[c]--;
                m++;
            }
        }
    T.need += T.ndiv[c];
    for (int p = 0; p < m && p < dv.n; p++) T.mark(DRANKS[dv.f + p], TAKEN);
}

// The position of RANKS whose conference gets place j of bowl b, or -1.
int give_place(const TieIns& T, int b, int j) {
    const int other = bowls[b][1 - j];
    for (int pass = 1; pass <= 3; pass++)
        for (int k = 0; k < NTEAMS; k++) {
            const int state = T.tin[k];
            if (state == TAKEN || (pass < 3 && state != FREE)) continue;
            const int c = group_of(RANKS[k]);
            if (c >= T.nd || c == other) continue;
            if (pass == 1) {
                if (!(T.need < T.navl || T.ndiv[c] > 0)) continue;
                if (j == 0 && c > T.B) continue;
            } else if (j == 0 && c > T.B + 1) {
                continue;
            }
            return k;
        }
    return -1;
}

// One page rule for the bowl screens: a page ends before the first major bowl and whenever
// it is full; the next page starts with its heading.
void page_break(int i, const char* heading, const char* majors_heading) {
    int y, x;
    con_getyx(y, x);
    const bool majors = i == NBOWLS - MAJORS && i > 0;
    if (!majors && y < LAST_ROW) return;
    con_move(22, 0);
    PAUSE();
    con_clear();
    con_print(majors || i > NBOWLS - MAJORS ? majors_heading : heading);
}

// One team of a bowl: "#n " for a team in the poll's first 25, name and record, the points
// of day w when w > 0, then " vs. " or ", " after the first team and a line end after the
// second.
void team_text(int t, bool first, int w) {
    if (t < 0) {
        con_print("(none)");
    } else {
        if (appoll[t] >= 1 && appoll[t] <= 25) con_printf("#%d ", appoll[t]);
        const tmtype& tm = TEAMS[t];
        con_printf("%s (%d-%d)", tm.name, tm.rec[0][1], tm.rec[0][2]);
        if (w > 0) con_printf(" %d", SCR[t][w] - 2);
    }
    con_print(!first ? "\n" : w > 0 ? ", " : " vs. ");
}

// The two teams of bowl i; w: the day whose scores are shown, 0 for none.
void matchup_line(int i, int w) {
    team_text(tms[i][0], true, w);
    team_text(tms[i][1], false, w);
}

}  // namespace

void setbowls() {
    unfilled_places = 0;
    if (NBOWLS < MAJORS) return;
    dsort2();
    TieIns T;
    T.nd = NDIA();
    T.B = T.nd - 2;
    T.tin.assign(NTEAMS, FREE);
    T.ndiv.assign(NDIVS, 0);
    const int lower = T.nd < NDIVS ? division(T.nd).f : NTEAMS;
    for (int t = lower; t < NTEAMS; t++) T.mark(t, TAKEN);
    for (int b = NBOWLS - MAJORS; b < NBOWLS; b++) bowls[b][0] = bowls[b][1] = -2;

    for (int c = 0; c < T.nd; c++) keep_own_places(T, c);

    const int top = NBOWLS - MAJORS - 1;  // the last bowl below the major bowls
    for (int b = 0; b <= top; b++)
        for (int j = 0; j < 2; j++)
            if (bowls[b][j] == -1) T.navl++;
    for (int b = top; b >= 0; b--)
        for (int j = 0; j < 2; j++) {
            if (bowls[b][j] >= 0) continue;
            if (j == 1 && b < (NBOWLS - MAJORS) / 2 && T.need < T.navl && R() % 5 == 0) {
                T.navl--;
                continue;
            }
            const int k = give_place(T, b, j);
            T.navl--;
            if (k < 0) {  // nobody left to carry it: the place stays at-large
                bowls[b][j] = -1;
                unfilled_places++;
                continue;
            }
            const int c = group_of(RANKS[k]);
            bowls[b][j] = static_cast<short>(c);
            T.tin[k] = TAKEN;
            if (T.ndiv[c] > 0) {
                T.ndiv[c]--;
                T.need--;
            }
        }

    for (int b = 0; b < NBOWLS; b++) {
        for (int j = 0; j < 2; j++)
            if (bowls[b][j] < 0 || bowls[b][j] >= T.B) bowls[b][j] = -1;
        if (bowls[b][0] < 0 && bowls[b][1] >= 0) std::swap(bowls[b][0], bowls[b][1]);
    }
    if (YEAR >= 2) dsort();
}

int setbowls_unfilled() { return unfilled_places; }

void showbowls(int w) {
    static const char* const HEAD_FMT = "Bowl games, year %d:\n\n";
    char heading[64];
    std::snprintf(heading, sizeof heading, HEAD_FMT, YEAR);
    con_clear();
    con_print(heading);
    for (int i = 0; i < NBOWLS; i++) {
        page_break(i, heading, "Championships:\n\n");
        con_printf("%s Bowl: ", bn[i]);
        if (w < 15) {
            if (i >= NBOWLS - MAJORS) {
                con_print("Major bowl\n");
                continue;
            }
            for (int j = 0; j < 2; j++) {
                const int c = bowls[i][j];
                if (c >= 0 && c < NDIVS)
                    con_printf(j == 0 ? "%s vs. " : "%s\n", division(c).name);
                else
                    con_print(j == 0 ? "At-large vs. " : "At-large\n");
            }
            continue;
        }
        const int week = i < NBOWLS / 2 ? 16 : 17;
        matchup_line(i, w >= week ? week : 0);
    }
    con_move(22, 0);
    PAUSE();
}

void showmatchups() {
    static const char* const HEADING = "Bowl Matchups:\n\n";
    con_move(22, 0);
    PAUSE();
    con_clear();
    con_print(HEADING);
    for (int i = 0; i < NBOWLS; i++) {
        page_break(i, HEADING, HEADING);
        con_printf("%s bowl: ", bn[i]);
        matchup_line(i, 0);
    }
}
