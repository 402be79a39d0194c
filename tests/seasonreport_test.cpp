// The season report and the files written beside it at a season's end.
#include "seasonreport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "base/savefile.h"
#include "endseason.h"
#include "football/base/statlines.h"
#include "gameday.h"
#include "startup.h"
#include "support/fixtures.h"
#include "support/games.h"
#include "support/scratch.h"

namespace {

// Returns the whole file as raw bytes, so newlines compare exactly. A file that cannot be opened
// reads as an empty string, which is why a caller tests for emptiness before searching the text.
std::string slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Blank lines stay in the result as empty strings, and section_sums relies on them to find the end
// of a section. The newline that ends the last line adds no extra entry.
std::vector<std::string> split_lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// A four-team league of generated rosters, one user coach, the history files in place.
struct ReportTest : InScratchDir {
    void SetUp() override {
        InScratchDir::SetUp();
        mem_reset();
        con_start();
        QUIT = 0;
        ONESSN = 0;
        log_to_temp();
        game_league(4);
        // Static because the division goes on referring to this array after SetUp has returned.
        // The next line refills it for each test, so changes made by one test do not reach the
        // next.
        static sdtype sd[1];
        sd[0] = sdtype{"", 0, 0, 3, 4};
        division(0).ng = 1;
        division(0).sd = sd;
        division(0).lv = 2;
        std::strcpy(division(0).name, "Test Conference");
        for (auto& side : grecs[0])
            for (grectype& g : side) g.rec = -1;
        for (int p = 0; p < NPLAYERS; p++)
            for (hstat& h : PLAYERS[p].hist) h.lv = 255;
        // Must follow the loop above, which sets every history slot to 255, slot 5 included.
        for (int p = 0; p < NPLAYERS; p++) PLAYERS[p].hist[5].lv = 0;
        // Gives DRANKS a valid order from the start, since its entries are used as indices into
        // TEAMS.
        for (int t = 0; t < NTEAMS; t++) DRANKS[t] = static_cast<short>(t);
        NCCH = 1;
        COACHES[0] = cchtype{};
        std::strcpy(COACHES[0].name, "Test Coach");
        for (int k = 0; k < 16; k++) COACHES[0].hist[k][3] = -1;
        // The coach's team and the GM entry set below must name the same team, here index 2.
        COACHES[0].team = 2;
        GM[2] = 1;
        ANYGM = 1;
        // The year goes into the output names: year 1 gives year0001.sts, year0001.txt and
        // year0001.csv.
        YEAR = 1;
        AUTO = 1;
        ALLF = 1;
        NBOWLS = 0;
        create_history_files();
    }
    void TearDown() override {
        // Disarms the write fault even if a test ended before doing so itself; otherwise the next
        // test could not write its files.
        save_fault_after(-1);
        log_done();
        InScratchDir::TearDown();
    }
    // The season's schedule by hand (four teams are too few for the league's scheduler): each
    // pairing meets four times on days 1..12, the hosts taking turns; no postseason games.
    static void round_robin() {
        // Clears all 18 days first. Only days 1 to 12 then get games, so days 13 to 18 keep -1, no
        // opponent, although season() still steps through them.
        for (int t = 0; t < NTEAMS; t++) {
            SCH[t][0] = 12;
            HOME[t][0] = 0;
            for (int w = 1; w <= 18; w++)
                SCH[t][w] = -1, HOME[t][w] = SCR[t][w] = OT[t][w] = EXH[t][w] = 0;
        }
        // Each row is one day's two games and uses every team once; the three rows together hold
        // all six possible pairings.
        const int pairs[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
        for (int w = 1; w <= 12; w++) {
            const int* p = pairs[(w - 1) % 3];
            // The host changes after each full pass through the three rows. Teams 0 and 2 meet on
            // days 2, 5, 8 and 11: day 2 gives 1/3 = 0, so h is 1 and team 0 hosts; day 5 gives
            // 4/3 = 1, so h is 2 and team 2 hosts.
            const int h = (w - 1) / 3 % 2 ? 2 : 1;
            setgame(w, p[0], p[1], h);
            setgame(w, p[2], p[3], h);
        }
        SWEEK = 254;
    }
    static void season(unsigned seed) {
        // Seeded before anything is played, so a given seed repeats the same season. The
        // end-of-season step comes only after day 18, and the tests read the files once it has
        // returned.
        srnd(seed);
        round_robin();
        for (int w = 1; w <= 18; w++) {
            SWEEK = static_cast<short>(w);
            playday();
        }
        endit();
    }
};

// Column sums of one section of the all-players file ("Team name" and the counts, in widths).
std::vector<long> section_sums(const std::vector<std::string>& lines, const std::string& title,
                               const std::vector<int>& widths) {
    // A title that is not found leaves the index at the end and every sum at zero, so a caller
    // needs a separate check that some sum is positive.
    std::vector<long> sum(widths.size(), 0);
    size_t i = 0;
    while (i < lines.size() && lines[i] != title) i++;
    // Skips the title and the column headings, then reads rows up to the first blank line or the
    // end of the file.
    for (i += 2; i < lines.size() && !lines[i].empty(); i++) {
        size_t at = 5 + 12;  // "%-4s " team, "%-12s" name
        for (size_t k = 0; k < widths.size(); k++) {
            // Columns are cut by width, not split at spaces, because names may contain spaces. The
            // first count starts at offset 17.
            sum[k] += std::stol(lines[i].substr(at, static_cast<size_t>(widths[k])));
            at += static_cast<size_t>(widths[k]);
        }
    }
    return sum;
}

std::vector<std::string> csv_fields(const std::string& l) {
    // Starting with one empty field makes n commas give n + 1 fields, so empty fields, a trailing
    // one included, keep their place. Quotes have no special meaning here.
    std::vector<std::string> out(1);
    for (char c : l) {
        if (c == ',')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

TEST_F(ReportTest, ASeasonsReportHasEverySectionInOrderAndItsFilesAgree) {
    season(21);
    const std::string rep = slurp("year0001.sts");
    ASSERT_FALSE(rep.empty());
    const char* const order[] = {
        "Standings:\n",         "\nTest Conference\n",        "\nBowl Games:\n",
        "National Championship: ", "\n\nTeam Stats:\nOffense\nName         ",
        "\nTeam Stats:\nDefense\nName         ",               "\n\nIndividual Leaders:\n",
        "\n\nFCS Individual Leaders:\n", "\nCoach list:\n",     "\nTest Coach\n",
        "\n\nRecords:\nNote: these are one season only, no cumulative records until season 4\n",
        "\nGame records for this season:\n", "\nAll-time game records:\n", "\nCareer Records\n\n"};
    size_t at = 0;
    for (const char* s : order) {
        const size_t found = rep.find(s, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << s;
        // Moves on by one character, not by the length of the piece, because the newline that ends
        // one piece may also be the one that begins the next.
        at = found + 1;
    }
    EXPECT_EQ(rep.compare(0, 11, "Standings:\n"), 0);

    // the standings: every team once, in the standings order, with its season's record
    const auto lines = split_lines(rep);
    size_t s = 0;
    while (lines[s] != " W  L   W  L") s++;
    int wins = 0, losses = 0;
    for (int i = 0; i < NTEAMS; i++) {
        const tmtype& tm = TEAMS[DRANKS[i]];
        char want[80], mark[8] = "";
        const int place = disppoll[DRANKS[i]];
        // Only places 1 to 25 are shown; any other value leaves the mark empty.
        if (place >= 1 && place <= 25) std::snprintf(mark, sizeof mark, " #%d", place);
        // A team at 7-5 overall and 3-2 in the second pair, placed first, gives " 7  5   3  2 #1 "
        // and then its name, in line with the W and L headings.
        std::snprintf(want, sizeof want, "%2d%3d%4d%3d%s %s", tm.rec[0][1], tm.rec[0][2],
                      tm.rec[1][1], tm.rec[1][2], mark, tm.name);
        EXPECT_EQ(lines[s + 1 + static_cast<size_t>(i)], want);
        int played = 0;
        // Scores are stored as points plus 2, so a team held scoreless still has a nonzero entry
        // and its game is counted.
        for (int w = 1; w <= 18; w++) played += SCR[DRANKS[i]][w] != 0;
        EXPECT_EQ(tm.rec[0][1] + tm.rec[0][2] + tm.rec[0][0], played);
        wins += tm.rec[0][1];
        losses += tm.rec[0][2];
    }
    // Each win is another team's loss, so the totals must agree; this check keeps 0 = 0 from
    // passing.
    EXPECT_GT(wins, 0);
    EXPECT_EQ(wins, losses);
    EXPECT_EQ(lines[s + 1 + NTEAMS], "");

    // team statistics in ranking order and the rounded league average
    size_t o = 0;
    while (lines[o] != "Offense") o++;
    long pa = 0;
    for (int i = 0; i < NTEAMS; i++) {
        const std::string& l = lines[o + 2 + static_cast<size_t>(i)];
        // These rows follow RANKS, whereas the standings follow DRANKS. Names are padded or cut to
        // exactly 13 characters.
        EXPECT_EQ(l.substr(0, 13), (TEAMS[RANKS[i]].name + std::string(13, ' ')).substr(0, 13));
        EXPECT_EQ(std::stol(l.substr(13, 4)), TEAMS[RANKS[i]].stats[0]);
        pa += TEAMS[RANKS[i]].stats[0];
    }
    EXPECT_EQ(lines[o + 2 + NTEAMS].substr(0, 13), "League Avg   ");
    // Adding half the divisor rounds to the nearest whole number: with four teams a sum of 1003
    // gives 1005 / 4 = 251, for 250.75.
    EXPECT_EQ(std::stol(lines[o + 2 + NTEAMS].substr(13, 4)), (pa + NTEAMS / 2) / NTEAMS);

    // ten places under each of the sixteen leader categories
    size_t b = 0;
    while (lines[b] != "Individual Leaders:") b++;
    for (int k = 0; k < 16; k++) {
        // Each category takes 12 lines. For k = 1 the title is at b + 14 and the tenth place at b
        // + 24.
        EXPECT_EQ(lines[b + 2 + 12 * static_cast<size_t>(k)], RECNAME[k]);
        EXPECT_EQ(lines[b + 12 + 12 * static_cast<size_t>(k)].substr(0, 3), "10 ");
    }

    // the user team's file and the all-players file beside the report
    EXPECT_TRUE(std::filesystem::exists("year0001.TC"));
    const auto txt = split_lines(slurp("year0001.txt"));
    const auto csv = split_lines(slurp("year0001.csv"));
    int rostered = 0;
    for (int t = 0; t < NTEAMS; t++) rostered += TEAMS[t].roster[0];
    ASSERT_EQ(static_cast<int>(csv.size()), 1 + rostered);
    // Four leading fields, then 12 offense, 9 defense and 10 kicking counts. The groups therefore
    // start at fields 4, 16 and 25, the offsets used in the comparisons below.
    std::vector<long> csum(4 + 12 + 9 + 10, 0);
    for (size_t r = 1; r < csv.size(); r++) {
        const auto f = csv_fields(csv[r]);
        ASSERT_EQ(f.size(), csum.size()) << csv[r];
        // An empty field counts as zero; std::stol would throw on it.
        for (size_t k = 4; k < f.size(); k++)
            if (!f[k].empty()) csum[k] += std::stol(f[k]);
    }
    const auto off = section_sums(txt, "Offense:", {4, 4, 5, 4, 4, 5, 4, 4, 4, 4, 4, 5});
    const auto def = section_sums(txt, "Defense:", {4, 4, 4, 4, 4, 4, 4, 4, 5});
    const auto kick = section_sums(txt, "Kickers:", {4, 4, 5, 4, 4, 4, 4, 4, 5, 4});
    EXPECT_GT(off[2], 0);  // passing yards were gained
    EXPECT_GT(def[1], 0);  // and tackles made
    for (size_t k = 0; k < off.size(); k++) EXPECT_EQ(csum[4 + k], off[k]) << "offense " << k;
    for (size_t k = 0; k < def.size(); k++) EXPECT_EQ(csum[16 + k], def[k]) << "defense " << k;
    for (size_t k = 0; k < kick.size(); k++) EXPECT_EQ(csum[25 + k], kick[k]) << "kickers " << k;
}

TEST_F(ReportTest, TheRecordsNoteOnlyInTheFirstSeasons) {
    struct Case {
        int year;
        bool note;
    } cases[] = {{1, true}, {4, true}, {5, false}, {12, false}};
    // Years 4 and 5 are the two sides of the limit: the note is still there in year 4 and gone in
    // year 5. No season is played, as only YEAR changes between the cases.
    for (const Case& c : cases) {
        YEAR = static_cast<short>(c.year);
        std::FILE* f = std::tmpfile();
        ASSERT_TRUE(fout_report(f));
        // The report has just been written from the start of the file, so the position is its
        // length. It must be taken before the rewind, which is also needed between writing and
        // reading.
        std::string text(static_cast<size_t>(std::ftell(f)), '\0');
        std::rewind(f);
        ASSERT_EQ(std::fread(text.data(), 1, text.size(), f), text.size());
        std::fclose(f);
        const bool has = text.find("\n\nRecords:\nNote: these are one season only, no cumulative "
                                   "records until season 4\n") != std::string::npos;
        EXPECT_EQ(has, c.note) << "year " << c.year;
        if (!c.note) {
            EXPECT_NE(text.find("\n\nRecords:\n\nPlayer - Pass Yards:"), std::string::npos);
        }
    }
}

// Test mode starts the report with the rating norms and the tiers' middle strengths.
TEST_F(ReportTest, TheCalibrationBlockOfTestMode) {
    ATT_TEST = 1;
    std::FILE* f = std::tmpfile();
    ASSERT_TRUE(fout_report(f));
    // Switched off straight after the call, because the flag is global and other reports must
    // begin directly with the standings.
    ATT_TEST = 0;
    std::string text(static_cast<size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    ASSERT_EQ(std::fread(text.data(), 1, text.size(), f), text.size());
    std::fclose(f);
    const auto lines = split_lines(text);
    // The highest index read below is 26 + NTEAMS, which is 30 with four teams.
    ASSERT_GT(lines.size(), 30u);
    EXPECT_EQ(lines[0], "8");
    std::istringstream attn(lines[1]);
    for (int a = 0; a < 8; a++) {
        float v = -1;
        attn >> v;
        EXPECT_NEAR(v, ATTN[0][a], 1e-5) << a;
    }
    EXPECT_EQ(lines[2], "16");
    for (int p = 0; p < 16; p++) {
        std::istringstream in(lines[3 + static_cast<size_t>(p)]);
        for (int k = 0; k < 3; k++) {
            float m = -1, sc = -1;
            in >> m >> sc;
            EXPECT_NEAR(m, NORMS[p][k][0], 1e-5);
            EXPECT_NEAR(sc, NORMS[p][k][1], 1e-5);
        }
    }
    auto ends = [](const std::string& l, const std::string& tail) {
        // The length is compared first, since the unsigned subtraction would wrap for a line
        // shorter than the tail.
        return l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
    };
    for (int t = 1; t <= 3; t++) {
        const std::string& root = lines[18 + static_cast<size_t>(t)];
        EXPECT_EQ(root.substr(0, 2), std::to_string(t) + " ");
        EXPECT_TRUE(ends(root, " 1. =====")) << root;
        const std::string& pre = lines[21 + static_cast<size_t>(t)];
        EXPECT_EQ(pre.substr(0, 2), std::to_string(t) + " ");
        EXPECT_TRUE(ends(pre, " 1. @@@@@")) << pre;
    }
    for (int k = 0; k < NTEAMS; k++)
        EXPECT_TRUE(ends(lines[25 + static_cast<size_t>(k)], " 1. +++++")) << k;
    EXPECT_TRUE(ends(lines[25 + NTEAMS], " #####"));
    EXPECT_EQ(lines[26 + NTEAMS], "Standings:");
}

TEST_F(ReportTest, AReportThatCannotBeWrittenIsReportedAndTheOldOneKept) {
    std::ofstream("year0001.sts") << "an older report\n";
    AUTO = 0;
    // One key for the report's failure and one for that of the all-players file; an empty queue
    // afterwards shows that both errors were announced.
    mem_keys({'x', 'x'});
    save_fault_after(0);
    outsts();
    save_fault_after(-1);
    EXPECT_EQ(slurp("year0001.sts"), "an older report\n");
    EXPECT_FALSE(std::filesystem::exists("year0001.sts.tmp"));
    EXPECT_FALSE(std::filesystem::exists("year0001.csv"));
    EXPECT_EQ(mem_keys_left(), 0);  // each failure waited for a key in normal mode
    EXPECT_TRUE(mem_contains("Error writing stats file"));
    outsts();  // the next try writes both
    EXPECT_NE(slurp("year0001.sts"), "an older report\n");
    EXPECT_TRUE(std::filesystem::exists("year0001.csv"));
}

}  // namespace
