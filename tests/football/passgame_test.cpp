// Complete games with the passing game in: the books of a whole game agree with themselves,
// the same seed plays the same game, and a season of seeded games runs clean.
#include <gtest/gtest.h>

#include <vector>

#include "base/globals.h"
#include "base/rnd.h"
#include "football/game.h"
#include "gameday.h"
#include "football/gamestate.h"
#include "support/games.h"

namespace {

struct Sums {
    long off[13] = {};   // offensive players' box lines
    long qb0 = 0;        // passes thrown by quarterbacks
    long def[13] = {};   // defenders' box lines
    long fgm = 0;        // field goals made
};

Sums sums(int team) {
    Sums S;
    const tmtype& tm = TEAMS[team];
    for (int i = 1; i <= tm.roster[0]; i++) {
        const pltype& p = PLAYERS[tm.roster[i]];
        if (p.pos <= POS_OT) {
            for (int k = 0; k < 13; k++) S.off[k] += p.box[k];
            if (p.pos == POS_QB) S.qb0 += p.box[0];
        } else if (p.pos <= POS_DE) {
            for (int k = 0; k < 13; k++) S.def[k] += p.box[k];
        } else {
            S.fgm += p.box[8];
        }
    }
    return S;
}

// Checks one booked game of the day table entry 0.
void check_books(const char* what) {
    for (int k = 0; k < 2; k++) {
        const int team = GMS[0].tm[k], opp = GMS[0].tm[1 - k];
        const short* box = TBOX[0][k];
        const Sums S = sums(team), O = sums(opp);
        SCOPED_TRACE(testing::Message() << what << " side " << k);
        // Every completion credits a passer and a receiver, and so do its yards and scores.
        EXPECT_EQ(S.off[1], 2L * box[1]);
        EXPECT_EQ(S.off[3], 2L * box[3]);
        EXPECT_EQ(S.off[2] % 2, 0);
        // Sack and scramble yards sit on the rushing lines but in the team's passing yards.
        EXPECT_EQ(box[2] + box[5], S.off[2] / 2 + S.off[5]);
        // Every snap from scrimmage is a pass play or a run on the team line; the players'
        // lines hold the throws and every run, sack and scramble.
        EXPECT_EQ(box[0] + box[4], S.qb0 + S.off[4]);
        EXPECT_EQ(box[6], S.off[6]);
        EXPECT_EQ(box[7], O.def[3]);
        EXPECT_EQ(box[8], O.def[4]);
        // The score holds at least the touchdowns and field goals the books show.
        EXPECT_GE(GMS[0].ts[k], 6 * (box[3] + box[6]) + 3 * S.fgm);
        EXPECT_GE(GMS[0].ts[k], 0);
        EXPECT_LT(GMS[0].ts[k], 150);
        EXPECT_GT(box[0] + box[4], 30);
    }
    EXPECT_NE(GMS[0].ts[0], GMS[0].ts[1]);
}

void play_one(int a, int b, unsigned seed) {
    srnd(seed);
    CG = 0;
    setgame(1, a, b, 1);
    bookgame(playgame(a, b, 0, 1));
}

}  // namespace

TEST(PassGame, AWholeGameKeepsItsBooks) {
    game_league(2);
    setplaylog("");
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        play_one(0, 1, seed);
        check_books("seed");
        endday();
    }
}

TEST(PassGame, TheSameSeedPlaysTheSameGame) {
    game_league(2);
    setplaylog("");
    const LeagueImage start = save_image();
    play_one(0, 1, 99);
    const LeagueImage first = save_image();
    const short s0 = GMS[0].ts[0], s1 = GMS[0].ts[1];
    load_image(start);
    play_one(0, 1, 99);
    const LeagueImage second = save_image();
    EXPECT_EQ(GMS[0].ts[0], s0);
    EXPECT_EQ(GMS[0].ts[1], s1);
    ASSERT_EQ(first.players.size(), second.players.size());
    for (size_t p = 0; p < first.players.size(); p++)
        for (int k = 0; k < 13; k++) EXPECT_EQ(first.players[p].box[k], second.players[p].box[k]) << p;
}

// A season of games between four teams, resting between game days, with the books of
// every game checked. Under the sanitizer build this is the soak that finds memory faults.
TEST(PassGame, ASeasonOfSeededGamesRunsClean) {
    game_league(4);
    setplaylog("");
    srnd(2026);
    const int pairs[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
    int games = 0;
    for (int day = 0; day < 12; day++) {
        const int* p = pairs[day % 3];
        for (int g = 0; g < 2; g++) {
            const int a = day % 2 ? p[2 * g + 1] : p[2 * g], b = day % 2 ? p[2 * g] : p[2 * g + 1];
            CG = 0;
            setgame(1, a, b, 1 + day % 2);
            bookgame(playgame(a, b, 0, 1));
            check_books("season game");
            games++;
        }
        endday();
    }
    EXPECT_EQ(games, 24);
    // Passing happened and was booked for every team.
    for (int team = 0; team < 4; team++) {
        EXPECT_GT(TEAMS[team].stats[0], 100) << team;
        EXPECT_GT(TEAMS[team].stats[1], 50) << team;
    }
}
