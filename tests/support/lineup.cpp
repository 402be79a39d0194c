/*
 * Sets up a two-team league, writes the calls of both sides directly into called and dcalled, and
 * reads back who is on the field. lineup_league comes first, then the calls, and the on-field
 * lists are useful once om and dm have been filled from them.
 */
#include "support/lineup.h"

#include <gtest/gtest.h>

#include <string>

#include "base/globals.h"
#include "football/base/playfile.h"
#include "football/gamestate.h"
#include "support/games.h"

void lineup_league() {
    game_league(2);
    std::string err;
    // game_league just prints a failed read; reading again lets the test fail. ASSERT_TRUE leaves
    // only this function, so the calling test still runs on.
    const bool ok = read_playfile(TORVANE_SOURCE_DIR "/data/plays", err);
    ASSERT_TRUE(ok) << err;
    game_state(0, 1);
    for (int s = 0; s < 2; s++)
        for (int k = 0; k < 14; k++) BENCH[s][k] = SIDES[s][k] = 0;
}

void call_offense(int set, int strength, int te, int kind, int c1, int r1, int c2, int r2, int c3,
                  int r3) {
    // Kinds from 10 up count as passes: kind 10 stores 1 in called[4] and sets ptype 2, while kind
    // 4 stores 0 and sets ptype 1.
    const short c[12] = {3, static_cast<short>(set), static_cast<short>(strength), static_cast<short>(te),
                         static_cast<short>(kind >= 10 ? 1 : 0), static_cast<short>(kind),
                         static_cast<short>(c1), static_cast<short>(r1), static_cast<short>(c2),
                         static_cast<short>(r2), static_cast<short>(c3), static_cast<short>(r3)};
    for (int i = 0; i < 12; i++) called[i] = c[i];
    ptype = static_cast<short>(kind >= 10 ? 2 : 1);
}

void call_defense(std::array<int, 6> counts, int front, int cover, int b1, int b2, int b3, int drop,
                  int key, int stunt) {
    for (int d = 0; d < 6; d++) dcalled[d] = static_cast<short>(counts[static_cast<size_t>(d)]);
    dcalled[6] = static_cast<short>(front);
    dcalled[7] = static_cast<short>(cover);
    // The key is stored ahead of the blitzers, although it follows them in the parameter list.
    dcalled[8] = static_cast<short>(key);
    dcalled[9] = static_cast<short>(b1);
    dcalled[10] = static_cast<short>(b2);
    dcalled[11] = static_cast<short>(b3);
    dcalled[12] = static_cast<short>(drop);
    dcalled[13] = static_cast<short>(stunt);
}

std::vector<int> offense_on_field() {
    std::vector<int> v;
    for (int g = 0; g < 3; g++)
        for (int e = 0; e < nom[g]; e++) v.push_back(om[g][e][0]);
    return v;
}

std::vector<int> defense_on_field() {
    std::vector<int> v;
    for (int g = 0; g < 4; g++)
        for (int e = 0; e < ndm[g]; e++) v.push_back(dm[g][e][0]);
    return v;
}

int nth_at(int side, int pos, int n) {
    const tmtype& tm = TEAMS[tmnum[side]];
    // n drops only on a position match: n = 2 passes over the first and returns the second.
    // Indexes start at 1, which leaves 0 free for "none".
    for (int s = 1; s <= tm.roster[0]; s++)
        if (PLAYERS[tm.roster[s]].pos == pos && --n == 0) return s;
    return 0;
}
