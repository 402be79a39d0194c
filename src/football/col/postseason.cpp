#include "football/col/postseason.h"
#include "football/col/schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/savefile.h"
#include "football/col/bowls.h"
#include "power.h"
#include "rankings.h"
#include "standings.h"

short* bcsrank = nullptr;
short NT_BCS = 0;
short BCS_DONE = -1;
int divID = 0;

namespace {

constexpr int MAJORS = 6;          // the last six bowls are the major bowls
constexpr int PLAYOFF_TEAMS = 4;   // two semifinals
constexpr int MAJOR_TEAMS = 8;     // the other four major bowls
constexpr int FIELD = 16;          // the lower-division tournament
constexpr int AUTO_BIDS = 8;       // conference champions in it
constexpr int SHOWN = 15;          // lines of the playoff ranking screen

// Game days of the postseason.
constexpr int CHAMP_DAY = 14, FIRST_ROUND = 15, EARLY_BOWLS = 16, LATE_BOWLS = 17,
              TITLE_DAY = 18;

// Eligibility classes of the bowl selection.
enum Class : int { ELIGIBLE = 0, LOSING = 1, SANCTIONED = 2, PLACED = 3 };

// A team index that can be looked up (the saved tables may hold anything).
bool valid(int t) { return t >= 0 && t < NTEAMS; }

bool sanctioned(int t) { return (TEAMS[t].cheat & 0x80) != 0; }
int tier(int t) { return packed_ones(TEAMS[t].level); }
int wins(int t) { return TEAMS[t].rec[0][1]; }
int losses(int t) { return TEAMS[t].rec[0][2]; }
int first_major() { return NBOWLS - MAJORS; }
bool is_major(int b) { return b >= first_major() && b < NBOWLS; }
bool real_conference(int g) { return g >= 0 && g <= NDIA() - 3; }
int leader(int g) { return DRANKS[division(g).f]; }
bool leads(int t) { return leader(group_of(t)) == t; }

// The winner of day w's game between a and b; a tie goes to b.
int winner(int a, int b, int w) {
    if (!valid(a) || !valid(b)) return -1;
    return SCR[a][w] > SCR[b][w] ? a : b;
}

// Team t's place in the lower-division seeding (0 the first seed), 16 when it has none.
int seed(int t) {
    for (int k = 0; k < FIELD; k++)
        if (iaatrn[0][k] == t) return k;
    return FIELD;
}

// A tournament game on day w, at the home of the better seed.
void seeded_game(int w, int a, int b) {
    if (!valid(a) || !valid(b)) return;
    setgame(w, a, b, seed(a) <= seed(b) ? 1 : 2);
}

// Stable insertion sort of list[0..n-1]: an entry moves ahead only while before(it, earlier).
template <class Before>
void insertion_sort(short* list, int n, Before before) {
    for (int i = 1; i < n; i++)
        for (int j = i; j > 0 && before(list[j], list[j - 1]); j--) std::swap(list[j], list[j - 1]);
}

// ---- the playoff ranking ----

// The playoff ranking's chance of a over b: a team on sanctions loses to one that is not,
// otherwise the Win/Loss chance, or before there is any the computer ranking decides.
double bcs_chance(int a, int b) {
    if (a == b) return 0.5;
    if (sanctioned(a) != sanctioned(b)) return sanctioned(a) ? 0.0 : 1.0;
    if (psup_prob) return psup(a, b);
    return getrank(a) < getrank(b) ? 0.75 : 0.25;
}

// Which of a and b (a > b) the playoff ranking favours: a Win/Loss pair not worked out yet
// comes from the two teams' ratings, and teams a hundredth apart or more settle it at once
// (cnorm(0.01) > 0.5035).
int bcs_favourite(int a, int b) {
    if (psup_prob && sanctioned(a) == sanctioned(b) && std::isnan(psup_prob[a][b]) &&
        std::isnan(psup_prob[b][a])) {
        const double* r = psup_ratings();
        const double x = r[a] - r[b];
        if (x >= 0.01) return 1;
        if (x <= -0.01) return -1;
    }
    if (bcs_chance(a, b) > 0.5) return 1;
    if (bcs_chance(b, a) > 0.5) return -1;
    return 0;
}

void bcs_exp() {
    const int n = NT_BCS;
    if (n > 0) psup_rank_by(n, bcsrank, bcs_chance, bcs_favourite);
}

// ---- the bowl selection ----

struct Unfilled {
    int bowl, place;
};

struct Selection {
    tmstype& pairs;
    std::vector<int> cls;      // per top-division team: its Class
    std::vector<int> placed;   // per group: its placed teams (real conferences only)
    std::string why;           // what went wrong

    explicit Selection(tmstype& p) : pairs(p) {}

    void place(int t) {
        cls[t] = PLACED;
        const int g = group_of(t);
        if (real_conference(g)) placed[g]++;
    }
    int at(int k) const { return k < NT_BCS ? bcsrank[k] : -1; }
};

void say(std::string& out, const char* fmt, int a, const char* s = nullptr) {
    char buf[160];
    if (s)
        std::snprintf(buf, sizeof buf, fmt, a, s);
    else
        std::snprintf(buf, sizeof buf, fmt, a);
    out += buf;
}

// The four playoff teams, in the order they are chosen.
bool playoff_teams(Selection& S, std::vector<int>& po) {
    auto choose = [&](int t) {
        po.push_back(t);
        S.place(t);
    };
    // conference champions among the first four, then the first two whatever they are
    for (int k = 0; k < PLAYOFF_TEAMS; k++)
        if (int t = S.at(k); t >= 0 && leads(t)) choose(t);
    for (int k = 0; k < 2; k++)
        if (int t = S.at(k); t >= 0 && S.cls[t] != PLACED) choose(t);
    // champions of real conferences a little further down, then the third and fourth
    for (int k = 4; k < 10 && static_cast<int>(po.size()) < PLAYOFF_TEAMS; k++)
        if (int t = S.at(k);
            t >= 0 && S.cls[t] != PLACED && leads(t) && real_conference(group_of(t)))
            choose(t);
    for (int k = 2; k < 4 && static_cast<int>(po.size()) < PLAYOFF_TEAMS; k++)
        if (int t = S.at(k); t >= 0 && S.cls[t] != PLACED) choose(t);
    if (static_cast<int>(po.size()) == PLAYOFF_TEAMS) return true;
    say(S.why, "ERROR in autoselect: found %d tournament teams\n", static_cast<int>(po.size()));
    say(S.why, "The playoff needs four teams from the playoff ranking of %d teams.\n", NT_BCS);
    return false;
}

// The eight teams of the major bowls that are not semifinals, in the order they are chosen.
bool major_teams(Selection& S, std::vector<int>& mt) {
    const int nd = NDIA();
    auto full = [&] { return static_cast<int>(mt.size()) >= MAJOR_TEAMS; };
    auto choose = [&](int t) {
        mt.push_back(t);
        S.place(t);
    };
    // champions of the conferences that own a major bowl
    for (int c = 0; c <= nd - 3 && !full(); c++)
        if (is_major(division(c).bowl) && S.cls[leader(c)] == ELIGIBLE) choose(leader(c));
    // the best champion of the second tier, unless one is already in
    if (!full()) {
        int best = -1;
        bool in = false;
        for (int g = 0; g < nd; g++) {
            if (is_major(division(g).bowl) || division(g).lv % 10 != 2) continue;
            const int t = leader(g);
            if (S.cls[t] == PLACED) in = true;
            else if (S.cls[t] == ELIGIBLE && (best < 0 || findbcs(t) < findbcs(best))) best = t;
        }
        if (!in && best >= 0) choose(best);
    }
    // highly ranked teams of conferences with at most two teams in, then anybody eligible
    for (int k = 0; k < 14 && !full(); k++)
        if (int t = S.at(k); t >= 0 && S.cls[t] == ELIGIBLE && S.placed[group_of(t)] <= 2)
            choose(t);
    for (int k = 0; k < NT_BCS && !full(); k++)
        if (int t = S.at(k); S.cls[t] == ELIGIBLE) choose(t);
    if (full()) return true;
    say(S.why, "ERROR in autoselect: found %d non-tournament teams\n", static_cast<int>(mt.size()));
    say(S.why, "The major bowls need %d bowl-eligible teams besides the playoff teams.\n",
        MAJOR_TEAMS);
    return false;
}

// The major bowls: semifinals, conference champions in their own bowls, then the rest by
// the playoff ranking.
bool fill_majors(Selection& S, const std::vector<int>& po, std::vector<int> mt,
                 std::vector<Unfilled>& empty) {
    tmstype& pairs = S.pairs;
    const int i = semifinal_bowl();
    pairs[i][0] = static_cast<short>(po[0]);
    pairs[i - 1][0] = static_cast<short>(po[1]);
    const bool third_higher = findbcs(po[2]) < findbcs(po[3]);
    pairs[i - 1][1] = static_cast<short>(third_higher ? po[2] : po[3]);
    pairs[i][1] = static_cast<short>(third_higher ? po[3] : po[2]);

    const int nd = NDIA();
    if (nd >= 3)
        for (int c = 0; c <= nd - 3; c++) {
            const int b = division(c).bowl;
            if (!is_major(b) || b == i || b == i - 1) continue;
            const int slot = pairs[b][0] < 0 ? 0 : pairs[b][1] < 0 ? 1 : -1;
            if (slot < 0) continue;
            for (size_t m = 0; m < mt.size(); m++)
                if (group_of(mt[m]) == c) {
                    pairs[b][slot] = static_cast<short>(mt[m]);
                    mt.erase(mt.begin() + static_cast<long>(m));
                    break;
                }
        }
    std::stable_sort(mt.begin(), mt.end(),
                     [](int a, int b) { return findbcs(a) < findbcs(b); });
    for (int b = NBOWLS - 1; b >= first_major(); b--) {
        if (pairs[b][0] < 0 && !mt.empty()) {
            pairs[b][0] = static_cast<short>(mt.front());
            mt.erase(mt.begin());
        }
        if (pairs[b][1] < 0 && !mt.empty()) {
            size_t pick = 0;
            if (pairs[b][0] >= 0)
                for (size_t m = 0; m < mt.size(); m++)
                    if (!bowlRematch(pairs[b][0], mt[m])) {
                        pick = m;
                        break;
                    }
            pairs[b][1] = static_cast<short>(mt[pick]);
            mt.erase(mt.begin() + static_cast<long>(pick));
        }
        for (int j = 0; j < 2; j++)
            if (pairs[b][j] < 0) empty.push_back({b, j});
    }
    if (mt.empty()) return true;
    S.why += "ERROR in autoselect: didnt use all at-large teams\n";
    say(S.why, "%d major-bowl teams found no place.\n", static_cast<int>(mt.size()));
    return false;
}

// The first of at most `window` eligible candidates (in list order) that is not passed
// over; when every one looked at is passed over, the first of them.
template <class List, class Passed>
int pick(const List& list, const std::vector<int>& cls, int window, Passed passed) {
    int first_passed = -1, looked = 0;
    for (int t : list) {
        if (cls[t] != ELIGIBLE) continue;
        if (!passed(t)) return t;
        if (first_passed < 0) first_passed = t;
        if (++looked >= std::max(1, window)) break;
    }
    return first_passed;
}

// The other bowls: each tied place to its conference's best available team, every other
// place to the best team of the poll still free.
void fill_others(Selection& S, std::vector<Unfilled>& empty) {
    tmstype& pairs = S.pairs;
    const int nt = NTIA();
    int atlarge = 0;
    std::vector<int> tied(NDIVS, 0);
    for (int k = 0; k < first_major(); k++)
        for (int j = 0; j < 2; j++) {
            if (pairs[k][j] >= 0) continue;
            if (real_conference(bowls[k][j])) tied[bowls[k][j]]++;
            else atlarge++;
        }
    std::vector<short> poll(nt);
    for (int t = 0; t < nt; t++) poll[t] = static_cast<short>(t);
    insertion_sort(poll.data(), nt, [](int a, int b) { return appoll[a] < appoll[b]; });

    for (int k = first_major() - 1; k >= 0; k--)
        for (int j = 0; j < 2; j++) {
            if (pairs[k][j] >= 0) continue;
            const int first = j == 1 ? pairs[k][0] : -1;
            auto rematch = [&](int t) { return first >= 0 && bowlRematch(first, t) != 0; };
            const int F = bowls[k][j];
            int t = -1;
            if (real_conference(F)) {
                const divtype& dv = division(F);
                const int lead = DRANKS[dv.f];
                const int second = dv.n > 1 ? DRANKS[dv.f + 1] : -1;
                if (S.cls[lead] == ELIGIBLE || S.cls[lead] == LOSING) {
                    t = lead;
                } else if (second >= 0 && S.cls[second] == ELIGIBLE && SCH[second][CHAMP_DAY] >= 0) {
                    t = second;
                } else {
                    std::vector<int> standing;
                    for (int p = dv.f + 1; p <= dv.l; p++) standing.push_back(DRANKS[p]);
                    t = pick(standing, S.cls, tied[F], rematch);
                }
                tied[F]--;
                if (t < 0) atlarge++;
            }
            if (t < 0) {
                const int other = j == 0 && real_conference(bowls[k][1]) ? bowls[k][1] : -1;
                t = pick(poll, S.cls, atlarge, [&](int c) {
                    return rematch(c) || (other >= 0 && group_of(c) == other);
                });
                // nobody eligible left: a team with a losing record, a team under sanctions
                // only when there is no other
                for (int want = LOSING; t < 0 && want <= SANCTIONED; want++)
                    for (int c : poll)
                        if (S.cls[c] == want) {
                            t = c;
                            break;
                        }
                atlarge--;
            }
            if (t < 0) {
                empty.push_back({k, j});
                continue;
            }
            pairs[k][j] = static_cast<short>(t);
            S.place(t);
        }
}

bool select_teams(tmstype& pairs, std::string& why) {
    for (auto& p : pairs) p[0] = p[1] = -1;
    if (NBOWLS < MAJORS) return true;  // a league without a bowl table has no bowls
    const int nt = NTIA();
    Selection S(pairs);
    S.cls.assign(nt, ELIGIBLE);
    S.placed.assign(NDIVS, 0);
    for (int t = 0; t < nt; t++) S.cls[t] = bowl_eligible(t);
    odsort();
    bcs(0, 1, nullptr);

    std::vector<int> po, mt;
    std::vector<Unfilled> empty;
    bool ok = playoff_teams(S, po) && major_teams(S, mt) && fill_majors(S, po, mt, empty);
    if (ok) fill_others(S, empty);
    if (ok && !empty.empty()) {
        ok = false;
        S.why += "ERROR in autoselect: unable to fill all berths\n";
        for (const Unfilled& u : empty)
            say(S.why, "No team was left for place %d of the %s Bowl.\n", u.place + 1,
                bn[u.bowl]);
    }
    dsort();
    why = S.why;
    return ok;
}

[[noreturn]] void selection_failed(const std::string& why) {
    con_clear();
    con_refresh();
    con_leave();
    std::fputs(why.c_str(), stdout);
    std::fputs("The league was not saved; it stays as it was last saved.\n", stdout);
    std::fflush(stdout);
    std::exit(EXIT_FAILURE);
}

// ---- the game days ----

// After day 13: the leaders of two sub-divisions meet, or the first two of a conference
// that holds a title game.
void championship_games() {
    for (int d = 0; d < NDIVS; d++) {
        const divtype& dv = division(d);
        if (dv.ng == 2)
            setgame(CHAMP_DAY, DRANKS[dv.sd[0].f], DRANKS[dv.sd[1].f], 0);
        else if (dv.cg && dv.n >= 2)
            setgame(CHAMP_DAY, DRANKS[dv.f], DRANKS[dv.f + 1], 0);
    }
}

// After day 14: the lower-division field of 16, seeded, and its first round.
void tournament_field() {
    for (auto& row : iaatrn)
        for (short& x : row) x = -1;
    const int nt = NTIA(), nd = NDIA();
    if (nt >= NTEAMS) return;
    odsort();

    std::vector<short> confs;
    std::vector<double> strength(NDIVS, 0.0);
    for (int g = nd; g <= NDIVS - 2; g++) {
        divID = g;
        strength[g] = srank ? findzero(dstrfunc) : 0.0;
        confs.push_back(static_cast<short>(g));
    }
    insertion_sort(confs.data(), static_cast<int>(confs.size()),
                   [&](int a, int b) { return strength[a] > strength[b]; });

    std::vector<int> tin(NTEAMS, 0);
    std::vector<double> xx(NTEAMS, 0.0);
    for (int t = nt; t < NTEAMS; t++) {
        tin[t] = sanctioned(t) ? 1 : 0;
        xx[t] = ranks[t][0];
        if (losses(t) > 3) xx[t] -= 0.5 * (losses(t) - 2);
    }
    std::vector<short> field;
    for (size_t c = 0; c < confs.size() && c < AUTO_BIDS; c++) {
        const int t = leader(confs[c]);
        tin[t] = 2;
        field.push_back(static_cast<short>(t));
    }
    for (short g : confs) xx[leader(g)] += 0.25;

    std::vector<short> rest;
    for (int t = nt; t < NTEAMS; t++) rest.push_back(static_cast<short>(t));
    insertion_sort(rest.data(), static_cast<int>(rest.size()), [&](int a, int b) {
        return tin[a] != tin[b] ? tin[a] < tin[b] : xx[a] > xx[b];
    });
    for (short t : rest)
        if (static_cast<int>(field.size()) < FIELD && tin[t] != 2) field.push_back(t);
    if (static_cast<int>(field.size()) < FIELD) return;  // too few teams: no tournament

    insertion_sort(field.data(), FIELD, [&](int a, int b) { return xx[a] > xx[b]; });
    for (int k = 0; k < FIELD; k++) iaatrn[0][k] = field[k];
    for (int k = 1; k <= FIELD / 2; k++)
        setgame(FIRST_ROUND, iaatrn[0][k - 1], iaatrn[0][FIELD - k], 1);
    dsort();
}

bool tournament_on() { return valid(iaatrn[0][0]); }

// After day 15: the bowls are chosen and set, and the tournament's quarterfinals.
void set_bowls() {
    autoselect(tms);
    for (int k = 0; k < NBOWLS; k++) {
        short& a = tms[k][0];
        short& b = tms[k][1];
        if (a < 0 || b < 0) continue;
        if (appoll[b] < appoll[a]) std::swap(a, b);
        setgame(k < NBOWLS / 2 ? EARLY_BOWLS : LATE_BOWLS, a, b, 0);
    }
    if (!AUTO) showmatchups();
    dsort();
    for (int k = 0; k < NBOWLS; k++)
        for (int j = 0; j < 2; j++) {
            const int t = tms[k][j];
            if (valid(t) && GM[t] != 0) COACHES[GM[t] - 1].gm += is_major(k) ? 60.0f : 30.0f;
        }
    if (!tournament_on()) return;
    for (int k = 0; k < FIELD / 2; k++)
        iaatrn[1][k] = static_cast<short>(winner(iaatrn[0][k], iaatrn[0][FIELD - 1 - k], FIRST_ROUND));
    for (int k = 0; k < 4; k++) seeded_game(EARLY_BOWLS, iaatrn[1][k], iaatrn[1][7 - k]);
}

// Bowl k's winner first, by the scores of day w (a tie keeps the order).
void winner_first(int k, int w) {
    short& a = tms[k][0];
    short& b = tms[k][1];
    if (valid(a) && valid(b) && SCR[b][w] > SCR[a][w]) std::swap(a, b);
}

void after_early_bowls() {
    for (int k = 0; k < NBOWLS / 2; k++) winner_first(k, EARLY_BOWLS);
    if (!tournament_on()) return;
    for (int k = 0; k < 4; k++)
        iaatrn[2][k] = static_cast<short>(winner(iaatrn[1][k], iaatrn[1][7 - k], EARLY_BOWLS));
    seeded_game(LATE_BOWLS, iaatrn[2][0], iaatrn[2][3]);
    seeded_game(LATE_BOWLS, iaatrn[2][1], iaatrn[2][2]);
}

void after_late_bowls() {
    for (int k = NBOWLS / 2; k < NBOWLS; k++) winner_first(k, LATE_BOWLS);
    if (NBOWLS >= MAJORS) {
        const int i = semifinal_bowl();
        short a = tms[i][0], b = tms[i - 1][0];
        tms[NBOWLS][0] = tms[NBOWLS][1] = -1;
        if (valid(a) && valid(b)) {
            if (appoll[b] < appoll[a]) std::swap(a, b);
            tms[NBOWLS][0] = a;
            tms[NBOWLS][1] = b;
            setgame(TITLE_DAY, a, b, 0);
        }
    }
    if (!tournament_on()) return;
    iaatrn[3][0] = static_cast<short>(winner(iaatrn[2][0], iaatrn[2][3], LATE_BOWLS));
    iaatrn[3][1] = static_cast<short>(winner(iaatrn[2][1], iaatrn[2][2], LATE_BOWLS));
    setgame(TITLE_DAY, iaatrn[3][0], iaatrn[3][1], 0);
}

void after_title_games() {
    winner_first(NBOWLS, TITLE_DAY);
    for (int k = 0; k <= NBOWLS; k++) {
        const int t = tms[k][0];
        if (!valid(t) || GM[t] == 0) continue;
        COACHES[GM[t] - 1].gm += k == NBOWLS ? 10.0f : is_major(k) ? 40.0f : 30.0f;
    }
    if (tournament_on())
        iaatrn[4][0] = static_cast<short>(winner(iaatrn[3][0], iaatrn[3][1], TITLE_DAY));
}

// ---- the champions' history ----

void line(std::string& out, const char* fmt, const char* s, int a, int b) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, s, a, b);
    out += buf;
}

}  // namespace

// ---- interface ----

int NTIA() {
    int n = 0;
    while (n < NTEAMS && packed_ones(TEAMS[n].level) >= 2) n++;
    return n;
}

int group_of(int t) {
    for (int d = 0; d < NDIVS; d++)
        if (division(d).l >= t) return d;
    return NDIVS - 1;
}

int semifinal_bowl() { return NBOWLS - 1 - 2 * (((YEAR % 3) + 3) % 3); }

void bcs(int show, int, std::FILE* f) {
    static int cap = 0;
    static int last_nt = -1;
    NT_BCS = static_cast<short>(NTIA());
    if (cap < NTEAMS) {
        std::free(bcsrank);
        bcsrank = static_cast<short*>(std::calloc(NTEAMS, sizeof(short)));
        cinit(bcsrank);
        cap = NTEAMS;
        BCS_DONE = -1;
    }
    if (SWEEK != BCS_DONE || NT_BCS != last_nt) {
        BCS_DONE = SWEEK;
        last_nt = NT_BCS;
        bcs_exp();
    }
    if (!show && !f) return;
    char buf[80];
    if (show) {
        con_clear();
        con_print("Playoff Rankings\n\nRnk Team           W-L\n");
    }
    if (f) std::fputs("Playoff Rankings\n\nRnk Team           W-L\n", f);
    for (int k = 0; k < SHOWN && k < NT_BCS; k++) {
        const int t = bcsrank[k];
        std::snprintf(buf, sizeof buf, "%3d %-13s %2d-%-2d%s\n", k + 1, TEAMS[t].name, wins(t),
                      losses(t), sanctioned(t) ? " (on sanctions)" : "");
        if (show) con_print(buf);
        if (f) std::fputs(buf, f);
    }
    if (show) PAUSE();
}

int findbcs(int t) {
    if (!bcsrank) return -1;
    for (int k = 0; k < NT_BCS; k++)
        if (bcsrank[k] == t) return k;
    return -1;
}

int bowlRematch(int a, int b) {
    if (a < 0 || b < 0) return 0;
    for (int w = 1; w <= 18; w++)
        if (SCH[a][w] == b && EXH[a][w] == 0) return 1;
    return group_of(a) == group_of(b) ? 1 : 0;
}

void dsort2() {
    for (int i = 0; i < NTEAMS; i++) DRANKS[i] = static_cast<short>(i);
    for (int d = 0; d < NDIVS; d++) {
        const divtype& dv = division(d);
        insertion_sort(DRANKS + dv.f, dv.n, [](int a, int b) { return getrank(a) < getrank(b); });
    }
}

void odsort() {
    dsort();
    for (int d = 0; d < NDIVS; d++) {
        const divtype& dv = division(d);
        if (dv.f > dv.l) continue;  // a group without teams (an empty set of independents)
        int win = -1, lose = -1;
        for (int p = dv.f; p <= dv.l && win < 0; p++) {
            const int t = DRANKS[p], o = SCH[t][CHAMP_DAY];
            if (o < 0 || EXH[t][CHAMP_DAY] != 0 || o < dv.f || o > dv.l) continue;
            const bool t_won = SCR[t][CHAMP_DAY] >= SCR[o][CHAMP_DAY];
            win = t_won ? t : o;
            lose = t_won ? o : t;
        }
        std::vector<short> rest;
        for (int p = dv.f; p <= dv.l; p++)
            if (DRANKS[p] != win && DRANKS[p] != lose) rest.push_back(DRANKS[p]);
        int p = dv.f;
        if (win >= 0) {
            DRANKS[p++] = static_cast<short>(win);
            DRANKS[p++] = static_cast<short>(lose);
        } else {
            p++;  // the standings leader stays first
            rest.erase(rest.begin());
        }
        insertion_sort(rest.data(), static_cast<int>(rest.size()),
                       [](int a, int b) { return appoll[a] < appoll[b]; });
        for (short t : rest) DRANKS[p++] = t;
    }
}

int bowl_eligible(int t) {
    if (sanctioned(t)) return SANCTIONED;
    int counted = 0, lower = 0;
    for (int w = 1; w <= 13; w++) {
        const int o = SCH[t][w];
        if (o < 0 || o >= TNTEAMS || EXH[t][w] != 0 || SCR[t][w] <= SCR[o][w]) continue;
        if (tier(o) == 1)
            lower = 1;  // one win over a lower-division team counts
        else
            counted++;
    }
    counted += lower;
    const int o = SCH[t][CHAMP_DAY];
    const int c = o >= 0 && EXH[t][CHAMP_DAY] == 0 && SCR[t][CHAMP_DAY] < SCR[o][CHAMP_DAY];
    return counted < 6 || wins(t) < losses(t) - c ? LOSING : ELIGIBLE;
}

double dstrfunc(double x) {
    const divtype& dv = division(divID);
    double s = 0.0;
    for (int i = dv.f; i <= dv.l; i++) s += cnorm(x - srank[i]);
    return s - 0.5 * dv.n;
}

void autoselect(tmstype& pairs) {
    std::string why;
    if (!select_teams(pairs, why)) selection_failed(why);
}

void getnextday() {
    switch (SWEEK) {
        case 13: championship_games(); break;
        case 14: tournament_field(); break;
        case 15: set_bowls(); break;
        case 16: after_early_bowls(); break;
        case 17: after_late_bowls(); break;
        case 18: after_title_games(); break;
        default: break;
    }
}

const char* champstr(int t) {
    static char buf[2][41];
    static int which = 0;
    which = 1 - which;
    if (t >= 0 && t < TNTEAMS && GM[t] != 0)
        std::snprintf(buf[which], sizeof buf[which], "%.13s (%.24s)", TEAMS[t].name,
                      COACHES[GM[t] - 1].name);
    else
        std::snprintf(buf[which], sizeof buf[which], "%s", t >= 0 && t < TNTEAMS ? TEAMS[t].name : "");
    return buf[which];
}

void playoffs() {
    for (int l = 0; l < NLEAGUES; l++) {
        const int champ = valid(tms[NBOWLS][0]) ? tms[NBOWLS][0] : -1;
        if (champ >= 0 && GM[champ] != 0) COACHES[GM[champ] - 1].gm += 50.0f;
        std::string text;
        char buf[64];
        std::snprintf(buf, sizeof buf, "Year %d<br>\n", YEAR);
        text += buf;
        if (champ >= 0) line(text, "FBS playoff: %s (%d-%d)\n", champstr(champ), wins(champ),
                             losses(champ));
        const int fcs = iaatrn[4][0];
        if (NTIA() < NTEAMS && valid(fcs))
            line(text, "FCS tourney: %s (%d-%d)\n", champstr(fcs), wins(fcs), losses(fcs));
        const int top = RANKS[0];
        char pl[128];
        std::snprintf(pl, sizeof pl, "polls: %s (%d-%d), rank=%5.3f\n\n", champstr(top), wins(top),
                      losses(top), static_cast<double>(rank[top]));
        text += pl;
        append_file("champs.txt", text);  // a file that cannot be written is skipped

        // honours for the champion of the strongest league
        int strongest = 0;
        for (int k = 1; k < NLEAGUES; k++)
            if (LGLEV[k] > LGLEV[strongest]) strongest = k;
        if (l != strongest || champ < 0) continue;
        if (GM[champ] != 0) COACHES[GM[champ] - 1].cprec[3]++;
        const tmtype& tm = TEAMS[champ];
        for (int s = 1; s <= tm.roster[0] && s < 66; s++) PLAYERS[tm.roster[s]].award |= 2;
    }
}
