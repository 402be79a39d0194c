#include "football/play.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/attrib.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "football/defcall.h"
#include "football/drive.h"
#include "football/game.h"
#include "football/gamestate.h"
#include "football/personnel.h"
#include "football/playbook.h"
#include "football/playsel.h"
#include "football/run.h"
#include "football/throw.h"

namespace {

bool shown() { return show != 0; }

// A draw over 0..n-1 for n beyond the range of one draw: two draws make a 30-bit number.
int widedraw(int n) {
    const int hi = R();
    const int lo = R();
    return ((hi << 15) | lo) % n;
}

// The computer's choice for a live-ball foul; true to accept. `y` counts from the line of
// scrimmage, `dn` is the foul's down effect.
bool computer_accepts(int pat, int fouler, int y, int dn, int down, int togo) {
    const bool turnover = TO || INT || SF;
    if (fouler == 2) {  // the offense decides
        if (pat) return TD != 1 || turnover;
        if (TD == 1) return false;
        if (turnover) return true;
        if (y <= gain && tg <= 0) return false;
        if (!dn && down <= 2 && gain > y + 2) return false;
        return true;
    }
    // the defense decides
    if (pat) return TD == 1 && !turnover;
    if (turnover) return false;
    if (TD == 1) return true;
    if (y >= gain) return false;
    if (dn) return true;
    (void)togo;
    switch (down) {
        case 1:
            return !(gain < 1 && tg > 9 && gain <= y + 3);
        case 2:
            return !(gain < 1 && (tg > 9 || gain < -5));
        case 3:
            if (tg <= 0) return true;
            if (yd > 66) {
                bool acc = gain > 0 || gain > y + 3;
                if (gain <= -5 && gain <= y + 5) acc = false;
                return acc;
            }
            return false;
        default:
            return tg <= 0;
    }
}

// Spot and yardage of foul i. Returns the yards counted from the line of scrimmage and sets
// fromend (measured from the end of the play) and half (the half rule changed the yards).
int foulyards(int i, int los, bool& fromend, bool& half) {
    int y = foulyd[i];
    fromend = foulend[i] && !(foul == 2 && (INT || SF));
    const int S = fromend ? yd : los;
    half = false;
    if (S + 2 * y >= 100 && foulhalf[i]) {
        y = (100 - S) / 2;
        half = true;
    } else if (S + y >= 100) {
        y = 99 - S;
    } else if (S + 2 * y < 1) {
        y = -(S / 2);
        half = true;
    }
    if (fromend) y += gain;
    return y;
}

// Penalty enforcement after the play. ko0 and tg0 are the down and the distance before it.
}  // namespace

Enforcement enforce(int tm, int pat, int ko0, int tg0) {
    Enforcement e{false, false, false};
    const int off = tm;
    inbound = 0;  // enforced or declined, a flag leaves the clock stopped
    if (foul == 3) {
        yd -= gain;
        tg += gain;
        gain = 0;
        TD = TOTD = SF = TO = INT = 0;
        if (show == 1) con_print(" Offsetting penalties; replay down.\n");
        e.any = true;
        e.replay = true;
        return e;
    }
    const int los = yd - gain;
    const int down = ko;
    int top = -1, by = 0;
    bool bend = false, bhalf = false;
    float bval = 0;
    for (int i = 0; i < nfoul; i++) {
        bool fromend, half;
        const int y = foulyards(i, los, fromend, half);
        int v;
        if (foul == 2 && fouldn[i])
            v = 1;
        else if (!fromend)
            v = tg0 - y <= 0 ? 1 : down;
        else
            v = tg0 - y <= 0 ? 1 : down + 1;
        if (foul == 1 && fouldn[i]) v += 1;
        const float val = 4.5f * v - y;
        if (top < 0 || (foul == 1 ? val > bval : val < bval)) {
            top = i;
            bval = val;
            by = y;
            bend = fromend;
            bhalf = half;
        }
    }
    if (top < 0) return e;
    int y = by;
    if (bend) y -= gain;  // back to counting from the end of the play
    const int dn = fouldn[top];
    const int fouler = foul;
    const int decider = fouler == 1 ? 1 - off : off;

    bool accept;
    if (bend || fouldead) {
        if (bend && fouler == 2 && TD == 1) {
            // Measured from the goal line the foul would be worth nothing: the kickoff takes
            // the foul's own yards.
            const int ky = foulyd[top];
            kopn = static_cast<short>(std::max<int>(kopn, ky));
            if (shown()) con_printf(" %d yard penalty to be assessed on kickoff.\n", ky);
            return e;
        }
        accept = true;
    } else if (show == 2 && GM[tmnum[decider]]) {
        con_printf("\n%s: choose penalty option", TEAMS[tmnum[decider]].name);
        static const char* const opts[2] = {"Accept penalty", "Decline penalty"};
        accept = menu(2, opts) == 1;
        con_move(20, 0);
    } else {
        accept = computer_accepts(pat, fouler, by, dn, ko0, tg0);
    }
    // Accepting a defensive foul on a try that scored would only take the points away.
    if (accept && pat && fouler == 2 && TD == 1 && !bend) accept = false;
    if (!accept) {
        if (shown()) con_print(" Penalty declined.\n");
        foul = 0;  // the play stands: the down goes on as after any play
        return e;
    }

    const bool scored = TD == 1;
    bool annulled = false;
    if (!bend) {
        yd -= gain;
        tg += gain;
        gain = 0;
        if (fouler == 2 && INT) {
            annulled = true;
            INT = 0;
        }
    }
    if (shown()) {
        if (TD)
            con_print("  Touchdown called back.\n");
        else if (SF)
            con_print("  Safety annulled.\n");
        if (annulled) con_print("  Turnover annulled.\n");
        con_print("  Penalty: ");
        if (bend) con_print("added to end of play: ");
        if (dn) con_print(fouler == 1 ? "loss of down, " : "automatic first down, ");
        if (bhalf) con_print("half the distance to the goal line=");
        con_printf("%d yards.\n", std::abs(y));
    }
    TD = TOTD = SF = TO = 0;
    yd += y;
    tg -= y;
    const int fs = fouler == 1 ? off : 1 - off;
    gbox[fs][11] += 1;
    gbox[fs][12] += std::abs(y);
    if (!pat) {
        if (fouler == 1 && dn) {
            ko += 1;
        } else if (fouler == 2 && dn) {
            ko = 1;
            tg = 10;
        } else if (bend) {
            ko += 1;
        }
        if (tg <= 0) {
            ko = 1;
            tg = 10;
        }
    }
    e.any = true;
    e.fromend = bend;
    if (!bend && !(fouler == 1 && dn)) e.replay = true;
    if (pat) {
        e.replay = false;
        if (FAKE == 3) {
            e.replay = true;
        } else if (fouler == 2) {
            if (!scored) {
                redo_pt2 = 1;
                e.replay = true;
            }
        } else if (!dn) {
            redo_pt2 = -1;
            e.replay = true;
        }
    }
    return e;
}

namespace {

// Calls f(side, slot) for every place on the field this snap, as setplayers filled them
// (nothing in a play moves a player between places): the offense's, then the defense's. The
// deep group of the defense repeats players of the others, so a slot can come twice. Only
// these rows of PPBOX take the play's statistics.
template <class F>
void forfield(int tm, F f) {
    // (the counts in locals: f writes boxes the compiler cannot tell apart from them)
    const int no[3] = {nom[0], nom[1], nom[2]};
    for (int g = 0; g < 3; g++)
        for (int e = 0; e < no[g]; e++) f(tm, om[g][e][0]);
    const int nd[4] = {ndm[0], ndm[1], ndm[2], ndm[3]};
    for (int g = 0; g < 4; g++)
        for (int e = 0; e < nd[g]; e++) f(1 - tm, dm[g][e][0]);
}

// to[0..N) += from[0..N), through copies in locals: the compiler need not fear the two runs
// overlap and adds them as one vector.
template <int N>
void addrun(short* to, const short* from) {
    short a[N], sum[N];
    std::memcpy(a, from, sizeof a);
    std::memcpy(sum, to, sizeof sum);
    for (int k = 0; k < N; k++) sum[k] = static_cast<short>(sum[k] + a[k]);
    std::memcpy(to, sum, sizeof sum);
}

// The play's statistics into the game boxes; the rows are cleared as they are booked.
void bookplay(int tm) {
    const ushort* const roster[2] = {TEAMS[tmnum[0]].roster, TEAMS[tmnum[1]].roster};
    const int count[2] = {roster[0][0], roster[1][0]};  // (read once: the boxes could alias them)
    forfield(tm, [&](int s, int i) {
        short* b = PPBOX[s][i];
        // (a player who stands in two places finds his row booked and cleared already)
        if (i >= 1 && i <= count[s] && b[13]) {
            short* box = PLAYERS[roster[s][i]].box;
            addrun<8>(box, b);
            addrun<4>(box + 8, b + 8);
            box[12] = static_cast<short>(box[12] + b[12]);
        }
        std::fill_n(b, 14, short{0});
    });
    const auto team = gbox;  // (read once: the adds could alias the pointer)
    for (int s = 0; s < 2; s++) {
        addrun<8>(team[s], PTBOX[s]);
        addrun<2>(team[s] + 8, PTBOX[s] + 8);
    }
}

// The rows of a snap that is not booked (a penalty wiped the play out).
[[gnu::cold]] [[gnu::noinline]] void clearrows(int tm) {
    forfield(tm, [](int s, int i) { std::fill_n(PPBOX[s][i], 14, short{0}); });
}

// The kneel-down: the quarterback keeps the ball in the middle.
[[gnu::cold]] [[gnu::noinline]] void kneel(int tm) {
    gain = static_cast<short>(R() % 2 - 1);
    t -= R() % 3 + 2;
    yd += gain;
    const int qb = om[2][0][0];
    PPBOX[tm][qb][4] += 1;
    PPBOX[tm][qb][5] += gain;
    PTBOX[tm][4] += 1;
    PTBOX[tm][5] += gain;
    tg -= gain;
    inbound = 1;
}

}  // namespace

void penalty(int tm, int off, int p, int yds, int dn, int half, int db, const char* str) {
    const int k = tm == off ? 1 : 2;
    if (foul == 3 || (foul != 0 && foul != k)) {
        foul = 3;
    } else if (nfoul < MAXFOUL) {
        foulyd[nfoul] = static_cast<short>(yds);
        fouldn[nfoul] = static_cast<short>(dn);
        foulhalf[nfoul] = static_cast<short>(half);
        foulend[nfoul] = db == 2;
        nfoul++;
        foul = static_cast<short>(k);
    }
    if (db == 1) fouldead = 1;
    if (shown())
        con_printf("  Penalty: %s on %s (%s).\n", str, realslot(tm, p) ? surname(sideplr(tm, p)) : "team",
                   TEAMS[tmnum[tm]].cname);
}

bool checkhold(int tm, int p) {
    const int A = packed_hund4(TEAMS[tmnum[tm]].misc);
    if (R() % 10000 < 10 * A + 230 - att(tm, p)[6]) {
        penalty(tm, tm, p, -10, 0, 1, 0, "Holding");
        return true;
    }
    return false;
}

namespace {

// The first of the n places from `first` (a slot every `stride` shorts) whose player jumps before
// the snap, -1 none: his draw of 0..N-1 comes below `bar` less his intangible (att: the rows of
// his side), and at place `odd` a second draw must come up odd as well. Out of line: one copy
// per kind of draw serves every group, which keeps the code of a snap small.
template <int N>
[[gnu::noinline]] int jumper(const short* first, int n, int stride, int bar, const short (*att)[8], int odd) {
    for (int e = 0; e < n; e++)
        if (widedraw(N) < bar - att[first[e * stride]][6] && (e != odd || R() % 2 == 1)) [[unlikely]]
            return e;
    return -1;
}

}  // namespace

void dbcheck(int tm) {
    gain = 0;
    const int d = 1 - tm;
    const short(*const oatt)[8] = &ATT[gidx(tm, 0)];  // rows of the offense's slots
    const short(*const datt)[8] = &ATT[gidx(d, 0)];
    const int obar = 10 * packed_hund4(TEAMS[tmnum[tm]].misc) + 230;
    const int dbar = 10 * packed_ones(TEAMS[tmnum[d]].misc) + 230;
    const int qb = om[2][0][0];
    if (widedraw(288000) < 250 - oatt[qb][6]) [[unlikely]] {
        penalty(tm, tm, qb, -5, 0, 1, 1, "Delay of Game");
        return;
    }
    // The line (the fifth man jumps on one of two draws), the backs and receivers of group 1,
    // those of group 2 past the quarterback.
    int e = jumper<64000>(&om[0][0][0], nom[0], 3, obar, oatt, 3);
    if (e >= 0) [[unlikely]] {
        penalty(tm, tm, om[0][e][0], -5, 0, 1, 1, "False Start");
        return;
    }
    e = jumper<144000>(&om[1][0][0], nom[1], 3, obar, oatt, -1);
    if (e >= 0) [[unlikely]] {
        penalty(tm, tm, om[1][e][0], -5, 0, 1, 1, "False Start");
        return;
    }
    e = jumper<144000>(&om[2][1][0], nom[2] - 1, 3, obar, oatt, -1);
    if (e >= 0) [[unlikely]] {
        penalty(tm, tm, om[2][e + 1][0], -5, 0, 1, 1, "Illegal Motion");
        return;
    }
    for (int g = 0; g < 2; g++) {
        e = jumper<64000>(&dm[g][0][0], ndm[g], 4, dbar, datt, -1);
        if (e >= 0) [[unlikely]] {
            const int s = dm[g][e][0];
            if (R() % 4 == 0)
                penalty(d, tm, s, 5, 0, 1, 1, "Encroachment");
            else
                penalty(d, tm, s, 5, 0, 1, 0, "Offsides");
            return;
        }
    }
}

int gnhpos(int tm, int pos) {
    const tmtype& team = TEAMS[tmnum[tm]];
    for (int i = 1; i <= team.roster[0]; i++) {
        const pltype& p = PLAYERS[team.roster[i]];
        if (p.pos == pos && p.health != 0) return 1;
    }
    return 0;
}

void injury(int tm, int pl) {
    const int pidx = slotplr(tm, pl);
    pltype& p = PLAYERS[pidx];
    switch (p.pos) {
        case POS_QB:
            if (R() % 3 != 0) return;
            break;
        case POS_CB:
        case POS_WR:
            if (R() % 2 != 0) return;
            break;
        case POS_SF:
        case POS_TB:
            if (R() % 3 == 0) return;
            break;
        default:
            break;
    }
    const int g = gidx(tm, pl);
    const float fat = ftg[g] + ftg2[g];
    const int w = fat >= 1000 ? 400 : static_cast<int>(fat) / 5 + 200;
    if (R() % 1500 > w + 7 * (p.age - 26)) return;
    injt = static_cast<short>(tm);
    injp = static_cast<short>(pl);
    bookunitsnaps(tm);  // (his snaps so far count; from now on he earns none)
    ptp[tm][pl][0] = -1;
    if (p.pos == POS_QB) CURRQB = 0;
    if (gnhpos(tm, p.pos) || R() % 8 != 0) {
        ftg[g] += static_cast<float>(R() % 2000 + 1);
        ftg2[g] += static_cast<float>(R() % 200 + 1);
        return;
    }
    if (R() % 4 == 0) {
        const int a = R();
        const int b = R();
        upinj(pidx, a % (b % 24 + 1) + 1);
    } else if (R() % 2 == 1) {
        upinj(pidx, R() % 4 + 1);
    }
    // An injury can lower his attributes: his game attributes are worked out afresh.
    std::memset(attbase[gidx(tm, pl)], 0, sizeof attbase[0]);
    GS.nfgkick = 0;
    slotstatus(tm, pl);
}

void injshow() {
    if (shown() && injp) {
        const pltype& p = sideplr(injt, injp);
        con_printf("\n  %s (%s %s) injured", surname(p), POSNAME[p.pos], TEAMS[tmnum[injt]].cname);
        if (p.health == 1)
            con_print(" for game");
        else if (p.health == 255)
            con_print(" for life");
        else if (p.health > 1)
            con_printf(" for %d weeks", p.health);
        con_print(".\n");
    }
    injp = 0;
}

void gradeplay(int down, int togo, int* f, int* g) {
    // (the grades of a play always add up to 4; the steps of the gain are counted, not branched on)
    int of;
    if (TO || SF)
        of = -2;
    else if (LOSS)
        of = -1;
    else if (TD == 1)
        of = 5;
    else if (down >= 3)
        of = gain >= togo ? 4 : (gain > 9) + (gain >= 6);
    else
        of = (gain >= 1) + (gain >= 3) + (gain >= 5) + (gain > 9);
    *f = of;
    *g = 4 - of;
}

void doplay(int tm, int pat) {
    SF = TD = 0;
    redo_pt2 = 0;
    for (;;) {
        // The quarter changes at the snap whether or not the game is shown.
        fixclock();
        chooseplay(tm, pat);
        const int ko0 = ko, tg0 = tg;
        if (ptype == 3 || ptype == 4) return;
        std::memset(PTBOX, 0, sizeof PTBOX);
        setplayers(tm);
        fouldead = TOTD = LOSS = INT = injp = foul = nfoul = TO = 0;
        dbcheck(tm);
        if (!fouldead) {
            if (ptype == 1)
                dorun(tm, pat);
            else if (ptype == 2)
                dopass(tm, pat);
            else if (ptype == 5)
                kneel(tm);
        }
        if (injp) [[unlikely]]
            injshow();
        if (pat || TD) inbound = 0;
        if ((foul == 2 || foul == 3) && t < 1) t = 1;
        Enforcement e{false, false, false};
        if (foul) [[unlikely]]
            e = enforce(tm, pat, ko0, tg0);
        if (!e.any || e.fromend) [[likely]]
            bookplay(tm);
        else
            clearrows(tm);
        if (e.replay) [[unlikely]] {
            if (shown()) PAUSE();
            continue;
        }
        if ((ptype == 1 || ptype == 2) && !FAKE && !HAIL) {
            int f, g;
            gradeplay(ko0, tg0, &f, &g);
            offlearn(tm, f);
            deflearn(1 - tm, g);
        }
        return;
    }
}

void td(int tm) {
    const int side = tm;
    if (show == 1) PAUSE();
    sc[side] += 6;
    const short savedtotd = TOTD;
    TOTD = 0;
    const bool tryit = q < 5 || sc[side] <= sc[1 - side] || (TD == 1 && fOT == 1);
    if (tryit) {
        ko = 3;
        yd = 97;
        tg = 3;
        logsnap(side, yd, 7, tg);
        doplay(side, 1);
        if (ptype < 3) {
            if (TD == 1) {
                sc[side] += 2;
                if (shown()) con_print("  2 point conversion good!\n");
            } else if (TOTD) {
                sc[1 - side] += 2;
                if (shown()) con_print("  Defensive score on conversion.\n");
            } else if (shown()) {
                con_print("  2 point conversion not good.\n");
            }
        } else {
            const int k = get_fgk(side, 118 - yd);
            markplayed(side, k);
            kickcredit(side, k, POS_PK);
            if (R() % 1000 < fgpctslot(side, k, 118 - yd, 1) * 1000) {
                sc[side] += 1;
                if (shown()) con_print("  PAT Good!\n");
            } else if (shown()) {
                con_print("  PAT not good.\n");
            }
        }
    }
    yd = 30;
    ko = 7;
    ptype = 1;
    TOTD = savedtotd;
    inbound = 2;
}

void safety() {
    if (shown()) con_print("  Safety!\n");
    t -= R() % 6 + 4;
    rest(32);
    inbound = 2;
    SF = 1;
}
