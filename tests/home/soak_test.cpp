// A league lived in for many seasons of the real cycle, unattended: after every season each
// roster is whole and legal, and at the save points (training camp's end, the season's end)
// the saved league loads back and saves again to the same bytes, and play goes on from the
// league as loaded. The test run plays four seasons of a small league, with the round trips
// every season; TORVANE_SOAK_SEASONS=n plays n seasons of the shipped league instead, with the
// round trips every TORVANE_SOAK_EVERY seasons, default 5 (make soak).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/savefile.h"
#include "home/season.h"
#include "support/scratch.h"
#include "support/seasons.h"

namespace {

std::string step_faults;  // the first fault the watcher saw, with where

// At the preseason steps after the top-up and recruiting (5: before the position changes, 6:
// after them) every position holds its minimum, and every index holds.
void watch(int step) {
    if (step != 5 && step != 6) return;
    if (!step_faults.empty()) return;
    const std::string f = league_faults(true);
    if (!f.empty())
        step_faults = "season " + std::to_string(YEAR) + ", preseason step " +
                      std::to_string(step) + ":\n" + f;
}

long env_number(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atol(v) : fallback;
}

// Saves (unless the save was just made), loads the league back as a start-up does and saves
// it again: the second save must be the first one's bytes.
std::string round_trip(bool save_first) {
    if (save_first && !save_league()) return "the save failed";
    const std::vector<std::string> before = saved_set();
    const std::string why = reload_league();
    if (!why.empty()) return "the saved league did not load: " + why;
    if (!save_league()) return "the save after the load failed";
    const std::string diff = set_difference(before, saved_set());
    return diff.empty() ? "" : "saved again after loading, it differs: " + diff;
}

struct Soak : InScratchDir {
    void TearDown() override {
        set_season_observer(nullptr);
        InScratchDir::TearDown();
    }
};

}  // namespace

TEST_F(Soak, SeasonAfterSeasonTheLeagueStaysWhole) {
    const long long_run = env_number("TORVANE_SOAK_SEASONS", 0);
    const bool shipped = long_run > 0;
    const long seasons = shipped ? long_run : 4;
    const long every = shipped ? std::max(1L, env_number("TORVANE_SOAK_EVERY", 5)) : 1;
    start_league(shipped, 2929);
    ASSERT_EQ(AUTO, 1);
    step_faults.clear();
    set_season_observer(watch);

    const auto began = std::chrono::steady_clock::now();
    int round_trips = 0;
    for (long k = 1; k <= seasons; k++) {
        const bool check_saves = k % every == 0;
        play_preseason();
        ASSERT_EQ(SWEEK, 251) << "season " << YEAR;
        ASSERT_EQ(step_faults, "");
        ASSERT_EQ(league_faults(true), "") << "season " << YEAR << " after training camp";
        if (check_saves) {
            // a user may stop at the end of training camp
            ASSERT_EQ(round_trip(true), "") << "season " << YEAR << " at training camp's end";
            ASSERT_EQ(SWEEK, 251);
            round_trips++;
        }
        play_rest_of_season();
        ASSERT_EQ(SWEEK, 0) << "season " << YEAR;
        ASSERT_EQ(league_faults(true), "") << "season " << YEAR << " at its end";
        if (check_saves) {
            // the season's end saved the league: it loads back to the same bytes
            ASSERT_EQ(round_trip(false), "") << "season " << YEAR << " at its end";
            ASSERT_EQ(SWEEK, 0);
            round_trips++;
        }
        if (shipped) {
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            std::fprintf(stderr, "[ soak ] season %d done, %d round trips, %.0f s\n", YEAR, round_trips, s);
        }
    }
    EXPECT_EQ(YEAR, seasons);
    EXPECT_EQ(round_trips, 2 * (seasons / every));
    std::printf("[ soak ] %ld seasons of the %s league, %d save round trips\n", seasons,
                shipped ? "shipped" : "small", round_trips);
}

// The league check itself sees each kind of broken league (each fault made on a league
// after a real season, then undone).
TEST_F(Soak, TheLeagueCheckSeesEveryKindOfBrokenRoster) {
    start_league(false, 77);
    play_season();
    ASSERT_EQ(league_faults(true), "");
    tmtype& a = TEAMS[0];
    tmtype& b = TEAMS[1];
    const int n = a.roster[0];
    struct Case {
        const char* what;
        void (*make)(tmtype& a, tmtype& b);
        const char* says;
    } cases[] = {
        {"a player on two rosters", [](tmtype& x, tmtype& y) { y.roster[y.roster[0]] = x.roster[x.roster[0]]; },
         "'s roster"},
        {"an entry past the table", [](tmtype& x, tmtype&) { x.roster[1] = static_cast<ushort>(NPLAYERS); },
         "past the player table"},
        {"an entry on a free slot", [](tmtype& x, tmtype&) { PLAYERS[x.roster[2]].fname = -1; }, "free slot"},
        {"two entries out of position order",
         [](tmtype& x, tmtype&) { std::swap(x.roster[1], x.roster[x.roster[0]]); }, "position order"},
        {"a count that does not match", [](tmtype& x, tmtype&) { NPS[&x - TEAMS][POS_WR]++; }, "counted"},
        {"a player left off every roster", [](tmtype& x, tmtype&) { x.roster[0]--; }, "on no roster"},
        {"a game on one team's row only",
         [](tmtype&, tmtype&) {
             for (int w = 1; w < 19; w++)
                 if (SCH[0][w] >= 0 && SCH[0][w] != 1) {
                     SCH[0][w] = 1;  // team 1 plays someone else (or no one) that day
                     return;
                 }
         },
         "that day"},
        {"a roster too small", [](tmtype& x, tmtype&) { x.roster[0] = 30; }, "roster of 30"},
        {"a position below its minimum",
         [](tmtype& x, tmtype&) {
             for (int i = 1; i <= x.roster[0]; i++)
                 if (PLAYERS[x.roster[i]].pos == POS_QB) {  // the quarterbacks head the roster
                     PLAYERS[x.roster[i]].pos = POS_TB;        // so the order still holds
                     NPS[&x - TEAMS][POS_QB]--;
                     NPS[&x - TEAMS][POS_TB]++;
                 }
         },
         "fewer than"},
    };
    for (const Case& c : cases) {
        const tmtype keep_a = a, keep_b = b;
        const std::vector<short> keep_sch(&SCH[0][0], &SCH[0][0] + 19 * NTEAMS);
        const std::vector<pltype> keep_players(PLAYERS, PLAYERS + NPLAYERS);
        short keep_nps[NPOS];
        std::copy(NPS[0], NPS[0] + NPOS, keep_nps);
        c.make(a, b);
        const std::string f = league_faults(true);
        EXPECT_NE(f.find(c.says), std::string::npos) << c.what << ":\n" << f;
        a = keep_a;
        b = keep_b;
        std::copy(keep_players.begin(), keep_players.end(), PLAYERS);
        std::copy(keep_nps, keep_nps + NPOS, NPS[0]);
        std::copy(keep_sch.begin(), keep_sch.end(), &SCH[0][0]);
        ASSERT_EQ(league_faults(true), "") << "after " << c.what;
    }
    EXPECT_EQ(a.roster[0], n);
}
