/*
 * Builds small leagues in the global tables and fills them with uniform players. The league
 * builders set the team and player counts, clear the postseason tables and call initmem before any
 * division or team is written. Players are then made by index, rated and entered on a roster, so
 * the league has to exist first.
 */
#include "support/fixtures.h"

#include <cstdio>
#include <cstring>

#include "base/attrib.h"
#include "base/globals.h"
#include "newseason.h"

void fresh_postseason() {
    NBOWLS = 0;
    std::memset(tms, 0, sizeof tms);
    std::memset(iaatrn, 0, sizeof iaatrn);
}

void tiny_league(int teams, int players, int clen) {
    NTEAMS = TNTEAMS = static_cast<short>(teams);
    NPLAYERS = static_cast<short>(players);
    NDIVS = 1;
    CLEN = static_cast<short>(clen);
    fresh_postseason();
    initmem();
}

void group_league(std::initializer_list<GroupSpec> groups, int players_per_team, int clen) {
    int teams = 0;
    for (const GroupSpec& g : groups) teams += g.n;
    NTEAMS = TNTEAMS = static_cast<short>(teams);
    // At least one player is kept, so a league asked for with zero players per team still has a
    // nonzero count.
    NPLAYERS = static_cast<short>(teams * players_per_team > 0 ? teams * players_per_team : 1);
    NDIVS = static_cast<short>(groups.size());
    CLEN = static_cast<short>(clen);
    fresh_postseason();
    initmem();
    int d = 0, f = 0;
    for (const GroupSpec& g : groups) {
        divtype& dv = division(d);
        dv = divtype{};
        std::snprintf(dv.name, sizeof dv.name, "Group %d", d);
        dv.f = static_cast<short>(f);
        dv.l = static_cast<short>(f + g.n - 1);
        dv.n = static_cast<short>(g.n);
        dv.lv = static_cast<short>(g.lv);
        dv.ng = static_cast<short>(g.ng < 1 ? 1 : g.ng);
        dv.bowl = -1;
        dv.sd = new sdtype[static_cast<size_t>(dv.ng)]();  // lives as long as the tables do
        for (int s = 0, sf = f; s < dv.ng; s++) {
            sdtype& sd = dv.sd[s];
            sd.f = static_cast<short>(sf);
            // The last sub-division takes what the integer division leaves over: 11 teams in 3
            // sub-divisions give 3, 3 and 5.
            sd.n = static_cast<short>(s == dv.ng - 1 ? f + g.n - sf : g.n / dv.ng);
            sd.l = static_cast<short>(sf + sd.n - 1);
            sf += sd.n;
        }
        for (int t = f; t < f + g.n; t++) {
            TEAMS[t].level = static_cast<byte>(g.lv);
            std::snprintf(TEAMS[t].name, sizeof TEAMS[t].name, "Team %d", t % 1000);
            RANKS[t] = static_cast<short>(t);
        }
        f += g.n;
        d++;
    }
}

void make_player(pltype& pl, int pos, int age, int attr, int dev) {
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

void fixed_norms() { std::memcpy(NORMS, FIXED_NORMS, sizeof NORMS); }

const char* const TEST_NAMES[] = {"Adams", "Baker", "Carter", "Dawson", "Ellis", "Fischer",
                                  "Grant", "Hughes", "Ivanov", "Jackson", "Kowalczyk"};
const int NTEST_NAMES = sizeof TEST_NAMES / sizeof TEST_NAMES[0];

void test_names() {
    // Static storage keeps NAMES valid after the return; a repeated call refills the same array.
    static pntype names[sizeof TEST_NAMES / sizeof TEST_NAMES[0]];
    for (int i = 0; i < NTEST_NAMES; i++)
        std::snprintf(names[i], sizeof names[i], "%s", TEST_NAMES[i]);
    NAMES = names;
    NNAMES = static_cast<short>(NTEST_NAMES);
}

// Entry 0 of the roster is its length, so it is raised first and the players start at entry 1. NPS
// is raised with it to keep the position count in step. Nothing checks for duplicates: adding the
// same p twice lists and counts it twice.
int add_player(int t, int p, int pos, int age, int attr, int dev) {
    make_player(p, pos, age, attr, dev);
    rnkplr(p, 1);
    tmtype& tm = TEAMS[t];
    tm.roster[++tm.roster[0]] = static_cast<ushort>(p);
    NPS[t][pos]++;
    return p;
}

// Takes consecutive player indices from first, position by position, and returns the next unused
// one, which can be passed on as first for the next team. With counts adding up to 45 and first 1,
// players 1 to 45 are used and 46 is returned. Null counts means PSNEED.
int stock_roster(int t, int first, const short* counts, int attr, int dev) {
    if (!counts) counts = PSNEED;
    int p = first;
    for (int i = 0; i < 16; i++)
        for (int k = 0; k < counts[i]; k++) add_player(t, p++, i, 20, attr, dev);
    return p;
}
