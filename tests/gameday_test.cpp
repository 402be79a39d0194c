// The game day: booking a finished game into the season, and the day's pairings.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "football/game.h"
#include "gameday.h"
#include "support/games.h"

namespace {

class GameDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_league(4);
        log_to_temp();
        mem_reset();
        mem_on_exhausted_return(' ');
    }
    void TearDown() override { log_done(); }
};

// ---- booking a finished game ----------------------------------------------------------

TEST_F(GameDayTest, BookingAddsTheGameToTheSeason) {
    const LeagueImage before = save_image();
    setgame(1, 0, 1, 1);
    srnd(9);
    const gameresult g = playgame(0, 1, 0, 1);
    bookgame(g);
    const int win = g.sc[0] > g.sc[1] ? 0 : 1;  // team 0 at home: side 0
    for (int tm = 0; tm < 2; tm++) {
        const tmtype& T = TEAMS[tm];
        const tmtype& B = before.teams[tm];
        for (int i = 1; i <= T.roster[0]; i++) {
            const pltype& p = PLAYERS[T.roster[i]];
            const pltype& o = before.players[T.roster[i]];
            for (int k = 0; k < 12; k++) EXPECT_EQ(p.stats[k], o.stats[k] + p.box[k]) << k;
        }
        // TBOX holds the visitor (side 1 = team 1) first.
        const short* own = TBOX[0][1 - tm];
        const short* opp = TBOX[0][tm];
        for (int k = 0; k < 13; k++) {
            EXPECT_EQ(T.stats[k], B.stats[k] + own[k]) << k;
            EXPECT_EQ(T.stats[13 + k], B.stats[13 + k] + opp[k]) << k;
        }
        const bool won = tm == win;
        EXPECT_EQ(T.rec[0][1], B.rec[0][1] + (won ? 1 : 0));
        EXPECT_EQ(T.rec[0][2], B.rec[0][2] + (won ? 0 : 1));
        EXPECT_EQ(T.rec[1][1], B.rec[1][1] + (won ? 1 : 0));  // one conference
        EXPECT_EQ(T.rec[1][2], B.rec[1][2] + (won ? 0 : 1));
    }
}

TEST_F(GameDayTest, ExhibitionChangesNoSeasonRecord) {
    const LeagueImage before = save_image();
    setgame(1, 0, 1, 1);
    EXH[0][1] = EXH[1][1] = 1;
    GM[0] = 1;
    NCCH = 1;
    srnd(5);
    const gameresult g = playgame(0, 1, 1, 1);
    bookgame(g);
    for (int tm = 0; tm < 2; tm++) {
        EXPECT_EQ(std::memcmp(TEAMS[tm].stats, before.teams[tm].stats, sizeof(tstat)), 0);
        EXPECT_EQ(std::memcmp(TEAMS[tm].rec, before.teams[tm].rec, sizeof TEAMS[tm].rec), 0);
        for (int i = 1; i <= TEAMS[tm].roster[0]; i++) {
            const pltype& p = PLAYERS[TEAMS[tm].roster[i]];
            const pltype& o = before.players[TEAMS[tm].roster[i]];
            EXPECT_EQ(std::memcmp(p.stats, o.stats, 12 * sizeof(short)), 0);
            EXPECT_EQ(p.pt1, o.pt1);
            EXPECT_EQ(p.pt2, o.pt2);
            EXPECT_EQ(p.health, o.health);  // no injuries in exhibitions
        }
    }
    EXPECT_EQ(std::memcmp(COACHES[0].hist, before.coaches[0].hist, sizeof COACHES[0].hist), 0);
    // ... but it is a game of the day, with its score and its news.
    EXPECT_EQ(CG, 1);
    EXPECT_EQ(SCR[0][1], g.sc[0] + 2);
    EXPECT_GE(nnws, 1);
    GM[0] = 0;
}

TEST_F(GameDayTest, CoachesRecordOfAHumanCoach) {
    GM[1] = 1;
    NCCH = 1;
    SWEEK = 14;  // a postseason game counts in both records
    setgame(14, 0, 1, 0);
    srnd(21);
    bookgame(playgame(0, 1, 0, 14));  // postseason games with a human coach are shown
    const cchtype& c = COACHES[0];
    const int own = SCR[1][14] - 2, opp = SCR[0][14] - 2;
    const int k = own > opp ? 1 : 2;
    EXPECT_EQ(c.hist[0][k], 1);
    EXPECT_EQ(c.hist[0][3 - k], 0);
    EXPECT_EQ(c.hist[0][3], 1);
    EXPECT_STREQ(c.hteam[0], "TB");
    EXPECT_EQ(c.cprec[k], 1);
    GM[1] = 0;
}

// ---- the game day -------------------------------------------------------------------

TEST_F(GameDayTest, GameDayPlaysEachConsistentPairingOnce) {
    SWEEK = 1;
    PCT = 0;
    setgame(1, 0, 1, 1);
    HOME[1][1] = 1;  // both at home: a neutral site
    SCH[2][1] = 3;   // one-sided: team 3 does not know of it
    SCH[3][1] = -1;
    srnd(12);
    playday();
    EXPECT_EQ(CG, 1);
    EXPECT_EQ(HOME[0][1], 0);
    EXPECT_EQ(HOME[1][1], 0);
    EXPECT_EQ(SCH[2][1], -1);
    EXPECT_EQ(GMS[0].tm[0], 1);  // neutral site: side 0 is the lower index, stored second
    EXPECT_EQ(GMS[0].tm[1], 0);
    EXPECT_GE(SCR[0][1], 2);
    EXPECT_GE(SCR[1][1], 2);
    EXPECT_EQ(SCR[2][1], 0);
    EXPECT_EQ(SCR[3][1], 0);
    EXPECT_NEAR(PCT, 0.001 + 1.0 / 13, 1e-6);  // day 1 starts the season at 0.001
    read_log();
}

// What a watcher of the game day saw: the moment, the games played so far and the wins
// booked so far.
struct Seen {
    GamedayMoment m;
    int games, wins;
};
std::vector<Seen> seen_moments;
void watch_moment(GamedayMoment m) {
    int wins = 0;
    for (int t = 0; t < NTEAMS; t++) wins += TEAMS[t].rec[0][1];
    seen_moments.push_back({m, CG, wins});
}

TEST_F(GameDayTest, WatcherSeesThePreparationThenEachGameBeforeItsBooking) {
    SWEEK = 1;
    const Pairing games[] = {{0, 1, 1}, {2, 3, 2}};
    setpairings(1, games);
    srnd(5);
    seen_moments.clear();
    set_gameday_observer(watch_moment);
    playday();
    set_gameday_observer(nullptr);
    ASSERT_EQ(seen_moments.size(), 6u);
    EXPECT_EQ(seen_moments[0].m, GD_PREP_START);
    EXPECT_EQ(seen_moments[1].m, GD_PREP_END);
    for (int g = 0; g < 2; g++) {
        const Seen& start = seen_moments[2 + 2 * g];
        const Seen& end = seen_moments[3 + 2 * g];
        EXPECT_EQ(start.m, GD_GAME_START) << g;
        EXPECT_EQ(end.m, GD_GAME_END) << g;
        EXPECT_EQ(start.games, g) << g;
        EXPECT_EQ(end.games, g + 1) << g;  // the game was played inside
        EXPECT_EQ(start.wins, g) << g;     // the game before it was booked
        EXPECT_EQ(end.wins, g) << g;       // its own booking comes after
    }
    int wins = 0;
    for (int t = 0; t < NTEAMS; t++) wins += TEAMS[t].rec[0][1];
    EXPECT_EQ(wins, 2);
    seen_moments.clear();
    playday();  // nobody watches any more
    EXPECT_TRUE(seen_moments.empty());
    read_log();
}

// After a game day every team's strengths are those of its rosters as the day left them,
// whether the game day read them itself or the early weeks' rankings did.
TEST_F(GameDayTest, GameDayLeavesEveryTeamsCurrentStrengths) {
    for (const short day : {1, 4, 6, 7, 12}) {
        game_league(4);
        SWEEK = day;
        const Pairing games[] = {{0, 1, 1}, {2, 3, 2}};
        setpairings(day, games);
        for (int t = 0; t < NTEAMS; t++)
            for (int i = 0; i < 16; i++) strs[t][i] = -99.0f;  // stale on purpose
        srnd(7 + day);
        playday();
        for (int t = 0; t < NTEAMS; t++) {
            float kept[16];
            std::memcpy(kept, strs[t], sizeof kept);
            getstrs(t, 3);
            for (int i = 0; i < 16; i++) EXPECT_EQ(kept[i], strs[t][i]) << day << " team " << t << " " << i;
        }
    }
    read_log();
}

TEST_F(GameDayTest, SetPairingsClearsTheDayFirst) {
    SCH[0][5] = 3;
    SCH[3][5] = 0;
    HOME[3][5] = 1;
    const Pairing games[] = {{0, 1, 2}, {2, 3, 0}};
    setpairings(5, games);
    EXPECT_EQ(SCH[0][5], 1);
    EXPECT_EQ(SCH[1][5], 0);
    EXPECT_EQ(HOME[1][5], 1);
    EXPECT_EQ(HOME[0][5], 0);
    EXPECT_EQ(SCH[3][5], 2);
    EXPECT_EQ(HOME[3][5], 0);
}

TEST_F(GameDayTest, LastGameDayTurnsToOffSeasonRosterRules) {
    SWEEK = 18;
    setpairings(18, {});
    playday();
    EXPECT_EQ(NSIZE, 40);
    EXPECT_EQ(NNEED, PSNEED);
    EXPECT_EQ(PCT, 1.0f);
}

}  // namespace
