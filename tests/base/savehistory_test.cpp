// The history files beside the saved league: what a run added to them after its last save is
// taken back at the next start (the league resumes at that save and plays those days again),
// and what a save put in place stays.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/savefile.h"
#include "support/scratch.h"
#include "support/seasons.h"

namespace {

void put(const char* path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct HistoryAfterSave : InScratchDir {
    std::string fame, champs;
    void SetUp() override {
        InScratchDir::SetUp();
        start_league(false, 31);
        ASSERT_TRUE(save_league());
        fame = slurp("fame.txt");
        champs = slurp("champs.txt");
        ASSERT_FALSE(fame.empty());
    }
    void TearDown() override {
        save_crash_after(-1);
        InScratchDir::TearDown();
    }
    // What a season adds: lines at the end of two history files, and a file that is new.
    static void grow() {
        ASSERT_TRUE(append_file("fame.txt", "Year 9: A.Adams (QB )\n"));
        ASSERT_TRUE(append_block("grads", "A.Adams\nAlder\n"));
        ASSERT_TRUE(append_block("grads", "B.Baker\nBrook\n"));
        ASSERT_TRUE(note_history_file("champs.txt"));  // written whole, as the champions are
        put("champs.txt", slurp("champs.txt") + "Year 9<br>\n");
    }
};

}  // namespace

TEST_F(HistoryAfterSave, WhatARunAddedAfterItsLastSaveIsTakenBackAtTheNextStart) {
    grow();
    ASSERT_NE(slurp("fame.txt"), fame);
    // the run ends here without a save: the next start
    EXPECT_FALSE(finish_interrupted_save());
    EXPECT_EQ(slurp("fame.txt"), fame);
    EXPECT_EQ(slurp("champs.txt"), champs);
    EXPECT_FALSE(std::filesystem::exists("grads")) << "there was none at the save";
    EXPECT_FALSE(std::filesystem::exists("tolvar.his"));
    // and it happens once: the next season's lines, then a start, take back only those
    grow();
    EXPECT_FALSE(finish_interrupted_save());
    EXPECT_EQ(slurp("fame.txt"), fame);
    EXPECT_FALSE(std::filesystem::exists("grads"));
}

TEST_F(HistoryAfterSave, TheFirstNoteAfterASaveHoldsEveryHistoryFileAtItsLength) {
    const auto size = [](const char* f) {
        return std::filesystem::exists(f) ? static_cast<long>(std::filesystem::file_size(f)) : -1L;
    };
    const long lengths[] = {size("fame.txt"), size("champs.txt"), size("cawards.txt"), size("pawards.txt"), -1};
    ASSERT_TRUE(append_file("pawards.txt", "Year 9 A.Adams\n"));
    const std::string note = slurp("tolvar.his");
    const char* files[] = {"fame.txt", "champs.txt", "cawards.txt", "pawards.txt", "grads"};
    for (int k = 0; k < 5; k++)
        EXPECT_NE(note.find(std::to_string(lengths[k]) + " " + files[k] + "\n"), std::string::npos) << files[k];
    // the others grow under that note: it is not written again
    const auto inode = [](const char* f) {
        struct stat st{};
        return stat(f, &st) == 0 ? st.st_ino : 0;
    };
    const auto first = inode("tolvar.his");
    ASSERT_TRUE(append_file("fame.txt", "Year 9: A.Adams (QB )\n"));
    ASSERT_TRUE(append_block("grads", "A.Adams\nAlder\n"));
    EXPECT_EQ(inode("tolvar.his"), first);
    EXPECT_FALSE(finish_interrupted_save());
    EXPECT_EQ(slurp("fame.txt"), fame);
    EXPECT_FALSE(std::filesystem::exists("grads"));
}

TEST_F(HistoryAfterSave, WhatASaveFollowedStays) {
    grow();
    const std::string grown_fame = slurp("fame.txt"), grown_grads = slurp("grads");
    ASSERT_TRUE(save_league());
    EXPECT_FALSE(std::filesystem::exists("tolvar.his"));
    EXPECT_FALSE(finish_interrupted_save());
    EXPECT_EQ(slurp("fame.txt"), grown_fame);
    EXPECT_EQ(slurp("grads"), grown_grads);
    // lines added after that save go back to it, not to the first one
    ASSERT_TRUE(append_file("fame.txt", "Year 10: C.Cole (WR )\n"));
    EXPECT_FALSE(finish_interrupted_save());
    EXPECT_EQ(slurp("fame.txt"), grown_fame);
}

// A save stopped dead after each of its steps: before its marker is in place the old league
// stands and the history goes back with it; after it the new league is completed and the
// history is kept.
TEST_F(HistoryAfterSave, ASaveCutShortKeepsTheHistoryWithTheLeagueThatLoads) {
    const std::vector<std::string> old_set = saved_set();
    for (int k = 1; k <= 7; k++) {
        put("tolvar.dat", old_set[0]);
        put("usrplays", old_set[1]);
        put("teaminfo.dat", old_set[2]);
        put("fame.txt", fame);
        put("champs.txt", champs);
        std::filesystem::remove("grads");
        ASSERT_FALSE(finish_interrupted_save());
        grow();
        const std::string grown_fame = slurp("fame.txt");
        YEAR = 9;  // the league the cut save was writing
        save_crash_after(k);
        EXPECT_FALSE(save_league()) << "step " << k;
        save_crash_after(-1);
        YEAR = 0;
        const bool completed = finish_interrupted_save();
        EXPECT_EQ(completed, k >= 4) << "step " << k;
        std::string err;
        ASSERT_EQ(load_league(err), 0) << "step " << k << ": " << err;
        EXPECT_EQ(YEAR, completed ? 9 : 0) << "step " << k;
        EXPECT_EQ(slurp("fame.txt"), completed ? grown_fame : fame) << "step " << k;
        EXPECT_EQ(std::filesystem::exists("grads"), completed) << "step " << k;
        EXPECT_FALSE(std::filesystem::exists("tolvar.his")) << "step " << k;
    }
}

TEST_F(HistoryAfterSave, ANoteNamingAFileElsewhereTouchesNothing) {
    std::filesystem::create_directory("inner");
    put("inner/fame.txt", fame);
    put(".hidden", "kept\n");
    put("tolvar.his", "0 inner/fame.txt\n0 ../fame.txt\n0 .hidden\n-1 /tmp\n");
    EXPECT_FALSE(finish_interrupted_save());
    EXPECT_EQ(slurp("inner/fame.txt"), fame);
    EXPECT_EQ(slurp(".hidden"), "kept\n");
    EXPECT_EQ(slurp("fame.txt"), fame);
    EXPECT_FALSE(std::filesystem::exists("tolvar.his"));
}
