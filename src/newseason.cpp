#include "newseason.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "base/attrib.h"
#include "base/codes.h"
#include "base/console.h"
#include "base/entry.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/roster.h"
#include "base/rnd.h"
#include "col/carousel.h"
#include "col/scholarships.h"
#include "football/aicoach.h"
#include "football/camps.h"
#include "football/col/bowls.h"
#include "football/col/schedule.h"
#include "col/carousel.h"
#include "col/recruiting.h"
#include "football/col/awards.h"
#include "football/col/records.h"
#include "polls.h"
#include "rankings.h"

// The league's standing norms: per position, for the statistics, current-ability and
// peak-ability levels, a mean and a scale.
const float FIXED_NORMS[16][3][2] = {
    {{0, 6.44901f}, {0.112089f, 1.57438f}, {0.212193f, 1.5709f}},    // QB
    {{0, 9.24849f}, {0.108746f, 1.62278f}, {0.200482f, 1.66266f}},   // TB
    {{0, 9.24849f}, {0.09124f, 1.93415f}, {0.169647f, 1.96487f}},    // FB
    {{0, 9.24849f}, {0.103603f, 1.70333f}, {0.193683f, 1.72102f}},   // WR
    {{0, 9.24849f}, {0.087723f, 2.01169f}, {0.164927f, 2.0211f}},    // TE
    {{0, 9.24849f}, {0.117144f, 1.50644f}, {0.21559f, 1.54615f}},    // C
    {{0, 9.24849f}, {0.117144f, 1.50644f}, {0.21559f, 1.54615f}},    // OG
    {{0, 9.24849f}, {0.117144f, 1.50644f}, {0.21559f, 1.54615f}},    // OT
    {{0, 30.944f}, {0.111623f, 1.58095f}, {0.204218f, 1.63224f}},    // SF
    {{0, 30.944f}, {0.11488f, 1.53613f}, {0.210765f, 1.58154f}},     // CB
    {{0, 30.944f}, {0.092896f, 1.89965f}, {0.171798f, 1.94026f}},    // ILB
    {{0, 30.944f}, {0.092545f, 1.90687f}, {0.171523f, 1.94337f}},    // OLB
    {{0, 30.944f}, {0.104027f, 1.6964f}, {0.1913f, 1.74247f}},       // DT
    {{0, 30.944f}, {0.103897f, 1.69852f}, {0.190876f, 1.74634f}},    // DE
    {{0, 9.76699f}, {0.129561f, 1.36206f}, {0.238381f, 1.39832f}},   // PK
    {{0, 11.7667f}, {0.125679f, 1.40414f}, {0.23589f, 1.41309f}},    // PN
};

namespace {

// How many of the best players of a position set its norm.
constexpr int STAT_BEST[16] = {3, 3, 3, 6, 3, 15, 15, 15, 6, 6, 3, 6, 6, 6, 3, 3};
constexpr int ABILITY_BEST[16] = {3, 6, 6, 9, 6, 15, 15, 15, 12, 12, 12, 12, 12, 12, 3, 3};

bool offensive_line(int pos) { return pos >= POS_C && pos <= POS_OT; }

// Does a player of position own get rated at position q among his alternatives?
bool rated_at(int own, int q) {
    if (own >= POS_TB && own <= POS_OT) return q >= POS_TB && q <= POS_OT;
    if (own >= POS_SF && own <= POS_DE) return q >= POS_SF && q <= POS_DE;
    return q == own;
}

// Both kinds of player p's rating at `level`, rated as if he played position q.
float rating_at(int p, int q, int level) {
    pltype& pl = PLAYERS[p];
    const byte own = pl.pos;
    pl.pos = static_cast<byte>(q);
    const float v = baseprank(&pl, level, 1) + baseprank(&pl, level, 2);
    pl.pos = own;
    return v;
}

// Mean of the n greatest values (of all of them when there are fewer); 0 when there are none.
float mean_of_best(std::vector<float>& v, int n) {
    if (v.empty()) return 0.0f;
    const int k = std::min<int>(n, static_cast<int>(v.size()));
    std::partial_sort(v.begin(), v.begin() + k, v.end(), std::greater<float>());
    float s = 0.0f;
    for (int i = 0; i < k; i++) s += v[i];
    return s / k;
}

// The statistics-level scales, measured from the season just played.
void measure_stat_scales() {
    // one pass over the league: each player's statistics rating at his own position (every
    // lineman's also serves the other line positions: they are rated alike)
    std::vector<float> at[16];
    std::vector<float> line;  // the linemen, each rated as a center
    for (int p = 0; p < NPLAYERS; p++) {
        const pltype& pl = PLAYERS[p];
        if (pl.fname == -1 || pl.pos >= 16) continue;
        if (offensive_line(pl.pos))
            line.push_back(rating_at(p, POS_C, 1));
        else
            at[pl.pos].push_back(rating_at(p, pl.pos, 1));
    }
    for (int i = 0; i < 16; i++) {
        std::vector<float>& v = offensive_line(i) ? line : at[i];
        const float m = mean_of_best(v, STAT_BEST[i]);
        NORMS[i][0][1] = m < 0.001f ? 1000.0f : 1.0f / m;
    }
}

// Calibration: the ability levels measured from the league's best players at each position.
void measure_ability_norms() {
    std::vector<float> v;
    for (int level = 2; level <= 3; level++)
        for (int i = 0; i < 16; i++) {
            v.clear();
            for (int p = 0; p < NPLAYERS; p++) {
                const pltype& pl = PLAYERS[p];
                if (pl.fname == -1 || pl.pos >= 16 || !rated_at(pl.pos, i)) continue;
                v.push_back(rating_at(p, i, level));
            }
            const float t = mean_of_best(v, ABILITY_BEST[i]);
            const float m = (level == 2 ? 0.15f : 0.25f) * t;
            NORMS[i][level - 1][0] = m;
            NORMS[i][level - 1][1] = t - m < 0.1f ? 10.0f : 1.0f / (t - m);
        }
}

}  // namespace

void prnorm(int partial) {
    for (int i = 0; i < 16; i++)
        for (int l = (partial == 1 ? 1 : 0); l < 3; l++) {
            NORMS[i][l][0] = FIXED_NORMS[i][l][0];
            NORMS[i][l][1] = FIXED_NORMS[i][l][1];
        }
    if (ATT_TEST) measure_ability_norms();
    if (partial == 1) return;
    // the statistics scales follow the last completed season, once there is one
    if (YEAR >= 2) measure_stat_scales();
}

namespace {

constexpr byte MARK_EARLY = 0x02, MARK_TRANSFER = 0x04;

void season_banner(bool esc_line) {
    con_printf("Season %d\n", YEAR);
    if (esc_line) con_print("Press Esc to quit after current season\n");
    con_print("Initializing season\n");
    con_refresh();
}

bool savegrad_exists() {
    if (std::FILE* f = std::fopen("savegrad", "r")) {
        std::fclose(f);
        return true;
    }
    return false;
}

// Lines of the departures, 20 to a page.
struct Pager {
    int lines = 0;
    bool any = false;
    void line(const char* fmt, const char* name, int pos, const char* team) {
        if (lines >= 20) {
            getevent();
            con_clear();
            lines = 0;
        }
        // the position's short name without the column's padding
        const char* full = POSNAME[pos >= 0 && pos < NPOS ? pos : 0];
        char posname[sizeof POSNAME[0]] = {};
        for (size_t i = 0; i + 1 < sizeof posname && full[i] && full[i] != ' '; i++) posname[i] = full[i];
        con_printf(fmt, name, posname, team);
        lines++;
        any = true;
    }
    // after a page of departures: a key, then the season banner again
    void close() {
        if (!any) return;
        getevent();
        con_clear();
        season_banner(AUTO != 0);
        lines = 0;
        any = false;
    }
};

bool graduates(const pltype& pl) {
    return pl.health == 255 || pl.age > 22 || (pl.age == 22 && (pl.red & RED_USED) == 0);
}

// Transfers: into the recruit pool while their position has room, else in place of a weaker
// transfer of the same position; off the roster either way.
void transfers(Pager& out) {
    const int limit_base = (15 * NTEAMS + 41) / 42;
    std::vector<float> score(static_cast<size_t>(std::max<int>(CLEN, 1)), 0.0f);
    int k[NPOS] = {};
    for (int t = 0; t < NTEAMS; t++) {
        tmtype& tm = TEAMS[t];
        for (int slot = tm.roster[0]; slot >= 1; slot--) {
            pltype& pl = PLAYERS[tm.roster[slot]];
            if ((pl.red & MARK_TRANSFER) == 0 || (pl.red & MARK_EARLY) != 0 || pl.health == 255 ||
                pl.age > 22 || (pl.age == 22 && (pl.red & RED_USED) == 0))
                continue;
            if (!AUTO) out.line("%s (%s) transfers from %s\n", pl.name, pl.pos, tm.name);
            const int pos = pl.pos < NPOS ? pl.pos : 0;
            const float v = talent(&pl, 3, nullptr, 0);
            const int limit = PSWANT[pos] * limit_base / 3;
            if (k[pos] < limit && DRAFTA[0] < CLEN) {
                if (pl.health != 255) pl.health = 0;
                const int at = DRAFTA[0];
                CPLAYERS[at] = pl;
                score[static_cast<size_t>(at)] = v;
                DRAFTA[at + 1] = static_cast<short>(at);
                DRAFTA[0]++;
                k[pos]++;
            } else {
                int worst = -1;
                for (int j = 0; j < DRAFTA[0]; j++)
                    if (CPLAYERS[j].pos == pos && score[static_cast<size_t>(j)] < v &&
                        (worst < 0 || score[static_cast<size_t>(j)] < score[static_cast<size_t>(worst)]))
                        worst = j;
                if (worst >= 0) {
                    CPLAYERS[worst] = pl;
                    score[static_cast<size_t>(worst)] = v;
                }
            }
            cutplr(t, slot);
        }
    }
}

// Graduates and early leavers, with their careers entered in the records.
void departures(Pager& out) {
    const bool savegrad = savegrad_exists();
    fame_hold(true);  // the season's Hall of Fame entries go to the file together
    for (int t = 0; t < NTEAMS; t++) {
        tmtype& tm = TEAMS[t];
        int slot = 1;
        while (slot <= tm.roster[0]) {
            const int p = tm.roster[slot];
            const pltype& pl = PLAYERS[p];
            if (graduates(pl)) {
                if (savegrad) foutgrad(p, t);
                crcheck(p, t);
                if (YEAR > 20) famecheck(p);
            } else if (pl.red & MARK_EARLY) {
                if (savegrad) foutgrad(p, t);
                crcheck(p, t);
                famecheck(p);
                if (!AUTO) out.line("%s (%s) leaves %s early\n", pl.name, pl.pos, tm.name);
            } else {
                slot++;
                continue;
            }
            cutplr(t, slot);
        }
    }
    fame_hold(false);
}

}  // namespace

void esageem() {
    for (int p = 0; p < NPLAYERS; p++) {
        pltype& pl = PLAYERS[p];
        if (pl.fname < 0) continue;
        pl.age = static_cast<byte>(pl.age + 1);
        if (pl.health != 255) pl.health = 0;
        pl.attrn2 = 0;
    }
}

void ageem() {
    Pager out;
    transfers(out);
    out.close();
    departures(out);
    out.close();
}

void initssn() {
    con_clear();
    YEAR++;
    season_banner(AUTO != 0);
    DRAFTA[0] = 0;
    // the career tables only hold careers that end from the sixth season on
    if (YEAR <= 5)
        for (auto& row : crecs)
            for (rectype& r : row) r = rectype{};
    ageem();
    attnorm();
    if (YEAR >= 2) {
        tsort(0);
        for (int j = 0; j < NTEAMS; j++) RANKS[j] = static_cast<short>(j);
        for (int j = 1; j < NTEAMS; j++) {
            const short t = RANKS[j];
            int i = j;
            while (i > 0 && movrank[RANKS[i - 1]] < movrank[t]) {
                RANKS[i] = RANKS[i - 1];
                i--;
            }
            RANKS[i] = t;
        }
    } else {
        psrank(1);
    }
    setbowls();
    initdraft();
    if (YEAR >= 2) prnorm(0);
    for (int t = 0; t < NTEAMS; t++) {
        getstrs(t, 3);
        TEAMS[t].gm = taltrank3(t);
    }
    if (AUTO) return;
    if (ANYCCH)
        hcoaches1();
    else
        hcoaches2();
    con_clear();
    season_banner(false);
}

namespace {

// The spring changes without the re-rating (the camp that follows re-rates the player).
void spring_changes(int p) {
    pltype& pl = PLAYERS[p];
    pl.attrn2 = 0;
    if (pl.health != 255) pl.health = 0;
    pl.stats[12] = 0;
    if (pl.hist[0].lv > 253) {
        // a newcomer's first look: everything a little better or worse than recruited
        const double f = 0.85 + 0.01 * (R() % 31);
        for (byte& a : pl.attrib) a = static_cast<byte>(std::min(100, static_cast<int>(a * f + 0.5)));
    }
    for (byte& a : pl.attrib) {
        int c = a;
        if (c < 10) {
            if (R() % 2)
                c += R() % 5;
            else
                c /= 2;
        } else {
            int d = c > 50 ? c / 10 : 5;
            if (c + d > 100) d = 100 - c;
            if (d > 0) c += R() % (2 * d + 1) - d;
        }
        a = static_cast<byte>(std::clamp(c, 0, 255));
    }
}

}  // namespace

void springplr(int p) {
    spring_changes(p);
    rnkplr(p, 0);
}

float rstartyr(const hstat& h, int pos) {
    const short* s = h.stats;
    double x;
    if (pos == POS_QB)
        x = (s[OS_PA] + s[OS_R]) * 2 / 700.0;
    else if (pos <= POS_OT)
        x = (s[OS_BA] + 3 * s[OS_R] + 8 * s[OS_PA]) / 700.0;
    else if (pos <= POS_DE)
        x = (s[DS_TA] + s[DS_PA]) / 150.0;
    else if (pos == POS_PK)
        x = (s[KS_FGA] + s[KS_KO]) / 40.0;
    else
        x = s[KS_PNT] / 40.0;
    if (x > 1) return 1.0f;
    if (x < 0.75) return 0.0f;
    return static_cast<float>(3 * (x - 0.667));
}

float rstarthist(int p, int t) {
    const pltype& pl = PLAYERS[p];
    float best_share = 0.0f;
    for (int h = 0; h < 5; h++) {
        const hstat& line = pl.hist[h];
        if (line.lv > 253 || std::strncmp(line.team, TEAMS[t].cname, 5) != 0) continue;
        best_share = std::max(best_share, rstartyr(line, pl.pos));
    }
    return best_share;
}

void spring() {
    if (!AUTO) {
        con_clear();
        con_print("Running training camps\n");
        con_refresh();
    }
    for (int t = 0; t < NTEAMS; t++) {
        const tmtype& tm = TEAMS[t];
        for (int i = 1; i <= tm.roster[0]; i++) {
            spring_changes(tm.roster[i]);  // the camp re-rates him
            runspring(tm.roster[i]);
        }
        if (GM[t] == 0) autopos(t);
    }
    rankeddraft = 0;
    set_roster_targets(true);
    getr_memo(1);  // nothing a player's ratings read changes from here on
    rate_cache(1);
    rankdraft(0);
    rankstart();
    for (int t = 0; t < NTEAMS; t++) {
        const tmtype& tm = TEAMS[t];
        const bool top_tier = packed_ones(tm.level) == 3;
        for (int i = 1; i <= tm.roster[0]; i++) {
            const int p = tm.roster[i];
            pltype& pl = PLAYERS[p];
            pl.ptp &= ~8;
            if (pl.age <= 18 && (pl.red & RED_SCHOLAR)) continue;
            if (checktrans(t, i, static_cast<float>(0.85 + 0.01 * (R() % 16)))) {
                pl.ptp |= 8;
                continue;
            }
            int k = 0;
            const float r = getr(p, &k);
            const float last = ptrank[k][nptrank[k]], mid = ptrank[k][nptrank[k] / 2];
            float f = 0.0f;
            if (r > last) f = mid > last ? (r - last) / (mid - last) : 1.0f;
            if (top_tier) f = std::max(f, rstarthist(p, t));
            if (f >= 0.01 * (R() % 100 + 0.5)) pl.ptp |= 8;
        }
    }
    getr_memo(0);
    rate_cache(0);
    for (int t = 0; t < NTEAMS; t++) TEAMS[t].train[0] %= 10;
}

void initssn2() {
    if (!AUTO) {
        con_clear();
        season_banner(false);
    }
    if (!schedule()) {
        con_clear();
        con_printf("%s\n", schedfail());
        endprog();
    }
    for (int t = 0; t < NTEAMS; t++) {
        if (GM[t] != 0) continue;
        getstrs(t, 3);
        if (RMODE == 0) aischol(t);
        tcuts(t, 0);
    }
    for (int t = 0; t < NTEAMS; t++) cpoll[t] = -1;
    for (int t = 0; t < NTEAMS; t++)
        if (GM[t] != 0 && RMODE == 0) hschol(t);
    SWEEK = 254;
}
