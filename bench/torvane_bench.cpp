// Benchmarks. Run from the repository root (it reads data/), or name a folder with --data.
//   torvane-bench newleague [N]   build a new league from the shipped data N times
// Prints one "name: value" line per figure. TORVANE_SEED overrides the fixed seed.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/console.h"
#include "base/datafile.h"
#include "base/globals.h"
#include "base/rnd.h"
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

}  // namespace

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
    std::fprintf(stderr, "usage: torvane-bench [newleague [N]] [--data DIR]\n");
    return 2;
}
