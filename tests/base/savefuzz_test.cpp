// Damaged copies of a real saved league, each of the right size: every copy is either
// refused with a message, or it loads and plays a game day and saves a league that loads
// again. Never a crash (the sanitizer build runs the same cases). The normal run takes a few
// hundred seeded copies; TORVANE_FUZZ_SECONDS=n keeps drawing new copies for n seconds
// (make fuzz).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/datafile.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "base/savefile.h"
#include "football/game.h"
#include "gameday.h"
#include "home/season.h"
#include "startup.h"
#include "support/scratch.h"

namespace {

// The smallest league the team file allows: a conference of eight with a title game, two
// groups of independents, six bowls.
const char* const SMALL_LEAGUE =
    "12 12 780\n"
    "3 252\n"
    " 0ALD Alder\n 1BRK Brook\n 2CED Cedar\n 3DAL Dale\n 4ELM Elm\n 5FEN Fen\n"
    " 6GLN Glen\n 7HTH Heath\n 8IVY Ivy\n 9JUN Juniper\n10KNL Knoll\n11LRK Lark\n"
    "6\nFirst\n-1 -1\nSecond\n-1 -1\nThird\n-1 -1\nFourth\n-1 -1\nFifth\n-1 -1\nSixth\n-1 -1\n"
    "8 3 -1 -1 0\nFirst Conference\n"
    "2 2 1 -1 1\nIndependents East\n"
    "2 2 1 -1 2\nIndependents West\n"
    "Fuzz League\n0\n";

std::string slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const char* path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Where each block of the league file starts (the layout of the file, from the table sizes).
struct Span {
    long at, n;
};

std::vector<Span> file_blocks() {
    const long n = NTEAMS, t = TNTEAMS, p = NPLAYERS, c = CLEN;
    const long sizes[] = {2, 2, 278 * p, 1604 * t, 38 * n, 38 * n, 4 * n, 384, 448, 200, 2 * n,
                          2 * (c + 1), 278 * c, 38 * n, 2184, 468, 2 * n, 2 * n, 2, 2, 284000,
                          2, 2, 2, 2, 2 * t, 64, 2 * c, 40 * c, 2, 6160, 38 * n, 2 * n, 2 * n,
                          38 * n, 160};
    std::vector<Span> v;
    long at = 0;
    for (long s : sizes) {
        v.push_back({at, s});
        at += s;
    }
    return v;
}

// Fields whose values index tables or are codes: block, record size, offset in the record,
// bytes of the field, elements of the field.
struct Field {
    int block;
    long rec, off, bytes, count;
};
const Field FIELDS[] = {
    {3, 278, 38, 2, 1},      // player first-name code (free-slot mark)
    {3, 278, 29, 1, 1},      // player position
    {3, 278, 0, 1, 13},      // player name
    {4, 1604, 20, 2, 1},     // roster count
    {4, 1604, 22, 2, 65},    // roster entries
    {4, 1604, 958, 2, 156},  // offensive playbooks
    {4, 1604, 1270, 2, 156}, // defensive playbooks
    {4, 1604, 1582, 2, 6},   // returners and key players
    {4, 1604, 1596, 4, 2},   // team ratings
    {5, 38, 0, 2, 19},       // schedule
    {11, 2, 0, 2, 1},        // ranking order
    {12, 2, 0, 2, 1},        // recruit list
    {13, 278, 29, 1, 1},     // recruit position
    {19, 2, 0, 2, 1},        // coach count
    {21, 284, 186, 2, 1},    // coach's team
    {24, 2, 0, 2, 1},        // preparation interval
    {26, 2, 0, 2, 1},        // team's coach
    {28, 2, 0, 2, 1},        // recruit region
    {29, 8, 0, 2, 1},        // recruit's schools
    {10, 2, 0, 2, 1},        // bowl teams
    {36, 2, 0, 2, 1},        // tournament teams
};

const long VALUES[] = {-32768, -2, -1, 0, 16, 25, 26, 65, 66, 255, 256, 1000, 30000, 32767};

struct Fuzzer {
    std::string good;
    std::vector<Span> spans;
    std::mt19937 rng;

    long pick(long n) { return n > 0 ? static_cast<long>(rng() % static_cast<unsigned>(n)) : 0; }

    void poke(std::string& b, long at, long bytes, long v) {
        if (at < 0 || at + bytes > static_cast<long>(b.size())) return;
        std::memcpy(&b[at], &v, static_cast<size_t>(bytes));  // little-endian
    }

    std::string damaged(unsigned seed) {
        rng.seed(seed);
        std::string b = good;
        const int n = 1 + static_cast<int>(pick(3));
        for (int k = 0; k < n; k++) {
            const Span& s = spans[pick(static_cast<long>(spans.size()))];
            switch (pick(4)) {
                case 0: {  // a field that indexes a table, set out of range
                    const Field& f = FIELDS[pick(std::size(FIELDS))];
                    const Span& fs = spans[f.block - 1];
                    const long field = fs.at + pick(fs.n / f.rec) * f.rec + f.off;
                    const long at = field + pick(f.count) * f.bytes;
                    if (f.bytes == 4) {
                        float x = pick(2) ? std::numeric_limits<float>::quiet_NaN()
                                          : std::numeric_limits<float>::infinity();
                        std::memcpy(&b[at], &x, 4);
                    } else if (f.count == 13) {
                        std::memset(&b[field], 'Z', 13);  // a name without its end
                    } else {
                        poke(b, at, f.bytes, VALUES[pick(std::size(VALUES))]);
                    }
                    break;
                }
                case 1: {  // one bit anywhere in a block
                    const long at = s.at + pick(s.n);
                    b[at] = static_cast<char>(b[at] ^ (1 << pick(8)));
                    break;
                }
                case 2:  // a short somewhere in a block
                    poke(b, s.at + pick(s.n / 2) * 2, 2, VALUES[pick(std::size(VALUES))]);
                    break;
                default: {  // a float somewhere in a block
                    const long at = s.at + pick(s.n / 4) * 4;
                    const float x = std::numeric_limits<float>::quiet_NaN();
                    if (at + 4 <= s.at + s.n) std::memcpy(&b[at], &x, 4);
                    break;
                }
            }
        }
        return b;
    }
};

struct SaveFuzz : InScratchDir {
    void SetUp() override {
        InScratchDir::SetUp();
        mem_reset();
        con_start();
        QUIT = 0;
        ONESSN = 1;
        ATT_TEST = 0;
        setplaylog("");
        put("teaminfo.txt", SMALL_LEAGUE);
        for (const char* f : {"namefile", "plays"})
            std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/" + f, f);
    }
};

// Plays the next game day of the league in the tables (day 1 in the preseason or after the
// last day).
void play_a_day() {
    if (SWEEK >= 1 && SWEEK <= 17)
        SWEEK++;
    else
        SWEEK = 1;
    set_roster_targets(true);
    playday();
}

}  // namespace

TEST_F(SaveFuzz, DamagedLeaguesAreRefusedOrPlayed) {
    // A real league: made new, through the preseason and three game days, then saved.
    ASSERT_TRUE(readdatafile()) << datafile_error();
    initmem();
    ASSERT_EQ(loaddata(), 1);
    srnd(21);
    new_league();
    ready_league();
    AUTO = 1;
    preseason();
    ASSERT_EQ(SWEEK, 251);
    SWEEK = 0;
    for (int d = 0; d < 3; d++) play_a_day();
    ASSERT_TRUE(save_league());

    Fuzzer fz;
    fz.good = slurp("tolvar.dat");
    fz.spans = file_blocks();
    ASSERT_EQ(fz.spans.back().at + fz.spans.back().n, static_cast<long>(fz.good.size()));

    const char* env = std::getenv("TORVANE_FUZZ_SECONDS");
    const long seconds = env ? std::atol(env) : 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int refused = 0, played = 0;
    for (unsigned c = 1;; c++) {
        if (seconds > 0 ? std::chrono::steady_clock::now() >= until : c > 300) break;
        if (seconds > 0 && c % 500 == 0)  // a long run shows where it is
            std::fprintf(stderr, "[ fuzz ] copy %u: %d refused, %d played\n", c, refused, played);
        const std::string copy = fz.damaged(c);
        put("tolvar.dat", copy);
        std::string err;
        const int r = load_league(err);
        ASSERT_NE(r, 1) << "copy " << c;
        if (r < 0) {
            ASSERT_NE(err.find("tolvar.dat"), std::string::npos) << err;
            ASSERT_EQ(slurp("tolvar.dat"), copy) << "a refused file was changed, copy " << c;
            refused++;
            continue;
        }
        rebuild_loaded_league();
        ASSERT_TRUE(read_teaminfo(err)) << err;
        ready_league();
        // The day is played as the unattended run plays it: automatic mode, no play-by-play
        // (they are how the day is shown, not league data); a screen that still asks gets Esc.
        AUTO = 1;
        PBP = 0;
        mem_on_exhausted_return(27);
        srnd(c);
        play_a_day();
        mem_on_exhausted_return(-2);
        // What the game made of an accepted league is a league it accepts again.
        ASSERT_TRUE(save_league());
        ASSERT_EQ(load_league(err), 0) << "copy " << c << " played, then refused: " << err;
        played++;
    }
    std::printf("[ fuzz ] %d damaged leagues refused, %d loaded and played a game day\n", refused,
                played);
    EXPECT_GT(refused, 0);
    EXPECT_GT(played, 0);
}
