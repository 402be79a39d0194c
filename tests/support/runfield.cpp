/*
 * Lays out a run play and resets what a snap changes. run_field builds everything and ends in
 * next_run, which alone is enough between later snaps. set_line and add_defender belong after
 * run_field, which would overwrite their work.
 */
#include "support/runfield.h"

#include <cstring>

#include "base/globals.h"
#include "football/gamestate.h"

int add_defender(int g, int pos, int n, int x, int duty, int v) {
    const int s = slot_at(1, pos, n);
    put_def(g, s, x, duty);
    // Needed here because field_atts in run_field reached only the players then on the field.
    set_att(1, s, v);
    PPBOX[1][s][13] = 1;
    return s;
}

void set_line(int off, int dfn) {
    for (int e = 0; e < nom[0]; e++) set_att(0, om[0][e][0], off);
    for (int e = 0; e < ndm[0]; e++) set_att(1, dm[0][e][0], dfn);
}

void next_run() {
    clear_play();
    std::memset(ostats[0][0], 0, sizeof ostats[0][0]);
    first_and_ten();
    inbound = 1;
}

void run_field(int off, int dfn, int kind, int hole) {
    clear_field();
    put_oline();
    put_off(1, slot_at(0, POS_WR, 1), -20, 0);
    put_off(1, slot_at(0, POS_TE, 1), -9, 0);
    put_off(1, slot_at(0, POS_WR, 2), 20, 0);
    put_off(2, slot_at(0, POS_QB, 1), 0, 0);
    put_off(2, slot_at(0, POS_FB, 1), 0, 0);
    // Stored one higher than the hole, so hole 0 gives 1 and differs from the 0 of the other
    // backs; called[7] keeps the plain number.
    put_off(2, slot_at(0, POS_TB, 1), 0, hole + 1);
    SWR = 1;
    WWR = 1;
    CURRQB = om[2][0][0];
    const short call[12] = {1, 4, 0, 1, 0, static_cast<short>(kind), 11, static_cast<short>(hole),
                            0, 0, 0, 0};
    std::memcpy(called, call, sizeof called);

    put_front(3, 6);
    put_back_seven(5);
    const short dcall[14] = {2, 2, 1, 2, 2, 2, 0, 6, 0, 0, 0, 0, 0, 0};
    std::memcpy(dcalled, dcall, sizeof dcalled);
    clear_coverage();

    field_atts(off, dfn);
    play_setting(1);
    stgap = -1;
    next_run();
}
