// The saved league: byte-for-byte round trips, refusal of files that do not fit, and saves
// that fail part-way leaving the previous league loadable.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/attrib.h"
#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/playergen.h"
#include "base/rnd.h"
#include "base/savefile.h"
#include "football/base/playfile.h"
#include "newseason.h"
#include "support/fixtures.h"
#include "support/scratch.h"

namespace {

// Reads the raw bytes, whitespace and zeros included. A file that can't be opened gives an empty
// string, not an error.
std::string slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct SaveTest : ::testing::Test {
    std::unique_ptr<ScratchDir> scratch;
    void SetUp() override {
        scratch = std::make_unique<ScratchDir>(std::string("save_") +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        mem_reset();
        con_start();
        AUTO = 1;
        ATT_TEST = 0;
        // -1 disarms the fault injection. The setting is global, so it is cleared before
        // build_league and again in TearDown, which runs even when a fatal assertion ends a test
        // early.
        save_fault_after(-1);
        build_league();
    }
    void TearDown() override {
        save_fault_after(-1);
        scratch.reset();
    }

    // Two generated teams in one division, with a user coach on the second.
    static void build_league() {
        tiny_league(2, 130, 20);
        srnd(5);
        NNAMES = 3;
        // Static because NAMES keeps pointing at this array after the function returns; the same
        // holds for sd below.
        static pntype names[3] = {"Okafor", "Lindqvist", "Marchetti"};
        NAMES = names;
        divtype& d = division(0);
        std::strcpy(d.name, "Test Conference");
        d.f = 0;
        d.l = 1;
        d.n = 2;
        d.lv = 3;
        d.ng = 1;
        static sdtype sd[1];
        // The static entry outlives each test, so it is cleared before its fields are set again.
        sd[0] = sdtype{};
        sd[0].f = 0;
        sd[0].l = 1;
        sd[0].n = 2;
        d.sd = sd;
        prnorm(0);
        attnorm();
        // Slot hint handed from one replenish call to the next, so the second team's search for
        // free player slots goes on from where the first one's ended.
        int s = 1;
        for (int t = 0; t < NTEAMS; t++) {
            std::snprintf(TEAMS[t].name, sizeof TEAMS[t].name, "Team %d", t);
            std::snprintf(TEAMS[t].cname, sizeof TEAMS[t].cname, "T%d", t % 100);
            s = replenish(t, s, 0, 1);
        }
        NCCH = 1;
        std::strcpy(COACHES[0].name, "Pat Coach");
        COACHES[0].team = 1;
        GM[1] = 1;
        ANYGM = 1;
        YEAR = 3;
        SCH[0][2] = 1;
        SCR[0][2] = 23;
    }
};

}  // namespace

// The sum is 293260 bytes, of which the coach records are 284 each. Teams and players come on top,
// so the whole file must be larger.
TEST_F(SaveTest, FileSizeFollowsTheHeaderCounts) {
    ASSERT_TRUE(save_league());
    EXPECT_EQ(static_cast<long>(std::filesystem::file_size("tolvar.dat")), league_file_size());
    // The fixed part alone: 1000 coach records and the record tables.
    EXPECT_GT(league_file_size(), 284000L + 6160 + 2184 + 468 + 448);
}

TEST_F(SaveTest, RoundTripAtEveryPhaseIsByteForByte) {
    for (int phase : {0, 255, 254, 195, 253, 252, 251, 7, 18}) {
        SWEEK = static_cast<short>(phase);
        ASSERT_TRUE(save_league());
        const std::string first = slurp("tolvar.dat");

        // Scramble what the file holds, then load.
        SWEEK = 99;
        YEAR = 0;
        std::memset(PLAYERS, 0x5a, sizeof(pltype) * NPLAYERS);
        std::memset(TEAMS, 0x33, sizeof(tmtype) * TNTEAMS);
        GM[1] = 0;
        std::string err;
        ASSERT_EQ(load_league(err), 0) << err;
        EXPECT_EQ(SWEEK, phase);
        EXPECT_EQ(YEAR, 3);
        EXPECT_EQ(GM[1], 1);
        EXPECT_EQ(SCR[0][2], 23);

        ASSERT_TRUE(save_league());
        EXPECT_EQ(slurp("tolvar.dat"), first) << "phase " << phase;
    }
}

// A missing file returns 1, distinct from 0 for a loaded league and -1 for a refused one, and so
// isn't treated as an error.
TEST_F(SaveTest, MissingFileMeansANewLeague) {
    std::string err;
    EXPECT_EQ(load_league(err), 1);
}

// The phase is a 16-bit value in bytes 2 and 3, low byte first. Writing 100 and 0 gives phase 100,
// which valid_sweek rejects; two 0xff bytes give -1. Both keep the right size, so only the phase
// check can refuse them.
TEST_F(SaveTest, TruncatedForeignAndDamagedFilesAreRefusedUntouched) {
    ASSERT_TRUE(save_league());
    const std::string good = slurp("tolvar.dat");
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 1), "size"},
        {"longer", good + std::string(64, '\0'), "size"},
        {"empty", std::string(), "size"},
        {"phase", [&] { std::string b = good; b[2] = 100; b[3] = 0; return b; }(), "phase"},
        {"negative phase", [&] { std::string b = good; b[2] = '\xff'; b[3] = '\xff'; return b; }(), "phase"},
    };
    for (const Case& c : cases) {
        { std::ofstream(("tolvar.dat"), std::ios::binary | std::ios::trunc) << c.bytes; }
        const short year = YEAR;
        std::string err;
        EXPECT_EQ(load_league(err), -1) << c.what;
        EXPECT_NE(err.find("tolvar.dat"), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(err.find("left untouched"), std::string::npos) << err;
        EXPECT_EQ(YEAR, year) << "nothing is read into the tables from a refused file";
        EXPECT_EQ(slurp("tolvar.dat"), c.bytes) << c.what;
    }
}

// The values sit at the edges of the accepted ranges: 18 passes and 19 fails, 194 fails and 195
// passes, and 250 is a gap between 249 and 251.
TEST_F(SaveTest, ValidPhasesAreTheCyclesOwn) {
    for (int s : {0, 1, 13, 18, 195, 249, 251, 252, 253, 254, 255}) EXPECT_TRUE(valid_sweek(s)) << s;
    for (int s : {-1, 19, 100, 194, 250, 256}) EXPECT_FALSE(valid_sweek(s)) << s;
}

// A save that fails after k bytes, for many k: the league on disk is always loadable and is
// either the old league or the new one, never a mixture.
TEST_F(SaveTest, SaveFailingAtAnyPointLeavesALoadableLeague) {
    SWEEK = 254;
    ASSERT_TRUE(save_league());
    const std::string old_league = slurp("tolvar.dat");
    // The sum takes in all three files, so the failure point k can fall in any of them and finally
    // beyond the last byte.
    const long total = static_cast<long>(std::filesystem::file_size("usrplays") +
                                         old_league.size() +
                                         std::filesystem::file_size("teaminfo.dat"));
    int cases = 0, loadable = 0;
    // Steps are fine at the start and coarse later: 0, 97, 194 and so on up to 4171, then 14144
    // and onwards by 9973.
    for (long k = 0; k <= total + 1; k += (k < 4096 ? 97 : 9973)) {
        // Set again in every round, because load_league puts back the old league's 254 and 3. The
        // new values make a completed save differ from the old file.
        SWEEK = 252;
        YEAR = 4;
        save_fault_after(k);
        const bool ok = save_league();
        // Disarmed before the load and before the old file is put back, so the fault is confined
        // to the save itself.
        save_fault_after(-1);
        const std::string now = slurp("tolvar.dat");
        cases++;
        std::string err;
        const int r = load_league(err);
        // Loading alone isn't enough to count: the bytes must be the old league's, unless the save
        // reported success.
        if (r == 0 && (now == old_league || ok)) loadable++;
        EXPECT_EQ(r, 0) << "k = " << k << ": " << err;
        // A save that reports failure must leave the previous file unchanged to the byte.
        if (!ok) { EXPECT_EQ(now, old_league) << "k = " << k; }
        EXPECT_FALSE(std::filesystem::exists("tolvar.dat.tmp"));
        // Put the old league back for the next case.
        { std::ofstream("tolvar.dat", std::ios::binary | std::ios::trunc) << old_league; }
    }
    EXPECT_EQ(loadable, cases);
    std::printf("[ fault injection ] %d of %d interrupted saves left a loadable league\n", loadable, cases);
}

// The user playbooks are written by their own module, which installs its writer at start; a
// save without one (a program that left the playbooks out) fails and keeps the saved league.
TEST_F(SaveTest, SaveWritesThePlaybooksThroughTheirModule) {
    SWEEK = 254;
    ASSERT_TRUE(save_league());
    std::string text;
    {
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(write_usrplays(f));
        text.resize(static_cast<size_t>(std::ftell(f)));
        std::rewind(f);
        ASSERT_EQ(std::fread(text.data(), 1, text.size(), f), text.size());
        std::fclose(f);
    }
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(slurp("usrplays"), text);
    const std::string league = slurp("tolvar.dat");
    set_playbook_writer(nullptr);
    SWEEK = 252;
    const bool saved = save_league();
    set_playbook_writer(write_usrplays);
    EXPECT_FALSE(saved);
    EXPECT_EQ(slurp("tolvar.dat"), league);
    EXPECT_EQ(slurp("usrplays"), text);
    EXPECT_FALSE(std::filesystem::exists("usrplays.tmp"));
}

// Values out of range in a file of the right size: each is refused with the file and the bad
// value named, nothing reaches the tables, and the file stays as it was.
TEST_F(SaveTest, OutOfRangeValuesAreRefusedBeforeUse) {
    SWEEK = 7;
    TEAMS[0].playbk[0][0] = TEAMS[0].dplaybk[0][0] = 1;
    TEAMS[0].playbk[0][1] = TEAMS[0].dplaybk[0][1] = static_cast<short>(55 * NTEAMS);
    ASSERT_TRUE(save_league());
    const std::string good = slurp("tolvar.dat");
    const long players = 4, teams = players + 278L * NPLAYERS;  // block starts in the file
    const long sched = teams + 1604L * TNTEAMS;
    const long coaches = sched + 38L * NTEAMS * 2 + 4L * NTEAMS + 384 + 448 + 200 + 2 * NTEAMS +
                         2 * (CLEN + 1) + 278L * CLEN + 38L * NTEAMS + 2184 + 468 + 4 * NTEAMS;
    const long ncch = coaches, freq = coaches + 4 + 284000 + 4, gm = freq + 4;
    const int p0 = TEAMS[0].roster[1];
    struct Case {
        const char* what;
        long at;
        long bytes;
        long value;
        const char* says;
    } cases[] = {
        {"roster count above 65", teams + 20, 2, 66, "roster count 66"},
        {"roster entry past the players", teams + 22, 2, 30000, "player 30000"},
        {"position code 16", players + 278L * p0 + 29, 1, 16, "position code 16"},
        {"first-name code", players + 278L * p0 + 38, 2, 400, "first-name code 400"},
        {"playbook package count", teams + 958, 2, 26, "26 packages"},
        {"playbook package past the list", teams + 960, 2, 55 * NTEAMS + 6, "package"},
        {"defensive package past the list", teams + 1272, 2, -3, "package -3"},
        {"returner", teams + 1582, 2, -7, "returner 0 is player -7"},
        {"schedule opponent", sched + 2, 2, TNTEAMS, "team 2"},
        {"coach count", ncch, 2, 300, "300 coaches"},
        {"coach of a team", gm + 2, 2, 2, "coach number 2"},
        {"preparation interval 0", freq, 2, 0, "preparation interval setting 0"},
    };
    for (const Case& c : cases) {
        std::string b = good;
        std::memcpy(&b[c.at], &c.value, static_cast<size_t>(c.bytes));
        { std::ofstream("tolvar.dat", std::ios::binary | std::ios::trunc) << b; }
        const short year = YEAR;
        YEAR = 9;
        std::string err;
        EXPECT_EQ(load_league(err), -1) << c.what;
        EXPECT_NE(err.find("tolvar.dat is damaged"), std::string::npos) << c.what << ": " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(YEAR, 9) << c.what << ": the tables keep what they held";
        EXPECT_EQ(slurp("tolvar.dat"), b) << c.what;
        YEAR = year;
    }
    // A name that lost its end is refused too.
    std::string b = good;
    std::memset(&b[players + 278L * p0], 'Q', 13);
    { std::ofstream("tolvar.dat", std::ios::binary | std::ios::trunc) << b; }
    std::string err;
    EXPECT_EQ(load_league(err), -1);
    EXPECT_NE(err.find("the name has no end"), std::string::npos) << err;
    // And the undamaged file still loads.
    { std::ofstream("tolvar.dat", std::ios::binary | std::ios::trunc) << good; }
    EXPECT_EQ(load_league(err), 0) << err;
}

// A save stopped dead after each of its steps (each file written, the marker, each rename),
// then the next start-up: the league loads and its three files all come from one save.
TEST_F(SaveTest, SaveStoppedAfterAnyStepLeavesOneWholeSet) {
    const char* const files[] = {"usrplays", "tolvar.dat", "teaminfo.dat"};
    auto set = [&] {
        std::vector<std::string> v;
        for (const char* f : files) v.push_back(slurp(f));
        return v;
    };
    auto put_set = [&](const std::vector<std::string>& v) {
        for (int i = 0; i < 3; i++)
            std::ofstream(files[i], std::ios::binary | std::ios::trunc) << v[i];
    };
    SWEEK = 254;
    ASSERT_TRUE(save_league());
    const std::vector<std::string> old_set = set();
    // The next save differs in all three files.
    SWEEK = 252;
    std::strcpy(TEAMS[0].name, "Renamed");
    pkglist[0].np = 0;
    std::strcpy(pkglist[0].n, "Fresh");
    ASSERT_TRUE(save_league());
    const std::vector<std::string> new_set = set();
    for (int i = 0; i < 3; i++) ASSERT_NE(old_set[i], new_set[i]) << files[i];

    for (int k = 1; k <= 7; k++) {
        put_set(old_set);
        save_crash_after(k);
        EXPECT_FALSE(save_league()) << "step " << k;
        save_crash_after(-1);
        const bool completed = finish_interrupted_save();
        const std::vector<std::string> now = set();
        EXPECT_TRUE(now == old_set || now == new_set) << "stopped after step " << k
                                                      << ": the files come from two saves";
        // Stopped before the marker was in place: the old set; after it: the new one.
        EXPECT_EQ(completed, k >= 4) << "step " << k;
        EXPECT_TRUE(now == (k >= 4 ? new_set : old_set)) << "step " << k;
        for (const char* f : files)
            EXPECT_FALSE(std::filesystem::exists(std::string(f) + ".tmp")) << f << ", step " << k;
        EXPECT_FALSE(std::filesystem::exists("tolvar.set")) << "step " << k;
        std::string err;
        EXPECT_EQ(load_league(err), 0) << "step " << k << ": " << err;
        SWEEK = 252;  // back to the state of the second save
        std::strcpy(TEAMS[0].name, "Renamed");
    }
    // An uninterrupted save leaves no marker and no temporary file.
    put_set(old_set);
    ASSERT_TRUE(save_league());
    EXPECT_TRUE(set() == new_set);
    EXPECT_FALSE(std::filesystem::exists("tolvar.set"));
    EXPECT_FALSE(finish_interrupted_save());
    EXPECT_TRUE(set() == new_set);
}

// History files grow by appending; an append that fails part-way leaves the file as it was.
TEST(AppendFile, GrowsTheFileAndNeverLeavesPartOfTheText) {
    ScratchDir scratch("append_safe");
    const std::string head = "Coaching Awards:\nYear Improved\n";
    const std::string line = "   3 Ashcombe      Greyhaven     Ashcombe      Fenwick       \n";
    using Append = bool (*)(const char*, std::string_view);
    for (Append append : {Append(append_file), Append(append_block)}) {
        { std::ofstream("hist.txt", std::ios::binary | std::ios::trunc) << head; }
        save_fault_after(-1);
        ASSERT_TRUE(append("hist.txt", line));
        ASSERT_TRUE(append("hist.txt", line));
        EXPECT_EQ(slurp("hist.txt"), head + line + line);
        // A write cut short at every length of the new text: all of it or none of it.
        for (long k = 0; k < static_cast<long>(line.size()); k += 7) {
            { std::ofstream("hist.txt", std::ios::binary | std::ios::trunc) << head; }
            save_fault_after(k);
            const bool ok = append("hist.txt", line);
            save_fault_after(-1);
            EXPECT_FALSE(ok) << "k = " << k;
            EXPECT_EQ(slurp("hist.txt"), head) << "k = " << k;
            EXPECT_FALSE(std::filesystem::exists("hist.txt.tmp"));
        }
    }
    // A missing file is created with the text alone.
    ASSERT_TRUE(append_file("new.txt", line));
    EXPECT_EQ(slurp("new.txt"), line);
    ASSERT_TRUE(append_block("new2.txt", line));
    EXPECT_EQ(slurp("new2.txt"), line);
}

TEST(AppendFile, AFileThatCannotBeReplacedFailsAndKeepsItsLines) {
    ScratchDir scratch("append_blocked");
    { std::ofstream("fame.txt", std::ios::binary) << "Hall of Fame:\n\n"; }
    // the copy cannot be made: its name is taken by a folder
    std::filesystem::create_directory("fame.txt.tmp");
    EXPECT_FALSE(append_file("fame.txt", "Year 9\n"));
    EXPECT_EQ(slurp("fame.txt"), "Hall of Fame:\n\n");
    // a history file that is a folder cannot be appended to at all
    std::filesystem::create_directory("grads");
    EXPECT_FALSE(append_block("grads", "A.Adams\n"));
    EXPECT_FALSE(append_file("grads", "A.Adams\n"));
}

TEST(PutInt, WritesWhatPrintfWrites) {
    const struct {
        int v, width;
    } cases[] = {{0, 0},   {0, 4},     {7, 4},      {-7, 4},    {123, 4},        {-123, 4},
                 {1234, 4}, {-1234, 4}, {98765, 4}, {255, 0},   {-1, 0},         {-32768, 4},
                 {42, 1},   {42, 12},   {INT_MAX, 4}, {INT_MIN, 4}, {INT_MIN, 13}, {10, 2}};
    for (const auto& c : cases) {
        char want[32];
        std::snprintf(want, sizeof want, "%*d", c.width, c.v);
        char got[32];
        char* end = put_int(got, c.v, c.width);
        EXPECT_EQ(std::string(got, end), want) << c.v << " in " << c.width;
    }
}
