// The game-day driver: the coaches' preparation, every scheduled game of the day, and the
// league bookkeeping that follows (strengths, rankings, poll, standings, postseason pairing,
// healing, records, the newspaper and the optional save).
#pragma once

#include <span>

struct gameresult;
struct newstype;

void playday();  // plays every game of game day SWEEK and the day's league bookkeeping
// The game day's screens, which the screens' floor installs: the human coaches' preparation,
// prep(t, opponent or -1, day), and what a watched game day draws (AUTO 0, or a game shown on
// the scores screen): the scores screen's title before the games, the scores after each game
// (all: the whole screen, else the latest game) and the newspaper after the day's bookkeeping.
// A screen not installed is not drawn; without the preparation screen the human teams go into
// the day as they are.
struct GamedayScreens {
    void (*prep)(int t, int b, int w) = nullptr;
    void (*scores_title)() = nullptr;
    void (*scores)(int all) = nullptr;
    void (*paper)() = nullptr;
};
void set_gameday_screens(const GamedayScreens& screens);
constexpr int MAXNEWS = 13;          // headlines kept for the front page
void addnews(const newstype& item);  // keep item among the day's MAXNEWS headlines (nws[1..nnws])
// Books a finished game: the news item, the human coaches' records, and unless it is an
// exhibition the season statistics of players and teams and the overall and conference
// records; then the score screen and the season-statistics ratings of both rosters.
void bookgame(const gameresult& g);
void updatecrecs(int a, int b, const short scores[2]);  // human coaches' records (a, b teams)
// Moments of a game day, for whoever watches (benchmarks): GD_PREP_START and GD_PREP_END around
// the computer coaches' preparation, GD_GAME_START and GD_GAME_END around each game played
// (the booking after it not included). Null: nobody watches.
enum GamedayMoment { GD_PREP_START, GD_PREP_END, GD_GAME_START, GD_GAME_END };
void set_gameday_observer(void (*watch)(GamedayMoment m));

// One pairing of a game day for setpairings: teams a and b, h = 1 a at home, 2 b at home,
// anything else a neutral site.
struct Pairing {
    short a, b, h;
};
// Enter the games of day w by hand (tests, benchmarks): every league team's day w is
// cleared first (no game, not at home, no exhibition), then each pairing is set.
void setpairings(int w, std::span<const Pairing> games);
