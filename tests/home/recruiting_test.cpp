// The user's recruiting screens on the in-memory console: the points entry, the invitation
// screen's costs and refusals, a manual period from the first invitation to the signing, and a
// save at the checkpoint between rounds that resumes at the same round with the same pool.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "base/savefile.h"
#include "col/recruiting.h"
#include "home/recruiting.h"
#include "home/season.h"
#include "support/fixtures.h"
#include "support/scratch.h"

namespace {

constexpr int ENTER = 10;

TEST(RecruitPoints, EntryKeepsFourDigitsAndCapsAtThePoints) {
    const std::tuple<std::vector<int>, int, int> cases[] = {
        {{'1', '7', ENTER}, 50, 17},
        {{ENTER}, 50, 0},
        {{'3', '0', '0', ENTER}, 255, 255},
        {{'9', '9', '9', '9', '9', ENTER}, 20000, 9999},
        {{'1', '2', 127, '7', ENTER}, 50, 17},
        {{'4', RK_BACKSPACE, RK_BACKSPACE, '2', ENTER}, 50, 2},
        {{'x', '8', ENTER}, 50, 8},
    };
    for (const auto& [keys, n, want] : cases) {
        mem_reset();
        con_start();
        for (int k : keys) mem_keys({k});
        EXPECT_EQ(enterrp(n), want) << "points up to " << n;
        EXPECT_EQ(mem_keys_left(), 0);
        EXPECT_TRUE(mem_contains("Enter number of recruiting points to use (0-" + std::to_string(n) + ")"));
    }
}

// One team, recruiting by hand, in a league of its own: nobody else bids or invites.
struct ManualRecruiting : InScratchDir {
    void SetUp() override {
        InScratchDir::SetUp();
        group_league({{1, 3, 1}}, 65, 60);
        division(0).rg = 1;
        fixed_norms();
        test_names();
        stock_roster(0, 0);
        GM[0] = 1;  // coach 1 of the coach list holds team 0
        ANYGM = 1;
        NCCH = 1;
        COACHES[0] = cchtype{};
        COACHES[0].team = 0;
        COACHES[0].gm = 2000;
        AUTO = 0;
        RMODE = 0;
        YEAR = 1;
        mem_reset();
        con_start();
        register_recruit_screens();
        srnd(21);
        skipped(0) = 0;
        DRAFTA[0] = 0;
        initdraft();
        SWEEK = 195;
    }
    void TearDown() override {
        set_recruit_screens({});
        InScratchDir::TearDown();
    }
};

// The player of team 0 who was not there from the start (stock_roster fills slots 0..39).
int newcomer() {
    for (int i = 1; i <= TEAMS[0].roster[0]; i++)
        if (TEAMS[0].roster[i] >= 40) return TEAMS[0].roster[i];
    return 0;
}

short seen_points = -1, seen_schol = -1;
void watched_bid(int t, int c, int i, int opt) {
    hbidrec(t, c, i, opt);
    seen_points = bbpt;
    seen_schol = bsch;
}

}  // namespace

// Round one: invite the first recruit (no extra point); the checkpoint; round two: pick him,
// offer a scholarship and 5 points, he signs; then end the invitations at once and skip.
TEST_F(ManualRecruiting, ScriptedPeriodSignsThePickAtTheBidMade) {
    const pltype first = CPLAYERS[DRAFTA[1]];
    ASSERT_EQ(first.pos, 0);  // the pool opens with its quarterbacks: no position menu
    const int points = TEAMS[0].recrt;
    ASSERT_GT(points, 5);
    set_recruit_screens({hinvite, hpickrec, watched_bid, breakpoint});
    mem_keys({'1',                  // Manual
              '2', ENTER, '2',      // invite the first recruit, no extra point
              '7', ENTER,           // Done
              '1',                  // continue at the checkpoint
              '2', ENTER,           // pick him
              '1', '5', ENTER,      // scholarship, 5 points
              ' ',                  // the signing
              '7', ENTER, '1'});    // no invitations, skip the rest
    homeround();
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(SWEEK, 253);
    EXPECT_EQ(seen_points, 5);
    EXPECT_EQ(seen_schol, 1);
    ASSERT_EQ(TEAMS[0].roster[0], 41);
    const pltype& p = PLAYERS[newcomer()];
    EXPECT_STREQ(p.name, first.name);
    EXPECT_EQ(p.pos, 0);
    EXPECT_EQ(p.red & RED_SCHOLAR, RED_SCHOLAR);
    EXPECT_EQ(skipped(0), 1);
}

// A signing a user took part in is announced and waits for a key.
TEST_F(ManualRecruiting, SigningIsAnnounced) {
    const int c = DRAFTA[1];
    rfavor[c][0][0] = 0;
    rfavor[c][0][1] = 40;
    TEAMS[0].recrt = 0;
    mem_keys({'2', ' '});  // no scholarship (no points to offer), then the signing
    EXPECT_EQ(recwar(0, 1), 0);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_TRUE(mem_contains(std::string(CPLAYERS[c].name) + " (" + POSNAME[0] + ") signs with Team 0")) << mem_screen();
    EXPECT_FALSE(mem_contains("given scholarship"));
}

// The invitation screen refuses a recruit chosen twice and, in the first round without points,
// one who does not prefer the team's region; a declined extra point leaves no mark.
TEST_F(ManualRecruiting, InvitationRefusalsAndTheExtraPoint) {
    for (int a = 1; a <= DRAFTA[0]; a++) region[DRAFTA[a]] = static_cast<short>(a == 1 ? 2 : 0);
    const int points = TEAMS[0].recrt;
    mem_keys({'2', ENTER, '2',       // the home recruit, no extra point
              ENTER, ' ',            // him again: refused
              '2', ENTER, '1',       // the next one (no preference): 1 point, and an extra one
              '7', ENTER});
    hinvite(0);
    EXPECT_EQ(mem_keys_left(), 0);
    ASSERT_EQ(invite[0][0], 2);
    EXPECT_EQ(invite[0][1], 1);
    EXPECT_EQ(ipoint[0][1], 0);
    EXPECT_EQ(invite[0][2], 2);
    EXPECT_EQ(ipoint[0][2], 1);
    EXPECT_EQ(TEAMS[0].recrt, points - 2);

    TEAMS[0].recrt = 0;
    mem_keys({'2', '2', ENTER, ' ',  // a recruit of no preference without points: refused
              '7', ENTER, '2'});     // Done with nothing invited; do not skip
    hinvite(0);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(invite[0][0], 0);
    EXPECT_EQ(skipped(0), 0);
    EXPECT_TRUE(mem_contains("future rounds as well?"));
}

namespace {
struct Stopped {};
std::vector<short> saved_pool;
std::vector<short> saved_lists;
void list_snapshot(std::vector<short>& pool, std::vector<short>& lists) {
    pool.assign(DRAFTA, DRAFTA + DRAFTA[0] + 1);
    lists.clear();
    for (int a = 1; a <= DRAFTA[0]; a++)
        for (int j = 0; j < 5; j++) {
            lists.push_back(rfavor[DRAFTA[a]][j][0]);
            lists.push_back(rfavor[DRAFTA[a]][j][1]);
        }
}
void save_and_stop(int s) {
    SWEEK = static_cast<short>(s);
    ASSERT_TRUE(save_league());
    list_snapshot(saved_pool, saved_lists);
    throw Stopped{};
}
}  // namespace

// Stopping at the checkpoint after round one saves the pool and the lists; the league loaded
// again resumes recruiting with that round's lists: the invited recruit can be signed.
TEST_F(ManualRecruiting, SaveAtTheCheckpointResumesWithTheSamePool) {
    const std::string invited = CPLAYERS[DRAFTA[1]].name;
    set_recruit_screens({hinvite, hpickrec, hbidrec, save_and_stop});
    mem_keys({'1', '2', ENTER, '2', '7', ENTER});
    EXPECT_THROW(homeround(), Stopped);
    ASSERT_FALSE(saved_pool.empty());
    EXPECT_EQ(saved_pool[0], class_size());

    DRAFTA[0] = 0;
    clearinvites();
    SWEEK = 0;
    std::string err;
    ASSERT_EQ(load_league(err), 0) << err;
    EXPECT_EQ(SWEEK, 196);  // stopped after the first round
    std::vector<short> pool, lists;
    list_snapshot(pool, lists);
    EXPECT_EQ(pool, saved_pool);
    EXPECT_EQ(lists, saved_lists);

    register_recruit_screens();
    // the period goes on with its second round: "Manual" is not asked again
    mem_keys({'2', ENTER, '1', '3', ENTER, ' ', '7', ENTER, '1'});
    homeround();
    EXPECT_EQ(SWEEK, 253);
    ASSERT_EQ(TEAMS[0].roster[0], 41);
    EXPECT_EQ(PLAYERS[newcomer()].name, invited);
}

// Without scholarships the bid asks no scholarship question, and a counter-bid without one is
// still recorded; with scholarships a counter-bid without one cannot beat a bid with one.
TEST_F(ManualRecruiting, ScholarshipQuestionFollowsTheRecruitingMode) {
    const int c = DRAFTA[1];
    TEAMS[0].recrt = 0;
    RMODE = 1;
    bestbq = -1, eqbid = 0, bsch = 0;
    hbidrec(0, c, 0, 0);  // no keys at all: no position, no scholarship, no points
    EXPECT_FALSE(mem_contains("Offer a scholarship?"));
    EXPECT_EQ(teambid, 0);
    EXPECT_EQ(bsch, 0);
    RMODE = 0;
    bestbq = -1, eqbid = 0, bsch = 1, teambid = 5;
    mem_keys({'1', '2'});  // recruit him, but without a scholarship
    hbidrec(0, c, 0, 1);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(teambid, 5);
    EXPECT_FLOAT_EQ(bestbq, -1);
}
