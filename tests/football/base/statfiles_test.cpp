// The season statistics files: safe names, the per-team and all-players files, the
// spreadsheet file, and files that cannot be written.
#include "football/base/statfiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/codes.h"
#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/savefile.h"
#include "football/base/statlines.h"
#include "support/games.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as written. A file that cannot be opened yields an empty string
// instead of an error, so a missing file shows up as a failed comparison in the caller.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// getline drops each newline, and a final newline adds no extra entry, while a blank line does:
// "a\n\n" gives "a" and "". The line counts in the tests below depend on this.
std::vector<std::string> split_lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Bare names of everything in the working directory, without descending into subdirectories.
// Comparing the whole set catches stray or leftover files as well as missing ones.
std::set<std::string> files_here() {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(fs::current_path())) out.insert(e.path().filename());
    return out;
}

// Each unsafe byte becomes one underscore, so the two-byte character in the table gives two. An
// empty name still gets one underscore, and reserved endings match in any letter case but only as
// a whole: "Csv" gains "_team", "stsx" does not.
TEST(TeamStatsName, OnlySafeCharactersInsideTheFolder) {
    struct Case {
        const char* cname;
        const char* want;
    } cases[] = {
        {"ASH", "year0003.ASH"},
        {"a-b_", "year0003.a-b_"},
        {"../", "year0003.___"},   // no climbing out of the league folder
        {"/etc", "year0003._etc"},
        {"..", "year0003.__"},
        {"A B", "year0003.A_B"},
        {"A\\B", "year0003.A_B"},
        {"*?:", "year0003.___"},
        {"\xc3\xa9t", "year0003.__t"},  // bytes outside plain ASCII
        {"", "year0003._"},
        {"sts", "year0003.sts_team"},  // not the season report's own name
        {"TXT", "year0003.TXT_team"},
        {"Csv", "year0003.Csv_team"},
        {"stsx", "year0003.stsx"},
    };
    for (const Case& c : cases) {
        const std::string n = team_stats_name(3, c.cname);
        EXPECT_EQ(n, c.want) << c.cname;
        const fs::path p(n);
        EXPECT_FALSE(p.has_parent_path()) << n;
        EXPECT_NE(p.filename(), "..");
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        for (char ch : n)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_' ||
                        ch == '.')
                << n;
    }
    // The year is padded to four digits, so 12 becomes 0012.
    EXPECT_EQ(team_stats_name(12, "ASH"), "year0012.ASH");
}

// Three teams in year 2, hence the year0002 names below. Every GM entry and ALLF start at 0, so
// each savestats test switches on just the files it expects.
struct StatFiles : InScratchDir {
    void SetUp() override {
        InScratchDir::SetUp();
        game_league(3);
        mem_reset();
        con_start();
        YEAR = 2;
        AUTO = 1;
        ALLF = 0;
        for (int t = 0; t < NTEAMS; t++) GM[t] = 0;
        // season statistics that differ from player to player
        for (int t = 0; t < NTEAMS; t++)
            for (int i = 1; i <= TEAMS[t].roster[0]; i++) {
                short* s = PLAYERS[TEAMS[t].roster[i]].stats;
                // Values stay within 0 to 96; team 1, slot 2, column 3 gives (131 + 34 + 21) % 97
                // = 89. One player's twelve values all differ, since the steps of 7 reach only 77,
                // so a swapped column cannot pass unnoticed.
                for (int k = 0; k < 12; k++) s[k] = static_cast<short>((t * 131 + i * 17 + k * 7) % 97);
            }
    }
    void TearDown() override {
        // Also runs when a failed ASSERT leaves a test early, so an armed write fault cannot carry
        // over into the next test.
        save_fault_after(-1);
        InScratchDir::TearDown();
    }
};

TEST_F(StatFiles, AUserTeamsFileUnderASafeName) {
    GM[1] = 1;
    std::strcpy(TEAMS[1].cname, "../X");
    savestats();
    EXPECT_EQ(files_here(), std::set<std::string>{"year0002.___X"});
    EXPECT_FALSE(fs::exists(dir().parent_path() / "X"));
    const auto lines = split_lines(slurp("year0002.___X"));
    const int n = TEAMS[1].roster[0];
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Season 2: TeamB final stats");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], std::to_string(n) + " players on roster.");
    // each section: its title, its header, one line per player of its group
    struct Section {
        const char* title;
        const char* header;
        int first, last;
    } sections[] = {{"Offense:", HDR_OFFENSE, 0, 7},
                    {"Defense:", HDR_DEFENSE, 8, 13},
                    {"Kickers:", HDR_KICKERS, 14, 15},
                    {"Abilities:", HDR_RATINGS, 0, 15}};
    // Cursor over the file, starting after the three heading lines. It moves past each line as it
    // is checked, so ending exactly at lines.size() shows that nothing extra was written.
    size_t at = 3;
    for (const Section& s : sections) {
        ASSERT_LT(at + 1, lines.size());
        EXPECT_EQ(lines[at], s.title);
        EXPECT_EQ(lines[at + 1], s.header);
        at += 2;
        for (int i = 1; i <= n; i++) {
            const pltype& pl = PLAYERS[TEAMS[1].roster[i]];
            // Players must appear in roster order within a section, because both loops advance
            // together and skip those outside the position range.
            if (pl.pos < s.first || pl.pos > s.last) continue;
            ASSERT_LT(at, lines.size());
            EXPECT_EQ(lines[at].substr(0, std::strlen(pl.name)), pl.name) << s.title;
            at++;
        }
        // A blank line closes every section except the last; Abilities is the only one whose range
        // is the full 0 to 15.
        if (s.last != 15 || s.first != 0) {
            ASSERT_LT(at, lines.size());
            EXPECT_EQ(lines[at], "") << s.title;
            at++;
        }
    }
    EXPECT_EQ(at, lines.size());
}

TEST_F(StatFiles, TheAllPlayersFileListsEveryTeam) {
    ALLF = 1;
    savestats();
    EXPECT_EQ(files_here(), std::set<std::string>{"year0002.txt"});
    const auto lines = split_lines(slurp("year0002.txt"));
    EXPECT_EQ(lines[0], "Season 2: Final Stats");
    EXPECT_EQ(lines[2], "Offense:");
    EXPECT_EQ(lines[3], std::string("Team ") + HDR_OFFENSE);
    int rated = 0;
    bool in_ratings = false;
    for (const std::string& l : lines) {
        if (l == "Abilities:") in_ratings = true;
        // rfind with position 0 is a starts-with test. Counting begins only at the Abilities
        // title, so rows of the earlier sections are not added to the total.
        if (in_ratings && (l.rfind("TA   ", 0) == 0 || l.rfind("TB   ", 0) == 0 || l.rfind("TC   ", 0) == 0))
            rated++;
    }
    EXPECT_EQ(rated, TEAMS[0].roster[0] + TEAMS[1].roster[0] + TEAMS[2].roster[0]);
}

TEST_F(StatFiles, AFileThatCannotBeWrittenIsNamedAndTheOthersStillGo) {
    GM[0] = 1;
    GM[2] = 1;
    std::ofstream("year0002.TA") << "last year's\n";
    save_fault_after(0);
    savestats();
    save_fault_after(-1);
    EXPECT_TRUE(mem_contains("Error writing stats file year0002.TC"));
    EXPECT_EQ(slurp("year0002.TA"), "last year's\n");  // the old file is kept whole
    // The exact set also proves that no year0002.TC was created by the failed write.
    EXPECT_EQ(files_here(), std::set<std::string>{"year0002.TA"});  // no temporary left
    // a full disk for the first file only: the second is still written
    save_fault_after(0);
    mem_reset();
    GM[2] = 0;
    savestats();
    save_fault_after(-1);
    // With the fault off, one call has to create the TC file and replace the old TA file.
    GM[2] = 1;
    savestats();
    EXPECT_TRUE(fs::exists("year0002.TC"));
    EXPECT_NE(slurp("year0002.TA"), "last year's\n");
}

// The spreadsheet file: one row per rostered player, the columns of his group filled.
TEST_F(StatFiles, TheSpreadsheetFile) {
    // A comma and quotes in the name force the field to be quoted, with each inner quote doubled.
    std::strcpy(PLAYERS[TEAMS[0].roster[1]].name, "Q,\"Quote\"");
    ASSERT_TRUE(savecsv());
    const auto lines = split_lines(slurp("year0002.csv"));
    int players = 0;
    for (int t = 0; t < NTEAMS; t++) players += TEAMS[t].roster[0];
    ASSERT_EQ(static_cast<int>(lines.size()), 1 + players);
    EXPECT_EQ(lines[0].substr(0, 40), "team,name,position,year,Off PA,Off P,Off");
    EXPECT_EQ(lines[1].substr(0, 20), "TA,\"Q,\"\"Quote\"\"\",QB,");
    // every row has the header's number of fields; each group's columns hold its values
    auto fields = [](const std::string& l) {
        // Starts with one empty field and adds one per comma outside quotes, so trailing empty
        // columns are counted too. Inside quotes, a doubled quote becomes one character and the
        // extra increment skips its second half.
        std::vector<std::string> out(1);
        bool q = false;
        for (size_t i = 0; i < l.size(); i++) {
            const char c = l[i];
            if (q) {
                if (c == '"' && i + 1 < l.size() && l[i + 1] == '"') out.back() += '"', i++;
                else if (c == '"') q = false;
                else out.back() += c;
            } else if (c == '"') q = true;
            else if (c == ',') out.emplace_back();
            else out.back() += c;
        }
        return out;
    };
    const auto head = fields(lines[0]);
    ASSERT_EQ(head.size(), 4u + 12 + 9 + 10);
    // Row 0 is the header. The counter runs on across teams, so rows must follow team order, then
    // roster order.
    int row = 1;
    for (int t = 0; t < NTEAMS; t++)
        for (int i = 1; i <= TEAMS[t].roster[0]; i++, row++) {
            const pltype& pl = PLAYERS[TEAMS[t].roster[i]];
            const auto f = fields(lines[row]);
            ASSERT_EQ(f.size(), head.size()) << lines[row];
            EXPECT_EQ(f[0], TEAMS[t].cname);
            EXPECT_EQ(f[1], pl.name);
            const int g = pl.pos <= POS_OT ? 0 : (pl.pos <= POS_DE ? 1 : 2);
            // The groups sit side by side after the four identity columns: 4 + 12 = 16, 16 + 9 =
            // 25, and 25 + 10 = 35 is the full width.
            const int from[3] = {4, 16, 25}, count[3] = {12, 9, 10};
            for (int k = 4; k < static_cast<int>(f.size()); k++) {
                const bool mine = k >= from[g] && k < from[g] + count[g];
                // A zero statistic in the player's own group must still be printed; only the other
                // groups' columns are empty.
                EXPECT_EQ(f[k].empty(), !mine) << head[k] << " of " << lines[row];
            }
            if (g == 0) {
                // Spot checks on column order: field 6 is the third offense column, and field 15
                // is the last (4 + 11).
                EXPECT_EQ(f[6], std::to_string(pl.stats[OS_PY]));
                EXPECT_EQ(f[15], std::to_string(pl.stats[OS_DP]));
            }
            if (g == 1) {
                EXPECT_EQ(f[16], std::to_string(pl.stats[DS_TA]));
                EXPECT_EQ(f[18], std::to_string(pl.stats[DS_FMB]));
            }
            if (g == 2) {
                EXPECT_EQ(f[27], std::to_string(pl.stats[KS_PNTYD]));
            }
        }
}

TEST_F(StatFiles, TheHallOfFameEntry) {
    const int p = TEAMS[0].roster[1];
    PLAYERS[p].hist[0].lv = 1;
    std::strcpy(PLAYERS[p].hist[0].team, "TA");
    PLAYERS[p].hist[5].stats[OS_PY] = 1234;  // career passing yards are kept in tens
    std::FILE* f = std::tmpfile();
    foutfame(f, p, 0, 121);
    foutfame(f, p, 1, 121);  // the html form writes nothing
    // A stream must be repositioned between writing and reading; this also flushes the pending
    // output.
    std::rewind(f);
    char buf[1024] = {};
    // Reading one byte less than the zeroed buffer holds keeps a terminator for split_lines.
    std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    const auto lines = split_lines(buf);
    // Both calls wrote to the same stream, so six lines in total means the second added none.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Year 2: " + std::string(PLAYERS[p].name) + " (QB )");
    EXPECT_EQ(lines[1], "Hall of Fame rating: 121");
    EXPECT_EQ(lines[2], "Team: TA");
    EXPECT_EQ(lines[3], HDR_HIST_OFFENSE);
    EXPECT_EQ(lines[4].substr(0, 22), "----     0     0 12340");
    EXPECT_EQ(lines[5], "");
}

}  // namespace
