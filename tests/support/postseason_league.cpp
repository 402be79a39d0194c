/*
 * Provides leagues for postseason tests, either read from the shipped team file or laid out by
 * hand, and fills them with results without playing games. The quick season draws a hidden
 * strength for each team once, then turns strengths into scores, scores into records, and both
 * into rankings and win probabilities. Call start() after a league exists, begin() for each year,
 * then day() for the game days in order. Results live in the global schedule, score and record
 * tables that the postseason code reads.
 */
#include "support/postseason_league.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <string>

#include "base/datafile.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/col/bowls.h"
#include "football/col/postseason.h"
#include "rankings.h"
#include "standings.h"

// The header is read first, then initmem() runs, then the full file fills the tables. A failed
// ASSERT leaves just this function, so a caller that must stop has to test for the failure itself.
void load_shipped_league() {
    const std::string path = std::string(TORVANE_SOURCE_DIR) + "/data/teaminfo.txt";
    std::string err;
    ASSERT_TRUE(read_teamheader(path.c_str(), false, err)) << err;
    initmem();
    ASSERT_TRUE(read_teamfile(path.c_str(), false, err)) << err;
    for (int d = 0; d < NDIVS; d++)
        for (int t = division(d).f; t <= division(d).l; t++)
            TEAMS[t].level = static_cast<byte>(division(d).lv);
    BCS_DONE = -1;
    AUTO = 1;
    YEAR = 1;
}

void hand_league(std::initializer_list<HandGroup> groups, int nbowls) {
    int n = 0;
    for (const HandGroup& g : groups) n += g.n;
    NTEAMS = TNTEAMS = static_cast<short>(n);
    NPLAYERS = static_cast<short>(65 * n);
    NDIVS = static_cast<short>(groups.size());
    CLEN = 50;
    initmem();
    short f = 0;
    int d = 0;
    for (const HandGroup& g : groups) {
        divtype& dv = division(d);
        dv = divtype{};
        std::snprintf(dv.name, sizeof dv.name, "Group%d", d);
        dv.f = f;
        dv.n = static_cast<short>(g.n);
        dv.l = static_cast<short>(f + g.n - 1);
        dv.lv = static_cast<short>(g.lv);
        dv.ng = static_cast<short>(g.ng);
        dv.bowl = static_cast<short>(g.bowl);
        dv.cg = g.cg;
        dv.sd = static_cast<sdtype*>(std::calloc(g.ng, sizeof(sdtype)));
        short sf = f;
        for (int s = 0; s < g.ng; s++) {
            sdtype& sd = dv.sd[s];
            // The last sub-division takes the remainder: 14 teams in 4 parts give 3, 3, 3 and 14 -
            // 9 = 5.
            sd.n = static_cast<short>(s == g.ng - 1 ? g.n - (sf - f) : g.n / g.ng);
            sd.f = sf;
            sd.l = static_cast<short>(sf + sd.n - 1);
            sf = static_cast<short>(sf + sd.n);
        }
        for (int t = f; t <= dv.l; t++) {
            TEAMS[t] = tmtype{};
            std::snprintf(TEAMS[t].name, sizeof TEAMS[t].name, "T%d", t);
            TEAMS[t].level = static_cast<byte>(g.lv);
        }
        f = static_cast<short>(f + g.n);
        d++;
    }
    NBOWLS = static_cast<short>(nbowls);
    for (int b = 0; b < 50; b++) {
        std::snprintf(bn[b], sizeof bn[b], "Bowl%d", b);
        // With 20 bowls, numbers 0 to 13 get -1 and those from 14 on get -2. The entries past
        // NBOWLS are filled as well.
        bowls[b][0] = bowls[b][1] = static_cast<short>(b >= nbowls - 6 ? -2 : -1);
    }
    for (int t = 0; t < n; t++) {
        RANKS[t] = static_cast<short>(t);
        appoll[t] = static_cast<short>(t + 1);
        rank[t] = static_cast<float>(n - t);
        for (int w = 0; w <= 18; w++) {
            SCH[t][w] = -1;
            SCR[t][w] = HOME[t][w] = OT[t][w] = EXH[t][w] = 0;
        }
        GM[t] = 0;
    }
    // The rankings own these tables (they free and remake them when the league's size
    // changes): fill them in place, never point them elsewhere.
    rank_tables();
    for (int a = 0; a < n; a++) {
        // Entry [a][b] is a's chance against b, so the two directions add up to 1.
        for (int b = 0; b < n; b++) psup_prob[a][b] = a == b ? 0.5 : a < b ? 0.9 : 0.1;
        srank[a] = 0.0;
    }
    for (auto& row : iaatrn)
        for (short& x : row) x = -1;
    for (auto& p : tms) p[0] = p[1] = -1;
    BCS_DONE = -1;
    AUTO = 1;
    YEAR = 1;
    SWEEK = 0;
}

// Scores are stored with 2 added, so 32 and 14 mean 30 to 12. That keeps a shutout, stored as 2,
// apart from the 0 of a cleared entry.
void hand_result(int w, int t, int o) {
    setgame(w, t, o, 0);
    SCR[t][w] = 32;
    SCR[o][w] = 14;
    TEAMS[t].rec[0][1]++;
    TEAMS[o].rec[0][2]++;
    if (w <= 13 && group_of(t) == group_of(o)) {
        TEAMS[t].rec[1][1]++;
        TEAMS[o].rec[1][2]++;
    }
}

namespace {

double uniform() { return R() / 32767.0; }
// Twelve uniform draws have mean 6 and variance 12 * 1/12 = 1, so taking off 6 centres the sum.
// The result stays within -6 and 6.
double normal() {  // about a standard normal draw
    double s = 0;
    for (int i = 0; i < 12; i++) s += uniform();
    return s - 6.0;
}

}  // namespace

void QuickSeason::start(std::uint32_t seed) {
    srnd(seed);
    strength.assign(NTEAMS, 0.0);
    for (int t = 0; t < NTEAMS; t++) {
        const int tier = packed_ones(TEAMS[t].level);
        strength[t] = (tier == 3 ? 1.0 : tier == 2 ? 0.0 : -1.2) + 0.6 * normal();
    }
    rank_tables();  // filled in place by rate(), as in hand_league
    for (int a = 0; a < NTEAMS; a++) {
        for (int b = 0; b < NTEAMS; b++) psup_prob[a][b] = 0.5;
        srank[a] = 0.0;
    }
}

void QuickSeason::begin(int year, int sanctions) {
    YEAR = static_cast<short>(year);
    for (int t = 0; t < NTEAMS; t++) {
        for (int w = 0; w <= 18; w++) {
            SCH[t][w] = -1;
            SCR[t][w] = HOME[t][w] = OT[t][w] = EXH[t][w] = 0;
        }
        std::fill(&TEAMS[t].rec[0][0], &TEAMS[t].rec[0][0] + 6, 0);
        TEAMS[t].cheat = 0;
    }
    // The draws may hit the same team twice, so `sanctions` is an upper limit. They come before
    // rate(), which ranks by this flag.
    for (int k = 0; k < sanctions; k++) TEAMS[R() % NTEAMS].cheat |= 0x80;
    SWEEK = 0;
    rate();  // the preseason order
    setbowls();
    const int n = NTEAMS - NTEAMS % 2;
    const int shift = R() % (n - 1);
    // Team 0 stays fixed while the others rotate around it, and pairings repeat after n - 1 days.
    // With n = 4 and shift 0, day 1 gives 0-1 and 2-3, day 2 gives 0-2 and 3-1. With an odd number
    // of teams the last one has no games.
    for (int w = 1; w <= 12; w++)
        for (int k = 0; k < n / 2; k++) {
            const int a = k == 0 ? 0 : 1 + (k + w + shift - 1) % (n - 1);
            const int b = 1 + (n - 1 - k + w + shift - 1) % (n - 1);
            setgame(w, a, b, (w + k) % 2 ? 1 : 2);
        }
}

void QuickSeason::play(int w) {
    for (int a = 0; a < NTEAMS; a++) {
        const int b = SCH[a][w];
        // Skips open dates (-1) and the second sight of a game already played from the lower
        // index.
        if (b <= a) continue;
        const double margin = 7.0 * (strength[a] - strength[b]) + 12.0 * normal();
        // The margin is split around 24 points: 10 gives 29 and 19. A negative score becomes 0,
        // and a tie is broken by 3 points for a random side.
        int pa = std::max(0, static_cast<int>(24 + margin / 2));
        int pb = std::max(0, static_cast<int>(24 - margin / 2));
        if (pa == pb) (R() % 2 ? pa : pb) += 3;
        SCR[a][w] = static_cast<short>(pa + 2);
        SCR[b][w] = static_cast<short>(pb + 2);
        const int win = pa > pb ? a : b, lose = pa > pb ? b : a;
        TEAMS[win].rec[0][1]++;
        TEAMS[lose].rec[0][2]++;
        if (w <= 13 && group_of(a) == group_of(b)) {
            TEAMS[win].rec[1][1]++;
            TEAMS[lose].rec[1][2]++;
        }
    }
}

void QuickSeason::rate() {
    std::vector<double> v(NTEAMS);
    for (int t = 0; t < NTEAMS; t++) {
        // A 9-3 record adds 0.25 * 6 = 1.5 to the strength. Sanctioned teams lose 20, which puts
        // them behind the rest, and equal values keep index order.
        v[t] = strength[t] + 0.25 * (TEAMS[t].rec[0][1] - TEAMS[t].rec[0][2]);
        if (TEAMS[t].cheat & 0x80) v[t] -= 20;
    }
    std::vector<short> order(NTEAMS);
    for (int t = 0; t < NTEAMS; t++) order[t] = static_cast<short>(t);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return v[a] > v[b]; });
    for (int k = 0; k < NTEAMS; k++) {
        const int t = order[k];
        RANKS[k] = static_cast<short>(t);
        appoll[t] = static_cast<short>(k + 1);
        rank[t] = static_cast<float>(v[t]);
        ranks[t][0] = ranks[t][1] = v[t];
        srank[t] = v[t];
    }
    // This is the normal distribution function of the rating gap: equal teams get 0.5, and a lead
    // of 1 gives about 0.84.
    for (int a = 0; a < NTEAMS; a++)
        for (int b = 0; b < NTEAMS; b++)
            psup_prob[a][b] = a == b ? 0.5 : 0.5 * std::erfc(-(v[a] - v[b]) / std::sqrt(2.0));
}

void QuickSeason::day(int w) {
    SWEEK = static_cast<short>(w);
    play(w);
    rate();
    dsort();
    bcs(0, 0, nullptr);
    getnextday();
}
