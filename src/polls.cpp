#include "polls.h"

#include <algorithm>
#include <cstdlib>

#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/roster.h"
#include "power.h"
#include "rankings.h"

double (*psranks)[3];
short* fcspoll;

namespace {

// Weighted mean of team t's position strengths, turned back into raw rating units with the
// norms of NORMS level `lv` (the strengths in strs are normalised ratings).
float raw_talent(int t, int lv) {
    double sum = 0.0, wsum = 0.0;
    for (int i = 0; i < 16; i++) {
        const float m = NORMS[i][lv][0], s = NORMS[i][lv][1];
        const float x = (s != 0.0f ? strs[t][i] / s : 0.0f) + m;
        sum += POSwt[i] * x;
        wsum += POSwt[i];
    }
    return wsum != 0.0 ? static_cast<float>(sum / wsum) : 0.0f;
}

int poll_teams = -1;  // league size the poll tables were made for

void poll_tables() {
    if (poll_teams == NTEAMS) return;
    const std::size_t n = NTEAMS > 0 ? NTEAMS : 1;
    std::free(psranks);
    psranks = static_cast<double(*)[3]>(std::calloc(n, sizeof *psranks));
    cinit(psranks);
    std::free(fcspoll);
    fcspoll = static_cast<short*>(std::calloc(n, sizeof(short)));
    cinit(fcspoll);
    poll_teams = NTEAMS;
}

// Top division (tiers 2 and 3) or lower division (tier 1).
bool lower_class(int t) { return packed_ones(TEAMS[t].level) == 1; }

// The coach part of a user team's preseason rating: his coaching value over the share of
// it his years have built up, less one; a coach in his first season starts one below.
float coachpart(int t) {
    if (GM[t] <= 0 || GM[t] > NCCH) return 0.0f;
    const cchtype& c = COACHES[GM[t] - 1];
    if (c.yr <= 0) return -1.0f;
    float w = 0.0f;
    for (int y = 0; y < c.yr; y++) w = 0.65f * w + 0.35f;
    return c.cch / w - 1.0f;
}

// The centred preseason rating of every team: the full rating into out, and psranks.
void rate(float* out) {
    poll_tables();
    const int n = NTEAMS;
    if (n <= 0) return;
    double S = 0.0, T = 0.0;
    for (int t = 0; t < n; t++) {
        const float tal = TMULT * taltrank(t);
        psranks[t][1] = tal;
        out[t] = tal + coachpart(t);
        S += out[t];
        T += tal;
    }
    const float sm = static_cast<float>(S / n), tm = static_cast<float>(T / n);
    for (int t = 0; t < n; t++) {
        const float talent = static_cast<float>(psranks[t][1]);
        const float coach = out[t] - talent;
        out[t] -= sm;
        psranks[t][0] = out[t];
        psranks[t][1] = talent - tm;
        psranks[t][2] = coach - (sm - tm);
    }
}

float* scratch;        // psrate's rating, kept off the official rank
int scratch_n = -1;
short* order_list;     // teams in poll order (setfcspoll)
int order_n = -1;

short* scratch_order() {
    if (order_n != NTEAMS) {
        std::free(order_list);
        order_list = static_cast<short*>(std::calloc(NTEAMS > 0 ? NTEAMS : 1, sizeof(short)));
        cinit(order_list);
        order_n = NTEAMS;
    }
    return order_list;
}

}  // namespace

float taltrank(int t) {
    getstrs(t, 2);
    const float v = raw_talent(t, 1);
    getstrs(t, 3);
    return v;
}

float taltrank3(int t) {
    getstrs(t, 3);
    return raw_talent(t, 2);
}

void psrate() {
    if (scratch_n != NTEAMS) {
        std::free(scratch);
        scratch = static_cast<float*>(std::calloc(NTEAMS > 0 ? NTEAMS : 1, sizeof(float)));
        cinit(scratch);
        scratch_n = NTEAMS;
    }
    rate(scratch);
}

void psrank(int set) {
    if (set == 0) return;
    const int n = NTEAMS;
    rate(rank);
    for (int t = 0; t < n; t++) RANKS[t] = static_cast<short>(t);
    std::stable_sort(RANKS, RANKS + n, [](short a, short b) { return rank[a] > rank[b]; });
    if (SWEEK > 18 || SWEEK == 1)
        for (int k = 0; k < n; k++) appoll[RANKS[k]] = static_cast<short>(k + 1);
    setfcspoll();
}

void showpsrank() {
    const int shown = std::min<int>(25, NTEAMS);
    con_clear();
    con_print("Preseason rankings:\n\n");
    for (int k = 0; k < std::min(15, shown); k++)
        con_printf("%2d %s %5.2f\n", k + 1, TEAMS[RANKS[k]].name, rank[RANKS[k]]);
    for (int k = 15; k < shown; k++) {
        con_move(k - 13, 40);
        con_printf("%2d %s %5.2f", k + 1, TEAMS[RANKS[k]].name, rank[RANKS[k]]);
    }
    con_move(22, 0);
    PAUSE();
}

void pollupdate() {
    if (SWEEK > 18) return;
    rank_tables();
    const int n = NTEAMS;
    // The poll is the power ordering of the rankings' blended chances; when the power
    // rating has just ordered the same chances its order is taken as it is.
    if (const short* order = power_order()) {
        std::copy(order, order + n, allranks[5]);
    } else {
        power_ordering(allranks[5]);
    }
    for (int k = 0; k < n; k++) appoll[allranks[5][k]] = static_cast<short>(k + 1);
    setfcspoll();
}

void setfcspoll() {
    poll_tables();
    disppoll = fcspoll;
    const int n = NTEAMS;
    // Walk the teams in poll order, counting each class; teams sharing a poll place share
    // the class place too.
    short* byplace = scratch_order();
    for (int t = 0; t < n; t++) byplace[t] = static_cast<short>(t);
    std::stable_sort(byplace, byplace + n, [](short a, short b) { return appoll[a] < appoll[b]; });
    int seen[2] = {0, 0};
    for (int i = 0; i < n;) {
        int j = i;
        while (j < n && appoll[byplace[j]] == appoll[byplace[i]]) j++;
        for (int k = i; k < j; k++) fcspoll[byplace[k]] = static_cast<short>(seen[lower_class(byplace[k])] + 1);
        for (int k = i; k < j; k++) seen[lower_class(byplace[k])]++;
        i = j;
    }
}
