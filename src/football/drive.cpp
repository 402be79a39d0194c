/*
 * Runs a possession from kickoff or take-over to the kick or turnover that ends it. drive lets
 * startdrv set up ball, down and score pressure, loops over doplay and betweenplays, and leaves
 * field goals, punts and free kicks to enddrv. Control passes through globals: ko is the down 1 to
 * 4, 5 after a failed fourth, 6 for a change of ball and 7 for a kickoff, while ptype, TO and TOTD
 * steer what follows. The ball spot yd is measured from the own goal of the side in possession, so
 * startdrv must turn it round at a take-over. The clock code between plays may plan the next snap
 * in advance.
 */
#include "football/drive.h"

#include <algorithm>
#include <cstdlib>

#include "base/attrib.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/rnd.h"
#include "football/decide.h"
#include "football/game.h"
#include "football/gamestate.h"
#include "football/personnel.h"
#include "football/play.h"

// Indexed by miss in enddrv: 0 when the kick lacked distance, 2 or 3 when it had the distance but
// not the aim.
const char badFG[4][16] = {"Short", "Short", "Wide right", "Wide left"};

namespace {

enum Pace { NORMAL, HURRY, FGSET };

const char* tname(int side) { return TEAMS[tmnum[side]].name; }
const char* sname(int side, int slot) { return surname(sideplr(side, slot)); }
bool human(int side) { return GM[tmnum[side]] != 0; }
// inbound is 1 when the clock runs and both sides may act on it, and -1 when it runs without
// decisions. The values 0 and 2 count as stopped.
bool running() { return inbound == 1 || inbound == -1; }
void pause_control() {
    if (show == 2) PAUSE();
}

// A possession's plan for the next snap, made by the clock logic.
struct Plan {
    // The last five fields go to NEXTOPT[0] to NEXTOPT[4] in this order, so keepplan must change
    // along with them.
    short pt, st, fst, dst, fk, hl;
};

Plan plannext(int side) {
    // The plan starts from the current situations, and autoplaycall writes its choice over them
    // through the pointers. It reads the game as it stands, so callers change ko, t or tos before
    // asking.
    Plan p{1, osit, ofsit, dsit, 0, 0};
    autoplaycall(side, 0, 0, &p.pt, &p.st, &p.fst, &p.dst, &p.fk, &p.hl);
    return p;
}

void keepplan(const Plan& p) {
    // Holds the plan for the coming snap, so that a clock decision based on a field goal is not
    // followed by a fresh call. drive clears these globals when a possession starts.
    NEXTPLAY = p.pt;
    NEXTOPT[0] = p.st;
    NEXTOPT[1] = p.fst;
    NEXTOPT[2] = p.dst;
    NEXTOPT[3] = p.fk;
    NEXTOPT[4] = p.hl;
}

// Run-off between plays while the clock runs, in the given pace.
void runoff(Pace pace) {
    if (!running()) return;
    // betweenplays has already moved ko to the coming down, so 1 means the last play made a first
    // down. The run-off is then shorter.
    const bool first = ko == 1;
    auto hurry = [&] {
        const int r = R();  // (one draw either way: the run-off picked without a branch)
        t -= first ? r % 5 + 6 : r % 6 + 10;
        // A clock that would run out by no more than four seconds is put back to 1 to 3, which
        // leaves time for one more snap. For example, t = 8 less 10 gives -2 and becomes 1, 2 or
        // 3; t = 8 less 15 gives -7 and stays there.
        if (t >= -4 && t <= 0) t = static_cast<short>(R() % 3 + 1);
    };
    // Before a planned field goal the clock is milked: after the hurried run-off another 15 or 25
    // seconds go, but at least 3 remain for the kick. With t at 40 after the hurry and no new
    // first down, 15 are left.
    if (pace == FGSET) {
        hurry();
        if (t >= 1 && t <= 3) return;
        t = static_cast<short>(std::max(3, t - (first ? 15 : 25)));
        return;
    }
    if (pace == HURRY || osit == 5 || ohurry) {
        hurry();
        return;
    }
    // The normal pace takes 10 to 20 seconds after a first down and 25 to 40 otherwise. Nothing
    // rescues the clock here, so t may fall below zero and end the loop in drive.
    const int r = R();
    t -= first ? r % 11 + 10 : r % 16 + 25;
}

// The offense stops the clock: a spike or a timeout, each taken back when the plan for
// the next snap turns out to be a punt. Returns false when the offense cannot stop it.
[[gnu::noinline]] bool stopclock(int side, int k) {
    const int n = tos[side];
    bool spike;
    if (n == 0) {
        // Without timeouts a spike is the one way left, and it costs a down. It is allowed before
        // second down, or late enough before first or third, but not before fourth, where it would
        // give the ball away.
        if (!(ko == 2 || (ko == 1 && t <= 20) || (ko == 3 && t <= 25))) return false;
        spike = true;
    } else {
        // With timeouts in hand the spike is a matter of chance that grows with k: k = 1 spikes
        // one time in four, k = 4 every time the other conditions hold.
        spike = (ko == 1 || (ko == 2 && n == 1)) && k > 0 && R() % 4 < k && t > 45;
    }
    if (spike) {
        // Kept so that the spike can be undone completely if the plan turns out to be a punt.
        // inbound is not touched until that is settled, so on a false return the clock still runs
        // for the caller.
        const short t1 = t, ko1 = ko;
        ko += 1;
        if (ko == 2) {
            // ko has been raised already, so 2 means the spike used up first down. That one costs
            // 1 to 3 seconds, a later one 5 to 10.
            t -= R() % 3 + 1;
        } else {
            t -= R() % 6 + 5;
            if (t >= -2 && t <= 0) t = static_cast<short>(R() % 2 + 1);
        }
        // Planned with the down and clock as they stand after the spike, because that is the
        // situation the next snap will meet.
        Plan p = plannext(side);
        if (p.pt == 4) {
            ko = ko1;
            t = t1;
            return false;
        }
        inbound = 0;
        keepplan(p);
        // With a field goal next, the spike is delayed to burn time: 35 to 40 seconds come off the
        // clock from before the spike, with a floor of 3. From t1 = 50 this leaves 10 to 15.
        if (p.pt == 3) t = static_cast<short>(std::max(3, t1 - 35 - R() % 6));
        if (show) {
            if (t <= 0)
                con_printf("  %s can't get ball snapped to spike\n", tname(side));
            else
                con_printf("  %s spikes ball\n", tname(side));
        }
        pause_control();
        return true;
    }
    // The timeout is spent before planning so that the plan is made with the reduced number, and
    // it is handed back if a punt comes out.
    tos[side] -= 1;
    Plan p = plannext(side);
    if (p.pt == 4) {
        tos[side] += 1;
        return false;
    }
    inbound = 0;
    keepplan(p);
    // Ahead of a field goal the offense lets 25 to 40 seconds run before calling the timeout, so
    // the other side gets little time back.
    if (p.pt == 3) t = static_cast<short>(std::max(3, t - (R() % 16 + 25)));
    if (show) con_printf("  %s calls timeout\n", tname(side));
    pause_control();
    return true;
}

// First-half rule of the computer offense.
bool rule3(int k) { return t <= 20 * k + 60; }

// Second-half rule of a trailing computer offense.
bool rule5(int side, int k) {
    // The wider the gap, the earlier the hurry starts. With k = 2 a side down by 7 acts from t =
    // 100 and one down by 14 from t = 240. Beyond 14 points the last line gives up on stopping the
    // clock.
    const int deficit = sc[1 - side] - sc[side];
    if (deficit <= 3 && t <= 45) return true;
    if (deficit <= 8) return t <= 20 * k + 60;
    if (deficit <= 14) return t <= 30 * k + 180;
    return false;
}

// The clock options of a human offense (side) after a play with the clock running.
[[gnu::cold]] [[gnu::noinline]] void humanclock(int side) {
    PAUSE();
    startscrn(side);
    con_printf("\n%s: choose clock options", tname(side));
    static const char* const opts[3] = {"Let clock run", "Spike ball", "Timeout"};
    // The timeout entry comes last so that it can be left off when none remain, which keeps tos
    // from going below zero.
    const int c = menu(tos[side] > 0 ? 3 : 2, opts);
    if (c == 2) {
        // ko is already the coming down. A spike chosen before fourth down is ignored and the
        // clock runs on, since it would use up the last down.
        if (ko <= 3) {
            ko += 1;
            t -= R() % 6 + 5;
            inbound = 0;
        }
    } else if (c == 3) {
        tos[side] -= 1;
        inbound = 0;
    }
    con_clear();
}

// The clock options of a human defense against offense side.
[[gnu::cold]] [[gnu::noinline]] void humandefclock(int side) {
    // side is the offense, which startscrn needs for the ball position, and d is the side that
    // decides. The caller has checked that d still has a timeout.
    const int d = 1 - side;
    PAUSE();
    startscrn(side);
    con_printf("\n%s: choose clock options", tname(d));
    static const char* const opts[2] = {"Let clock run", "Timeout"};
    if (menu(2, opts) == 2) {
        tos[d] -= 1;
        inbound = 0;
    }
    con_clear();
}

// Clock decisions with the clock running after a plain play in regulation.
void clockdecisions(int side) {
    // The offense decides first, then the defense if the clock still runs, and the run-off comes
    // last. runoff does nothing once someone has set inbound to 0.
    Pace pace = NORMAL;
    const int k = packed_hund4(TEAMS[tmnum[side]].zone);
    const bool firsthalf = q == 1;
    const bool goal = yd + tg >= 100;
    const int lead = sc[side] - sc[1 - side];

    if (show == 2 && human(side) && ko <= 4) [[unlikely]] {
        humanclock(side);
    } else {
        // Which rule the computer offense looks at: 3 first half, 4 goal to go, 5 second
        // half, 0 no decision.
        int rule = 0;
        // A leading offense cares about the clock just before halftime and past midfield. Leading
        // in the second half it gets no rule, so the clock runs at the normal pace.
        if (lead > 0 && firsthalf) {
            if (yd > 50 && t <= 90) rule = goal ? 4 : 3;
        } else if (lead <= 0 && firsthalf) {
            rule = goal ? 4 : 3;
        } else if (lead <= 0) {
            // Goal to go is worth the finer rule 4 only if one score can catch up, that is, at 8
            // points or fewer.
            rule = goal && -lead <= 8 ? 4 : 5;
        }
        bool stop = false;
        if (rule == 4) {
            const int n = tos[side];
            // More than two minutes is too early for the goal-line thresholds, so the general rule
            // of the half takes over. The tests for 3 and 5 must therefore stay below this block.
            if (t > 120) {
                rule = firsthalf ? 3 : 5;
            } else if (t <= 10) {
                stop = true;
            } else if ((ko == 3 && n > 0 && t <= 25) ||
                       (ko == 2 && ((n == 1 && t <= 25) || (n >= 2 && t <= 35))) ||
                       (ko == 1 && ((n == 1 && t <= 25) || (n == 2 && t <= 35) ||
                                    (n >= 3 && t <= 45)))) {
                stop = true;
            } else {
                // Time is short but not yet critical, so the plan decides the pace: a field goal
                // is kept and the clock run down towards it, while other plays are hurried.
                Plan p = plannext(side);
                if (p.pt == 3) {
                    keepplan(p);
                    pace = FGSET;
                } else {
                    pace = HURRY;
                }
            }
        }
        // With k = 2, for example, the first-half rule stops the clock from t = 100 down.
        if (rule == 3) stop = rule3(k);
        if (rule == 5) stop = rule5(side, k);
        // The result may be ignored: when stopclock refuses, inbound is still 1 and the code below
        // carries on as with no stop.
        if (stop) stopclock(side, k);
    }

    // The defense, only while the clock still runs.
    if (inbound == 1) {
        const int d = 1 - side;
        if (show == 2 && human(d) && tos[d] > 0) [[unlikely]] {
            // A computer defense trailing by 1 to 8 points late in the game saves time for its own
            // drive. On second down with 7 to go it acts below 25 * 2 + 10 * 7 + 20 = 140 seconds.
            humandefclock(side);
        } else if (q == 3 && lead >= 1 && lead <= 8 && tos[d] > 0 &&
                   t < 25 * ko + 10 * tg + 20) {
            tos[d] -= 1;
            inbound = 0;
            if (show) con_printf("  %s calls timeout\n", tname(d));
            pause_control();
        }
    }
    runoff(pace);
}

void showscore(int first) {
    con_printf("\n%s: %d, %s: %d\n", tname(first), sc[first], tname(1 - first), sc[1 - first]);
}

void header() {
    if (htm == 0)
        con_printf("%s at %s: ", tname(1), tname(0));
    else
        con_printf("%s vs. %s: ", tname(0), tname(1));
}

// A kicker, punter or returner who is not on the roster any more or cannot play: take the
// first player allowed to play of the listed positions, then anybody allowed to play.
int substitute(int side, const int* order, int n) {
    // The listed positions are tried in order, and ghppos gives 0 when it finds no one.
    for (int i = 0; i < n; i++) {
        int s = ghppos(side, order[i], 0);
        if (s) return s;
    }
    const tmtype& tm = TEAMS[tmnum[side]];
    for (int s = 1; s <= tm.roster[0]; s++)
        if (playOK(tm.roster[s])) return s;
    // If nobody may play, slot 1 is used regardless so that the game can go on. 0 comes back just
    // for an empty roster.
    return tm.roster[0] > 0 ? 1 : 0;
}

}  // namespace

void firstplay(int side, int slot) {
    pltype& p = sideplr(side, slot);
    // The write below replaces the top two bits of red with 01 and keeps the lower six, so the
    // flag has to be read first.
    const bool shirt = p.red & RED_SHIRT;
    p.red = static_cast<byte>((p.red & 0x3F) + 0x40);
    if (shirt) slotstatus(side, slot);
}

namespace {

// The roster slots of side tm that may play position pos, in roster order: the position's
// list, or the whole roster when the list may be cut short (callers check the position).
template <class F>
void atposition(int tm, int pos, F f) {
    // (the lists, once made for the side's team and roster, are read in place: posslots would
    // find them made and hand out the same row)
    const int count = TEAMS[tmnum[tm]].roster[0];
    // posteam holds the team number plus one. The roster count is compared too, so a list made
    // before a change in roster size is not used.
    const bool made = posteam[tm] == tmnum[tm] + 1 && poscount[tm] == count;
    const short* list = made ? poslist[tm][std::clamp(pos, 0, 15)] : posslots(tm, pos);
    // list[0] is the number of slots in the list. From 10 up it may be incomplete, so every roster
    // slot is visited, and f has to check the position itself.
    const bool whole = list[0] >= 10;
    const int n = whole ? count : list[0];
    for (int k = 1; k <= n; k++) f(whole ? k : list[k]);
}

}  // namespace

void kickcredit(int side, int slot, int pos) {
    const tmtype& tm = TEAMS[tmnum[side]];
    // (the unit snaps not yet booked touch only the units' players: a kicker's credit is apart)
    if (unitpos(pos)) bookunitsnaps(side);
    // Everyone at the position without an entry in element 0 is marked in element 2, and the
    // kicker himself then in element 1. Slots whose element 0 is set are left alone. realslot
    // guards the second write because the kicker search can end in slot 0.
    atposition(side, pos, [&](int s) {
        if (PLAYERS[tm.roster[s]].pos == pos && ptp[side][s][0] == 0) ptp[side][s][2] = 1000;
    });
    if (realslot(side, slot) && ptp[side][slot][0] == 0) ptp[side][slot][1] = 1000;
}

namespace {

// ghppos through the position's list: the first slot at pos that may play and has one of the
// specialty bits spec (any with spec 0), else the first that may play, 0 none.
int firstat(int tm, int pos, int spec) {
    const tmtype& team = TEAMS[tmnum[tm]];
    int pick = 0, first = 0;
    atposition(tm, pos, [&](int s) {
        const pltype& p = PLAYERS[team.roster[s]];
        // atposition cannot be stopped early, so once a pick is made the remaining slots are
        // passed over here.
        if (pick || p.pos != pos || !playOK(team.roster[s])) return;
        if (!spec || (p.spec & spec)) pick = s;
        if (!first) first = s;
    });
    return pick ? pick : first;
}

}  // namespace

int kickerslot(int tm, int pos) {
    // Place kickers with specialty bit 2 come first. If the position yields nobody, the other kind
    // of kicker, a quarterback and then anyone fit are tried.
    int s = firstat(tm, pos, pos == POS_PK ? 2 : 0);
    if (s) return s;
    const int order[2] = {pos == POS_PK ? POS_PN : POS_PK, POS_QB};
    return substitute(tm, order, 2);
}

void fixclock() {
    // t counts down a whole half from 1800, so from 901 up the first quarter of the half is still
    // on. The first call that finds t at 900 or less sets it to exactly 900, so the new quarter
    // starts full: 880 becomes 900. cq records this, so it happens once per quarter change.
    if (q >= 5 || t >= 901) {
        cq = q;
    } else if (cq != q + 1) [[unlikely]] {
        cq = static_cast<short>(q + 1);
        t = 900;
    }
}

void startscrn(int tm) {
    con_clear();
    header();
    if (q < 5) {
        con_printf("quarter %d. ", t >= 901 ? q : q + 1);
    } else if (nOT <= 1) {
        con_print("overtime. ");
    } else {
        con_printf("overtime %d. ", nOT);
    }
    int qt = t >= 901 ? t - 900 : t;
    // A clock at or below zero is shown as one second.
    if (qt <= 0) qt = 1;
    con_printf("%d:", qt / 60);
    if (qt % 60 < 10) con_print("0");
    con_printf("%d remaining.\n", qt % 60);
    con_printf("%s: %d, %s: %d\n", tname(1), sc[1], tname(0), sc[0]);
    // Before a kickoff nobody has possession and yd means nothing yet, so the ball line is left
    // out.
    if (ko != 7) {
        con_printf("%s possession: ball is at ", tname(tm));
        if (yd < 50)
            con_printf("%s %d.\n", tname(tm), yd);
        else if (yd == 50)
            con_print("midfield.\n");
        else
            con_printf("%s %d.\n", tname(1 - tm), 100 - yd);
    }
}

namespace {

// The kicker's field-goal attributes 2 and 4 before fatigue, promises and health: asked for
// on every snap by the play calling, worked out once per game and kicker.
inline const short* fgbase(const pltype& k) {
    for (int i = 0; i < GS.nfgkick; i++)
        if (GS.fgkick[i] == &k) return GS.fgkbase[i];
    const int i = GS.nfgkick < 4 ? GS.nfgkick++ : 3;  // (a fifth kicker takes the last place)
    GS.fgkick[i] = &k;
    // The values are stored before fatigue and health because those change during the game.
    // pattrib_from applies them again at each use.
    GS.fgkbase[i][0] = pattrib_base(&k, 2, 2);
    GS.fgkbase[i][1] = pattrib_base(&k, 4, 2);
    return GS.fgkbase[i];
}

// The distance factor of kicker k (attribute 2 before fatigue: a) from d yards.
inline float fgdist(const pltype& k, int a, int d) {
    // Linear in distance, then bent above 0.9 so that it approaches 1 without reaching it. With a
    // value of 60 the start is 5.4: 50 yards give 0.4, 45 give 0.9, and 40 give 1.4, which bends
    // to 1 - 0.1 / 6, about 0.98. Both formulas meet at 0.9.
    const float v = pattrib_from(&k, 2, a, 0) * 0.015f + 4.5f - d * 0.1f;
    if (v <= 0) return 0;
    if (v > 0.9f) return 1 - 0.1f / (10 * v - 8);
    return v;
}

// The accuracy factor of kicker k (attribute 4 before fatigue: b); r non-zero: a snap or hold
// can fail.
inline float fgaim(const pltype& k, int b, int d, int r) {
    const float bb = pattrib_from(&k, 4, b, 0);
    // Keeps the division below from meeting zero or a negative distance.
    if (d < 1) d = 1;
    float v = 2 * (0.1f * bb + 8) / d;
    // Below 0.1 the factor flattens out instead of dropping straight to zero; both forms give 0.1
    // at the join.
    if (v < 0.1f) v = 0.1f / (2 - 10 * v);
    if (v > 0.9f) v = 1 - 0.1f / (10 * v - 8);
    if (v > 0) {
        // Estimates pass r = 0 and take a fixed reduction, so they use no random number and give
        // the same answer each time. A real kick is halved one time in fifty instead.
        if (r == 0)
            v *= 0.975f;
        else if (R() % 50 == 0)
            v *= 0.5f;
    }
    return v;
}

float fg1(const pltype& k, int d) { return fgdist(k, fgbase(k)[0], d); }
float fg2(const pltype& k, int d, int r) { return fgaim(k, fgbase(k)[1], d, r); }
float fgboth(const pltype& k, int d, int r) {
    // One lookup serves both factors. The pointer leads into the shared cache, where a fifth
    // kicker may overwrite the last row, so it should not be kept.
    const short* b = fgbase(k);
    return fgdist(k, b[0], d) * fgaim(k, b[1], d, r);
}

}  // namespace

float fgpct1(int p, int d) { return fg1(PLAYERS[p], d); }
float fgpct2(int p, int d, int r) { return fg2(PLAYERS[p], d, r); }
float fgpct(int p, int d, int r) { return fgboth(PLAYERS[p], d, r); }
float fgpctslot(int tm, int slot, int d, int r) { return fgboth(sideplr(tm, slot), d, r); }

int get_fgk(int tm, int d) {
    const tmtype& team = TEAMS[tmnum[tm]];
    int top = 0, first = 0;
    float bestp = 0;
    // Among fit kickers with specialty bit 1 the best chance from this distance wins, and a tie
    // stays with the earlier slot. Without such a kicker the first fit one is taken, then the
    // general search.
    atposition(tm, POS_PK, [&](int s) {
        const int p = team.roster[s];
        if (PLAYERS[p].pos != POS_PK || !playOK(p)) return;
        if (!first) first = s;
        if (!(PLAYERS[p].spec & 0x01)) return;
        const float f = fgpct(p, d, 0);
        if (!top || f > bestp) {
            top = s;
            bestp = f;
        }
    });
    if (top) return top;
    if (first) return first;
    return kickerslot(tm, POS_PK);
}

int getret(int tm, int p) {
    const tmtype& team = TEAMS[tmnum[tm]];
    int slot = 0;
    const int want = team.ret[p];
    // ret holds a player number, not a slot, so the roster is searched for it. The search ends at
    // the match even if he cannot play, and slot 0 then leads to the fallbacks by position.
    if (want >= 0)
        for (int s = 1; s <= team.roster[0]; s++)
            if (team.roster[s] == want) {
                if (playOK(want)) slot = s;
                break;
            }
    if (!slot) slot = ghppos(tm, p == 2 ? POS_TB : POS_WR, 0);
    if (!slot) {
        const int order[4] = {p == 2 ? POS_WR : POS_TB, POS_CB, POS_SF, POS_FB};
        slot = substitute(tm, order, 4);
    }
    // Done before returning because the callers go on to read att for this slot.
    getatt(tm, 2, slot);
    markplayed(tm, slot);
    return slot;
}

void returner(int tm, int p, int ry) { plfat(tm, p, ry < 1 ? 2.5f : static_cast<float>(ry)); }

void startdrv(int tm) {
    const int side = tm;
    TO = 0;
    fixclock();
    if (ko == 7) {
        // side is the receiving team, so the kicker comes from the other one. Until the take-over
        // below, yd is measured from the kicking team's goal.
        const int k = 1 - side;
        const int kicker = kickerslot(k, POS_PK);
        pltype& kr = sideplr(k, kicker);
        yd = 35;
        logsnap(k, 30, 5, 0);
        markplayed(k, kicker);
        kickcredit(k, kicker, POS_PK);
        short* kb = kr.box;
        int distance;

        bool onside = false;
        // Positive when the kicking team trails. Within 8 points, with no timeouts and m = 1, an
        // onside kick is tried below 180 seconds; with two timeouts and m = 0, below 70.
        const int deficit = sc[side] - sc[k];
        if (deficit > 0 && q == 3) {
            const int m = packed_tens(TEAMS[tmnum[k]].level);
            const int n = tos[k];
            if (deficit <= 8)
                onside = t < 150 - 40 * n + 30 * m;
            else if (deficit <= 16)
                onside = m > 0 && t < 210 - 40 * n + 45 * m;
        }
        if (onside) {
            const int a4 = pattrib(&kr, 4, 2, 0);
            // A better a4 narrows the spread: 50 gives kicks of 10 to 20 yards, 100 or more gives
            // 10 to 15.
            const int w = a4 <= 100 ? 16 - a4 / 10 : 6;
            distance = R() % w + 10;
            yd += distance + kopn;
            // The kicking team recovers with a chance of (a4 + 100) in 1500, so 150 in 1500, or
            // one in ten, for a4 = 50. TO then makes drive skip the receiving side's snaps.
            const bool kept = R() % 1500 <= a4 + 99;
            if (kept) TO = 1;
            if (show) {
                startscrn(side);
                con_printf("%s kicks %d yard onside kick. ", surname(kr), distance);
                con_printf("Recovered by %s.\n", tname(kept ? k : side));
            }
        } else {
            distance = pattrib(&kr, 2, 2, 0) / 5 + 45 + R() % 15;
            yd += distance + kopn;
            int ret = getret(side, 1);
            if (R() % 400 <= pattrib(&kr, 4, 2, 0) + 99) ret = getret(side, 2);
            const short* A = att(side, ret);
            int r = 0;
            bool muff = false, fumble = false;
            if (yd < 100) {
                const int v = A[2] + 2 * A[0];
                // With a chance of v in 10000 the return goes all the way, as r = yd. An ordinary
                // return adds up to 5 yards, a part that grows with v and a third of the kick's
                // depth beyond 55; from yd = 95 that third is 13. The test on v / 10 avoids a
                // modulo by zero.
                if (v <= R() % 10000) {
                    r = R() % 6;
                    if (v / 10 > 0) r += R() % (v / 10);
                    if (yd > 55) r += (yd - 55) / 3;
                    r = std::min<int>(r, yd);
                } else {
                    r = yd;
                }
                if (R() % 12000 < 100 - A[3]) {
                    muff = true;
                    // A muffed kick brings no return yards and stays with the receiving team. The
                    // fumble test requires r < yd, so a scoring return cannot also be fumbled.
                    r = 0;
                } else if (r > 0 && r < yd) {
                    fumble = R() % 3000 < (50 - A[2] / 2) + R() % 51;
                }
                gbox[side][10] += r;
                yd -= r;
                t -= muff ? R() % 5 : r / 4 + R() % 5;
            }
            if (show) {
                startscrn(side);
                con_printf("%s kicks off %d yards to %s. ", surname(kr), distance,
                           sname(side, ret));
                if (yd >= 100)
                    con_print("Touchback.\n");
                else if (muff)
                    con_print("Fumbled and recovered, no return.\n");
                else if (fumble)
                    con_printf("Fumbled after %d yard return.", r);
                else if (yd <= 0)
                    con_print("Returned for touchdown!\n");
                else
                    con_printf("%d yard return.\n", r);
            }
            if (fumble) {
                sideplr(side, ret).box[7] += 1;
                if (R() % 2 == 0) {
                    if (show) con_print(" Recovered by receiving team.\n");
                } else {
                    TO = 1;
                    gbox[side][9] += 1;
                    if (show) con_print(" Recovered by kicking team.\n");
                }
            }
            returner(side, ret, r);
        }
        if (yd >= 100) {
            // 75 yards from the kicking team's goal, which the turn below makes the receiving
            // team's own 25.
            yd = 75;
            kb[3] += 1;
        }
        kopn = 0;
        rest(32);
        kb[9] += 1;
        kb[10] += distance;
        if (show && yd > 0) PAUSE();
    }
    // Take-over.
    yd = static_cast<short>(100 - yd);
    ko = 1;
    // The kick was returned to yd 0. TO keeps drive from running any snaps after the touchdown.
    if (yd == 100) {
        pause_control();
        td(side);
        TO = 1;
    }
    // Blowout flags.
    blow[0] = blow[1] = 0;
    for (int s = 0; s < 2; s++) {
        const int cb = TEAMS[tmnum[s]].coach;
        // A side that leads and one that does not use different digits of the coach value, and 0
        // switches the flag off. m is the game time left in half minutes. With t = 600 in the
        // second half m is 20, so v = 1 needs a margin of 46 and v = 2 one of 41.
        const int v = sc[s] > sc[1 - s] ? packed_tens(cb) : packed_hund(cb);
        if (v > 0 && q < 5) {
            const int m = t / 30 + (q == 1 ? 60 : 0);
            if (std::abs(sc[0] - sc[1]) >= m + 21 + (m * (2 - v)) / 4) blow[s] = 1;
        }
    }
    // Score pressure.
    const int lead = sc[side] - sc[1 - side];
    float s;
    if (lead > 24) s = 11.0f;
    else if (lead > 19) s = 8.5f;
    else if (lead > 16) s = 8.0f;
    else if (lead > 11) s = 5.5f;
    else if (lead > 8) s = 5.0f;
    else if (lead > 3) s = 2.5f;
    else if (lead > 0) s = 2.0f;
    else if (lead == 0) s = 0.0f;
    else if (lead >= -3) s = -2.0f;
    else if (lead >= -7) s = -2.5f;
    else if (lead >= -10) s = -6.0f;
    else if (lead >= -14) s = -6.5f;
    else if (lead >= -17) s = -10.0f;
    else if (lead >= -21) s = -10.5f;
    else s = -14.0f;
    // The lead's weight is spread over the seconds left in the game, with 1800 added in the first
    // half, and then scaled to a minute. A lead of 7 with 300 seconds left gives 2.5 / 300 * 60 =
    // 0.5. In overtime the weight is just clamped to the range -2 to 2.
    if (q == 3) {
        if (t > 0) s /= t;
    } else if (q == 1) {
        s /= t + 1800;
    }
    if (q < 5) s *= 60;
    ssit = std::clamp(s, -2.0f, 2.0f);
}

namespace {

// The two-minute warning; t0 the clock before the play's run-off.
[[gnu::cold]] [[gnu::noinline]] void twominute(short t0) {
    inbound = 0;
    TWO_MIN = false;
    // Gives back time that ran off past the warning: from 130 down to 95 the clock returns to 120,
    // while a play that itself ended at 118 stays there.
    t = std::min<short>(t0, 120);
    if (show) con_print("  Two-minute timeout\n");
    pause_control();
}

}  // namespace

void betweenplays(int tm) {
    const int side = tm;
    const short t0 = t;
    if (TO) {
        // The ball was lost, so down, distance and run-off no longer matter.
        ko = 6;
    } else if (ko > 4 || t0 <= 0) {
        // nothing more than the two-minute check
    } else if (foul) {
        // the penalty has set down and distance already
        if (show == 2 && (!running() || q >= 5)) PAUSE();
    } else {
        if (tg <= 0) {
            ko = 1;
            tg = 10;
        } else {
            ko += 1;
            // A failed fourth down counts as a stopped clock, so neither the decisions nor the
            // run-off below take effect.
            if (ko == 5) inbound = 2;
        }
        if (show == 2 && (!running() || q >= 5)) PAUSE();
        // The play itself reached the two-minute mark, so no one needs to spend a timeout or
        // spike. The second check at the end also catches a run-off that crosses 120.
        if (q < 5 && TWO_MIN && t <= 120) {
            runoff(NORMAL);  // the warning below sets the clock back
        } else if (q >= 5) {
            runoff(NORMAL);
        } else if (inbound == 1) {
            clockdecisions(side);
        } else {
            runoff(NORMAL);  // inbound -1: the clock runs without decisions
        }
    }
    if (q < 5 && TWO_MIN && t <= 120) [[unlikely]]
        twominute(t0);
}

void drive(int tm) {
    const int side = tm;
    NEXTPLAY = 0;
    for (short& o : NEXTOPT) o = 0;
    // The last kick already settled this possession, by a return touchdown or by the kicking team
    // getting the ball back. The flag is used up and the turn is skipped.
    if (TOTD) {
        TOTD = 0;
        return;
    }
    tg = 10;
    CURRQB = 0;
    startdrv(side);
    ptype = 1;
    if (TO) {
        if (ko != 7) ko = 6;
    } else {
        auto plays = [] { return ko <= 4 && (ptype == 1 || ptype == 2 || ptype == 5) && t > 0; };
        while (plays()) {
            kopn = 0;
            logsnap(side, yd, ko, tg);
            doplay(side, 0);
            // Kicks are not played out by the loop. Leaving before betweenplays keeps down, spot
            // and clock as they were for enddrv.
            if (ptype == 3 || ptype == 4) break;
            betweenplays(side);
            // The branches for a turnover or a penalty in betweenplays do not renew the distance,
            // so it is done here.
            if (tg <= 0) tg = 10;
            if (TD == 1) {
                td(side);
            } else if (TD == 2) {
                td(1 - side);
            } else if (SF) {
                // A safety gives the other side two points, and the free kick is then run through
                // the punt code by setting ptype to 4.
                sc[1 - side] += 2;
                ptype = 4;
                yd = 33;
            }
            if (show == 1 && plays()) PAUSE();
        }
        if (ko == 5) ko = 6;
    }
    if (ptype == 4 && SF) logsnap(side, yd, 6, 0);
    enddrv(side);
}

void enddrv(int tm) {
    const int side = tm;
    if (ptype == 3) {
        // The distance is the yards to the goal line plus 18, so from yd = 80 it is a 38-yard try.
        const int d = 118 - yd;
        const int k = get_fgk(side, d);
        pltype& kr = sideplr(side, k);
        markplayed(side, k);
        kickcredit(side, k, POS_PK);
        short* kb = kr.box;
        if (show) con_printf("  %s attempts %d yard field goal. ", surname(kr), d);
        kb[11] += d;
        kb[7] += 1;
        t -= R() % 3 + 4;
        rest(32);
        const int x = R() % 10000;
        const float p1 = fg1(kr, d);
        const float p2 = fg2(kr, d, 1);
        // One draw decides both success and the kind of miss. With p1 = 0.8 and p2 = 0.9, x below
        // 7200 is good, from there to 8000 the kick is wide, and above that it is short.
        if (x < p2 * (10000 * p1)) {
            sc[side] += 3;
            kb[8] += 1;
            if (show) con_print("Good!\n");
            ko = 7;
        } else {
            ko = 6;
            // The defense takes over at the spot of the kick, at worst at its own 20.
            yd = static_cast<short>(std::clamp(yd - 8, 1, 80));
            const int miss = x <= 10000 * p1 ? 2 + R() % 2 : 0;
            if (show) con_printf("%s.\n", badFG[miss]);
        }
    } else if (ptype == 4) {
        const int p = kickerslot(side, POS_PN);
        pltype& pn = sideplr(side, p);
        markplayed(side, p);
        kickcredit(side, p, POS_PN);
        short* pb = pn.box;
        int distance = pattrib(&pn, 2, 2, 0) / 6 + 25 + R() % 21;
        const bool shank = pattrib(&pn, 4, 2, 0) + 300 < R() % 400;
        if (shank) {
            // Drawn in two statements to fix their order, which a single expression would leave to
            // the compiler. The shank costs 10 to 30 yards.
            const int a = R();
            const int b = R();
            distance -= a % (b % 21 + 1) + 10;
        } else {
            pb[2] += 1;
        }
        pb[4] += yd;
        yd += distance;
        const int recv = 1 - side;
        const int ret = getret(recv, 0);
        const short* A = att(recv, ret);
        int r = 0;
        bool noreturn = false, muff = false, fumble = false, touchback = false, inside = false;
        if (yd < 100) {
            inside = true;
            // A shank rules out a return; otherwise one punt in three does, and a better value 4
            // of the punter adds to that.
            if (shank || R() % 3 == 0 || R() % 200 < pattrib(&pn, 4, 2, 0)) {
                noreturn = true;
            } else {
                const int v = A[2] + 2 * A[0];
                if (R() % 10000 < v) {
                    r = yd;
                } else {
                    const int w = std::max(1, v / 8 + 1);
                    r = R() % 6;
                    const int a = R();
                    const int b = R();
                    r += a % (b % w + 6);
                    r = std::min<int>(r, yd);
                }
                if (R() % 6000 < 150 - A[3]) {
                    muff = true;
                    r = 0;
                } else if (r > 0 && r < yd) {
                    fumble = R() % 3000 < (50 - A[2]) + R() % 51;
                }
            }
        } else if (R() % 100 < pattrib(&pn, 4, 2, 0)) {
            const int spot = 85 + R() % 11;
            distance -= yd - spot;
            yd = static_cast<short>(spot);
            inside = true;
            noreturn = true;
        } else {
            touchback = true;
        }
        gbox[recv][10] += r;
        t -= R() % 3 + 4 + (inside && !noreturn ? r / 4 : 0);
        rest(32);
        if (show) {
            if (SF)
                con_printf("  %s kicks %d yards to %s. ", surname(pn), distance + 13,
                           sname(recv, ret));
            else
                con_printf("  %s punts %d yards to %s. ", surname(pn), distance,
                           sname(recv, ret));
            if (muff)
                con_print("Fumbled.");
            else if (touchback)
                con_print("Touchback.\n");
            else if (noreturn)
                con_print("No return.\n");
            else if (fumble)
                con_printf("Fumbled after %d yard return.", r);
            else if (r >= yd)
                con_print("Returned for touchdown!\n");
            else
                con_printf("%d yard return.\n", r);
        }
        pb[5] += 1;
        pb[6] += distance;
        if (!touchback) {
            // Counted before the return is taken off, so it is the kick's landing spot that
            // matters.
            if (yd >= 80) pb[0] += 1;
            yd -= r;
        } else {
            yd = 80;
            pb[1] += 1;
        }
        ko = 6;
        if (muff || fumble) {
            sideplr(recv, ret).box[7] += 1;
            // The kicking team gets a fumbled return half the time and a muffed catch one time in
            // three.
            const bool kept = fumble ? R() % 2 == 1 : R() % 3 == 0;
            if (kept) {
                gbox[recv][9] += 1;
                if (show) con_print(" Recovered by kicking team.\n");
                // The receiving side's next drive is skipped by TOTD. yd is turned here because
                // the kicking side's own startdrv will turn it once more: 60 becomes 40 and then
                // 60 again.
                TOTD = 1;
                ko = 1;
                yd = static_cast<short>(100 - yd);
            } else if (show) {
                con_print(" Recovered by receiving team.\n");
            }
        }
        returner(recv, ret, r);
    }
    // Reached when a punt is returned the whole way. The points go to the receiving side, and TOTD
    // uses up its next possession.
    if (yd <= 0) {
        pause_control();
        td(1 - side);
        TOTD = 1;
        yd = static_cast<short>(100 - yd);
    }
    if (show) {
        showscore(side);
        PAUSE();
    }
}

void OT5drive(int tm) {
    const int side = tm;
    NEXTPLAY = 0;
    for (short& o : NEXTOPT) o = 0;
    CURRQB = 0;
    // startdrv is not called in this kind of overtime, so the clock check, the blowout flags and
    // the score pressure are set here.
    fixclock();
    if (show) {
        con_clear();
        header();
        con_printf("overtime %d.\n", nOT);
        con_printf("%s: %d, %s: %d\n", tname(1), sc[1], tname(0), sc[0]);
    }
    blow[0] = blow[1] = 0;
    ssit = 0.0f;
    // Six points come off before td(side), so the score changes just by what td adds beyond six.
    sc[side] -= 6;
    td(side);
    if (show) {
        PAUSE();
        showscore(side);
        PAUSE();
    }
}
