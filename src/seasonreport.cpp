/*
 * Writes the yearly text report and then the spreadsheet file. outsts() hands fout_report() to
 * atomic_write(), and fout_report() runs the sections one after another on the same open file. The
 * data come from global tables, and some sections need a call that refills a table just before it
 * is printed: dsort() for the standings order, getbest() and getbestAA() for the one set of leader
 * tables that fout_leaders() prints twice. The sections return nothing; a failed write shows in
 * the stream's error flag, which is read once at the end.
 */
#include "seasonreport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/savefile.h"
#include "football/base/statfiles.h"
#include "football/base/statlines.h"
#include "football/col/records.h"
#include "polls.h"
#include "power.h"
#include "rankings.h"
#include "standings.h"

namespace {

// ---- test mode: the calibration block ----

int ttier = 1;  // the tier whose strengths the tier functions sum

// The ones digit of level is the tier, so a level of 23 belongs to tier 3.
int tier_of(int t) { return TEAMS[t].level % 10; }

// Sum over the tier's teams of cnorm(x - strength) - 0.5: zero at the tier's middle strength.
double tierfunc(double x) {
    // The tier comes in through ttier because findzero() is given a function of x alone. A tier
    // without teams sums to 0 for every x.
    double s = 0;
    for (int i = 0; i < NTEAMS; i++)
        if (tier_of(i) == ttier) s += cnorm(x - srank[i]) - 0.5;
    return s;
}

// The same sum over column 0 of psranks; ttier has to be set before the call here too.
double pstierfunc(double x) {
    double s = 0;
    for (int i = 0; i < NTEAMS; i++)
        if (tier_of(i) == ttier) s += cnorm(x - psranks[i][0]) - 0.5;
    return s;
}

void fout_calibration(std::FILE* f) {
    // The 8 here and the 16 below announce how many values and how many rows follow.
    std::fprintf(f, "%d\n", 8);
    for (int a = 0; a < 8; a++) std::fprintf(f, "%f ", ATTN[0][a]);
    std::fprintf(f, "\n%d\n", 16);
    for (int p = 0; p < 16; p++) {
        for (int k = 0; k < 3; k++) std::fprintf(f, "%f %f  ", NORMS[p][k][0], NORMS[p][k][1]);
        std::fputs("\n", f);
    }
    tsort(0);
    // The loop variable is ttier itself, so each pass selects the teams that tierfunc() sums.
    for (ttier = 1; ttier <= 3; ttier++)
        std::fprintf(f, "%d %f 1. =====\n", ttier, findzero(tierfunc));
    psrank(1);
    for (ttier = 1; ttier <= 3; ttier++)
        std::fprintf(f, "%d %f 1. @@@@@\n", ttier, findzero(pstierfunc));
    tsort(0);
    for (int k = 0; k < NTEAMS; k++)
        std::fprintf(f, "%f %f 1. +++++\n", taltrank(k), ranks[k][2]);
    std::fprintf(f, "%f #####\n", shome);
}

// ---- the sections ----

void poll_mark(std::FILE* f, const short* poll, int t, const char* fmt) {
    // Prints nothing without a poll or for a place outside 1..25. The format must take exactly one
    // int.
    if (poll && poll[t] >= 1 && poll[t] <= 25) std::fprintf(f, fmt, poll[t]);
}

void fout_standings(std::FILE* f) {
    // Fills DRANKS, which the loops below read by position.
    dsort();
    std::fputs("Standings:\n", f);
    for (int d = 0; d < NDIVS; d++) {
        const divtype& dv = division(d);
        std::fprintf(f, "\n%s\n", dv.name);
        // A division with no sub-divisions still gets one pass, over its own range of places.
        for (int s = 0; s < std::max<int>(dv.ng, 1); s++) {
            const sdtype sd = dv.sd ? dv.sd[s] : sdtype{{}, 0, dv.f, dv.l, dv.n};
            if (dv.ng > 1) std::fprintf(f, "%s\n", sd.name);
            std::fputs(" W  L   W  L\n", f);
            for (int i = sd.f; i < sd.f + sd.n && i < NTEAMS; i++) {
                const int t = DRANKS[i];
                if (!leagueteam(t)) continue;
                const tmtype& tm = TEAMS[t];
                // Overall wins and losses, then conference ones. The widths 2, 3, 4 and 3 end at
                // columns 2, 5, 9 and 12, under the letters of the heading.
                std::fprintf(f, "%2d%3d%4d%3d", tm.rec[0][1], tm.rec[0][2], tm.rec[1][1],
                             tm.rec[1][2]);
                poll_mark(f, disppoll, t, " #%d");
                std::fprintf(f, " %s\n", tm.name);
            }
        }
    }
}

// One side of a bowl: poll place, name and score of that day's game.
void fout_bowl_team(std::FILE* f, int t, int day, const char* fmt) {
    if (!leagueteam(t)) {
        std::fprintf(f, fmt, "None", 0);
        return;
    }
    poll_mark(f, appoll, t, "#%d ");
    // The stored score is two above the printed one: 26 prints as 24, and anything below 2 prints
    // as 0.
    std::fprintf(f, fmt, TEAMS[t].name, std::max(SCR[t][day] - 2, 0));
}

void fout_bowls(std::FILE* f) {
    std::fputs("\nBowl Games:\n", f);
    for (int k = 0; k < NBOWLS && k < 49; k++) {
        // The first half of the bowls is on day 16, the rest on day 17. With 5 bowls, 0 and 1 are
        // on day 16 and 2 to 4 on day 17.
        const int day = k < NBOWLS / 2 ? 16 : 17;
        std::fprintf(f, "%s Bowl: ", bn[k]);
        fout_bowl_team(f, tms[k][0], day, "%s %d, ");
        fout_bowl_team(f, tms[k][1], day, "%s %d\n");
    }
    // The title game's teams follow the last bowl in tms: with 5 bowls they are in tms[5]. The
    // clamp keeps the index within 0..49, matching the bowl loop's limit of 49.
    const int title = std::clamp<int>(NBOWLS, 0, 49);
    std::fputs("National Championship: ", f);
    fout_bowl_team(f, tms[title][0], 18, "%s %d, ");
    fout_bowl_team(f, tms[title][1], 18, "%s %d\n");
}

void fout_team_half(std::FILE* f, int half, const char* title) {
    std::fprintf(f, "%sName         %s\n", title, HDR_TEAM);
    char buf[STATLINE_LEN];
    long sum[26] = {};
    for (int i = 0; i < NTEAMS; i++) {
        const int t = RANKS[i];
        if (!leagueteam(t)) continue;
        for (int k = 0; k < 26; k++) sum[k] += TEAMS[t].stats[k];
        short n = 0;
        tstat_outpt(buf, &n, TEAMS[t].stats, half);
        std::fprintf(f, "%-13s", TEAMS[t].name);
        // The length comes from n, so buf needs no terminator. The name field before it is 13
        // wide, like "Name" and "League Avg" with their padding.
        std::fwrite(buf, 1, static_cast<size_t>(n), f);
    }
    tstat avg = {};
    const long n = std::max<long>(NTEAMS, 1);
    // Adding half the divisor rounds to nearest: with 120 teams a sum of 1000 gives 8 and 1020
    // gives 9.
    for (int k = 0; k < 26; k++) avg[k] = static_cast<short>((sum[k] + n / 2) / n);
    short len = 0;
    tstat_outpt(buf, &len, avg, half);
    std::fputs("League Avg   ", f);
    std::fwrite(buf, 1, static_cast<size_t>(len), f);
}

// The leader tables as they stand: ten places of each of the sixteen categories.
void fout_leaders(std::FILE* f) {
    for (int k = 0; k < 16; k++) {
        std::fprintf(f, "\n%s\n", RECNAME[k]);
        for (int j = 0; j < 10; j++) {
            // A place whose player or team number is out of range keeps its line, with blanks for
            // the missing name.
            const int p = bestn[k][j], t = bestt[k][j];
            std::fprintf(f, "%2d %-12s %-4s", j + 1, p >= 0 && p < NPLAYERS + 65 ? PLAYERS[p].name : "",
                         t >= 0 && t < TNTEAMS ? TEAMS[t].cname : "");
            fshowrec(f, k, best[k][j]);
            std::fputs("\n", f);
        }
    }
}

void fout_coaches(std::FILE* f) {
    if (NCCH <= 0) return;
    std::fputs("\nCoach list:\n", f);
    for (int i = 0; i < NCCH; i++) {
        const cchtype& c = COACHES[i];
        std::fprintf(f, "\n%.39s\n%d years, current team: ", c.name, c.yr);
        std::fputs(c.team >= 0 && c.team < TNTEAMS ? TEAMS[c.team].name : "None", f);
        // Both ratings are stored doubled, so a stored 150 prints as 75.
        std::fprintf(f, "\nRating: %d lifetime, %d at current job\n", static_cast<int>(c.gm) / 2,
                     static_cast<int>(c.cgm) / 2);
        std::fputs("   W    L    T Team\n", f);
        // Rows 0 to 14 are single jobs and row 15 is the lifetime total. A negative column 3 marks
        // an unused row. Ties are stored first, hence the index order 1, 2, 0.
        for (int k = 0; k < 15; k++)
            if (c.hist[k][3] >= 0)
                std::fprintf(f, "%4d%5d%5d %.4s\n", c.hist[k][1], c.hist[k][2], c.hist[k][0],
                             c.hteam[k]);
        std::fprintf(f, "%4d%5d%5d Lifetime\n", c.hist[15][1], c.hist[15][2], c.hist[15][0]);
        std::fprintf(f, "%4d%5d%5d Postseason, %d Championships\n", c.prec[1], c.prec[2],
                     c.prec[0], c.prec[3]);
    }
}

void fout_records(std::FILE* f) {
    std::fputs("\n\nRecords:\n", f);
    if (YEAR > 4)
        std::fputs("\n", f);
    else
        std::fputs("Note: these are one season only, no cumulative records until season 4\n", f);
    for (int i = 0; i < 16; i++) {
        const rectype& r = recs[0][i];
        std::fprintf(f, "%s:", RECNAME[i]);
        fshowrec(f, i, r.rec);
        std::fprintf(f, " %.12s (%.4s), Year %d\n", r.name, r.team, r.year);
    }
    for (int i = 0; i < 13; i++) {
        std::fprintf(f, "%s:", TRECNAME[i]);
        fshowtrec(f, 0, i);
        std::fprintf(f, " %.31s\n", trecs[0][i].str);
    }
    static const char* const TITLES[2] = {"\nGame records for this season:\n",
                                          "\nAll-time game records:\n"};
    for (int l = 0; l < 2; l++) {
        std::fputs(TITLES[l], f);
        // Index l picks the season's records (0) or the all-time ones (1). new_league() starts
        // each value at -1.
        for (int n = 0; n < 21; n++)
            std::fprintf(f, "%s:%4d %.49s\n", GRECNAME[n], grecs[0][l][n].rec, grecs[0][l][n].str);
    }
}

void fout_careers(std::FILE* f) {
    std::fputs("\nCareer Records\n\n", f);
    for (int i = 0; i < 22; i++) {
        std::fprintf(f, "%s:\n", CRECNAME[i]);
        for (int j = 0; j < 10; j++) {
            const rectype& r = crecs[i][j];
            fshowcrec(f, i, j);
            std::fprintf(f, " %.12s (%.4s), Year %d\n", r.name, r.team, r.year);
        }
        std::fputs("\n", f);
    }
}

}  // namespace

bool fout_report(std::FILE* f) {
    if (ATT_TEST) fout_calibration(f);
    fout_standings(f);
    fout_bowls(f);
    fout_team_half(f, 0, "\n\nTeam Stats:\nOffense\n");
    fout_team_half(f, 1, "\nTeam Stats:\nDefense\n");
    std::fputs("\n\nIndividual Leaders:\n", f);
    // Has to come right before its fout_leaders() call: getbestAA() below is followed by a print
    // of the same tables.
    getbest(-1);
    fout_leaders(f);
    std::fputs("\n\nFCS Individual Leaders:\n", f);
    getbestAA(-1);
    fout_leaders(f);
    fout_coaches(f);
    fout_records(f);
    fout_careers(f);
    // The error flag stays set once a write has failed, so this single test covers all the
    // sections above.
    return !std::ferror(f);
}

void outsts() {
    setfcspoll();
    char name[32];
    // Year 7 gives "year0007.sts".
    std::snprintf(name, sizeof name, "year%04d.sts", YEAR);
    if (!atomic_write(name, fout_report)) {
        con_clear();
        con_print("Error writing stats file\n");
        con_refresh();
        // Waits for a key only when somebody is playing; an automatic or one-season run must not
        // stop here.
        if (!AUTO && !ONESSN) PAUSE();
    }
    // Runs even when the report could not be written.
    savecsv();
}
