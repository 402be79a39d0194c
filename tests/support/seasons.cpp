/*
 * Runs whole seasons through the program's own start-up and season code, then checks the league
 * they leave. Starting a league copies its input files into the current directory, so a test
 * should already be in a scratch folder. The saved files can be read as bytes and compared between
 * runs, or loaded back into the tables. A separate check walks rosters and schedule and returns
 * its findings as text, empty when there are none.
 */
#include "support/seasons.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/datafile.h"
#include "base/globals.h"
#include "base/savefile.h"
#include "home/season.h"
#include "startup.h"


namespace {

// The order matters: saved_set() and set_difference() match contents to names by index.
const char* const SET_FILES[] = {"tolvar.dat", "usrplays", "teaminfo.dat"};

void copy_shipped(const char* name) {
    std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/" + name, name,
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

// The seed reaches startup() through the environment and is removed afterwards, so a later
// start-up in the same process does not inherit it. The small league is copied under the name
// teaminfo.txt, so both choices start the same way.
void start_league(bool shipped, unsigned seed) {
    if (shipped)
        copy_shipped("teaminfo.txt");
    else
        std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/tests/support/small_league.txt",
                                   "teaminfo.txt", std::filesystem::copy_options::overwrite_existing);
    copy_shipped("namefile");
    copy_shipped("plays");
    setenv("TORVANE_SEED", std::to_string(seed).c_str(), 1);
    ONESSN = 1;
    QUIT = 0;
    ATT_TEST = 0;
    mem_reset();
    mem_on_exhausted_return(' ');  // an unattended season asks for nothing; should it, go on
    YEAR = 0;
    SWEEK = 0;
    ANYGM = 0;  // as a fresh process has it (a new league has no user coach)
    startup();
    unsetenv("TORVANE_SEED");
}

void play_preseason() {
    QUIT = 0;
    preseason();
}

void play_rest_of_season() {
    regseason();
    postseason();
}

void play_season() {
    play_preseason();
    play_rest_of_season();
}

// Binary mode keeps the bytes unchanged for comparison. A file that cannot be opened reads as an
// empty string, so a missing file and an empty one look the same.
std::string slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> saved_set() {
    std::vector<std::string> v;
    for (const char* f : SET_FILES) v.push_back(slurp(f));
    return v;
}

// Reports the first differing file only, or "" when the sets match. Where one file is the start of
// the other, the position is the shorter length: "abc" against "abcde" differs at byte 3. A set
// with too few entries counts as having empty files there.
std::string set_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (size_t k = 0; k < std::size(SET_FILES); k++) {
        const std::string& x = k < a.size() ? a[k] : std::string();
        const std::string& y = k < b.size() ? b[k] : std::string();
        if (x == y) continue;
        size_t at = 0;
        while (at < x.size() && at < y.size() && x[at] == y[at]) at++;
        return std::string(SET_FILES[k]) + " at byte " + std::to_string(at) + " (sizes " +
               std::to_string(x.size()) + " and " + std::to_string(y.size()) + ")";
    }
    return "";
}

std::string reload_league() {
    // the team file a start-up finds now (after a save: teaminfo.dat), with the same counts
    const short counts[] = {NTEAMS, TNTEAMS, NPLAYERS, NDIVS, CLEN};
    if (!readdatafile()) return datafile_error();
    if (counts[0] != NTEAMS || counts[1] != TNTEAMS || counts[2] != NPLAYERS || counts[3] != NDIVS ||
        counts[4] != CLEN)
        return std::string(datafile_name()) + " holds other counts than the league";
    std::string err;
    const int r = load_league(err);
    // A positive result means there is no saved league; a negative one leaves its reason in err.
    if (r != 0) return r > 0 ? "no saved league" : err;
    rebuild_loaded_league();
    if (!read_teaminfo(err)) return err;
    ready_league();
    return "";
}

std::string league_faults(bool minimums) {
    std::string out;
    int faults = 0;
    auto fault = [&](int t, const std::string& what) {
        // Faults past the eighth are counted but not written: 11 faults give eight lines and "3
        // more".
        if (++faults <= 8) out += std::string(t >= 0 ? TEAMS[t].name : "league") + ": " + what + "\n";
    };
    // Holds the team that lists each player, -1 for none. It spans the whole team loop, so it
    // finds players on two rosters and, at the end, used players on none.
    std::vector<int> owner(static_cast<size_t>(NPLAYERS), -1);
    for (int t = 0; t < NTEAMS; t++) {
        const tmtype& tm = TEAMS[t];
        const int n = tm.roster[0];
        // A short roster is still checked entry by entry, but one over 65 is skipped, so its
        // players can also be reported as being on no roster.
        if (n < 40 || n > 65) {
            fault(t, "roster of " + std::to_string(n));
            if (n > 65) continue;
        }
        short counts[NPOS] = {};
        int last_pos = 0;
        for (int i = 1; i <= n; i++) {
            const int p = tm.roster[i];
            const std::string slot = "entry " + std::to_string(i) + " (player " + std::to_string(p) + ")";
            if (p >= NPLAYERS) {
                fault(t, slot + " is past the player table");
                continue;
            }
            const pltype& pl = PLAYERS[p];
            if (pl.fname < 0) fault(t, slot + " is a free slot");
            // Such a code cannot index counts. The entry is left before its owner is noted, so a
            // used player here is reported again at the end unless another entry claims him.
            if (pl.pos >= NPOS) {
                fault(t, slot + " has position code " + std::to_string(pl.pos));
                continue;
            }
            if (owner[static_cast<size_t>(p)] >= 0)
                fault(t, slot + " is also on " + TEAMS[owner[static_cast<size_t>(p)]].name + "'s roster");
            owner[static_cast<size_t>(p)] = t;
            // Positions may repeat but not fall. The comparison moves on after a fault, so codes
            // 0, 3, 1, 4 give one fault, at the 1.
            if (pl.pos < last_pos) fault(t, slot + " breaks the position order");
            last_pos = pl.pos;
            counts[pl.pos]++;
        }
        for (int i = 0; i < NPOS; i++) {
            if (counts[i] != NPS[t][i])
                fault(t, std::string(POSNAME[i]) + ": " + std::to_string(counts[i]) +
                             " on the roster, counted " + std::to_string(NPS[t][i]));
            if (minimums && counts[i] < PSNEED[i])
                fault(t, std::string(POSNAME[i]) + ": " + std::to_string(counts[i]) +
                             " players, fewer than " + std::to_string(PSNEED[i]));
        }
    }
    // every game of the schedule is the same game on both teams' rows, and one side at most
    // is at home
    for (int t = 0; t < NTEAMS; t++)
        for (int w = 1; w <= 18; w++) {  // game days (element 0 is no day)
            const int o = SCH[t][w];
            if (o < 0) continue;
            const std::string day = "day " + std::to_string(w) + " opponent " + std::to_string(o);
            // The range test comes first because the next tests use o as a row index. Each game is
            // seen from both rows, so two home flags give two faults.
            if (o >= NTEAMS || o == t)
                fault(t, day + " is not another league team");
            else if (SCH[o][w] != t)
                fault(t, day + " plays " + std::to_string(SCH[o][w]) + " that day");
            else if (HOME[t][w] && HOME[o][w])
                fault(t, day + ": both at home");
        }
    // The name is cut at the field's size, so it need not end in a zero byte.
    for (int p = 0; p < NPLAYERS; p++)
        if (PLAYERS[p].fname >= 0 && owner[static_cast<size_t>(p)] < 0)
            fault(-1, "player " + std::to_string(p) + " (" + std::string(PLAYERS[p].name, strnlen(PLAYERS[p].name, sizeof PLAYERS[p].name)) + ") is on no roster");
    if (faults > 8) out += std::to_string(faults - 8) + " more\n";
    return out;
}
