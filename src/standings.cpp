#include "standings.h"

#include <cstdlib>

#include "base/attrib.h"
#include "base/globals.h"

namespace {

constexpr int REGWEEKS = 13;  // head-to-head counts regular-season games only

// Working lists of the head-to-head step, per place of a tied run.
int work_n = 0;
short* met;  // the team at this place has met another tied team
short* net;  // its wins less its losses against the tied teams
short* key;  // scratch for the reordering

void work_lists(int n) {
    if (n <= work_n) return;
    std::free(met);
    std::free(net);
    std::free(key);
    met = static_cast<short*>(std::calloc(n, sizeof(short)));
    cinit(met);
    net = static_cast<short*>(std::calloc(n, sizeof(short)));
    cinit(net);
    key = static_cast<short*>(std::calloc(n, sizeof(short)));
    cinit(key);
    work_n = n;
}

// Places in RANKS, worked out once for a whole standings order (getrank scans RANKS).
short* rankpos;
int rankpos_n = 0;
bool rankpos_valid = false;

void place_table() {
    if (rankpos_n != NTEAMS) {
        std::free(rankpos);
        rankpos = static_cast<short*>(std::calloc(NTEAMS > 0 ? NTEAMS : 1, sizeof(short)));
        cinit(rankpos);
        rankpos_n = NTEAMS;
    }
    for (int t = 0; t < NTEAMS; t++) rankpos[t] = NTEAMS;
    for (int i = NTEAMS - 1; i >= 0; i--)  // the first place of a team listed twice counts
        if (RANKS[i] >= 0 && RANKS[i] < NTEAMS) rankpos[RANKS[i]] = static_cast<short>(i);
    rankpos_valid = true;
}

int place(int t) { return rankpos_valid && t >= 0 && t < NTEAMS ? rankpos[t] : getrank(t); }

bool valid(int t) { return t >= 0 && t < TNTEAMS; }
constexpr byte SANCTIONS = 0x80;  // bit of tmtype.cheat: the team is under sanctions
bool sanctioned(int t) { return (TEAMS[t].cheat & SANCTIONS) != 0; }

// Head to head inside the tied run r[0..j-1]: applied only when every tied team met one of
// the others; then the run is ordered by its net wins, highest first (stable).
void headtohead(short* r, int j) {
    for (int l = 0; l < j; l++) met[l] = net[l] = 0;
    for (int l = 0; l < j; l++) {
        const int a = r[l];
        if (a < 0 || a >= NTEAMS) continue;
        for (int k = 1; k <= REGWEEKS; k++) {
            const int d = SCH[a][k];
            if (d < 0 || d >= NTEAMS || EXH[a][k] != 0) continue;
            if (SCR[a][k] < 1 && SCR[d][k] < 1) continue;
            for (int m = l + 1; m < j; m++) {
                if (r[m] != d) continue;
                met[l] = met[m] = 1;
                if (SCR[a][k] > SCR[d][k]) {
                    net[l]++;
                    net[m]--;
                } else if (SCR[a][k] < SCR[d][k]) {
                    net[l]--;
                    net[m]++;
                }
            }
        }
    }
    for (int l = 0; l < j; l++)
        if (!met[l]) return;
    for (int i = 1; i < j; i++) {
        const short t = r[i], c = net[i];
        int k = i;
        while (k > 0 && net[k - 1] < c) {
            r[k] = r[k - 1];
            net[k] = net[k - 1];
            k--;
        }
        r[k] = t;
        net[k] = c;
    }
}

}  // namespace

int confpct(int t) {
    const int w = TEAMS[t].rec[1][1], l = TEAMS[t].rec[1][2];
    return w + l > 0 ? 100 * w / (w + l) : 0;
}

int swap2(int a, int b, int mode) {
    if (!valid(a)) return 1;
    if (!valid(b)) return 0;
    const bool sa = sanctioned(a), sb = sanctioned(b);
    if (sa && !sb) return 1;
    if (sb && !sa) return 0;
    const int pa = confpct(a), pb = confpct(b);
    if (pa > pb) return 0;
    if (pa < pb) return 1;
    if (mode != 0) return 2;
    return place(a) >= place(b) ? 1 : 0;
}

void gsort(short* r, int n) {
    if (n <= 1) return;
    const bool outer = !rankpos_valid;
    if (outer) place_table();
    for (int i = 1; i < n; i++) {
        const short t = r[i];
        int k = i;
        while (k > 0 && swap2(r[k - 1], t, 0) == 1) {
            r[k] = r[k - 1];
            k--;
        }
        r[k] = t;
    }
    work_lists(n);
    for (int i = 0; i < n;) {
        int j = 1;
        while (i + j < n && swap2(r[i + j - 1], r[i + j], 1) == 2) j++;
        if (j >= 2) headtohead(r + i, j);
        i += j;
    }
    if (outer) rankpos_valid = false;
}

void dsort() {
    const int n = NTEAMS;
    for (int i = 0; i < n; i++) DRANKS[i] = static_cast<short>(i);
    place_table();
    for (int d = 0; d + 1 < NDIVS; d++) {
        const divtype& dv = division(d);
        if (!dv.sd) {  // no sub-division table: the division is one group
            if (dv.f >= 0 && dv.n > 0 && dv.f + dv.n <= n) gsort(DRANKS + dv.f, dv.n);
            continue;
        }
        for (int s = 0; s < dv.ng; s++) {
            const sdtype& sd = dv.sd[s];
            if (sd.f < 0 || sd.n <= 0 || sd.f + sd.n > n) continue;
            gsort(DRANKS + sd.f, sd.n);
        }
    }
    // The last group has no standings: the computer ranking alone.
    const divtype* last = NDIVS > 0 ? &division(NDIVS - 1) : nullptr;
    const int f = last ? last->f : 0, l = last ? last->l : -1;
    for (int i = f + 1; i <= l && f >= 0 && l < n; i++) {
        const short t = DRANKS[i];
        const int rt = place(t);
        int k = i;
        while (k > f && place(DRANKS[k - 1]) > rt) {
            DRANKS[k] = DRANKS[k - 1];
            k--;
        }
        DRANKS[k] = t;
    }
    rankpos_valid = false;
}

void cplsort(int t, int level) {
    ushort* r = TEAMS[t].roster;
    const int n = r[0] < 65 ? r[0] : 65;
    float keys[66];
    for (int i = 1; i <= n; i++) keys[i] = prank(r[i], level) - 10.0f * PLAYERS[r[i]].pos;
    for (int i = 2; i <= n; i++) {
        const ushort p = r[i];
        const float kp = keys[i];
        int k = i;
        while (k > 1 && keys[k - 1] < kp) {
            r[k] = r[k - 1];
            keys[k] = keys[k - 1];
            k--;
        }
        r[k] = p;
        keys[k] = kp;
    }
}
