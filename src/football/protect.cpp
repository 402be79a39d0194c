#include "football/protect.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/console.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/gamestate.h"
#include "football/personnel.h"
#include "football/play.h"
#include "football/pursuit.h"

namespace {

// Each place further down the rush list costs a rusher this much of his rush value: the
// best rusher gets the first and best chance, the fourth is mostly a decoy.
constexpr int RUSHSTEP = -33;

bool shown() { return show != 0; }
const char* sname(int side, int slot) { return surname(sideplr(side, slot)); }
const char* posname(int side, int slot) { return POSNAME[sideplr(side, slot).pos]; }
bool isdl(int pos) { return pos == POS_DT || pos == POS_DE; }

// ---- the rush list of the play (1-based; [0] the count) ----
short rush[12];      // roster slot of the k-th rusher
short reff[12];      // his rush value; kept sorted, highest first
short olb[12][2];    // his primary blocker (om group, entry); group -1 unblocked
short dlb[12][2];    // his place in dm (group, entry)

// ---- the working lists of the protection ----
struct Lists {
    short oline[7][5];   // {om group, entry, x, weight, rusher index}
    short nol;
    short oback[3][2];   // {om group 2 entry, rusher index}
    short nbk;
    short drush[11][5];  // {dm group, entry, x, position code, blockers wanted}
    short nd;
    short so, sd;        // linemen and rushers on the strong side (x < 0)
    short ndl, sdl;      // linemen among the rushers, and of those on the strong side
};

void addoline(Lists& L, int ii, int jj) {
    if (L.nol >= 7) return;
    short* o = L.oline[L.nol++];
    o[0] = static_cast<short>(ii);
    o[1] = static_cast<short>(jj);
    o[2] = om[ii][jj][2];
    o[3] = ii == 1 ? 4 : 5;
    o[4] = -1;
    L.so += o[2] < 0;
}

// Inserts dm[ii][jj] by lateral position, after the rushers with the same position.
void adddrush(Lists& L, int ii, int jj) {
    if (L.nd >= 11) return;
    const short x = dm[ii][jj][1];
    int k = L.nd++;
    while (k > 0 && L.drush[k - 1][2] > x) {
        std::copy(L.drush[k - 1], L.drush[k - 1] + 5, L.drush[k]);
        k--;
    }
    short* d = L.drush[k];
    d[0] = static_cast<short>(ii);
    d[1] = static_cast<short>(jj);
    d[2] = x;
    d[3] = dm[ii][jj][3];
    d[4] = 1;
    L.sd += x < 0;
    L.ndl += isdl(d[3]);
    L.sdl += x < 0 && isdl(d[3]);
}

void droprusher(Lists& L, int k) {
    const short* d = L.drush[k];
    L.sd -= d[2] < 0;
    L.ndl -= isdl(d[3]);
    L.sdl -= d[2] < 0 && isdl(d[3]);
    for (int i = k; i + 1 < L.nd; i++) std::copy(L.drush[i + 1], L.drush[i + 1] + 5, L.drush[i]);
    L.nd--;
}

// The rusher who comes free when there are more rushers than blockers.
int freerusher(const Lists& L) {
    auto nearest = [&](auto pick) {
        int best = -1;
        for (int k = 0; k < L.nd; k++)
            if (pick(L.drush[k]) && (best < 0 || std::abs(L.drush[k][2]) < std::abs(L.drush[best][2])))
                best = k;
        return best;
    };
    int k = nearest([](const short* d) { return d[0] == 1; });
    if (k < 0) k = nearest([](const short* d) { return d[3] <= 11; });
    if (k < 0) k = nearest([](const short*) { return true; });
    return k;
}

// The rushers the offense keys on (its two marked defenders), as places in the rush list:
// the last place holding each, -1 when he is not rushing.
struct Keys {
    short k[2];
};

Keys keyrushers(const Lists& L, int tm) {
    Keys K{{-1, -1}};
    const tmtype& off = TEAMS[tmnum[tm]];
    const tmtype& dteam = TEAMS[tmnum[1 - tm]];
    const int n = dteam.roster[0];
    if (off.dkey1 < 0 && off.dkey2 < 0) return K;  // (no marked defender: a roster entry is never negative)
    for (int k = L.nd - 1; k >= 0 && (K.k[0] < 0 || K.k[1] < 0); k--) {
        const int slot = dm[L.drush[k][0]][L.drush[k][1]][0];
        if (slot <= 0 || slot > n) continue;
        const int p = dteam.roster[slot];
        if (K.k[0] < 0 && p == off.dkey1) K.k[0] = static_cast<short>(k);
        if (K.k[1] < 0 && p == off.dkey2) K.k[1] = static_cast<short>(k);
    }
    return K;
}

// One more blocker for one rusher (a double team); false when nobody is eligible at level lv.
bool doubleteam(Lists& L, const Keys& K, int lv, short& ndb, short& sro, short so) {
    const int nd = L.nd, nbk = L.nbk, nol = L.nol;
    auto ok = [&](int k) { return L.drush[k][4] <= lv; };
    auto down = [&](auto want) {
        for (int k = nd - 1; k >= 0; k--)
            if (ok(k) && want(L.drush[k])) return k;
        return -1;
    };
    auto up = [&](auto want) {
        for (int k = 0; k < nd; k++)
            if (ok(k) && want(L.drush[k])) return k;
        return -1;
    };
    auto any = [](const short*) { return true; };
    auto dl = [](const short* d) { return isdl(d[3]); };
    auto de = [](const short* d) { return d[3] == POS_DE; };

    int pick = -1;
    // The offense's keys on the defense's best rushers come first.
    for (const short k : K.k) {
        if (pick >= 0) break;
        if (k >= 0 && ok(k)) pick = k;
    }
    if (pick < 0) {
        const int need = nd + ndb - sro, supply = nol + nbk - so;
        if (supply <= need) {
            pick = up(dl);
            if (pick < 0) pick = up(any);
        } else if (sro >= so + nbk) {
            pick = down(dl);
            if (pick < 0) pick = down(any);
        } else {
            pick = down(de);
            if (pick < 0) pick = down(dl);
            if (pick < 0) pick = down(any);
        }
    }
    if (pick < 0) return false;
    L.drush[pick][4] += 1;
    ndb += 1;
    if (L.drush[pick][2] < 0) sro += 1;
    return true;
}

}  // namespace

short pblock(int tm, int p, int d) {
    const short* A = att(tm, p);
    return static_cast<short>((A[1] * (6 - d) + A[0] * d + 2) / 4 + A[5] + 2 * A[4]);
}

void setpblock(int tm) {
    Lists L;  // (filled from empty; only the used entries are read)
    L.nol = L.nbk = L.nd = L.so = L.sd = L.ndl = L.sdl = 0;
    const int drop = called[4] % 100;
    for (int k = 0; k < nom[0]; k++) {
        bassn[0][k] = 0;
        if (drop == 3) om[0][k][2] -= 3;
        if (drop == 4) om[0][k][2] += 3;
    }
    if (called[5] == 12 && nom[0] > 0) {
        // The screen: one lineman lets his man go and releases toward the receiver.
        short g = 1, e = 0;
        getop(tm, called[6], &g, &e);
        const int x = om[g][e][2];
        int k;
        if (x < -4)
            k = R() % 2;
        else if (x > 4)
            k = R() % 2 + 3;
        else
            k = R() % 3 + 1;
        k = std::min(k, nom[0] - 1);
        bassn[0][k] = -1;
        om[0][k][1] = -101;
    }
    for (int k = 0; k < nom[1]; k++)
        bassn[1][k] = om[1][k][1] == 0 && std::abs(om[1][k][2]) == 9 ? 0 : -1;
    for (int k = 0; k < nom[1]; k++)
        if (bassn[1][k] == 0 && om[1][k][2] == -9) addoline(L, 1, k);
    for (int k = 0; k < nom[0]; k++)
        if (bassn[0][k] == 0) addoline(L, 0, k);
    for (int k = 0; k < nom[1]; k++)
        if (bassn[1][k] == 0 && om[1][k][2] == 9) addoline(L, 1, k);
    for (int g = 0; g < 2; g++)
        for (int e = 0; e < ndm[g]; e++) adddrush(L, g, e);
    if (nom[2] > 0) bassn[2][0] = -1;
    for (int u = 1; u < nom[2]; u++) {
        if (om[2][u][1] == 0 && L.nbk < 3) {
            L.oback[L.nbk][0] = static_cast<short>(u);
            L.oback[L.nbk][1] = -1;
            L.nbk++;
            bassn[2][u] = 0;
        } else {
            bassn[2][u] = -1;
        }
    }
    if (called[1] == 5 && L.nbk >= 2 && L.oback[0][0] == 1 && L.oback[1][0] == 2) {
        L.oback[0][0] = 2;
        L.oback[1][0] = 1;
    }
    const int nol = L.nol, nbk = L.nbk;
    // More rushers than blockers: the ones nearest the ball come free.
    while (L.nd > nol + nbk) droprusher(L, freerusher(L));
    const int nd = L.nd;
    if (nd == 0) return;

    const short so = L.so, sd = L.sd;
    short sro = sd, ndb = 0;
    // (the list's order is fixed from here on: only the blockers wanted change)
    const Keys K = nd < nol + nbk ? keyrushers(L, tm) : Keys{{-1, -1}};
    for (int lv = 1; nd + ndb < nol + nbk;)
        if (!doubleteam(L, K, lv, ndb, sro, so)) lv++;

    // Pairing: the strong side takes the first Ls linemen and the first sb backs.
    const int Ls = sro > so + nbk ? sro - nbk : std::min<int>(so, sro);
    const int sb = sro - Ls;
    const bool te0 = nol > 0 && L.oline[0][3] == 4;
    const bool telast = nol > 0 && L.oline[nol - 1][3] == 4;
    auto x_of = [&](int r) { return L.drush[r][2]; };

    // Strong side, inside out.
    {
        int c = Ls - 1, b = sb - 1;
        int rdl = L.sdl;  // linemen among the rushers outside of r
        for (int r = sd - 1; r >= 0; r--) {
            const bool rdlr = isdl(L.drush[r][3]);
            rdl -= rdlr;
            for (int j = 0; j < L.drush[r][4]; j++) {
                bool line;
                if (c < 0) {
                    line = false;
                } else if (b < 0 || r == 0) {
                    line = true;
                } else {
                    const int lx = L.oline[c][2];
                    if (lx - 4 > x_of(r - 1))
                        line = true;
                    else if (j > 0)
                        line = false;
                    else if (rdlr) {
                        if (lx + 1 >= x_of(r))
                            line = true;
                        else
                            line = rdl < c ? true : rdl > c ? false : !te0;
                    } else if (lx + 1 < x_of(r)) {
                        line = false;
                    } else if (c <= rdl + 1) {
                        line = rdl >= c ? false : !te0;
                    } else {
                        line = true;
                    }
                }
                if (line && c >= 0) {
                    L.oline[c--][4] = static_cast<short>(r);
                } else if (b >= 0) {
                    L.oback[b--][1] = static_cast<short>(r);
                }
            }
        }
    }
    // Weak side, inside out.
    {
        int c = Ls, b = sb;
        int rdl = L.ndl - L.sdl;  // linemen among the rushers outside of r
        for (int r = sd; r < nd; r++) {
            const bool rdlr = isdl(L.drush[r][3]);
            rdl -= rdlr;
            for (int j = 0; j < L.drush[r][4]; j++) {
                bool line;
                if (c >= nol) {
                    line = false;
                } else if (b >= nbk || r == nd - 1) {
                    line = true;
                } else {
                    const int lx = L.oline[c][2];
                    const int cc = nol - c;
                    if (lx + 4 < x_of(r + 1))
                        line = true;
                    else if (j > 0)
                        line = false;
                    else if (rdlr) {
                        if (lx - 1 <= x_of(r))
                            line = true;
                        else
                            line = rdl < cc ? true : rdl > cc ? false : !telast;
                    } else if (lx - 1 > x_of(r)) {
                        line = false;
                    } else if (cc <= rdl + 1) {
                        line = cc <= rdl ? false : !telast;
                    } else {
                        line = true;
                    }
                }
                if (line && c < nol) {
                    L.oline[c++][4] = static_cast<short>(r);
                } else if (b < nbk) {
                    L.oback[b++][1] = static_cast<short>(r);
                }
            }
        }
    }
    for (int k = 0; k < nol; k++) {
        const int r = L.oline[k][4];
        if (r >= 0) bassn[L.oline[k][0]][L.oline[k][1]] = dm[L.drush[r][0]][L.drush[r][1]][0];
    }
    for (int k = 0; k < nbk; k++) {
        const int r = L.oback[k][1];
        if (r >= 0) bassn[2][L.oback[k][0]] = dm[L.drush[r][0]][L.drush[r][1]][0];
    }
}

namespace {

// What the whole rush of one pass play has in common: the blockers with an assignment, in om
// order, and the parts of a rusher's strength that depend only on the call and on what the
// formation has shown so far (fixed for the play: nothing in the rush changes them).
struct RushPlay {
    short nblk;
    short blk[16][3];  // {om group, entry, roster slot of the rusher he blocks} (15 used, one spare)
    signed char first[66];  // per rusher's roster slot: his first blocker in blk, -1 none
    signed char next[15];   // the same rusher's next blocker after blk[k], -1 none
    bool screen;
    bool roll;         // a roll-out (drop 3 or 4): the rush is strongest on the side he rolls to
    short rollx;       // ... the lateral spot he rolls toward
    bool shotgun;      // called[4] >= 100
    // What this formation has shown so far (only when the record counts: no fake, no Hail
    // Mary): on a draw with few draws on record the rush sits back by a share draw25 * 1.5;
    // on any other pass it loses the passes on record (at most a quarter) as share pass25.
    short seen;        // 0 nothing, 1 the draw share, 2 the pass share
    float draw25;      // 0.25 - the draws' ratio
    float pass25;      // min(the passes' ratio, 0.25)
    float f2;          // the share the formation's screens cut the rush by (0: none on record)
    short keymode;     // the offense's key and the stunt: 0 none, then d/3, d-d/3, d+d/2, d+d/3, d+d/4
};

RushPlay rushplay(int tm) {
    RushPlay P;
    P.nblk = 0;
    // (every entry written, the count advanced only for a blocker with an assignment: who has
    // one varies from play to play)
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < nom[i]; j++) {
            short* b = P.blk[P.nblk];
            b[0] = static_cast<short>(i);
            b[1] = static_cast<short>(j);
            b[2] = bassn[i][j];
            P.nblk += (bassn[i][j] > 0) & (P.nblk < 15);
        }
    // Each rusher's blockers chained in om order (the order their draws are taken in).
    std::memset(P.first, -1, sizeof P.first);
    for (int k = P.nblk - 1; k >= 0; k--) {
        const int s = P.blk[k][2];
        if (s >= 66) continue;  // (no roster slot: he blocks nobody the rush can name)
        P.next[k] = P.first[s];
        P.first[s] = static_cast<signed char>(k);
    }
    P.screen = called[5] == 12;
    const int drop = called[4] % 100;
    P.roll = drop == 3 || drop == 4;
    P.rollx = static_cast<short>(drop == 3 ? -9 : 9);
    P.shotgun = called[4] >= 100;
    const bool draw = called[5] == 11;
    P.seen = 0;
    P.draw25 = P.pass25 = 0;
    P.f2 = 0;
    if (!FAKE && !HAIL) {
        const short* os = ostats[tm][oform];
        if (draw) {
            const float C = os[7] + os[1] > 0 ? static_cast<float>(os[7]) / (os[7] + os[1]) : 0.0f;
            P.seen = C < 0.25f ? 1 : 0;
            P.draw25 = 0.25f - C;
        } else {
            const float C = os[2] + os[6] > 0 ? static_cast<float>(os[2]) / (os[2] + os[6]) : 0.0f;
            P.seen = 2;
            P.pass25 = std::min(C, 0.25f);
        }
        if (!P.screen && os[6] > 0) {
            const float C2 = static_cast<float>(os[8]) / os[6] - 0.1f;
            P.f2 = C2 > 0.2f ? 0.28f : 1.4f * C2;
        }
    }
    const int key = dcalled[8];
    const bool stunt = dcalled[13] != 0;
    if (key == 1)
        P.keymode = draw || stunt ? 1 : 2;
    else if (key == 2)
        P.keymode = stunt ? 3 : 4;
    else
        P.keymode = key == 0 && stunt ? 5 : 0;
    return P;
}

// What pgetline finds for one rusher.
struct Line {
    short ol, dl;    // his blockers' summed strength, his rush strength
    short old, olp;  // his primary blocker's om group and entry (old = -1: unblocked)
};

// pgetline with the play's common part worked out. (Always inline: the rush loop runs it for
// every rusher, and a call with its packed result costs a good part of its own work.)
[[gnu::always_inline]] inline Line rushline(const RushPlay& P, int tm, int dd, int dp) {
    const short* D = dm[dd][dp];
    const int s = D[0];
    const int x = D[1];
    int o = 0, best = -1;  // (every draw l is >= 0: the first blocker always takes the lead)
    int old = -1, olp = 0;
    if (s > 0 && s < 66)
        for (int k = P.first[s]; k >= 0; k = P.next[k]) {
            const short* b = P.blk[k];
            const int i = b[0], j = b[1];
            const int blocker = om[i][j][0];
            const int td = 2 * pblock(tm, blocker, i == 0 ? 1 : 3) / 3;
            o += td;
            injcheck(tm, blocker, 0.036f);
            const int l = td >= 1 ? R() % (td + 1) : 0;
            const bool lead = l > best;
            old = lead ? i : old;
            olp = lead ? j : olp;
            best = lead ? l : best;
        }
    o -= P.screen ? o / 3 : 0;

    // (The adjustments that vary rusher to rusher with his spot are picked, not branched on;
    // those fixed for the play, or mostly the same, stay branches.)
    const short* A = att(1 - tm, s);
    const bool wide = std::abs(x) > 4;
    const int a = dd == 0 && !wide ? 5 : dd == 1 || wide ? 4 : 2;  // speed's weight 6 - a
    int d = A[5] + 2 * A[4] + (a * A[1] + (6 - a) * A[0] + 2) / 4;
    if (dd == 1)
        d += d / 4;
    else if (D[3] == POS_OLB)
        d += d / 6;
    injcheck(1 - tm, s, 0.036f);

    const int rolled = static_cast<int>((0.75f - std::abs(x - P.rollx) * 0.0833f) * d);
    d += P.roll ? rolled : 0;
    d -= P.shotgun ? d / 10 : 0;

    // What this formation has shown so far tells the rush what is coming.
    const int sdraw = static_cast<int>(d * P.draw25 * 1.5f + 0.5f);
    const int spass = static_cast<int>(P.pass25 * d + 0.5f);
    d -= P.seen == 1 ? sdraw : P.seen == 2 ? spass : 0;
    d -= static_cast<int>(d * P.f2);
    switch (P.keymode) {  // (the same for every rusher of the play)
        case 1: d = d / 3; break;
        case 2: d -= d / 3; break;
        case 3: d += d / 2; break;
        case 4: d += d / 3; break;
        case 5: d += d / 4; break;
        default: break;
    }
    const int duty = D[2];
    if (duty >= 3)
        d /= 4;
    else if (duty == 2)
        d -= d / 2;
    else if (duty == 1)
        d -= d / 4;
    d += (2 * wide - 1) * (d / 4);  // a quarter more outside the tackles, a quarter less inside
    return Line{static_cast<short>(std::max(o, 0)), static_cast<short>(std::max(d, 0)), static_cast<short>(old),
                static_cast<short>(olp)};
}

}  // namespace

void pgetline(int tm, int dd, int dp, short* ol, short* dl, short* old, short* olp) {
    const Line L = rushline(rushplay(tm), tm, dd, dp);
    *ol = L.ol;
    *dl = L.dl;
    *old = L.old;
    *olp = L.olp;
}

int fumblereturn() {
    const int a = R();
    const int b = R();
    const int c = R();
    return a % (b % (c % 50 + 1) + 1) + 1;
}

void returnscore(int pt2) {
    gain -= yd;
    yd = 0;
    if (shown()) con_print("\n");
    rest(32);
    if (shown()) con_print(pt2 ? "  Returned for two points!\n" : "  Returned for touchdown!\n");
    TOTD = 1;
    TD = 2;
}

void throwaway(int tm, int pt2) {
    const int qb = om[2][0][0];
    PPBOX[tm][qb][0] += 1;
    if (shown()) con_printf("  %s throws ball away.\n", sname(tm, qb));
    if (!pt2) t -= R() % 6 + 3;
    inbound = 0;
    rest(32);
    gain = 0;
}

namespace {

int qbslot() { return om[2][0][0]; }

// The rush list in order of rush value, highest first, rushers of equal value in the order
// they were listed. (By counting each one's place, not by insertion: the values are draws, so
// the comparisons of an insertion are coin tosses the processor keeps guessing wrong.)
void sortrush() {
    const int n = rush[0];
    short r[12], v[12], o[12][2], l[12][2];
    std::memcpy(r, rush, sizeof r);
    std::memcpy(v, reff, sizeof v);
    std::memcpy(o, olb, sizeof o);
    std::memcpy(l, dlb, sizeof l);
    // The value, ties broken toward the earlier listed (all keys differ); the places not in
    // use below every key, so that each count runs over the whole fixed-size list.
    int key[12];
    std::fill(key, key + 12, INT_MIN);
    for (int i = 1; i <= n; i++) key[i] = v[i] * 16 + (15 - i);
    for (int i = 1; i <= n; i++) {
        int k = 1;
        for (int j = 0; j < 12; j++) k += key[j] > key[i];
        rush[k] = r[i];
        reff[k] = v[i];
        olb[k][0] = o[i][0];
        olb[k][1] = o[i][1];
        dlb[k][0] = l[i][0];
        dlb[k][1] = l[i][1];
    }
}

// The quarterback brought down behind the line by rusher k of the list for the loss in gain:
// booked to the rusher, to the quarterback, to the blocker who let the rusher through (if
// any) and to the team; the distance to go grows by the loss.
void bookloss(int tm, int k) {
    const int d = 1 - tm;
    const int qb = qbslot();
    const int rs = rush[k];
    PPBOX[d][rs][4] += 1;
    PPBOX[d][rs][0] += 1;
    PPBOX[d][rs][1] += 1;
    PPBOX[tm][qb][8] += 1;
    PPBOX[tm][qb][4] += 1;
    PPBOX[tm][qb][5] += gain;
    if (olb[k][0] >= 0) PPBOX[tm][om[olb[k][0]][olb[k][1]][0]][8] += 1;
    PTBOX[tm][8] += 1;
    PTBOX[tm][2] += gain;
    tg -= gain;
    inbound = 1;
}

// The snap is fumbled and covered by the offense behind the line. (The rare endings of the
// rush are kept out of line, off the path every pass play runs through.)
[[gnu::cold, gnu::noinline]] void fumbledsnap(int tm, int pt2) {
    const int rs = rush[1];
    def = static_cast<short>(rs);
    const int g1 = R() % 3;
    // (the ball is covered in the end zone at worst, not behind it)
    gain = static_cast<short>(std::max(g1 - 7 + R() % 3, -static_cast<int>(yd)));
    if (shown()) con_print(" Snap fumbled and covered.\n");
    bookloss(tm, 1);
    LOSS = 1;
    yd += gain;
    if (yd <= 0) {
        safety();
    } else {
        if (!pt2) t -= R() % 6 + 3;
        rest(32);
    }
    GS.time = 10002;
}

// Rusher k of the list brings the quarterback down.
[[gnu::cold, gnu::noinline]] void sack(int tm, int pt2, int k) {
    const int d = 1 - tm;
    const int qb = qbslot();
    const int rs = rush[k];
    def = static_cast<short>(rs);
    injcheck(tm, qb, 0.161f);
    injcheck(d, rs, 0.054f);
    plfat(tm, qb, 5.0f);
    const int g1 = R() % 5;
    int g = g1 - 10 + R() % 5;
    if (yd + g < 1) g = R() % 2 == 0 ? 1 - yd : -yd;
    gain = static_cast<short>(g);
    if (shown())
        con_printf("  %s sacked by %s (%s) for %d yard loss.\n", sname(tm, qb), sname(d, rs),
                   posname(d, rs), -gain);
    bookloss(tm, k);
    LOSS = gain < 0;
    yd += gain;
    if (yd < 1) {
        safety();
    } else if (R() % 350 < 50 - att(tm, qb)[2] / 2 + att(d, rs)[2] / 2) {
        if (R() % 2 == 0) {
            if (shown()) con_print("  Fumbled. Recovered by offense.\n");
            inbound = 1;
        } else {
            if (yd < 1) yd = 1;
            if (shown()) con_print("  Fumbled. Recovered by defense.");
            PTBOX[tm][9] += 1;
            PPBOX[d][rs][5] += 1;
            INT = 1;
            TO = 1;
            inbound = 0;
            if (R() % 4 == 0) {
                const int L = fumblereturn();
                if (L >= yd) {
                    if (!pt2) t -= yd / 5;
                    returnscore(pt2);
                } else {
                    if (!pt2) t -= L / 5;
                    yd -= L;
                    gain -= L;
                    if (shown()) con_printf(" Returned for %d yards.\n", L);
                }
            } else if (shown()) {
                con_print(" No return.\n");
            }
        }
    }
    if (!pt2) t -= R() % 6 + 3;
    rest(32);
    GS.time = 10002;
}

// The quarterback, flushed from the pocket, runs with it.
[[gnu::cold, gnu::noinline]] void scramble(int tm, int pt2) {
    const int d = 1 - tm;
    const int qb = qbslot();
    const int g = dfrun(tm, qb, 0, 0.0f, 0);
    gain = static_cast<short>(g);
    if (yd + gain >= 100) {
        plfat(tm, qb, (100 - yd) / 10.0f + 3);
        if (def > 0 && PPBOX[d][def][0] > 0) PPBOX[d][def][0] -= 1;
        gain = static_cast<short>(100 - yd);
        yd = 100;
        TD = 1;
        if (!pt2) {
            t -= R() % 8 + 3 + gain / 5;
            PPBOX[tm][qb][6] += 1;
            PTBOX[tm][6] += 1;
        }
        rest(32);
        if (!pt2 && shown()) con_print("  Touchdown!\n");
    } else {
        plfat(tm, qb, gain > 0 ? gain / 10.0f + 3 : 3.0f);
        if (gain < 0) gain = 0;
        yd += gain;
        tg -= gain;
        if (shown()) {
            con_print(inbound == 1 ? "  Tackled" : "  Driven out of bounds");
            if (def > 0) con_printf(" by %s (%s)", sname(d, def), posname(d, def));
            if (gain > 0)
                con_printf(" for %d yard gain.\n", gain);
            else
                con_print(" for no gain.\n");
        }
        if (!pt2) t -= R() % 8 + 3 + gain / 5;
        rest(32);
    }
    PPBOX[tm][qb][4] += 1;
    PPBOX[tm][qb][5] += gain;
    PTBOX[tm][2] += gain;
}

// The play-by-play line on the pressure value time.
[[gnu::cold, gnu::noinline]] void showpressure(int tm, int qb, int time) {
    const char* how = nullptr;
    if (time == -10000)
        how = "no";
    else if (time < -450)
        how = "very light";
    else if (time <= -151)
        how = "light";
    else if (time <= 149)
        how = "medium";
    else if (time <= 449)
        how = "heavy";
    else if (time <= 10000)
        how = "very heavy";
    if (how) con_printf("  %s (QB) under %s pressure.\n", sname(tm, qb), how);
}

}  // namespace

bool passrush(int tm, int pt2) {
    const int d = 1 - tm;
    const int qb = qbslot();
    const short* Q = att(tm, qb);
    const bool special = FAKE || HAIL;
    short& time = GS.time;

    // The mark of a fumbled snap belongs to this play only.
    FSNAP = 0;
    DEFL = 0;
    rcvID = 0;
    const int c = dcalled[7];
    if (!special) {
        short* os = ostats[tm][oform];
        os[0] += 1;
        os[6] += 1;
        if (called[5] == 11 || called[5] == 12) os[called[5] - 4] += 1;
        short* ds = dstats[d][dform];
        ds[0] += 1;
        ds[c + 1] += 1;
        scrn = 1.0f - static_cast<float>(os[8]) / os[6];
        if (USEPP) pp += static_cast<float>(ds[c + 1]) / ds[0] - 0.25f;
    } else {
        scrn = 0.5f;
    }
    gain = -100;
    PTBOX[tm][0] += 1;
    if (R() % 250 == 0 && def != 0 && called[4] > 99) FSNAP = 1;
    setpblock(tm);

    // Every rusher against his blockers, then his speed against the quarterback's feet.
    rush[0] = 0;
    std::uint64_t seen[2] = {0, 0};  // blockers already booked this play, by roster slot
    const RushPlay P = rushplay(tm);
    const int qq0 = Q[0] + Q[1] + Q[2] + Q[6];
    const bool deep = called[4] % 100 > 2;
    for (int g = 0; g < 2; g++)
        for (int e = 0; e < ndm[g]; e++) {
            const Line line = rushline(P, tm, g, e);
            const short ol = line.ol, dl = line.dl, old = line.old, olp = line.olp;
            const int dr = dl / 2 + R() % (dl + 1);
            const int orr = ol / 2 + R() % (ol + 1);
            int v = calcfdiff(dr, orr, 400, 50) - 17;
            if (ILLEGALD) v = -417;
            if (old >= 0) {
                const int o = om[old][olp][0];
                const std::uint64_t bit = std::uint64_t{1} << (o & 63);
                if (o > 0 && o < 66 && !(seen[o >> 6] & bit)) {
                    seen[o >> 6] |= bit;
                    PPBOX[tm][o][10] = 1;
                    if (v < 1) PPBOX[tm][o][9] += 1;
                }
                if (R() % 500 <= v + 49 && checkhold(tm, o)) v -= 150 + R() % 151;
            }
            const int s = dm[g][e][0];
            const short* A = att(d, s);
            int rq = A[0] + A[1] + A[2];
            int qq = qq0;
            if (deep) {
                rq += A[0];
                qq += Q[0] + R() % 61;
            }
            const int r1 = R();
            const int r2 = R();
            if (ILLEGALD)
                v += 142;
            else
                v += 8 + calcfdiff(r1 % (std::max(rq, 0) + 1), r2 % (std::max(qq, 0) + 1), 150, 50);
            if (rush[0] >= 11) continue;
            const int k = ++rush[0];
            rush[k] = static_cast<short>(s);
            reff[k] = static_cast<short>(std::clamp(v, -9999, 9999));  // (|v| stays far below)
            olb[k][0] = old;
            olb[k][1] = olp;
            dlb[k][0] = static_cast<short>(g);
            dlb[k][1] = static_cast<short>(e);
        }
    sortrush();
    const short* ds = dstats[d][dform];
    const int qbp = special || ds[0] == 0 ? 0 : (ds[14] / ds[0]) * 5;

    // The pressure: rushers in order of their rush value, each with his chance to get home.
    const int n = rush[0];
    time = -10000;
    DEFL = 0;
    const int a = qbp > 0 ? 2 * qbp / 3 : 0;
    const int In = Q[6];
    int tc = a;  // (the game's sack rate so far: a rush that keeps getting home meets more)
    if (sacks[tm][0] > 0) {
        const int s = sacks[tm][1] * 100 / sacks[tm][0] - 15;
        if (s > 0) tc = 15 * s + a;
    }
    for (int i = 1; i <= n && time <= 9999; i++) {
        const int r0 = R();
        const int x = dm[dlb[i][0]][dlb[i][1]][1];
        const bool blind = x > 4;
        if (FSNAP) {
            fumbledsnap(tm, pt2);
            break;
        }
        const int rs = rush[i];
        const short* A = att(d, rs);
        const int u = (i - 1) * RUSHSTEP + reff[i] - r0 % (2 * In + 301);
        if (u - tc <= 105) {
            if (u - tc + R() % 10 > 105 && !(A[6] + 99 < R() % 200)) DEFL = static_cast<short>(rs);
            time = static_cast<short>(std::max<int>(time, u));
            continue;
        }
        // He is home: the quarterback may still slip him.
        if (R() % (blind ? 800 : 600) <= In + 99) {
            if (R() % 4 == 0) {
                time = 10000;
                break;
            }
            time = static_cast<short>(std::max<int>(time, u));
            continue;
        }
        if (called[5] == 12) {
            if (R() % 100 >= 50 * scrn + 25) {
                time = 10000;
                break;
            }
            if (R() % 100 >= 100 * scrn) {
                // He reads the screen and sits in the passing lane.
                if (R() % 10 == 0 && !(A[6] + 99 < R() % 200)) DEFL = static_cast<short>(rs);
                time = static_cast<short>(std::max<int>(time, u));
                continue;
            }
        }
        if (Q[0] + 99 < R() % 500 || (blind && Q[6] + 99 < R() % 300)) {
            sack(tm, pt2, i);
            break;
        }
        if (olb[i][0] >= 0) PPBOX[tm][om[olb[i][0]][olb[i][1]][0]][8] += 1;
        def = static_cast<short>(rs);
        time = 10001;
        if (shown())
            con_printf("  %s forced to scramble by %s (%s).\n", sname(tm, qb), sname(d, rs),
                       posname(d, rs));
        break;
    }

    if (shown()) showpressure(tm, qb, time);
    sacks[tm][0] += 1;
    if (time > 9999) sacks[tm][1] += 1;
    short* dsm = dstats[d][dform];
    if (std::abs(time) > 9999) {
        if (!special) dsm[14] += time >= 0 ? 100 : -100;
    } else {
        const int Tc = std::clamp<int>(time, -500, 500);
        if (!special) dsm[14] += Tc / 5;
        time = static_cast<short>((Tc + qbp) / 2);
    }
    if (time == 10001) {
        scramble(tm, pt2);
        return false;
    }
    if (time == 10002) return false;
    const int agg = packed_ones(TEAMS[tmnum[d]].misc);
    for (int k = 1; k <= n - 1; k++) {
        const int m = 40000 + 20000 * (k - 1);
        if (R() % m < 10 * agg + 180 - att(d, rush[k])[6]) {
            penalty(d, tm, rush[k], 15, 1, 1, 2, "Roughing the Passer");
            break;
        }
    }
    if (time == 10000) {
        throwaway(tm, pt2);
        return false;
    }
    return true;
}
