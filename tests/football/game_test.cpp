// Whole games and game days: the result, its booking, playing time, overtime, and the rule
// that nothing of one game reaches the next.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/game.h"
#include "football/gamestate.h"
#include "gameday.h"
#include "support/games.h"

namespace {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_league(4);
        log_to_temp();
        mem_reset();
        mem_on_exhausted_return(' ');
    }
    void TearDown() override { log_done(); }
    static std::vector<int> nums(const std::string& line) {
        std::istringstream in(line);
        std::vector<int> v;
        for (int x; in >> x;) v.push_back(x);
        return v;
    }
};

// Everything a game decides, to compare two runs.
struct Result {
    short sc[2];
    std::vector<short> boxes;
    std::vector<std::string> log;
    bool operator==(const Result&) const = default;
};

Result result_of(int a, int b) {
    Result r{};
    r.sc[0] = sc[0];
    r.sc[1] = sc[1];
    for (int tm : {a, b})
        for (int i = 1; i <= TEAMS[tm].roster[0]; i++) {
            const pltype& p = PLAYERS[TEAMS[tm].roster[i]];
            r.boxes.insert(r.boxes.end(), p.box, p.box + 13);
            r.boxes.push_back(p.stats[12]);
            r.boxes.push_back(p.pt1);
            r.boxes.push_back(p.health);
        }
    r.log = read_log();
    return r;
}

TEST_F(GameTest, ScoreIsTheSumOfTheScoringPlaysInTheLog) {
    for (unsigned seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const LeagueImage img = save_image();
        setgame(1, 0, 1, 2);  // team 1 at home: it is side 0
        srnd(seed);
        CG = 0;
        playgame(0, 1, 0, 1);
        const std::vector<std::string> log = read_log();
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(nums(log.front()), (std::vector<int>{0, 0, 1, 1}));  // side 1 team, side 0 team, day
        int s1 = 0, s0 = 0;
        for (size_t i = 1; i < log.size(); i++) {
            const std::vector<int> v = nums(log[i]);
            const bool last = v[0] == 2;
            ASSERT_EQ(v.size(), last ? 3u : 9u) << log[i];
            if (!last) {  // each number as "%d" writes it, one space apart
                char want[96];
                std::snprintf(want, sizeof want, "1 %d %d %d %d %d %d %d %d", v[1], v[2], v[3], v[4],
                              v[5], v[6], v[7], v[8]);
                EXPECT_EQ(log[i], want);
            }
            const int n1 = last ? v[1] : v[7], n0 = last ? v[2] : v[8];
            const int d1 = n1 - s1, d0 = n0 - s0;
            for (int d : {d1, d0}) EXPECT_TRUE(d == 0 || d == 1 || d == 2 || d == 3 || d == 6) << d;
            EXPECT_TRUE(d1 == 0 || d0 == 0) << log[i];
            s1 = n1;
            s0 = n0;
            if (last) { EXPECT_EQ(i, log.size() - 1); }
        }
        // The final line, the stored game (visitor first), the schedule rows.
        EXPECT_EQ(s0, sc[0]);
        EXPECT_EQ(s1, sc[1]);
        EXPECT_NE(s0, s1);
        EXPECT_EQ(CG, 1);
        EXPECT_EQ(GMS[0].tm[0], 0);  // the visitor, team 0
        EXPECT_EQ(GMS[0].tm[1], 1);
        EXPECT_EQ(GMS[0].ts[0], s1);
        EXPECT_EQ(GMS[0].ts[1], s0);
        EXPECT_EQ(SCR[1][1], s0 + 2);
        EXPECT_EQ(SCR[0][1], s1 + 2);
        // Quarter scores (visitor first) add up to the totals.
        for (int k = 0; k < 2; k++) {
            const short* e = ISTAT[0][k];
            EXPECT_EQ(e[0] + e[1] + e[2] + e[3] + e[4], e[5]);
            EXPECT_EQ(e[5], GMS[0].ts[k]);
            if (nOT == 0) { EXPECT_EQ(e[4], 0); }
        }
        load_image(img);
    }
}

TEST_F(GameTest, PlayLogKeepsEverySnapLineInOrder) {
    setgame(1, 0, 1, 2);
    srnd(3);
    CG = 0;
    playgame(0, 1, 0, 1);
    // Far more snap lines than one game writes, then the log is closed.
    // (the numbers at every change in their count of digits, and beyond)
    const int edge[] = {0, 1, 9, 10, 11, 99, 100, 101, 999, 1000, 1001, 1800, 9999, 10000, 10001, 32767};
    const int ne = static_cast<int>(std::size(edge));
    const int n = 3000;
    auto yds = [&](int i) { return i < n ? i : edge[(i - n) % ne]; };
    auto down = [&](int i) { return i < n ? -i : -edge[(i - n) % ne]; };
    auto togo = [&](int i) { return i < n ? 100000 + i : edge[(i - n + 3) % ne]; };
    const int all = n + 4 * ne;
    for (int i = 0; i < all; i++) logsnap(i % 2, yds(i), down(i), togo(i));
    const std::vector<std::string> log = read_log();
    ASSERT_GE(log.size(), static_cast<size_t>(all) + 2);
    const size_t first = log.size() - all;
    EXPECT_EQ(log[first - 1].substr(0, 2), "2 ");  // the game's last line comes before them
    for (int i = 0; i < all; i++) {
        char want[96];
        std::snprintf(want, sizeof want, "1 %d %d %d %d %d %d %d %d", i % 2, q, t, yds(i), down(i), togo(i),
                      sc[1], sc[0]);
        ASSERT_EQ(log[first + i], want) << i;
    }
}

// The engine stops at the final whistle: the season's books are the league's to keep.
TEST_F(GameTest, TheGameLeavesTheSeasonBooksToTheLeague) {
    GM[1] = 1;
    NCCH = 1;
    const LeagueImage before = save_image();
    setgame(1, 0, 1, 1);
    srnd(9);
    nnws = 0;
    const gameresult g = playgame(0, 1, 0, 1);
    EXPECT_EQ(nnws, 0);
    EXPECT_EQ(std::memcmp(COACHES[0].hist, before.coaches[0].hist, sizeof COACHES[0].hist), 0);
    int played = 0;
    for (int tm = 0; tm < 2; tm++) {
        EXPECT_EQ(std::memcmp(TEAMS[tm].stats, before.teams[tm].stats, sizeof(tstat)), 0);
        EXPECT_EQ(std::memcmp(TEAMS[tm].rec, before.teams[tm].rec, sizeof TEAMS[tm].rec), 0);
        for (int i = 1; i <= TEAMS[tm].roster[0]; i++) {
            const int p = TEAMS[tm].roster[i];
            EXPECT_EQ(std::memcmp(PLAYERS[p].stats, before.players[p].stats, 12 * sizeof(short)), 0);
            played += PLAYERS[p].box[0] + PLAYERS[p].box[4];
        }
    }
    EXPECT_GT(played, 0);
    // What it hands over: the teams by side (team 0 at home), the final score, the boxes.
    EXPECT_EQ(g.tm[0], 0);
    EXPECT_EQ(g.tm[1], 1);
    EXPECT_EQ(g.sc[0], sc[0]);
    EXPECT_EQ(g.sc[1], sc[1]);
    EXPECT_EQ(g.sc[0], SCR[0][1] - 2);
    EXPECT_EQ(g.box[0], &TBOX[0][1][0]);  // the day's box holds the visitor first
    EXPECT_EQ(g.box[1], &TBOX[0][0][0]);
    EXPECT_EQ(g.pl, 0);
    EXPECT_EQ(g.w, 1);
    GM[1] = 0;
}

TEST_F(GameTest, SameSeedSameGameInOneProcess) {
    setgame(1, 2, 3, 1);
    const LeagueImage img = save_image();
    srnd(77);
    playgame(2, 3, 0, 1);
    const Result first = result_of(2, 3);
    // Another game in between (play selection keeps its balancing memory only while the
    // same two teams meet), then the in-game state scribbled over: a new game must not care.
    setgame(1, 0, 1, 1);
    srnd(5);
    playgame(0, 1, 0, 1);
    read_log();
    load_image(img);
    std::memset(&GS, 0x5A, sizeof GS);
    CG = 0;
    srnd(77);
    playgame(2, 3, 0, 1);
    const Result second = result_of(2, 3);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(first.log.size(), second.log.size());
}

// The wipe at a game's start leaves the whole record as new, whatever the game before
// counted, and whatever a caller put under a formation id it set by hand.
TEST_F(GameTest, ResetLeavesTheWholeGameStateClear) {
    static const GameState clear{};
    setgame(1, 0, 1, 1);
    srnd(9);
    playgame(0, 1, 0, 1);
    ASSERT_GT(ostats[0][0][0] + ostats[1][0][0], 0);  // (the game did count under its formations)
    resetgame();
    EXPECT_EQ(std::memcmp(&GS, &clear, sizeof GS), 0);

    oform = NFORM - 1;
    dform = NDFORM - 1;
    ostats[1][NFORM - 1][3] = 4;
    dstats[0][NDFORM - 1][2] = 5;
    flookup[0][11][49] = 7;
    ostats[0][7][0] = 6;
    resetgame();
    EXPECT_EQ(std::memcmp(&GS, &clear, sizeof GS), 0);

    std::memset(&GS, 0xA5, sizeof GS);  // (ids out of range: every row is cleared)
    resetgame();
    EXPECT_EQ(std::memcmp(&GS, &clear, sizeof GS), 0);
}

TEST_F(GameTest, ShownGameHasTheResultOfASilentOne) {
    setgame(1, 0, 1, 1);
    setgame(2, 2, 3, 1);
    const LeagueImage img = save_image();
    // Each run starts after a game of another pairing, which ends play selection's memory of
    // the previous meeting of the same teams.
    auto run = [&](short mode) {
        load_image(img);
        srnd(8);
        playgame(2, 3, 0, 2);
        read_log();
        CG = 0;
        GM[0] = mode ? 1 : 0;
        NCCH = 1;
        PBP = mode;
        srnd(31);
        playgame(0, 1, 0, 1);
        EXPECT_EQ(show, mode);
        GM[0] = 0;
        PBP = 0;
        return result_of(0, 1);
    };
    const Result silent = run(0);
    const Result shown = run(1);
    EXPECT_TRUE(silent == shown) << silent.sc[0] << "-" << silent.sc[1] << " vs " << shown.sc[0]
                                 << "-" << shown.sc[1];
    EXPECT_GT(mem_refreshes(), 0);
}

// ---- overtime -----------------------------------------------------------------------

std::vector<std::array<int, 2>> periods;
void record_period(int period, int first) { periods.push_back({period, first}); }

TEST_F(GameTest, OvertimeAlternatesUntilTheTieIsBroken) {
    // Poor kickers on both sides make overtime periods end tied more often.
    for (int tm = 0; tm < 2; tm++)
        for (int i = 1; i <= TEAMS[tm].roster[0]; i++) {
            pltype& p = PLAYERS[TEAMS[tm].roster[i]];
            if (p.pos == POS_PK) std::memset(p.attrib, 0, sizeof p.attrib);
        }
    otperiod = record_period;
    // From the first period, and from the fourth (the last one with possessions), so that the
    // two-point periods are reached often.
    int longest[2] = {0, 0};
    for (int start : {0, 3})
        for (unsigned seed = 1; seed <= 80; seed++) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", from period " + std::to_string(start + 1));
            game_state(0, 1);
            srnd(seed);
            sc[0] = sc[1] = 17;
            nOT = static_cast<short>(start);
            periods.clear();
            overtime(0, 1, 1);
            ASSERT_FALSE(periods.empty());
            EXPECT_NE(sc[0], sc[1]);
            EXPECT_EQ(nOT, start + static_cast<int>(periods.size()));
            EXPECT_EQ(OT[0][1], nOT);
            EXPECT_EQ(OT[1][1], nOT);
            int fourth = -1;
            for (size_t i = 0; i < periods.size(); i++) {
                const int n = periods[i][0], first = periods[i][1];
                EXPECT_EQ(n, start + static_cast<int>(i) + 1);
                if (i > 0 && n <= 4) { EXPECT_EQ(first, 1 - periods[i - 1][1]) << "period " << n; }
                if (n == 4) fourth = first;
                if (n >= 5) { EXPECT_EQ(first, fourth) << "period " << n; }
            }
            longest[start ? 1 : 0] = std::max<int>(longest[start ? 1 : 0], nOT);
            read_log();
        }
    otperiod = nullptr;
    EXPECT_GE(longest[0], 2) << "no game went past the first period";
    EXPECT_GE(longest[1], 5) << "no game reached the two-point periods";
}

TEST_F(GameTest, OvertimeSuffixOfTheDaysGame) {
    for (unsigned seed = 1; seed <= 400; seed++) {
        const LeagueImage img = save_image();
        setgame(1, 0, 1, 1);
        CG = 0;
        srnd(seed);
        playgame(0, 1, 0, 1);
        read_log();
        if (nOT == 1) { EXPECT_STREQ(XSTR[0], " (OT)"); }
        if (nOT > 1) { EXPECT_EQ(std::string(XSTR[0]), " (" + std::to_string(nOT) + "OT)"); }
        if (nOT == 0) { EXPECT_STREQ(XSTR[0], ""); }
        EXPECT_EQ(OT[0][1], nOT);
        const bool done = nOT > 0;
        load_image(img);
        if (done) return;
    }
    ADD_FAILURE() << "no overtime game in 400 seeds";
}

// ---- playing time and fatigue -------------------------------------------------------

TEST_F(GameTest, PlayingTimePoints) {
    struct Case {
        short credit, snaps, sidesnaps;
        int points;  // -1: the game does not count for him
    };
    const Case cases[] = {
        {100, 100, 150, 10}, {60, 100, 150, 10}, {40, 100, 150, 8},
        {40, 100, 250, -1},  {0, 100, 150, 0},   {500, 0, 150, -1},
    };
    game_state(0, 1);
    const int slot = 5;
    pltype& p = sideplr(0, slot);
    for (const Case& c : cases) {
        p.pt1 = 3;
        p.pt2 = 1;
        ptp[0][0][2] = c.sidesnaps;
        for (int i = 1; i <= 65; i++) ptp[0][i][2] = 0;
        ptp[0][slot][1] = c.credit;
        ptp[0][slot][2] = c.snaps;
        checkptp(0);
        if (c.points < 0) {
            EXPECT_EQ(p.pt1, 3);
            EXPECT_EQ(p.pt2, 1);
        } else {
            EXPECT_EQ(p.pt1, 3 + c.points) << c.credit << "/" << c.snaps;
            EXPECT_EQ(p.pt2, 2);
        }
    }
}

TEST_F(GameTest, TiredOrInjuredPlayersGetNoCredit) {
    const int tired = TEAMS[0].roster[3], hurt = TEAMS[0].roster[4];
    PLAYERS[tired].stats[12] = 400;
    PLAYERS[hurt].health = 2;
    setgame(1, 0, 1, 1);
    srnd(3);
    playgame(0, 1, 0, 1);
    EXPECT_EQ(PLAYERS[tired].pt2, 0);
    EXPECT_EQ(PLAYERS[hurt].pt2, 0);
    int counted = 0;
    for (int i = 1; i <= TEAMS[0].roster[0]; i++) counted += PLAYERS[TEAMS[0].roster[i]].pt2;
    EXPECT_GT(counted, 20);
}

TEST_F(GameTest, CarriedFatigueAfterTheGameAndAfterTheDay) {
    game_state(0, 1);
    const short box[13] = {9, 6, 4, 2, 12, 30, 1, 2, 4, 3, 20, 50, 0};
    auto set = [&](int pos) {
        for (int i = 1; i <= TEAMS[0].roster[0]; i++) {
            pltype& p = PLAYERS[TEAMS[0].roster[i]];
            if (p.pos == pos) {
                std::memcpy(p.box, box, sizeof box);
                return static_cast<int>(TEAMS[0].roster[i]);
            }
        }
        return 0;
    };
    const int qb = set(POS_QB), wr = set(POS_WR), ol = set(POS_OG), lb = set(POS_ILB),
              pk = set(POS_PK);
    setcchftg(0);
    EXPECT_EQ(PLAYERS[qb].stats[12], 9 / 3 + 4 / 2 + 12 + 300);
    EXPECT_EQ(PLAYERS[wr].stats[12], 9 / 2 + 6 / 2 + 12 + 300);
    EXPECT_EQ(PLAYERS[ol].stats[12], 20 / 2 + 300);
    EXPECT_EQ(PLAYERS[lb].stats[12], 12 + 9 + 1 - 4 / 2 + 300);
    EXPECT_EQ(PLAYERS[pk].stats[12], 300);
    const short table[][2] = {{700, 350}, {601, 300}, {600, 300}, {450, 150},
                              {301, 1},   {300, 0},   {0, 0}};
    for (const auto& c : table) {
        PLAYERS[qb].stats[12] = c[0];
        restplp(qb);
        EXPECT_EQ(PLAYERS[qb].stats[12], c[1]) << c[0];
    }
}

TEST_F(GameTest, BenchAndSideSettingsByPosition) {
    game_state(0, 1);
    TEAMS[0].bu[1] = static_cast<byte>(3 * 50 + 1 * 10 + 4);  // codes 3, 4, 5
    TEAMS[0].sides[4] = static_cast<byte>(2 * 50 + 3 * 10 + 1);  // codes 12, 13, 14
    EXPECT_EQ(benchuse(0, 3), 0);
    EXPECT_EQ(benchuse(0, 4), 3);
    EXPECT_EQ(benchuse(0, 5), 1);
    EXPECT_EQ(posside(0, 12), 1);
    EXPECT_EQ(posside(0, 13), 3);
    EXPECT_EQ(posside(0, 14), 2);
}

}  // namespace
