/*
 * Builds leagues and players by writing straight into the global tables. tiny_league comes first,
 * because the tables the other functions fill exist only after it; norms and names follow, then
 * players are written into slots, rated and put on rosters. The caller chooses the player slots,
 * so ranges given to separate calls must not overlap.
 */
#include "support/fixtures.h"

#include <cstdio>
#include <cstring>

#include "base/attrib.h"
#include "base/globals.h"

void tiny_league(int teams, int players, int clen) {
    NTEAMS = TNTEAMS = static_cast<short>(teams);
    NPLAYERS = static_cast<short>(players);
    NDIVS = 1;
    CLEN = static_cast<short>(clen);
    // The sizes must be set before this call, since the tables are allocated for them.
    initmem();
}

void make_player(pltype& pl, int pos, int age, int attr, int dev) {
    // Clearing the whole record makes every field not set below zero, so a used slot can be filled
    // again without leftovers.
    std::memset(&pl, 0, sizeof pl);
    std::snprintf(pl.name, sizeof pl.name, "A.Test");
    for (int i = 0; i < NATTR; i++) {
        pl.attrib[i] = static_cast<byte>(attr);
        pl.yattrib[i] = static_cast<byte>(dev);
    }
    pl.pos = static_cast<byte>(pos);
    pl.age = static_cast<byte>(age);
    pl.attrn1 = 50;
    pl.fname = 0;
}

int make_player(int p, int pos, int age, int attr, int dev) {
    make_player(PLAYERS[p], pos, age, attr, dev);
    return p;
}

void fixed_norms() {
    static const float table[16][3][2] = {
        {{0, 6.44901f}, {0.112089f, 1.57438f}, {0.212193f, 1.5709f}},
        {{0, 9.24849f}, {0.108746f, 1.62278f}, {0.200482f, 1.66266f}},
        {{0, 9.24849f}, {0.09124f, 1.93415f}, {0.169647f, 1.96487f}},
        {{0, 9.24849f}, {0.103603f, 1.70333f}, {0.193683f, 1.72102f}},
        {{0, 9.24849f}, {0.087723f, 2.01169f}, {0.164927f, 2.0211f}},
        {{0, 9.24849f}, {0.117144f, 1.50644f}, {0.21559f, 1.54615f}},
        {{0, 9.24849f}, {0.117144f, 1.50644f}, {0.21559f, 1.54615f}},
        {{0, 9.24849f}, {0.117144f, 1.50644f}, {0.21559f, 1.54615f}},
        {{0, 30.944f}, {0.111623f, 1.58095f}, {0.204218f, 1.63224f}},
        {{0, 30.944f}, {0.11488f, 1.53613f}, {0.210765f, 1.58154f}},
        {{0, 30.944f}, {0.092896f, 1.89965f}, {0.171798f, 1.94026f}},
        {{0, 30.944f}, {0.092545f, 1.90687f}, {0.171523f, 1.94337f}},
        {{0, 30.944f}, {0.104027f, 1.6964f}, {0.1913f, 1.74247f}},
        {{0, 30.944f}, {0.103897f, 1.69852f}, {0.190876f, 1.74634f}},
        {{0, 9.76699f}, {0.129561f, 1.36206f}, {0.238381f, 1.39832f}},
        {{0, 11.7667f}, {0.125679f, 1.40414f}, {0.23589f, 1.41309f}},
    };
    // The byte count comes from NORMS, so the local table must keep the same element type and
    // dimensions.
    std::memcpy(NORMS, table, sizeof NORMS);
}

const char* const TEST_NAMES[] = {"Adams", "Baker", "Carter", "Dawson", "Ellis", "Fischer",
                                  "Grant", "Hughes", "Ivanov", "Jackson", "Kowalczyk"};
const int NTEST_NAMES = sizeof TEST_NAMES / sizeof TEST_NAMES[0];

void test_names() {
    // Static because NAMES still points here after the function returns.
    static pntype names[sizeof TEST_NAMES / sizeof TEST_NAMES[0]];
    for (int i = 0; i < NTEST_NAMES; i++)
        std::snprintf(names[i], sizeof names[i], "%s", TEST_NAMES[i]);
    NAMES = names;
    NNAMES = static_cast<short>(NTEST_NAMES);
}

int add_player(int t, int p, int pos, int age, int attr, int dev) {
    make_player(p, pos, age, attr, dev);
    // Rating must follow make_player, which zeroes the record and would wipe the result.
    rnkplr(p, 1);
    tmtype& tm = TEAMS[t];
    // Element 0 holds the count and players start at index 1: with 3 on the roster, the count
    // becomes 4 and p goes to roster[4].
    tm.roster[++tm.roster[0]] = static_cast<ushort>(p);
    NPS[t][pos]++;
    return p;
}

int stock_roster(int t, int first, const short* counts, int attr, int dev) {
    if (!counts) counts = PSNEED;
    int p = first;
    // Slots are handed out in position order: with first 65 and counts 2, 1, position 0 gets 65
    // and 66 and position 1 gets 67.
    for (int i = 0; i < 16; i++)
        for (int k = 0; k < counts[i]; k++) add_player(t, p++, i, 20, attr, dev);
    return p;
}
