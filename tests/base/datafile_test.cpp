// The team-information file and the names file: what a sound file gives the tables, every
// kind of broken file refused with its line, and the "teaminfo.dat" written by a save read
// back to the same tables.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/datafile.h"
#include "base/globals.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

using InTempDir = InScratchDir;

// Tests the readers and the writer of the team-information file and the reader of the names file,
// using small files written into a scratch directory. Most team tests start from the LEAGUE text,
// change single lines with with_line() or with_lines(), and load the result. Loading takes two
// passes: read_teamheader() checks the file and supplies the counts, initmem() makes the tables,
// and read_teamfile() fills them. The tables are globals, so the order of these calls matters.
// File names are relative, so the tests depend on the current directory.
void write_file(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Binary mode keeps carriage returns and every other byte, which the byte-for-byte comparison of
// written files needs. A file that cannot be opened gives an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A small league that meets every rule: a ten-team conference in two halves, two groups of
// top-division independents, a lower-division group with a title game; one bowl of its own
// and the six major bowls.
const char* const LEAGUE =
    "18 18 1170\n"                       // 1
    "4 300\n"                            // 2
    " 0ALB Albury\n"                     // 3
    " 1BRK Brackley\n"
    " 2CHS Chesney\n"
    " 3DRW Drewsbury\n"
    " 4ELM Elmsworth\n"
    " 5FRN Fernhill\n"
    " 6GLN Glenrock\n"
    " 7HRT Hartwick\n"
    " 8IVY Ivybridge\n"
    " 9JUN Junction\n"                   // 12
    "10KST Kestrel\n"
    "11LYN Lynmouth\n"
    "12MR  Marrow\n"                     // 15: short name of two letters
    "31NOL Nolan Heights\n"
    "20OAK Oakfield\n"
    "21PLM Palmerston\n"
    "22QRY Quarry\n"
    "23RVN Ravenscourt\n"                 // 20
    "7\n"                                // 21
    "Homeland\n"
    "0 -1\n"                             // 23
    "Major One\n-2 -2\nMajor Two\n-2 -2\nMajor Three\n-2 -2\n"
    "Major Four\n-2 -2\nMajor Five\n-2 -2\nMajor Six\n-2 -2\n"  // 24..35
    "10 3 2 0 0\n"                       // 36
    "Test Conference\n"
    "5North\n"                           // 38
    "5South\n"
    "2 2 1 -1 1\n"                       // 40
    "Independents A\n"
    "2 3 1 -1 2\n"                       // 42
    "Independents B\n"
    "4 1 -1 -1 3\n"                      // 44
    "Lower Group\n"
    "Test League\n"                      // 46
    "7\n";                               // 47

// The league text with some lines (1-based) replaced.
std::string with_lines(const std::vector<std::pair<int, std::string>>& repl) {
    // Rebuilds the text line by line, so the line count stays that of LEAGUE and the numbers in
    // the expected errors still hold. A number outside the text changes nothing, and if a number
    // is given twice the last text wins.
    std::istringstream in(LEAGUE);
    std::string out, l;
    for (int i = 1; std::getline(in, l); i++) {
        for (const auto& [n, text] : repl)
            if (n == i) l = text;
        out += l + "\n";
    }
    return out;
}
std::string with_line(int n, const std::string& line) { return with_lines({{n, line}}); }

// The counts of a parsed file, and the whole file in freshly made tables.
bool load(const char* path, bool ids, std::string& err) {
    // The header pass must come first, because initmem() makes the tables from the counts it sets.
    // A refused file returns here, before any table is made.
    if (!read_teamheader(path, ids, err)) return false;
    initmem();
    return read_teamfile(path, ids, err);
}

// Filled by collect(), which has no other place to keep what it is given. Tests that look at the
// notes clear them first, since the vector outlives a single test.
std::vector<std::string> notes;
void collect(const char* text) { notes.push_back(text); }

using TeamFile = InTempDir;
using NamesFile = InTempDir;

// Follows the numbers of LEAGUE into the tables. First and last team are both inclusive, so a
// division with f 0 and l 9 has n 10, and the next one starts at 10.
TEST_F(TeamFile, SoundFileFillsTeamsDivisionsAndBowls) {
    write_file("teaminfo.txt", LEAGUE);
    std::string err;
    ASSERT_TRUE(load("teaminfo.txt", false, err)) << err;
    EXPECT_EQ(NTEAMS, 18);
    EXPECT_EQ(TNTEAMS, 18);
    EXPECT_EQ(NPLAYERS, 1170);
    EXPECT_EQ(NDIVS, 4);
    EXPECT_EQ(CLEN, 300);

    // The text form carries no team numbers, so with ids false each team gets its own index.
    for (int t = 0; t < NTEAMS; t++) EXPECT_EQ(TEAMID[t], t);
    EXPECT_STREQ(TEAMS[0].name, "Albury");
    EXPECT_STREQ(TEAMS[0].cname, "ALB");
    EXPECT_EQ(TEAMS[0].loc, 0);
    EXPECT_STREQ(TEAMS[10].cname, "KST");
    EXPECT_STREQ(TEAMS[10].name, "Kestrel");
    EXPECT_STREQ(TEAMS[12].cname, "MR");  // trailing blanks of the field dropped
    // 31 is the highest location code the file may hold; the refused cases below include 32.
    EXPECT_EQ(TEAMS[13].loc, 31);
    EXPECT_STREQ(TEAMS[13].name, "Nolan Heights");

    EXPECT_EQ(NBOWLS, 7);
    EXPECT_STREQ(bn[0], "Homeland");
    EXPECT_EQ(bowls[0][0], 0);
    // A bowl line gives two places, kept in file order. The six major bowls at the end have -2 in
    // both.
    EXPECT_EQ(bowls[0][1], -1);
    EXPECT_STREQ(bn[6], "Major Six");
    EXPECT_EQ(bowls[6][1], -2);
    EXPECT_STREQ(LNAME[0], "Test League");
    EXPECT_EQ(SIMMODE, 7);

    // Two halves: the second starts right after the first half's teams.
    const divtype& c = division(0);
    EXPECT_STREQ(c.name, "Test Conference");
    EXPECT_EQ(c.f, 0);
    EXPECT_EQ(c.l, 9);
    EXPECT_EQ(c.n, 10);
    // The division line "10 3 2 0 0" gives teams, tier, sub-divisions, bowl and region in that
    // order. The two halves are then sized by the digits that open "5North" and "5South".
    EXPECT_EQ(c.lv, 3);
    EXPECT_EQ(c.ng, 2);
    EXPECT_FALSE(c.cg);
    EXPECT_EQ(c.bowl, 0);
    ASSERT_NE(c.sd, nullptr);
    EXPECT_STREQ(c.sd[0].name, "North");
    EXPECT_EQ(c.sd[0].f, 0);
    EXPECT_EQ(c.sd[0].l, 4);
    EXPECT_EQ(c.sd[1].f, 5);
    EXPECT_EQ(c.sd[1].l, 9);
    EXPECT_EQ(c.sd[1].n, 5);

    // Divisions follow each other; one sub-division covers its whole division, unnamed.
    const divtype& a = division(1);
    EXPECT_EQ(a.f, 10);
    EXPECT_EQ(a.l, 11);
    EXPECT_EQ(a.ng, 1);
    EXPECT_FALSE(a.cg);
    EXPECT_EQ(a.rg, 1);
    EXPECT_EQ(a.sd[0].f, 10);
    EXPECT_EQ(a.sd[0].l, 11);
    EXPECT_EQ(a.sd[0].n, 2);
    EXPECT_STREQ(a.sd[0].name, "");

    // -1 sub-divisions: one, and a title game.
    const divtype& low = division(3);
    EXPECT_EQ(low.f, 14);
    EXPECT_EQ(low.l, 17);
    // The file says -1, but the table holds one sub-division and sets the title-game flag, so code
    // that loops over ng needs no special case.
    EXPECT_EQ(low.ng, 1);
    EXPECT_TRUE(low.cg);
    EXPECT_EQ(low.lv, 1);
    EXPECT_EQ(low.sd[0].n, 4);
}

// The longest accepted texts are 4 characters for a short name, 13 for a team name, 20 for a bowl
// and 40 for a division. With Windows line ends, a carriage return counted as text would make
// "ThirteenChars" 14 characters long and get the file refused.
TEST_F(TeamFile, FieldsExactlyAtTheirWidthsAndWindowsLineEndsAreRead) {
    std::string text = with_line(3, " 0ABCDThirteenChars");
    text = text.replace(text.find("Homeland"), 8, "Twenty Characters Bw");
    text = text.replace(text.find("Test Conference"), 15, std::string(40, 'C'));
    std::string crlf;
    // Each newline becomes a carriage return and a newline; all other characters are copied
    // unchanged.
    for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    write_file("teaminfo.txt", crlf);
    std::string err;
    ASSERT_TRUE(load("teaminfo.txt", false, err)) << err;
    EXPECT_STREQ(TEAMS[0].cname, "ABCD");
    EXPECT_STREQ(TEAMS[0].name, "ThirteenChars");
    EXPECT_STREQ(bn[0], "Twenty Characters Bw");
    EXPECT_EQ(std::string(division(0).name), std::string(40, 'C'));
    EXPECT_STREQ(LNAME[0], "Test League");
}

// Every broken variant is refused with its file, its line and the reason.
TEST_F(TeamFile, BrokenFilesAreRefusedWithTheirLine) {
    struct Case {
        std::string text;
        const char* where;  // "line n"
        const char* why;    // part of the reason
    };
    std::string more_bowls = LEAGUE;
    more_bowls.replace(more_bowls.find("7\nHomeland"), 10, "8\nExtra\n0 -1\nHomeland");
    std::string big_conf;  // a 21-team conference in a league large enough for it
    {
        // The numbers have to agree everywhere except for the conference size, so that no other
        // rule refuses the file first: 29 teams times 65 is 1885 players, and the divisions hold
        // 21 + 2 + 2 + 4 = 29 teams.
        std::ostringstream o;
        o << "29 29 1885\n4 500\n";
        for (int t = 0; t < 29; t++) o << " 1T" << (t < 10 ? "0" : "") << t << " Team " << t << "\n";
        o << "6\n";
        for (int b = 0; b < 6; b++) o << "Major " << b << "\n-2 -2\n";
        o << "21 3 1 -1 0\nHuge\n2 2 1 -1 1\nInd A\n2 3 1 -1 2\nInd B\n4 1 1 -1 3\nLow\nL\n";
        big_conf = o.str();
    }
    const Case cases[] = {
        // header
        {with_line(1, "19 19 1235"), "line 21", "team line"},  // a team line short: the bowl count
        {with_line(1, "17 17 1105"), "line 20", "number was expected"},  // one team line too many
        {with_line(1, "18 17 1170"), "line 1", "below the league teams"},
        {with_line(1, "18 18 1169"), "line 1", "65"},
        {with_line(1, "18 18 32703"), "line 1", "more than"},
        {with_line(1, "-1 18 1170"), "line 1", "1 or more"},
        {with_line(1, "18 18"), "line 2", "unexpected text"},  // the next line's number taken
        {with_line(1, "18 18 1170 5"), "line 1", "unexpected text"},
        {with_line(2, "4 293"), "line 2", "recruit slots"},
        {with_line(2, "0 300"), "line 2", "divisions"},
        {with_line(2, "4 -3"), "line 2", "recruit slots"},
        // team lines
        {with_line(3, " 0ALB Fourteen chars"), "line 3", "longer than 13"},
        {with_line(4, "32BRK Brackley"), "line 4", "location code 32"},
        {with_line(4, "x1BRK Brackley"), "line 4", "location code"},
        {with_line(5, " 2    Chesney"), "line 5", "short name"},
        {with_line(5, " 2C S Chesney"), "line 5", "short name"},
        {with_line(6, " 3DRW"), "line 6", "team line"},
        // bowls
        {with_line(21, "50"), "line 21", "50 bowls"},
        {with_line(21, "5"), "line 21", "5 bowls"},
        {with_line(22, "A Name Of Twenty-One!"), "line 22", "longer than 20"},
        {with_line(22, ""), "line 22", "missing"},
        {with_line(23, "4 -1"), "line 23", "bowl place 4"},
        {with_line(23, "0 -3"), "line 23", "bowl place -3"},
        {with_line(23, "-2 -1"), "line 23", "major"},
        {with_line(23, "0"), "line 24", "number was expected"},
        {more_bowls, "line 38", "cannot fill 8 bowls"},
        // divisions
        {with_line(36, "10 4 2 0 0"), "line 36", "tier 4"},
        {with_line(36, "10 0 2 0 0"), "line 36", "tier 0"},
        {with_line(36, "10 3 0 0 0"), "line 36", "sub-divisions"},
        {with_line(36, "10 3 -2 0 0"), "line 36", "sub-divisions"},
        {with_line(36, "10 3 2 7 0"), "line 36", "bowl 7"},
        {with_line(36, "10 3 2 0 5"), "line 36", "region 5"},
        {with_line(36, "10 3 2 0 -1"), "line 36", "region -1"},
        {with_line(36, "0 3 2 0 0"), "line 36", "1 or more teams"},
        {with_line(37, std::string(41, 'C')), "line 37", "longer than 40"},
        {with_line(38, "4North"), "line 36", "hold 9 teams"},
        {with_line(38, "North"), "line 38", "sub-division line"},
        {with_line(38, "0North"), "line 38", "1 or more"},
        {with_line(38, "5"), "line 38", "name is missing"},
        {with_line(38, "5" + std::string(41, 'N')), "line 38", "longer than 40"},
        {with_line(44, "3 1 -1 -1 3"), "line 46", "hold 17 teams"},
        {with_line(44, "5 1 -1 -1 3"), "line 44", "more than the 18"},
        {with_line(40, "2 1 1 -1 1"), "line 42", "must come before"},
        {with_lines({{40, "2 1 1 -1 1"}, {42, "2 1 1 -1 2"}}), "line 36", "at least two groups"},
        {big_conf, "line", "at most 20 teams"},
        // the end of the file
        {with_line(46, std::string(41, 'L')), "line 46", "longer than 40"},
        {with_line(47, "seven"), "line 47", "simulation mode"},
        {std::string(LEAGUE) + "stray\n", "line 48", "unexpected text"},
        {std::string(LEAGUE).substr(0, std::string(LEAGUE).find("Lower Group")), "line",
         "the file ends"},
    };
    for (const Case& c : cases) {
        write_file("teaminfo.txt", c.text);
        std::string err;
        // Only the header pass runs, without initmem(), so even faults on the last lines must be
        // found before tables are made.
        EXPECT_FALSE(read_teamheader("teaminfo.txt", false, err)) << c.why;
        EXPECT_NE(err.find("teaminfo.txt, "), std::string::npos) << err;
        EXPECT_NE(err.find(c.where), std::string::npos) << c.why << ": " << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << c.why << ": " << err;
    }
}

// A refusal must not leave half of a new file in the tables. The second file differs only in its
// region, 9 instead of 0, so a region still at 0 shows that the division was not overwritten.
TEST_F(TeamFile, RefusedFileLeavesTheTablesAsTheyWere) {
    write_file("teaminfo.txt", LEAGUE);
    std::string err;
    ASSERT_TRUE(load("teaminfo.txt", false, err)) << err;
    write_file("teaminfo.txt", with_line(36, "10 3 2 0 9"));
    EXPECT_FALSE(read_teamfile("teaminfo.txt", false, err));
    EXPECT_EQ(division(0).rg, 0);
    EXPECT_STREQ(TEAMS[0].name, "Albury");
    // A file whose counts differ from those the tables were made for is refused too.
    write_file("teaminfo.txt", with_line(2, "4 301"));
    // read_teamfile() is called without a new header pass, so the tables are still those made for
    // 300 recruit slots while the file now asks for 301.
    EXPECT_FALSE(read_teamfile("teaminfo.txt", false, err));
    EXPECT_NE(err.find("counts differ"), std::string::npos) << err;
}

// Adds the files in rising order of preference and leaves the earlier ones in place:
// "teaminfo.txt" is taken before "datafile", and "teaminfo.dat" before both.
TEST_F(TeamFile, DatFileWinsAndCarriesTeamNumbers) {
    std::string err;
    EXPECT_FALSE(readdatafile());
    EXPECT_STREQ(datafile_name(), "");
    EXPECT_FALSE(read_teaminfo(err));
    EXPECT_EQ(err, "datafile not found.");

    write_file("datafile", LEAGUE);
    ASSERT_TRUE(readdatafile());
    EXPECT_STREQ(datafile_name(), "datafile");
    write_file("teaminfo.txt", LEAGUE);
    ASSERT_TRUE(readdatafile());
    EXPECT_STREQ(datafile_name(), "teaminfo.txt");

    // The ".dat" form: a team number line before every team line.
    std::istringstream in(LEAGUE);
    std::string dat, l;
    for (int i = 1; std::getline(in, l); i++) {
        if (i >= 3 && i <= 20) dat += std::to_string(100 + i) + "\n";
        dat += l + "\n";
    }
    write_file("teaminfo.dat", dat);
    ASSERT_TRUE(readdatafile());
    EXPECT_STREQ(datafile_name(), "teaminfo.dat");
    EXPECT_STREQ(datafile_error(), "");
    EXPECT_EQ(NTEAMS, 18);
    // readdatafile() has set the counts by now, but the tables must exist before read_teaminfo()
    // fills them.
    initmem();
    ASSERT_TRUE(read_teaminfo(err)) << err;
    EXPECT_EQ(TEAMID[0], 103);
    EXPECT_EQ(TEAMID[17], 120);
    EXPECT_EQ(tid(5), 108);
    EXPECT_STREQ(TEAMS[17].name, "Ravenscourt");
}

TEST_F(TeamFile, RefusedFileIsReportedBeforeAnythingIsAllocated) {
    write_file("teaminfo.txt", with_line(4, "99BRK Brackley"));
    EXPECT_FALSE(readdatafile());
    // The name of the refused file is still kept, which tells this case apart from finding no file
    // at all, where the name is empty.
    EXPECT_STREQ(datafile_name(), "teaminfo.txt");
    EXPECT_EQ(NTEAMS, 0);
    EXPECT_EQ(NPLAYERS, 0);
    EXPECT_NE(std::string(datafile_error()).find("teaminfo.txt, line 4"), std::string::npos)
        << datafile_error();
    std::string err;
    EXPECT_FALSE(read_teaminfo(err));
    // After a refusal read_teaminfo() hands back the error that readdatafile() stored.
    EXPECT_EQ(err, datafile_error());
}

TEST_F(TeamFile, WrittenFileReadsBackToTheSameTables) {
    write_file("teaminfo.txt", LEAGUE);
    std::string err;
    ASSERT_TRUE(load("teaminfo.txt", false, err)) << err;
    // The numbers differ from the indexes, so a reader that ignored the number lines would be
    // noticed. Team 4 gets 500 + 3 * 4 = 512, which the text check at the end looks for.
    for (int t = 0; t < NTEAMS; t++) TEAMID[t] = static_cast<short>(500 + 3 * t);
    TEAMS[4].loc |= 0x20;  // a season mark beside the location code
    bowls[0][1] = 0;       // tie-ins rewritten during a season
    std::FILE* f = std::fopen("teaminfo.dat", "w");
    ASSERT_TRUE(f);
    ASSERT_TRUE(write_teaminfo(f));
    std::fclose(f);

    // Remember the tables, read the written file into fresh ones and compare.
    std::vector<tmtype> teams(TEAMS, TEAMS + NTEAMS);
    std::vector<short> ids(TEAMID, TEAMID + NTEAMS);
    std::vector<divtype> divs(DIVS[0][0], DIVS[0][0] + NDIVS);
    std::vector<std::vector<sdtype>> subs;
    // A copied divtype still points at the sub-divisions of the old tables, so these are copied
    // separately before load() makes new ones.
    for (const divtype& d : divs) subs.emplace_back(d.sd, d.sd + d.ng);
    short oldbowls[50][2];
    char oldbn[50][21];
    std::memcpy(oldbowls, bowls, sizeof bowls);
    std::memcpy(oldbn, bn, sizeof bn);
    // Cleared so that a later match can come only from the file, not from values left over from
    // before.
    std::memset(bowls, 0, sizeof bowls);
    std::memset(bn, 0, sizeof bn);

    ASSERT_TRUE(load("teaminfo.dat", true, err)) << err;
    for (int t = 0; t < NTEAMS; t++) {
        EXPECT_EQ(TEAMID[t], ids[t]);
        EXPECT_STREQ(TEAMS[t].name, teams[t].name);
        EXPECT_STREQ(TEAMS[t].cname, teams[t].cname);
        // Team 4 held 0x20 | 4, or 36, when it was written. The file carries only the low five
        // bits, so 4 comes back.
        EXPECT_EQ(TEAMS[t].loc, teams[t].loc & 31) << t;  // fresh tables: the code alone
    }
    // Compares the whole array, so the rows past the last bowl must match too.
    EXPECT_EQ(std::memcmp(bowls, oldbowls, sizeof bowls), 0);
    EXPECT_EQ(std::memcmp(bn, oldbn, sizeof bn), 0);
    for (int d = 0; d < NDIVS; d++) {
        const divtype& a = division(d);
        const divtype& b = divs[d];
        EXPECT_STREQ(a.name, b.name);
        EXPECT_EQ(a.f, b.f);
        EXPECT_EQ(a.l, b.l);
        EXPECT_EQ(a.n, b.n);
        EXPECT_EQ(a.lv, b.lv);
        EXPECT_EQ(a.ng, b.ng);
        EXPECT_EQ(a.cg, b.cg);
        EXPECT_EQ(a.bowl, b.bowl);
        EXPECT_EQ(a.rg, b.rg);
        for (int s = 0; s < a.ng; s++) {
            EXPECT_STREQ(a.sd[s].name, subs[d][s].name);
            EXPECT_EQ(a.sd[s].f, subs[d][s].f);
            EXPECT_EQ(a.sd[s].l, subs[d][s].l);
            EXPECT_EQ(a.sd[s].n, subs[d][s].n);
        }
    }
    EXPECT_STREQ(LNAME[0], "Test League");
    EXPECT_EQ(SIMMODE, 7);

    // Written again, the file is the same byte for byte.
    f = std::fopen("again.dat", "w");
    ASSERT_TRUE(f);
    ASSERT_TRUE(write_teaminfo(f));
    std::fclose(f);
    EXPECT_EQ(slurp("again.dat"), slurp("teaminfo.dat"));
    // The title-game division keeps its -1, the team lines their fixed columns.
    const std::string text = slurp("teaminfo.dat");
    // The table holds one sub-division and a flag here, so the writer has to turn the pair back
    // into -1.
    EXPECT_NE(text.find("\n4 1 -1 -1 3\nLower Group\n"), std::string::npos);
    EXPECT_NE(text.find("\n512\n 4ELM Elmsworth\n"), std::string::npos);
}

// Fills whole fields without a terminating zero; the writer must stop at the field width by
// itself. The file then shows 4, 13 and 20 characters, the same limits the reader accepts.
TEST_F(TeamFile, WriterNeverRunsPastAField) {
    write_file("teaminfo.txt", LEAGUE);
    std::string err;
    ASSERT_TRUE(load("teaminfo.txt", false, err)) << err;
    std::memset(TEAMS[0].name, 'X', sizeof TEAMS[0].name);  // no terminating zero
    std::memset(TEAMS[0].cname, 'Y', sizeof TEAMS[0].cname);
    std::memset(bn[0], 'Z', sizeof bn[0]);
    std::FILE* f = std::fopen("teaminfo.dat", "w");
    ASSERT_TRUE(f);
    ASSERT_TRUE(write_teaminfo(f));
    std::fclose(f);
    const std::string text = slurp("teaminfo.dat");
    EXPECT_NE(text.find("\n 0YYYY" + std::string(13, 'X') + "\n"), std::string::npos);
    EXPECT_NE(text.find("\n" + std::string(20, 'Z') + "\n0 -1\n"), std::string::npos);
    // and what was written reads back
    EXPECT_TRUE(read_teamheader("teaminfo.dat", true, err)) << err;
}

// The low five bits of the byte are the location code and come from the file; the bit above them
// belongs to the season and must survive. Here 0x20 | 9 becomes 0x20 | 3.
TEST_F(TeamFile, ReadingKeepsTheSeasonMarksOfTheLocationByte) {
    write_file("teaminfo.txt", LEAGUE);
    std::string err;
    ASSERT_TRUE(load("teaminfo.txt", false, err)) << err;
    TEAMS[3].loc = 0x20 | 9;  // as a resumed league holds it, with an old code
    // Calls read_teamfile() directly, since load() would run initmem() first and the mark would be
    // lost with the old tables.
    ASSERT_TRUE(read_teamfile("teaminfo.txt", false, err)) << err;
    EXPECT_EQ(TEAMS[3].loc, 0x20 | 3);
}

// The limit is ten characters, so the name of eleven is left out with a note. Blank lines are
// skipped without one, and trailing blanks and carriage returns are not part of a name.
TEST_F(NamesFile, LongNamesAreReportedAndLeftOut) {
    write_file("namefile", "Adams\r\nBakerton\nAbcdefghijk\n\n  \nCarter  \nAbcdefghij\n");
    notes.clear();
    std::string err;
    ASSERT_TRUE(read_names(err, collect)) << err;
    ASSERT_EQ(NNAMES, 4);
    EXPECT_STREQ(NAMES[0], "Adams");
    EXPECT_STREQ(NAMES[1], "Bakerton");
    EXPECT_STREQ(NAMES[2], "Carter");
    EXPECT_STREQ(NAMES[3], "Abcdefghij");  // ten characters fit
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "Name too long: Abcdefghijk\n");
}

TEST_F(NamesFile, FileWithoutAUsableNameIsRefused) {
    std::string err;
    notes.clear();
    EXPECT_FALSE(read_names(err, collect));
    EXPECT_EQ(err, "Cannot open namefile.");

    // The only name has 16 characters, so nothing usable remains. The reader still sends its note
    // before it fails, and the missing file above sent none, which makes one in total.
    write_file("namefile", "\n\nAbcdefghijklmnop\n");
    EXPECT_FALSE(read_names(err, collect));
    EXPECT_EQ(err, "namefile holds no usable name.");
    EXPECT_EQ(notes.size(), 1u);

    write_file("namefile", "");
    EXPECT_FALSE(read_names(err, collect));
}

// Each step adds a file nearer to the current folder while the farther ones stay, so the nearest
// must win. The count goes from 1 to 2, not 3, because a new read replaces the old names.
TEST_F(NamesFile, LookedForHereThenOneAndTwoFoldersUp) {
    fs::create_directories("a/b");
    write_file("namefile", "Upper\n");
    fs::current_path("a/b");
    std::string err;
    ASSERT_TRUE(read_names(err, collect)) << err;
    EXPECT_EQ(NNAMES, 1);
    EXPECT_STREQ(NAMES[0], "Upper");
    write_file("../namefile", "Middle\nMore\n");
    ASSERT_TRUE(read_names(err, collect)) << err;
    EXPECT_EQ(NNAMES, 2);
    EXPECT_STREQ(NAMES[0], "Middle");
    write_file("namefile", "Here\n");
    ASSERT_TRUE(read_names(err, collect)) << err;
    EXPECT_STREQ(NAMES[0], "Here");
    // Goes back from a/b to the scratch directory itself.
    fs::current_path(dir());
}

}  // namespace

// A NUL or another control character in a team name, a division name or a surname: the file
// is refused with its name and the line, before anything reaches the tables.
TEST(ControlCharacters, TextDataFilesWithThemAreRefusedWithTheLine) {
    // This is a plain TEST without the fixture, so it makes its own scratch directory, which lasts
    // until the test ends.
    ScratchDir dir("control_chars");
    struct Case {
        const char* file;
        std::string text;
        const char* where;
        int code;
    };
    // Texts with a NUL are given an explicit length, because a string made from the bare literal
    // would end at the NUL. The literal with \x0c is split because the "Ca" of "Carter" would
    // otherwise be read as more hex digits.
    const Case cases[] = {
        {"teaminfo.txt", with_line(4, std::string(" 1BRK Brack\0ey", 14)), "teaminfo.txt, line 4", 0},
        {"teaminfo.txt", with_line(37, "Test\x1b Conference"), "teaminfo.txt, line 37", 27},
        {"teaminfo.txt", with_line(46, "Test League\x7f"), "teaminfo.txt, line 46", 127},
        {"namefile", std::string("Adams\nBa\0er\nCarter\n", 19), "namefile, line 2", 0},
        {"namefile", "Adams\nBaker\n\x0c" "Carter\n", "namefile, line 3", 12},
    };
    for (const Case& c : cases) {
        // Both files are removed so that each case sees only the one it writes.
        std::filesystem::remove("teaminfo.txt");
        std::filesystem::remove("namefile");
        write_file(c.file, c.text);
        std::string err;
        const bool ok = std::string(c.file) == "namefile" ? read_names(err, nullptr)
                                                           : read_teamheader(c.file, false, err);
        EXPECT_FALSE(ok) << c.where;
        // rfind() with position 0 can match only at the start, so the error has to begin with the
        // file name and line. The code is given in decimal: \x1b appears as 27.
        EXPECT_EQ(err.rfind(c.where, 0), 0u) << err;
        EXPECT_NE(err.find("control character (code " + std::to_string(c.code) + ")"),
                  std::string::npos)
            << err;
    }
    // Tabs and Windows line ends are ordinary text.
    write_file("namefile", "Adams\r\nBa\tker\r\n");
    std::string err;
    EXPECT_TRUE(read_names(err, nullptr)) << err;
}
