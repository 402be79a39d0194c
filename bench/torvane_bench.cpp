// Benchmarks. Run from the repository root (it reads data/), or name a folder with --data.
//   torvane-bench newleague [N]   build a new league from the shipped data N times
//   torvane-bench games [N]       N silent games between top-division teams of a new league,
//                                 with the league statistics of the booked box scores
//   torvane-bench runsnap [N]     N run snaps between two top-division teams: the players on
//                                 the field for a called run, then the run itself
//   torvane-bench season          start-up and a first unattended season of the shipped
//                                 league, then one whole season timed in its parts: roll-over
//                                 (recruiting within it), games, the computer coaches'
//                                 preparation, the game days' bookkeeping, end of season
//                                 (a profiler collecting only timed_season sees that season)
//   torvane-bench seasons [N]     N unattended seasons (10): the league at each game day 1, and
//                                 each roll-over (without recruiting) against its games
//   torvane-bench camps [N]       after start-up and a first unattended season, the next
//                                 roll-over's training camps of the whole league N times (20)
//                                 from the same league and draws: the median time and a
//                                 checksum of their outcome
//   torvane-bench schedule [N]    N seasons' schedules of the shipped league, one seed each
//   torvane-bench rankings [N]    one unattended season of the shipped league; on chosen days
//                                 the day's bookkeeping (computer rankings in automatic and in
//                                 normal mode, poll, standings) is timed N times against the
//                                 day's games
//   torvane-bench decades [N]     N unattended seasons of one league (10): a line of figures a
//                                 user would look at per season, then a summary and a drift check
// Prints one "name: value" line per figure. TORVANE_SEED overrides the fixed seed.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/attrib.h"
#include "base/codes.h"
#include "base/console.h"
#include "base/datafile.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "col/recruiting.h"
#include "football/aicoach.h"
#include "football/camps.h"
#include "football/col/postseason.h"
#include "football/col/schedule.h"
#include "football/game.h"
#include "football/gamestate.h"
#include "football/personnel.h"
#include "football/run.h"
#include "gameday.h"
#include "home/season.h"
#include "polls.h"
#include "rankings.h"
#include "standings.h"
#include "startup.h"

namespace {

double peak_rss_mb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

std::uint32_t bench_seed() {
    if (const char* s = std::getenv("TORVANE_SEED")) return static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10));
    return 20261218u;
}

// Reads the shipped league once: the header, the tables, names, plays and the team file.
void load_shipped() {
    if (!readdatafile()) {
        std::fprintf(stderr, "torvane-bench: no team-information file here\n");
        std::exit(1);
    }
    initmem();
    if (loaddata() != 1) {
        std::fprintf(stderr, "torvane-bench: the data folder holds a saved league; use a clean one\n");
        std::exit(1);
    }
}

// Frees every player slot so the league can be generated again in the same tables.
void clear_league() {
    for (int p = 0; p < NPLAYERS + 65; p++) PLAYERS[p].fname = -1;
    for (int t = 0; t < TNTEAMS; t++) TEAMS[t].roster[0] = 0;
}

int bench_newleague(int n) {
    load_shipped();
    srnd(bench_seed());
    double total = 0, worst = 0;
    for (int i = 0; i < n; i++) {
        clear_league();
        auto t0 = std::chrono::steady_clock::now();
        new_league();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        total += ms;
        if (ms > worst) worst = ms;
    }
    int players = 0;
    for (int p = 0; p < NPLAYERS; p++) players += PLAYERS[p].fname != -1;
    std::printf("teams: %d\n", NTEAMS);
    std::printf("players: %d\n", players);
    std::printf("new_league_ms: %.2f\n", total / n);
    std::printf("new_league_worst_ms: %.2f\n", worst);
    std::printf("peak_rss_mb: %.1f\n", peak_rss_mb());
    return 0;
}

// Third downs and their conversions, read from the play log the games wrote: a third-down
// snap is converted when the same side's next snap is a first down or the try after a
// touchdown.
void thirddowns(const char* path, long& tries, long& made) {
    std::FILE* f = std::fopen(path, "r");
    if (!f) return;
    char line[128];
    int pside = -1, pdown = 0;
    while (std::fgets(line, sizeof line, f)) {
        int kind = -1, side = 0, qq, tt, yy, down = 0, togo;
        const int got = std::sscanf(line, "%d %d %d %d %d %d %d", &kind, &side, &qq, &tt, &yy, &down, &togo);
        if (kind == 1 && got == 7) {
            if (pdown == 3) made += side == pside && (down == 1 || down == 7);
            if (down == 3) tries++;
            pside = side;
            pdown = down;
        } else {
            pdown = 0;  // a game starts or ends
        }
    }
    std::fclose(f);
}

// N silent games between pairs of top-division teams, each team prepared by the computer
// coach first. Every figure comes from what the games booked: the team boxes and player
// boxes of each game, the kickers' lines, the overtime marks and the play log.
int bench_games(int n) {
    load_shipped();
    srnd(bench_seed());
    clear_league();
    new_league();
    short top[1024];
    int ntop = 0;
    for (int t = 0; t < NTEAMS && ntop < 1024; t++)
        if (TEAMS[t].level % 10 >= 2) top[ntop++] = static_cast<short>(t);
    if (ntop < 2) {
        std::fprintf(stderr, "torvane-bench: fewer than two top-division teams\n");
        return 1;
    }
    for (int t = 0; t < TNTEAMS; t++) GM[t] = 0;
    AUTO = 1;
    PBP = 0;
    SWEEK = 1;
    const std::string logpath = "/tmp/torvane-bench-" + std::to_string(getpid()) + ".log";
    std::remove(logpath.c_str());
    setplaylog(logpath.c_str());

    // Totals: [0..12] of the team boxes; offense player lines; kickers; scores; overtime.
    long tb[TS_HALF] = {}, prush = 0, pryds = 0, punts = 0, fga = 0, fgm = 0, points = 0, ots = 0;
    double secs = 0;
    const int w = 1;
    // Game days: the top division shuffled and paired, every team plays once a day, and the
    // league rests (healing, carried fatigue) between days as in a season.
    int slot = ntop;
    for (int i = 0; i < n; i++) {
        if (slot + 1 >= ntop) {
            if (i > 0) endday();
            for (int k = ntop - 1; k > 0; k--) std::swap(top[k], top[R() % (k + 1)]);
            slot = 0;
        }
        const int a = top[slot], b = top[slot + 1];
        slot += 2;
        for (int t = 0; t < NTEAMS; t++) SCH[t][w] = -1;
        setgame(w, a, b, 1 + R() % 2);
        aicoach(a, b, 1);
        aicoach(b, a, 1);
        CG = 0;
        nnws = 0;
        const auto t0 = std::chrono::steady_clock::now();
        bookgame(playgame(a, b, 0, w));
        secs += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        for (int s = 0; s < 2; s++) {
            for (int k = 0; k < TS_HALF; k++) tb[k] += TBOX[0][s][TS_OWN + k];
            points += GMS[0].ts[s];
            const tmtype& tm = TEAMS[GMS[0].tm[s]];
            for (int j = 1; j <= tm.roster[0]; j++) {
                const pltype& p = PLAYERS[tm.roster[j]];
                if (p.pos <= POS_OT) {
                    prush += p.box[OS_R];
                    pryds += p.box[OS_RY];
                } else if (p.pos >= POS_PK) {
                    punts += p.box[KS_PNT];
                    fga += p.box[KS_FGA];
                    fgm += p.box[KS_FGM];
                }
            }
        }
        ots += OT[a][w] > 0;
    }
    setplaylog(nullptr);
    long third = 0, conv = 0;
    thirddowns(logpath.c_str(), third, conv);
    std::remove(logpath.c_str());

    const double tg = 2.0 * n;
    auto per = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const long plays = tb[TS_PA] + tb[TS_R];
    const long scr_sack = prush - tb[TS_R];                // sacks and scrambles on the rushing lines
    const long passes = tb[TS_PA] - scr_sack;              // throws (and throw-aways)
    const long passyds = tb[TS_PY] - (pryds - tb[TS_RY]);  // sack and scramble yards go to rushing
    std::printf("games_per_second: %.1f\n", per(n, secs));
    std::printf("ms_per_game: %.3f\n", per(secs * 1000.0, n));
    std::printf("peak_rss_mb: %.1f\n", peak_rss_mb());
    std::printf("plays_per_team_game: %.2f\n", per(plays, tg));
    std::printf("points_per_team_game: %.2f\n", per(points, tg));
    std::printf("yards_per_play: %.2f\n", per(tb[TS_PY] + tb[TS_RY], plays));
    std::printf("rush_attempts_per_team_game: %.2f\n", per(prush, tg));
    std::printf("rush_yards_per_carry: %.2f\n", per(pryds, prush));
    std::printf("pass_attempts_per_team_game: %.2f\n", per(passes, tg));
    std::printf("completion_rate: %.3f\n", per(tb[TS_PC], passes));
    std::printf("yards_per_pass_attempt: %.2f\n", per(passyds, passes));
    std::printf("sacks_per_team_game: %.2f\n", per(tb[TS_SCK], tg));
    std::printf("interceptions_per_team_game: %.2f\n", per(tb[TS_IN], tg));
    std::printf("fumbles_lost_per_team_game: %.2f\n", per(tb[TS_FM], tg));
    std::printf("punts_per_team_game: %.2f\n", per(punts, tg));
    std::printf("field_goal_attempts_per_team_game: %.2f\n", per(fga, tg));
    std::printf("field_goal_rate: %.3f\n", per(fgm, fga));
    std::printf("penalties_per_team_game: %.2f\n", per(tb[TS_PEN], tg));
    std::printf("penalty_yards_per_team_game: %.2f\n", per(tb[TS_PENY], tg));
    std::printf("third_down_rate: %.3f\n", per(conv, third));
    std::printf("overtime_game_rate: %.3f\n", per(ots, n));
    return 0;
}

// N run snaps between the first two top-division teams of a new league, as a silent
// exhibition (nobody is hurt, so the rosters stay whole). Each snap puts both sides on the
// field for a called run (setplayers) and runs it (dorun), from a spot that moves through the
// field, with the run kind, the hole, the coverage, the key and the stunt varied from snap to
// snap. Fatigue and the formation's memory start over every 150 snaps, about a game's worth.
int bench_runsnap(int n) {
    load_shipped();
    srnd(bench_seed());
    clear_league();
    new_league();
    int a = -1, b = -1;
    for (int t = 0; t < NTEAMS && b < 0; t++)
        if (TEAMS[t].level % 10 >= 2) (a < 0 ? a : b) = t;
    if (b < 0) {
        std::fprintf(stderr, "torvane-bench: fewer than two top-division teams\n");
        return 1;
    }
    resetgame();
    tmnum[0] = static_cast<short>(a);
    tmnum[1] = static_cast<short>(b);
    htm = 0;
    exhgame = 1;
    gbox = GS.sparebox;
    gist = GS.spareist;
    for (auto& row : ATT) row[7] = -1;
    for (auto& side : ptp)
        for (auto& slot : side) slot[0] = -1, slot[1] = 0, slot[2] = 0;
    hca = 2.1f;
    for (int s = 0; s < 2; s++)
        for (int k = 0; k < 14; k++) {
            BENCH[s][k] = static_cast<short>(benchuse(s, k));
            SIDES[s][k] = static_cast<short>(posside(s, k));
        }
    q = 1;
    cq = 1;
    USEPP = 1;
    using clock = std::chrono::steady_clock;
    double field_s = 0, run_s = 0;
    static const short kinds[5] = {0, 0, 0, 1, 2};
    for (int i = 0; i < n; i++) {
        if (i % 150 == 0) {
            for (float& f : ftg) f = 0;
            for (float& f : ftg2) f = 0;
            std::memset(ostats, 0, sizeof ostats);
        }
        yd = static_cast<short>(20 + i % 60);
        ko = 1;
        tg = 10;
        t = 1800;
        ptype = 1;
        osit = dsit = 0;
        oform = dform = 0;
        timeo = static_cast<short>(i % 11 == 0);
        const short call[12] = {3, 4, 1, 1, 0, kinds[i % 5], 11, static_cast<short>(i % 5), 0, 0, 0, 0};
        std::memcpy(called, call, sizeof called);
        const short front[14] = {2, 2, 1, 2, 2, 2, 0, static_cast<short>(i % 9), static_cast<short>(i / 5 % 3),
                                 0, 0, 0, 0, static_cast<short>(i % 7 == 0)};
        std::memcpy(dcalled, front, sizeof dcalled);
        const auto t0 = clock::now();
        std::memset(PPBOX, 0, sizeof PPBOX);
        std::memset(PTBOX, 0, sizeof PTBOX);
        setplayers(0);
        fouldead = TOTD = LOSS = INT = injp = foul = nfoul = TO = TD = SF = 0;
        const auto t1 = clock::now();
        dorun(0, 0);
        const auto t2 = clock::now();
        field_s += std::chrono::duration<double>(t1 - t0).count();
        run_s += std::chrono::duration<double>(t2 - t1).count();
    }
    auto per = [](double x, double y) { return y > 0 ? x / y : 0.0; };
    std::printf("run_snaps: %d\n", n);
    std::printf("run_snap_us: %.3f\n", per((field_s + run_s) * 1e6, n));
    std::printf("dorun_us: %.3f\n", per(run_s * 1e6, n));
    std::printf("setplayers_us: %.3f\n", per(field_s * 1e6, n));
    return 0;
}

// N schedules of the shipped league, seeds bench_seed() + i, the seasons cycling through
// years 1..8 (the first without the ranking rule, the crossovers turning with the year),
// alternately over the ranking order of a new league (talent) and over the team order.
int bench_schedule(int n) {
    load_shipped();
    srnd(bench_seed());
    clear_league();
    new_league();
    for (int d = 0; d < NDIVS; d++)  // the tiers, as the start-up sets them
        for (int t = division(d).f; t <= division(d).l; t++)
            TEAMS[t].level = static_cast<byte>(TEAMS[t].level - TEAMS[t].level % 10 + division(d).lv);
    std::vector<short> talent(RANKS, RANKS + NTEAMS);
    double total = 0, worst = 0;
    long passes = 0, redraws = 0, short_teams = 0;
    int most_passes = 0, most_redraws = 0, most_in_pass = 0, most_patterns = 0, failed = 0;
    for (int i = 0; i < n; i++) {
        srnd(bench_seed() + static_cast<std::uint32_t>(i));
        YEAR = static_cast<short>(1 + i % 8);
        for (int t = 0; t < NTEAMS; t++) RANKS[t] = static_cast<short>(i % 2 ? t : talent[t]);
        const auto t0 = std::chrono::steady_clock::now();
        failed += makesched(nullptr) == 0;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        total += ms;
        worst = std::max(worst, ms);
        passes += sched_info.passes;
        redraws += sched_info.redraws;
        short_teams += sched_info.short_teams;
        most_passes = std::max(most_passes, sched_info.passes);
        most_redraws = std::max(most_redraws, sched_info.redraws);
        most_in_pass = std::max(most_in_pass, sched_info.most_redraws);
        most_patterns = std::max(most_patterns, sched_info.patterns);
    }
    auto per = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("schedules: %d\n", n);
    std::printf("schedule_ms: %.3f\n", per(total, n));
    std::printf("schedule_worst_ms: %.3f\n", worst);
    std::printf("failed: %d\n", failed);
    std::printf("rebuilds_mean: %.3f\n", per(passes, n));
    std::printf("rebuilds_most: %d\n", most_passes);
    std::printf("redraws_mean: %.3f\n", per(redraws, n));
    std::printf("redraws_most: %d\n", most_redraws);
    std::printf("redraws_one_conference_most: %d\n", most_in_pass);
    std::printf("pattern_restarts_most: %d\n", most_patterns);
    std::printf("eleven_game_teams_mean: %.3f\n", per(short_teams, n));
    std::printf("peak_rss_mb: %.1f\n", peak_rss_mb());
    return 0;
}

}  // namespace

namespace {

// Clock readings of the timed season: when each preseason step started (the season cycle's
// observer: 1..6 the roll-over's steps, 101 game day 1, 200 the end of season), and the time
// spent inside the games and in the computer coaches' preparation (the game day's observer).
using bench_clock = std::chrono::steady_clock;
bench_clock::time_point step_at[8], days_at[2], moment_at;
double in_games_s = 0, in_prep_s = 0;
short rounds_seen = 0;
void season_watch(int step) {
    const auto now = bench_clock::now();
    if (step >= 1 && step <= 6) step_at[step] = now;
    if (step == 5) rounds_seen = nroundsrun;
    if (step == 101) days_at[0] = now;
    if (step == 200) days_at[1] = now;
}
void gameday_watch(GamedayMoment m) {
    const auto now = bench_clock::now();
    const double since = std::chrono::duration<double>(now - moment_at).count();
    if (m == GD_PREP_END) in_prep_s += since;
    if (m == GD_GAME_END) in_games_s += since;
    moment_at = now;
}

// The first season's football as the schedule shaped it: scores, home wins, margins, yards.
void season_football() {
    int games = 0;
    for (int team = 0; team < NTEAMS; team++)
        for (int w = 1; w <= 18; w++) games += SCR[team][w] > 1;
    std::printf("season_games: %d\n", games / 2);
    long points = 0, home_games = 0, home_wins = 0, margin = 0, blowouts = 0, yards[2] = {};
    int fewest = 99, most = 0;
    for (int team = 0; team < NTEAMS; team++) {
        int played = 0;
        for (int w = 1; w <= 13; w++) {
            const int o = SCH[team][w];
            if (o < 0 || SCR[team][w] < 2 || SCR[o][w] < 2) continue;
            played++;
            const int us = SCR[team][w] - 2, them = SCR[o][w] - 2;
            points += us;
            if (team < o) {
                margin += std::abs(us - them);
                blowouts += std::abs(us - them) >= 28;
            }
            if (HOME[team][w]) {
                home_games++;
                home_wins += us > them;
            }
        }
        fewest = std::min(fewest, played);
        most = std::max(most, played);
        yards[0] += TEAMS[team].stats[2];
        yards[1] += TEAMS[team].stats[5];
    }
    const double team_games = games > 0 ? games : 1, pairs = games > 0 ? games / 2.0 : 1;
    std::printf("regular_season_games_per_team: %d..%d\n", fewest, most);
    std::printf("points_per_team_game: %.2f\n", points / team_games);
    std::printf("mean_margin: %.2f\n", margin / pairs);
    std::printf("blowout_rate: %.3f\n", blowouts / pairs);
    std::printf("home_win_rate: %.3f\n", home_games ? static_cast<double>(home_wins) / home_games : 0.0);
    std::printf("pass_yards_per_team_game: %.1f\n", yards[0] / team_games);
    std::printf("rush_yards_per_team_game: %.1f\n", yards[1] / team_games);
}

}  // namespace

// The timed season: its start, game day 1 and its end; -> the phase the roll-over left
// (outside the anonymous namespace, so a profiler can collect this season alone by name).
__attribute__((noinline)) short timed_season(std::chrono::steady_clock::time_point& start,
                                             std::chrono::steady_clock::time_point& day1,
                                             std::chrono::steady_clock::time_point& end);
short timed_season(std::chrono::steady_clock::time_point& start, std::chrono::steady_clock::time_point& day1,
                   std::chrono::steady_clock::time_point& end) {
    start = std::chrono::steady_clock::now();
    preseason();
    day1 = std::chrono::steady_clock::now();
    const short phase = SWEEK;
    regseason();
    postseason();
    end = std::chrono::steady_clock::now();
    return phase;
}

namespace {

// Start-up and a first unattended season of the shipped league (not timed with the season:
// the new league's first roll-over is not a typical one), in a scratch folder (a season writes
// the league's files); then one whole season timed in its parts: the roll-over from the end of
// the first season to game day 1 (recruiting within it), the game days (the games, the
// computer coaches' preparation for them, and the day's bookkeeping) and the end of season.
int bench_season() {
    char dir[] = "/tmp/torvane_bench_XXXXXX";
    if (!mkdtemp(dir)) {
        std::fprintf(stderr, "torvane-bench: no scratch folder\n");
        return 1;
    }
    for (const char* f : {"teaminfo.txt", "namefile", "plays"}) {
        const std::string cmd = std::string("cp ") + f + " " + dir + "/";
        if (std::system(cmd.c_str()) != 0) {
            std::fprintf(stderr, "torvane-bench: cannot copy %s\n", f);
            return 1;
        }
    }
    if (chdir(dir) != 0) return 1;
    if (!std::getenv("TORVANE_SEED")) setenv("TORVANE_SEED", "20261218", 1);
    auto secs = [](bench_clock::time_point a, bench_clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    const auto t0 = bench_clock::now();
    startup();
    const auto t1 = bench_clock::now();
    set_season_observer(season_watch);
    preseason();
    const short first_rounds = rounds_seen;
    regseason();
    postseason();
    const auto t2 = bench_clock::now();
    std::printf("startup_s: %.3f\n", secs(t0, t1));
    std::printf("first_season_s: %.3f\n", secs(t1, t2));
    std::printf("recruiting_rounds: %d\n", first_rounds);
    std::printf("class_size: %d\n", class_size());
    season_football();

    QUIT = 0;
    set_gameday_observer(gameday_watch);
    bench_clock::time_point s0, s1, s2;
    const short phase = timed_season(s0, s1, s2);
    set_gameday_observer(nullptr);
    set_season_observer(nullptr);
    step_at[7] = s1;
    const double season_s = secs(s0, s2), roll_s = secs(s0, s1), rec_s = secs(step_at[4], step_at[5]);
    const double days_s = secs(days_at[0], days_at[1]), end_s = secs(days_at[1], s2);
    const double games_s = in_games_s, prep_s = in_prep_s;
    auto per_games = [&](double x) { return games_s > 0 ? x / games_s : 0.0; };
    std::printf("season_s: %.3f\n", season_s);
    std::printf("games_s: %.3f\n", games_s);
    std::printf("game_preparation_s: %.3f\n", prep_s);
    std::printf("gameday_bookkeeping_s: %.3f\n", days_s - games_s - prep_s);
    std::printf("rollover_s: %.3f\n", roll_s);
    std::printf("recruiting_s: %.3f\n", rec_s);
    std::printf("end_of_season_s: %.3f\n", end_s);
    std::printf("season_to_games: %.4f\n", per_games(season_s));
    std::printf("season_to_games_with_preparation: %.4f\n",
                games_s + prep_s > 0 ? season_s / (games_s + prep_s) : 0.0);
    std::printf("recruiting_to_games: %.4f\n", per_games(rec_s));
    std::printf("rollover_without_recruiting_s: %.3f\n", roll_s - rec_s);
    std::printf("rollover_without_recruiting_share_of_games: %.4f\n", per_games(roll_s - rec_s));
    std::printf("end_and_rollover_without_recruiting_share_of_games: %.4f\n", per_games(end_s + roll_s - rec_s));
    for (int k = 1; k <= 6; k++) std::printf("rollover_step%d_s: %.4f\n", k, secs(step_at[k], step_at[k + 1]));
    std::printf("rollover_phase: %d\n", phase);
    std::printf("peak_rss_mb: %.1f\n", peak_rss_mb());
    const std::string rm = std::string("rm -rf ") + dir;
    return std::system(rm.c_str()) == 0 ? 0 : 1;
}

}  // namespace

// The league as game day 1 finds it.
struct RosterFigures {
    double roster = 0;             // players per team
    int fewest = 0, most = 0;      // the smallest and the largest roster
    int short_positions = 0;       // team positions below the minimum roster count
    int dangling = 0;              // roster entries or players out of step with one another
    double rating = 0;             // mean current rating (level 2, fixed norms)
    double per_position[NPOS] = {};  // players per team at each position
};

RosterFigures roster_figures() {
    RosterFigures f;
    int fewest = 999, most = 0;
    long players = 0;
    double rating = 0;
    long pos_total[NPOS] = {};
    std::vector<int> owner(static_cast<size_t>(NPLAYERS), -1);
    for (int team = 0; team < NTEAMS; team++) {
        const tmtype& tm = TEAMS[team];
        fewest = std::min<int>(fewest, tm.roster[0]);
        most = std::max<int>(most, tm.roster[0]);
        short counts[NPOS] = {};
        for (int i = 1; i <= tm.roster[0]; i++) {
            const int p = tm.roster[i];
            if (p >= NPLAYERS || PLAYERS[p].fname < 0 || owner[static_cast<size_t>(p)] != -1) {
                f.dangling++;
                continue;
            }
            owner[static_cast<size_t>(p)] = team;
            counts[PLAYERS[p].pos]++;
            rating += prank(p, 2);
            players++;
        }
        for (int i = 0; i < NPOS; i++) {
            f.short_positions += counts[i] < PSNEED[i];
            f.dangling += counts[i] != NPS[team][i];
            pos_total[i] += counts[i];
        }
    }
    for (int p = 0; p < NPLAYERS; p++) f.dangling += PLAYERS[p].fname >= 0 && owner[static_cast<size_t>(p)] < 0;
    f.roster = static_cast<double>(players) / NTEAMS;
    f.fewest = fewest;
    f.most = most;
    f.rating = players ? rating / players : 0.0;
    for (int i = 0; i < NPOS; i++) f.per_position[i] = static_cast<double>(pos_total[i]) / NTEAMS;
    return f;
}

// The league as game day 1 finds it: roster sizes, positions below the minimum roster, the
// mean current rating, and roster entries or players out of step with one another.
void league_figures(int season) {
    const RosterFigures f = roster_figures();
    std::printf("season %2d: roster %5.2f (%d..%d)  short_positions %d  rating %.4f  dangling %d  per_position",
                season, f.roster, f.fewest, f.most, f.short_positions, f.rating, f.dangling);
    for (int i = 0; i < NPOS; i++) std::printf(" %.1f", f.per_position[i]);
    std::printf("\n");
}

// N unattended seasons of the shipped league; the league's figures at each game day 1 and
// each roll-over against its season's games: the roll-over whole and without recruiting, the
// games alone (inside playgame, as the season bench counts them), and their share. The mean
// share leaves out the first roll-over, which builds the new league.
int bench_seasons(int n) {
    char dir[] = "/tmp/torvane_bench_XXXXXX";
    if (!mkdtemp(dir)) return 1;
    for (const char* f : {"teaminfo.txt", "namefile", "plays"}) {
        const std::string cmd = std::string("cp ") + f + " " + dir + "/";
        if (std::system(cmd.c_str()) != 0) return 1;
    }
    if (chdir(dir) != 0) return 1;
    if (!std::getenv("TORVANE_SEED")) setenv("TORVANE_SEED", "20261218", 1);
    using clock = std::chrono::steady_clock;
    startup();
    AUTO = 1;
    set_season_observer(season_watch);
    set_gameday_observer(gameday_watch);
    double roll_total = 0, games_total = 0, days_total = 0;
    for (int k = 1; k <= n; k++) {
        QUIT = 0;
        in_games_s = in_prep_s = 0;
        const auto a = clock::now();
        preseason();
        const auto b = clock::now();
        league_figures(YEAR);
        regseason();
        const auto c = clock::now();
        postseason();
        const double roll = std::chrono::duration<double>(b - a).count();
        const double recruiting = std::chrono::duration<double>(step_at[5] - step_at[4]).count();
        const double days = std::chrono::duration<double>(c - b).count();
        const double own = roll - (k > 1 ? recruiting : 0.0);
        if (k > 1) {
            roll_total += own;
            games_total += in_games_s;
            days_total += days;
        }
        std::printf("season %2d: rollover_s %.3f without_recruiting_s %.3f games_s %.3f game_days_s %.3f share %.4f\n",
                    YEAR, roll, own, in_games_s, days, in_games_s > 0 ? own / in_games_s : 0.0);
    }
    set_season_observer(nullptr);
    set_gameday_observer(nullptr);
    if (games_total > 0) {
        std::printf("rollover_without_recruiting_share_of_games_mean: %.4f\n", roll_total / games_total);
        std::printf("rollover_without_recruiting_share_of_game_days_mean: %.4f\n", roll_total / days_total);
    }
    const std::string rm = std::string("rm -rf ") + dir;
    return std::system(rm.c_str()) == 0 ? 0 : 1;
}

namespace {

// Copies the shipped files into a fresh scratch folder and enters it.
bool scratch_league(char* dir) {
    if (!mkdtemp(dir)) return false;
    for (const char* f : {"teaminfo.txt", "namefile", "plays"}) {
        const std::string cmd = std::string("cp ") + f + " " + dir + "/";
        if (std::system(cmd.c_str()) != 0) return false;
    }
    return chdir(dir) == 0;
}

}  // namespace

// The rankings, the poll and the standings of one game day, as the game day does them
// (outside the anonymous namespace, so a profiler can single it out by name).
void bench_bookkeeping();
__attribute__((noinline)) void bench_day_auto();
__attribute__((noinline)) void bench_day_normal();
void bench_bookkeeping() {
    tsorted = 0;
    tsort(0);
    pollupdate();
    dsort();
}
void bench_day_auto() {
    AUTO = 1;
    bench_bookkeeping();
}
void bench_day_normal() {
    AUTO = 0;
    bench_bookkeeping();
}

// A season played day by day; on days 3, 7, 13 (the last regular-season day) and 18 the
// bookkeeping is run n more times in each game mode (a no-op for the league: the same results
// are worked out again).
int bench_rankings(int n) {
    char dir[] = "/tmp/torvane_bench_XXXXXX";
    if (!scratch_league(dir)) {
        std::fprintf(stderr, "torvane-bench: no scratch folder\n");
        return 1;
    }
    if (!std::getenv("TORVANE_SEED")) setenv("TORVANE_SEED", "20261218", 1);
    using clock = std::chrono::steady_clock;
    startup();
    preseason();
    if (SWEEK == 251) SWEEK = 0;
    for (int w = 1; w <= 18; w++) {
        SWEEK = static_cast<short>(w);
        const auto t0 = clock::now();
        playday();
        const double day_s = std::chrono::duration<double>(clock::now() - t0).count();
        if (w != 3 && w != 7 && w != 13 && w != 18) continue;
        const short auto_mode = AUTO;
        double ms[2];
        for (int m = 0; m < 2; m++) {
            const auto b0 = clock::now();
            for (int k = 0; k < n; k++) m == 0 ? bench_day_auto() : bench_day_normal();
            ms[m] = std::chrono::duration<double>(clock::now() - b0).count() * 1e3 / n;
        }
        AUTO = auto_mode;
        bench_bookkeeping();  // leave the day as the season had it
        std::printf("day%02d_games: %d\n", w, CG);
        std::printf("day%02d_playday_ms: %.3f\n", w, day_s * 1e3);
        std::printf("day%02d_bookkeeping_auto_ms: %.3f\n", w, ms[0]);
        std::printf("day%02d_bookkeeping_normal_ms: %.3f\n", w, ms[1]);
    }
    std::printf("peak_rss_mb: %.1f\n", peak_rss_mb());
    const std::string rm = std::string("rm -rf ") + dir;
    return std::system(rm.c_str()) == 0 ? 0 : 1;
}

namespace {

// What one season of the decades run leaves to look at.
struct SeasonLine {
    int year = 0;
    double points = 0;      // points per team and game, every game of days 1..18
    double close = 0;       // share of those games decided by 8 points or fewer
    RosterFigures rosters;  // at game day 1
    double sd_mov = 0;      // spread of the top division's margin strength after day 18
    double sd_pre = 0;      // spread of the top division's preseason rating
    int champ = -1;         // the top division's playoff champion
    bool repeat = false;    // the same champion as the season before
    int computer_first = -1;  // the computer ranking's first team after day 18
    int normal_first = -1;    // the same in normal game mode (the full Win/Loss rating)
    int lower_champ = -1;     // the lower-division tournament's winner
    int lower_days[2] = {};   // days a lower-division team led the ranking [normal, automatic]
    int lower_champ_days[2] = {};  // of them, days the later tournament winner led it
    int cross_games = 0;      // rated games between the two divisions
    int cross_top_wins = 0;   // the top division's wins in them
    double kept = 0;        // share of the preseason top 25 in the final top 25
    int season_recs = 0;    // season records set this year
    int career_recs = 0;    // career-record places taken this year
    long fame_lines = 0;    // lines the hall of fame grew by
    double secs = 0;        // the season's time, roll-over to end of season
    double part_secs[3] = {};  // of it: the roll-over, the game days, the end of season
    double rss_mb = 0;      // the process's resident memory at the season's end
};

// The computer ranking's first team in game mode a (0 normal, 1 automatic) on the results
// up to day w; the automatic mode's ranking is worked out again afterwards, so the season
// goes on exactly as before.
double probe_secs = 0;  // time spent here, kept out of the season's figures
int ranking_first(int a, int w) {
    const auto t0 = std::chrono::steady_clock::now();
    const short auto_mode = AUTO, week = SWEEK;
    SWEEK = static_cast<short>(w);
    AUTO = static_cast<short>(a);
    tsorted = 0;
    tsort(0);
    const int first = RANKS[0];
    AUTO = auto_mode;
    tsorted = 0;
    tsort(0);
    SWEEK = week;
    probe_secs += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return first;
}

// The preseason rating as the rankings take it on game day 1 (read before day 2), and on
// every day the computer ranking's first team in each game mode.
std::vector<double> preseason_rating;
std::vector<int> first_by_day[2];  // [mode] after days 1..18
void decades_watch(int step) {
    if (step < 102 || step > 118) return;
    if (step == 102) {
        preseason_rating.assign(static_cast<size_t>(NTEAMS), 0.0);
        for (int t = 0; t < NTEAMS; t++) preseason_rating[static_cast<size_t>(t)] = psranks[t][0];
    }
    first_by_day[1].push_back(RANKS[0]);
    first_by_day[0].push_back(ranking_first(0, step - 101));
}

double spread(const std::vector<double>& v) {
    if (v.size() < 2) return 0.0;
    double m = 0, q = 0;
    for (double x : v) m += x;
    m /= static_cast<double>(v.size());
    for (double x : v) q += (x - m) * (x - m);
    return std::sqrt(q / static_cast<double>(v.size() - 1));
}

// Resident memory now (not the peak), in MB; 0 where the system does not say.
double rss_now_mb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0.0;
    long pages = 0, resident = 0;
    const int got = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return got == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0.0;
}

long file_bytes(const char* name) {
    struct stat st{};
    return stat(name, &st) == 0 ? static_cast<long>(st.st_size) : 0;
}

long file_lines(const char* name) {
    std::FILE* f = std::fopen(name, "r");
    if (!f) return 0;
    long n = 0;
    for (int c; (c = std::fgetc(f)) != EOF;) n += c == '\n';
    std::fclose(f);
    return n;
}

// Scores, closeness and spreads of the season just played (after day 18, before its end).
void season_football(SeasonLine& s) {
    long points = 0, games = 0, close = 0;
    for (int t = 0; t < NTEAMS; t++)
        for (int w = 1; w <= 18; w++) {
            const int o = SCH[t][w];
            if (o <= t || o >= NTEAMS || SCR[t][w] < 2 || SCR[o][w] < 2) continue;
            const int a = SCR[t][w] - 2, b = SCR[o][w] - 2;
            points += a + b;
            games++;
            close += std::abs(a - b) <= 8;
        }
    s.points = games ? points / (2.0 * games) : 0.0;
    s.close = games ? static_cast<double>(close) / games : 0.0;
    const int top = NTIA();
    s.lower_champ = top < NTEAMS && iaatrn[4][0] >= top && iaatrn[4][0] < NTEAMS ? iaatrn[4][0] : -1;
    std::vector<double> mov, pre;
    for (int t = 0; t < top; t++) {
        mov.push_back(srank[t]);
        if (static_cast<size_t>(t) < preseason_rating.size()) pre.push_back(preseason_rating[static_cast<size_t>(t)]);
    }
    s.sd_mov = spread(mov);
    s.sd_pre = spread(pre);
    s.computer_first = RANKS[0];
    s.normal_first = ranking_first(0, 18);  // the ranking a user's league would show
    first_by_day[1].push_back(s.computer_first);
    first_by_day[0].push_back(s.normal_first);
    for (int m = 0; m < 2; m++)
        for (int t : first_by_day[m]) {
            s.lower_days[m] += t >= top;
            s.lower_champ_days[m] += t >= top && t == s.lower_champ;
        }
    for (int t = 0; t < NTEAMS; t++)
        for (int w = 1; w <= 18; w++) {
            const int o = SCH[t][w];
            if (o <= t || o >= NTEAMS || (t < top) == (o < top) || EXH[t][w] || SCR[t][w] < 2 || SCR[o][w] < 2)
                continue;
            s.cross_games++;
            s.cross_top_wins += t < top ? SCR[t][w] > SCR[o][w] : SCR[o][w] > SCR[t][w];
        }
    s.champ = tms[NBOWLS][0] >= 0 && tms[NBOWLS][0] < NTEAMS ? tms[NBOWLS][0] : -1;
    // the preseason top 25 of the top division against the final poll of the same class
    if (preseason_rating.size() != static_cast<size_t>(NTEAMS)) return;
    std::vector<short> order;
    for (int t = 0; t < top; t++) order.push_back(static_cast<short>(t));
    std::stable_sort(order.begin(), order.end(), [](short a, short b) {
        return preseason_rating[static_cast<size_t>(a)] > preseason_rating[static_cast<size_t>(b)];
    });
    const int n = std::min<int>(25, top);
    int kept = 0;
    for (int k = 0; k < n; k++) kept += fcspoll[order[static_cast<size_t>(k)]] <= 25;
    s.kept = n ? static_cast<double>(kept) / n : 0.0;
}

void season_records(SeasonLine& s) {
    for (int k = 0; k < 16; k++) s.season_recs += recs[0][k].year == YEAR && recs[0][k].rec != 0.0f;
    for (auto& row : crecs)
        for (const rectype& r : row) s.career_recs += r.year == YEAR && r.rec != 0.0f;
}

// The figures every season line and the drift check cover, by name.
struct Figure {
    const char* name;
    double (*of)(const SeasonLine&);
};
const Figure FIGURES[] = {
    {"points", [](const SeasonLine& s) { return s.points; }},
    {"close", [](const SeasonLine& s) { return s.close; }},
    {"roster", [](const SeasonLine& s) { return s.rosters.roster; }},
    {"roster_min", [](const SeasonLine& s) { return static_cast<double>(s.rosters.fewest); }},
    {"roster_max", [](const SeasonLine& s) { return static_cast<double>(s.rosters.most); }},
    {"rating", [](const SeasonLine& s) { return s.rosters.rating; }},
    {"sd_mov", [](const SeasonLine& s) { return s.sd_mov; }},
    {"sd_pre", [](const SeasonLine& s) { return s.sd_pre; }},
    {"top25_kept", [](const SeasonLine& s) { return s.kept; }},
    {"short_positions", [](const SeasonLine& s) { return static_cast<double>(s.rosters.short_positions); }},
    {"season_records", [](const SeasonLine& s) { return static_cast<double>(s.season_recs); }},
    {"career_records", [](const SeasonLine& s) { return static_cast<double>(s.career_recs); }},
    {"fame_lines", [](const SeasonLine& s) { return static_cast<double>(s.fame_lines); }},
    {"season_s", [](const SeasonLine& s) { return s.secs; }},
    {"rollover_s", [](const SeasonLine& s) { return s.part_secs[0]; }},
    {"games_s", [](const SeasonLine& s) { return s.part_secs[1]; }},
    {"end_s", [](const SeasonLine& s) { return s.part_secs[2]; }},
    {"rss_mb", [](const SeasonLine& s) { return s.rss_mb; }},
};

double mean_of(const std::vector<SeasonLine>& v, size_t from, size_t to, double (*of)(const SeasonLine&)) {
    double sum = 0;
    for (size_t k = from; k < to; k++) sum += of(v[k]);
    return to > from ? sum / static_cast<double>(to - from) : 0.0;
}

void decades_summary(const std::vector<SeasonLine>& v) {
    const size_t n = v.size();
    if (n == 0) return;
    int repeats = 0, lower_first = 0, short_seasons = 0, worst_short = 0, dangling = 0;
    int lower_first_normal = 0, lower_first_normal_champ = 0, lower_first_champ = 0;
    long cross = 0, cross_wins = 0, days[2] = {}, champ_days[2] = {};
    int seasons_led[2] = {};
    std::vector<int> titles(static_cast<size_t>(NTEAMS), 0);
    for (const SeasonLine& s : v) {
        repeats += s.repeat;
        if (s.champ >= 0) titles[static_cast<size_t>(s.champ)]++;
        lower_first += s.computer_first >= NTIA();
        lower_first_champ += s.computer_first >= NTIA() && s.computer_first == s.lower_champ;
        lower_first_normal += s.normal_first >= NTIA();
        lower_first_normal_champ += s.normal_first >= NTIA() && s.normal_first == s.lower_champ;
        for (int m = 0; m < 2; m++) {
            days[m] += s.lower_days[m];
            champ_days[m] += s.lower_champ_days[m];
            seasons_led[m] += s.lower_days[m] > 0;
        }
        cross += s.cross_games;
        cross_wins += s.cross_top_wins;
        short_seasons += s.rosters.short_positions > 0;
        worst_short = std::max(worst_short, s.rosters.short_positions);
        dangling += s.rosters.dangling;
    }
    int distinct = 0, most = 0, most_team = -1;
    for (int t = 0; t < NTEAMS; t++) {
        distinct += titles[static_cast<size_t>(t)] > 0;
        if (titles[static_cast<size_t>(t)] > most) most = titles[static_cast<size_t>(t)], most_team = t;
    }
    std::printf("seasons: %zu\n", n);
    std::printf("repeat_champions: %d\n", repeats);
    std::printf("distinct_champions: %d\n", distinct);
    std::printf("most_titles: %d (%s)\n", most, most_team >= 0 ? TEAMS[most_team].name : "-");
    std::printf("preseason_top25_kept_mean: %.3f\n", mean_of(v, 0, n, FIGURES[8].of));
    std::printf("computer_first_lower_division: %d (the tournament winner %d)\n", lower_first, lower_first_champ);
    std::printf("computer_first_lower_division_normal_mode: %d (the tournament winner %d)\n", lower_first_normal,
                lower_first_normal_champ);
    for (int m = 1; m >= 0; m--)
        std::printf("lower_division_first_days_%s: %ld of %zu (the tournament winner %ld; in %d seasons)\n",
                    m ? "auto" : "normal", days[m], 18 * n, champ_days[m], seasons_led[m]);
    std::printf("division_crossover_games_per_season: %.1f (top division wins %.3f)\n",
                static_cast<double>(cross) / static_cast<double>(n), cross ? static_cast<double>(cross_wins) / cross : 0.0);
    std::printf("seasons_with_short_positions: %d (worst %d)\n", short_seasons, worst_short);
    std::printf("dangling_total: %d\n", dangling);
    std::printf("peak_rss_mb: %.1f\n", peak_rss_mb());
    for (const char* f : {"champs.txt", "fame.txt", "cawards.txt", "pawards.txt"})
        std::printf("history %s: %ld lines, %ld bytes\n", f, file_lines(f), file_bytes(f));
    // Drift: the first ten seasons' mean against the last ten's, each figure and position.
    const size_t k = std::min<size_t>(10, n);
    std::printf("drift (first %zu seasons mean -> last %zu seasons mean):\n", k, k);
    for (const Figure& f : FIGURES)
        std::printf("drift %s: %.4f -> %.4f\n", f.name, mean_of(v, 0, k, f.of), mean_of(v, n - k, n, f.of));
    for (int i = 0; i < NPOS; i++) {
        double a = 0, b = 0;
        for (size_t j = 0; j < k; j++) a += v[j].rosters.per_position[i], b += v[n - k + j].rosters.per_position[i];
        std::printf("drift players_%s: %.2f -> %.2f\n", POSNAME[i], a / k, b / k);
    }
    if (n >= 20) {  // every decade's mean, to tell a bounded wobble from a trend
        std::printf("decade means:");
        for (const Figure& f : FIGURES) std::printf(" %s", f.name);
        std::printf("\n");
        for (size_t d = 0; d + 10 <= n; d += 10) {
            std::printf("seasons %zu-%zu:", d + 1, d + 10);
            for (const Figure& f : FIGURES) std::printf(" %.3f", mean_of(v, d, d + 10, f.of));
            std::printf("\n");
        }
        for (size_t d = 0; d + 10 <= n; d += 10) {
            std::printf("players per position, seasons %zu-%zu:", d + 1, d + 10);
            for (int i = 0; i < NPOS; i++) {
                double sum = 0;
                for (size_t j = d; j < d + 10; j++) sum += v[j].rosters.per_position[i];
                std::printf(" %.2f", sum / 10);
            }
            std::printf("\n");
        }
    }
}

}  // namespace

// N unattended seasons of one league, one line of figures per season and a summary with a
// drift check at the end.
int bench_decades(int n) {
    char dir[] = "/tmp/torvane_bench_XXXXXX";
    if (!scratch_league(dir)) {
        std::fprintf(stderr, "torvane-bench: no scratch folder\n");
        return 1;
    }
    if (!std::getenv("TORVANE_SEED")) setenv("TORVANE_SEED", "20261218", 1);
    startup();
    AUTO = 1;
    std::printf("# one line per season; pts: points per team game (days 1..18); close: share of games\n"
                "# decided by 8 points or fewer; roster: players per team at game day 1 (fewest..most),\n"
                "# short: team positions below their minimum; rating: mean current rating; sd_mov: spread\n"
                "# (sd) of the top division's margin strength after day 18; sd_pre: of its preseason\n"
                "# rating; kept: share of the top division's preseason top 25 in its final top 25 poll;\n"
                "# champion (* a repeat); #1: the computer ranking's first (L lower division), n: the\n"
                "# division of the first in normal game mode (T top, L lower); L1: days of 18 a lower-division\n"
                "# team led the ranking, automatic / normal mode;\n"
                "# recs: season records set / career-record places taken; fame: hall-of-fame lines added;\n"
                "# s: the season's seconds, roll-over to end of season\n");
    std::printf("%4s %6s %5s %16s %5s %7s %6s %6s %5s  %-18s %-18s %s %5s %5s %4s %5s\n", "yr", "pts",
                "close", "roster", "short", "rating", "sd_mov", "sd_pre", "kept", "champion", "#1", "n", "L1", "recs",
                "fame", "s");
    std::vector<SeasonLine> lines;
    int last_champ = -1;
    long fame = file_lines("fame.txt");
    for (int k = 1; k <= n; k++) {
        QUIT = 0;
        const auto t0 = std::chrono::steady_clock::now();
        preseason();
        const auto t1 = std::chrono::steady_clock::now();
        SeasonLine s;
        s.year = YEAR;
        s.rosters = roster_figures();
        preseason_rating.clear();
        probe_secs = 0;
        first_by_day[0].clear();
        first_by_day[1].clear();
        set_season_observer(decades_watch);
        regseason();
        set_season_observer(nullptr);
        const auto t2 = std::chrono::steady_clock::now();
        season_football(s);
        const auto t3 = std::chrono::steady_clock::now();
        postseason();
        const auto t4 = std::chrono::steady_clock::now();
        s.part_secs[0] = std::chrono::duration<double>(t1 - t0).count();
        s.part_secs[1] = std::chrono::duration<double>(t2 - t1).count() - probe_secs;
        s.part_secs[2] = std::chrono::duration<double>(t4 - t3).count();
        s.secs = s.part_secs[0] + s.part_secs[1] + s.part_secs[2];
        s.rss_mb = rss_now_mb();
        season_records(s);
        const long now = file_lines("fame.txt");
        s.fame_lines = now - fame;
        fame = now;
        s.repeat = s.champ >= 0 && s.champ == last_champ;
        last_champ = s.champ;
        char roster[32], recs_set[16], first[24], led[16];
        std::snprintf(led, sizeof led, "%d/%d", s.lower_days[1], s.lower_days[0]);
        std::snprintf(roster, sizeof roster, "%.2f (%d..%d)", s.rosters.roster, s.rosters.fewest, s.rosters.most);
        std::snprintf(recs_set, sizeof recs_set, "%d/%d", s.season_recs, s.career_recs);
        std::snprintf(first, sizeof first, "%.15s%s", s.computer_first >= 0 ? TEAMS[s.computer_first].name : "-",
                      s.computer_first >= NTIA() ? " L" : "");
        std::printf("%4d %6.2f %5.3f %16s %5d %7.4f %6.3f %6.3f %5.2f  %-16.16s%2s %-18s %c %5s %5s %4ld %5.2f\n", s.year, s.points,
                    s.close, roster, s.rosters.short_positions, s.rosters.rating, s.sd_mov, s.sd_pre, s.kept,
                    s.champ >= 0 ? TEAMS[s.champ].name : "-", s.repeat ? " *" : "", first,
                    s.normal_first < 0 ? '-' : s.normal_first >= NTIA() ? 'L' : 'T', led, recs_set, s.fame_lines, s.secs);
        std::fflush(stdout);
        lines.push_back(s);
    }
    decades_summary(lines);
    const std::string rm = std::string("rm -rf ") + dir;
    return std::system(rm.c_str()) == 0 ? 0 : 1;
}

// The training camps alone, on the league as the camps find it: the start-up, a first
// unattended season and the next roll-over up to its camp step, where every roster player's
// camp runs N times over the same league from the same draws (the players and the generator
// put back before each run). The checksum covers every player record and the generator after
// the last run, so two builds that agree on it ran the same camps.
int camps_runs = 0;
std::vector<double> camps_times;
std::uint64_t camps_sum = 0;
int camps_players = 0;

void camps_watch(int step) {
    if (step != 6 || camps_runs == 0) return;
    const std::vector<pltype> kept(PLAYERS, PLAYERS + NPLAYERS + 65);
    const std::uint32_t kept_state = rnd_state;
    camps_players = 0;
    for (int tm = 0; tm < NTEAMS; tm++) camps_players += TEAMS[tm].roster[0];
    for (int k = 0; k < camps_runs; k++) {
        std::copy(kept.begin(), kept.end(), PLAYERS);
        rnd_state = kept_state;
        const auto a = bench_clock::now();
        for (int tm = 0; tm < NTEAMS; tm++)
            for (int i = 1; i <= TEAMS[tm].roster[0]; i++) runspring(TEAMS[tm].roster[i]);
        camps_times.push_back(std::chrono::duration<double>(bench_clock::now() - a).count());
    }
    std::uint64_t sum = 1469598103934665603ull;  // FNV-1a over the players and the generator
    auto mix = [&sum](const void* p, std::size_t len) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < len; i++) sum = (sum ^ b[i]) * 1099511628211ull;
    };
    mix(PLAYERS, sizeof(pltype) * (NPLAYERS + 65));
    mix(&rnd_state, sizeof rnd_state);
    camps_sum = sum;
    std::copy(kept.begin(), kept.end(), PLAYERS);  // the season goes on as if nothing ran
    rnd_state = kept_state;
    camps_runs = 0;
}

int bench_camps(int n) {
    char dir[] = "/tmp/torvane_bench_XXXXXX";
    if (!scratch_league(dir)) return 1;
    if (!std::getenv("TORVANE_SEED")) setenv("TORVANE_SEED", "20261218", 1);
    startup();
    AUTO = 1;
    QUIT = 0;
    preseason();
    regseason();
    postseason();
    camps_runs = n;
    set_season_observer(camps_watch);
    QUIT = 0;
    preseason();
    set_season_observer(nullptr);
    std::sort(camps_times.begin(), camps_times.end());
    std::printf("camps_runs: %d\n", n);
    std::printf("camps_players: %d\n", camps_players);
    std::printf("camps_s: %.4f\n", camps_times.empty() ? 0.0 : camps_times[camps_times.size() / 2]);
    std::printf("camps_fastest_s: %.4f\n", camps_times.empty() ? 0.0 : camps_times.front());
    std::printf("camps_checksum: %016llx\n", static_cast<unsigned long long>(camps_sum));
    const std::string rm = std::string("rm -rf ") + dir;
    return std::system(rm.c_str()) == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    std::string data = "data";
    std::string mode = "newleague";
    int n = 0;
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--data") && i + 1 < argc)
            data = argv[++i];
        else if (argv[i][0] >= '0' && argv[i][0] <= '9')
            n = std::atoi(argv[i]);
        else
            mode = argv[i];
    }
    if (chdir(data.c_str()) != 0) {
        std::fprintf(stderr, "torvane-bench: cannot enter %s\n", data.c_str());
        return 1;
    }
    ONESSN = 1;  // nothing waits for a key
    if (mode == "newleague") return bench_newleague(n > 0 ? n : 20);
    if (mode == "games") return bench_games(n > 0 ? n : 2000);
    if (mode == "runsnap") return bench_runsnap(n > 0 ? n : 200000);
    if (mode == "season") return bench_season();
    if (mode == "seasons") return bench_seasons(n > 0 ? n : 10);
    if (mode == "camps") return bench_camps(n > 0 ? n : 20);
    if (mode == "schedule") return bench_schedule(n > 0 ? n : 1000);
    if (mode == "rankings") return bench_rankings(n > 0 ? n : 20);
    if (mode == "decades") return bench_decades(n > 0 ? n : 10);
    std::fprintf(stderr, "usage: torvane-bench [newleague [N] | games [N] | runsnap [N] | season | seasons [N] | camps [N] | schedule [N] | rankings [N] | decades [N]] [--data DIR]\n");
    return 2;
}
