// The computer coach: the game-day preparation of a team and the preseason position changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/attrib.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "football/aicoach.h"
#include "football/base/playfile.h"
#include "football/defcall.h"
#include "support/fixtures.h"

namespace {

// Players of one position: n of them, base attributes from `attr` down by `step` per depth
// place. They join the roster weakest first, so the coach has to sort the depth chart.
struct Group {
    int pos, n, attr, step;
};

// Next free player slot of the test league.
int g_next = 0;

void add_group(int t, const Group& g) {
    for (int k = g.n - 1; k >= 0; k--) add_player(t, g_next++, g.pos, 20, std::max(0, g.attr - g.step * k), 200);
}

// A roster of GWANT players at every position, every attribute `base`, with the groups
// given replacing their positions.
void build(int t, std::initializer_list<Group> groups, int base = 60) {
    bool given[16] = {};
    for (const Group& g : groups) given[g.pos] = true;
    for (int pos = 0; pos < 16; pos++)
        if (!given[pos]) add_group(t, {pos, GWANT[pos], base, 0});
    for (const Group& g : groups) add_group(t, g);
    plsort(t);
}

// A league of `teams` teams (the last `outside` of them outside the league), the built-in
// packages read from the shipped plays file, computer coaches of style 5 and 5.
void league(int teams, int outside = 0) {
    TNTEAMS = static_cast<short>(teams);
    NTEAMS = static_cast<short>(teams - outside);
    NPLAYERS = static_cast<short>(teams * 65);
    NDIVS = 1;
    CLEN = 20;
    initmem();
    fixed_norms();
    g_next = 0;
    for (int t = 0; t < teams; t++) {
        tmtype& tm = TEAMS[t];
        tm.level = 2;
        tm.coach = 5;
        tm.coach2 = 5;
        tm.ret[0] = tm.ret[1] = tm.ret[2] = -1;
        tm.key = tm.dkey1 = tm.dkey2 = -1;
    }
    for (int t = 0; t < NTEAMS; t++) RANKS[t] = static_cast<short>(t);
    std::string err;
    ASSERT_TRUE(read_playfile((std::string(TORVANE_SOURCE_DIR) + "/data/plays").c_str(), err)) << err;
}

// Roster rows as test cases.
const std::initializer_list<Group> PASSING = {{POS_QB, 2, 95, 10}, {POS_WR, 5, 95, 5},
                                              {POS_TB, 2, 0, 0},   {POS_FB, 2, 0, 0}};
const std::initializer_list<Group> RUNNING = {{POS_QB, 2, 0, 0}, {POS_WR, 5, 0, 0},
                                              {POS_TB, 2, 95, 10}, {POS_FB, 2, 95, 10}};
// One deep where the rules allow it, no third safety or cornerback.
const std::initializer_list<Group> THIN = {
    {POS_QB, 1, 60, 0}, {POS_TB, 1, 60, 0}, {POS_FB, 1, 60, 0}, {POS_WR, 2, 60, 0},
    {POS_TE, 1, 60, 0}, {POS_C, 1, 60, 0},  {POS_OG, 2, 60, 0}, {POS_OT, 2, 60, 0},
    {POS_SF, 2, 60, 0}, {POS_CB, 2, 60, 0}, {POS_ILB, 2, 60, 0}, {POS_OLB, 2, 60, 0},
    {POS_DT, 2, 60, 0}, {POS_DE, 2, 60, 0}, {POS_PK, 1, 60, 0}, {POS_PN, 1, 60, 0}};
const std::initializer_list<Group> NOBACKS = {{POS_TB, 0, 0, 0}, {POS_FB, 0, 0, 0}};

int form(int t) { return TEAMS[t].off % 10; }
int dform(int t) { return TEAMS[t].def % 10; }

bool on_roster(int t, int p) {
    for (int k = 1; k <= TEAMS[t].roster[0]; k++)
        if (TEAMS[t].roster[k] == p) return true;
    return false;
}

// The package list checks of the play callers: a count of 1..25 and every entry one of the
// team's own used packages or a built-in one.
bool good_book(int t, const short* bk, int nbuiltin, bool off) {
    const int B = TEAM_PKGS * NTEAMS;
    if (bk[0] < 1 || bk[0] > 25) return false;
    for (int k = 1; k <= bk[0]; k++) {
        const int e = bk[k];
        if (e < 0 || e > B + nbuiltin - 1 || (e < B && e / TEAM_PKGS != t)) return false;
        if ((off ? pkglist[e].np : dpkglist[e].np) == 0) return false;
    }
    return true;
}

// Every setting the coach writes, in the range its screen and the engine accept.
void expect_settings_in_range(int t, int b, int style = 5) {
    SCOPED_TRACE("team " + std::to_string(t) + " against " + std::to_string(b));
    const tmtype& tm = TEAMS[t];
    auto packed_ok = [](int v) { return v < 250 && v % 10 <= 4; };
    EXPECT_GE(form(t), 1);
    EXPECT_LE(form(t), 6);
    EXPECT_LT(tm.off, 250);
    EXPECT_GE(dform(t), 1);
    EXPECT_LE(dform(t), 4);
    EXPECT_LT(tm.def, 250);
    EXPECT_TRUE(packed_ok(tm.zone));
    EXPECT_TRUE(packed_ok(tm.misc));
    EXPECT_TRUE(packed_ok(tm.fake));
    EXPECT_EQ(tm.level % 10, 2);  // the tier is not the coach's to change
    EXPECT_LT(tm.level, 250);
    EXPECT_EQ(tm.coach % 10, style);  // nor is his style
    EXPECT_LT(tm.coach, 250);
    for (int i = 0; i < 5; i++) {
        EXPECT_LT(tm.bu[i], 200);
        EXPECT_LE(tm.bu[i] % 10, 3);
        EXPECT_LE(packed_tens(tm.bu[i]), 3);
    }
    int tr[6];
    for (int i = 0; i < 6; i++) {
        tr[i] = i == 0 ? tm.train[0] % 10 : tm.train[i];
        EXPECT_LE(tr[i], 8);
    }
    EXPECT_LE(tr[0] + tr[1] + tr[4] + tr[5], 10);
    EXPECT_LE(tr[2] + tr[3] + tr[4] + tr[5], 10);
    for (int k = 1; k <= tm.roster[0]; k++) {
        const int spec = PLAYERS[tm.roster[k]].spec;
        EXPECT_TRUE(spec % 32 == 0 || spec % 32 == 9 || spec % 32 == 18) << spec;
        EXPECT_LE(spec, 50);
    }
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(tm.ret[i] == -1 || on_roster(t, tm.ret[i]));
    EXPECT_TRUE(tm.ret[1] == -1 || tm.ret[1] != tm.ret[2]);
    if (tm.key != -1) {
        ASSERT_GE(b, 0);
        EXPECT_TRUE(on_roster(b, tm.key));
        EXPECT_EQ(PLAYERS[tm.key].pos, POS_WR);
    }
    for (int s = 0; s < 6; s++) {
        EXPECT_LE(tm.sits[s][0], 4);
        EXPECT_LE(tm.sits[s][1], 5);
        for (int k = 2; k <= 14; k++) {
            EXPECT_LT(tm.sits[s][k], 250) << s << " " << k;
            EXPECT_LE(tm.sits[s][k] % 10, 4) << s << " " << k;
        }
        EXPECT_TRUE(good_book(t, tm.playbk[s], OFF_BUILTIN, true)) << "offense " << s;
        EXPECT_TRUE(s == 4 || good_book(t, tm.dplaybk[s], DEF_BUILTIN, false)) << "defense " << s;
    }
}

// ---- the depth chart and the formations fit the roster --------------------------------

struct RosterCase {
    const char* what;
    std::initializer_list<Group> groups;
    int off;       // offensive formation after the pull toward the coach's pro set (style 5)
    int train01;   // which of the passing (0) and running (1) emphases the strengths choose
                   // (a style-5 coach then adds one to each)
};

TEST(AiCoach, DepthChartAndFormationsFitTheRoster) {
    const RosterCase cases[] = {
        // Passing strength far above the running game: the spread, pulled to run & shoot.
        {"passing", PASSING, 4, 0},
        // The backs carry the team: the wishbone, pulled to the I.
        {"running", RUNNING, 2, 1},
        // Nothing but passing strength: no division by an empty backfield.
        {"no backs", NOBACKS, 4, 0},
    };
    for (const RosterCase& c : cases) {
        SCOPED_TRACE(c.what);
        league(2);
        build(0, c.groups);
        build(1, {});
        srnd(7);
        aicoach(0, 1, 0);
        const tmtype& tm = TEAMS[0];
        // Sorted by position, best first within a position.
        for (int k = 1; k < tm.roster[0]; k++) {
            const int a = tm.roster[k], b = tm.roster[k + 1];
            ASSERT_LE(PLAYERS[a].pos, PLAYERS[b].pos);
            if (PLAYERS[a].pos == PLAYERS[b].pos) {
                EXPECT_GE(prank(a, 2), prank(b, 2));
            }
        }
        EXPECT_EQ(form(0), c.off);
        EXPECT_EQ(tm.train[c.train01], 2);
        EXPECT_EQ(tm.train[1 - c.train01], 1);
        // Kick returners are backs, receivers or tight ends who can play; the punt
        // returner is the first kick returner.
        ASSERT_NE(tm.ret[1], -1);
        ASSERT_NE(tm.ret[2], -1);
        EXPECT_EQ(tm.ret[0], tm.ret[1]);
        for (int i = 1; i <= 2; i++) {
            const int pos = PLAYERS[tm.ret[i]].pos;
            EXPECT_TRUE(pos >= POS_TB && pos <= POS_TE);
            EXPECT_TRUE(on_roster(0, tm.ret[i]));
        }
        expect_settings_in_range(0, 1);
    }
}

TEST(AiCoach, ThinRosterUsesMiddleBenchAndNeverTheNickel) {
    league(2);
    build(0, THIN);
    build(1, {});
    for (int seed = 1; seed <= 5; seed++) {
        srnd(seed);
        aicoach(0, 1, 0);
        // No backup anywhere on offense: every bench digit takes the middle value 2.
        EXPECT_EQ(TEAMS[0].bu[0], 2 + 20 + 100);  // QB, TB, FB
        EXPECT_EQ(TEAMS[0].bu[1] % 10, 2);         // WR (two starters, two players)
        EXPECT_NE(dform(0), 4);
        expect_settings_in_range(0, 1);
    }
}

TEST(AiCoach, EqualBackupsGetTheMostBenchUse) {
    league(2);
    build(0, {});  // every player of a position is as good as the next
    build(1, {});
    aicoach(0, 1, 0);
    // The backup rates as high as the starter: ratio 1, 10 - 6 = 4, above 3 -> 3 everywhere.
    for (int i = 0; i < 4; i++) EXPECT_EQ(TEAMS[0].bu[i], 3 + 30 + 150) << i;
    EXPECT_EQ(TEAMS[0].bu[4], 3 + 30);
    // A backup quarterback far below the starter is kept on the bench.
    league(2);
    build(0, {{POS_QB, 2, 95, 80}});
    build(1, {});
    aicoach(0, 1, 0);
    EXPECT_EQ(TEAMS[0].bu[0] % 10, 0);
}

TEST(AiCoach, NickelWhenTheThirdBackIsTheBestExtraPlayer) {
    league(2);
    // Second linebackers who can hardly play, a third cornerback as good as the starters.
    build(0, {{POS_ILB, 3, 60, 60}, {POS_OLB, 3, 60, 60}, {POS_CB, 4, 90, 0}});
    build(1, {});
    aicoach(0, 1, 0);
    EXPECT_EQ(dform(0), 4);
}

// ---- playbooks -------------------------------------------------------------------------

TEST(AiCoach, EveryPlaybookBuiltPassesThePlaybookChecks) {
    const std::initializer_list<Group>* rosters[] = {&PASSING, &RUNNING, &THIN, &NOBACKS};
    for (auto* r : rosters) {
        league(2);
        build(0, *r);
        build(1, {});
        for (int b : {1, -1}) {
            srnd(11);
            aicoach(0, b, 1);
            expect_settings_in_range(0, b);
            // What the game-day check would rebuild: nothing but the goal-line defense,
            // which the default builder leaves alone, is ever bad.
            tmtype before = TEAMS[0];
            fixdpbs(0);
            for (int s : {0, 1, 2, 3, 5})
                EXPECT_EQ(std::memcmp(before.dplaybk[s], TEAMS[0].dplaybk[s], sizeof before.dplaybk[s]), 0);
            for (int s = 0; s < 6; s++) EXPECT_TRUE(good_book(0, TEAMS[0].dplaybk[s], DEF_BUILTIN, false));
        }
    }
}

// ---- a season of preparations ----------------------------------------------------------

TEST(AiCoach, ASeasonOfPreparationsKeepsEverySettingInRange) {
    league(6, 1);  // team 5 is outside the league
    build(0, PASSING);
    build(1, RUNNING);
    build(2, THIN);
    build(3, NOBACKS);
    build(4, {{POS_QB, 2, 90, 0}, {POS_TB, 2, 20, 0}, {POS_CB, 4, 90, 0}});
    build(5, {});
    for (int t = 0; t < 6; t++) {
        TEAMS[t].coach = static_cast<byte>(3 + t % 5);
        TEAMS[t].coach2 = static_cast<byte>(7 - t % 5);
    }
    // Freshmen to seniors, so that some young players sit out the season.
    for (int t = 0; t < 6; t++)
        for (int k = 1; k <= TEAMS[t].roster[0]; k++) {
            const int p = TEAMS[t].roster[k];
            PLAYERS[p].age = static_cast<byte>(18 + k % 4);
            rnkplr(p, 1);
        }
    srnd(2024);
    for (int w = 1; w <= 13; w++) {
        // The season's figures and injuries move on between game days.
        for (int t = 0; t < 6; t++) {
            for (int i = 0; i < 26; i++) TEAMS[t].stats[i] = static_cast<short>(R() % 400 - (i % 7 == 0 ? 50 : 0));
            for (int k = 1; k <= TEAMS[t].roster[0]; k++) PLAYERS[TEAMS[t].roster[k]].health = R() % 9 == 0 ? 3 : 0;
        }
        for (int t = 0; t < NTEAMS; t++) RANKS[t] = static_cast<short>((t + w) % NTEAMS);
        for (int t = 0; t < NTEAMS; t++) {
            const int b = w % 4 == 0 ? -1 : w % 4 == 1 ? 5 : (t + w) % NTEAMS;
            const int style = TEAMS[t].coach % 10;
            aicoach(t, b, 1);
            expect_settings_in_range(t, b, style);
            TEAMS[t].train[0] %= 10;  // as the game day does after the preparations
        }
    }
}

TEST(AiCoach, FormationSettingsDoNotAccumulateOverGameDays) {
    league(2);
    build(0, RUNNING);
    build(1, {});
    srnd(3);
    aicoach(0, 1, 0);
    const byte off = TEAMS[0].off, lev = TEAMS[0].level;
    const int df = dform(0);
    for (int day = 0; day < 20; day++) {
        aicoach(0, 1, 0);
        EXPECT_EQ(TEAMS[0].off, off);
        EXPECT_EQ(TEAMS[0].level, lev);
        EXPECT_EQ(dform(0), df);
        EXPECT_GE(TEAMS[0].def, 70);  // two-point setting 1, low-odds field goals 2 or 3
        EXPECT_LT(TEAMS[0].def, 90);
    }
}

// ---- aggressiveness and the opponent ---------------------------------------------------

TEST(AiCoach, WithoutOpponentTheSettingsTakeTheirMiddleValues) {
    league(2);
    build(0, {});
    build(1, {});
    aicoach(0, -1, 0);
    const tmtype& tm = TEAMS[0];
    EXPECT_EQ(tm.off / 10, 12);              // risky plays 2, fourth downs 2
    EXPECT_EQ(tm.fake, 122);
    EXPECT_EQ(tm.level, 2 + 70);             // onside 2, kneel 1
    EXPECT_EQ(tm.misc, 102 + (5 - 5 / 2) * 10);
    EXPECT_EQ(tm.key, -1);
    EXPECT_EQ(tm.coach, 5 + 120);
}

TEST(AiCoach, TheOpponentDecidesTheTrainingOfTheDefense) {
    // Against an opponent the defense trains for it; without one an offensive area gets the
    // extra point instead (a draw picks which).
    league(2);
    build(0, {});
    build(1, {});
    bool first_area[2] = {};
    for (int seed = 1; seed <= 12; seed++) {
        srnd(seed);
        aicoach(0, 1, 0);
        const byte* tr = TEAMS[0].train;
        const int with0 = tr[0] % 10, with1 = tr[1], def_with = tr[2] + tr[3];
        srnd(seed);
        aicoach(0, -1, 0);
        tr = TEAMS[0].train;
        EXPECT_EQ(tr[0] % 10 + tr[1], with0 + with1 + 1);
        EXPECT_EQ(tr[2] + tr[3], def_with - 1);
        first_area[tr[0] % 10 > with0 ? 0 : 1] = true;
    }
    EXPECT_TRUE(first_area[0] && first_area[1]);
}

TEST(AiCoach, AnUnderdogTakesMoreChances) {
    league(4, 1);  // team 3 is outside the league: not in the ranking at all
    for (int t = 0; t < 4; t++) build(t, {});
    for (int t = 0; t < 3; t++) RANKS[t] = static_cast<short>(t);  // team 0 first, 2 last
    struct Case {
        int t, b, risk;
    } cases[] = {
        {2, 0, 4},  // last against first: (3*2)/3 - 0 + 2 = 4
        {0, 2, 0},  // first against last: 0 - 2 + 2 = 0
        {1, 1, 2},  // even
        {0, 3, 0},  // the best team against an unranked one stays at the bottom of the scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.t) + " vs " + std::to_string(c.b));
        aicoach(c.t, c.b, 0);
        const tmtype& tm = TEAMS[c.t];
        EXPECT_EQ(packed_tens(tm.off), c.risk);
        EXPECT_EQ(packed_hund(tm.off), c.risk);
        EXPECT_EQ(tm.fake, 61 * c.risk);
        EXPECT_EQ(packed_hund(tm.misc), c.risk);
        EXPECT_EQ(tm.misc % 10, c.risk);
        expect_settings_in_range(c.t, c.b);
    }
}

TEST(AiCoach, CornerbacksKeyOnTheOpponentsBestReceiver) {
    league(2);
    build(0, {});
    build(1, {{POS_WR, 5, 90, 10}});
    // The best receiver joined the roster last; sort nothing on the opponent's side.
    const tmtype& op = TEAMS[1];
    int best = -1;
    for (int k = 1; k <= op.roster[0]; k++)
        if (PLAYERS[op.roster[k]].pos == POS_WR && PLAYERS[op.roster[k]].attrib[0] == 90) best = op.roster[k];
    ASSERT_NE(best, -1);
    aicoach(0, 1, 0);
    EXPECT_EQ(TEAMS[0].key, best);
    // Hurt, he is not the one to key on.
    PLAYERS[best].health = 4;
    aicoach(0, 1, 0);
    EXPECT_NE(TEAMS[0].key, best);
    EXPECT_EQ(PLAYERS[TEAMS[0].key].pos, POS_WR);
    EXPECT_EQ(TEAMS[0].dkey1, -1);
    EXPECT_EQ(TEAMS[0].dkey2, -1);
}

// ---- the option ------------------------------------------------------------------------

TEST(AiCoach, OptionValueFollowsTheQuarterback) {
    // No quarterback: no option plays in any situation (value 0 -> row byte 103).
    league(2);
    build(0, {{POS_QB, 0, 0, 0}});
    build(1, {});
    aicoach(0, 1, 0);
    for (int s = 0; s < 6; s++) EXPECT_EQ(TEAMS[0].sits[s][12], 103) << s;

    // A quarterback who runs like a tailback behind weak tailbacks: option value 4, then cut
    // by the formation (by one in the I and the pro set, halved in the passing sets).
    league(2);
    build(0, {{POS_QB, 2, 99, 0}, {POS_TB, 2, 10, 0}});
    build(1, {});
    aicoach(0, 1, 0);
    const int f = form(0);
    const int A = f == 1 ? 4 : f <= 3 ? 3 : 2;
    for (int s = 0; s < 6; s++) EXPECT_EQ(TEAMS[0].sits[s][12], 10 * A + 103) << s;
}

// ---- specialists ----------------------------------------------------------------------

TEST(AiCoach, SpecialistsByTheirStrengths) {
    league(2);
    build(0, {});
    build(1, {});
    struct Case {
        int pos;
        int a[8];
        short ptp;
        int spec;
    } cases[] = {
        {POS_OG, {60, 60, 60, 60, 20, 90, 60, 60}, 0, 9},    // a road grader: short, goal line
        {POS_OG, {60, 60, 60, 60, 90, 20, 60, 60}, 0, 18},   // a pass protector: long, hurry-up
        {POS_OG, {60, 60, 60, 60, 60, 60, 60, 60}, 0, 0},
        {POS_TE, {30, 60, 60, 30, 60, 90, 60, 60}, 0, 9},    // a blocking tight end
        {POS_TE, {90, 60, 60, 90, 60, 30, 60, 60}, 0, 18},   // a receiving tight end
        {POS_ILB, {60, 60, 99, 0, 60, 60, 60, 60}, 0, 9},    // a run stopper
        {POS_ILB, {60, 60, 10, 90, 60, 60, 60, 60}, 0, 18},  // a cover linebacker
        {POS_PK, {60, 60, 90, 60, 40, 60, 60, 60}, 0, 18},   // a big leg
        {POS_PK, {60, 60, 40, 60, 90, 60, 60, 60}, 0, 9},    // an accurate kicker
        {POS_QB, {60, 60, 60, 60, 60, 60, 60, 60}, 8, 32},   // expects to play
        {POS_OG, {60, 60, 60, 60, 20, 90, 60, 60}, 4, 41},   // promised time, and a road grader
    };
    for (const Case& c : cases) {
        pltype& pl = PLAYERS[TEAMS[0].roster[1]];
        make_player(pl, c.pos, 20, 60, 255);
        for (int i = 0; i < 8; i++) pl.attrib[i] = static_cast<byte>(c.a[i]);
        pl.ptp = c.ptp;
        const int p = TEAMS[0].roster[1];
        rnkplr(p, 1);
        plsort(0);
        aicoach(0, 1, 0);
        EXPECT_EQ(PLAYERS[p].spec, c.spec) << "pos " << c.pos;
    }
}

// ---- returners --------------------------------------------------------------------------

TEST(AiCoach, ReturnersAreBackupsWhoMayPlay) {
    league(2);
    build(0, {{POS_WR, 5, 90, 10}});
    build(1, {});
    // The fastest backup receiver is hurt, the next one sits out the season.
    aicoach(0, 1, 0);
    const int r1 = TEAMS[0].ret[1];
    ASSERT_NE(r1, -1);
    PLAYERS[r1].health = 5;
    aicoach(0, 1, 0);
    EXPECT_NE(TEAMS[0].ret[1], r1);
    EXPECT_NE(TEAMS[0].ret[2], r1);
    const int r2 = TEAMS[0].ret[1];
    PLAYERS[r2].red |= RED_SHIRT;
    PLAYERS[r2].age = 18;
    aicoach(0, 1, 0);
    for (int i = 0; i < 3; i++) {
        EXPECT_NE(TEAMS[0].ret[i], r1);
        EXPECT_NE(TEAMS[0].ret[i], r2);
    }
    // No starter of a position returns kicks while a backup can.
    for (int i = 1; i <= 2; i++) {
        const int p = TEAMS[0].ret[i];
        EXPECT_NE(TEAMS[0].roster[hppos(0, PLAYERS[p].pos, 1)], p);
    }
}

TEST(AiCoach, StartersReturnKicksWhenThereAreNoBackups) {
    league(2);
    build(0, THIN);
    build(1, {});
    aicoach(0, 1, 0);
    // The only backup is the second receiver; the first tight end fills the other place.
    const tmtype& tm = TEAMS[0];
    ASSERT_NE(tm.ret[1], -1);
    ASSERT_NE(tm.ret[2], -1);
    EXPECT_EQ(PLAYERS[tm.ret[1]].pos, POS_WR);
    EXPECT_NE(TEAMS[0].roster[hppos(0, POS_WR, 1)], tm.ret[1]);
    EXPECT_EQ(PLAYERS[tm.ret[2]].pos, POS_TE);
}

// ---- autopos ----------------------------------------------------------------------------

TEST(AutoPos, FillsEmptyPositionsAndRatesMovedPlayers) {
    league(2);
    build(0, {{POS_WR, 0, 0, 0}, {POS_TB, 7, 70, 2}});
    build(1, {});
    autopos(0);
    EXPECT_GE(NPS[0][POS_WR], 2);
    int moved = 0;
    for (int k = 1; k <= TEAMS[0].roster[0]; k++) {
        const int p = TEAMS[0].roster[k];
        if (PLAYERS[p].pos != POS_WR) continue;
        moved++;
        // Rated at his new position.
        EXPECT_EQ(pranks[p][1][0], static_cast<short>(10000 * baseprank(&PLAYERS[p], 2, 1)));
        EXPECT_EQ(pranks[p][1][1], static_cast<short>(10000 * baseprank(&PLAYERS[p], 2, 2)));
    }
    EXPECT_GE(moved, 2);
}

TEST(AutoPos, LeavesAHumanCoachsRosterAlone) {
    league(2);
    build(0, {{POS_WR, 0, 0, 0}, {POS_TB, 7, 70, 2}});
    build(1, {});
    GM[0] = 1;
    TEAMS[0].loc = 0x20;  // only one of the two marks
    ushort before[66];
    std::memcpy(before, TEAMS[0].roster, sizeof before);
    autopos(0);
    EXPECT_EQ(std::memcmp(before, TEAMS[0].roster, sizeof before), 0);
    EXPECT_EQ(npos(0, POS_WR), 0);
    TEAMS[0].loc = 0x60;  // the computer runs this team's roster
    autopos(0);
    EXPECT_GE(npos(0, POS_WR), 2);
}


// ---- the position assignments redopos keeps for players whose inputs have not changed ------

// Everything autopos may change or read, of the whole test league: restored between runs.
struct LeagueState {
    std::vector<pltype> players;
    std::vector<tmtype> teams;
    std::vector<short> nps, ranks;
    float norms[16][3][2], attn[2][8];
    short approx, nplayers;
};

LeagueState save_state() {
    LeagueState s;
    const int np = NPLAYERS + 65;
    s.players.assign(PLAYERS, PLAYERS + np);
    s.teams.assign(TEAMS, TEAMS + TNTEAMS);
    s.nps.assign(&NPS[0][0], &NPS[0][0] + 16 * TNTEAMS);
    s.ranks.assign(&pranks[0][0][0], &pranks[0][0][0] + 6 * np);
    for (int p = 0; p < np; p++) s.ranks.insert(s.ranks.end(), &ppranks[p][0][0], &ppranks[p][0][0] + 16);
    std::memcpy(s.norms, NORMS, sizeof NORMS);
    std::memcpy(s.attn, ATTN, sizeof ATTN);
    s.approx = APPROX_PRANK;
    s.nplayers = NPLAYERS;
    return s;
}

void restore_state(const LeagueState& s) {
    NPLAYERS = s.nplayers;
    const int np = NPLAYERS + 65;
    std::copy(s.players.begin(), s.players.end(), PLAYERS);
    std::copy(s.teams.begin(), s.teams.end(), TEAMS);
    std::copy(s.nps.begin(), s.nps.end(), &NPS[0][0]);
    std::copy(s.ranks.begin(), s.ranks.begin() + 6 * np, &pranks[0][0][0]);
    for (int p = 0; p < np; p++)
        std::copy(s.ranks.begin() + 6 * np + 16 * p, s.ranks.begin() + 6 * np + 16 * (p + 1), &ppranks[p][0][0]);
    std::memcpy(NORMS, s.norms, sizeof NORMS);
    std::memcpy(ATTN, s.attn, sizeof ATTN);
    APPROX_PRANK = s.approx;
}

// What autopos leaves behind for team t: the roster in order, every player's code and stored
// ratings, and the players per position.
struct Placed {
    std::vector<int> roster, pos, ranks, nps;
    bool operator==(const Placed&) const = default;
};

Placed placed(int t) {
    Placed r;
    for (int k = 1; k <= TEAMS[t].roster[0]; k++) {
        const int p = TEAMS[t].roster[k];
        r.roster.push_back(p);
        r.pos.push_back(PLAYERS[p].pos);
        for (int l = 0; l < 3; l++)
            for (int j = 0; j < 2; j++) r.ranks.push_back(pranks[p][l][j]);
        for (int l = 0; l < 8; l++)
            for (int j = 0; j < 2; j++) r.ranks.push_back(ppranks[p][l][j]);
    }
    for (int g = 0; g < 16; g++) r.nps.push_back(NPS[t][g]);
    return r;
}

// A two-team league whose team 0 has players of every kind: attributes, development and ages
// spread so that ratings lie close together across positions, and a few equal players.
void mixed_league() {
    league(2);
    build(0, {{POS_WR, 4, 70, 0}, {POS_TB, 5, 75, 6}, {POS_SF, 4, 66, 4}, {POS_CB, 4, 72, 5}});
    build(1, {});
    const tmtype& tm = TEAMS[0];
    for (int k = 1; k <= tm.roster[0]; k++) {
        const int p = tm.roster[k];
        pltype& pl = PLAYERS[p];
        if (pl.pos == POS_WR) continue;  // the equal ones
        for (int i = 0; i < NATTR; i++) {
            pl.attrib[i] = static_cast<byte>(40 + (7 * k + 13 * i) % 50);
            pl.yattrib[i] = static_cast<byte>(150 + (11 * k + 5 * i) % 100);
        }
        pl.age = static_cast<byte>(18 + k % 5);
        rnkplr(p, 1);
    }
}

TEST(AutoPos, KeptAnswersMatchFreshOnesOverManyGameDays) {
    // The same game days twice, the kept assignments taken and always working afresh: between
    // days a player may be hurt or heal, sit out or return, or be promised time; most days
    // nothing changes, as for most teams in a season.
    mixed_league();
    const LeagueState start = save_state();
    auto run = [&](bool fresh, std::vector<Placed>& out) {
        restore_state(start);
        redopos_forget();
        srnd(41);
        const int n = TEAMS[0].roster[0];
        for (int day = 0; day < 60; day++) {
            const int what = R() % 10, k = 1 + R() % n;
            pltype& pl = PLAYERS[TEAMS[0].roster[k]];
            if (what == 0) pl.health = pl.health ? 0 : 2;
            if (what == 1) pl.red ^= RED_SHIRT;
            if (what == 2) pl.ptp ^= 4;
            if (fresh) redopos_forget();
            aicoach(0, 1, 1);
            out.push_back(placed(0));
        }
        return redopos_reused();
    };
    std::vector<Placed> kept, fresh;
    const int reused = run(false, kept);
    EXPECT_EQ(run(true, fresh), 0);
    EXPECT_GT(reused, 20);  // the test compares kept answers, not only fresh ones
    ASSERT_EQ(kept.size(), fresh.size());
    for (size_t d = 0; d < kept.size(); d++) EXPECT_TRUE(kept[d] == fresh[d]) << "day " << d;
}

}  // namespace
