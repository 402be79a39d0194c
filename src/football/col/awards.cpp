/*
 * Picks the season's honours and rates the user coaches. sawards drives the season's end: it ranks
 * the teams, runs coach_awards, then allstar, then awards, which fills the BEST tables through
 * indAwards. The results stay behind as award bits on the players, as coach ratings in COACHES and
 * as cch and gm in TEAMS, which next season's coaching awards read back. The Hall of Fame test
 * stands apart: famecheck scores one player's career and writes his block at once or keeps it
 * until fame_hold(false).
 */
#include "football/col/awards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "base/attrib.h"
#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "football/base/statfiles.h"
#include "base/menus.h"
#include "football/base/statlines.h"
#include "football/col/records.h"
#include "football/game.h"
#include "polls.h"
#include "power.h"
#include "rankings.h"

const short NSTARS[16] = {2, 2, 2, 6, 2, 2, 4, 4, 4, 6, 2, 4, 4, 4, 2, 2};
const short* nstars_var = NSTARS;

float BEST[2][10];
short BESTn[2][10], BESTp[2][10], BESTt[2][10];

namespace {

constexpr int MAXSTARS = 10;  // room per position in the All-American table

bool league_team(int t) { return t >= 0 && t < NTEAMS; }
// The tier is the ones digit of level, so a level of 12 is tier 2.
int tier(int t) { return TEAMS[t].level % 10; }
// Relies on the defensive position codes forming one unbroken run from POS_SF to POS_DE.
bool defender(int pos) { return pos >= POS_SF && pos <= POS_DE; }
bool kicker(int pos) { return pos >= POS_PK; }
const char* posname(int pos) { return POSNAME[pos >= 0 && pos < 16 ? pos : 0]; }

// The defensive-strength correction of a team's figures: dmults^-0.075 (1 without a multiplier).
double defense_factor(int t) {
    const double m = dmults[t][0];
    // A multiplier of 2 gives about 0.95. The test for m > 0 keeps pow away from zero, where the
    // negative exponent would give infinity.
    return m > 0.0 ? std::pow(m, -0.075) : 1.0;
}

// League team whose roster holds player p, -1 when none does.
int team_of(int p) {
    // roster[0] holds the number of players, who stand in places 1 to roster[0]. The search may
    // walk through all the rosters, so callers that know the team pass it to starrank.
    for (int t = 0; t < NTEAMS; t++)
        for (int i = 1; i <= TEAMS[t].roster[0]; i++)
            if (TEAMS[t].roster[i] == p) return t;
    return -1;
}

const char* team_name(int t) { return t >= 0 && t < TNTEAMS ? TEAMS[t].name : "None"; }

void log_text(const char* fmt, auto... v) {
    char line[160];
    std::snprintf(line, sizeof line, fmt, v...);
    playlog_text(line);
}

// The All-Americans of one league: per position the best starrank values, best first.
struct StarTable {
    float val[16][MAXSTARS];
    short who[16][MAXSTARS];
    short team[16][MAXSTARS];
};

// Clamped to the width of a StarTable row, because nstars_var can be pointed at another table with
// larger counts.
int stars_at(int pos) { return std::clamp<int>(nstars_var[pos], 0, MAXSTARS); }

void pick_stars(StarTable& st, int first, int last) {
    // The whole table is reset because allstar reuses it for each league. A rating must be above
    // -100 to get in, and who = -1 marks a place nobody took.
    for (int e = 0; e < 16; e++)
        for (int j = 0; j < MAXSTARS; j++) st.val[e][j] = -100.0f, st.who[e][j] = -1, st.team[e][j] = -1;
    for (int t = first; t <= last; t++)
        for (int i = 1; i <= TEAMS[t].roster[0]; i++) {
            const int p = TEAMS[t].roster[i];
            const int e = PLAYERS[p].pos;
            if (e >= 16) continue;
            const float r = starrank(p, t);
            const int n = stars_at(e);
            for (int j = 0; j < n; j++) {
                // Strictly greater, so on equal ratings the player met first keeps the higher
                // place.
                if (!(r > st.val[e][j])) continue;
                // Shifts from the bottom up so that no entry is overwritten before it is copied.
                // With n = 4 and j = 1, place 2 moves to 3 and 1 to 2, and the former last entry
                // drops out.
                for (int m = n - 1; m > j; m--) {
                    st.val[e][m] = st.val[e][m - 1];
                    st.who[e][m] = st.who[e][m - 1];
                    st.team[e][m] = st.team[e][m - 1];
                }
                st.val[e][j] = r;
                st.who[e][j] = static_cast<short>(p);
                st.team[e][j] = static_cast<short>(t);
                break;
            }
        }
}

// Two columns of 21 rows under the title; a longer list goes on to another screen.
void show_stars(const StarTable& st, const char* title) {
    con_clear();
    con_printf("%s:\n", title);
    int line = 0;
    for (int e = 0; e < 16; e++)
        for (int j = 0; j < stars_at(e); j++) {
            if (line == 42) {
                con_move(22, 0);
                PAUSE();
                con_clear();
                con_printf("%s:\n", title);
                line = 0;
            }
            // Entry 25 goes to row 5 of the right-hand column: 1 + 25 % 21 = 5, column 40.
            con_move(1 + line % 21, line < 21 ? 0 : 40);
            const int p = st.who[e][j], t = st.team[e][j];
            if (p >= 0)
                con_printf("%s %-4s %s\n", POSNAME[e], TEAMS[t].cname, PLAYERS[p].name);
            else
                con_printf("%s %-4s %s\n", POSNAME[e], "", "None");
            line++;
        }
    con_move(22, 0);
    PAUSE();
}

// "name, position (team)" of an award's winner, or "None".
void show_winner(int j) {
    const int p = BESTn[j][0];
    if (p < 0) {
        con_print("None\n");
        return;
    }
    con_printf("%s, %s (%s)\n", PLAYERS[p].name, posname(BESTp[j][0]), team_name(BESTt[j][0]));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Coaching awards.

CoachAwards coach_awards() {
    // Works in three passes. The first gathers the talent means, the second needs them to score
    // each team and adds up the scores by tier, and the third needs those sums to rate the coaches
    // within their tier.
    CoachAwards w{-1, -1, -1, -1};
    const int n = NTEAMS;
    std::vector<double> T(n), T3(n), S(n);
    double sumT = 0, sumT3 = 0, tierT3[4] = {}, A3[4] = {};
    int tierN[4] = {};
    double best3 = -std::numeric_limits<double>::infinity();
    for (int t = 0; t < n; t++) {
        T[t] = taltrank(t);
        T3[t] = taltrank3(t);
        sumT += T[t];
        sumT3 += T3[t];
        // Clamped because the tier indexes arrays of four.
        const int tr = std::clamp(tier(t), 0, 3);
        tierT3[tr] += T3[t];
        tierN[tr]++;
        if (T3[t] > best3) {
            best3 = T3[t];
            w.talented = static_cast<short>(t);
        }
    }
    for (int tr = 0; tr < 4; tr++) A3[tr] = tierN[tr] ? tierT3[tr] / tierN[tr] : 0.0;
    const double meanT = n > 0 ? sumT / n : 0.0;
    // Brings figures on the scale of T3 to that of T; it stays 1 when the T3 values sum to zero.
    const double talent_ratio = sumT3 != 0.0 ? sumT / sumT3 : 1.0;

    const double lowest = -std::numeric_limits<double>::infinity();
    double bestImp = lowest, bestC = lowest, bestG = lowest;
    double sumS[4] = {}, sumS2[4] = {};
    for (int t = 0; t < n; t++) {
        tmtype& tm = TEAMS[t];
        const int tr = std::clamp(tier(t), 0, 3);
        log_text("3 %d %f %f\n", t, srank[t], odrank[t]);
        const float P = static_cast<float>(0.75 * srank[t] + 0.25 * ranks[t][0]);
        // tm.cch still holds last season's performance here and is replaced just below. A second
        // call in the same season would therefore measure the improvement against this season's
        // own figure.
        const double imp = P - tm.cch;
        if (imp > bestImp) {
            bestImp = imp;
            w.improved = static_cast<short>(t);
        }
        tm.cch = P;
        // Performance less the part explained by talent above the league mean, so a weak roster
        // with good results scores high.
        const double C = P - (T[t] - meanT) * TMULT;
        if (C > bestC) {
            bestC = C;
            w.coach = static_cast<short>(t);
        }
        // GM holds a coach number counted from 1, hence the - 1; a team whose number is outside 1
        // to 1000 updates no coach.
        if (GM[t] >= 1 && GM[t] <= 1000) {
            cchtype& c = COACHES[GM[t] - 1];
            // Running averages in which older seasons fade. With both ratings at 4 and C = 1, cch
            // becomes 3 + 0.5 = 3.5 and ccch becomes 2.4 + 0.8 = 3.2.
            c.cch = static_cast<float>(0.75 * c.cch + 0.25 * (C + 1));
            c.ccch = static_cast<float>(0.6 * c.ccch + 0.4 * (C + 1));
        }
        // The expected talent is 82% last season's own and 18% the tier's average. A team that was
        // and stays at its tier's average scores 0. tm.gm must be read here before the next
        // statement stores the new talent.
        const double G = ((T3[t] - 0.82 * tm.gm - 0.18 * A3[tr]) * TMULT / 0.18) * talent_ratio;
        tm.gm = static_cast<float>(T3[t]);
        if (G > bestG) {
            bestG = G;
            w.gm = static_cast<short>(t);
        }
        S[t] = G + C;
        sumS[tr] += S[t];
        sumS2[tr] += S[t] * S[t];
    }
    log_text("3 %d %f %f %f\n", -1, shome, static_cast<double>(avsc), M1);

    double mu[4] = {}, scale[4] = {};
    for (int tr = 0; tr < 4; tr++) {
        if (tierN[tr] == 0) continue;
        mu[tr] = sumS[tr] / tierN[tr];
        // Mean of the squares minus the square of the mean. Rounding can leave this slightly below
        // zero, which is why the root is guarded.
        const double var = sumS2[tr] / tierN[tr] - mu[tr] * mu[tr];
        const double sigma = var > 0.0 ? std::sqrt(var) : 0.0;
        // A tier without spread would divide by zero. In a tier of one team the score equals the
        // mean, so its z is 1 whatever the scale.
        scale[tr] = sigma <= 0.001 ? 1000.0 : 1.0 / sigma;
    }
    for (int t = 0; t < n; t++) {
        if (GM[t] < 1 || GM[t] > 1000) continue;
        const int tr = std::clamp(tier(t), 0, 3);
        // 0.57735027 is 1 / sqrt(3): a tier-average score gives z = 1, and scores sqrt(3)
        // deviations below or above it give 0 or 2.
        const double z = (S[t] - mu[tr]) * 0.57735027 * scale[tr] + 1;
        // These starting values are the ceiling for z above 2 and meet the linear part there: 250
        // * 2 = 500 and 333 * 2 = 666.
        double a = 500, b = 666;
        if (z < 0)
            a = b = 0;
        else if (z <= 2)
            a = 250 * z, b = 333 * z;
        cchtype& c = COACHES[GM[t] - 1];
        // The old rating decays before the season's points are added. Taking these two updates
        // alone, a coach with z = 1 year after year settles at 1000 in both: 250 / 0.25 and 333 /
        // 0.333.
        c.gm = static_cast<float>(0.75 * c.gm + a);
        c.cgm = static_cast<float>(0.667 * c.cgm + b);
    }
    return w;
}

void sawards() {
    // The ranking must come first, since coach_awards reads its results.
    tsort(0);
    const CoachAwards w = coach_awards();
    if (!AUTO) {
        con_clear();
        con_print("End of season coaching awards\n\n");
        con_printf("Most improved team: %s\n", team_name(w.improved));
        con_printf("GM of the year: %s\n", team_name(w.gm));
        con_printf("Most talented team: %s\n", team_name(w.talented));
        con_printf("Coach of the year: %s\n\n", team_name(w.coach));
    }
    char line[96];
    // Names are cut to 13 characters in columns of 14, so a blank always separates them.
    std::snprintf(line, sizeof line, "%4d %-14.13s%-14.13s%-14.13s%-14.13s\n", YEAR, team_name(w.improved),
                  team_name(w.gm), team_name(w.talented), team_name(w.coach));
    history_append("cawards.txt", line);
    if (!AUTO) PAUSE();
    // allstar clears the screen for its own pages, so the heading for the individual awards is
    // printed only after it returns; awards then prints below that heading.
    allstar();
    if (!AUTO) {
        con_clear();
        con_print("End of season individual awards\n\n");
    }
    awards();
}

// ---------------------------------------------------------------------------------------
// All-Americans.

float starrank(int p, int t) {
    // The rating is prank scaled by how much he played and, outside tier 1, by his team's
    // multiplier for non-kickers. A caller's team index outside the league falls back to the
    // roster search.
    const int team = league_team(t) ? t : team_of(p);
    const bool found = team >= 0;
    const pltype& pl = PLAYERS[p];
    const int pos = pl.pos;
    // Stands in for the games when no roster holds him, which keeps his participation low.
    int g = 100;
    if (found) {
        const byte* r = TEAMS[team].rec[0];
        g = std::max(1, r[0] + r[1] + r[2]);  // a team without games rates its players on one
    }
    // participation: downs played, or kicks for the kickers
    double c;
    // 50 downs a game count as full participation: 600 downs in 12 games give 1. For the kickers
    // the mark is 5 place kicks or 3 punts a game.
    if (pos < POS_PK)
        c = pl.stats[OS_DP] / static_cast<double>(g) / 50;
    else if (pos == POS_PK)
        c = (pl.stats[KS_FGA] + pl.stats[KS_KO]) / static_cast<double>(g) / 5;
    else
        c = pl.stats[KS_PNT] / static_cast<double>(g) / 3;
    // Extra work pays less and less, while part-time play is punished: 4 becomes 2, but 0.5
    // becomes 0.25.
    if (c > 1)
        c = std::sqrt(c);
    else if (c > 0)
        c = c * c;
    // Tier 1 and teamless players keep this factor of a hundredth, so they rank far behind others
    // of like rating and participation.
    double d = 0.01 * c;
    if (found && tier(team) != 1) d = kicker(pos) ? c : c * mults[team][0];
    if (found && defender(pos)) d *= defense_factor(team);
    return static_cast<float>(prank(p, 1) * d);
}

bool starpos(int pos) { return pos >= 0 && pos < 16 && nstars_var[pos] > 0; }

void allstar() {
    tsort(1);
    StarTable st;
    for (int l = 0; l < NLEAGUES; l++) {
        // Takes the league's teams as one run of indices, from the first team of its first group
        // to the last team of its last group, cut to the valid range.
        const int first = std::max<int>(0, DIVS[l][0][0].f);
        const int last = std::min<int>(NTEAMS - 1, DIVS[l][0][NDIVS - 1].l);
        pick_stars(st, first, last);
        for (int e = 0; e < 16; e++)
            for (int j = 0; j < stars_at(e); j++)
                if (st.who[e][j] >= 0) PLAYERS[st.who[e][j]].award |= 1;
        if (!AUTO) show_stars(st, "All-Americans");
    }
}

// ---------------------------------------------------------------------------------------
// Individual awards.

void indAwards(std::FILE*) {
    tsort(1);
    // Clears the last run's candidates; the zero scores also mean that a candidate needs a score
    // above 0 to enter.
    for (int j = 0; j < 2; j++)
        for (int k = 0; k < 10; k++) BEST[j][k] = 0, BESTn[j][k] = BESTp[j][k] = BESTt[j][k] = -1;
    for (int j = 0; j < 2; j++)
        for (int t = 0; t < NTEAMS; t++) {
            const tmtype& tm = TEAMS[t];
            if (tm.roster[0] == 0) continue;
            const int half = j == 0 ? TS_OWN : TS_OPP;  // the plays the team's players were on for
            const double snaps = tm.stats[half + TS_PA] + tm.stats[half + TS_R];
            if (snaps <= 0) continue;  // no plays, no candidates
            const double u = mults[t][0];
            for (int i = 1; i <= tm.roster[0]; i++) {
                const int p = tm.roster[i];
                const pltype& pl = PLAYERS[p];
                const short* s = pl.stats;
                double x;
                if (j == 0 && pl.pos == POS_QB)
                    x = 0.67 * s[OS_PA] + s[OS_R] + s[OS_BA];
                else if (j == 0 && (pl.pos == POS_TB || pl.pos == POS_WR))
                    x = s[OS_PA] + s[OS_R] + s[OS_BA];
                else if (j == 1 && defender(pl.pos))
                    x = s[DS_DP];
                else
                    continue;
                // Plays are weighed against the root of the team's snaps: 400 plays out of 900
                // snaps give sqrt(400 / 30), about 3.65. Negative totals count as 0 so that the
                // root stays defined.
                const double R = std::sqrt(std::max(0.0, x) / std::sqrt(snaps));
                double score = R * prank(p, 1) * u;
                if (j == 1) score *= defense_factor(t);
                // on the field for under 60% of the plays: scaled down in proportion
                if (s[OS_DP] < 0.6 * snaps) score *= s[OS_DP] / (0.6 * snaps);
                const float v = static_cast<float>(score);
                for (int k = 0; k < 10; k++) {
                    if (!(v > BEST[j][k])) continue;
                    // The four tables describe one candidate per place and must shift together, or
                    // a score would end up beside another player's name.
                    for (int m = 9; m > k; m--) {
                        BEST[j][m] = BEST[j][m - 1];
                        BESTn[j][m] = BESTn[j][m - 1];
                        BESTp[j][m] = BESTp[j][m - 1];
                        BESTt[j][m] = BESTt[j][m - 1];
                    }
                    BEST[j][k] = v;
                    BESTn[j][k] = static_cast<short>(p);
                    BESTp[j][k] = pl.pos;
                    BESTt[j][k] = static_cast<short>(t);
                    break;
                }
            }
        }
}

void awards() {
    indAwards(nullptr);
    // The bits are added to those already set, so a winner keeps his All-American bit. A place of
    // -1 means there was no candidate and must not index PLAYERS.
    if (BESTn[0][0] >= 0) PLAYERS[BESTn[0][0]].award |= 4;
    if (BESTn[1][0] >= 0) PLAYERS[BESTn[1][0]].award |= 8;
    if (!AUTO) {
        con_print("Kestrel winner: ");
        show_winner(0);
        con_print("Granite winner: ");
        show_winner(1);
        PAUSE();
    }
    std::string line;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%4d ", YEAR);
    line += buf;
    for (int j = 0; j < 2; j++) {
        const int p = BESTn[j][0];
        // Each winner takes 22 characters, 12 + 4 + 6, and the "None" entry is padded to the same
        // widths so that the columns line up.
        if (p >= 0)
            std::snprintf(buf, sizeof buf, "%-12.12s%-4.3s%-6.4s", PLAYERS[p].name, posname(BESTp[j][0]),
                          TEAMS[BESTt[j][0]].cname);
        else
            std::snprintf(buf, sizeof buf, "%-12s%-4s%-6s", "None", "", "");
        line += buf;
    }
    line += "\n";
    history_append("pawards.txt", line);
}

// ---------------------------------------------------------------------------------------
// Hall of Fame.

float checkfame(const short* s, int pos, int age) {
    // Stays 0 for positions past POS_DE, so the kickers are never elected. The tests below run
    // upward through the position codes and depend on their order.
    double g = 0;
    if (pos == POS_QB) {  // career passing yards are kept in tens
        // For example, 2000 tens of yards, 1500 in OS_P, 100 interceptions and 150 touchdowns give
        // 2.8 * 24500 / 100 = 686. At age 22 that is divided by sqrt(4), which leaves 343.
        g = 2.8 * (6.0 * s[OS_PY] + 5.0 * s[OS_P] - 100.0 * s[OS_INT] + 100.0 * s[OS_PTD]) / 100;
    } else if (pos <= POS_TE) {
        // turnovers shared between the carries and the catches
        const double R = s[OS_R], P = s[OS_P], blk = std::floor(s[OS_BLK] / 10.0);
        const double run = s[OS_RY] + 100.0 * s[OS_RTD], catch_ = s[OS_PY] + 100.0 * s[OS_PTD];
        // With 300 carries and 100 catches, three quarters of the turnovers count against the
        // running part. Without either there is nothing to share and the division would be by
        // zero.
        if (P + R > 0)
            g = 2.8 * ((run - 100.0 * s[OS_INT] * R / (P + R)) / 10 +
                       (catch_ - 100.0 * s[OS_INT] * P / (P + R)) / 20 + blk);
        else
            g = 2.8 * (run / 10 + catch_ / 20 + blk);
    } else if (pos <= POS_OT) {
        g = 2.8 * (s[OS_BLK] - 10.0 * s[OS_SCK]) / 5;
    } else if (pos <= POS_OLB) {
        g = 2.8 * ((s[DS_TCK] + 30.0 * s[DS_SCK] + 30.0 * s[DS_FMB]) / 5 +
                   (s[DS_BAT] + 10.0 * s[DS_INT]) / 4);
    } else if (pos <= POS_DE) {
        g = 2.8 * (s[DS_TCK] + 10.0 * s[DS_SCK] + 30.0 * s[DS_FMB]) / 5;
    }
    // a player leaving at 19 or younger is scored over one year, never divided by zero
    const int years = std::max(1, age - 18);
    // Dividing by the root of the years rather than the years still rewards a long career: four
    // times the years at the same yearly output doubles the score.
    return static_cast<float>(g / std::sqrt(static_cast<double>(years)));
}

namespace {
bool fame_held = false;
std::string fame_kept;  // elected blocks not yet written while fame_held
}  // namespace

int famecheck(int p) {
    const pltype& pl = PLAYERS[p];
    const float score = checkfame(pl.hist[5].stats, pl.pos, pl.age);
    if (!(score > 100.0f)) return -1;
    // Turns a score just above 100 into 1 and 100.5 into 6, so an elected player's rating is at
    // least 1 and cannot be mistaken for the -1 of a refusal.
    const int r = static_cast<int>(10 * score - 999);
    if (fame_held)
        fame_kept += fame_block(p, r);
    else
        history_append("fame.txt", fame_block(p, r), true);  // grows by many blocks a season
    return r;
}

// Kept blocks exist only in memory, so each fame_hold(true) needs a later fame_hold(false) or they
// are lost when the program ends.
void fame_hold(bool on) {
    fame_held = on;
    if (on || fame_kept.empty()) return;
    history_append("fame.txt", fame_kept, true);
    // Emptied after the write so that the next release does not append the same blocks again.
    fame_kept.clear();
}
