// The recruiting engine: the class and its regional preferences, bids and their ties,
// invitations and their costs, the rounds, and whole periods of the shipped league.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/attrib.h"
#include "base/console.h"
#include "base/console_mem.h"
#include "base/datafile.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "base/savefile.h"
#include "col/recruiting.h"
#include "startup.h"
#include "support/fixtures.h"
#include "support/scratch.h"

namespace {

bool lists(int c, int t) {
    for (int j = 0; j < 5; j++)
        if (rfavor[c][j][0] == t) return true;
    return false;
}

// Identity of a recruit's record, kept when he is copied onto a roster.
std::string who(const pltype& p) {
    return std::string(p.name) + std::string(reinterpret_cast<const char*>(p.attrib), 8) +
           std::string(reinterpret_cast<const char*>(p.yattrib), 8) + static_cast<char>(p.age);
}

void start_console() {
    mem_reset();
    con_start();
    set_recruit_screens({});
}

// The shipped league in a scratch folder, freshly generated, every team run by the computer.
struct ShippedRecruiting : ::testing::Test {
    std::unique_ptr<ScratchDir> scratch;
    void SetUp() override {
        scratch = std::make_unique<ScratchDir>(std::string("recruit_") +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        for (const char* f : {"teaminfo.txt", "namefile", "plays"})
            std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/" + f, f);
        ASSERT_TRUE(readdatafile());
        initmem();
        ASSERT_EQ(loaddata(), 1);
        srnd(7);
        YEAR = 0;
        new_league();
        for (int d = 0; d < NDIVS; d++)  // the tiers, as the start-up sets them
            for (int t = division(d).f; t <= division(d).l; t++)
                TEAMS[t].level = static_cast<byte>(TEAMS[t].level - TEAMS[t].level % 10 + division(d).lv);
        for (int t = 0; t < TNTEAMS; t++) GM[t] = 0;
        ANYGM = 0;
        AUTO = 1;
        RMODE = 0;
        YEAR = 1;
        start_console();
    }
    void TearDown() override { scratch.reset(); }
};

std::set<int> roster_set(int t) {
    std::set<int> s;
    for (int i = 1; i <= TEAMS[t].roster[0]; i++) s.insert(TEAMS[t].roster[i]);
    return s;
}

}  // namespace

TEST(RecruitClass, SizeFollowsTheLeague) {
    const std::tuple<int, int> cases[] = {{1, 42}, {2, 42}, {3, 84}, {120, 1806}, {188, 2856}};
    const short keep = NTEAMS;
    for (auto [teams, size] : cases) {
        NTEAMS = static_cast<short>(teams);
        EXPECT_EQ(class_size(), size) << teams << " teams";
    }
    NTEAMS = keep;
}

// A whole computer-run period: every signing lands on one roster, nobody twice, no roster
// above 65, the pool empty, points and sanctions gone.
TEST_F(ShippedRecruiting, PeriodKeepsRostersAndPoolSound) {
    DRAFTA[0] = 0;
    TEAMS[5].cheat = 0x80;
    initdraft();
    ASSERT_EQ(DRAFTA[0], class_size());
    ASSERT_LE(DRAFTA[0], CLEN);
    std::set<int> places;
    std::map<std::string, int> pool;
    for (int a = 1; a <= DRAFTA[0]; a++) {
        const int c = DRAFTA[a];
        ASSERT_GE(c, 0);
        ASSERT_LT(c, CLEN);
        EXPECT_TRUE(places.insert(c).second) << "place " << c << " twice in the pool";
        EXPECT_GE(region[c], 0);
        EXPECT_LE(region[c], 5);
        for (int t = 0; t < NTEAMS; t++) ASSERT_FALSE(lists(c, t));
        pool[who(CPLAYERS[c])] = 0;
        if (a > 1) {
            EXPECT_LE(CPLAYERS[DRAFTA[a - 1]].pos, CPLAYERS[c].pos);
        }
    }
    // a team under sanctions gets points for its tier only
    const int tier_points[4] = {0, 30, 54, 96};
    EXPECT_EQ(TEAMS[5].recrt, tier_points[TEAMS[5].level % 10]);
    std::vector<std::set<int>> before(static_cast<size_t>(NTEAMS));
    for (int t = 0; t < NTEAMS; t++) before[static_cast<size_t>(t)] = roster_set(t);

    SWEEK = 195;
    homeround();
    EXPECT_EQ(SWEEK, 253);
    EXPECT_EQ(DRAFTA[0], 0);
    std::vector<int> owner(static_cast<size_t>(NPLAYERS), -1);
    int signed_total = 0;
    for (int t = 0; t < NTEAMS; t++) {
        const tmtype& tm = TEAMS[t];
        EXPECT_EQ(tm.recrt, 0);
        EXPECT_EQ(tm.cheat, 0);
        EXPECT_LE(tm.roster[0], 65) << tm.name;
        for (int i = 1; i <= tm.roster[0]; i++) {
            const int p = tm.roster[i];
            ASSERT_GE(p, 0);
            ASSERT_LT(p, NPLAYERS);
            EXPECT_EQ(owner[static_cast<size_t>(p)], -1) << "player " << p << " on two rosters";
            owner[static_cast<size_t>(p)] = t;
            if (before[static_cast<size_t>(t)].count(p)) continue;
            signed_total++;
            auto it = pool.find(who(PLAYERS[p]));
            ASSERT_NE(it, pool.end()) << PLAYERS[p].name << " joined " << tm.name << " from outside the pool";
            EXPECT_EQ(++it->second, 1) << PLAYERS[p].name << " signed twice";
        }
    }
    EXPECT_GT(signed_total, class_size() / 2);
    std::printf("[ recruiting ] %d of %d recruits signed in %d rounds\n", signed_total, class_size(), nroundsrun);
}

// Teams that hand their recruiting to the computer keep their own positions after a round, so
// their strengths after it must be what their rosters give: a signing changes the strength of
// the signed player's position group and no other, however many players a team signs in one
// pass of the computer's signings.
TEST_F(ShippedRecruiting, StrengthsFollowTheRostersAfterManySigningsInOneRound) {
    DRAFTA[0] = 0;
    initdraft();
    constexpr int USERS = 24;
    for (int t = 0; t < USERS; t++) {
        GM[t] = static_cast<short>(t + 1);
        TEAMS[t].loc |= 0x20;  // the computer recruits for them
    }
    ANYGM = USERS;
    clearinvites();
    nroundsrun = 0;  // a new period: the first rounds build the lists
    for (int t = 0; t < NTEAMS; t++) getstrs(t, 3);
    std::vector<int> before(USERS);
    for (int t = 0; t < USERS; t++) before[static_cast<size_t>(t)] = TEAMS[t].roster[0];
    SWEEK = 195;
    int most = 0;  // players one team signed in one round
    for (int round = 0; round < 4; round++) {
        dround();
        for (int t = 0; t < USERS; t++) {
            most = std::max(most, TEAMS[t].roster[0] - before[static_cast<size_t>(t)]);
            before[static_cast<size_t>(t)] = TEAMS[t].roster[0];
            float kept[NPOS];
            std::memcpy(kept, strs[t], sizeof kept);
            getstrs(t, 3);
            for (int i = 0; i < NPOS; i++) EXPECT_EQ(kept[i], strs[t][i]) << TEAMS[t].name << " position " << i;
        }
    }
    EXPECT_GE(most, 3);  // the first round only makes the lists; then some team signs several
}

// The better programmes sign the better classes: the correlation of the standing at the start
// of the period with the mean rating of the class signed, over ten seasons.
TEST_F(ShippedRecruiting, PrestigeGoesWithClassQualityOverTenSeasons) {
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    int n = 0;
    for (int season = 1; season <= 10; season++) {
        YEAR = static_cast<short>(season);
        DRAFTA[0] = 0;
        initdraft();
        std::vector<float> standing(static_cast<size_t>(NTEAMS));
        std::vector<std::set<int>> before(static_cast<size_t>(NTEAMS));
        for (int t = 0; t < NTEAMS; t++) {
            standing[static_cast<size_t>(t)] = oldrp(t);
            before[static_cast<size_t>(t)] = roster_set(t);
        }
        SWEEK = 195;
    homeround();
        for (int t = 0; t < NTEAMS; t++) {
            double sum = 0;
            int k = 0;
            tmtype& tm = TEAMS[t];
            for (int i = tm.roster[0]; i >= 1; i--) {
                const int p = tm.roster[i];
                if (before[static_cast<size_t>(t)].count(p)) continue;
                sum += talent(&PLAYERS[p], 3, nullptr, 0);
                k++;
                cutplr(t, i);  // make room again for next season's class
            }
            if (k == 0) continue;
            const double x = standing[static_cast<size_t>(t)], y = sum / k;
            sx += x, sy += y, sxx += x * x, syy += y * y, sxy += x * y;
            n++;
        }
    }
    ASSERT_GT(n, 100);
    const double cov = sxy / n - sx / n * sy / n;
    const double r = cov / std::sqrt((sxx / n - sx / n * sx / n) * (syy / n - sy / n * sy / n));
    std::printf("[ recruiting ] prestige against class quality, ten seasons: r = %.3f over %d classes\n", r, n);
    EXPECT_GT(r, 0.3);
}

// A round without a signing builds new lists only in the first three rounds of the period.
TEST_F(ShippedRecruiting, RoundWithoutSigningsLateBuildsNoLists) {
    DRAFTA[0] = 0;
    initdraft();
    for (int late : {0, 1}) {
        clearinvites();
        nroundsrun = late ? 3 : 0;
        const int pool = DRAFTA[0];
        const int r = dround();
        EXPECT_EQ(DRAFTA[0], pool);  // no lists going in: nobody could sign
        bool any = false;
        for (int a = 1; a <= DRAFTA[0]; a++)
            for (int t = 0; t < NTEAMS; t++) any = any || lists(DRAFTA[a], t);
        EXPECT_EQ(any, !late);
        EXPECT_EQ(r, late ? 0 : 1);
    }
}

namespace {

// A hand-made league: groups of teams by tier and recruiting region, the class drawn for it.
struct RecruitLeague : ::testing::Test {
    void make(std::initializer_list<GroupSpec> groups, std::initializer_list<int> regions, int clen = 400) {
        group_league(groups, 65, clen);
        int d = 0;
        for (int r : regions) division(d++).rg = static_cast<short>(r);
        fixed_norms();
        test_names();
        for (int t = 0; t < TNTEAMS; t++) GM[t] = 0;
        ANYGM = 0;
        AUTO = 1;
        RMODE = 0;
        YEAR = 1;
        start_console();
        int slot = 0;
        for (int t = 0; t < NTEAMS; t++) slot = stock_roster(t, slot);
        DRAFTA[0] = 0;
    }
};

}  // namespace

// Season one: the top tier's region gets the best recruits, the lower division's the weakest;
// the deciles no tier feeds (no middle tier here) give no regional preference.
TEST_F(RecruitLeague, SeasonOneRegionsFollowTheTiers) {
    make({{12, 3, 1}, {12, 1, 1}}, {1, 0});
    srnd(3);
    initdraft();
    ASSERT_EQ(DRAFTA[0], class_size());
    double sum[6] = {};
    int count[6] = {};
    for (int a = 1; a <= DRAFTA[0]; a++) {
        const int c = DRAFTA[a];
        ASSERT_GE(region[c], 0);
        ASSERT_LE(region[c], 2) << "a region no team recruits in";
        sum[region[c]] += talent(&CPLAYERS[c], 3, nullptr, 0);
        count[region[c]]++;
    }
    ASSERT_GT(count[0], 0);
    ASSERT_GT(count[1], 0);
    ASSERT_GT(count[2], 0);
    EXPECT_GT(sum[2] / count[2], sum[0] / count[0]);  // top tier's region above the middle
    EXPECT_GT(sum[0] / count[0], sum[1] / count[1]);  // the middle above the lower division's
    EXPECT_NEAR(count[0], 0.3 * DRAFTA[0], 0.1 * DRAFTA[0]);
}

// Later seasons in a league of one team: only the top rows have weights; every other decile
// gets no preference instead of a draw from an empty row.
TEST_F(RecruitLeague, EmptyWeightRowsLaterGiveNoPreference) {
    make({{1, 3, 1}}, {2});
    YEAR = 2;
    srnd(5);
    initdraft();
    int none = 0, home = 0;
    for (int a = 1; a <= DRAFTA[0]; a++) {
        const int r = region[DRAFTA[a]];
        EXPECT_TRUE(r == 0 || r == 3) << r;
        none += r == 0;
        home += r == 3;
    }
    EXPECT_GT(none, 0);
    EXPECT_GT(home, 0);
}

// Equal scores: the computer's first equal bid always takes over (R mod 1), later ones by
// lot; a user's equal bid draws R mod 2 already.
TEST(RecruitBids, EqualScoresDrawLots) {
    bestbq = -1;
    eqbid = 0;
    record_bid(0, 5.0f, 3, 1, false, false);
    EXPECT_EQ(teambid, 0);
    EXPECT_EQ(eqbid, 0);
    record_bid(1, 5.0f, 4, 2, true, false);
    EXPECT_EQ(teambid, 1);
    EXPECT_EQ(bbpt, 4);
    EXPECT_EQ(bsch, 1);
    EXPECT_EQ(eqbid, 1);
    for (std::uint32_t seed = 1; seed <= 6; seed++) {
        srnd(seed);
        const bool computer_wins = R() % 2 == 0;
        const bool user_wins = R() % 5 == 0;
        srnd(seed);
        bestbq = 5.0f, eqbid = 1, teambid = 1;
        record_bid(2, 5.0f, 1, 3, false, false);  // third equal bid, by the computer
        EXPECT_EQ(teambid == 2, computer_wins);
        EXPECT_EQ(eqbid, 2);
        eqbid = 3, teambid = 1;
        record_bid(3, 5.0f, 1, 3, false, true);  // a user's fourth equal bid
        EXPECT_EQ(teambid == 3, user_wins);
    }
    bestbq = 5.0f, teambid = 1;
    record_bid(4, 4.9f, 9, 0, false, false);
    EXPECT_EQ(teambid, 1);
    record_bid(4, 5.1f, 9, 0, false, true);
    EXPECT_EQ(teambid, 4);
    EXPECT_EQ(eqbid, 0);
}

// A recruit's ratings are his peak ratings, both kinds, at each position of his group, as
// rating him moved to that position gives them; the other positions hold -1000.
TEST_F(RecruitLeague, RecruitRatingsAreHisPeakRatingsAcrossHisGroup) {
    make({{2, 3, 1}}, {1}, 60);
    srnd(4);
    initdraft();
    recnorm();
    ASSERT_GT(DRAFTA[0], 20);
    for (int a = 1; a <= DRAFTA[0]; a++) {
        const int c = DRAFTA[a];
        pltype& pl = CPLAYERS[c];
        const int own = pl.pos;
        int rated_positions = 0;
        for (int i = 0; i < 16; i++) {
            pl.pos = static_cast<byte>(i);
            const float v = baseprank(&pl, 3, 1) + baseprank(&pl, 3, 2) - NORMS[i][2][0];
            const auto want = static_cast<short>(std::trunc(1000.0f * v * NORMS[i][2][1]));
            pl.pos = static_cast<byte>(own);
            if (cpranks[c][i] == -1000) continue;
            rated_positions++;
            EXPECT_EQ(cpranks[c][i], want) << "recruit " << c << " position " << i;
        }
        // the groups: 1-4, 5-7, 8-11, 12-13; every other position alone
        const int group = own >= 1 && own <= 4 ? 4 : own >= 5 && own <= 7 ? 3 : own >= 8 && own <= 11 ? 4
                          : own >= 12 && own <= 13 ? 2 : 1;
        EXPECT_EQ(rated_positions, group) << c;
        EXPECT_NE(cpranks[c][own], -1000) << c;  // his own position always
    }
}

// In the first round an invitation of a recruit who does not prefer the team's region costs a
// point, whether he prefers another region or none; later rounds charge only extra points.
TEST_F(RecruitLeague, FirstRoundInvitationCostsByRegion) {
    make({{2, 3, 1}}, {1}, 60);
    srnd(9);
    initdraft();
    for (int a = 1; a <= DRAFTA[0]; a++) region[DRAFTA[a]] = static_cast<short>(a % 3 == 0 ? 0 : a % 3 == 1 ? 2 : 4);
    recnorm();
    for (int round = 0; round < 2; round++) {
        TEAMS[0].recrt = 200;
        aiinvite(0, 1);
        const int n = invite[0][0];
        ASSERT_GT(n, 0);
        ASSERT_LE(n, MAX_INVITES);
        int away = 0, extra = 0, no_pref = 0;
        for (int k = 1; k <= n; k++) {
            const int c = DRAFTA[invite[0][k]];
            away += region[c] != 2;
            no_pref += region[c] == 0;
            extra += ipoint[0][k];
        }
        EXPECT_GT(no_pref, 0);
        EXPECT_EQ(200 - TEAMS[0].recrt, (round == 0 ? away : 0) + extra) << "round " << round;
        DRAFTA[0]--;  // somebody signed: no longer the first round
    }
}

// A team holding 65 players neither bids nor invites; a recruit listing only a manual user
// team is left unsigned by the computer's passes and loses that entry.
TEST_F(RecruitLeague, FullRostersAndManualUsersInTheComputerPasses) {
    make({{3, 3, 1}}, {0}, 90);
    srnd(11);
    initdraft();
    recnorm();
    int slot = 65 * 3 - 1;
    while (TEAMS[1].roster[0] < 65) add_player(1, slot--, 3, 18, 50, 200);
    const int c = DRAFTA[1];
    rfavor[c][0][0] = 1;
    rfavor[c][0][1] = 80;
    rfavor[c][1][0] = 2;
    rfavor[c][1][1] = 10;
    EXPECT_EQ(recwar(-1, 1), 2);
    aiinvite(1, 1);
    EXPECT_EQ(invite[1][0], 0);
    EXPECT_EQ(canrecruit(1), 0);

    GM[0] = 1;
    ANYGM = 1;
    TEAMS[0].loc &= 0x1f;  // recruits by hand
    const int pool = DRAFTA[0];
    const int c2 = DRAFTA[1];
    rfavor[c2][2][0] = 0;
    EXPECT_EQ(recwar(-1, 1), -1);
    EXPECT_EQ(DRAFTA[0], pool);
    EXPECT_EQ(rfavor[c2][2][0], -1);
}

namespace {
int checkpoints = 0;
int invite_calls = 0;
bool skip_at_once = false;
void count_checkpoint(int s) {
    EXPECT_EQ(s, std::min(195 + nroundsrun, 249));  // the checkpoint names the rounds run
    checkpoints++;
}
void user_invites(int t) {
    invite_calls++;
    invite[t][0] = 0;
    if (skip_at_once) skipped(t) = 1;
}
int no_picks(int, int*, int*) { return 0; }
}  // namespace

// A manual user who can still recruit stops the period between rounds; one who asked to skip
// lets the rounds run on, and recruits again in the next period.
TEST_F(RecruitLeague, CheckpointBetweenRoundsAndTheSkip) {
    for (bool skip : {false, true}) {
        make({{6, 3, 1}}, {0}, 200);
        srnd(13);
        initdraft();
        GM[0] = 1;
        ANYGM = 1;
        AUTO = 1;
        skip_at_once = skip;
        checkpoints = invite_calls = 0;
        set_recruit_screens({user_invites, no_picks, nullptr, count_checkpoint});
        mem_keys({'1'});  // "Manual"
        SWEEK = 195;
    homeround();
        EXPECT_EQ(SWEEK, 253);
        EXPECT_GT(nroundsrun, 1);
        if (skip) {
            EXPECT_EQ(checkpoints, 0);
        } else {
            EXPECT_EQ(checkpoints, nroundsrun - 1);  // after every round but the last
        }
        if (skip) {
            // the next period (a fresh league, the flag still set) starts with the flag cleared
            EXPECT_EQ(skipped(0), 1);
            make({{6, 3, 1}}, {0}, 200);
            initdraft();
            GM[0] = 1;
            ANYGM = 1;
            set_recruit_screens({user_invites, no_picks, nullptr, count_checkpoint});
            skip_at_once = false;
            mem_keys({'1'});
            SWEEK = 195;
    homeround();
            EXPECT_GT(checkpoints, 0) << nroundsrun << " rounds, SWEEK " << SWEEK << " keys " << mem_keys_left();
        }
        set_recruit_screens({});
    }
}

// Recruiting without scholarships (the start-up's recruiting mode): nobody signs with one.
TEST_F(RecruitLeague, NoScholarshipModeSignsNobodyWithOne) {
    for (int mode : {0, 1}) {
        make({{6, 3, 1}}, {0}, 200);
        RMODE = static_cast<short>(mode);
        srnd(17);
        initdraft();
        SWEEK = 195;
        homeround();
        int signed_total = 0, with = 0;
        for (int t = 0; t < NTEAMS; t++)
            for (int i = 1; i <= TEAMS[t].roster[0]; i++) {
                const int p = TEAMS[t].roster[i];
                if (p < 40 * NTEAMS) continue;  // stocked before the period
                signed_total++;
                with += (PLAYERS[p].red & RED_SCHOLAR) != 0;
            }
        ASSERT_GT(signed_total, 0);
        if (mode == 1) {
            EXPECT_EQ(with, 0);
        } else {
            EXPECT_GT(with, 0);
        }
    }
    RMODE = 0;
}

namespace {
struct StopHere {};
int stops = 0;
std::vector<int> resumed_stops;
std::vector<int> skip_seen;
// Two user teams: team 1 asks at once to skip the remaining rounds, team 0 goes on by hand.
void two_users_invite(int t) {
    invite[t][0] = 0;
    if (t == 1) {
        skip_seen.push_back(skipped(1));
        skipped(1) = 1;
    }
}
// The user answers "No" at the second stop between rounds: the league is saved there.
void stop_at_second(int s) {
    SWEEK = static_cast<short>(s);
    if (++stops == 2) {
        ASSERT_TRUE(save_league());
        throw StopHere{};
    }
}
void go_on(int s) {
    SWEEK = static_cast<short>(s);
    resumed_stops.push_back(s);
}
}  // namespace

// A league saved at the stop between rounds and started again goes on with the next round:
// the Manual/Computer choice is not asked again, the round count goes on, and a coach who
// asked to skip the remaining rounds stays skipped.
TEST_F(ShippedRecruiting, ResumedBetweenRoundsGoesOnWithTheNextRound) {
    NCCH = 2;
    for (int k : {0, 1}) {
        std::snprintf(COACHES[k].name, sizeof COACHES[k].name, "Coach %d", k);
        COACHES[k].team = static_cast<short>(k);
        GM[k] = static_cast<short>(k + 1);
    }
    ANYGM = 2;
    for (int t : {0, 1}) ASSERT_LE(TEAMS[t].roster[0], 64);
    initdraft();
    stops = 0;
    skip_seen.clear();
    resumed_stops.clear();
    set_recruit_screens({two_users_invite, no_picks, nullptr, stop_at_second});
    mem_keys({'1', '1'});  // both teams recruit by hand
    SWEEK = 195;
    EXPECT_THROW(homeround(), StopHere);
    ASSERT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(SWEEK, 197);

    // a new process: nothing of the period but the saved league
    nroundsrun = 0;
    skipped(0) = skipped(1) = 0;
    for (int t = 0; t < TNTEAMS; t++) TEAMS[t].loc &= 0x1f;
    std::string err;
    ASSERT_EQ(load_league(err), 0) << err;
    EXPECT_EQ(SWEEK, 197);
    skip_seen.clear();
    set_recruit_screens({two_users_invite, no_picks, nullptr, go_on});
    mem_keys({'2', '2'});  // "Computer", were the question asked again
    try {
        homeround();
    } catch (...) {
        ADD_FAILURE() << mem_screen();
        throw;
    }
    EXPECT_EQ(mem_keys_left(), 2) << "the resumed period asked again how to recruit";
    EXPECT_FALSE(TEAMS[0].loc & 0x20);
    EXPECT_FALSE(TEAMS[1].loc & 0x20);
    ASSERT_FALSE(skip_seen.empty());
    EXPECT_EQ(skip_seen[0], 1) << "the skip asked for before the stop was lost";
    ASSERT_FALSE(resumed_stops.empty());
    EXPECT_EQ(resumed_stops[0], 198);  // the third round is the first after the stop
    EXPECT_GE(nroundsrun, 3);
    EXPECT_EQ(SWEEK, 253);
    for (int t = 0; t < TNTEAMS; t++) EXPECT_FALSE(TEAMS[t].loc & 0x80) << "team " << t;
    set_recruit_screens({});
}
