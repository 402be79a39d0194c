/*
 * Keeps the record tables: single-game bests, season leaders, team season records and ten-deep
 * career lists, along with each team's scaled statistics. checkgrecs walks the current games and
 * sends player and team figures through pgrec and tgrec to offer, which updates the season list
 * and then the all-time list. records lets getbest fill the shared tables best, bestn and bestt
 * for one league, copies first place into recs and goes on to checktrecs. Those tables are wiped
 * at the start of every fill, so they must be read before the next one. crcheck ranks one player's
 * crscore values, and foutgrad writes a player out through history_append.
 */
#include "football/col/records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/attrib.h"
#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/savefile.h"

// Nonzero makes getbestDiv rank plain season totals; zero scales counts to a 13-game season.
// records does not set it, so the value on entry decides which kind goes into recs.
short BEST_TOTAL = 0;

namespace {

constexpr int NGREC = 21;   // single-game records
// Must match the cases of leader_value, since best and recs are filled for k below this.
constexpr int NLEAD = 16;   // leader categories
constexpr int NTREC = 13;   // team season records
constexpr int NCREC = 22;   // career categories
// The row that checkgrecs fills with the opponent's yards; beats turns its comparison round for
// this row alone.
constexpr int GREC_ALLOWED = 17;  // yards allowed: the fewer the better
// Lies below any negated yardage checktrecs can produce, so the first team measured always
// replaces it.
constexpr float TREC_UNSET = -1000000.0f;

bool valid_team(int t) { return t >= 0 && t < TNTEAMS; }
bool league_team(int t) { return t >= 0 && t < NTEAMS; }
// Only the last decimal digit of level counts: a level of 12 gives tier 2.
int tier(int t) { return TEAMS[t].level % 10; }

// League of team t: the last league whose first team index it reaches.
int league_of(int t) {
    // The last match wins, so this relies on leagues being numbered in order of their first team.
    // With starts 0, 120 and 250, team 130 passes the first two tests and gets league 1.
    int l = 0;
    for (int k = 0; k < NLEAGUES; k++)
        if (t >= DIVS[k][0][0].f) l = k;
    return l;
}

// First and last team of league lg (every league team when lg < 0); false for no league.
bool league_range(int lg, int& first, int& last) {
    if (lg >= NLEAGUES) return false;
    if (lg < 0) {
        first = 0;
        last = NTEAMS - 1;
    } else {
        first = DIVS[lg][0][0].f;
        last = DIVS[lg][0][NDIVS - 1].l;
    }
    // Clamping can leave an empty range; the false result then makes callers skip the league.
    first = std::max(first, 0);
    last = std::min<int>(last, NTEAMS - 1);
    return first <= last;
}

template <std::size_t N>
void copy_text(char (&dst)[N], const char* src) {
    std::snprintf(dst, N, "%s", src);
}

// Does x beat single-game record value rec of row n?
bool beats(int n, int x, int rec) {
    // In the allowed row -1 means no record yet, and without that test no yardage could ever get
    // below it. Both comparisons are strict, so a tie leaves the earlier holder in place.
    if (n == GREC_ALLOWED) return rec == -1 || x < rec;
    return x > rec;
}

// Stores x with its description in this season's list and, when it beats that too, in the
// all-time list; a value that does not beat this season's record goes nowhere.
void offer(int l, int n, int x, const char* text) {
    // The all-time value is tested only after the season's has fallen. That is enough as long as
    // the all-time record is at least as good as the season's, which the copy below maintains.
    grectype& s = grecs[l][0][n];
    if (!beats(n, x, s.rec)) return;
    s.rec = static_cast<short>(x);
    copy_text(s.str, text);
    grectype& a = grecs[l][1][n];
    if (beats(n, x, a.rec)) a = s;
}

// Value in a place of a ten-place table: enters before the first place it strictly beats.
void enter_best(int k, float a, int p, int t) {
    // Empty places hold 0, so zero and negative values never enter. A tie goes below those already
    // there: 7 offered to 9, 7, 7, 0 takes the fourth place.
    if (a == 0.0f) return;
    for (int j = 0; j < 10; j++) {
        if (!(a > best[k][j])) continue;
        // Moves from the bottom up so no place is overwritten before it is copied; the tenth drops
        // out. The three arrays must shift together, as one index ties value, player and team.
        for (int m = 9; m > j; m--) {
            best[k][m] = best[k][m - 1];
            bestn[k][m] = bestn[k][m - 1];
            bestt[k][m] = bestt[k][m - 1];
        }
        best[k][j] = a;
        bestn[k][j] = static_cast<short>(p);
        bestt[k][j] = static_cast<short>(t);
        return;
    }
}

// x / max(n, floor), 0 when the denominator is not positive.
float rate_over(float x, float n, float floor) {
    // The floor keeps a few lucky plays from leading a rate: 60 yards on 5 carries with a floor of
    // 100 counts as 0.6, not 12.
    const float den = std::max(n, floor);
    return den > 0.0f ? x / den : 0.0f;
}

// Ratio with a floor on the denominator, as the career averages use.
float per(float x, float n, float atleast) { return n >= atleast ? x / n : x / atleast; }

// Depends on the numeric order of the position codes. The class numbers returned are the ones
// listed in CLASS_OF in crscore.
int position_class(int pos) {
    if (pos == POS_QB) return 0;
    if (pos <= POS_OT) return 1;
    if (pos <= POS_DE) return 2;
    return 3;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Single-game records.

void pgrec(int p, int l, int n, int g, int t, int x) {
    // t is the side in the game, 0 or 1, not a team number, so 1 - t is the opponent; l picks the
    // league's list.
    if (!beats(n, x, grecs[l][0][n].rec)) return;  // the usual case: no text to write
    const pltype& pl = PLAYERS[p];
    const daygame& d = GMS[g];
    char text[sizeof(grectype::str)];
    std::snprintf(text, sizeof text, "%.12s (%.3s), %.4s vs. %.4s, Year %d", pl.name,
                  POSNAME[pl.pos < 16 ? pl.pos : 0], TEAMS[d.tm[t]].cname, TEAMS[d.tm[1 - t]].cname,
                  YEAR);
    offer(l, n, x, text);
}

void tgrec(int l, int n, int g, int t, int x) {
    if (!beats(n, x, grecs[l][0][n].rec)) return;
    const daygame& d = GMS[g];
    char text[sizeof(grectype::str)];
    std::snprintf(text, sizeof text, "%.13s vs. %.13s, Year %d", TEAMS[d.tm[t]].name,
                  TEAMS[d.tm[1 - t]].name, YEAR);
    offer(l, n, x, text);
}

void checkgrecs() {
    // SWEEK is used as an index into EXH below, so days outside 0 to 18 are turned away first.
    if (SWEEK < 0 || SWEEK > 18) return;
    for (int g = 0; g < CG; g++) {
        const daygame& d = GMS[g];
        // The first team must belong to a league, while the second need only be a valid team. A
        // tier of 1 or lower on either side keeps the whole game out.
        if (!league_team(d.tm[0]) || !valid_team(d.tm[1])) continue;
        if (EXH[d.tm[0]][SWEEK] != 0) continue;
        if (tier(d.tm[0]) <= 1 || tier(d.tm[1]) <= 1) continue;
        for (int t = 0; t < 2; t++) {
            const tmtype& tm = TEAMS[d.tm[t]];
            // Found per side, so in a game between two leagues each team's figures go to its own
            // league's list.
            const int l = league_of(d.tm[t]);
            // Most values beat nothing: only a record broken goes on to have its text written.
            const grectype* season = grecs[l][0];
            // season points into grecs itself, so a record set by one player is at once the mark
            // the next has to beat.
            auto rec = [&](int p, int n, int x) {
                if (beats(n, x, season[n].rec)) pgrec(p, l, n, g, t, x);
            };
            // roster[0] is the number of players; their indices follow from place 1.
            for (int i = 1; i <= tm.roster[0]; i++) {
                const int p = tm.roster[i];
                const int pos = PLAYERS[p].pos;
                const short* b = PLAYERS[p].box;
                if (pos == POS_QB) {
                    rec(p, 0, b[OS_PY]);
                    rec(p, 1, b[OS_PTD]);
                }
                if (pos <= POS_TE) {
                    rec(p, 2, b[OS_RY]);
                    rec(p, 3, b[OS_RTD]);
                }
                if (pos >= POS_TB && pos <= POS_TE) {  // a receiver's catches count as passing
                    rec(p, 4, b[OS_PY]);
                    rec(p, 5, b[OS_PTD]);
                }
                if (pos >= POS_SF && pos <= POS_DE) {
                    rec(p, 6, b[DS_TCK]);
                    rec(p, 7, b[DS_BAT]);
                    rec(p, 8, b[DS_INT]);
                    rec(p, 9, b[DS_SCK]);
                }
                if (pos == POS_PK) rec(p, 10, b[KS_FGM]);
            }
            const short* own = TBOX[g][t];
            // Rows 17 to 20 credit a team with what its opponent's box shows. An opponent with 120
            // rushing and 200 passing yards gives 320 allowed, which replaces 350 but not 300.
            const short* opp = TBOX[g][1 - t];
            tgrec(l, 11, g, t, own[TS_PY]);
            tgrec(l, 12, g, t, own[TS_PTD]);
            tgrec(l, 13, g, t, own[TS_RY]);
            tgrec(l, 14, g, t, own[TS_RTD]);
            tgrec(l, 15, g, t, own[TS_RY] + own[TS_PY]);
            tgrec(l, 16, g, t, d.ts[t]);
            tgrec(l, 17, g, t, opp[TS_RY] + opp[TS_PY]);
            tgrec(l, 18, g, t, opp[TS_IN]);
            tgrec(l, 19, g, t, opp[TS_SCK]);
            tgrec(l, 20, g, t, opp[TS_FM]);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Season leaders.

float leader_value(int p, int k, float d) {
    // A position that does not fit category k yields 0, which enter_best ignores. Counts are
    // multiplied by d, so 2000 yards with d at 1.3 rank as 2600; rates leave d out and use a
    // minimum number of attempts scaled by PCT instead.
    const pltype& pl = PLAYERS[p];
    const short* s = pl.stats;
    const int pos = pl.pos;
    const bool qb = pos == POS_QB, back = pos <= POS_TE, catcher = pos >= POS_TB && pos <= POS_TE;
    const bool defender = pos >= POS_SF && pos <= POS_DE;
    switch (k) {
    case 0: return qb ? d * s[OS_PY] : 0.0f;
    case 1:
        return qb ? 100.0f * effic(s[OS_PA], s[OS_P], s[OS_INT], s[OS_PTD], s[OS_PY], PCT) : 0.0f;
    case 2: return qb ? d * s[OS_PTD] : 0.0f;
    case 3: return back ? d * s[OS_RY] : 0.0f;
    case 4: return back ? rate_over(s[OS_RY], s[OS_R], 100.0f * PCT) : 0.0f;
    case 5: return back ? d * s[OS_RTD] : 0.0f;
    case 6: return catcher ? d * s[OS_PY] : 0.0f;
    case 7: return catcher ? rate_over(s[OS_PY], s[OS_P], 50.0f * PCT) : 0.0f;
    case 8: return catcher ? d * s[OS_PTD] : 0.0f;
    case 9: return catcher ? d * (s[OS_PY] + s[OS_RY]) : 0.0f;
    case 10: return catcher ? d * (s[OS_PTD] + s[OS_RTD]) : 0.0f;
    case 11: return defender ? d * s[DS_TCK] : 0.0f;
    case 12: return defender ? d * s[DS_INT] : 0.0f;
    case 13: return defender ? d * s[DS_SCK] : 0.0f;
    case 14: return pos == POS_PK ? 100.0f * rate_over(s[KS_FGM], s[KS_FGA], 15.0f * PCT) : 0.0f;
    case 15: return pos == POS_PN ? rate_over(s[KS_PNTYD], s[KS_PNT], 25.0f * PCT) : 0.0f;
    default: return 0.0f;
    }
}

void getbestDiv(int lg, bool fcs) {
    for (int k = 0; k < NLEAD; k++)
        for (int j = 0; j < 10; j++) {
            // Cleared before the range test, so a league without teams leaves empty tables rather
            // than the previous league's leaders.
            best[k][j] = 0.0f;
            bestn[k][j] = -1;
            bestt[k][j] = -1;
        }
    int first, last;
    if (!league_range(lg, first, last)) return;
    for (int t = first; t <= last; t++) {
        const bool lower = tier(t) == 1;
        // With fcs set only tier 1 passes, otherwise only tiers above 1; tier 0 appears in neither
        // list.
        if (fcs ? !lower : tier(t) <= 1) continue;
        const tmtype& tm = TEAMS[t];
        const int games = tm.rec[0][1] + tm.rec[0][2];
        const float d = BEST_TOTAL ? 1.0f : (games > 0 ? 13.0f / games : 0.0f);
        for (int i = 1; i <= tm.roster[0]; i++) {
            const int p = tm.roster[i];
            if (PLAYERS[p].pos >= 16) continue;
            for (int k = 0; k < NLEAD; k++) enter_best(k, leader_value(p, k, d), p, t);
        }
    }
}

void getbest(int lg) { getbestDiv(lg, false); }
void getbestAA(int lg) { getbestDiv(lg, true); }

// ---------------------------------------------------------------------------------------
// Team analysis.

void getanal() {
    // Start values are inverted so the first team's figure replaces both ends.
    float lo[16][5], hi[16][5];
    for (int e = 0; e < 16; e++)
        for (int v = 0; v < 5; v++) lo[e][v] = 1e10f, hi[e][v] = -1e10f;
    for (int t = 0; t < NTEAMS; t++) {
        // Numerators and denominators are summed over all players at a position before dividing,
        // so a starter with many plays outweighs a substitute with few.
        double num[16][5] = {}, den[16][5] = {};
        const tmtype& tm = TEAMS[t];
        for (int i = 1; i <= tm.roster[0]; i++) {
            const pltype& pl = PLAYERS[tm.roster[i]];
            const int e = pl.pos;
            if (e >= 16) continue;
            const short* s = pl.stats;
            auto add = [&](int v, double n, double m) {
                num[e][v] += n;
                den[e][v] += m;
            };
            // The meaning of a stats slot depends on the position group, so the branches must
            // follow the order of the position codes. Columns a group does not fill stay 0 over 0
            // and come out as 0.
            if (e <= POS_TE) {
                add(0, s[OS_P], s[OS_PA]);
                add(1, s[OS_PY], s[OS_PA]);
                add(2, s[OS_RY], s[OS_R]);
                add(3, s[OS_BLK], s[OS_BA]);
                // The share of plays without an interception: 20 passes and 10 runs with one
                // interception give 29/30, about 0.967.
                add(4, s[OS_PA] + s[OS_R] - s[OS_INT], s[OS_PA] + s[OS_R]);
            } else if (e <= POS_OT) {
                add(0, s[OS_BLK], s[OS_BA]);
                add(1, s[OS_DP] - s[OS_SCK], s[OS_DP]);
            } else if (e <= POS_DE) {
                add(0, s[DS_TCK], s[DS_TA]);
                add(1, s[DS_BAT], s[DS_PA]);
                add(2, s[DS_INT], s[DS_PA]);
                add(3, s[DS_SCK], s[DS_DP]);
                add(4, s[DS_FMB], s[DS_TA]);
            } else {
                add(0, s[KS_PNTYD], s[KS_PNT]);
                add(1, s[KS_FGM], s[KS_FGA]);
                add(2, s[KS_KOY], s[KS_KO]);
            }
        }
        for (int e = 0; e < 16; e++)
            for (int v = 0; v < 5; v++) {
                // With nothing in the denominator the numerator is kept as it is, which avoids
                // dividing by zero.
                const double x = den[e][v] < 1.0 ? num[e][v] : num[e][v] / den[e][v];
                anal[t][e][v] = static_cast<float>(x);
                lo[e][v] = std::min(lo[e][v], anal[t][e][v]);
                hi[e][v] = std::max(hi[e][v], anal[t][e][v]);
            }
    }
    for (int e = 0; e < 16; e++)
        for (int v = 0; v < 5; v++) {
            // Stores the lowest value and a factor, so that (x - lowest) * factor runs from 0 to
            // 10: a range of 3 to 8 gives factor 2, and 5.5 becomes 5. For a spread of 0.00001 or
            // less the factor stays at 1000000, the value 10 / 0.00001 reaches at that limit.
            annorm[e][v][0] = lo[e][v];
            annorm[e][v][1] = hi[e][v] - lo[e][v] > 0.00001f ? 10.0f / (hi[e][v] - lo[e][v]) : 1000000.0f;
        }
}

// ---------------------------------------------------------------------------------------
// Season and team records.

void records() {
    con_clear();
    for (int l = 0; l < NLEAGUES; l++) {
        getbest(l);
        const bool fresh = YEAR == 1 || YEAR == 5;
        for (int k = 0; k < NLEAD; k++) {
            rectype& r = recs[l][k];
            // In a fresh year every record is replaced, even by a lower value or a blank;
            // otherwise only a strictly better leader gets in.
            if (!fresh && !(best[k][0] > r.rec)) continue;
            const int p = bestn[k][0], t = bestt[k][0];
            std::memset(&r, 0, sizeof r);
            if (p >= 0 && valid_team(t)) {  // a place with no leader leaves a blank record
                copy_text(r.name, PLAYERS[p].name);
                copy_text(r.team, TEAMS[t].cname);
                r.rec = best[k][0];
            }
            r.year = static_cast<ushort>(YEAR);
        }
        // The reset has to come before checktrecs, or the old marks would still stand against this
        // year's teams.
        if (fresh)
            for (trectype& r : trecs[l]) r.rec = TREC_UNSET;
        checktrecs(l);
    }
}

void checktrecs(int l) {
    int first, last;
    if (!league_range(l, first, last)) return;
    for (int t = first; t <= last; t++) {
        if (tier(t) <= 1) continue;
        const tmtype& tm = TEAMS[t];
        const int games = tm.rec[0][0] + tm.rec[0][1] + tm.rec[0][2];
        if (games <= 0) continue;
        const short* o = tm.stats + TS_OWN;
        const short* a = tm.stats + TS_OPP;
        // yards and touchdowns allowed are kept negated, so more is better everywhere
        const int v[NTREC] = {o[TS_PY],  o[TS_PTD],
                              o[TS_RY],  o[TS_RTD],
                              o[TS_PY] + o[TS_RY],
                              o[TS_PTD] + o[TS_RTD],
                              -a[TS_PY], -a[TS_RY],
                              -(a[TS_PY] + a[TS_RY]),
                              -(a[TS_PTD] + a[TS_RTD]),
                              a[TS_IN],  a[TS_SCK],
                              a[TS_FM]};
        for (int k = 0; k < NTREC; k++) {
            // Scaled to 13 games in floating point, so seasons of different length compare. 3600
            // yards allowed over 12 games become -3900, which beats -4200.
            const float x = 13.0f * v[k] / games;
            trectype& r = trecs[l][k];
            if (!(x > r.rec)) continue;
            r.rec = x;
            std::memset(r.str, 0, sizeof r.str);
            std::snprintf(r.str, sizeof r.str, "%s, Year %d", tm.name, YEAR);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Career records.

float crscore(int p, int k) {
    const pltype& pl = PLAYERS[p];
    // Row 5 of hist holds the career totals, while rows 0 to 4 hold single seasons.
    const short* s = pl.hist[5].stats;
    // One class per category k, in the numbering of position_class. A player of another class
    // scores 0, which crcheck skips, so the shared stats slots are never read with the wrong
    // meaning.
    static constexpr int CLASS_OF[NCREC] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1,
                                            2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3};
    if (k < 0 || k >= NCREC || pl.pos >= 16 || position_class(pl.pos) != CLASS_OF[k]) return 0.0f;
    switch (k) {
    // a quarterback's career yards are kept in tens
    case 0: return s[OS_P];
    case 1: return 10.0f * s[OS_PY];
    case 2:
        return s[OS_PA] > 0 ? effic(s[OS_PA], s[OS_P], s[OS_INT], s[OS_PTD], 10 * s[OS_PY], 2.5f)
                            : 0.0f;
    case 3: return s[OS_PTD];
    case 4: return s[OS_PY];
    case 5: return per(s[OS_PY], s[OS_PA], 100);
    case 6: return s[OS_PTD];
    case 7: return s[OS_RY];
    case 8: return per(s[OS_RY], s[OS_R], 300);
    case 9: return s[OS_RTD];
    case 10: return per(s[OS_BLK], s[OS_BA], 700);
    case 11: return s[DS_TCK];
    case 12: return per(s[DS_TCK], s[DS_TA], 100);
    case 13: return s[DS_FMB];
    case 14: return per(s[DS_FMB], s[DS_TCK], 50);
    case 15: return s[DS_SCK];
    case 16: return s[DS_INT];
    case 17: return per(s[DS_BAT] + s[DS_INT], s[DS_PA], 70);
    case 18: return s[KS_FGM];
    // Up to 15 attempts the divisor is 16, so 10 out of 10 scores 0.625 instead of 1.
    case 19: return s[KS_FGA] > 15 ? static_cast<float>(s[KS_FGM]) / s[KS_FGA] : s[KS_FGM] / 16.0f;
    // kickoff and punting yards are kept in tens
    case 20: return s[KS_KO] >= 70 ? 10.0f * s[KS_KOY] / s[KS_KO] : s[KS_KOY] / 7.0f;
    case 21: return s[KS_PNT] >= 70 ? 10.0f * s[KS_PNTYD] / s[KS_PNT] : s[KS_PNTYD] / 7.0f;
    default: return 0.0f;
    }
}

void crcheck(int p, int t) {
    const pltype& pl = PLAYERS[p];
    // Without a valid team the name comes from the latest season in hist, or stays blank when that
    // row's lv is above 254, the mark of an unused season.
    const char* team = valid_team(t) ? TEAMS[t].cname : (pl.hist[0].lv > 254 ? "" : pl.hist[0].team);
    for (int k = 0; k < NCREC; k++) {
        const float v = crscore(p, k);
        if (v == 0.0f) continue;
        for (int j = 0; j < 10; j++) {
            rectype& place = crecs[k][j];
            // A rec of 0 marks an empty place, which takes any nonzero value, even a negative one.
            // No search is made for the same player, so call this once per career.
            if (place.rec != 0.0f && !(v > place.rec)) continue;
            for (int m = 9; m > j; m--) crecs[k][m] = crecs[k][m - 1];
            rectype r{};
            copy_text(r.name, pl.name);
            std::snprintf(r.team, sizeof r.team, "%.4s", team);
            r.rec = v;
            r.year = static_cast<ushort>(YEAR);
            place = r;
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Graduates file.

void foutgrad(int p, int t) {
    // The mere presence of savegrad switches this output on; its contents are not read.
    std::FILE* probe = std::fopen("savegrad", "r");
    if (!probe) return;
    std::fclose(probe);
    const pltype& pl = PLAYERS[p];
    std::string out;
    char buf[160];
    // Pieces are collected in out so the player is appended in one call. A single piece is cut at
    // 159 characters, which is why long rows are built number by number.
    auto put = [&](const char* fmt, auto... v) {
        std::snprintf(buf, sizeof buf, fmt, v...);
        out += buf;
    };
    put("%s\n%s\n", pl.name, valid_team(t) ? TEAMS[t].name : "n/a");
    for (int k = 0; k < 13; k++) put("%d ", pl.stats[k]);
    out += "\n";
    for (int a = 0; a < NATTR; a++) put("%d %d ", pl.attrib[a], pl.yattrib[a]);
    put("\n%d %d %d %d %d %d\n", pl.fname, pl.pos, pl.age, pl.attrn1, pl.attrn2, pl.spec);
    for (int h = 0; h < 6; h++) {
        // An unused season is written as eleven times -1, so every player has the same number of
        // rows and fields. The career row is written whatever its lv.
        const bool season = h == 5 || pl.hist[h].lv <= 254;
        for (int k = 0; k < 11; k++)
            if (season)
                put("%d ", pl.hist[h].stats[k]);
            else
                out += "-1 ";
        out += "\n";
    }
    history_append("grads", out, true);
}

bool history_append(const char* file, std::string_view text, bool block) {
    // A failed write is reported and returned as false, not treated as fatal. The pause is left
    // out under AUTO or ONESSN, so such runs do not stop for a key.
    if (block ? append_block(file, text) : append_file(file, text)) return true;
    con_move(23, 0);
    con_printf("Error writing %s\n", file);
    con_refresh();
    if (!AUTO && !ONESSN) PAUSE();
    return false;
}
