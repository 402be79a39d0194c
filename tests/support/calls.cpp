/*
 * Builds plays, packages and a game state for play-calling. The plays go into a team's block of
 * pkglist, while the settings go into the option rows of TEAMS. The game setup writes those rows
 * before seeding opeff, because the seeding reads them through tmnum.
 */
#include "support/calls.h"

#include <cstdio>
#include <cstdlib>

#include "base/globals.h"
#include "football/base/playfile.h"
#include "football/gamestate.h"
#include "football/playbook.h"
#include "football/playsel.h"
#include "support/games.h"

PlayBytes run_play(int code, int hole, int kind) {
    return {25, 0, kind, code, hole, 0, 0, 0, 0, 242, 26, 255, 15};
}

PlayBytes pass_play(int c1, int r1, int c2, int r2, int c3, int r3, int kind) {
    return {25, 0, kind, c1, r1, c2, r2, c3, r3, 242, 26, 255, 15};
}

int own_package(int team, int j, std::array<int, 4> f, const std::vector<PlayBytes>& plays,
                const char* name) {
    pkgtype& k = pkglist[team * TEAM_PKGS + j];
    // The old play table is released here, so k.p must be null or heap memory. The zeroed table
    // made below has one spare entry, so even an empty list allocates something.
    std::free(k.p);
    std::snprintf(k.n, sizeof k.n, "%s", name);
    for (int i = 0; i < 4; i++) k.f[i] = static_cast<byte>(f[static_cast<size_t>(i)]);
    k.np = static_cast<byte>(plays.size());
    k.p = static_cast<playtype*>(std::calloc(plays.size() + 1, sizeof(playtype)));
    for (size_t i = 0; i < plays.size(); i++)
        for (int b = 0; b < 13; b++) k.p[i][b] = static_cast<byte>(plays[i][static_cast<size_t>(b)]);
    return team * TEAM_PKGS + j;
}

void newleague_sits(tmtype& tm) {
    for (int s = 0; s < 6; s++) {
        tm.sits[s][0] = 2;
        tm.sits[s][1] = 2;
        tm.sits[s][2] = 183;
        for (int b = 3; b < 16; b++) tm.sits[s][b] = 122;
    }
}

void seed_learning() {
    for (int side = 0; side < 2; side++)
        for (int s = 0; s < 6; s++)
            for (int k = 0; k < 12; k++) {
                // Each pair divides back to a level: option 3 is stored as 12 and 4, while the
                // second pair, 8 and 4, gives 2.
                opeff[side][s][k][0][0] = static_cast<short>(4 * oopt(TEAMS[tmnum[side]].sits[s], 2 * k));
                opeff[side][s][k][0][1] = 4;
                opeff[side][s][k][1][0] = 8;
                opeff[side][s][k][1][1] = 4;
            }
}

void set_option(int team, int s, int i, int x) {
    // One byte packs three options as x0 + 10*x1 + 50*x2, so 122 means 2, 2, 2. Setting i = 4 to 3
    // changes byte 8 from 122 to 2 + 30 + 100 = 132.
    byte& b = TEAMS[team].sits[s][7 + i / 3];
    switch (i % 3) {
        case 0: b = static_cast<byte>(x + 10 * (b / 10)); break;
        case 1: b = static_cast<byte>(b % 10 + 10 * x + 50 * (b / 50)); break;
        default: b = static_cast<byte>(b % 50 + 50 * x); break;
    }
}

void calling_game() {
    game_league(3);
    for (int team = 0; team < 3; team++) {
        tmtype& tm = TEAMS[team];
        newleague_sits(tm);
        tm.off = 123;
        tm.def = 123;
        tm.level = 23;
        tm.fake = 122;
        tm.misc = 122;
    }
    game_state(0, 1);
    fixpbs(0);
    fixpbs(1);
    fixforms();
    resetRNDM();
    seed_learning();
    q = 1;
    t = 1500;
    ko = 1;
    tg = 10;
    yd = 30;
    sc[0] = sc[1] = 0;
    ssit = 0;
}
