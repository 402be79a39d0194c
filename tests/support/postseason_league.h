// The shipped league for postseason tests, and a quick season over it: results are drawn
// from hidden team strengths, and the rankings, the poll and the win probabilities are set
// by hand from those results (no game engine, no rating module), in the order of a real game
// day: results, rankings, poll, standings, playoff ranking, next day's pairings.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

// Read data/teaminfo.txt into freshly allocated tables; every team's tier from its group.
// No saved league, no rosters.
void load_shipped_league();

// A hand-made league: groups in order (conferences, the two groups of top-division
// independents, then any lower-division groups), teams named "T<index>", NBOWLS = nbowls
// (names "Bowl<k>", every place at-large, the last six major), RANKS and the poll in index
// order, and win probabilities that favour the lower index (psup_prob, srank set to zero).
struct HandGroup {
    int n, lv, ng, bowl;
    bool cg;
};
void hand_league(std::initializer_list<HandGroup> groups, int nbowls);
// Team t beats team o on day w (scores 30 and 12; records counted, conference record too
// when they share a group and w <= 13).
void hand_result(int w, int t, int o);

struct QuickSeason {
    std::vector<double> strength;     // hidden strength of each team

    void start(std::uint32_t seed);   // strengths drawn once for the league
    // A new season: YEAR = year, records and schedules cleared, `sanctions` teams put under
    // sanctions, the preseason order set, setbowls(), and a round robin for days 1..12.
    void begin(int year, int sanctions = 0);
    void play(int w);                 // day w's games: scores and records
    void rate();                      // RANKS, rank, ranks[][0], appoll, psup_prob, srank
    void day(int w);                  // SWEEK = w, play, rate, dsort, bcs, getnextday
};
