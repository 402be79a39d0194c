#include "rankings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>

#include "base/globals.h"
#include "polls.h"
#include "power.h"

short tsorted;
short TSORT_STR;
double* srank;
double* dsrank;
double* srankp;
double* dsrankp;
float* ss2;
double* el;
double* odrank;
double* prior;
float* movrank;
double shome, rpihome, od_avg, priorwt;
double dravg[2], irsig2[2];
double** psup_prob;
double** wp_prob;
short* allranks[6];
const float avsc = 6.2f;           // points per strength unit when scores become margins
double M1 = 0.99;                  // divisor of the score margin

namespace {

// ---- constants of the ratings ----
constexpr double Pns = 0.65;       // the margin divisor is scaled by its square root once
constexpr double otmult = 0.3;     // weight of the margin of an overtime game
constexpr double shome0 = 0.221;   // starting and prior value of the home-field advantage
constexpr double wlp_mult = 1.2;   // share of sampling noise taken off the group variance
bool rankfirst = true;             // M1 not scaled yet

constexpr int MAXWEEK = 18;
constexpr int MVPASSES = 50;       // passes of the margin strength at most
constexpr int RPIPASSES = 100;     // passes of the RPI at most
constexpr double SETTLED = 0.001;  // a value moving less than this has settled

// One rated game, seen from its lower-numbered team t against d.
struct Game {
    short t, d, w;
    signed char home;  // 1 t at home, -1 d at home, 0 neutral site
    double s;          // score component of t
    double r;          // result component of t: +0.5 win, -0.5 loss, 0 tie or not played
    double q;          // recency weight
};

// A team's view of one of its games.
struct Side {
    int opp;
    int home;  // 1 this team at home, -1 the opponent, 0 neutral
    double s, r;
};

int table_teams = -1;     // league size the tables were made for
Game* games;              // the rated games of weeks 1..W
int ngames = 0;
short (*tgames)[MAXWEEK + 1];  // per team: [0] count, then game numbers
short TSORT_DONE = 0;     // how much a partial computation covered: 1 strengths, 2 margin only
double* ssum;             // working sums of the iterations
double* swt;
double* rpi;
double* psup_rating;      // the ratings the Win/Loss chances come from
constexpr double NOT_YET = std::numeric_limits<double>::quiet_NaN();  // a chance not worked out yet
double* rpi_prior;        // the prior's part of a team's RPI sum
signed char* tier_of;     // each team's tier

template <typename T>
T* table(std::size_t n, T* old) {
    std::free(old);
    T* p = static_cast<T*>(std::calloc(n > 0 ? n : 1, sizeof(T)));
    cinit(p);
    return p;
}

Side side(const Game& g, int team) {
    if (team == g.t) return {g.d, g.home, g.s, g.r};
    return {g.t, -g.home, -g.s, -g.r};
}

int lastweek() { return SWEEK == 0 ? MAXWEEK : SWEEK; }
int group(int t) { return packed_ones(TEAMS[t].level) == 1 ? 0 : 1; }
constexpr byte SANCTIONS = 0x80;  // bit of tmtype.cheat: the team is under sanctions
bool sanctioned(int t) { return (TEAMS[t].cheat & SANCTIONS) != 0; }

// ---- the games ----

void rankgames() {
    if (rankfirst) {
        M1 *= std::sqrt(Pns);
        rankfirst = false;
    }
    const int n = NTEAMS;
    const int W = SWEEK > 18 ? 0 : lastweek();
    ngames = 0;
    for (int t = 0; t < n; t++) tgames[t][0] = 0;
    for (int w = 1; w <= W; w++)
        for (int t = 0; t < n; t++) {
            const int d = SCH[t][w];
            if (d <= t || d >= n || SCH[d][w] != t || EXH[t][w] != 0) continue;
            const int f = SCR[t][w], g = SCR[d][w];
            const float l = std::max(0.0f, (f - 2) / avsc), o = std::max(0.0f, (g - 2) / avsc);
            double s = 0.0;
            if (l != o) {
                s = (l - o) / std::sqrt(l + o + 1.0) / M1;
                if (OT[t][w]) s *= otmult;
            }
            const double r = f > g ? 0.5 : f < g ? -0.5 : 0.0;
            Game& gm = games[ngames];
            gm = {static_cast<short>(t), static_cast<short>(d), static_cast<short>(w),
                  static_cast<signed char>(HOME[t][w] ? 1 : HOME[d][w] ? -1 : 0), s, r,
                  std::exp(-0.05 * (W - w) / 13.0)};
            tgames[t][++tgames[t][0]] = static_cast<short>(ngames);
            tgames[d][++tgames[d][0]] = static_cast<short>(ngames);
            ngames++;
        }
}

// Home winning share and the average scores (points + 2) of visitors, home teams and teams
// at neutral sites, over the played games.
void getHWP() {
    double hs = 0, vs = 0, ns = 0, hwins = 0;
    int hgames = 0, ncount = 0;
    for (int k = 0; k < ngames; k++) {
        const Game& g = games[k];
        const int f = SCR[g.t][g.w], o = SCR[g.d][g.w];
        if (f < 2 || o < 2) continue;
        if (g.home == 0) {
            ns += f + o;
            ncount += 2;
            continue;
        }
        const int hsc = g.home > 0 ? f : o, vsc = g.home > 0 ? o : f;
        hs += hsc;
        vs += vsc;
        hgames++;
        hwins += hsc > vsc ? 1.0 : hsc == vsc ? 0.5 : 0.0;
    }
    HWP = hgames > 0 ? static_cast<float>(hwins / hgames) : 0.5f;
    mean[0] = static_cast<float>(hgames > 0 ? vs / hgames : vs);
    mean[1] = static_cast<float>(hgames > 0 ? hs / hgames : hs);
    mean[2] = static_cast<float>(ncount > 0 ? ns / ncount : ns);
}

double prior_weight() {
    if (SWEEK >= 1 && SWEEK <= 6) return 4.0 * (7 - SWEEK) / 7.0;
    if (SWEEK == 0 || (SWEEK >= 7 && SWEEK <= 18)) return 0.0;
    return 4.0;
}

void setprior() {
    const int n = NTEAMS;
    priorwt = prior_weight();
    for (int t = 0; t < n; t++) prior[t] = 0.0;
    if (priorwt > 0.0) {
        psrate();
        for (int t = 0; t < n; t++) prior[t] = psranks[t][0];
    }
}

// The prior mean and inverse variance of the margin strength in the two groups (tier 1,
// the others), with the sampling noise of short records taken off the spread.
void setwlprior() {
    double sum[2] = {0, 0}, sq[2] = {0, 0}, u[2] = {0, 0};
    int cnt[2] = {0, 0};
    for (int t = 0; t < NTEAMS; t++) {
        const int g = group(t);
        sum[g] += srank[t];
        sq[g] += srank[t] * srank[t];
        const int played = TEAMS[t].rec[0][0] + TEAMS[t].rec[0][1] + TEAMS[t].rec[0][2];
        u[g] += played < 4 ? 0.25 : 1.0 / played;
        cnt[g]++;
    }
    for (int g = 0; g < 2; g++) {
        if (cnt[g] == 0) {
            dravg[g] = 0.0;
            irsig2[g] = 1.0;
            continue;
        }
        const double m = sum[g] / cnt[g], q = sq[g] / cnt[g];
        dravg[g] = m;
        const double v = q - m * m - wlp_mult * u[g] / cnt[g];
        irsig2[g] = v < 0.01 ? 100.0 : 1.0 / v;
    }
}

// ---- margin strength, schedule, Score Diff, scoring level ----

void getstr_mv() {
    const int n = NTEAMS;
    for (int t = 0; t < n; t++) {
        srank[t] = 0.0;
        dsrank[t] = 100.0;
    }
    shome = shome0;
    // A team's weight (the prior's and one for every game) and the home advantage's weight
    // are the same in every pass, and so is the variance they give.
    for (int t = 0; t < n; t++) swt[t] = priorwt > 0 ? priorwt : 0.0;
    double hwt = 4.0 * n;
    for (int k = 0; k < ngames; k++) {
        const Game& g = games[k];
        swt[g.t] += 1.0;
        swt[g.d] += 1.0;
        if (g.home != 0) hwt += 1.0;
    }
    for (int t = 0; t < n; t++) dsrank[t] = swt[t] > 0 ? 1.0 / swt[t] : 100.0;
    bool unsettled = true;
    for (int pass = 0; pass < MVPASSES && unsettled; pass++) {
        unsettled = false;
        for (int t = 0; t < n; t++) ssum[t] = priorwt > 0 ? priorwt * prior[t] : 0.0;
        double hsum = 4.0 * n * shome0;
        const double Eof[3] = {-1.0 * shome, 0.0 * shome, 1.0 * shome};  // home * shome
        for (int k = 0; k < ngames; k++) {
            const Game& g = games[k];
            const double E = Eof[g.home + 1], K = g.s;
            ssum[g.t] += srank[g.d] - E + K;
            ssum[g.d] += srank[g.t] + E - K;
            if (g.home != 0) hsum += g.home * (K + srank[g.d] - srank[g.t]);
        }
        for (int t = 0; t < n; t++) {
            const double a = swt[t] > 0 ? ssum[t] / swt[t] : 0.0;
            if (std::fabs(a - srank[t]) >= SETTLED) unsettled = true;
            srank[t] = 0.51 * a + 0.49 * srank[t];
        }
        const double a = hsum / hwt;
        if (std::fabs(a - shome) >= SETTLED) unsettled = true;
        shome = 0.49 * shome + 0.51 * a;
    }
    setwlprior();
    for (int t = 0; t < n; t++) {
        srankp[t] = srank[t];
        dsrankp[t] = dsrank[t];
    }
}

// The opponent's strength as it faced team `me`: home field counted for whoever had it.
float effective(const Side& s) {
    float e = static_cast<float>(srank[s.opp]);
    if (s.home > 0) e = static_cast<float>(e - shome);
    if (s.home < 0) e = static_cast<float>(e + shome);
    return e;
}

void calcss() {
    for (int i = 0; i < NTEAMS; i++) {
        const int ng = tgames[i][0];
        ss[i] = 0.0;
        ss2[i] = 0.0f;
        if (ng == 0) continue;
        double sum = 0.0;
        float esum = 0.0f;
        for (int k = 1; k <= ng; k++) {
            const Side s = side(games[tgames[i][k]], i);
            const float e = effective(s);
            sum += cnorm((e - srank[i]) / std::sqrt(dsrank[i] + 1.0 + dsrank[s.opp]));
            esum += e;
        }
        ss[i] = srank[i] + iCP(sum / ng);
        ss2[i] = esum / ng;
    }
}

// Expected losses of a reference top team, made from the 25 best margin strengths weighted
// 1, 2, .., 12, 13, 12, .., 1 (a league of fewer teams uses the weights of those it has).
void calcel() {
    constexpr int TOP = 25;
    double top[TOP];
    const int m = std::min<int>(TOP, NTEAMS);
    std::partial_sort_copy(srank, srank + NTEAMS, top, top + m, std::greater<double>());
    double R = 0.0, wsum = 0.0;
    for (int k = 1; k <= m; k++) {
        const int w = k <= 12 ? k : 26 - k;
        R += w * top[k - 1];
        wsum += w;
    }
    R = wsum > 0 ? R / wsum : 0.0;
    for (int i = 0; i < NTEAMS; i++) {
        double e = 0.0;
        for (int k = 1; k <= tgames[i][0]; k++)
            e += cnorm(effective(side(games[tgames[i][k]], i)) - R);
        el[i] = e;
    }
}

void getranks_mv() {
    const int n = NTEAMS;
    for (int t = 0; t < n; t++) {
        const int g = group(t);
        ssum[t] = irsig2[g] * dravg[g];
        swt[t] = irsig2[g];
        if (priorwt > 0) {
            ssum[t] += priorwt * prior[t];
            swt[t] += priorwt;
        }
    }
    for (int k = 0; k < ngames; k++) {
        const Game& g = games[k];
        const double E = g.home * shome, K = g.s;
        const double wt = g.q / (dsrank[g.d] + 1.0), wd = g.q / (dsrank[g.t] + 1.0);
        ssum[g.t] += wt * (srank[g.d] - E + K);
        swt[g.t] += wt;
        ssum[g.d] += wd * (srank[g.t] + E - K);
        swt[g.d] += wd;
    }
    for (int t = 0; t < n; t++) ranks[t][2] = swt[t] > 0 ? ssum[t] / swt[t] : srankp[t];
}

void calcod() {
    double total = 0.0;
    int count = 0;
    for (int k = 0; k < ngames; k++) {
        const Game& g = games[k];
        const int f = SCR[g.t][g.w], o = SCR[g.d][g.w];
        if (OT[g.t][g.w] || f < 2 || o < 2) continue;
        total += f + o - 4;
        count += 2;
    }
    // A league whose every game ended 0-0 has no scoring level either.
    od_avg = count > 0 && total > 0 ? std::log(total / count / avsc) : 0.0;
    for (int t = 0; t < NTEAMS; t++) odrank[t] = od_avg;
}

// ---- Win/Loss ----

// ln cnorm(v) worked out directly, also far out in the lower tail where cnorm underflows
// (there the asymptotic series of the tail is exact to 1e-10).
double lncnorm_exact(double v) {
    if (v > -35.0) return std::log(cnorm(v));
    const double z = 1.0 / (v * v);
    return -0.5 * v * v - std::log(-v) - 0.5 * std::log(2.0 * std::numbers::pi) +
           std::log(1.0 - z + z * (3.0 * z - z * z * (15.0 - 105.0 * z)));
}

// ln cnorm on the strengths the Win/Loss grid meets, from a table of values and slopes
// (cubic Hermite pieces, 32 to a unit: exact to about 1e-9); outside the table directly.
constexpr double LNC_LO = -40.0, LNC_HI = 8.0;
constexpr int LNC_PER = 32;
constexpr int LNC_N = static_cast<int>((LNC_HI - LNC_LO) * LNC_PER) + 1;
double lnc_val[LNC_N], lnc_slope[LNC_N];
bool lnc_ready = false;

void lnc_table() {
    const double lnroot2pi = 0.5 * std::log(2.0 * std::numbers::pi);
    for (int i = 0; i < LNC_N; i++) {
        const double v = LNC_LO + static_cast<double>(i) / LNC_PER;
        lnc_val[i] = lncnorm_exact(v);
        // d/dv ln cnorm(v) = density / distribution, taken in logs so the tail stays finite
        lnc_slope[i] = std::exp(-0.5 * v * v - lnroot2pi - lnc_val[i]);
    }
    lnc_ready = true;
}

double lncnorm(double v) {
    const double u = (v - LNC_LO) * LNC_PER;
    if (!(u >= 0.0 && u < LNC_N - 1)) {
        if (v > 0.0) return std::log1p(-cnorm(-v));
        return lncnorm_exact(v);
    }
    const int i = static_cast<int>(u);
    const double f = u - i, g = 1.0 - f;
    constexpr double h = 1.0 / LNC_PER;
    // Hermite basis on [0, 1]
    const double h00 = g * g * (1.0 + 2.0 * f), h01 = f * f * (3.0 - 2.0 * f);
    const double h10 = f * g * g, h11 = -f * f * g;
    return h00 * lnc_val[i] + h01 * lnc_val[i + 1] + h * (h10 * lnc_slope[i] + h11 * lnc_slope[i + 1]);
}

// The chances of every pair come from these ratings; each pair's is worked out the first time
// it is asked for (psup), as most pairs are never looked at.
void fill_psup(const double* rating) {
    const int n = NTEAMS;
    std::copy(rating, rating + n, psup_rating);
    for (int a = 0; a < n; a++) {
        for (int b = 0; b < n; b++) psup_prob[a][b] = NOT_YET;
        psup_prob[a][a] = 0.5;
    }
}

// The Win/Loss log-likelihood of team t at strength x: the group prior (and the preseason
// prior early on) and the won-lost results against the opponents' margin strengths.
struct Likelihood {
    int t;
    double qa, qb, qc;  // the quadratic terms of the priors and of every game: qa x^2 + qb x + qc
    int ng;
    struct Term {
        double c, isig;  // v = (x + c) * isig
        int result;      // 1 won, -1 lost, 0 tie or not played
    } term[MAXWEEK];

    void set(int team) {
        t = team;
        const int g = group(t);
        // -0.5 irsig2 (x - m)^2
        qa = -0.5 * irsig2[g];
        qb = irsig2[g] * dravg[g];
        qc = -0.5 * irsig2[g] * dravg[g] * dravg[g];
        if (priorwt > 0) {
            const double w = 0.1 * priorwt, p = prior[t];
            qa -= w;
            qb += 2 * w * p;
            qc -= w * p * p;
        }
        ng = tgames[t][0];
        for (int m = 0; m < ng; m++) {
            const Side s = side(games[tgames[t][m + 1]], t);
            term[m] = {-srank[s.opp] + s.home * shome, 1.0 / std::sqrt(dsrank[s.opp] + 1.0),
                       s.r > 0 ? 1 : s.r < 0 ? -1 : 0};
            // -0.01 (x - srank[t])^2 for every game
            qa -= 0.01;
            qb += 0.02 * srank[t];
            qc -= 0.01 * srank[t] * srank[t];
        }
    }
    double at(double x) const {
        double l = (qa * x + qb) * x + qc;
        for (int m = 0; m < ng; m++) {
            const double v = (x + term[m].c) * term[m].isig;
            l += term[m].result > 0 ? lncnorm(v) : term[m].result < 0 ? lncnorm(-v) : -0.5 * v * v;
        }
        return l;
    }
};

// Posterior median of each team's strength on a grid. The log-likelihood is concave, so it
// is worked out from its highest grid point outward until it has fallen LNCUT below the top:
// the points further out would weigh less than e^-LNCUT of it and count as 0. Weights are
// taken relative to the top before they are exponentiated, so a long season cannot
// underflow every one of them.
constexpr double LNCUT = 40.0;

void getranks_medl(bool quick, bool matrix) {
    if (!lnc_ready) lnc_table();
    const double h = quick ? 0.25 : 0.1;
    const int n = quick ? 40 : 100;
    const int npts = 2 * n + 1;
    double u[2 * 100 + 1], C[2 * 100 + 1];
    Likelihood lk;
    for (int t = 0; t < NTEAMS; t++) {
        lk.set(t);
        auto L = [&](int k) { return lk.at((k - n) * h); };
        // the top of a concave sequence: the first k whose next point is not higher
        int lo = 0, hi = npts - 1;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (L(mid + 1) > L(mid))
                lo = mid + 1;
            else
                hi = mid;
        }
        const int top = lo;
        const double Ltop = L(top);
        for (int k = 0; k < npts; k++) u[k] = 0.0;
        u[top] = 1.0;
        for (int k = top + 1; k < npts; k++) {
            const double d = L(k) - Ltop;
            u[k] = std::exp(d);
            if (d < -LNCUT) break;
        }
        for (int k = top - 1; k >= 0; k--) {
            const double d = L(k) - Ltop;
            u[k] = std::exp(d);
            if (d < -LNCUT) break;
        }
        double T = 0.0;
        for (int k = 0; k < npts; k++) T += u[k];
        C[0] = u[0] / 2;
        for (int k = 1; k < npts; k++) C[k] = C[k - 1] + (u[k] + u[k - 1]) / 2;
        int k = 0;
        while (k < npts - 2 && C[k + 1] < T / 2) k++;
        const double span = C[k + 1] - C[k];
        const double f = span > 0 ? std::clamp((T / 2 - C[k]) / span, 0.0, 1.0) : 0.0;
        ranks[t][1] = h * (k + f - n);
    }
    if (matrix) {
        for (int t = 0; t < NTEAMS; t++) swt[t] = ranks[t][1];
        fill_psup(swt);
    }
}

// The quick Win/Loss of automatic mode: strength of schedule plus the net record shrunk
// towards even by two phantom games.
void getranks_qdwl() {
    for (int t = 0; t < NTEAMS; t++) {
        int net = 0;
        const int ng = tgames[t][0];
        for (int k = 1; k <= ng; k++) {
            const double r = side(games[tgames[t][k]], t).r;
            net += r > 0 ? 1 : r < 0 ? -1 : 0;
        }
        ranks[t][1] = ss[t] + 2.85 * net / (2 + ng);
        swt[t] = ranks[t][1];
    }
    fill_psup(swt);
}

// ---- RPI ----

void getranks_rpi() {
    const int n = NTEAMS;
    double A[4] = {0, 0, 0, 0}, S[4] = {0, 0, 0, 0};
    for (int t = 0; t < n; t++) rpi[t] = 0.0;
    rpihome = 0.0;
    // Each team's tier and its share of the prior stay as they are through the passes.
    for (int t = 0; t < n; t++) {
        tier_of[t] = static_cast<signed char>(packed_ones(TEAMS[t].level));
        rpi_prior[t] = priorwt / 2 * prior[t] / 3;
    }
    bool unsettled = true;
    for (int pass = 1; unsettled; pass++) {
        unsettled = false;
        const bool counts = pass < RPIPASSES;
        for (int t = 0; t < n; t++) {
            const int tier = tier_of[t];
            const double at = tier >= 1 && tier <= 3 ? A[tier] : 0.0;
            ssum[t] = rpi_prior[t] + 2 * at;
            swt[t] = priorwt / 2 + 2;
        }
        double hsum = 0.4 * shome0 * 4 * n, hwt = 4.0 * n;
        const double Eof[3] = {-1.0 * rpihome, 0.0 * rpihome, 1.0 * rpihome};  // home * rpihome
        for (int k = 0; k < ngames; k++) {
            const Game& g = games[k];
            const double r = g.r, E = Eof[g.home + 1];
            const double Rt = rpi[g.t], Rd = rpi[g.d];
            // A result the ratings already explain by more than half a unit says nothing.
            const bool use = r == 0 || (r > 0 && Rt - Rd <= 0.5 - E) || (r < 0 && Rd - Rt <= 0.5 + E);
            if (!use) continue;
            ssum[g.t] += Rd + r - E;
            ssum[g.d] += Rt - r + E;
            swt[g.t] += 1;
            swt[g.d] += 1;
            if (g.home != 0) {
                hsum += g.home * (Rd - Rt + r);
                hwt += 1;
            }
        }
        double tsum[4] = {0, 0, 0, 0};
        int tcnt[4] = {0, 0, 0, 0};
        for (int t = 0; t < n; t++) {
            if (swt[t] == 0) continue;
            const double a = ssum[t] / swt[t];
            const int tier = tier_of[t];
            if (tier >= 1 && tier <= 3) {
                tsum[tier] += a;
                tcnt[tier]++;
            }
            if (counts && std::fabs(a - rpi[t]) >= SETTLED) unsettled = true;
            rpi[t] = 0.51 * a + 0.49 * rpi[t];
        }
        if (hwt != 0) {
            const double a = hsum / hwt;
            if (counts && std::fabs(a - rpihome) >= SETTLED) unsettled = true;
            rpihome = 0.51 * a + 0.49 * rpihome;
        }
        for (int tier = 1; tier <= 3; tier++) {
            A[tier] = tcnt[tier] > 0 ? tsum[tier] / tcnt[tier] : tsum[tier];
            if (counts && std::fabs(A[tier] - S[tier]) >= SETTLED) unsettled = true;
            S[tier] = 0.89 * A[tier] + 0.11 * S[tier];
        }
    }
    for (int t = 0; t < n; t++) ranks[t][3] = 0.25 * rpi[t] + 0.5;
}

// ---- order and places ----

void setranks() {
    const int n = NTEAMS;
    for (int t = 0; t < n; t++) {
        rank[t] = static_cast<float>(ranks[t][0]);
        movrank[t] = static_cast<float>(0.75 * srank[t] + 0.25 * ranks[t][0]);
        if (sanctioned(t)) {
            rank[t] -= 20.0f;
            movrank[t] -= 20.0f;
        }
    }
    for (int k = 0; k < 5; k++) {
        short* L = allranks[k];
        for (int t = 0; t < n; t++) L[t] = static_cast<short>(t);
        std::stable_sort(L, L + n, [k](short a, short b) {
            if (ranks[a][k] != ranks[b][k]) return ranks[a][k] > ranks[b][k];
            return k == 4 && ranks[a][3] > ranks[b][3];
        });
        for (int i = 0; i < n; i++) {
            const int t = L[i];
            const bool shared = k < 4 && i > 0 && ranks[t][k] == ranks[L[i - 1]][k];
            rlist[t][k] = shared ? rlist[L[i - 1]][k] : static_cast<short>(i + 1);
        }
    }
    for (int t = 0; t < n; t++) RANKS[t] = static_cast<short>(t);
    std::stable_sort(RANKS, RANKS + n, [](short a, short b) { return rank[a] > rank[b]; });
}

// The ratings over the rated games of days 1..W, as far as TSORT_STR asks.
void tsortem() {
    power_stale();  // the chances the power order came from are about to move
    getstr_mv();
    if (TSORT_STR == 2) return;
    calcss();
    calcel();
    getranks_mv();
    calcod();
    if (TSORT_STR != 0) return;
    if (AUTO) {
        getranks_qdwl();
    } else {
        setwlprior();
        getranks_medl(false, true);
    }
    for (int t = 0; t < NTEAMS; t++) ranks[t][0] = ranks[t][1];
    getranks_rpi();
    getranks_pwr();
}

// Teams of each tier, counted once per league.
int tier_teams[4];
int tier_league = -1;

}  // namespace

void rank_tables() {
    if (table_teams == NTEAMS) return;
    const int n = NTEAMS;
    srank = table<double>(n, srank);
    dsrank = table<double>(n, dsrank);
    srankp = table<double>(n, srankp);
    dsrankp = table<double>(n, dsrankp);
    ss2 = table<float>(n, ss2);
    el = table<double>(n, el);
    odrank = table<double>(n, odrank);
    prior = table<double>(n, prior);
    movrank = table<float>(n, movrank);
    ssum = table<double>(n, ssum);
    swt = table<double>(n, swt);
    rpi = table<double>(n, rpi);
    rpi_prior = table<double>(n, rpi_prior);
    psup_rating = table<double>(n, psup_rating);
    tier_of = table<signed char>(n, tier_of);
    games = table<Game>(static_cast<std::size_t>(n) * MAXWEEK / 2 + 1, games);
    tgames = table<short[MAXWEEK + 1]>(n, tgames);
    for (short*& l : allranks) l = table<short>(n, l);
    // Both matrices are one block of rows.
    for (double*** m : {&psup_prob, &wp_prob}) {
        if (*m) std::free((*m)[0]);
        *m = table<double*>(n, *m);
        double* rows = table<double>(static_cast<std::size_t>(n) * n, nullptr);
        for (int a = 0; a < n; a++) (*m)[a] = rows + static_cast<std::size_t>(a) * n;
        for (std::size_t k = 0; k < static_cast<std::size_t>(n) * n; k++) rows[k] = 0.5;
    }
    for (int t = 0; t < n; t++) {
        dsrank[t] = dsrankp[t] = 100.0;  // nothing known yet
        allranks[5][t] = static_cast<short>(t);
    }
    ngames = 0;
    table_teams = n;
    tsorted = 0;
    TSORT_DONE = 0;
    power_stale();
}

void tsort(int str) {
    rank_tables();
    TSORT_STR = static_cast<short>(str);
    if (tsorted == 2) return;
    // A partial computation serves a later partial request it covers (strengths cover the
    // margin strength, not the other way round).
    if (tsorted == 1 && str != 0 && (str == 2 || TSORT_DONE == 1)) return;
    if (SWEEK > 18) {
        setmults();
        return;
    }
    if (tsorted == 0) {
        rankgames();
        getHWP();
        setprior();
    }
    tsortem();
    setmults();
    if (str == 0) {
        setranks();
        tsorted = 2;
    } else {
        tsorted = 1;
        TSORT_DONE = static_cast<short>(str);
    }
}

double psup(int a, int b) {
    const double v = psup_prob[a][b];
    if (!std::isnan(v)) return v;
    // Worked out for the higher index over the lower, the other way round as its complement.
    const int hi = std::max(a, b), lo = std::min(a, b);
    const double p = cnorm(psup_rating[hi] - psup_rating[lo]);
    if (std::isnan(psup_prob[hi][lo])) psup_prob[hi][lo] = p;
    if (std::isnan(psup_prob[lo][hi])) psup_prob[lo][hi] = 1.0 - p;
    return psup_prob[a][b];
}

const double* psup_ratings() { return psup_rating; }

bool psup_bounds(int a, int b, double& lo, double& hi) {
    const double v = psup_prob[a][b];
    if (!std::isnan(v)) {
        lo = hi = v;
        return true;
    }
    const int h = std::max(a, b), l = std::min(a, b);
    const double x = psup_rating[h] - psup_rating[l];
    cnorm_bounds(h == a ? x : -x, lo, hi);
    return false;
}

bool tsort_rates_preseason() { return SWEEK <= 18 && prior_weight() > 0.0; }

float gettierrank(int t) {
    if (t < 0 || t >= NTEAMS) return 0.0f;
    if (tier_league != NTEAMS) {
        for (int& c : tier_teams) c = 0;
        for (int i = 0; i < NTEAMS; i++) {
            const int tier = packed_ones(TEAMS[i].level);
            if (tier >= 1 && tier <= 3) tier_teams[tier]++;
        }
        tier_league = NTEAMS;
    }
    const int tier = packed_ones(TEAMS[t].level);
    int ahead = 0;
    bool found = false;
    for (int i = 0; i < NTEAMS && !found; i++) {
        const int u = RANKS[i];
        if (u == t)
            found = true;
        else if (u >= 0 && u < NTEAMS && packed_ones(TEAMS[u].level) == tier)
            ahead++;
    }
    if (!found) return 0.0f;
    const int n = tier >= 1 && tier <= 3 ? tier_teams[tier] : 0;
    if (n < 2) return 0.5f;
    return 1.0f - static_cast<float>(ahead) / (n - 1);
}
