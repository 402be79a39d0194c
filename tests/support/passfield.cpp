#include "support/passfield.h"

#include <cstring>

#include "base/globals.h"
#include "football/gamestate.h"
#include "support/games.h"

void pass_league() {
    game_league(2, 60, 220);
    game_state(0, 1);
}

int slot_at(int side, int pos, int n) {
    const tmtype& tm = TEAMS[tmnum[side]];
    for (int i = 1; i <= tm.roster[0]; i++)
        if (PLAYERS[tm.roster[i]].pos == pos && --n == 0) return i;
    return 0;
}

void set_att(int side, int slot, int v) {
    short* A = ATT[gidx(side, slot)];
    for (int k = 0; k < 7; k++) A[k] = static_cast<short>(v);
    A[7] = 0;
}

void set_att(int side, int slot, int k, int v) { ATT[gidx(side, slot)][k] = static_cast<short>(v); }

int oline_slot(int e) { return om[0][e][0]; }
int rusher_slot(int e) { return dm[0][e][0]; }

void clear_play() {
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

void pass_field(int off, int dfn, Cover c, bool keep) {
    std::memset(om, 0, sizeof om);
    std::memset(dm, 0, sizeof dm);
    std::memset(nom, 0, sizeof nom);
    std::memset(ndm, 0, sizeof ndm);
    auto put_o = [](int g, int slot, int x, int as) {
        short* e = om[g][nom[g]++];
        e[0] = static_cast<short>(slot);
        e[1] = static_cast<short>(as);
        e[2] = static_cast<short>(x);
    };
    put_o(0, slot_at(0, POS_OT, 1), -6, 0);
    put_o(0, slot_at(0, POS_OG, 1), -3, 0);
    put_o(0, slot_at(0, POS_C, 1), 0, 0);
    put_o(0, slot_at(0, POS_OG, 2), 3, 0);
    put_o(0, slot_at(0, POS_OT, 2), 6, 0);
    put_o(1, slot_at(0, POS_WR, 1), -20, 6);
    put_o(1, slot_at(0, POS_WR, 2), -16, 9);
    put_o(1, slot_at(0, POS_TE, 1), -9, 7);
    put_o(1, slot_at(0, POS_WR, 3), 20, 0);
    put_o(2, slot_at(0, POS_QB, 1), 0, 0);
    put_o(2, slot_at(0, POS_TB, 1), 0, 0);
    SWR = 2;
    WWR = 1;
    CURRQB = om[2][0][0];
    static const short call[12] = {3, 1, 1, 1, 1, 10, 31, 5, 32, 8, 41, 6};
    std::memcpy(called, call, sizeof called);

    auto put_d = [](int g, int slot, int x, int duty) {
        short* e = dm[g][ndm[g]++];
        e[0] = static_cast<short>(slot);
        e[1] = static_cast<short>(x);
        e[2] = static_cast<short>(duty);
        e[3] = PLAYERS[slotplr(1, slot)].pos;
    };
    put_d(0, slot_at(1, POS_DE, 1), -7, 0);
    put_d(0, slot_at(1, POS_DT, 1), -2, 0);
    put_d(0, slot_at(1, POS_DT, 2), 2, 0);
    put_d(0, slot_at(1, POS_DE, 2), 7, 0);
    put_d(2, slot_at(1, POS_CB, 1), -20, 2);
    put_d(2, slot_at(1, POS_OLB, 1), -9, 2);
    put_d(2, slot_at(1, POS_ILB, 1), 0, 2);
    put_d(2, slot_at(1, POS_OLB, 2), 9, 2);
    put_d(2, slot_at(1, POS_CB, 2), 20, 2);
    put_d(3, slot_at(1, POS_SF, 1), -15, 3);
    put_d(3, slot_at(1, POS_SF, 2), 15, 3);
    std::memcpy(dm[4], dm[3], sizeof dm[3]);
    ndm[4] = ndm[3];
    static const short dcall[14] = {2, 2, 1, 2, 2, 2, 2, 6, 0, 0, 0, 0, 0, 0};
    std::memcpy(dcalled, dcall, sizeof dcalled);
    for (short& m : mcover) m = -1;
    std::memset(mzone, 0, sizeof mzone);
    if (c == Cover::Man) {
        dcalled[7] = 2;
        for (int r = 0; r < 5; r++) mcover[r] = static_cast<short>(r);
    } else if (c == Cover::Zone) {
        mzone[0] = 5;
        for (int k = 1; k <= 5; k++) mzone[k] = static_cast<short>(k - 1);
    } else {
        // Nobody covers anybody: the back seven are not on the field.
        dcalled[7] = 2;
        ndm[2] = ndm[3] = ndm[4] = 0;
    }
    rcvnum[0] = 0;
    rcvnum[1] = 1;
    rcvnum[2] = 2;
    wrkey = 1;
    wrside = 1;

    for (int g = 0; g < 3; g++)
        for (int e = 0; e < nom[g]; e++) set_att(0, om[g][e][0], off);
    for (int g = 0; g < 4; g++)
        for (int e = 0; e < ndm[g]; e++) set_att(1, dm[g][e][0], dfn);

    yd = 30;
    ko = 1;
    tg = 10;
    q = 1;
    t = 1800;
    oform = dform = 0;
    osit = dsit = 0;
    ptype = 2;
    USEPP = 1;
    pp = 0;
    FAKE = HAIL = 0;
    ILLEGALD = 0;
    timeo = 0;
    show = 0;
    exhgame = 1;
    def = 0;
    if (!keep) {
        std::memset(ostats[0][0], 0, sizeof ostats[0][0]);
        std::memset(dstats[1][0], 0, sizeof dstats[1][0]);
        std::memset(sacks, 0, sizeof sacks);
    }
    clear_play();
}
