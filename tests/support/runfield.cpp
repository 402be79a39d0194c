#include "support/runfield.h"

#include <cstring>

#include "base/globals.h"
#include "football/gamestate.h"
#include "support/passfield.h"

namespace {

void put_o(int g, int slot, int x, int as) {
    short* e = om[g][nom[g]++];
    e[0] = static_cast<short>(slot);
    e[1] = static_cast<short>(as);
    e[2] = static_cast<short>(x);
}

void put_d(int g, int slot, int x, int duty) {
    short* e = dm[g][ndm[g]++];
    e[0] = static_cast<short>(slot);
    e[1] = static_cast<short>(x);
    e[2] = static_cast<short>(duty);
    e[3] = PLAYERS[slotplr(1, slot)].pos;
}

}  // namespace

int add_defender(int g, int pos, int n, int x, int duty, int v) {
    const int s = slot_at(1, pos, n);
    put_d(g, s, x, duty);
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
    yd = 30;
    ko = 1;
    tg = 10;
    t = 1800;
    def = 0;
    inbound = 1;
}

void run_field(int off, int dfn, int kind, int hole) {
    std::memset(om, 0, sizeof om);
    std::memset(dm, 0, sizeof dm);
    std::memset(nom, 0, sizeof nom);
    std::memset(ndm, 0, sizeof ndm);
    put_o(0, slot_at(0, POS_OT, 1), -6, 0);
    put_o(0, slot_at(0, POS_OG, 1), -3, 0);
    put_o(0, slot_at(0, POS_C, 1), 0, 0);
    put_o(0, slot_at(0, POS_OG, 2), 3, 0);
    put_o(0, slot_at(0, POS_OT, 2), 6, 0);
    put_o(1, slot_at(0, POS_WR, 1), -20, 0);
    put_o(1, slot_at(0, POS_TE, 1), -9, 0);
    put_o(1, slot_at(0, POS_WR, 2), 20, 0);
    put_o(2, slot_at(0, POS_QB, 1), 0, 0);
    put_o(2, slot_at(0, POS_FB, 1), 0, 0);
    put_o(2, slot_at(0, POS_TB, 1), 0, hole + 1);
    SWR = 1;
    WWR = 1;
    CURRQB = om[2][0][0];
    const short call[12] = {1, 4, 0, 1, 0, static_cast<short>(kind), 11, static_cast<short>(hole),
                            0, 0, 0, 0};
    std::memcpy(called, call, sizeof called);

    put_d(0, slot_at(1, POS_DE, 1), -6, 0);
    put_d(0, slot_at(1, POS_DT, 1), -3, 0);
    put_d(0, slot_at(1, POS_DT, 2), 3, 0);
    put_d(0, slot_at(1, POS_DE, 2), 6, 0);
    put_d(2, slot_at(1, POS_CB, 1), -20, 2);
    put_d(2, slot_at(1, POS_OLB, 1), -5, 2);
    put_d(2, slot_at(1, POS_ILB, 1), 0, 2);
    put_d(2, slot_at(1, POS_OLB, 2), 5, 2);
    put_d(2, slot_at(1, POS_CB, 2), 20, 2);
    put_d(3, slot_at(1, POS_SF, 1), -15, 3);
    put_d(3, slot_at(1, POS_SF, 2), 15, 3);
    std::memcpy(dm[4], dm[3], sizeof dm[3]);
    ndm[4] = ndm[3];
    const short dcall[14] = {2, 2, 1, 2, 2, 2, 0, 6, 0, 0, 0, 0, 0, 0};
    std::memcpy(dcalled, dcall, sizeof dcalled);
    for (short& m : mcover) m = -1;
    std::memset(mzone, 0, sizeof mzone);
    wrkey = 1;
    wrside = 1;

    for (int g = 0; g < 3; g++)
        for (int e = 0; e < nom[g]; e++) set_att(0, om[g][e][0], off);
    for (int g = 0; g < 4; g++)
        for (int e = 0; e < ndm[g]; e++) set_att(1, dm[g][e][0], dfn);

    q = 1;
    oform = dform = 0;
    osit = dsit = 0;
    ptype = 1;
    USEPP = 1;
    pp = 0;
    FAKE = HAIL = 0;
    ILLEGALD = 0;
    timeo = 0;
    show = 0;
    exhgame = 1;
    stgap = -1;
    next_run();
}
