// The season schedule: seeded schedules of the shipped league keep every rule of a finished
// schedule; small hand-made leagues show the awkward shapes (odd and tiny conferences, teams
// left with eleven games, layouts that cannot be scheduled); the requested-games screen keeps
// valid requests and refuses the others with their reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/datafile.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/rnd.h"
#include "football/col/schedule.h"
#include "support/fixtures.h"

namespace {

const std::string TEAMFILE = std::string(TORVANE_SOURCE_DIR) + "/data/teaminfo.txt";

int tier(int t) { return TEAMS[t].level % 10; }

int group_of(int t) {
    for (int d = 0; d < NDIVS; d++)
        if (t >= division(d).f && t <= division(d).l) return d;
    return -1;
}

bool indep(int d) { return d == NDIA() - 2 || d == NDIA() - 1 || d == NDIVS - 1; }

// Conference games a team of group d plays: a round robin up to nine teams, else eight.
int conference_slate(int d) {
    if (indep(d)) return 0;
    const divtype& dv = division(d);
    if (dv.n <= 9) return dv.n - 1;
    const int s = dv.ng > 1 && dv.n % dv.ng == 0 ? dv.n / dv.ng : 0;
    return std::max(8, s - 1);  // sub-groups of nine or more play just their own round robin
}

// The shipped league's layout in the tables, tiers set as the start-up sets them.
void shipped_league() {
    std::string err;
    ASSERT_TRUE(read_teamheader(TEAMFILE.c_str(), false, err)) << err;
    initmem();
    ASSERT_TRUE(read_teamfile(TEAMFILE.c_str(), false, err)) << err;
    for (int d = 0; d < NDIVS; d++)
        for (int t = division(d).f; t <= division(d).l; t++) TEAMS[t].level = static_cast<byte>(20 + division(d).lv);
}

int games_of(int t) {
    int n = 0;
    for (int w = 1; w <= SCHED_WEEKS; w++) n += SCH[t][w] >= 0;
    return n;
}

// Home games less away games of team t; of its conference games only when conf is set.
int balance(int t, bool conf) {
    int h = 0;
    for (int w = 1; w <= SCHED_WEEKS; w++)
        if (SCH[t][w] >= 0 && (!conf || samediv(t, SCH[t][w]))) h += HOME[t][w] ? 1 : -1;
    return h;
}

bool requested(const schedreq* rq, int t, int o) {
    if (!rq) return false;
    for (int k = 1; k <= rq[t].req[0]; k++)
        if (rq[t].req[k] == o) return true;
    return false;
}

// The first rule of a finished schedule that the tables break, or "" when they keep them all.
std::string broken(const schedreq* rq = nullptr) {
    char why[200];
    auto bad = [&](const char* fmt, int a, int b = 0, int c = 0) {
        std::snprintf(why, sizeof why, fmt, a, b, c);
        return std::string(why);
    };
    for (int t = 0; t < NTEAMS; t++) {
        if (SCH[t][0] != SCHED_GAMES) return bad("team %d ends with count %d", t, SCH[t][0]);
        std::set<int> met;
        int games = 0, low = 0, conf = 0, block = 0;
        const int d = group_of(t);
        if (d < 0) return bad("team %d in no group", t);
        const divtype& dv = division(d);
        const int s = dv.ng > 1 && dv.n >= 10 && dv.n % dv.ng == 0 ? dv.n / dv.ng : 0;
        for (int w = 1; w <= SCHED_WEEKS; w++) {
            const int o = SCH[t][w];
            if (o == -1) continue;
            if (o < 0 || o >= NTEAMS || o == t) return bad("team %d week %d: opponent %d", t, w, o);
            if (SCH[o][w] != t) return bad("team %d plays %d in week %d, not the other way", t, o, w);
            if (HOME[t][w] + HOME[o][w] != 1) return bad("week %d of %d and %d: not one host", w, t, o);
            if (EXH[t][w] != 0 || SCR[t][w] != 0) return bad("team %d week %d: flags set", t, w);
            if (!met.insert(o).second) return bad("team %d meets %d twice", t, o);
            games++;
            low += tier(o) == 1;
            if (samediv(t, o)) {
                conf++;
                if (w < 3) return bad("conference game of %d in week %d", t, w);
                if (s && (t - dv.f) / s == (o - dv.f) / s) block++;
            } else if (tier(t) == 3 && tier(o) == 1 && !requested(rq, t, o)) {
                return bad("tier-3 team %d meets tier-1 team %d", t, o);
            }
        }
        for (int w = SCHED_WEEKS + 1; w <= 18; w++)
            if (SCH[t][w] != -1 || HOME[t][w] || SCR[t][w] || OT[t][w] || EXH[t][w])
                return bad("team %d: postseason week %d not clear", t, w);
        if (games < 11) return bad("team %d plays %d games", t, games);
        if (tier(t) >= 2 && low > 1) return bad("top-division team %d meets %d tier-1 teams", t, low);
        if (conf != conference_slate(d)) return bad("team %d plays %d conference games", t, conf);
        if (s && block != s - 1) return bad("team %d meets %d of its sub-group", t, block);
    }
    // eleven games only where the league leaves no partner
    for (int a = 0; a < NTEAMS; a++)
        for (int b = a + 1; b < NTEAMS; b++)
            if (games_of(a) == 11 && games_of(b) == 11 && ncOK(a, b) && levOK(a, b))
                return bad("teams %d and %d both end with eleven but could meet", a, b);
    if (rq)
        for (int t = 0; t < NTEAMS; t++)
            for (int k = 1; k <= rq[t].req[0]; k++) {
                if (rq[t].rhome[k - 1] != 1) continue;
                bool found = false;
                for (int w = 1; w <= SCHED_WEEKS; w++)
                    found |= SCH[t][w] == rq[t].req[k] && HOME[t][w] == 1;
                if (!found) return bad("requested game of %d at home to %d lost", t, rq[t].req[k]);
            }
    return "";
}


struct ShippedSchedule : ::testing::Test {
    void SetUp() override { shipped_league(); }
};

// Requests of user teams in the shipped league: independents ask for conference teams, a
// tier-2 team takes its one lower-division game, lower-division teams host tier-3 teams.
std::vector<schedreq> shipped_requests() {
    std::vector<schedreq> rq(static_cast<size_t>(NTEAMS));
    const int major = division(NDIA() - 2).f, indep = division(NDIA() - 1).f;
    const int low = division(NDIA()).f, last = division(NDIVS - 1).f;
    const int pairs[][2] = {{major, 0},     {5, major},          {indep, 13},
                            {low + 4, 52},  {62, low + 10},      {low + 30, 2},
                            {last, 20},     {low + 1, low + 15}, {40, low + 50},
                            {major + 1, indep + 1}};
    for (const auto& p : pairs) {
        EXPECT_EQ(reqrefusal(rq.data(), p[0], p[1]), nullptr) << p[0] << " " << p[1];
        addreq(rq.data(), p[0], p[1]);
    }
    return rq;
}

}  // namespace

// Seeds over eight years (the first without the ranking rule, the crossovers turning with the
// year), two ranking orders, with and without requests.
TEST_F(ShippedSchedule, SeededSeasonsKeepEveryRule) {
    const std::vector<schedreq> rq = shipped_requests();
    for (int seed = 1; seed <= 36; seed++) {
        YEAR = static_cast<short>(1 + seed % 8);
        for (int i = 0; i < NTEAMS; i++)
            RANKS[i] = static_cast<short>(seed % 2 ? i : (i * 37) % NTEAMS);
        const schedreq* r = seed % 3 ? nullptr : rq.data();
        srnd(static_cast<std::uint32_t>(seed));
        ASSERT_EQ(makesched(r), 1) << schedfail();
        EXPECT_EQ(broken(r), "") << "seed " << seed;
        EXPECT_EQ(sched_info.dropped, 0) << "seed " << seed;
        EXPECT_LT(sched_info.passes, 100) << "seed " << seed;
        for (int t = 0; t < NTEAMS; t++) {
            EXPECT_LE(std::abs(balance(t, true)), 1) << "conference games of " << t << ", seed " << seed;
            EXPECT_LE(std::abs(balance(t, false)), games_of(t) == 12 ? 2 : 3) << t << ", seed " << seed;
        }
    }
}

TEST_F(ShippedSchedule, SameSeedSameSchedule) {
    YEAR = 3;
    srnd(77);
    ASSERT_EQ(makesched(nullptr), 1);
    std::vector<short> first(&SCH[0][0], &SCH[0][0] + 19 * NTEAMS);
    std::vector<short> home(&HOME[0][0], &HOME[0][0] + 19 * NTEAMS);
    srnd(77);
    ASSERT_EQ(makesched(nullptr), 1);
    EXPECT_EQ(first, std::vector<short>(&SCH[0][0], &SCH[0][0] + 19 * NTEAMS));
    EXPECT_EQ(home, std::vector<short>(&HOME[0][0], &HOME[0][0] + 19 * NTEAMS));
}

// The home side of a conference pairing changes every year, that of a crossover between two
// sub-groups of six every second year, unless the balancing had to turn it.
TEST_F(ShippedSchedule, ConferenceHomeRightsTurnWithTheYear) {
    int same1 = 0, turned1 = 0, same2 = 0, turned2 = 0;
    std::vector<std::vector<int>> host(2, std::vector<int>(static_cast<size_t>(NTEAMS * NTEAMS), -1));
    for (int y = 0; y < 2; y++) {
        YEAR = static_cast<short>(4 + 2 * y);  // two years apart
        srnd(5);
        ASSERT_EQ(makesched(nullptr), 1);
        for (int t = 0; t < NTEAMS; t++)
            for (int w = 1; w <= SCHED_WEEKS; w++)
                if (SCH[t][w] > t && samediv(t, SCH[t][w]))
                    host[y][static_cast<size_t>(t * NTEAMS + SCH[t][w])] = HOME[t][w];
    }
    const divtype& sixes = division(0);  // two sub-groups of six
    ASSERT_EQ(sixes.n, 12);
    for (int a = sixes.f; a <= sixes.l; a++)
        for (int b = a + 1; b <= sixes.l; b++) {
            const int h0 = host[0][static_cast<size_t>(a * NTEAMS + b)], h1 = host[1][static_cast<size_t>(a * NTEAMS + b)];
            if (h0 < 0 || h1 < 0) continue;
            const bool cross = (a - sixes.f) / 6 != (b - sixes.f) / 6;
            // two years apart: a yearly pairing is back to its host, a two-yearly one turned
            (cross ? (h0 == h1 ? same2 : turned2) : (h0 == h1 ? same1 : turned1))++;
        }
    EXPECT_GT(same1, 3 * turned1);
    EXPECT_GT(turned2, 3 * same2);
}

// ---- hand-made leagues ----

struct SmallLeague : ::testing::Test {
    void SetUp() override {
        YEAR = 1;
        srnd(11);
    }
};

// An odd conference of nine (round robin, one team idle each round), one of eleven (each meets
// eight), one of thirteen in two uneven sub-divisions, one of three (too small for a full
// slate: two games, nine requests), with the two groups of independents.
TEST_F(SmallLeague, AwkwardConferenceShapes) {
    group_league({{9, 3, 1}, {11, 3, 1}, {13, 2, 2}, {3, 2, 1}, {4, 3, 1}, {4, 2, 1}});
    EXPECT_EQ(maxnreq(0), 3);
    EXPECT_EQ(maxnreq(33), 9);
    EXPECT_EQ(maxnreq(36), MAXREQ);
    for (int seed = 1; seed <= 8; seed++) {
        srnd(static_cast<std::uint32_t>(seed));
        YEAR = static_cast<short>(seed);
        ASSERT_EQ(makesched(nullptr), 1) << schedfail();
        EXPECT_EQ(broken(), "") << "seed " << seed;
    }
}

// Sub-group shapes: two groups of five, six, seven, eight and nine, three and four blocks, a
// single group of twenty, uneven sub-divisions.
TEST_F(SmallLeague, SubGroupShapesMeetTheirSubGroupAndEightInAll) {
    const GroupSpec shapes[] = {{10, 3, 2}, {12, 3, 2}, {14, 3, 2}, {16, 3, 2}, {18, 3, 2},
                                {12, 3, 3}, {12, 3, 4}, {20, 3, 1}, {13, 3, 2}, {14, 3, 4}};
    for (const GroupSpec& g : shapes) {
        group_league({g, {12, 3, 1}, {12, 3, 1}});
        for (int y = 1; y <= 2; y++) {
            YEAR = static_cast<short>(y);
            ASSERT_EQ(makesched(nullptr), 1) << g.n << "/" << g.ng << ": " << schedfail();
            EXPECT_EQ(broken(), "") << g.n << " teams in " << g.ng;
        }
    }
}

// Twelve independents can each meet only eleven others: every team closes with eleven games
// (its count marked as full).
TEST_F(SmallLeague, TeamsWithoutAPartnerEndWithElevenGames) {
    group_league({{12, 3, 1}, {0, 3, 1}});
    ASSERT_EQ(makesched(nullptr), 1) << schedfail();
    EXPECT_EQ(broken(), "");
    EXPECT_EQ(sched_info.short_teams, 12);
    for (int t = 0; t < NTEAMS; t++) EXPECT_EQ(games_of(t), 11);
}

// Tier 3 never meets tier 1 in a computer-made game, so a tier-3 conference of four has nobody
// to fill its slate with: the rebuilds stop at their limit, the message names the
// conference, and no half-made schedule is left behind.
TEST_F(SmallLeague, InfeasibleLayoutEndsWithTheConferenceNamed) {
    group_league({{4, 3, 1}, {1, 3, 1}, {1, 3, 1}, {12, 1, 1}, {1, 1, 1}});
    EXPECT_EQ(makesched(nullptr), 0);
    EXPECT_STREQ(schedfail(), "Group 0 cannot be scheduled: check the team-information file.");
    EXPECT_EQ(sched_info.passes, SCHED_MAX_PASSES + 1);
    for (int t = 0; t < NTEAMS; t++)
        for (int w = 1; w <= 18; w++) {
            EXPECT_EQ(SCH[t][w], -1);
            EXPECT_EQ(HOME[t][w], 0);
        }
}

TEST_F(SmallLeague, ConferenceTooLargeForTheMatrixIsRefusedAtOnce) {
    group_league({{21, 3, 1}, {6, 3, 1}, {6, 3, 1}});
    EXPECT_EQ(makesched(nullptr), 0);
    EXPECT_STREQ(schedfail(), "Group 0 cannot be scheduled: check the team-information file.");
    EXPECT_EQ(sched_info.passes, 0);
    for (int t = 0; t < NTEAMS; t++) EXPECT_EQ(SCH[t][7], -1);
}

// The tier tests: top-division teams take at most one tier-1 opponent, tier 3 none unless
// asked for.
TEST_F(SmallLeague, TierTests) {
    group_league({{2, 3, 1}, {2, 2, 1}, {1, 3, 1}, {4, 1, 1}, {1, 1, 1}});
    for (int t = 0; t < NTEAMS; t++)
        for (int w = 0; w <= 18; w++) SCH[t][w] = -1;
    // teams 0,1 tier 3; 2,3 tier 2; 4 tier-3 independent; 5..8 tier 1; 9 tier-1 independent
    struct Case {
        int a, b, lev, rlev;
    } before[] = {{0, 2, 1, 1}, {2, 0, 1, 1}, {0, 5, 0, 1}, {5, 0, 0, 1}, {2, 5, 1, 1},
                  {5, 2, 1, 1}, {5, 6, 1, 1}, {9, 4, 0, 1}};
    for (const Case& c : before) {
        EXPECT_EQ(levOK(c.a, c.b), c.lev) << c.a << " " << c.b;
        EXPECT_EQ(rlevOK(c.a, c.b), c.rlev) << c.a << " " << c.b;
    }
    setgame(5, 2, 6, 1);  // team 2 (tier 2) now holds a tier-1 opponent
    EXPECT_EQ(levOK(2, 5), 0);
    EXPECT_EQ(levOK(5, 2), 0);
    EXPECT_EQ(rlevOK(2, 5), 0);
    EXPECT_EQ(rlevOK(5, 2), 0);
    EXPECT_EQ(levOK(5, 3), 1);  // the other tier-2 team is still free to take one
    EXPECT_EQ(ncOK(2, 6), 0);   // already met
    EXPECT_EQ(ncOK(0, 1), 0);   // one conference
    EXPECT_EQ(ncOK(2, 2), 0);
    EXPECT_EQ(ncOK(4, 9), 1);   // independents
    EXPECT_EQ(samediv(4, 4), 0);
    EXPECT_EQ(samediv(0, 1), 1);
    EXPECT_EQ(samediv(5, 8), 1);
    EXPECT_EQ(samediv(1, 2), 0);
}

// ---- the requested-games screen ----

// Groups: 0..8 a conference of nine (tier 3), 9..19 one of eleven, 20..23 tier-3
// independents, 24..27 tier-2 independents, 28..35 a lower-division conference of eight,
// 36..37 lower-division independents.
struct RequestScreen : ::testing::Test {
    std::vector<schedreq> rq;
    void SetUp() override {
        group_league({{9, 3, 1}, {11, 3, 1}, {4, 3, 1}, {4, 2, 1}, {8, 1, 1}, {2, 1, 1}});
        rq.assign(static_cast<size_t>(NTEAMS), schedreq{});
        for (int t = 0; t < TNTEAMS; t++) GM[t] = 0;
        ANYGM = 0;
        mem_reset();
        con_start();
    }
    void user(int t) {
        GM[t] = 1;
        ANYGM++;
    }
    // Keys that choose team o in the list (below "Done") and then the home side (1 the user
    // team, 2 the opponent); 0: no home choice follows (a refusal).
    static void pick(int o, int home) {
        for (int i = 0; i <= o; i++) mem_keys({'2'});
        mem_keys({10});
        if (home == 1) mem_keys({10});
        if (home == 2) mem_keys({'2'});
    }
    static void done() { mem_keys({10}); }
    static void key() { mem_keys({' '}); }  // past a refusal
    bool same_as(const std::vector<schedreq>& want) const {
        return std::memcmp(rq.data(), want.data(), sizeof(schedreq) * rq.size()) == 0;
    }
};

TEST_F(RequestScreen, ValidRequestsAreKeptWithTheirHomeSide) {
    user(0);
    pick(20, 1);
    pick(24, 2);
    done();
    request(rq.data());
    EXPECT_EQ(mem_keys_left(), 0);
    std::vector<schedreq> want(rq.size());
    addreq(want.data(), 0, 20);
    addreq(want.data(), 24, 0);
    EXPECT_TRUE(same_as(want));
    EXPECT_EQ(rq[0].req[0], 2);
    EXPECT_EQ(rq[0].rhome[0], 1);
    EXPECT_EQ(rq[0].rhome[1], 0);
    EXPECT_EQ(rq[24].req[1], 0);
    EXPECT_EQ(rq[24].rhome[0], 1);
}

TEST_F(RequestScreen, AUserTeamStopsAtItsLimit) {
    user(0);  // a conference of nine: three requests
    pick(20, 1);
    pick(21, 1);
    pick(22, 1);
    request(rq.data());  // no "Done" needed
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(rq[0].req[0], 3);
}

// Each invalid choice is refused with its reason; the requests stay as they were.
TEST_F(RequestScreen, InvalidRequestsAreRefusedWithTheirReason) {
    struct Setup {
        int t, o, home;
    };
    struct Case {
        const char* what;
        std::vector<int> users;
        std::vector<Setup> before;  // valid picks (each user's list ends with Done)
        int t, o;                   // the refused pick by user t
        const char* reason;
    } cases[] = {
        {"itself", {0}, {}, 0, 0, "Must be out of conference"},
        {"conference mate", {0}, {}, 0, 5, "Must be out of conference"},
        {"twice", {0}, {{0, 20, 1}}, 0, 20, "This game has already been requested"},
        {"opponent full", {20, 21, 22, 23}, {{20, 9, 1}, {21, 9, 2}, {22, 9, 1}}, 23, 9,
         "You may only choose 3 games for each team"},
        {"opponent full at four", {20, 21, 22, 23, 24}, {{20, 28, 1}, {21, 28, 1}, {22, 28, 2}, {23, 28, 1}},
         24, 28, "You may only choose 4 games for each team"},
        {"second lower-division team", {24}, {{24, 28, 1}}, 24, 29,
         "Team 24 may play only one lower-division team"},
        {"second lower-division team of the opponent", {24, 36}, {{24, 28, 1}}, 36, 24,
         "Team 24 may play only one lower-division team"},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int u : c.users) user(u);
        std::vector<schedreq> want(rq.size());
        for (int u : c.users) {
            for (const Setup& s : c.before)
                if (s.t == u) {
                    pick(s.o, s.home);
                    if (s.home == 1) addreq(want.data(), s.t, s.o);
                    else addreq(want.data(), s.o, s.t);
                }
            if (u != c.t) done();
            else break;
        }
        pick(c.o, 0);
        // the script ends at the refusal's key wait
        EXPECT_THROW(request(rq.data()), ScriptExhausted) << c.what;
        EXPECT_TRUE(mem_contains(c.reason)) << c.what << "\n" << mem_screen();
        EXPECT_TRUE(mem_contains("Press any key")) << c.what;
        EXPECT_TRUE(same_as(want)) << c.what;
    }
}

// After a refusal and its key the user is asked again and can still make a valid request.
TEST_F(RequestScreen, AfterARefusalTheUserChoosesAgain) {
    user(0);
    pick(3, 0);
    key();
    pick(20, 1);
    done();
    request(rq.data());
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(rq[0].req[0], 1);
    EXPECT_EQ(rq[0].req[1], 20);
    EXPECT_TRUE(mem_contains("Team 0: Select any non-conference team to play against"));
}

// Requested games end up in the season with the chosen home side.
TEST_F(RequestScreen, RequestedGamesArePlayed) {
    group_league({{9, 3, 1}, {11, 3, 1}, {13, 2, 2}, {3, 2, 1}, {4, 3, 1}, {4, 2, 1}});
    rq.assign(static_cast<size_t>(NTEAMS), schedreq{});
    addreq(rq.data(), 36, 0);
    addreq(rq.data(), 5, 36);
    addreq(rq.data(), 33, 36);
    addreq(rq.data(), 34, 40);
    for (int k = 0; k < 9; k++) addreq(rq.data(), 35, 9 + k);  // the full nine of a conference of three
    for (int seed = 1; seed <= 6; seed++) {
        srnd(static_cast<std::uint32_t>(seed));
        ASSERT_EQ(makesched(rq.data()), 1) << schedfail();
        EXPECT_EQ(broken(rq.data()), "") << "seed " << seed;
        EXPECT_EQ(sched_info.dropped, 0);
    }
}

// The whole step of the season set-up: a user coach who asks for nothing gets the banner and
// a full season.
TEST_F(RequestScreen, ScheduleShowsTheBannerAfterTheRequests) {
    group_league({{9, 3, 1}, {11, 3, 1}, {13, 2, 2}, {3, 2, 1}, {4, 3, 1}, {4, 2, 1}});
    for (int t = 0; t < TNTEAMS; t++) GM[t] = 0;
    ANYGM = 0;
    user(36);
    AUTO = 0;
    YEAR = 2;
    done();
    srnd(3);
    ASSERT_EQ(schedule(), 1) << schedfail();
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(mem_row(0), "Season 2");
    EXPECT_EQ(mem_row(1), "Initializing season");
    EXPECT_EQ(broken(), "");
}
