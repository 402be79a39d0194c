// Replays of whole seasons: the same seed plays the same seasons (the league saved after every
// one of them, and the history files, byte for byte the same), another seed does not. The test
// run replays three seasons of the small league; TORVANE_REPLAY_SHIPPED=1 replays ten seasons
// of the shipped league instead (make replay, make soak).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/globals.h"
#include "support/scratch.h"
#include "support/seasons.h"

namespace {

const char* const HISTORY[] = {"champs.txt", "fame.txt", "cawards.txt", "pawards.txt"};

struct Played {
    std::vector<std::vector<std::string>> saves;  // the saved set after each season
    std::vector<std::string> history;             // the history files after the last one
};

bool shipped_replay() {
    const char* v = std::getenv("TORVANE_REPLAY_SHIPPED");
    return v && *v && *v != '0';
}

int runs = 0;  // each league in a folder of its own

Played play_league(unsigned seed, int seasons) {
    ScratchDir here("replay_" + std::to_string(++runs));
    const bool shipped = shipped_replay();
    start_league(shipped, seed);
    Played out;
    for (int k = 0; k < seasons; k++) {
        play_season();
        out.saves.push_back(saved_set());
        if (shipped) std::fprintf(stderr, "[ replay ] seed %u: season %d\n", seed, YEAR);
    }
    for (const char* f : HISTORY) out.history.push_back(slurp(f));
    return out;
}

}  // namespace

TEST(Replay, TheSameSeedPlaysTheSameSeasonsAndAnotherDoesNot) {
    const int seasons = shipped_replay() ? 10 : 3;
    const Played first = play_league(4040, seasons);
    const Played again = play_league(4040, seasons);
    ASSERT_EQ(again.saves.size(), static_cast<size_t>(seasons));
    for (size_t k = 0; k < first.saves.size(); k++)
        ASSERT_EQ(set_difference(first.saves[k], again.saves[k]), "") << "season " << k + 1;
    for (size_t k = 0; k < std::size(HISTORY); k++) {
        EXPECT_FALSE(first.history[k].empty()) << HISTORY[k];
        EXPECT_EQ(first.history[k], again.history[k]) << HISTORY[k];
    }
    // another seed: already the first season is another one
    const Played other = play_league(4041, 1);
    EXPECT_NE(set_difference(first.saves.front(), other.saves.front()), "");
}
