#include "col/recruiting.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "base/attrib.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/playergen.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "football/aicoach.h"
#include "col/scholarships.h"
#include "rankings.h"

float bestbq = -1.0f;
short teambid, bestpp, bbpt, bsch, bbptp, eqbid;
short nroundsrun;

namespace {

RecruitScreens screens{};
std::vector<short> skip_flags;

constexpr int LIST_LEN = 5;     // schools a recruit considers
constexpr int ROSTER_MAX = 64;  // a team holding more takes no part

int roster_count(int t) { return TEAMS[t].roster[0]; }
int tier(int t) { return TEAMS[t].level % 10; }
bool sanctioned(int t) { return (TEAMS[t].cheat & 0x80) != 0; }
bool user_team(int t) { return GM[t] != 0; }
bool computer_runs(int t) { return (TEAMS[t].loc & 0x20) != 0; }
bool manual_user(int t) { return user_team(t) && !computer_runs(t); }

// The recruiting region of every league team, looked up once per use of the whole table.
std::vector<int> team_regions() {
    std::vector<int> g(static_cast<size_t>(NTEAMS));
    for (int t = 0; t < NTEAMS; t++) g[static_cast<size_t>(t)] = getregion(t);
    return g;
}

bool on_list(int c, int t) {
    for (int j = 0; j < LIST_LEN; j++)
        if (rfavor[c][j][0] == t) return true;
    return false;
}

bool list_has_room(int c) {
    for (int j = 0; j < LIST_LEN; j++)
        if (rfavor[c][j][0] < 0) return true;
    return false;
}

bool list_empty(int c) {
    for (int j = 0; j < LIST_LEN; j++)
        if (rfavor[c][j][0] >= 0) return false;
    return true;
}

void empty_list(int c) {
    for (int j = 0; j < LIST_LEN; j++) {
        rfavor[c][j][0] = -1;
        rfavor[c][j][1] = rfavor[c][j][2] = rfavor[c][j][3] = 0;
    }
}

// ---- the bid score's standing bonus ----

std::vector<float> bonus;  // per team, fixed for the period

void build_bonus() {
    const int n = NTEAMS;
    std::vector<float> v(static_cast<size_t>(n));
    for (int t = 0; t < n; t++) v[static_cast<size_t>(t)] = sanctioned(t) ? 0.0f : oldrp(t);
    std::vector<float> sorted = v;
    std::sort(sorted.begin(), sorted.end(), std::greater<float>());
    bonus = v;
    for (int t = 0; t < n; t++) {
        // teams whose value is strictly greater than this one's
        const float x = v[static_cast<size_t>(t)];
        const int j = static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), x,
                                                        std::greater<float>()) -
                                       sorted.begin());
        if (j <= 24) bonus[static_cast<size_t>(t)] += 0.7f * (1.0f - j / 25.0f);
    }
}

// ---- a computer team's overall skill, kept while its roster stands ----

std::vector<float> skill;
std::vector<char> skill_known;

void forget_skills() { skill_known.assign(static_cast<size_t>(NTEAMS), 0); }

float team_skill(int t) {
    if (skill_known.size() != static_cast<size_t>(NTEAMS)) forget_skills();
    if (skill.size() != static_cast<size_t>(NTEAMS)) skill.assign(static_cast<size_t>(NTEAMS), 0);
    if (!skill_known[static_cast<size_t>(t)]) {
        skill[static_cast<size_t>(t)] = tmskill(t, 3);
        skill_known[static_cast<size_t>(t)] = 1;
    }
    return skill[static_cast<size_t>(t)];
}

// Is a bid of this score the new best one? A higher score is; an equal one draws lots: the
// computer's k-th equal bid wins with R mod k = 0 (so the first tie always goes to the later
// bid), a user's with R mod (k + 1) = 0.
bool best_bid(float score, bool user) {
    if (score > bestbq) {
        eqbid = 0;
        return true;
    }
    if (score == bestbq) {
        eqbid++;
        return R() % (user ? eqbid + 1 : eqbid) == 0;
    }
    return false;
}

// ---- the new class ----

void prestige_and_points(std::vector<int>& ppos) {
    const int n = NTEAMS;
    for (int t = 0; t < n; t++) getstrs(t, 3);
    std::vector<float> w(static_cast<size_t>(n));
    for (int t = 0; t < n; t++) {
        tmtype& tm = TEAMS[t];
        if (tm.oldrp > 240) tm.oldrp = 240;
        float v;
        if (YEAR == 1) {
            tm.oldrp = 120;
            v = 0.5f;
        } else {
            const float g = gettierrank(t);
            if (!user_team(t)) {
                v = tm.oldrp == 0 ? g : (tm.oldrp / 240.0f + g) / 2;
            } else {
                float c = COACHES[GM[t] - 1].gm / 2000.0f;
                if (c > 1) c = 1 + 0.5f * (1 - 1 / c);
                v = tm.oldrp == 0 ? (c + g) / 2 : (tm.oldrp / 240.0f + c + g) / 3;
            }
            const float o = 240 * v;
            tm.oldrp = o < 1.5f ? 1 : o > 255 ? 255 : static_cast<byte>(std::floor(o));
        }
        v = sanctioned(t) ? 0.0f : 1.2f * v;
        float x = 0.4f * (tier(t) - 1) + v;
        if (x < 0.5f) x = (x + 0.5f) / 2;
        const float r = 120 * x;
        tm.recrt = r < 0 ? 0 : r > 255 ? 255 : static_cast<byte>(std::floor(r + 0.5f));
        w[static_cast<size_t>(t)] = x;
    }
    ppos.assign(static_cast<size_t>(n), 0);
    for (int t = 0; t < n; t++) {
        int k = 0;
        for (int u = 0; u < n; u++)
            if (w[static_cast<size_t>(u)] > w[static_cast<size_t>(t)]) k++;
        ppos[static_cast<size_t>(t)] = std::min(k, n - 1);
    }
}

void new_class(std::vector<float>& score, int& transfers) {
    const int cap = CLEN;
    for (int c = 0; c < cap; c++) {
        region[c] = 0;
        empty_list(c);
    }
    score.assign(static_cast<size_t>(cap), 0.0f);
    int T = std::clamp<int>(DRAFTA[0], 0, cap);
    DRAFTA[0] = static_cast<short>(T);
    for (int a = 1; a <= T; a++)
        score[static_cast<size_t>(DRAFTA[a])] = talent(&CPLAYERS[DRAFTA[a]], 3, nullptr, 0);
    const int U = pool_unit();
    pltype& scratch = PLAYERS[NPLAYERS];
    for (int p = 0; p < 16; p++) {
        int k = 0;
        for (int a = 1; a <= T; a++)
            if (CPLAYERS[DRAFTA[a]].pos == p) k++;
        const int want = U * PSWANT[p];
        for (int m = 0; m < want; m++) {
            randomplr(p, NPLAYERS);
            const float s = talent(&scratch, 3, nullptr, 0);
            if (m < want - k && DRAFTA[0] < cap) {
                const int place = DRAFTA[0];
                CPLAYERS[place] = scratch;
                score[static_cast<size_t>(place)] = s;
                DRAFTA[place + 1] = static_cast<short>(place);
                DRAFTA[0] = static_cast<short>(place + 1);
            } else {
                int low = 0;
                for (int a = 1; a <= DRAFTA[0]; a++) {
                    const int c = DRAFTA[a];
                    if (CPLAYERS[c].pos != p || score[static_cast<size_t>(c)] >= s) continue;
                    if (low == 0 || score[static_cast<size_t>(c)] < score[static_cast<size_t>(DRAFTA[low])])
                        low = a;
                }
                if (low > 0) {
                    const int c = DRAFTA[low];
                    CPLAYERS[c] = scratch;
                    score[static_cast<size_t>(c)] = s;
                    if (low <= T) {
                        // the new recruit leaves the block of transfers at the front
                        std::swap(DRAFTA[T], DRAFTA[low]);
                        T--;
                    }
                }
            }
            scratch.fname = -1;
        }
    }
    for (int a = 1; a <= DRAFTA[0]; a++) {
        pltype& pl = CPLAYERS[DRAFTA[a]];
        int bpos = pl.pos;
        const float t2 = talent(&pl, 2, nullptr, 0);
        const float t3 = talent(&pl, 3, &bpos, 0);
        float s = (t2 + t3) / 2;
        if (R() % 3 == 0) s += 0.15f;
        score[static_cast<size_t>(DRAFTA[a])] = s;
        pl.pos = static_cast<byte>(bpos);
    }
    transfers = T;
}

int position_group(int pos) {
    if (pos == 0) return 0;
    if (pos <= 7) return 1;
    if (pos <= 13) return 2;
    return pos == 14 ? 3 : 4;
}

void regional_preferences(const std::vector<int>& ppos, const std::vector<float>& score, int T) {
    int W[10][5] = {};
    const int n = NTEAMS;
    auto add = [&](int row, int col, int v) { W[std::clamp(row, 0, 9)][col] += v; };
    for (int d = 0; d < NDIVS; d++) {
        const divtype& dv = division(d);
        const int r = dv.rg;
        if (r < 0 || r > 4) continue;
        for (int t = std::max<int>(dv.f, 0); t <= dv.l && t < n; t++) {
            if (YEAR == 1) {
                // the strongest tier feeds the best recruits, as in every later season
                const int tr = dv.lv % 10;
                if (tr == 3)
                    for (int q = 0; q <= 2; q++) add(q, r, 4);
                else if (tr == 2)
                    for (int q = 3; q <= 5; q++) add(q, r, 4);
                else if (tr == 1)
                    for (int q = 6; q <= 9; q++) add(q, r, 3);
            } else {
                const int q = n < 2 ? 0 : 10 * ppos[static_cast<size_t>(t)] / n;
                add(q, r, 6);
                add(q - 1, r, 4);
                add(q + 1, r, 4);
                add(q - 2, r, 2);
                add(q + 2, r, 2);
            }
        }
    }
    for (auto& row : W)
        for (int r = 1; r < 5; r++) row[r] += row[r - 1];

    for (int grp = 0; grp < 5; grp++) {
        std::vector<float> s;
        for (int a = T + 1; a <= DRAFTA[0]; a++)
            if (position_group(CPLAYERS[DRAFTA[a]].pos) == grp) s.push_back(score[static_cast<size_t>(DRAFTA[a])]);
        std::sort(s.begin(), s.end(), std::greater<float>());
        const int m = static_cast<int>(s.size());
        for (int a = T + 1; a <= DRAFTA[0]; a++) {
            const int c = DRAFTA[a];
            if (position_group(CPLAYERS[c].pos) != grp) continue;
            int j = 0;
            if (m >= 2) {
                const float mine = score[static_cast<size_t>(c)];
                j = static_cast<int>(std::lower_bound(s.begin(), s.end(), mine, std::greater<float>()) - s.begin());
                j = std::min(j, m - 1);
            }
            const int d = m >= 1 ? 10 * j / m : 0;
            const int total = W[d][4];
            if (total <= 0) {
                region[c] = 0;  // nobody recruits from this part of the class: no preference
                continue;
            }
            const int x = R() % total;
            int r = 0;
            while (r < 4 && x >= W[d][r]) r++;
            region[c] = static_cast<short>(r + 1);
        }
    }
    // the pool in position order, then by name
    std::stable_sort(DRAFTA + 1, DRAFTA + 1 + DRAFTA[0], [](short x, short y) {
        const pltype& a = CPLAYERS[x];
        const pltype& b = CPLAYERS[y];
        if (a.pos != b.pos) return a.pos < b.pos;
        return namecmp(b.name, a.name) == 1;
    });
    for (int a = 1; a <= DRAFTA[0]; a++) CPLAYERS[DRAFTA[a]].red &= 0xe0;
}

// ---- signings ----

// A round's working order of pool positions. When a recruit leaves the pool the positions
// after his move up by one; the order keeps the positions the round started with and counts
// the struck ones below each (a Fenwick tree), so a strike costs a few steps, not a pass over
// the whole order.
struct WorkingOrder {
    std::vector<int> start;  // the pool positions 1..n at the start of the round, in order
    std::vector<int> tree;   // struck starting positions, as prefix counts
    std::vector<char> gone;  // starting position struck
    int n = 0;

    void reset(std::vector<int> positions, int pool) {
        start = std::move(positions);
        n = pool;
        tree.assign(static_cast<size_t>(n) + 1, 0);
        gone.assign(static_cast<size_t>(n) + 1, 0);
    }
    int struck_upto(int x) const {  // struck starting positions 1..x
        int c = 0;
        for (; x > 0; x -= x & -x) c += tree[static_cast<size_t>(x)];
        return c;
    }
    // Entry i as a pool position now, -1 once struck.
    int at(size_t i) const {
        const int x = start[i];
        if (gone[static_cast<size_t>(x)]) return -1;
        return x - struck_upto(x - 1);
    }
    // Strike pool position a: its entry becomes -1, the later ones move up. The starting
    // position now at a is the a-th one not struck; past the last one nothing moves.
    void strike(int a) {
        if (a < 1) return;
        int x = 0, left = a;
        int step = 1;
        while (step * 2 <= n) step *= 2;
        for (; step > 0; step /= 2) {
            const int y = x + step;
            if (y <= n && step - tree[static_cast<size_t>(y)] < left) {
                x = y;
                left -= step - tree[static_cast<size_t>(y)];
            }
        }
        // x + 1 has `a` positions not struck up to it, unless the pool ran out
        if (++x > n) return;
        gone[static_cast<size_t>(x)] = 1;
        for (int y = x; y <= n; y += y & -y) tree[static_cast<size_t>(y)]++;
    }
};

// Best non-negative rating of the recruit at place c (0 when none).
int best_rating(int c) {
    int v = 0;
    for (int i = 0; i < 16; i++) v = std::max<int>(v, cpranks[c][i]);
    return v;
}

bool user_contested(int c) {
    for (int j = 0; j < LIST_LEN; j++) {
        const int u = rfavor[c][j][0];
        if (u >= 0 && u < NTEAMS && manual_user(u)) return true;
    }
    return false;
}

void user_bid(int t, int c, int i, int opt) {
    if (screens.bid)
        screens.bid(t, c, i, opt);
    else
        aibidrec(t, c, i, opt);
}

// ---- invitations ----

// The pool's region lists: per region the pool positions whose recruit prefers it or has no
// preference, best first (1-based, entry 0 unused), and each recruit's best rating and position.
struct RegionLists {
    std::vector<int> rnk, pps;
    std::vector<int> L[5];
};

RegionLists region_lists() {
    RegionLists R5;
    const int n = DRAFTA[0];
    R5.rnk.assign(static_cast<size_t>(n + 1), 0);
    R5.pps.assign(static_cast<size_t>(n + 1), 0);
    for (int a = 1; a <= n; a++) {
        const int c = DRAFTA[a];
        int best = cpranks[c][0], bp = 0;
        for (int i = 1; i < 16; i++)
            if (cpranks[c][i] > best) best = cpranks[c][i], bp = i;
        R5.rnk[static_cast<size_t>(a)] = best;
        R5.pps[static_cast<size_t>(a)] = bp;
    }
    std::vector<int> all(static_cast<size_t>(n));
    for (int a = 1; a <= n; a++) all[static_cast<size_t>(a - 1)] = a;
    std::stable_sort(all.begin(), all.end(), [&](int x, int y) {
        return R5.rnk[static_cast<size_t>(x)] > R5.rnk[static_cast<size_t>(y)];
    });
    for (int r = 0; r < 5; r++) {
        R5.L[r].assign(1, 0);
        for (int a : all) {
            const int g = region[DRAFTA[a]];
            if (g == 0 || g == r + 1) R5.L[r].push_back(a);
        }
    }
    return R5;
}

// What every team's invitations of one round read: the region lists of the pool as it stands
// after the signings, each team's region and its standing less the missing-scholarship
// penalty. Built on the first invitation of a round; a signing or a new rating drops it, and a
// team's cuts refresh its own standing.
struct InviteTables {
    bool ready = false;
    RegionLists lists;
    std::vector<int> g;
    std::vector<float> o;
};
InviteTables tables;

void drop_invite_tables() { tables.ready = false; }

float standing_for_invites(int i) { return oldrp(i) - (getschol(i) < 1 ? 0.5f : 0.0f); }

const InviteTables& invite_tables() {
    if (!tables.ready || tables.g.size() != static_cast<size_t>(NTEAMS)) {
        tables.lists = region_lists();
        tables.g = team_regions();
        tables.o.resize(static_cast<size_t>(NTEAMS));
        for (int i = 0; i < NTEAMS; i++) tables.o[static_cast<size_t>(i)] = standing_for_invites(i);
        tables.ready = true;
    }
    return tables;
}

bool ratings_current = false;  // cpranks holds every pool recruit's ratings for this period

struct Slot {
    float x = 0.0f;
    int a = 0;
    bool mark = false;
};

}  // namespace

short& skipped(int t) {
    if (skip_flags.size() < static_cast<size_t>(std::max<int>(TNTEAMS, 1)))
        skip_flags.resize(static_cast<size_t>(std::max<int>(TNTEAMS, 1)), 0);
    return skip_flags[static_cast<size_t>(std::clamp(t, 0, static_cast<int>(skip_flags.size()) - 1))];
}

void set_recruit_screens(const RecruitScreens& s) { screens = s; }

int pool_unit() { return (15 * NTEAMS + 41) / 42; }
int class_size() { return 42 * pool_unit(); }

float oldrp(int t) { return std::max(0.0f, TEAMS[t].oldrp / 200.0f + 0.4f * (tier(t) - 1)); }

int prefers_region(int c, int t) { return region[c] == getregion(t) + 1; }

void initdraft() {
    std::vector<int> ppos;
    prestige_and_points(ppos);
    std::vector<float> score;
    int T = 0;
    new_class(score, T);
    regional_preferences(ppos, score, T);
    bonus.clear();
    forget_skills();
    ratings_current = false;
    drop_invite_tables();
}

void recnorm() {
    drop_invite_tables();
    ratings_current = true;
    for (int a = 1; a <= DRAFTA[0]; a++) {
        const int c = DRAFTA[a];
        pltype& pl = CPLAYERS[c];
        for (int i = 0; i < 16; i++) cpranks[c][i] = -1000;
        const int own = pl.pos < 16 ? pl.pos : 0;
        int first = own, last = own;
        if (own >= 1 && own <= 4) first = 1, last = 4;
        else if (own >= 5 && own <= 7) first = 5, last = 7;
        else if (own >= 8 && own <= 11) first = 8, last = 11;
        else if (own >= 12 && own <= 13) first = 12, last = 13;
        // His peak attributes are the same at every position he is rated for.
        float t[NATTR];
        rating_attribs(&pl, 3, t);
        for (int i = first; i <= last; i++) {
            const float v = rated(i, 1, t) + rated(i, 2, t) - NORMS[i][2][0];
            cpranks[c][i] = static_cast<short>(std::trunc(1000.0f * v * NORMS[i][2][1]));
        }
        pl.pos = static_cast<byte>(own);
    }
}

float recscr(int t, int, int pt, float r0, int) {
    if (bonus.size() != static_cast<size_t>(NTEAMS)) build_bonus();
    const double x = std::log(pt + 1 + 5.0 * bonus[static_cast<size_t>(t)]);
    const double e = 40 - 40 / (x + 1);
    const int d1 = R() % 51;
    const int d = d1 + R() % 51 - 50;
    const double s = e < 30 ? e * (1 + d / 150.0) : e + d / 5.0;
    return static_cast<float>(s + r0);
}

void aibidrec(int t, int c, int i, int) {
    const int s = getschol(t);
    const int n = 65 - roster_count(t);
    if (n <= 0) return;
    const float k = team_skill(t);
    float q = -1000.0f;
    int pos = CPLAYERS[c].pos;
    bool found = false;
    for (int x = 0; x < 16; x++) {
        if (cpranks[c][x] < 0) continue;
        const float v = (0.001f * cpranks[c][x] + 0.5f) / std::sqrt((0.5f + strs[t][x]) * (0.5f + k));
        if (!found || v > q) q = v, pos = x, found = true;
    }
    const int recrt = TEAMS[t].recrt;
    const bool schol = RMODE == 0 && s > 0 && (q >= k || q > strs[t][pos]);
    const float value = schol ? q * recrt / std::min(n, s) : q * recrt * 0.35f / n;
    int b = value < 0 ? 0 : static_cast<int>(value);
    b = std::min(b, recrt);
    const float score = recscr(t, c, b, rfavor[c][i][1], 0);
    if (score < 0) return;
    record_bid(t, score, b, pos, schol, false);
}

void record_bid(int t, float score, int points, int pos, bool schol, bool user) {
    if (!best_bid(score, user)) return;
    bestbq = score;
    bbpt = static_cast<short>(points);
    bestpp = static_cast<short>(pos);
    teambid = static_cast<short>(t);
    bsch = schol ? 1 : 0;
    bbptp = 0;
}

namespace {

// What one run of signings knows while nothing but its own signings changes the league (no
// player leaves, no roster or rating moves but the signed players'): every player slot below
// first_free is taken, so the lowest free slot is found from there; and the teams marked in
// rated have strengths that follow their rosters, so a signing changes only the strength of
// the signed player's position group.
struct SigningRun {
    int first_free = 0;
    std::vector<char> rated;
    void restart() {
        first_free = 0;
        rated.assign(static_cast<size_t>(std::max<int>(NTEAMS, 0)), 0);
    }
};

// Team w's strengths after signing a player at position pos.
void rate_signing(int w, int pos, SigningRun& run) {
    char& rated = run.rated[static_cast<size_t>(w)];
    if (!rated) {
        getstrs(w, 3);
        rated = 1;
    } else if (STR_SEP == 0 && pos >= POS_C && pos <= POS_OT) {
        getopstrs(w, POS_C, 3);  // the line is rated as one group
    } else {
        getopstrs(w, pos, 3);
    }
}

// recwar within a run of signings.
int settle_recruit(int t, int a, SigningRun& run) {
    bestbq = -1.0f;
    bbptp = bsch = eqbid = 0;
    if (a < 1 || a > DRAFTA[0]) return -1;
    const int c = DRAFTA[a];
    bool user_part = false;
    if (t >= 0) {
        int j = 4;
        for (int k = 0; k < 4; k++)
            if (rfavor[c][k][0] == t) {
                j = k;
                break;
            }
        user_part = true;
        user_bid(t, c, j, 0);
    }
    for (int j = 0; j < LIST_LEN; j++) {
        const int u = rfavor[c][j][0];
        if (u < 0 || u >= NTEAMS || u == t || roster_count(u) > ROSTER_MAX) continue;
        if (!manual_user(u)) {
            aibidrec(u, c, j, 1);
        } else if (t < 0) {
            rfavor[c][j][0] = -1;
        } else {
            user_part = true;
            user_bid(u, c, j, 1);
        }
    }
    if (bestbq < 0) return -1;
    const int w = teambid;
    tmtype& tm = TEAMS[w];
    tm.recrt = static_cast<byte>(std::max(0, tm.recrt - bbpt));
    const int s = randomplr(0, std::min(run.first_free, NPLAYERS - 1));
    run.first_free = s + 1;
    PLAYERS[s] = CPLAYERS[c];
    pltype& pl = PLAYERS[s];
    tm.roster[0]++;
    tm.roster[tm.roster[0]] = static_cast<ushort>(s);
    pl.spec = 0;
    pl.pos = static_cast<byte>(bestpp);
    if (bsch) pl.red = static_cast<byte>((pl.red & 0x20) | 0x10);
    pl.ptp = 0;
    NPS[w][bestpp]++;
    rnkplr(s, 1);
    rate_signing(w, bestpp, run);
    if (w < static_cast<int>(skill_known.size())) skill_known[static_cast<size_t>(w)] = 0;
    if (AUTO == 0 && user_part) {
        con_clear();
        con_printf("%s (%s) signs with %s", pl.name, POSNAME[pl.pos], tm.name);
        if (bsch) con_print(" (given scholarship)");
        con_print("\n\n");
        PAUSE();
    }
    std::copy(DRAFTA + a + 1, DRAFTA + DRAFTA[0] + 1, DRAFTA + a);  // the later ones move up
    DRAFTA[0]--;
    drop_invite_tables();
    return w;
}

}  // namespace

int recwar(int t, int a) {
    SigningRun run;
    run.restart();
    return settle_recruit(t, a, run);
}

void aiinvite(int t, int spend) {
    invite[t][0] = 0;
    const bool full = DRAFTA[0] >= class_size();
    if (roster_count(t) > ROSTER_MAX) {
        if (user_team(t) || !full) return;
        tcuts(t, 40);
        if (tables.ready && tables.o.size() == static_cast<size_t>(NTEAMS))
            tables.o[static_cast<size_t>(t)] = standing_for_invites(t);
        if (roster_count(t) > ROSTER_MAX) return;
    }
    const InviteTables& it = invite_tables();
    const RegionLists& rl = it.lists;
    const std::vector<int>& g_of = it.g;
    const std::vector<float>& o = it.o;
    const int g = g_of[static_cast<size_t>(t)];
    const int recrt = TEAMS[t].recrt;
    int b = recrt == 1 ? 1 : recrt / 2;

    // the rivals of the same region at or above this team's standing
    const float ot = o[static_cast<size_t>(t)];
    int E = 1, D = 1, C = 1;
    for (int i = 0; i < NTEAMS; i++) {
        if (i == t || g_of[static_cast<size_t>(i)] != g || o[static_cast<size_t>(i)] < ot - 0.5f) continue;
        int p = 65 - roster_count(i);
        if (user_team(i) && full && p <= 11) {
            p = 12;
        } else {
            if (p > 18) p = 18;
            if (p <= 0) continue;
        }
        E += p;
        if (o[static_cast<size_t>(i)] >= ot) D += p;
        if (o[static_cast<size_t>(i)] > ot + 0.5f) C += p;
    }
    const int first = std::max(C, D - 45);

    // candidates: per position a block of ten slots, best first
    Slot table[160];
    const std::vector<int>& L = (g >= 0 && g < 5) ? rl.L[g] : rl.L[0];
    const int l = static_cast<int>(L.size()) - 1;
    int entered = 0;
    const int tr = tier(t);
    for (int j = first; j <= l; j++) {
        if (j >= E && entered >= MAX_INVITES) break;
        const int a = L[static_cast<size_t>(j)];
        const int c = DRAFTA[a];
        if (on_list(c, t) || !list_has_room(c)) continue;
        float f;
        if (j < D) {
            const float f0 = static_cast<float>(j + 1 - first) / static_cast<float>(D + 1 - first);
            f = first == 1 ? 0.2f * f0 + 0.3f : 0.4f * f0 + 0.1f;
        } else if (j < E) {
            f = 0.5f + 0.5f * static_cast<float>(j + 1 - D) / static_cast<float>(E + 1 - D);
        } else {
            const int top = rl.rnk[static_cast<size_t>(L[static_cast<size_t>(E)])];
            f = top == 0 ? 1.45f : 1.45f - 0.4f * rl.rnk[static_cast<size_t>(a)] / static_cast<float>(top);
        }
        const float h = 1.5f - std::fabs(f - 0.5f);
        const int q = rl.pps[static_cast<size_t>(a)];
        const float s = strs[t][q];
        const float x = s > 0.25f ? h / (std::sqrt(s) + 0.15f) : h / 0.65f;
        const bool mark = full && ((tr == 3 && f <= 0.5f) || (tr == 2 && f <= 0.35f));
        const int lo = 10 * q, z = std::min(10 * q + 2 * GNEED[q], 10 * q + 9);
        if (!(x > table[z].x)) continue;
        entered++;
        int k = z;
        while (k > lo && table[k - 1].x < x) {
            table[k] = table[k - 1];
            k--;
        }
        table[k] = Slot{x, a, mark};
    }
    std::stable_sort(table, table + 160, [](const Slot& u, const Slot& v) { return u.x > v.x; });

    const bool first_round = isFirstRound() != 0;
    for (const Slot& sl : table) {
        if (!(sl.x > 0) || invite[t][0] >= MAX_INVITES) break;
        const int c = DRAFTA[sl.a];
        const bool home = region[c] == g + 1;
        if (b <= 0 && !home) continue;
        const int k = ++invite[t][0];
        invite[t][k] = static_cast<short>(sl.a);
        ipoint[t][k] = ipromise[t][k] = iptime[t][k] = 0;
        if (b <= 0) continue;
        if (!home && first_round) {
            b--;
            if (spend && TEAMS[t].recrt > 0) TEAMS[t].recrt--;
        }
        if (sl.mark && b > 0) {
            b--;
            if (spend && TEAMS[t].recrt > 0) TEAMS[t].recrt--;
            ipoint[t][k] = 1;
        }
    }
}

int runinvites() {
    const int n = NTEAMS;
    std::vector<float> top;
    for (int i = 0; i < n; i++) top.push_back(oldrp(i));
    std::sort(top.begin(), top.end(), std::greater<float>());
    top.resize(25, -1.0f);
    const std::vector<int> g_of = team_regions();
    const bool first_round = isFirstRound() != 0;

    // every invitation, gathered per recruit in team and invitation order
    const int pool = DRAFTA[0];
    std::vector<std::vector<std::pair<int, int>>> suitors(static_cast<size_t>(pool + 1));
    for (int i = 0; i < n; i++) {
        const int m = std::clamp<int>(invite[i][0], 0, MAX_INVITES);
        for (int k = 1; k <= m; k++) {
            const int a = invite[i][k];
            if (a >= 1 && a <= pool) suitors[static_cast<size_t>(a)].push_back({i, k});
        }
    }
    bool any = false;
    for (int a = 1; a <= pool; a++) {
        const int c = DRAFTA[a];
        empty_list(c);
        int kept = 0;
        int team[LIST_LEN];
        float yv[LIST_LEN];
        for (auto [i, k] : suitors[static_cast<size_t>(a)]) {
            const float v = oldrp(i);
            const bool home = region[c] == g_of[static_cast<size_t>(i)] + 1;
            float x;
            if (first_round) {
                int G = 0;
                while (G < 25 && top[static_cast<size_t>(G)] > v) G++;
                if (home)
                    x = v + 0.1f;
                else
                    x = v < 2 ? 2 - 1.5f * (2 - v) : v;
                if (G < 25) x += 0.5f * (1 - G / 25.0f);
            } else {
                x = 1 + 0.1f * v + (home ? 0.1f : 0.0f);
            }
            if (ipoint[i][k] == 1) {
                const int r1 = R() % 501;
                x += 0.25f + 0.00015f * (r1 + R() % 501);
            }
            const bool down = R() % 6 == 0;
            const int r1 = R() % 501;
            const float wobble = 0.0005f * (r1 + R() % 501);
            x += down ? -wobble : wobble;
            if (x > 0) x *= 0.8f;
            float y;
            if (x < 0.5f)
                y = 0.5f - (0.5f - x) / 3;
            else if (x > 3.5f)
                y = 3.5f + (x - 3.5f) / 3;
            else
                y = x;
            if (y < 0) y = 0;
            // keep the five best suitors; a newcomer must beat a kept one to pass it
            int pos = kept;
            while (pos > 0 && y > yv[pos - 1]) pos--;
            if (pos >= LIST_LEN) continue;
            for (int m = std::min(kept, LIST_LEN - 1); m > pos; m--) {
                team[m] = team[m - 1];
                yv[m] = yv[m - 1];
            }
            team[pos] = i;
            yv[pos] = y;
            if (kept < LIST_LEN) kept++;
        }
        for (int m = 0; m < kept; m++) {
            rfavor[c][m][0] = static_cast<short>(team[m]);
            rfavor[c][m][1] = static_cast<short>(std::floor(25 * yv[m]));
            rfavor[c][m][2] = rfavor[c][m][3] = 0;
        }
        if (kept > 0) any = true;
    }
    return any ? 1 : 0;
}

int isFirstRound() { return DRAFTA[0] == class_size() ? 1 : 0; }

int wanted(int t) {
    for (int a = 1; a <= DRAFTA[0]; a++)
        if (on_list(DRAFTA[a], t)) return 1;
    return 0;
}

int canrecruit(int t) {
    if (roster_count(t) > ROSTER_MAX) return 0;
    if (TEAMS[t].recrt > 0 || wanted(t) || !isFirstRound()) return 1;
    const int g = getregion(t);
    for (int a = 1; a <= DRAFTA[0]; a++)
        if (region[DRAFTA[a]] == g + 1) return 1;
    return 0;
}

void clearinvites() {
    for (int c = 0; c < CLEN; c++)
        for (int j = 0; j < LIST_LEN; j++) rfavor[c][j][0] = -1;
}

void endrec() {
    DRAFTA[0] = 0;
    for (int t = 0; t < TNTEAMS; t++) {
        TEAMS[t].recrt = 0;
        TEAMS[t].cheat = 0;
    }
    bonus.clear();
    forget_skills();
    ratings_current = false;
    drop_invite_tables();
    SWEEK = 253;
}

int dround() {
    SWEEK = 195;
    if (ANYGM > 0) {
        con_clear();
        con_print("Computer making recruitment selections\n");
        con_refresh();
    }
    // a recruit's ratings stay what they were for the whole period
    if (!ratings_current) recnorm();
    drop_invite_tables();
    build_bonus();
    forget_skills();

    // the contested recruits, best first
    std::vector<int> order;
    std::vector<int> value;
    for (int a = 1; a <= DRAFTA[0]; a++)
        if (!list_empty(DRAFTA[a])) order.push_back(a);
    for (int a : order) value.push_back(best_rating(DRAFTA[a]));
    {
        std::vector<int> idx(order.size());
        for (size_t i = 0; i < idx.size(); i++) idx[i] = static_cast<int>(i);
        std::stable_sort(idx.begin(), idx.end(), [&](int x, int y) {
            return value[static_cast<size_t>(x)] > value[static_cast<size_t>(y)];
        });
        std::vector<int> o2;
        for (int i : idx) o2.push_back(order[static_cast<size_t>(i)]);
        order = o2;
    }
    const int m = static_cast<int>(order.size());
    WorkingOrder work;
    work.reset(order, DRAFTA[0]);
    std::vector<char> contested(static_cast<size_t>(m));
    int h = 0;
    for (int i = 0; i < m; i++) {
        contested[static_cast<size_t>(i)] = user_contested(DRAFTA[order[static_cast<size_t>(i)]]);
        h += contested[static_cast<size_t>(i)];
    }
    const int hm = h / 2;
    int B = 0;
    if (hm > 0) {
        B = m;
        for (int i = 0, cnt = 0; i < m; i++)
            if (contested[static_cast<size_t>(i)] && ++cnt == hm) {
                B = i + 1;
                break;
            }
    }
    std::vector<char> signed_any(static_cast<size_t>(NTEAMS), 0);
    bool any = false;
    // The computer's signings follow one another with nothing else in between; a user's
    // signing comes after his screens, which may have changed anything, so it starts a run
    // of its own and the computer's next signing a new one.
    SigningRun run;
    run.restart();
    auto settle = [&](int t, int a) {
        if (t >= 0) run.restart();
        const int w = settle_recruit(t, a, run);
        if (t >= 0) run.restart();
        if (w >= 0) {
            signed_any[static_cast<size_t>(w)] = 1;
            any = true;
        }
        return w;
    };
    for (int i = 0; i < B; i++) {
        const int a = work.at(static_cast<size_t>(i));
        if (a <= 0 || contested[static_cast<size_t>(i)]) continue;
        if (settle(-1, a) >= 0) work.strike(a);
    }
    for (int e = 0; e < NTEAMS; e++) {
        if (!manual_user(e) || roster_count(e) > ROSTER_MAX || !wanted(e)) continue;
        int ii = 1, mm = 1;
        for (;;) {
            const int a = screens.pick ? screens.pick(e, &ii, &mm) : 0;
            if (a <= 0 || a > DRAFTA[0]) break;
            work.strike(a);
            settle(e, a);
            if (roster_count(e) > ROSTER_MAX || !wanted(e)) break;
        }
    }
    if (ANYGM > 0) {
        con_clear();
        con_print("Computer making recruitment selections\n");
        con_refresh();
    }
    run.restart();
    for (int i = B; i < m; i++) {
        const int a = work.at(static_cast<size_t>(i));
        if (a <= 0) continue;
        if (settle(-1, a) >= 0) work.strike(a);
    }
    for (int t = 0; t < NTEAMS; t++)
        if (!user_team(t) && signed_any[static_cast<size_t>(t)]) autopos(t);

    clearinvites();
    for (int t = 0; t < NTEAMS; t++) {
        if (!user_team(t)) continue;
        if (screens.invite)
            screens.invite(t);
        else if (!skipped(t) && roster_count(t) <= ROSTER_MAX)
            aiinvite(t, 1);
        else
            invite[t][0] = 0;
    }
    if (ANYGM > 0) {
        con_clear();
        con_print("Computer making recruitment selections\n");
        con_refresh();
    }
    for (int t = 0; t < NTEAMS; t++)
        if (!user_team(t)) aiinvite(t, 1);

    bool lists = false;
    if (any)
        lists = runinvites() != 0;
    else if (nroundsrun < 3)
        lists = runinvites() != 0;
    for (int t = 0; t < NTEAMS; t++)
        if (user_team(t)) plsort(t);
    nroundsrun++;
    return any || lists ? 1 : 0;
}

// The stop between rounds saves the league in the middle of the period. The phase counter
// then says how many rounds were run (195 + rounds, at most 249) and bit 7 of a team's loc
// that its coach asked to skip the remaining rounds, so a league resumed there goes on with
// the next round; 195 itself is the period not yet begun.
constexpr byte SKIP_MARK = 0x80;
constexpr int FIRST_RECRUITING = 195, LAST_RECRUITING = 249;

static void recruiting_checkpoint() {
    for (int t = 0; t < TNTEAMS; t++)
        if (skipped(t)) TEAMS[t].loc |= SKIP_MARK;
    screens.checkpoint(std::min<int>(FIRST_RECRUITING + nroundsrun, LAST_RECRUITING));
    for (int t = 0; t < TNTEAMS; t++) TEAMS[t].loc &= static_cast<byte>(~SKIP_MARK);
}

void homeround() {
    static const char* const HOW[] = {"Manual", "Computer"};
    if (ANYGM == 0 && AUTO == 0) {
        con_clear();
        con_print("Recruiting\n");
        con_refresh();
    }
    if (SWEEK > FIRST_RECRUITING && SWEEK <= LAST_RECRUITING) {
        // resumed between rounds: the choices made at the start of the period stand
        for (int t = 0; t < TNTEAMS; t++) {
            skipped(t) = (TEAMS[t].loc & SKIP_MARK) ? 1 : 0;
            TEAMS[t].loc &= static_cast<byte>(~SKIP_MARK);
        }
        nroundsrun = static_cast<short>(SWEEK - FIRST_RECRUITING);
    } else {
        for (int t = 0; t < TNTEAMS; t++) TEAMS[t].loc &= 0x1f;
        for (int t = 0; t < TNTEAMS; t++) skipped(t) = 0;
        for (int t = 0; t < NTEAMS; t++) {
            if (!user_team(t) || roster_count(t) > ROSTER_MAX) continue;
            con_clear();
            con_printf("%s:\n\nRecruiting\n", TEAMS[t].name);
            if (menu(2, HOW) == 2) TEAMS[t].loc |= 0x20;
        }
        nroundsrun = 0;
    }
    ratings_current = false;
    while (SWEEK != 253) {
        if (DRAFTA[0] <= 0) {
            endrec();
            break;
        }
        if (dround() == 0 || DRAFTA[0] <= 0) {
            endrec();
            break;
        }
        int p = 2;
        for (int t = 0; t < NTEAMS; t++) {
            if (!canrecruit(t)) continue;
            if (!manual_user(t)) {
                if (p != 0) p = 1;
            } else if (!skipped(t)) {
                p = 0;
            }
        }
        if (p == 2) {
            endrec();
        } else if (p == 0) {
            if (screens.checkpoint)
                recruiting_checkpoint();
            else
                SWEEK = FIRST_RECRUITING;
        }
    }
}
