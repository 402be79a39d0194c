// The play log stays bounded: each new season moves the finished season's log to one
// previous-season file, and a log that cannot be written is reported once and stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/console_mem.h"
#include "base/entry.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/game.h"
#include "support/games.h"
#include "support/scratch.h"

namespace {

std::string slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct PlayLogTest : InScratchDir {
    void SetUp() override {
        InScratchDir::SetUp();
        game_league(4);
        mem_reset();
        mem_on_exhausted_return(' ');
    }
    void TearDown() override {
        setplaylog(nullptr);
        InScratchDir::TearDown();
    }
};

// One game on each of `days` game days, as a season's log gets them.
void play_season(int days, unsigned seed) {
    srnd(seed);
    for (int d = 1; d <= days; d++) {
        SWEEK = static_cast<short>(d);
        playgame(0, 1, 0, d);
    }
}

}  // namespace

TEST_F(PlayLogTest, ThreeSeasonsKeepTheLastTwo) {
    setplaylog("playlog.txt");
    std::string season[4];
    for (int y = 1; y <= 3; y++) {
        newplaylog();  // the start of season y
        play_season(2, 100 + y);
        setplaylog("playlog.txt");  // closes the file, so it can be read whole
        season[y] = slurp("playlog.txt");
        ASSERT_FALSE(season[y].empty()) << "season " << y;
        EXPECT_EQ(season[y].rfind("0 ", 0), 0u) << "a season's log starts with its first game";
        if (y > 1) {
            EXPECT_EQ(slurp("playlog.prev.txt"), season[y - 1]) << "season " << y;
            EXPECT_NE(season[y], season[y - 1]);
        } else {
            EXPECT_FALSE(std::filesystem::exists("playlog.prev.txt"));
        }
    }
    // Only the two files, the older seasons gone.
    int logs = 0;
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("playlog", 0) == 0) logs++;
    EXPECT_EQ(logs, 2);
    EXPECT_EQ(season[3].find(season[1]), std::string::npos);
}

TEST_F(PlayLogTest, AWriteErrorIsReportedOnceAndStopsTheLog) {
    setplaylog("/dev/full");
    const std::string before = exit_notes();
    play_season(3, 7);
    const std::string notes = std::string(exit_notes()).substr(before.size());
    EXPECT_EQ(notes, "/dev/full could not be written (No space left on device); the play log "
                     "is stopped for this run.\n");
    play_season(1, 8);  // later games write nothing and report nothing more
    EXPECT_EQ(std::string(exit_notes()).substr(before.size()), notes);
}
