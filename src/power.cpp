#include "power.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/globals.h"
#include "rankings.h"

double (*mults)[3];
double (*omults)[3];
double (*dmults)[3];

namespace {

int mult_teams = -1;  // league size the multiplier tables were made for

void mult_tables() {
    if (mult_teams == NTEAMS) return;
    std::free(mults);
    std::free(omults);
    std::free(dmults);
    const std::size_t n = NTEAMS > 0 ? NTEAMS : 1;
    mults = static_cast<double(*)[3]>(std::calloc(n, sizeof *mults));
    cinit(mults);
    omults = static_cast<double(*)[3]>(std::calloc(n, sizeof *omults));
    cinit(omults);
    dmults = static_cast<double(*)[3]>(std::calloc(n, sizeof *dmults));
    cinit(dmults);
    mult_teams = NTEAMS;
}

// ---- power ordering ----

// Working lists of psup_rank, sized for the largest league seen.
int work_n = 0;
short* nwin;      // Copeland score per team
short* order;     // the block being ordered exhaustively, in its current order
short* bestorder; // the best order of that block found so far
short* trial;     // the order being built
bool* used;       // places of the block already taken in the trial

void work_lists(int n) {
    if (n <= work_n) return;
    for (void* p : {static_cast<void*>(nwin), static_cast<void*>(order), static_cast<void*>(bestorder),
                    static_cast<void*>(trial), static_cast<void*>(used)})
        std::free(p);
    nwin = static_cast<short*>(std::calloc(n, sizeof(short)));
    cinit(nwin);
    order = static_cast<short*>(std::calloc(n, sizeof(short)));
    cinit(order);
    bestorder = static_cast<short*>(std::calloc(n, sizeof(short)));
    cinit(bestorder);
    trial = static_cast<short*>(std::calloc(n, sizeof(short)));
    cinit(trial);
    used = static_cast<bool*>(std::calloc(n, sizeof(bool)));
    cinit(used);
    work_n = n;
}

constexpr int MAXEXACT = 8;  // blocks up to this size are ordered by trying every order

// The chances psup_rank orders by: a plain matrix P[a][b] ...
struct Matrix {
    double* const* P;
    double operator()(int a, int b) const { return P[a][b]; }
    // +1 when a is the favourite over b, -1 when b is over a, 0 for an even pair
    int favourite(int a, int b) const {
        if (P[a][b] > 0.5) return 1;
        if (P[b][a] > 0.5) return -1;
        return 0;
    }
};

// ... or the blended chances of the power rating (wp_prob), each pair worked out the first
// time it is needed. Most pairs are needed only for which side is the favourite, and that
// is plain from bounds of the two chances blended whenever the teams are far enough apart.
// The margin strengths' z of a over b, whose cnorm is the margin-strength chance.
double margin_z(int a, int b) {
    const double var = dsrankp[a] + dsrankp[b];
    return var > 0 ? 0.7 * (srankp[a] - srankp[b]) / std::sqrt(var) : 0.0;
}

double wp(int a, int b) {
    const double v = wp_prob[a][b];
    if (!std::isnan(v)) return v;
    const int hi = std::max(a, b), lo = std::min(a, b);
    const double p = 0.84 * psup(hi, lo) + 0.16 * cnorm(margin_z(hi, lo));
    wp_prob[hi][lo] = p;
    wp_prob[lo][hi] = 1.0 - p;
    return wp_prob[a][b];
}

struct Blended {
    const double* r = psup_ratings();
    double operator()(int a, int b) const { return wp(a, b); }
    int favourite(int a, int b) const {
        if (std::isnan(wp_prob[a][b])) {
            // The blend 0.84 q + 0.16 c is above one half (a the favourite) or below it (b the
            // favourite, 1 - blend above one half) by more than any rounding. Teams a quarter
            // of a unit apart or more settle it by the Win/Loss chance alone (cnorm(0.25) >
            // 0.598 and 0.84 * 0.598 > 0.502), as most pairs do.
            if (std::isnan(psup_prob[a][b])) {
                const double x = r[a] - r[b];
                if (x >= 0.25) return 1;
                if (x <= -0.25) return -1;
            }
            constexpr double CLEAR = 1e-6;
            double qlo, qhi, clo = 0.0, chi = 1.0;
            psup_bounds(a, b, qlo, qhi);
            for (int pass = 0; pass < 2; pass++) {
                if (0.84 * qlo + 0.16 * clo > 0.5 + CLEAR) return 1;
                if (0.84 * qhi + 0.16 * chi < 0.5 - CLEAR) return -1;
                if (pass == 1) break;
                cnorm_bounds(margin_z(a, b), clo, chi);
            }
        }
        if (wp(a, b) > 0.5) return 1;
        if (wp(b, a) > 0.5) return -1;
        return 0;
    }
};

// ... or chances given by functions.
struct Functions {
    double (*chance)(int a, int b);
    int (*fav)(int a, int b);
    double operator()(int a, int b) const { return chance(a, b); }
    int favourite(int a, int b) const { return fav(a, b); }
};

// Exhaustive search of the block order[0..m-1]: places are filled one after the other with
// the candidates in the block's order; prod is the product of P[a][b] over the pairs placed
// so far. A product never grows as factors (at most 1) join it, so a partial order that can
// no longer beat the best is dropped.
template <typename Chances>
struct Exact {
    const Chances& P;
    int m;
    double bestr;
    bool found;
};

template <typename Chances>
void tryplaces(Exact<Chances>& x, int depth, double prod) {
    if (depth == x.m) {
        if (!x.found || prod > x.bestr) {
            x.bestr = prod;
            x.found = true;
            std::memcpy(bestorder, trial, x.m * sizeof(short));
        }
        return;
    }
    for (int c = 0; c < x.m; c++) {
        if (used[c]) continue;
        const int team = order[c];
        double p = prod;
        for (int k = 0; k < depth; k++) p *= x.P(trial[k], team);
        if (x.found && p <= x.bestr) continue;
        used[c] = true;
        trial[depth] = static_cast<short>(team);
        tryplaces(x, depth + 1, p);
        used[c] = false;
    }
}

template <typename Chances>
void exact_block(short* block, int m, const Chances& P) {
    std::memcpy(order, block, m * sizeof(short));
    std::memset(used, 0, m * sizeof(bool));
    Exact<Chances> x{P, m, 0.0, false};
    tryplaces(x, 0, 1.0);
    std::memcpy(block, bestorder, m * sizeof(short));
}

// ln-odds of x over y, kept finite for a certain result
template <typename Chances>
double lnodds(const Chances& P, int x, int y) {
    return std::clamp(std::log(P(x, y) / P(y, x)), -50.0, 50.0);
}

constexpr int MAXSWEEPS = 10000;  // a guard only: every move raises the joint chance

// Local improvement of a large block: a pair ranked the wrong way round (the team below is
// the favourite) is moved, the favourite first, to the place where the joint chance gains most.
template <typename Chances>
void sweep_block(short* L, int m, const Chances& P) {
    for (int s = 0; s < MAXSWEEPS; s++) {
        bool changed = false;
        for (int i = 0; i < m; i++) {
            for (int j = i + 1; j < m; j++) {
                if (!(P(L[i], L[j]) < 0.5)) continue;
                // C(p) for p = i: every team from i to j-1 passed by j.
                float c = 0.0f;
                for (int k = i; k < j; k++) c += static_cast<float>(lnodds(P, L[k], L[j]));
                float bestc = 0.0f;
                int bestp = -1;
                if (c < bestc) {
                    bestc = c;
                    bestp = i;
                }
                for (int p = i + 1; p < j; p++) {
                    c += static_cast<float>(lnodds(P, L[i], L[p]) + lnodds(P, L[j], L[p]));
                    if (c < bestc) {
                        bestc = c;
                        bestp = p;
                    }
                }
                if (bestp < 0) continue;
                // i+1..p move up one place, then j, then i, then p+1..j-1 down one.
                const short ti = L[i], tj = L[j];
                std::memmove(L + i, L + i + 1, (bestp - i) * sizeof(short));
                std::memmove(L + bestp + 2, L + bestp + 1, (j - 1 - bestp) * sizeof(short));
                L[bestp] = tj;
                L[bestp + 1] = ti;
                changed = true;
            }
        }
        if (!changed) return;
    }
}

template <typename Chances>
void order_by(int n, short* list, const Chances& P) {
    if (n <= 0) return;
    work_lists(n);
    // Copeland scores: 2 for the favourite of a pair, 1 each for an even pair.
    for (int a = 0; a < n; a++) nwin[a] = 0;
    for (int a = 1; a < n; a++)
        for (int b = 0; b < a; b++) {
            const int f = P.favourite(a, b);
            if (f > 0)
                nwin[a] += 2;
            else if (f < 0)
                nwin[b] += 2;
            else
                nwin[a]++, nwin[b]++;
        }
    for (int i = 0; i < n; i++) {
        const short t = static_cast<short>(i);
        int k = i;
        while (k > 0 && nwin[list[k - 1]] < nwin[t]) {
            list[k] = list[k - 1];
            k--;
        }
        list[k] = t;
    }
    // Blocks: the top teams of a block together beat every team below it.
    for (int j = 0; j < n;) {
        int d = nwin[list[j]] - 2 * (n - j - 1);
        int l = j;
        while (d != 0 && l + 1 < n) {
            l++;
            d += nwin[list[l]] - 2 * (n - l - 1);
        }
        const int m = l - j + 1;
        if (m > MAXEXACT)
            sweep_block(list + j, m, P);
        else if (m > 1)
            exact_block(list + j, m, P);
        j = l + 1;
    }
}

// The power order of the last getranks_pwr, while current.
short* pwr_order;
int pwr_order_n = 0;
bool pwr_valid = false;

}  // namespace

double cnorm(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

double iCP(double p) {
    if (p == 0.5) return 0.0;
    if (!(p > 0.0 && p < 1.0)) return p <= 0.0 ? -40.0 : 40.0;  // beyond every strength gap
    // Bracket on p's side of the middle, then false position inside the bracket.
    double a = 0.0, x = p < 0.5 ? -1.0 : 1.0;
    if (p < 0.5)
        while (cnorm(x) > p) a = x, x *= 2.5;
    else
        while (cnorm(x) < p) a = x, x *= 2.5;
    double fa = cnorm(a) - p, fb = cnorm(x) - p, b = x;
    if (std::fabs(fb) < 0.0005) return b;
    for (int it = 0; it < 200; it++) {
        x = b - fb * (b - a) / (fb - fa);
        const double fx = cnorm(x) - p;
        if (std::fabs(fx) < 0.0005) return x;
        if ((fx < 0) == (fa < 0))
            a = x, fa = fx;
        else
            b = x, fb = fx;
    }
    return x;
}

// Steps outward from 0 in direction dir (x 0.05, 0.125, .., each 2.5 times the last) until f
// reaches the sign opposite to f(0); false when it never does within reach.
static bool bracket(double (*f)(double), double f0, double dir, double& a, double& fa, double& b,
                    double& fb) {
    a = 0.0, fa = f0;
    b = 0.05 * dir, fb = f(b);
    for (int it = 0; it < 60 && (f0 < 0 ? fb < 0 : fb > 0); it++) {
        a = b, fa = fb;
        b *= 2.5;
        fb = f(b);
    }
    return !(f0 < 0 ? fb < 0 : fb > 0);
}

double findzero(double (*f)(double)) {
    const double f0 = f(0.0);
    if (f0 == 0.0) return 0.0;
    // A rising f has its root on the side away from f(0)'s sign; a falling one on the other.
    double a, fa, b, fb;
    const double dir = f0 < 0 ? 1.0 : -1.0;
    if (!bracket(f, f0, dir, a, fa, b, fb) && !bracket(f, f0, -dir, a, fa, b, fb)) return 0.0;
    if (fb == 0.0) return b;
    double x = b;
    for (int it = 0; it < 200; it++) {
        x = b - fb * (b - a) / (fb - fa);
        const double fx = f(x);
        if (std::fabs(fx) < 1e-6) return x;
        if ((fx < 0) == (fa < 0))
            a = x, fa = fx;
        else
            b = x, fb = fx;
        if (std::fabs(b - a) < 1e-6) return x;
    }
    return x;
}

void psup_rank(int n, short* list, double* const* P) { order_by(n, list, Matrix{P}); }

void psup_rank_by(int n, short* list, double (*chance)(int a, int b), int (*favourite)(int a, int b)) {
    order_by(n, list, Functions{chance, favourite});
}

void cnorm_bounds(double x, double& lo, double& hi) {
    // cnorm(0.5) = 0.6915, cnorm(0.01) = 0.50399, cnorm(0) = 0.5: bounds with room to spare
    // for the last bits of erfc; nothing is known of a NaN
    if (x >= 0.5)
        lo = 0.69, hi = 1.0;
    else if (x >= 0.01)
        lo = 0.5035, hi = 1.0;
    else if (x >= 0.0)
        lo = 0.4999, hi = 1.0;
    else if (x <= -0.5)
        lo = 0.0, hi = 0.31;
    else if (x <= -0.01)
        lo = 0.0, hi = 0.4965;
    else if (x < 0.0)
        lo = 0.0, hi = 0.5001;
    else
        lo = 0.0, hi = 1.0;
}

void power_ordering(short* list) {
    rank_tables();
    const int n = NTEAMS;
    constexpr double NOT_YET = std::numeric_limits<double>::quiet_NaN();
    for (int a = 0; a < n; a++) {
        for (int b = 0; b < n; b++) wp_prob[a][b] = NOT_YET;
        wp_prob[a][a] = 0.5;
    }
    order_by(n, list, Blended{});
}

void getranks_pwr() {
    const int n = NTEAMS;
    if (pwr_order_n != n) {
        std::free(pwr_order);
        pwr_order = static_cast<short*>(std::calloc(n > 0 ? n : 1, sizeof(short)));
        cinit(pwr_order);
        pwr_order_n = n;
    }
    power_ordering(pwr_order);
    for (int k = 0; k < n; k++)
        ranks[pwr_order[k]][4] = n > 1 ? static_cast<double>(n - 1 - k) / (n - 1) : 1.0;
    pwr_valid = true;
}

const short* power_order() { return pwr_valid && pwr_order_n == NTEAMS ? pwr_order : nullptr; }
void power_stale() { pwr_valid = false; }

void setmults() {
    mult_tables();
    const int n = NTEAMS;
    if (SWEEK > 18) {
        for (int t = 0; t < n; t++)
            for (int v = 0; v < 3; v++) mults[t][v] = omults[t][v] = dmults[t][v] = 1.0;
        return;
    }
    const double F = std::exp(od_avg);
    for (int t = 0; t < n; t++) {
        const double E = std::exp(odrank[t] + od_avg);
        for (int v = 0; v < 3; v++) {
            const double a = srank[t] + (v == 1 ? shome : v == 2 ? -shome : 0.0);
            const double g = (a * a + std::sqrt(a * a * a * a + 16.0 * E)) / 2.0;
            const double h = std::sqrt(g);
            omults[t][v] = (g + a * h) / (2.0 * F);
            dmults[t][v] = (g - a * h) / (2.0 * F);
        }
    }
    const double E2 = std::exp(2.0 * od_avg);
    const int W = SWEEK == 0 ? 18 : SWEEK;
    for (int t = 0; t < n; t++) {
        const float b = ss2[t];
        const double g = (b * b + std::sqrt(static_cast<double>(b) * b * b * b + 16.0 * E2)) / 2.0;
        const double h = std::sqrt(g);
        mults[t][0] = std::sqrt((h + b) / (h - b));
        int games = 0;
        double dsum = 0.0, osum = 0.0;
        for (int w = 1; w <= W; w++) {
            const int o = SCH[t][w];
            if (o < 0 || o >= n || EXH[t][w] != 0 || SCR[t][w] < 2 || SCR[o][w] < 2) continue;
            const int v = HOME[o][w] ? 1 : HOME[t][w] ? 2 : 0;
            dsum += dmults[o][v];
            osum += omults[o][v];
            games++;
        }
        mults[t][1] = games > 0 ? games / dsum : 1.0;
        mults[t][2] = games > 0 ? osum / games : 1.0;
    }
}
