/*
 * Lines up players by hand in the global tables om and dm so that a single play can be tested
 * without play calling. Offense is side 0 and defense side 1, and each placement appends a row to
 * a group and raises its count in nom or ndm. The order is clear_field, then the placements, then
 * clear_play and field_atts, because those two walk the rows already placed. Players are named by
 * roster slot, which slot_at finds from a position.
 */
#include "support/field.h"

#include <cstring>

#include "base/globals.h"
#include "football/gamestate.h"

int slot_at(int side, int pos, int n) {
    const tmtype& tm = TEAMS[tmnum[side]];
    // The && lets n drop only on a player of the right position, so n = 2 passes over the first
    // match and returns the second. Slots count from 1, which leaves 0 free to mean that the team
    // has fewer than n.
    for (int i = 1; i <= tm.roster[0]; i++)
        if (PLAYERS[tm.roster[i]].pos == pos && --n == 0) return i;
    return 0;
}

void set_att(int side, int slot, int v) {
    short* A = ATT[gidx(side, slot)];
    for (int k = 0; k < 7; k++) A[k] = static_cast<short>(v);
    // The eighth entry is zeroed whatever v is; the overload below can set it separately.
    A[7] = 0;
}

void set_att(int side, int slot, int k, int v) { ATT[gidx(side, slot)][k] = static_cast<short>(v); }

int oline_slot(int e) { return om[0][e][0]; }
int rusher_slot(int e) { return dm[0][e][0]; }

void clear_play() {
    // The wipe must come before the marks, since entry 13 lies in the same table. Anyone placed
    // after this call stays unmarked.
    std::memset(PPBOX, 0, sizeof PPBOX);
    std::memset(PTBOX, 0, sizeof PTBOX);
    for (int g = 0; g < 3; g++)
        for (int e = 0; e < nom[g]; e++) PPBOX[0][om[g][e][0]][13] = 1;
    for (int g = 0; g < 4; g++)
        for (int e = 0; e < ndm[g]; e++) PPBOX[1][dm[g][e][0]][13] = 1;
    SF = TD = TO = INT = LOSS = TOTD = 0;
    foul = nfoul = fouldead = injp = 0;
    gain = 0;
    NBT = 0;
    inbound = 0;
}

void clear_field() {
    std::memset(om, 0, sizeof om);
    std::memset(dm, 0, sizeof dm);
    // The counts have to go along with the rows, because put_off and put_def use them as the next
    // free index.
    std::memset(nom, 0, sizeof nom);
    std::memset(ndm, 0, sizeof ndm);
}

void put_off(int g, int slot, int x, int as) {
    // Offensive rows hold the assignment before x, while defensive rows hold x before the duty, so
    // the two can't be read alike.
    short* e = om[g][nom[g]++];
    e[0] = static_cast<short>(slot);
    e[1] = static_cast<short>(as);
    e[2] = static_cast<short>(x);
}

void put_def(int g, int slot, int x, int duty) {
    short* e = dm[g][ndm[g]++];
    e[0] = static_cast<short>(slot);
    e[1] = static_cast<short>(x);
    e[2] = static_cast<short>(duty);
    e[3] = PLAYERS[slotplr(1, slot)].pos;
}

// The line is placed from left to right, three units apart around the center at 0. In an empty
// group he becomes row 2, so oline_slot(2) finds him.
void put_oline() {
    put_off(0, slot_at(0, POS_OT, 1), -6, 0);
    put_off(0, slot_at(0, POS_OG, 1), -3, 0);
    put_off(0, slot_at(0, POS_C, 1), 0, 0);
    put_off(0, slot_at(0, POS_OG, 2), 3, 0);
    put_off(0, slot_at(0, POS_OT, 2), 6, 0);
}

// With end wider than tackle the rows run from left to right, which makes rusher_slot(0) and
// rusher_slot(3) the ends.
void put_front(int tackle, int end) {
    put_def(0, slot_at(1, POS_DE, 1), -end, 0);
    put_def(0, slot_at(1, POS_DT, 1), -tackle, 0);
    put_def(0, slot_at(1, POS_DT, 2), tackle, 0);
    put_def(0, slot_at(1, POS_DE, 2), end, 0);
}

void put_back_seven(int olb) {
    put_def(2, slot_at(1, POS_CB, 1), -20, 2);
    put_def(2, slot_at(1, POS_OLB, 1), -olb, 2);
    put_def(2, slot_at(1, POS_ILB, 1), 0, 2);
    put_def(2, slot_at(1, POS_OLB, 2), olb, 2);
    put_def(2, slot_at(1, POS_CB, 2), 20, 2);
    put_def(3, slot_at(1, POS_SF, 1), -15, 3);
    put_def(3, slot_at(1, POS_SF, 2), 15, 3);
    // Group 4 becomes a copy of the safeties in group 3, replacing what it held. A safety added to
    // group 3 later won't appear in it.
    std::memcpy(dm[4], dm[3], sizeof dm[3]);
    ndm[4] = ndm[3];
}

void clear_coverage() {
    for (short& m : mcover) m = -1;
    std::memset(mzone, 0, sizeof mzone);
    wrkey = 1;
    wrside = 1;
}

// Group 4 is left out; after put_back_seven it just repeats the players of group 3.
void field_atts(int off, int dfn) {
    for (int g = 0; g < 3; g++)
        for (int e = 0; e < nom[g]; e++) set_att(0, om[g][e][0], off);
    for (int g = 0; g < 4; g++)
        for (int e = 0; e < ndm[g]; e++) set_att(1, dm[g][e][0], dfn);
}

void first_and_ten() {
    yd = 30;
    ko = 1;
    tg = 10;
    t = 1800;
    def = 0;
}

// Down, distance, field position and clock are not touched here; first_and_ten sets those, so a
// test that needs both calls both.
void play_setting(int type) {
    q = 1;
    oform = dform = 0;
    osit = dsit = 0;
    ptype = static_cast<short>(type);
    USEPP = 1;
    pp = 0;
    FAKE = HAIL = 0;
    ILLEGALD = 0;
    timeo = 0;
    show = 0;
    exhgame = 1;
}
