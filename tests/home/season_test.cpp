// The season cycle: where each phase value resumes, the checkpoints and the year-end question.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "support/fixtures.h"
#include "support/scratch.h"
#include "home/season.h"
#include "newseason.h"

namespace {

// Drives the season code through its phases and compares the steps it reports with the expected
// ones. SWEEK holds the phase to resume from. The observer registered in SetUp appends each
// reported step to this shared vector, so a test that runs several seasons has to clear it between
// runs. AUTO decides whether checkpoints and the year-end question wait for scripted keys.
std::vector<int> steps;
void record(int s) { steps.push_back(s); }

// Game day w is reported as 100 + w, so days(8, 18) gives 108 to 118, and a range with from above
// to gives an empty list.
std::vector<int> days(int from, int to) {
    std::vector<int> v;
    for (int w = from; w <= to; w++) v.push_back(100 + w);
    return v;
}

std::vector<int> cat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A small league with no user coaches, run in a scratch folder so saves land there: twelve
// independents, so the season's schedule gives each of them eleven games.
struct SeasonTest : ::testing::Test {
    std::unique_ptr<ScratchDir> scratch;
    void SetUp() override {
        scratch = std::make_unique<ScratchDir>(std::string("season_") +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        group_league({{12, 3, 1}, {0, 3, 1}}, 65);
        NBOWLS = 0;  // no bowl table: the postseason days pass without bowls
        QUIT = 0;
        ONESSN = 0;
        ANYGM = 0;
        mem_reset();
        con_start();
        steps.clear();
        set_season_observer(record);
    }
    void TearDown() override {
        set_season_observer(nullptr);
        scratch.reset();
    }
    std::vector<int> run_season() {
        preseason();
        if ((SWEEK == 251 || SWEEK <= 17) && !QUIT) regseason();
        return steps;
    }
};

}  // namespace

TEST_F(SeasonTest, EachPhaseResumesAtItsStep) {
    const std::vector<int> all_days = days(1, 18);
    struct Case {
        int sweek;
        std::vector<int> want;
    } cases[] = {
        {0, cat({1, 2, 3, 4, 5, 6}, all_days)},
        {255, cat({2, 3, 4, 5, 6}, all_days)},
        {254, cat({3, 4, 5, 6}, all_days)},
        {195, cat({4, 5, 6}, all_days)},
        {230, cat({4, 5, 6}, all_days)},
        {253, cat({5, 6}, all_days)},
        {252, cat({6}, all_days)},
        {251, all_days},
        {7, days(8, 18)},
        {17, days(18, 18)},
        {18, {}},
        {100, {}},  // no season phase: nothing runs and the season goes to its end
    };
    for (const Case& c : cases) {
        // Automatic mode gets past the checkpoints without keys, so no script is needed for any
        // row.
        AUTO = 1;
        SWEEK = static_cast<short>(c.sweek);
        steps.clear();
        EXPECT_EQ(run_season(), c.want) << "from SWEEK " << c.sweek;
        EXPECT_EQ(SWEEK, c.sweek == 100 ? 100 : 18) << "from SWEEK " << c.sweek;
    }
}

TEST_F(SeasonTest, AutomaticModeAnnouncesTheSeasonOnResume) {
    AUTO = 1;
    YEAR = 3;
    SWEEK = 253;
    preseason();
    EXPECT_TRUE(mem_contains("Season 3"));
    EXPECT_TRUE(mem_contains("Press Esc to quit after current season"));
}

TEST_F(SeasonTest, CheckpointsAskOnlyInNormalMode) {
    AUTO = 0;
    SWEEK = 252;
    mem_keys({10});  // "Yes" at checkpoint 251
    preseason();
    EXPECT_EQ(SWEEK, 251);
    // An empty queue proves the checkpoint really consumed the key instead of passing unasked.
    EXPECT_EQ(mem_keys_left(), 0);

    AUTO = 1;
    SWEEK = 252;
    preseason();  // no key needed
    EXPECT_EQ(SWEEK, 251);
}

TEST_F(SeasonTest, NoAtACheckpointSavesAndEndsNormally) {
    AUTO = 0;
    SWEEK = 252;
    // The exit happens in a child process, so the keys are queued inside the statement, and the
    // parent can judge the result only by the exit code and the file left on disk.
    EXPECT_EXIT(
        {
            mem_keys({'2'});
            preseason();
        },
        ::testing::ExitedWithCode(0), "");
    // The league was saved at the checkpoint's phase.
    ASSERT_TRUE(std::filesystem::exists("tolvar.dat"));
}

TEST_F(SeasonTest, YearEndQuestionAndAutomaticStops) {
    AUTO = 0;
    // The end-of-season screens come first: coaching awards, the All-Americans (two
    // screens), the individual awards.
    const std::initializer_list<int> end_screens = {' ', ' ', ' ', ' '};
    mem_keys(end_screens);
    mem_keys({'2'});  // "No" to the next year
    postseason();
    EXPECT_EQ(QUIT, 1);
    EXPECT_TRUE(std::filesystem::exists("tolvar.dat"));

    QUIT = 0;
    mem_keys(end_screens);
    mem_keys({10});
    postseason();
    EXPECT_EQ(QUIT, 0);

    // Automatic: Esc waiting in the keyboard stops after the season; other keys do not.
    AUTO = 1;
    mem_keys({'x', 'y'});
    postseason();
    EXPECT_EQ(QUIT, 0);
    EXPECT_EQ(mem_keys_left(), 0);
    mem_keys({'x', 27, 'y'});
    postseason();
    EXPECT_EQ(QUIT, 1);

    QUIT = 0;
    ONESSN = 1;
    postseason();
    EXPECT_EQ(QUIT, 1);
}

TEST_F(SeasonTest, QuitStopsFurtherGameDays) {
    AUTO = 1;
    SWEEK = 5;
    // Raised before the call, so not even day 6 may start and SWEEK must stay at 5.
    QUIT = 1;
    regseason();
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(SWEEK, 5);
}

TEST_F(SeasonTest, SeasonSetUpSchedulesEveryTeam) {
    YEAR = 1;
    SWEEK = 255;
    initssn2();
    EXPECT_EQ(SWEEK, 254);
    for (int t = 0; t < NTEAMS; t++) {
        int games = 0;
        for (int w = 1; w <= 13; w++) {
            const int o = SCH[t][w];
            if (o < 0) continue;
            games++;
            EXPECT_EQ(SCH[o][w], t);
            EXPECT_EQ(HOME[t][w] + HOME[o][w], 1);
        }
        EXPECT_EQ(games, 11);
        for (int w = 14; w <= 18; w++) EXPECT_EQ(SCH[t][w], -1);
    }
}

// A league that cannot be scheduled (three teams cannot play eleven games) stops the run with
// the message and a failure status before anything is saved.
TEST_F(SeasonTest, UnschedulableLeagueEndsTheRun) {
    group_league({{3, 3, 1}, {0, 3, 1}}, 65);
    EXPECT_EXIT(
        {
            mem_on_exhausted_return(' ');
            initssn2();
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_FALSE(std::filesystem::exists("tolvar.dat"));
}
