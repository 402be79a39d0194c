#include "base/roster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#include <cstdio>
#include <cstring>
#include <functional>

#include "base/attrib.h"
#include "base/globals.h"
#include "base/rnd.h"

const double POSwt[16] = {4.56, 4.57, 0.98, 3.25, 0.82, 0.721, 1.439, 1.44,
                          1.01, 2.56, 1.3,  2.04, 2.56, 2.49,  0.69,  0.39};
short STR_SEP = 0;

namespace {

int count(int team) { return TEAMS[team].roster[0]; }
pltype& at(int team, int k) { return PLAYERS[TEAMS[team].roster[k]]; }

// First and last position of player p's alternative range (first > last: none).
int alt_first(int p) { return ppranks[p][0][0]; }
int alt_last(int p) { return ppranks[p][0][1]; }

// Normalised current rating (level 2) of PLAYERS[p] as if he played q; his code is restored
// but his stored level-2 ratings are left as rated at q.
float rate_as(int p, int q) {
    pltype& pl = PLAYERS[p];
    const byte own = pl.pos;
    pl.pos = static_cast<byte>(q);
    rnkplr1(p);
    const float r = prank(p, 2);
    pl.pos = own;
    return r;
}

// rate_as answers kept while the caller promises that no rating input changes (rate_cache).
struct RateCache {
    bool on = false;
    int round = 0;          // which turning on of the cache this is
    std::vector<float> v;   // NPOS per player slot; NaN: not worked out yet
} rate_memo;

// rate_as through the cache; the cache stores no rating in the player's record.
float cached_rate_as(int p, int q) {
    if (!rate_memo.on || p < 0 || p >= NPLAYERS || q < 0 || q >= NPOS) return rate_as(p, q);
    float* row = &rate_memo.v[static_cast<size_t>(p) * NPOS];
    if (std::isnan(row[q])) {
        // every position he can be rated at at once, from one reading of his attributes,
        // rated exactly as rate_as would (stored to four places, then normalised), nothing stored
        int lo = alt_first(p), hi = alt_last(p);
        if (lo < 0 || hi >= NPOS || lo > q || hi < q) lo = hi = q;
        float t[8];
        rating_attribs(&PLAYERS[p], 2, t);
        short st[16][2];
        stored_both(lo, hi, t, st);
        for (int k = lo; k <= hi; k++) row[k] = ((st[k][0] + st[k][1]) * 0.0001f - NORMS[k][1][0]) * NORMS[k][1][1];
    }
    return row[q];
}

// The players of one team rated at each position while the rating cache is on, in roster
// order, for the transfer check of every player of that team: kept while the roster and the
// players' alternative positions are the ones it was made from.
struct TeamRates {
    int team = -1, round = -1;
    ushort roster[66] = {};
    short range[66][2] = {};
    struct Rated {
        int slot;
        float r;    // cached_rate_as at that position
        bool only;  // that is his only position
    };
    int n[NPOS] = {};
    Rated at[NPOS][65];
} team_rates;

// team_rates for team t, made afresh when it is not the one last made.
const TeamRates& rates_of_team(int t) {
    const tmtype& tm = TEAMS[t];
    TeamRates& tr = team_rates;
    const int n = tm.roster[0];
    bool same = tr.team == t && tr.round == rate_memo.round &&
                std::equal(tr.roster, tr.roster + n + 1, tm.roster);
    for (int i = 1; i <= n && same; i++)
        same = std::memcmp(tr.range[i], ppranks[tm.roster[i]][0], sizeof tr.range[i]) == 0;
    if (same) return tr;
    tr.team = t;
    tr.round = rate_memo.round;
    tr.roster[0] = static_cast<ushort>(n);
    for (int q = 0; q < NPOS; q++) tr.n[q] = 0;
    for (int i = 1; i <= n; i++) {
        const int o = tm.roster[i];
        tr.roster[i] = static_cast<ushort>(o);
        tr.range[i][0] = static_cast<short>(alt_first(o));
        tr.range[i][1] = static_cast<short>(alt_last(o));
        for (int q = std::max(alt_first(o), 0); q <= alt_last(o) && q < NPOS; q++)
            tr.at[q][tr.n[q]++] = {i, cached_rate_as(o, q), alt_first(o) == q && alt_last(o) == q};
    }
    return tr;
}

}  // namespace

int npos(int team, int pos) {
    int n = 0;
    for (int k = 1; k <= count(team); k++)
        if (at(team, k).pos == pos) n++;
    return n;
}

int nhpos(int team, int pos) {
    int n = 0;
    for (int k = 1; k <= count(team); k++)
        if (at(team, k).pos == pos && at(team, k).health == 0) n++;
    return n;
}

int ppos(int team, int pos, int n) {
    int seen = 0;
    for (int k = 1; k <= count(team); k++)
        if (at(team, k).pos == pos && ++seen == n) return k;
    return 0;
}

int hppos(int team, int pos, int n) {
    int seen = 0;
    for (int k = 1; k <= count(team); k++)
        if (at(team, k).pos == pos && at(team, k).health == 0 && ++seen == n) return k;
    return 0;
}

void getNPS(int t) {
    for (int i = 0; i < NPOS; i++) NPS[t][i] = 0;
    for (int k = 1; k <= count(t); k++) {
        const int pos = at(t, k).pos;
        if (pos < NPOS) NPS[t][pos]++;
    }
}

void dropplr(int t, int i, int upd) {
    tmtype& tm = TEAMS[t];
    const int n = tm.roster[0];
    if (i < 1 || i > n) return;
    if (upd != 0) {
        const int pos = PLAYERS[tm.roster[i]].pos;
        if (pos < NPOS) NPS[t][pos]--;
    }
    for (int k = i; k < n; k++) tm.roster[k] = tm.roster[k + 1];
    tm.roster[n] = 0;
    tm.roster[0] = static_cast<ushort>(n - 1);
}

void cutplr(int t, int i) {
    if (i < 1 || i > count(t)) return;
    PLAYERS[TEAMS[t].roster[i]].fname = -1;
    dropplr(t, i, 1);
}

void plsort(int team) {
    ushort* r = TEAMS[team].roster;
    const int n = r[0];
    for (int k = 2; k <= n; k++) {
        const ushort p = r[k];
        const int pos = PLAYERS[p].pos;
        int j = k - 1;
        while (j >= 1 && PLAYERS[r[j]].pos > pos) {
            r[j + 1] = r[j];
            j--;
        }
        r[j + 1] = p;
    }
}

void upinj(int p, int l) {
    pltype& pl = PLAYERS[p];
    const bool serious = l == 255;
    if (serious) {
        if (R() % 15 + pl.age > 34) {
            pl.health = 255;
            return;
        }
        l = 254;
    }
    pl.health = static_cast<byte>(std::max<int>(pl.health, l));
    if (!serious && (R() & 3) != 0) return;

    // Lasting damage grows with the length of the injury, up to 30 development points.
    double x = l / 18.0 * 1.1 - 0.1;
    int i;
    if (x > 1) {
        i = 30;
        x = 1;
    } else {
        i = static_cast<int>(30 * x);
        if (i <= 0) return;
    }
    if (!(R() % 400 < 200 * x + 100)) return;
    int j;
    do {
        j = R() % 8;
    } while (ATTI[j] == 4);
    pl.yattrib[j] = static_cast<byte>(std::max(0, pl.yattrib[j] - i));
    pl.attrib[j] = static_cast<byte>(std::max(0, pl.attrib[j] - i / 6));
}

void injhealp(int p) {
    pltype& pl = PLAYERS[p];
    if (pl.attrn2 != 0) pl.attrn2--;
    const int h = pl.health;
    if (h <= 1)
        pl.health = 0;
    else if (h == 2)
        pl.health = 1;
    else if (h == 255)
        return;
    else if (h >= 5 && h <= 97)
        pl.health = static_cast<byte>(h + 1 - R() % 5);
    else
        pl.health = static_cast<byte>(h - R() % 3);
}

void injhealt(int t) {
    for (int k = 1; k <= count(t); k++) injhealp(TEAMS[t].roster[k]);
}

void injheal() {
    for (int p = 0; p < NPLAYERS; p++)
        if (PLAYERS[p].fname >= 0) injhealp(p);
}

namespace {

// The position group whose strength getopstrs works out for position i: its first and last
// positions, how many players count (s) and how many of them count in full (k).
struct StrengthGroup {
    int first, last, s, k;
    bool line;  // the offensive line, rated as one group
};
StrengthGroup strength_group(int i) {
    const int c = GNEED[i];
    if (STR_SEP == 0 && i >= POS_C && i <= POS_OT) return {POS_C, POS_OT, 8, 5, true};
    if (i == POS_WR || i == POS_ILB) return {i, i, c - 1, c - 2, false};
    return {i, i, c, i >= POS_PK ? 1 : c - 1, false};
}

// Team t's strength in group g at rating level l from the combined ratings of the group's
// players (vals, nv of them, in any order: only the s best count).
void set_strength(int t, int i, int l, const StrengthGroup& g, int* vals, int nv) {
    const int s = g.s, k = g.k;
    const int nb = std::min(nv, std::max(s, 0));
    std::partial_sort(vals, vals + nb, vals + nv, std::greater<int>());
    const int* ranked = vals;

    float d = 0.1f;
    if (nb > 0) {
        long sum = 0;
        int full = 0, part = 0;
        for (int j = 0; j < nb; j++) {
            if (j < k) {
                sum += ranked[j];
                full++;
            } else {
                sum += ranked[j] / 5;  // a backup counts a fifth, in whole points
                part++;
            }
        }
        const double e = full + 0.2 * part;
        const double m = NORMS[g.first][l - 1][0], sc = NORMS[g.first][l - 1][1];
        double v = (sum * 0.0001 / e - m) * sc;
        const double h = k + 0.2 * (s - k);
        if (e < h) v = (e * v + 0.1 * (h - e)) / h;  // a missing player counts as 0.1
        d = static_cast<float>(v);
    }
    if (g.line)
        strs[t][POS_C] = strs[t][POS_OG] = strs[t][POS_OT] = d;
    else
        strs[t][i] = d;
}

}  // namespace

void getopstrs(int t, int i, int l) {
    const StrengthGroup g = strength_group(i);
    int vals[66];
    int nv = 0;
    for (int r = 1; r <= count(t) && nv < 66; r++) {
        const int p = TEAMS[t].roster[r];
        const int pos = PLAYERS[p].pos;
        if (pos >= g.first && pos <= g.last) vals[nv++] = pranks[p][l - 1][0] + pranks[p][l - 1][1];
    }
    set_strength(t, i, l, g, vals, nv);
}

void getstrs(int t, int l) {
    // every player's combined rating read once, by position
    int by_pos[NPOS][66];
    int n[NPOS] = {};
    for (int r = 1; r <= count(t); r++) {
        const int p = TEAMS[t].roster[r];
        const int pos = PLAYERS[p].pos;
        if (pos < NPOS && n[pos] < 66) by_pos[pos][n[pos]++] = pranks[p][l - 1][0] + pranks[p][l - 1][1];
    }
    for (int i = 0; i < NPOS; i++) {
        if (STR_SEP == 0 && (i == POS_OG || i == POS_OT)) continue;  // the line is rated once, at C
        const StrengthGroup g = strength_group(i);
        int vals[3 * 66];
        int nv = 0;
        for (int q = g.first; q <= g.last; q++)
            for (int j = 0; j < n[q]; j++) vals[nv++] = by_pos[q][j];
        set_strength(t, i, l, g, vals, nv);
    }
}

float tmskill(int t, int l) {
    if (l != 3) getstrs(t, l);
    double num = 0, den = 0;
    for (int i = 0; i < NPOS; i++) {
        num += POSwt[i] * strs[t][i];
        den += POSwt[i];
    }
    if (l != 3) getstrs(t, 3);
    return static_cast<float>(num / den);
}

float cohesion(int t) {
    if (t >= NTEAMS) return 1.0f;
    float f = 1.5f;
    int n = 0;
    for (int k = 1; k <= count(t); k++) {
        const pltype& pl = at(t, k);
        if ((pl.ptp & 7) != 4 || pl.pt2 <= 2) continue;
        if (pl.pt1 < 5 * pl.pt2) {
            f = std::min(f, 1.0f);
            n += 2;
        } else if (pl.pt1 < 7 * pl.pt2) {
            f = std::min(f, 1.25f);
            n += 1;
        }
    }
    if (GM[t] != 0) return static_cast<float>(f / (n / 7.2 + 1));
    return f;
}

void fixret(int team) {
    tmtype& tm = TEAMS[team];
    for (short& r : tm.ret) {
        if (r < 0) continue;
        bool on = false;
        for (int k = 1; k <= tm.roster[0]; k++)
            if (tm.roster[k] == r) on = true;
        if (!on) r = -1;
    }
}

int played(int p) {
    for (short v : PLAYERS[p].box)
        if (v != 0) return 1;
    return 0;
}

int gpos(int a, int b) {
    if (a == b) return 0;
    const bool back_a = a >= 0 && a <= 2, back_b = b >= 0 && b <= 2;
    if ((back_a && b >= 3) || (back_b && a >= 3)) return 4;
    return 2;
}

void up1hist(int p, int t) {
    pltype& pl = PLAYERS[p];
    const bool sanctioned = t >= 0 && (TEAMS[t].cheat & 0x80) != 0;
    const bool counts = (pl.red & RED_PLAYED) != 0 || pl.age > 20 || (pl.age == 20 && sanctioned);
    pl.red &= static_cast<byte>(~(RED_SHIRT | RED_PLAYED));
    if (!counts) pl.red |= RED_USED;  // a season without a game is his redshirt year

    std::memmove(&pl.hist[1], &pl.hist[0], 4 * sizeof(hstat));
    hstat& h = pl.hist[0];
    std::memset(&h, 0, sizeof h);
    std::snprintf(h.team, sizeof h.team, "%s", t >= 0 ? TEAMS[t].cname : "misc");
    h.lv = pl.award;
    pl.award = 0;
    for (int k = 0; k < 11; k++) h.stats[k] = pl.stats[k];

    // Career totals; the big yardage columns are kept in tens.
    hstat& c = pl.hist[5];
    for (int k = 0; k < 11; k++) {
        int v = pl.stats[k];
        if ((pl.pos == POS_QB && k == 2) || (pl.pos == POS_PK && k == 10) ||
            (pl.pos == POS_PN && k == 6))
            v = (v + 5) / 10;
        c.stats[k] = static_cast<short>(c.stats[k] + v);
    }
}

void updatehist() {
    for (int t = 0; t < NTEAMS; t++)
        for (int k = 1; k <= count(t); k++) up1hist(TEAMS[t].roster[k], t);
}

int checktrans(int t, int slot, float m) {
    tmtype& tm = TEAMS[t];
    if (slot < 1 || slot > tm.roster[0]) return 0;
    const int p = tm.roster[slot];
    pltype& pl = PLAYERS[p];
    const int a = pl.age - (SWEEK == 0 ? 1 : 0);
    const bool scholar = (pl.red & RED_SCHOLAR) != 0;
    if (a == 23 || (scholar && a == 18) || (a == 22 && (pl.red & RED_USED) == 0)) return 0;

    bool counted[66] = {};
    // How many ahead of him a position tolerates: 0 two deep, 1 three deep.
    static constexpr int W[16] = {0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0};
    const byte own = pl.pos;
    const TeamRates* team = rate_memo.on ? &rates_of_team(t) : nullptr;
    int answer = 0;
    for (int q = alt_first(p); q <= alt_last(p) && q < NPOS; q++) {
        float r = cached_rate_as(p, q) * m;
        if (scholar) r *= 0.9f;

        int A = 0, B = 0;  // roster slots of the teammates ahead of him (0 none)
        bool blocked = false;
        // teammate of roster slot i is rated at q at least as high as he is
        auto ahead = [&](int i, bool only) {
            if (only) {
                blocked = true;
            } else if ((W[q] == 0 ? A : B) != 0) {
                blocked = true;
                A = B = 0;
            } else if (A == 0) {
                A = i;
            } else {
                B = i;
            }
        };
        if (team && q >= 0) {
            for (int k = 0; k < team->n[q] && !blocked; k++) {
                const TeamRates::Rated& e = team->at[q][k];
                if (e.slot == slot || counted[e.slot] || e.r < r) continue;
                ahead(e.slot, e.only);
            }
        } else {
            for (int i = 1; i <= tm.roster[0] && !blocked; i++) {
                if (i == slot || counted[i]) continue;
                const int o = tm.roster[i];
                if (q < alt_first(o) || q > alt_last(o)) continue;
                if (cached_rate_as(o, q) < r) continue;
                ahead(i, alt_first(o) == q && alt_last(o) == q);
            }
        }
        if (A) counted[A] = true;
        if (B) counted[B] = true;
        if (!blocked) {
            answer = 1;
            break;
        }
    }
    pl.pos = own;
    // every rating worked out above was put back at once when the cache is on
    if (!rate_memo.on)
        for (int k = 1; k <= tm.roster[0]; k++) rnkplr1(tm.roster[k]);
    return answer;
}

void rate_cache_offer(int p, int first, int last, const short st[16][2]) {
    if (!rate_memo.on || p < 0 || p >= NPLAYERS) return;
    const int lo = alt_first(p), hi = alt_last(p);
    // only a whole row, as cached_rate_as would fill it
    if (lo < 0 || hi >= NPOS || lo > hi || lo < first || hi > last) return;
    float* row = &rate_memo.v[static_cast<size_t>(p) * NPOS];
    for (int k = lo; k <= hi; k++) row[k] = ((st[k][0] + st[k][1]) * 0.0001f - NORMS[k][1][0]) * NORMS[k][1][1];
}

float rate_at(int p, int q) { return cached_rate_as(p, q); }

void rate_cache(int on) {
    rate_memo.on = on != 0;
    rate_memo.round++;
    rate_memo.v.assign(on ? static_cast<size_t>(NPLAYERS) * NPOS : 0, std::numeric_limits<float>::quiet_NaN());
}

namespace {

// The last assignment redopos made for each team and range of positions, with everything it
// was worked out from: the players who took part (by slot, with every record field their
// ratings and their place in the order read) and the norms and display factors of the
// ratings. Kept only when no two candidates' ratings were ever equal in the order, so that
// the assignment did not depend on the roster's order; the same inputs in any order give it
// again.
struct PosMemo {
    bool known = false;
    int p1 = 0, p2 = -1;
    short nplayers = 0, approx = 0;
    float attn[NATTR] = {};
    float norms[16][2] = {};
    struct Entry {
        ushort p;
        byte attrib[NATTR], yattrib[NATTR];
        byte age;
        byte bonus;  // the playing-time bits his rating reads: (ptp & 7) == 4 and ptp & 8
        bool hurt;
        byte pos;    // the position he was given
    };
    std::vector<Entry> e;  // by slot
};
std::vector<PosMemo> pos_memo;
int pos_reused = 0;  // assignments given again since the memo was last emptied

byte bonus_bits(const pltype& pl) { return static_cast<byte>(((pl.ptp & 7) == 4 ? 1 : 0) | (pl.ptp & 8 ? 2 : 0)); }

// Does the kept entry hold player p's inputs now?
bool same_inputs(const PosMemo::Entry& e, const pltype& pl) {
    return std::memcmp(e.attrib, pl.attrib, NATTR) == 0 && std::memcmp(e.yattrib, pl.yattrib, NATTR) == 0 &&
           e.age == pl.age && e.bonus == bonus_bits(pl) && e.hurt == (pl.health != 0);
}

// The memo of team t's range p1..p2 (made empty when first asked for).
PosMemo& memo_of(int t, int p1) {
    const size_t k = static_cast<size_t>(t) * 2 + (p1 >= POS_SF ? 1 : 0);
    if (pos_memo.size() <= k) pos_memo.resize(k + 1);
    return pos_memo[k];
}

bool same_globals(const PosMemo& m, int p1, int p2) {
    if (m.p1 != p1 || m.p2 != p2 || m.nplayers != NPLAYERS || m.approx != APPROX_PRANK) return false;
    for (int i = 0; i < NATTR; i++)
        if (m.attn[i] != ATTN[0][i]) return false;
    for (int q = p1; q <= p2; q++)
        if (m.norms[q][0] != NORMS[q][1][0] || m.norms[q][1] != NORMS[q][1][1]) return false;
    return true;
}

// The kept positions of the n candidates (slots ps) when their inputs are the kept ones;
// false when anything differs.
bool recall(const PosMemo& m, int p1, int p2, const int* ps, int n, byte* pos) {
    if (!m.known || static_cast<int>(m.e.size()) != n || !same_globals(m, p1, p2)) return false;
    for (int c = 0; c < n; c++) {
        const auto e = std::lower_bound(m.e.begin(), m.e.end(), ps[c],
                                        [](const PosMemo::Entry& x, int p) { return x.p < p; });
        if (e == m.e.end() || e->p != ps[c] || !same_inputs(*e, PLAYERS[ps[c]])) return false;
        pos[c] = e->pos;
    }
    return true;
}

void keep(PosMemo& m, int p1, int p2, const int* ps, int n) {
    m.known = true;
    m.p1 = p1;
    m.p2 = p2;
    m.nplayers = NPLAYERS;
    m.approx = APPROX_PRANK;
    for (int i = 0; i < NATTR; i++) m.attn[i] = ATTN[0][i];
    for (int q = p1; q <= p2; q++) {
        m.norms[q][0] = NORMS[q][1][0];
        m.norms[q][1] = NORMS[q][1][1];
    }
    int by_slot[65];
    std::copy(ps, ps + n, by_slot);
    std::sort(by_slot, by_slot + n);
    m.e.resize(static_cast<size_t>(n));
    for (int c = 0; c < n; c++) {
        const pltype& pl = PLAYERS[by_slot[c]];
        PosMemo::Entry& e = m.e[static_cast<size_t>(c)];
        e.p = static_cast<ushort>(by_slot[c]);
        std::memcpy(e.attrib, pl.attrib, NATTR);
        std::memcpy(e.yattrib, pl.yattrib, NATTR);
        e.age = pl.age;
        e.bonus = bonus_bits(pl);
        e.hurt = pl.health != 0;
        e.pos = pl.pos;
    }
}

}  // namespace

void redopos_forget() {
    pos_memo.clear();
    pos_reused = 0;
}

int redopos_reused() { return pos_reused; }

void redopos(int t, int p1, int p2) {
    if (GM[t] != 0 && (TEAMS[t].loc & 0x60) != 0x60) return;
    tmtype& tm = TEAMS[t];
    if (tm.roster[0] == 0) return;
    p1 = std::max(p1, 0);
    p2 = std::min(p2, NPOS - 1);
    if (p1 > p2) return;

    int places[16] = {};
    int open_places = 0;  // the sum of places
    float w[16] = {};
    for (int g = p1; g <= p2; g++) {
        places[g] = g > 5 || g == 3 ? 2 : 1;
        open_places += places[g];
        w[g] = std::sqrt(static_cast<float>(POSwt[g]) / places[g] + 1);
        NPS[t][g] = 0;
    }

    struct Cand {
        int p;
        bool hurt;
        bool left;
        float v[16];
        bool unordered;  // a rating is not a number: his order is the one sorting them gives
        int top;         // his best position (equal ratings: the lower code)
        int cur;         // his best position still open as far as known; -1 every one is filled
        int ord[16];     // when unordered: his positions p1..p2 in that order,
        int at;          // and ord[at] his best position still open (ord's earlier ones are filled)
    };
    int ps[65];  // the candidates' slots, in roster order
    int nc = 0;
    for (int k = 1; k <= tm.roster[0] && nc < 65; k++) {
        const int p = tm.roster[k];
        const pltype& pl = PLAYERS[p];
        if (pl.pos < p1 || pl.pos > p2) continue;
        if (pl.red & RED_SHIRT) {
            NPS[t][pl.pos]++;
            continue;
        }
        ps[nc++] = p;
    }
    // the same candidates as last time, rated from the same inputs: the same assignment
    PosMemo& memo = memo_of(t, p1);
    byte kept[65];
    if (recall(memo, p1, p2, ps, nc, kept)) {
        pos_reused++;
        for (int c = 0; c < nc; c++) {
            PLAYERS[ps[c]].pos = kept[c];
            NPS[t][kept[c]]++;
        }
        plsort(t);
        return;
    }
    bool tied = false;  // two candidates' ratings were equal somewhere in the order
    Cand cand[65];
    for (int i = 0; i < nc; i++) {
        const int p = ps[i];
        pltype& pl = PLAYERS[p];
        Cand& c = cand[i];
        c.p = p;
        c.hurt = pl.health != 0;
        c.left = true;
        c.at = 0;
        c.unordered = false;
        // His ratings at every position, from one reading of his attributes.
        float a[NATTR], r[16];
        now_attribs(&pl, a);
        rated_both(p1, p2, a, r);
        for (int q = p1; q <= p2; q++) {
            const float m = NORMS[q][1][0], s = NORMS[q][1][1];
            float v = (r[q] - m) * s;
            if ((pl.ptp & 7) == 4)
                v += 2.0f;
            else if (pl.ptp & 8)
                v += 0.125f;
            c.v[q] = v;
            if (v != v) tied = c.unordered = true;  // a rating that is not a number orders nothing
        }
        if (c.unordered) {
            int n = 0;
            for (int q = p1; q <= p2; q++) {
                int j = n++;
                for (; j > 0 && c.v[c.ord[j - 1]] < c.v[q]; j--) c.ord[j] = c.ord[j - 1];
                c.ord[j] = q;
            }
            c.top = c.ord[0];
        } else {
            c.top = p1;
            for (int q = p1 + 1; q <= p2; q++)
                if (c.v[q] > c.v[c.top]) c.top = q;
        }
        c.cur = c.top;
    }
    const int npl = p2 - p1 + 1;  // positions each candidate is rated at
    // candidate cd's best position still open (the lower code of equals), -1 when every one is
    // filled; called when the last one known has been filled
    auto best_open = [&](Cand& cd) {
        if (cd.unordered) {
            while (cd.at < npl && places[cd.ord[cd.at]] == 0) cd.at++;
            return cd.at < npl ? cd.ord[cd.at] : -1;
        }
        int found = -1;
        for (int q = p1; q <= p2; q++)
            if (places[q] > 0 && (found < 0 || cd.v[q] > cd.v[found])) found = q;
        return found;
    };

    int starters[65];
    int ns = 0;
    int remaining = nc;
    bool first = true;
    // The candidates still to place who are fit to play, best first: by their rating at the best
    // position still open as far as known (a filled position is only noticed at the top of the
    // list), of equal ratings the first on the roster.
    int active[65];
    int na = 0;
    float key[65];  // the rating candidate c is listed by
    auto before = [&](int a, int b) {
        if (key[a] != key[b]) return key[a] > key[b];
        tied = tied || a != b;
        return a < b;
    };
    auto gather = [&]() {
        na = 0;
        for (int c = 0; c < nc; c++) {
            if (!cand[c].left || cand[c].hurt) continue;
            key[c] = cand[c].v[cand[c].cur];
            int j = na++;
            for (; j > 0 && before(c, active[j - 1]); j--) active[j] = active[j - 1];
            active[j] = c;
        }
    };
    gather();
    while (remaining > 0) {
        for (;;) {
            if (na == 0) {
                // only the hurt are left: they play
                for (int c = 0; c < nc; c++) cand[c].hurt = false;
                gather();
            }

            // The best rating at an open position, the first candidate and position of equals:
            // the top of the list once his listed position is still open or rates the same.
            int bc = -1, bq = -1;
            while (na > 0) {
                const int c = active[0];
                Cand& cd = cand[c];
                if (cd.cur >= 0 && places[cd.cur] == 0) cd.cur = best_open(cd);
                if (cd.cur < 0) break;  // every position is filled
                const float v = cd.v[cd.cur];
                if (v == key[c]) {
                    bc = c;
                    bq = cd.cur;
                    break;
                }
                // his best open position rates lower: down the list to his place
                key[c] = v;
                int j = 0;
                for (; j + 1 < na && before(active[j + 1], c); j++) active[j] = active[j + 1];
                active[j] = c;
            }
            if (bc < 0) break;
            for (int i = 0; i + 1 < na; i++) active[i] = active[i + 1];
            na--;
            PLAYERS[cand[bc].p].pos = static_cast<byte>(bq);
            places[bq]--;
            NPS[t][bq]++;
            cand[bc].left = false;
            remaining--;
            if (first) starters[ns++] = bc;

            open_places--;
            if (open_places == 0 || remaining == 0) break;
        }
        if (first) {
            // Starters trade places while that helps the weighted sum of their ratings.
            int given[65];  // the starters' positions while they trade
            for (int x = 0; x < ns; x++) given[x] = PLAYERS[cand[starters[x]].p].pos;
            bool changed = true;
            for (int pass = 0; changed && pass < 1000; pass++) {
                changed = false;
                for (int x = 0; x < ns; x++) {
                    const float* vx = cand[starters[x]].v;
                    for (int y = x + 1; y < ns; y++) {
                        const int a = given[x], b = given[y];
                        const float* vy = cand[starters[y]].v;
                        if ((vy[a] - vx[a]) * w[a] > (vy[b] - vx[b]) * w[b]) {
                            given[x] = b;
                            given[y] = a;
                            changed = true;
                        }
                    }
                }
            }
            for (int x = 0; x < ns; x++) PLAYERS[cand[starters[x]].p].pos = static_cast<byte>(given[x]);
            for (int c = 0; c < nc; c++) cand[c].hurt = false;
            first = false;
        }
        open_places = 0;
        for (int g = p1; g <= p2; g++) open_places += places[g] = g == 3 ? 2 : 1;
        for (int c = 0; c < nc; c++) {  // every position open again
            cand[c].at = 0;
            cand[c].cur = cand[c].top;
        }
        gather();
    }
    if (tied)
        memo.known = false;
    else
        keep(memo, p1, p2, ps, nc);
    plsort(t);
}
