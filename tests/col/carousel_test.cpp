// The coaching carousel: taking and leaving jobs, firings, job offers and their screen, the
// free-choice job screen, and the computer coaches' style changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/codes.h"
#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "col/carousel.h"
#include "football/base/playfile.h"
#include "startup.h"
#include "support/fixtures.h"
#include "support/scratch.h"

namespace {

// A league of n teams of the given tiers (the last tier repeats), each with a legal roster,
// RANKS in index order, every record 0-0, no coaches; the built-in packages read.
void league(int n, std::initializer_list<int> tiers = {3}) {
    TNTEAMS = NTEAMS = static_cast<short>(n);
    NPLAYERS = static_cast<short>(n * 45);
    NDIVS = 1;
    CLEN = 20;
    initmem();
    fixed_norms();
    test_names();
    NCCH = 0;
    ANYGM = 0;
    int p = 0;
    std::vector<int> tv(tiers);
    for (int t = 0; t < n; t++) {
        tmtype& tm = TEAMS[t];
        std::snprintf(tm.name, sizeof tm.name, "Team %d", t % 1000);  // fewer than 1000 teams
        tm.level = static_cast<byte>(20 + tv[std::min<size_t>(t, tv.size() - 1)]);
        tm.coach = 120;
        tm.coach2 = 120;
        tm.ret[0] = tm.ret[1] = tm.ret[2] = -1;
        tm.key = tm.dkey1 = tm.dkey2 = -1;
        p = stock_roster(t, p);
        RANKS[t] = static_cast<short>(t);
    }
    std::string err;
    ASSERT_TRUE(read_playfile((std::string(TORVANE_SOURCE_DIR) + "/data/plays").c_str(), err)) << err;
    mem_reset();
}

// Appends coach records named "Coach 1", "Coach 2", ... with lifetime rating gm.
void coaches(int n, float gm = 0) {
    for (int i = 0; i < n; i++) {
        std::snprintf(COACHES[NCCH].name, sizeof COACHES[NCCH].name, "Coach %d", NCCH + 1);
        addcch();
        COACHES[NCCH - 1].gm = gm;
    }
}

void record(int t, int w, int l) {
    TEAMS[t].rec[0][0] = 0;
    TEAMS[t].rec[0][1] = static_cast<byte>(w);
    TEAMS[t].rec[0][2] = static_cast<byte>(l);
}

// Puts coach p at team t for `seasons` seasons: his season lines 1..seasons-1 name t and
// line `seasons` another team (none when seasons is 15), with cgm + ccch = score.
void tenure(int p, int t, int seasons, float score) {
    newjob(p, t, 0);
    cchtype& c = COACHES[p - 1];
    for (int j = 1; j < 16; j++) c.hist[j][3] = static_cast<short>(j < seasons ? t : -1);
    c.cgm = score * 0.75f;
    c.ccch = score - c.cgm;
}

// The seats, the seat count and the coaches' teams agree.
::testing::AssertionResult consistent() {
    int seats = 0;
    for (int t = 0; t < NTEAMS; t++) {
        if (GM[t] == 0) continue;
        seats++;
        if (GM[t] < 1 || GM[t] > NCCH)
            return ::testing::AssertionFailure() << "team " << t << " held by coach " << GM[t];
        if (COACHES[GM[t] - 1].team != t)
            return ::testing::AssertionFailure() << "team " << t << "'s coach " << GM[t] << " is at "
                                                 << COACHES[GM[t] - 1].team;
    }
    if (seats != ANYGM) return ::testing::AssertionFailure() << seats << " seats, ANYGM " << ANYGM;
    for (int i = 0; i < NCCH; i++) {
        const int t = COACHES[i].team;
        if (t >= 0 && (t >= NTEAMS || GM[t] != i + 1))
            return ::testing::AssertionFailure() << "coach " << i + 1 << " at " << t << " not seated";
    }
    return ::testing::AssertionSuccess();
}

// ---- taking and leaving jobs ----

struct Step {
    char op;      // 'n' newjob(p, t, 1), 'q' quitjob(p), 'd' delcch(p)
    int p, t;
    int team;     // coach p's team afterwards (for 'd': coach p's, after the renumbering)
    int anygm;
};
struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

TEST(JobChanges, SequencesKeepSeatsCountAndTeamsInStep) {
    const Sequence cases[] = {
        {"take, leave",
         {{'n', 1, 2, 2, 1}, {'q', 1, 0, -1, 0}}},
        {"leaving without a job changes nothing",
         {{'q', 2, 0, -1, 0}, {'n', 1, 0, 0, 1}, {'q', 2, 0, -1, 1}}},
        {"a taken team is refused",
         {{'n', 1, 3, 3, 1}, {'n', 2, 3, -1, 1}, {'n', 2, 1, 1, 2}}},
        {"taking his own team changes nothing",
         {{'n', 1, 3, 3, 1}, {'n', 1, 3, 3, 1}}},
        {"moving frees the old team",
         {{'n', 1, 0, 0, 1}, {'n', 1, 1, 1, 1}, {'n', 2, 0, 0, 2}, {'n', 3, 1, -1, 2}}},
        {"everyone seated, then everyone leaves",
         {{'n', 1, 0, 0, 1}, {'n', 2, 1, 1, 2}, {'n', 3, 2, 2, 3}, {'q', 2, 0, -1, 2},
          {'q', 1, 0, -1, 1}, {'q', 3, 0, -1, 0}}},
        {"a removed coach's seat is freed and the later coaches renumbered",
         {{'n', 1, 0, 0, 1}, {'n', 2, 1, 1, 2}, {'n', 3, 2, 2, 3}, {'d', 2, 0, 2, 2},
          {'n', 1, 1, 1, 2}}},
        {"a team outside the league is refused",
         {{'n', 1, 4, -1, 0}, {'n', 1, -1, -1, 0}}},
    };
    for (const Sequence& c : cases) {
        league(4);
        coaches(3);
        for (size_t s = 0; s < c.steps.size(); s++) {
            const Step& st = c.steps[s];
            if (st.op == 'n') newjob(st.p, st.t, 1);
            if (st.op == 'q') quitjob(st.p);
            if (st.op == 'd') delcch(st.p);
            ASSERT_TRUE(consistent()) << c.name << ", step " << s + 1;
            EXPECT_EQ(COACHES[st.p - 1].team, st.team) << c.name << ", step " << s + 1;
            EXPECT_EQ(ANYGM, st.anygm) << c.name << ", step " << s + 1;
        }
    }
}

TEST(JobChanges, NewJobResetsOnlyWhenAsked) {
    league(3);
    coaches(1);
    // A team a human coach shaped: settings, one own package each side, promises, a loc mark.
    auto shape = [](int t) {
        TEAMS[t].off = 211;
        TEAMS[t].loc = 0x63;
        pkglist[TEAM_PKGS * t + 4] = pkglist[TEAM_PKGS * NTEAMS];
        dpkglist[TEAM_PKGS * t + 7] = dpkglist[TEAM_PKGS * NTEAMS];
        for (int k = 1; k <= TEAMS[t].roster[0]; k++) PLAYERS[TEAMS[t].roster[k]].ptp = 0x0d;
    };
    shape(1);
    shape(2);
    newjob(1, 1, 0);
    EXPECT_EQ(TEAMS[1].off, 211);
    const int onp = pkglist[TEAM_PKGS * NTEAMS].np, dnp = dpkglist[TEAM_PKGS * NTEAMS].np;
    ASSERT_GT(onp, 0);
    ASSERT_GT(dnp, 0);
    EXPECT_EQ(pkglist[TEAM_PKGS * 1 + 4].np, onp);
    EXPECT_EQ(dpkglist[TEAM_PKGS * 1 + 7].np, dnp);
    EXPECT_EQ(TEAMS[1].loc, 0x03);
    for (int k = 1; k <= TEAMS[1].roster[0]; k++) EXPECT_EQ(PLAYERS[TEAMS[1].roster[k]].ptp, 0x08);
    for (int k = 2; k <= TEAMS[1].roster[0]; k++)
        EXPECT_LE(PLAYERS[TEAMS[1].roster[k - 1]].pos, PLAYERS[TEAMS[1].roster[k]].pos);

    TEAMS[1].loc = 0x45;
    newjob(1, 2, 1);
    EXPECT_EQ(TEAMS[1].loc, 0x05) << "the team he left keeps only its location";
    EXPECT_NE(TEAMS[2].off, 211) << "the computer's settings replace his predecessor's";
    for (int k = 0; k < TEAM_PKGS; k++) {
        EXPECT_EQ(pkglist[TEAM_PKGS * 2 + k].np, 0);
        EXPECT_EQ(dpkglist[TEAM_PKGS * 2 + k].np, 0);
    }
    EXPECT_EQ(pkglist[TEAM_PKGS * 1 + 4].np, onp) << "the team he left keeps its packages";
    EXPECT_TRUE(consistent());
}

struct JobFiles : InScratchDir {};

TEST_F(JobFiles, LeavingRemovesOnlyHisTeamsScheduleFile) {
    league(12);
    coaches(2);
    for (const char* f : {"sched.011", "sched.005", "sched.11", "sched.0110", "Sched.011", "other"})
        std::ofstream(f) << "x\n";
    newjob(1, 11, 1);
    newjob(2, 5, 1);
    quitjob(1);
    EXPECT_FALSE(std::filesystem::exists("sched.011"));
    for (const char* f : {"sched.005", "sched.11", "sched.0110", "Sched.011", "other"})
        EXPECT_TRUE(std::filesystem::exists(f)) << f;
    quitjob(1);  // again, and without a file to remove
    EXPECT_TRUE(std::filesystem::exists("sched.005"));
    EXPECT_TRUE(consistent());
}

// ---- firings ----

struct Firing {
    const char* name;
    int tier, wins, losses, seasons;
    float score;  // cgm + ccch
    bool fired;
};

TEST(Firings, TenureTierRecordAndStanding) {
    const float bar4_3 = 700 / (0.5f * 1.224f), bar4_2 = 500 / (0.5f * 1.224f);
    const Firing cases[] = {
        {"third season, hopeless standing", 3, 0, 11, 3, 1, false},
        {"first season", 3, 2, 9, 1, 1, false},
        {"fourth season at tier 3, just enough", 3, 4, 7, 4, bar4_3 + 1, false},
        {"fourth season at tier 3, just short", 3, 4, 7, 4, bar4_3 - 1, true},
        {"fourth season at tier 2, just enough", 2, 4, 7, 4, bar4_2 + 1, false},
        {"fourth season at tier 2, just short", 2, 4, 7, 4, bar4_2 - 1, true},
        {"tier 2 standing that would fail at tier 3", 2, 4, 7, 4, bar4_3 - 1, false},
        {"fifth season", 3, 4, 7, 5, 700 / (0.5f * 1.132f) - 1, true},
        {"fifth season, enough", 3, 4, 7, 5, 700 / (0.5f * 1.132f) + 1, false},
        {"ninth season", 3, 4, 7, 9, 700 / (0.5f * 1.009f) - 1, true},
        {"long tenure, no factor", 3, 4, 7, 12, 1401, false},
        {"long tenure, short", 3, 4, 7, 12, 1399, true},
        {"every line at this team", 3, 4, 7, 15, 1399, true},
        {"tier 1 never fires", 1, 0, 12, 10, 1, false},
        {"tier 0 never fires", 0, 0, 12, 10, 1, false},
        {"winning record", 3, 7, 4, 10, 1, false},
        {"even record", 3, 6, 6, 10, 1, false},
        {"no standing yet", 3, 0, 12, 10, 0, false},
    };
    for (const Firing& c : cases) {
        league(3, {c.tier});
        coaches(2);
        record(1, c.wins, c.losses);
        tenure(2, 1, c.seasons, c.score);
        char lines[4][80];
        const int n = firings(lines, 4);
        EXPECT_EQ(n, c.fired ? 1 : 0) << c.name;
        EXPECT_EQ(COACHES[1].team, c.fired ? -1 : 1) << c.name;
        EXPECT_EQ(GM[1], c.fired ? 0 : 2) << c.name;
        EXPECT_TRUE(consistent()) << c.name;
        if (c.fired) {
            EXPECT_STREQ(lines[0], "Coach 2 has been fired by Team 1.\n") << c.name;
            EXPECT_EQ(COACHES[1].cgm, 0) << c.name;
            EXPECT_EQ(COACHES[1].ccch, 0) << c.name;
        } else {
            EXPECT_FLOAT_EQ(COACHES[1].cgm + COACHES[1].ccch, c.score) << c.name;
        }
    }
}

TEST(Firings, ScreenPagesTheLinesThenWaits) {
    league(25);
    coaches(23);
    for (int p = 1; p <= 23; p++) {
        record(p, 1, 10);
        tenure(p, p, 10, 10);
    }
    // 23 firings: a key after 20 lines and one at the end, then each coach's offer screen
    // (every coach now jobless: 'A' = "No job").
    mem_keys({' ', ' '});
    for (int p = 0; p < 23; p++) mem_keys({'a'});
    hcoaches2();
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(ANYGM, 0);
    EXPECT_TRUE(consistent());
}

// ---- offers ----

TEST(Offers, JoblessNewCoachGetsTheLowestRankedLowerDivisionTeam) {
    // Ranked 0..5 in index order; the last is held by another coach, the one above it is top
    // division, so the job is the one ranked fourth.
    league(6, {3, 3, 1, 0, 1, 2});
    coaches(2);
    for (int t = 0; t < 6; t++) record(t, 2, 9);
    newjob(1, 4, 0);  // coach 1 holds the lowest lower-division team
    std::swap(RANKS[4], RANKS[5]);  // ... ranked last; team 5 (tier 2) fifth
    short list[25];
    const int n = jobsoffered(2, list);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(list[0], -1);
    EXPECT_EQ(list[1], 3);

    // the team ranked first is never the fallback
    league(2, {1, 3});
    coaches(1);
    EXPECT_EQ(jobsoffered(1, list), 1);
}

TEST(Offers, ThresholdFallsWithRankAndTier) {
    // Eight losing teams ranked in index order: the threshold at place i is
    // 600 (v - 1) + 700 - 600 i / 8.
    league(8, {3, 3, 3, 3, 2, 2, 1, 1});
    coaches(2, 1700);
    for (int t = 0; t < 8; t++) record(t, 3, 8);
    record(3, 8, 3);  // winning: no vacancy
    newjob(2, 2, 0);  // someone else's job
    short list[25];
    // tier 3: 1900, 1825, (1750 held), (1675 winning) -> none; tier 2: 1000 at place 4, 925;
    // tier 1: 250, 175.
    int n = jobsoffered(1, list);
    std::vector<int> got(list, list + n);
    EXPECT_EQ(got, (std::vector<int>{-1, 4, 5, 6, 7}));
    COACHES[0].gm = 1901;
    n = jobsoffered(1, list);
    got.assign(list, list + n);
    EXPECT_EQ(got, (std::vector<int>{-1, 0, 1, 4, 5, 6, 7}));
    // at his own job he sees it second; a coach with no offers and a job also gets the fallback
    newjob(1, 5, 0);
    COACHES[0].gm = 0;
    n = jobsoffered(1, list);
    got.assign(list, list + n);
    EXPECT_EQ(got, (std::vector<int>{-1, 5, 7}));
}

TEST(Offers, AtMostTwentyFiveEntries) {
    league(40, {3});
    coaches(1, 5000);
    for (int t = 0; t < 40; t++) record(t, 0, 12);
    short list[25];
    const int n = jobsoffered(1, list);
    ASSERT_EQ(n, 25);
    for (int j = 1; j < 25; j++) EXPECT_EQ(list[j], j - 1);
}

TEST(OfferScreen, OwnTeamKeepsHisSettingsAnotherIsReset) {
    league(4, {3, 3, 1, 1});
    coaches(1, 2000);
    for (int t = 0; t < 4; t++) record(t, 2, 9);
    newjob(1, 0, 0);
    TEAMS[0].off = 211;
    pkglist[4] = pkglist[TEAM_PKGS * NTEAMS];
    const int onp = pkglist[4].np;
    COACHES[0].cgm = 5000;  // not fired
    for (int j = 1; j < 16; j++) COACHES[0].hist[j][3] = 0;
    // His list: A No job, B Team 0 (his), C Team 1, D Team 2, E Team 3. Keys that are not
    // an entry's letter are passed over.
    mem_keys({'z', 'F', '1', 'b'});
    hcoaches2();
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_TRUE(mem_contains("Coach 1: coaching opportunities"));
    EXPECT_TRUE(mem_contains("B. Team 0 (2-9)"));
    EXPECT_TRUE(mem_contains("E. Team 3 (2-9)"));
    EXPECT_TRUE(mem_contains("Make your selection:"));
    EXPECT_EQ(COACHES[0].team, 0);
    EXPECT_EQ(TEAMS[0].off, 211);
    EXPECT_EQ(pkglist[4].np, onp);

    TEAMS[1].off = 211;
    pkglist[TEAM_PKGS + 4] = pkglist[TEAM_PKGS * NTEAMS];
    mem_keys({'C'});
    hcoaches2();
    EXPECT_EQ(COACHES[0].team, 1);
    EXPECT_EQ(GM[0], 0);
    EXPECT_NE(TEAMS[1].off, 211);
    EXPECT_EQ(pkglist[TEAM_PKGS + 4].np, 0);
    EXPECT_TRUE(consistent());

    mem_keys({'a'});
    hcoaches2();
    EXPECT_EQ(COACHES[0].team, -1);
    EXPECT_EQ(ANYGM, 0);
}

TEST(OfferScreen, SecondColumnAfterThirteenEntries) {
    league(30, {3});
    coaches(1, 5000);
    for (int t = 0; t < 30; t++) record(t, 1, 10);
    mem_keys({'Y'});
    hcoaches2();
    EXPECT_EQ(mem_row(2).substr(0, 9), "A. No job");
    EXPECT_EQ(mem_row(2).substr(40, 13), "N. Team 12 (1");
    EXPECT_EQ(mem_row(13).substr(40, 13), "Y. Team 23 (1");
    EXPECT_EQ(COACHES[0].team, 23);
}

// ---- the computer coaches ----

int restyled(int& same_tens) {
    int n = 0;
    same_tens = 1;
    for (int t = 0; t < NTEAMS; t++) {
        const byte c = TEAMS[t].coach, c2 = TEAMS[t].coach2;
        if (c != 120 || c2 != 120) n++;
        if (c - packed_ones(c) != 120 || c2 - packed_ones(c2) != 120) same_tens = 0;
        if (c != 120 && (packed_ones(c) < 1 || packed_ones(c2) < 1)) same_tens = 0;
    }
    return n;
}

TEST(ComputerCoaches, OfferedTeamsModeChangesAtMostOneTeam) {
    int most = 0, seasons_with_one = 0, most_any = 0;
    for (unsigned seed = 1; seed <= 60; seed++) {
        league(30, {3});
        for (int t = 0; t < 30; t++) record(t, t % 3 == 0 ? 8 : 2, 6);
        srnd(seed);
        aistyles(1);
        int ok = 0;
        const int n = restyled(ok);
        EXPECT_TRUE(ok) << "seed " << seed;
        for (int t = 0; t < 30; t += 3)
            EXPECT_EQ(TEAMS[t].coach, 120) << "a winning team changed, seed " << seed;
        most = std::max(most, n);
        seasons_with_one += n == 1;

        league(30, {3});
        for (int t = 0; t < 30; t++) record(t, 2, 6);
        srnd(seed);
        aistyles(0);
        most_any = std::max(most_any, restyled(ok));
        EXPECT_TRUE(ok) << "seed " << seed;
    }
    EXPECT_LE(most, 1);
    EXPECT_GT(seasons_with_one, 30) << "a 1-in-10 draw over 20 losing teams nearly always succeeds";
    EXPECT_GT(most_any, 1) << "in free-choice mode each losing team draws for itself";
}

TEST(ComputerCoaches, HumanTeamsKeepTheirStyle) {
    league(10, {3});
    coaches(10);
    for (int t = 0; t < 10; t++) {
        record(t, 0, 12);
        newjob(t + 1, t, 0);
    }
    for (unsigned seed = 1; seed <= 20; seed++) {
        srnd(seed);
        aistyles(seed % 2);
        int ok = 0;
        EXPECT_EQ(restyled(ok), 0);
    }
}

// ---- the free-choice job screen ----

TEST(JobScreen, TakeMoveAndLeave) {
    league(5);
    coaches(2);
    register_coach_list();
    // Coach 2 -> New Job -> the third free team (Team 2); then coach 1 -> New Job -> the first
    // free team (Team 0); Done.
    mem_keys({RK_DOWN, RK_DOWN, '\n', '2', RK_DOWN, RK_DOWN, RK_DOWN, '\n'});
    mem_keys({RK_DOWN, '\n', '2', RK_DOWN, '\n', '\n'});
    hcoaches1();
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(COACHES[1].team, 2);
    EXPECT_EQ(COACHES[0].team, 0);
    EXPECT_TRUE(consistent());

    // Coach 2 moves to Team 4 (free list now 1, 3, 4); coach 1 leaves, "No" first, then "Yes";
    // "Exit" on coach 2's menu changes nothing.
    mem_keys({RK_DOWN, RK_DOWN, '\n', '2', RK_DOWN, RK_DOWN, RK_DOWN, '\n'});
    mem_keys({RK_DOWN, '\n', '3', '1'});
    mem_keys({RK_DOWN, '\n', '3', '2'});
    mem_keys({RK_DOWN, RK_DOWN, '\n', '1', '\n'});
    hcoaches1();
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(COACHES[1].team, 4);
    EXPECT_EQ(COACHES[0].team, -1);
    EXPECT_EQ(GM[2], 0);
    EXPECT_TRUE(consistent());
}

TEST(JobScreen, NoCoachesNoScreen) {
    league(4);
    for (int t = 0; t < 4; t++) record(t, 0, 12);
    hcoaches1();
    hcoaches2();
    EXPECT_EQ(mem_refreshes(), 0);
    int ok = 0;
    EXPECT_EQ(restyled(ok), 0) << "nothing at all happens without coaches";
}

}  // namespace
