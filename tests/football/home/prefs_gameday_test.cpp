// A human coach's game day on the in-memory console: the coaching screen opens before the
// day, a setting and a depth-chart place are changed, the game is played, and both changes
// outlast the game and a save and reload of the league.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/roster.h"
#include "base/savefile.h"
#include "football/base/statlines.h"
#include "football/home/prefs.h"
#include "gameday.h"
#include "support/games.h"
#include "support/scratch.h"

namespace {

class CoachGameDay : public ::testing::Test {
protected:
    std::unique_ptr<ScratchDir> scratch;
    void SetUp() override {
        scratch = std::make_unique<ScratchDir>("coach_gameday");
        game_league(4);
        log_to_temp();
        mem_reset();
        con_start();
        register_player_lists();
        // A user coach on the first team, seated by hand.
        NCCH = 1;
        std::strcpy(COACHES[0].name, "Pat Coach");
        COACHES[0].team = 0;
        GM[0] = 1;
        ANYGM = 1;
        FREQ = 1;
        TEAMS[0].misc = static_cast<byte>(packed(1, 2, 3));
        const Pairing day[] = {{0, 1, 1}, {2, 3, 1}};
        setpairings(1, day);
        set_gameday_screens({.prep = hcoach});
    }
    void TearDown() override {
        set_gameday_screens({});
        GM[0] = 0;
        log_done();
        scratch.reset();
    }
    static void entry(int e) {
        mem_keys({RK_HOME});
        for (int k = 1; k < e; k++) mem_keys({RK_DOWN});
        mem_keys({10});
    }
    static int qb(int n) { return TEAMS[0].roster[ppos(0, POS_QB, n)]; }
};

TEST_F(CoachGameDay, ChangesMadeBeforeTheGameStay) {
    const int q1 = qb(1), q2 = qb(2);
    // Prefs, Coaching, O Pref, Aggrsn 5; back out to the main screen.
    mem_keys({'2', '2', '2', '3', '5', '1', '1', '1'});
    // Players, Offense, QB: the second quarterback becomes the starter.
    mem_keys({'3', '2', '2'});
    entry(3);
    entry(2);
    entry(1);
    mem_keys({'1', '1'});
    mem_keys({'1'});  // Exit: the day goes on
    playday();
    EXPECT_EQ(mem_keys_left(), 0);
    ASSERT_GE(SCR[0][1], 2) << "the game was played";
    ASSERT_GE(SCR[1][1], 2);
    EXPECT_EQ(packed_hund(TEAMS[0].misc), 4);
    EXPECT_EQ(packed_tens(TEAMS[0].misc), 2);
    EXPECT_EQ(packed_ones(TEAMS[0].misc), 3);
    EXPECT_EQ(qb(1), q2);
    EXPECT_EQ(qb(2), q1);

    // Saved, changed, and loaded again: the coach's choices come back.
    ASSERT_TRUE(save_league());
    TEAMS[0].misc = 0;
    std::swap(TEAMS[0].roster[ppos(0, POS_QB, 1)], TEAMS[0].roster[ppos(0, POS_QB, 2)]);
    std::string err;
    ASSERT_EQ(load_league(err), 0) << err;
    EXPECT_EQ(TEAMS[0].misc, packed(4, 2, 3));
    EXPECT_EQ(qb(1), q2);
    EXPECT_EQ(qb(2), q1);
    read_log();
}

TEST_F(CoachGameDay, AutoCoachLetsTheComputerSetTheTeamUp) {
    TEAMS[0].off = 0;  // no formation chosen
    for (auto& row : TEAMS[0].playbk) row[0] = 0;
    mem_keys({'6', '4', '1', '1'});  // Load/Save, Auto-Coach, Yes; Exit
    hcoach(0, 1, 1);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_GE(packed_ones(TEAMS[0].off), 1);
    EXPECT_LE(packed_ones(TEAMS[0].off), 6);
    for (auto& row : TEAMS[0].playbk) EXPECT_GE(row[0], 1);
}

TEST_F(CoachGameDay, ComputerTeamsGetNoScreen) {
    GM[0] = 0;
    ANYGM = 0;
    playday();  // a screen would read a key past the (empty) script
    EXPECT_GE(SCR[0][1], 2);
    read_log();
}

}  // namespace
