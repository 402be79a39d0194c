#include "football/col/schedule.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/rnd.h"

schedinfo sched_info;

namespace {

constexpr int LASTDAY = 18;       // weeks 14..18 belong to the postseason
constexpr int MAXCONF = 20;       // the pairing matrix holds a conference of 20 teams
constexpr int CONF_GAMES = 8;     // conference opponents in a conference of ten or more
constexpr int FIRST_CONF_WEEK = 3;  // conference games never fall in weeks 1 and 2
constexpr int REQUEST_PASSES = 50;  // rebuilds spent on placing requested games

// Limits on the loops that draw again until something fits. The shipped league never comes
// near them (over 10,000 seeded seasons: at most 5 redraws of one conference in a pass, 25
// restarts of one conference's pattern and 27 rebuilds of a season); an edited team file
// whose layout cannot be scheduled ends at them with a message instead of running for ever.
constexpr int MAX_REDRAWS = 2000;   // of one conference's games within one pass
constexpr int MAX_PATTERNS = 2000;  // restarts of one conference's pairing pattern

// The crossover pairs of two sub-groups of s teams: position a of the first meets position
// s + ((YEAR + a + k) mod s) of the second for each offset k of its row.
struct Crossover {
    int s;
    int value;        // home rights change every `value` years
    int nk;
    int k[4];
};
constexpr Crossover CROSSOVERS[] = {
    {5, 1, 4, {1, 2, 3, 4}},   // all but one of the other five
    {6, 2, 3, {0, 2, 4}},      // three of six, home rights every second year
    {7, 1, 2, {0, 3}},         // two of seven
    {8, 1, 1, {0}},            // one of eight
};

// Working storage of one makesched call.
struct Work {
    const schedreq* rq = nullptr;
    short play1[MAXCONF][MAXCONF];   // pairs of conference positions that meet; 1 or 2
    short nn[MAXCONF];               // dropped pairings (or games) per position
    std::vector<int> cand, pref;     // candidate opponents, and those with ten games or fewer
    std::vector<int> fails;          // per group: passes given up at one of its teams
    std::vector<int> rankpos;        // getrank of every team (the ranking does not move here)
    std::vector<int> conf;           // conference group of every team, -1 for independents
    std::vector<int> h;              // home games less away games of every team
    int pass = 0;
    std::vector<char> dropped;       // per team and request number: request left out
    std::vector<std::uint32_t> open; // non-conference pass: bit w set while week w is open
    std::vector<char> met;           // non-conference pass: the teams the team in hand meets
    std::vector<char> low;           // non-conference pass: holds_low of every team
};

int tier(int t) { return TEAMS[t].level % 10; }

bool independents(int d) { return d == NDIA() - 2 || d == NDIA() - 1 || d == NDIVS - 1; }

// The group whose range holds team t (-1 for none).
int group_of(int t) {
    for (int d = 0; d < NDIVS; d++) {
        const divtype& dv = division(d);
        if (t >= dv.f && t <= dv.l) return d;
    }
    return -1;
}

bool free_week(int t, int w) { return SCH[t][w] == -1; }

// True when team t already meets a tier-1 team in weeks 1..13.
bool holds_low(int t) {
    for (int w = 1; w <= SCHED_WEEKS; w++)
        if (SCH[t][w] >= 0 && tier(SCH[t][w]) == 1) return true;
    return false;
}

// levOK, with low(t) telling whether team t already meets a tier-1 team (asked only when the
// answer matters).
template <class Low>
int lev_ok(int a, int b, Low low) {
    const int x = tier(a), y = tier(b);
    if (x >= 2) {
        if (y >= 2) return 1;
        if (x == 3) return 0;
        return !low(a);
    }
    if (x == 1) {
        if (y == 1) return 1;
        if (y == 3) return 0;
        return !low(b);
    }
    if (y == 3) return 0;
    return !low(a);
}

int games_of(int t) {
    int n = 0;
    for (int w = 1; w <= SCHED_WEEKS; w++) n += SCH[t][w] >= 0;
    return n;
}

// Weeks free for both a and b, latest first: weeks 13 down, stopping at two; weeks 1..4 only
// when no later week is free, and then just the latest of them.
int latest_weeks(int a, int b, int* weeks) {
    int n = 0;
    for (int w = SCHED_WEEKS; w >= 1; w--) {
        if (n >= 2 || (n == 1 && w <= 4)) break;
        if (free_week(a, w) && free_week(b, w)) weeks[n++] = w;
    }
    return n;
}

void clear_weeks(int t, int from, int to) {
    for (int w = from; w <= to; w++) {
        SCH[t][w] = -1;
        HOME[t][w] = 0;
    }
}

// ---- conference pairings ----

void full_round(Work& wk, int n) {
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) wk.play1[i][j] = i != j;
}

void pair(Work& wk, int a, int b, short v) { wk.play1[a][b] = wk.play1[b][a] = v; }

// A round robin with n-9 pairings dropped at every position, so each team meets eight.
bool drop_to_eight(Work& wk, int n) {
    const int drop = n - 1 - CONF_GAMES;
    for (int tries = 0; tries < MAX_PATTERNS; tries++) {
        full_round(wk, n);
        std::fill(wk.nn, wk.nn + MAXCONF, 0);
        bool ok = true;
        for (int a = 0; a < n - 1 && ok; a++)
            while (wk.nn[a] < drop && ok) {
                int draws = 0;
                for (;;) {
                    if (draws++ == 10) {
                        ok = false;
                        break;
                    }
                    const int b = a + 1 + R() % (n - 1 - a);
                    if (wk.nn[b] < drop && wk.play1[a][b]) {
                        pair(wk, a, b, 0);
                        wk.nn[a]++;
                        wk.nn[b]++;
                        break;
                    }
                }
            }
        if (ok && wk.nn[n - 1] >= drop) return true;
        sched_info.patterns++;
    }
    return false;
}

// Eight opponents for every position: every pair within a block of `block` consecutive
// positions (block 1: no blocks) first, the rest drawn among positions of other blocks. The
// draw is uniform: a draw that favours the lower positions leaves the last ones short nearly
// every time once the conference has a dozen teams.
bool fill_to_eight(Work& wk, int n, int block) {
    for (int tries = 0; tries < MAX_PATTERNS; tries++) {
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) wk.play1[i][j] = i != j && i / block == j / block;
        for (int i = 0; i < n; i++) wk.nn[i] = static_cast<short>(block - 1);
        bool ok = true;
        for (int a = 0; a < n && ok; a++)
            while (wk.nn[a] < CONF_GAMES) {
                int list[MAXCONF], k = 0;
                for (int b = a + 1; b < n; b++)
                    if (wk.nn[b] < CONF_GAMES && !wk.play1[a][b]) list[k++] = b;
                if (k == 0) {
                    ok = false;
                    break;
                }
                const int b = list[R() % k];
                pair(wk, a, b, 1);
                wk.nn[a]++;
                wk.nn[b]++;
            }
        if (ok) return true;
        sched_info.patterns++;
    }
    return false;
}

// Who meets whom in conference d this year (play1 over positions 0..n-1).
bool yearplay(Work& wk, int d) {
    const divtype& dv = division(d);
    const int n = dv.n, g = std::max<int>(dv.ng, 1);
    if (n <= 9) {
        full_round(wk, n);
        return true;
    }
    if (g == 1) return drop_to_eight(wk, n);
    if (n % g != 0) return fill_to_eight(wk, n, 1);  // uneven sub-divisions: no blocks
    const int s = n / g;
    for (const Crossover& c : CROSSOVERS) {
        if (g != 2 || c.s != s) continue;
        full_round(wk, n);
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                if (i / s != j / s) wk.play1[i][j] = 0;
        for (int a = 0; a < s; a++)
            for (int k = 0; k < c.nk; k++)
                pair(wk, a, s + (YEAR + a + c.k[k]) % s, static_cast<short>(c.value));
        return true;
    }
    // Other shapes: every sub-group plays its own round robin, and teams with fewer than eight
    // conference games meet teams of the other sub-groups until they have eight.
    if (s - 1 >= CONF_GAMES) {
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) wk.play1[i][j] = i != j && i / s == j / s;
        return true;
    }
    return fill_to_eight(wk, n, s);
}

// Conference d's games of this pass; false when they cannot be placed.
bool conference_games(Work& wk, int d) {
    const divtype& dv = division(d);
    for (int redraw = 0;; redraw++) {
        for (int t = dv.f; t <= dv.l; t++) clear_weeks(t, 1, SCHED_WEEKS);
        if (independents(d) || dv.n <= 0) return true;
        if (dv.n > MAXCONF || redraw > MAX_REDRAWS || !yearplay(wk, d)) return false;
        if (redraw > 0) {
            sched_info.redraws++;
            sched_info.most_redraws = std::max(sched_info.most_redraws, redraw);
        }
        bool placed = true;
        for (int i = 0; i < dv.n && placed; i++)
            for (int j = i + 1; j < dv.n; j++) {
                if (!wk.play1[i][j]) continue;
                const int m = dv.f + i, L = dv.f + j;
                int weeks[SCHED_WEEKS], nw = 0;
                for (int w = SCHED_WEEKS; w >= FIRST_CONF_WEEK; w--) {
                    if ((w == 4 && nw >= 2) || (w == 3 && nw >= 1)) continue;
                    if (free_week(m, w) && free_week(L, w)) weeks[nw++] = w;
                }
                if (nw == 0) {
                    placed = false;
                    break;
                }
                const int w = weeks[R() % nw];
                // home rights of a pairing alternate every year (or every second year)
                const int v = (YEAR + m + L) / wk.play1[i][j];
                setgame(w, m, L, v % 2 ? 1 : 2);
            }
        if (placed) return true;
    }
}

// Home and away of the conference games evened out, each team within one of level.
void fixcsched(Work& wk) {
    std::vector<int>& h = wk.h;
    std::fill(h.begin(), h.end(), 0);
    for (int t = 0; t < NTEAMS; t++)
        for (int w = 1; w <= SCHED_WEEKS; w++)
            if (SCH[t][w] >= 0) h[t] += HOME[t][w] ? 1 : -1;
    int weeks[SCHED_WEEKS];
    for (int p = 0; p < 30; p++) {
        if (std::all_of(h.begin(), h.end(), [](int x) { return std::abs(x) <= 1; })) return;
        for (int t = 0; t < NTEAMS; t++) {
            if (std::abs(h[t]) < 2) continue;
            const bool heavy = h[t] >= 2;  // too many home games (else too many away)
            const int side = heavy ? 1 : 0;
            int n = 0;
            for (int w = 1; w <= SCHED_WEEKS; w++) {
                const int o = SCH[t][w];
                if (o >= 0 && HOME[t][w] == side && (heavy ? h[o] < 0 : h[o] > 0)) weeks[n++] = w;
            }
            if (n == 0 && p >= 1)
                for (int w = 1; w <= SCHED_WEEKS; w++) {
                    const int o = SCH[t][w];
                    if (o < 0 || HOME[t][w] != side) continue;
                    const int slack = 1 + R() % 2;
                    if (heavy ? h[o] < h[t] - slack : h[o] > h[t] + slack) weeks[n++] = w;
                }
            if (n == 0) continue;
            const int w = weeks[R() % n];
            const int o = SCH[t][w];
            setgame(w, t, o, heavy ? 2 : 1);
            h[t] += heavy ? -2 : 2;
            h[o] += heavy ? 2 : -2;
        }
    }
}

// ---- requested games ----

// Places the requested games; returns the number that found no week.
int requested_games(Work& wk) {
    // the home counter: 128 plus home games less away games, kept up as games are added
    for (int t = 0; t < NTEAMS; t++) {
        int h = 0;
        for (int w = 1; w <= SCHED_WEEKS; w++)
            if (SCH[t][w] >= 0) h += HOME[t][w] ? 1 : -1;
        HOME[t][0] = static_cast<short>(128 + h);
    }
    std::fill(wk.dropped.begin(), wk.dropped.end(), 0);
    int failed = 0;
    if (wk.rq)
        for (int k = MAXREQ; k >= 1; k--)
            for (int t = 0; t < NTEAMS; t++) {
                const schedreq& r = wk.rq[t];
                if (r.req[0] < k || r.rhome[k - 1] != 1) continue;
                const int o = r.req[k];
                if (!rlevOK(t, o)) {
                    wk.dropped[static_cast<size_t>(t * 12 + k)] = 1;
                    continue;
                }
                int weeks[2];
                const int n = latest_weeks(t, o, weeks);
                if (n == 0) {
                    wk.dropped[static_cast<size_t>(t * 12 + k)] = 1;
                    failed++;
                    continue;
                }
                const int w = weeks[R() % n];
                setgame(w, t, o, 1);
                HOME[t][0]++;
                HOME[o][0]--;
            }
    for (int t = 0; t < NTEAMS; t++) SCH[t][0] = static_cast<short>(games_of(t));
    return failed;
}

// ---- non-conference games ----

// The open weeks of team t's row, one bit per week.
std::uint32_t open_weeks(int t) {
    std::uint32_t bits = 0;
    for (int w = 1; w <= SCHED_WEEKS; w++)
        if (SCH[t][w] == -1) bits |= 1u << w;
    return bits;
}

// ncOK for the team in hand a, with the conferences, the open weeks and the teams a meets
// looked up in the working table.
bool nc_ok(const Work& wk, int a, int b) {
    if (a == b || (wk.conf[a] >= 0 && wk.conf[a] == wk.conf[b])) return false;
    return !wk.met[static_cast<size_t>(b)] && (wk.open[static_cast<size_t>(a)] & wk.open[static_cast<size_t>(b)]) != 0;
}

// Fills every team up to twelve games. False when a team is left short: the pass is given up.
bool nonconference_games(Work& wk) {
    int weeks[2];
    wk.open.resize(static_cast<size_t>(NTEAMS));
    for (int t = 0; t < NTEAMS; t++) wk.open[static_cast<size_t>(t)] = open_weeks(t);
    wk.met.assign(static_cast<size_t>(NTEAMS), 0);
    wk.low.resize(static_cast<size_t>(NTEAMS));
    for (int t = 0; t < NTEAMS; t++) wk.low[static_cast<size_t>(t)] = holds_low(t);
    auto low = [&wk](int t) { return wk.low[static_cast<size_t>(t)] != 0; };
    for (int K = 0; K < NTEAMS; K++)
        while (SCH[K][0] < SCHED_GAMES) {
            bool near_only = YEAR >= 2;  // opponents of a similar ranking, from the second season
            std::fill(wk.met.begin(), wk.met.end(), 0);
            for (int w = 1; w <= SCHED_WEEKS; w++)
                if (SCH[K][w] >= 0 && SCH[K][w] < NTEAMS) wk.met[static_cast<size_t>(SCH[K][w])] = 1;
            for (;;) {
                wk.cand.clear();
                wk.pref.clear();
                for (int b = K + 1; b < NTEAMS; b++) {
                    if (SCH[b][0] >= SCHED_GAMES || !nc_ok(wk, K, b) || !lev_ok(K, b, low)) continue;
                    if (near_only && R() % NTEAMS + 1 < std::abs(wk.rankpos[K] - wk.rankpos[b]))
                        continue;
                    wk.cand.push_back(b);
                    if (SCH[b][0] <= 10) wk.pref.push_back(b);
                }
                if (!wk.cand.empty() || !near_only) break;
                near_only = false;
            }
            if (wk.cand.empty()) {
                if (SCH[K][0] == SCHED_GAMES - 1) {  // no partner left: eleven games
                    SCH[K][0] = SCHED_GAMES;
                    break;
                }
                wk.fails[static_cast<size_t>(std::max(group_of(K), 0))]++;
                return false;
            }
            const std::vector<int>& from = wk.pref.empty() ? wk.cand : wk.pref;
            const int b = from[static_cast<size_t>(R() % static_cast<int>(from.size()))];
            const int n = latest_weeks(K, b, weeks);
            if (n == 0) {
                std::fputs("dumb error!\n", stderr);
                wk.fails[static_cast<size_t>(std::max(group_of(K), 0))]++;
                return false;
            }
            const int w = weeks[R() % n];
            SCH[K][0]++;
            SCH[b][0]++;
            // the side with the lower home counter hosts; level counters host with even odds
            const int r = R() % 2;
            const bool b_hosts = HOME[b][0] <= HOME[K][0] - 0.5 * r;
            setgame(w, K, b, b_hosts ? 2 : 1);
            wk.open[static_cast<size_t>(K)] &= ~(1u << w);
            wk.open[static_cast<size_t>(b)] &= ~(1u << w);
            if (tier(b) == 1) wk.low[static_cast<size_t>(K)] = 1;
            if (tier(K) == 1) wk.low[static_cast<size_t>(b)] = 1;
            const int host = b_hosts ? b : K, visitor = b_hosts ? K : b;
            HOME[host][0]++;
            HOME[visitor][0]--;
        }
    return true;
}

char fail_text[160];
std::vector<char> last_dropped;   // per team and request number, of the last makesched

// Every day of every row empty; the game and home counters of day 0 back to 0.
void clear_rows() {
    for (int t = 0; t < NTEAMS; t++) {
        SCH[t][0] = HOME[t][0] = 0;
        for (int w = 1; w <= LASTDAY; w++) {
            SCH[t][w] = -1;
            HOME[t][w] = SCR[t][w] = OT[t][w] = EXH[t][w] = 0;
        }
    }
}

bool fail(int d) {
    clear_rows();
    std::snprintf(fail_text, sizeof fail_text,
                  "%s cannot be scheduled: check the team-information file.",
                  d >= 0 && d < NDIVS ? division(d).name : "The league");
    return false;
}

bool build(Work& wk) {
    for (;;) {
        for (int d = 0; d < NDIVS; d++)
            if (!conference_games(wk, d)) return fail(d);
        fixcsched(wk);
        const int failed = requested_games(wk);
        if (failed > 0 && wk.pass < REQUEST_PASSES) {
            wk.pass++;
            continue;
        }
        if (nonconference_games(wk)) return true;
        if (++wk.pass > SCHED_MAX_PASSES) {
            const auto worst = std::max_element(wk.fails.begin(), wk.fails.end());
            return fail(static_cast<int>(worst - wk.fails.begin()));
        }
    }
}

}  // namespace

int NDIA() {
    int n = 0;
    while (n < NDIVS && division(n).lv % 10 > 1) n++;
    return n;
}

int samediv(int a, int b) {
    const int d = group_of(a);
    if (d < 0 || independents(d)) return 0;
    return b >= division(d).f && b <= division(d).l ? 1 : 0;
}

int maxnreq(int t) {
    const int d = group_of(t);
    if (d < 0 || independents(d)) return MAXREQ;
    const int n = division(d).n;
    return n <= 8 ? SCHED_GAMES - n : 3;
}

int levOK(int a, int b) { return lev_ok(a, b, holds_low); }

int rlevOK(int a, int b) {
    const int x = tier(a), y = tier(b);
    if (x >= 2) return y >= 2 ? 1 : !holds_low(a);
    if (x == 1 && y == 1) return 1;
    return !holds_low(b);
}

int ncOK(int a, int b) {
    if (a == b || samediv(a, b)) return 0;
    for (int w = 1; w <= SCHED_WEEKS; w++)
        if (SCH[a][w] == b) return 0;
    for (int w = 1; w <= SCHED_WEEKS; w++)
        if (free_week(a, w) && free_week(b, w)) return 1;
    return 0;
}

const char* reqrefusal(const schedreq* rq, int t, int o) {
    static char text[120];
    if (o == t || samediv(t, o)) return "Must be out of conference\n\n";
    for (int k = 1; k <= rq[t].req[0]; k++)
        if (rq[t].req[k] == o) return "This game has already been requested\n\n";
    if (rq[o].req[0] >= maxnreq(o)) {
        std::snprintf(text, sizeof text, "You may only choose %d games for each team\n\n",
                      maxnreq(o));
        return text;
    }
    // a top-division team plays at most one lower-division team
    for (const int top : {t, o}) {
        const int other = top == t ? o : t;
        if (tier(top) < 2 || tier(other) != 1) continue;
        for (int k = 1; k <= rq[top].req[0]; k++)
            if (tier(rq[top].req[k]) == 1) {
                std::snprintf(text, sizeof text,
                              "%s may play only one lower-division team\n\n", TEAMS[top].name);
                return text;
            }
    }
    return nullptr;
}

void addreq(schedreq* rq, int h, int a) {
    rq[h].rhome[rq[h].req[0]] = 1;
    rq[h].req[++rq[h].req[0]] = static_cast<short>(a);
    rq[a].rhome[rq[a].req[0]] = 0;
    rq[a].req[++rq[a].req[0]] = static_cast<short>(h);
}

void request(schedreq* rq) {
    std::memset(rq, 0, sizeof(schedreq) * static_cast<size_t>(NTEAMS));
    char title[80];
    for (int t = 0; t < NTEAMS; t++) {
        if (GM[t] == 0) continue;
        while (rq[t].req[0] < maxnreq(t)) {
            std::snprintf(title, sizeof title, "%s: Select any non-conference team to play against",
                          TEAMS[t].name);
            const int h = menu2(LT_TEAMS, -1, title, 1, nullptr, nullptr);
            if (h < 2) break;  // "Done"
            const int o = h - 2;
            if (const char* why = reqrefusal(rq, t, o)) {
                con_clear();
                con_print(why);
                PAUSE();
                continue;
            }
            con_clear();
            con_print("Choose home team");
            const char* const sides[] = {TEAMS[t].name, TEAMS[o].name};
            if (menu(2, sides) == 1)
                addreq(rq, t, o);
            else
                addreq(rq, o, t);
        }
    }
}

int makesched(const schedreq* rq) {
    sched_info = schedinfo{};
    Work wk;
    wk.rq = rq;
    wk.cand.reserve(static_cast<size_t>(NTEAMS));
    wk.pref.reserve(static_cast<size_t>(NTEAMS));
    wk.fails.assign(static_cast<size_t>(std::max<int>(NDIVS, 1)), 0);
    wk.dropped.assign(static_cast<size_t>(NTEAMS) * 12, 0);
    wk.rankpos.resize(static_cast<size_t>(NTEAMS));
    for (int t = 0; t < NTEAMS; t++) wk.rankpos[static_cast<size_t>(t)] = getrank(t);
    wk.h.assign(static_cast<size_t>(NTEAMS), 0);
    wk.conf.assign(static_cast<size_t>(NTEAMS), -1);
    for (int d = 0; d < NDIVS; d++)
        if (!independents(d))
            for (int t = std::max<int>(division(d).f, 0); t <= division(d).l && t < NTEAMS; t++)
                wk.conf[static_cast<size_t>(t)] = d;
    clear_rows();
    const bool ok = build(wk);
    sched_info.passes = wk.pass;
    last_dropped = wk.dropped;
    if (!ok) return 0;
    for (int t = 0; t < NTEAMS; t++) sched_info.short_teams += games_of(t) < SCHED_GAMES;
    sched_info.dropped = static_cast<int>(std::count(wk.dropped.begin(), wk.dropped.end(), 1));
    return 1;
}

const char* schedfail() { return fail_text; }

int schedule() {
    std::vector<schedreq> rq(static_cast<size_t>(NTEAMS));
    request(rq.data());
    if (ANYGM) {
        con_clear();
        con_printf("Season %d\n", YEAR);
        if (AUTO == 1) con_print("Press Esc to quit after current season\n");
        con_print("Initializing season\n");
        con_refresh();
    }
    if (!makesched(rq.data())) return 0;
    if (sched_info.dropped > 0) {
        con_clear();
        con_print("These requested games could not be scheduled:\n\n");
        for (int t = 0; t < NTEAMS; t++)
            for (int k = 1; k <= rq[t].req[0]; k++)
                if (last_dropped[static_cast<size_t>(t * 12 + k)])
                    con_printf("  %s at %s\n", TEAMS[rq[t].req[k]].name, TEAMS[t].name);
        con_print("\n");
        PAUSE();
    }
    return 1;
}
