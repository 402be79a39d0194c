/*
 * Lays out a pass play in the global field, call and coverage tables, then sets the situation
 * around it. pass_league must run first; pass_field may then be repeated, since it clears the
 * field before filling it.
 */
#include "support/passfield.h"

#include <cstring>

#include "base/globals.h"
#include "football/gamestate.h"
#include "support/games.h"

void pass_league() {
    game_league(2, 60, 220);
    game_state(0, 1);
}

void pass_field(int off, int dfn, Cover c, bool keep) {
    clear_field();
    put_oline();
    put_off(1, slot_at(0, POS_WR, 1), -20, 6);
    put_off(1, slot_at(0, POS_WR, 2), -16, 9);
    put_off(1, slot_at(0, POS_TE, 1), -9, 7);
    put_off(1, slot_at(0, POS_WR, 3), 20, 0);
    put_off(2, slot_at(0, POS_QB, 1), 0, 0);
    put_off(2, slot_at(0, POS_TB, 1), 0, 0);
    SWR = 2;
    WWR = 1;
    // Read from om, so the quarterback has to be the first player put in group 2.
    CURRQB = om[2][0][0];
    static const short call[12] = {3, 1, 1, 1, 1, 10, 31, 5, 32, 8, 41, 6};
    std::memcpy(called, call, sizeof called);

    put_front(2, 7);
    put_back_seven(9);
    static const short dcall[14] = {2, 2, 1, 2, 2, 2, 2, 6, 0, 0, 0, 0, 0, 0};
    std::memcpy(dcalled, dcall, sizeof dcalled);
    clear_coverage();
    // Must follow clear_coverage, which would undo it. Zone keeps the 6 from dcall; the other two
    // replace it with 2.
    if (c == Cover::Man) {
        dcalled[7] = 2;
        for (int r = 0; r < 5; r++) mcover[r] = static_cast<short>(r);
    } else if (c == Cover::Zone) {
        mzone[0] = 5;
        for (int k = 1; k <= 5; k++) mzone[k] = static_cast<short>(k - 1);
    } else {
        // Nobody covers anybody: the back seven are not on the field.
        dcalled[7] = 2;
        // Zero counts are enough to take them off; their entries stay in dm.
        ndm[2] = ndm[3] = ndm[4] = 0;
    }
    rcvnum[0] = 0;
    rcvnum[1] = 1;
    rcvnum[2] = 2;

    field_atts(off, dfn);
    first_and_ten();
    play_setting(2);
    // With keep set, these totals carry over from one call to the next.
    if (!keep) {
        std::memset(ostats[0][0], 0, sizeof ostats[0][0]);
        std::memset(dstats[1][0], 0, sizeof dstats[1][0]);
        std::memset(sacks, 0, sizeof sacks);
    }
    clear_play();
}
