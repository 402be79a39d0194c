// The play files: the built-in packages of "plays", the teams' packages of "usrplays" and the
// range checks that keep a hand-edited file from naming players, holes, routes or table
// places that do not exist.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/globals.h"
#include "football/base/playfile.h"
#include "support/fixtures.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

// The base SetUp has to run first: the tests then use relative names such as "plays" and
// "usrplays", which should land in the scratch folder and not beside the real files.
struct InTempDir : InScratchDir {
    void SetUp() override {
        InScratchDir::SetUp();
        tiny_league(2);
    }
};

// Binary mode keeps newlines and NUL bytes exactly as given. The temporary stream closes at the
// end of the statement, so the file is complete before a reader opens it.
void write_file(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened yields an empty string, so comparing the result with non-empty text
// also proves that the file exists.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A package as numbers, rendered one header line and one line per play.
struct Pkg {
    // Four formation numbers for an offensive package, nine for a defensive one. Play rows hold 13
    // numbers on offense and 8 on defense.
    std::vector<int> f;
    std::string name;
    std::vector<std::vector<int>> plays;
};

const std::vector<int> PRO_SET = {3, 1, 1, 0};  // split backs, one TE: TB1 FB1 WR1-2 TE1
// Byte 1 is the play's alteration, byte 2 its kind, and bytes 3 to 8 are three pairs of player
// code and hole or route. Here the pair 11, 2 sends the tailback to hole 2, and the zero pairs are
// unused.
const std::vector<int> TB_RUN = {25, 0, 0, 11, 2, 0, 0, 0, 0, 242, 26, 255, 15};
const std::vector<int> WR_PASS = {25, 0, 10, 31, 5, 41, 4, 11, 0, 242, 26, 255, 15};
// The first six counts are the players by position and must total 11: 2+2+1+2+2+2. The last three
// numbers are not part of that sum.
const std::vector<int> BASE43 = {2, 2, 1, 2, 2, 2, 2, 215, 215};
const std::vector<int> COVER3 = {7, 5, 0, 0, 0, 0, 126, 4};

// A valid play file held in memory. A test edits one detail, renders it with text(), and asks
// line() where the reader should place the fault.
struct PlaysFile {
    Pkg off[OFF_BUILTIN], def[DEF_BUILTIN];
    PlaysFile() {
        for (int i = 0; i < OFF_BUILTIN; i++) {
            // The order run, pass, run matters, because the fault cases below rely on play 1 being
            // a pass and on plays 0 and 2 being runs.
            off[i] = {PRO_SET, "Offense " + std::to_string(i), {TB_RUN, WR_PASS, TB_RUN}};
            // Package 2 has a higher minimum than the others, 5 plays instead of 3, so the common
            // three would make the file invalid before any edit.
            if (i == 2) off[i].plays.insert(off[i].plays.end(), {WR_PASS, TB_RUN});  // 5 plays
        }
        for (int i = 0; i < DEF_BUILTIN; i++)
            def[i] = {BASE43, "Defense " + std::to_string(i), {COVER3, COVER3}};
    }
    std::string text() const {
        std::string s;
        auto put = [&](const Pkg& k) {
            // The count comes from the plays actually held, so an edit that removes or adds plays
            // still gives a file whose count and rows agree, and only the range of the count is
            // wrong. The header of package 0 reads "3 3 1 1 0 Offense 0".
            s += std::to_string(k.plays.size());
            for (int v : k.f) s += " " + std::to_string(v);
            s += " " + k.name + "\n";
            for (const auto& p : k.plays) {
                for (int v : p) s += " " + std::to_string(v);
                s += "\n";
            }
        };
        for (const Pkg& k : off) put(k);
        for (const Pkg& k : def) put(k);
        return s;
    }
    // Line of a package's header (play < 0) or of one of its plays.
    int line(bool offense, int pkg, int play = -1) const {
        int l = 1;
        // Each earlier package takes one header line plus one line per play. For a defensive
        // package all the offensive ones come first, so the loop runs to OFF_BUILTIN.
        for (int i = 0; i < (offense ? pkg : OFF_BUILTIN); i++) l += 1 + off[i].plays.size();
        if (!offense)
            for (int i = 0; i < pkg; i++) l += 1 + def[i].plays.size();
        return l + 1 + play;
    }
};

// Shared by all the tests that read usrplays, because the reader reports through a plain function.
// It must be cleared before each read whose messages are checked.
std::vector<std::string> notes;
void collect(const char* text) { notes.push_back(text); }

using PlayFile = InTempDir;
using UsrPlays = InTempDir;

TEST_F(PlayFile, BuiltInPackagesFollowTheTeamPackages) {
    PlaysFile pf;
    // The blanks on both sides must be gone after reading, while the one inside the name stays.
    pf.off[0].name = "  Pro Set  ";
    pf.def[0].name = "4-3 Base";  // a name that starts with a digit still is the name
    pf.off[3].name = std::string(35, 'N');
    write_file("plays", pf.text());
    std::string err;
    ASSERT_TRUE(read_plays(err)) << err;
    // The teams' own entries fill the front of both tables, TEAM_PKGS for each team, so built-in
    // package i sits at base + i.
    const int base = TEAM_PKGS * NTEAMS;
    const pkgtype& k = pkglist[base];
    EXPECT_STREQ(k.n, "Pro Set");
    EXPECT_EQ(k.np, 3);
    EXPECT_EQ(std::vector<int>(k.f, k.f + 4), PRO_SET);
    // Stops the test here if no plays were attached, since the next check reads through the
    // pointer.
    ASSERT_NE(k.p, nullptr);
    EXPECT_EQ(std::vector<int>(k.p[1], k.p[1] + 13), WR_PASS);
    EXPECT_EQ(pkglist[base + 2].np, 5);
    EXPECT_EQ(std::string(pkglist[base + 3].n), std::string(30, 'N'));  // cut to its width
    EXPECT_STREQ(pkglist[base + 5].n, "Offense 5");
    const dpkgtype& d = dpkglist[base];
    EXPECT_STREQ(d.n, "4-3 Base");
    EXPECT_EQ(std::vector<int>(d.f, d.f + 9), BASE43);
    EXPECT_EQ(d.np, 2);
    EXPECT_EQ(std::vector<int>(d.p[1], d.p[1] + 8), COVER3);
    EXPECT_STREQ(dpkglist[base + 8].n, "Defense 8");
    EXPECT_EQ(pkglist[0].np, 0);  // the teams' own entries are not touched
}

TEST_F(PlayFile, LookedForHereThenOneAndTwoFoldersUp) {
    std::string err;
    EXPECT_FALSE(read_plays(err));
    EXPECT_EQ(err, "plays not found.");
    PlaysFile pf;
    pf.off[0].name = "Two up";
    write_file("plays", pf.text());
    // The file stays in the scratch folder while the test moves two levels below it, so it can
    // only be found by looking upwards.
    fs::create_directories("a/b");
    fs::current_path("a/b");
    ASSERT_TRUE(read_plays(err)) << err;
    EXPECT_STREQ(pkglist[TEAM_PKGS * NTEAMS].n, "Two up");
    fs::current_path(dir());
}

// Each bad number is refused with the file, the line, the package and the play.
TEST_F(PlayFile, BadNumbersAreRefusedNamingPackageAndPlay) {
    struct Case {
        // Doubles as a piece of text that the error message must contain, so it has to match the
        // reader's wording exactly.
        const char* why;
        bool offense;
        int pkg, play;  // where the fault is (play -1: the package line)
        std::function<void(PlaysFile&)> edit;
    };
    // Kind 10 makes the second number of the pair a route. The other two pairs are zero, so the
    // given code and route are the only things that can be refused.
    auto pass = [](int code, int route) {
        return std::vector<int>{25, 0, 10, code, route, 0, 0, 0, 0, 242, 26, 255, 15};
    };
    // Same layout as pass but with kind 0, so the number after the player code is checked as a
    // hole.
    auto run = [](int code, int hole) {
        return std::vector<int>{25, 0, 0, code, hole, 0, 0, 0, 0, 242, 26, 255, 15};
    };
    // The code's tens digit names the position and its last digit which player there. Code 33
    // therefore fails in a set with two wide receivers, and 42 fails with one tight end.
    const Case cases[] = {
        {"backfield set 7", true, 0, -1, [](PlaysFile& p) { p.off[0].f[0] = 7; }},
        {"3 tight ends", true, 1, -1, [](PlaysFile& p) { p.off[1].f[2] = 3; }},
        {"route 11", true, 0, 1, [&](PlaysFile& p) { p.off[0].plays[1] = pass(31, 11); }},
        {"route 12", true, 4, 2,
         [&](PlaysFile& p) { p.off[4].plays[2] = {25, 0, 10, 31, 5, 41, 6, 11, 12, 242, 26, 255, 15}; }},
        {"hole 5", true, 3, 0, [&](PlaysFile& p) { p.off[3].plays[0] = run(11, 5); }},
        {"player code 33", true, 0, 1, [&](PlaysFile& p) { p.off[0].plays[1] = pass(33, 5); }},
        {"player code 12", true, 1, 0, [&](PlaysFile& p) { p.off[1].plays[0] = run(12, 2); }},
        {"player code 22", true, 1, 0, [&](PlaysFile& p) { p.off[1].plays[0] = run(22, 2); }},
        {"player code 42", true, 1, 1, [&](PlaysFile& p) { p.off[1].plays[1] = pass(42, 2); }},
        {"player code 61", true, 1, 1, [&](PlaysFile& p) { p.off[1].plays[1] = pass(61, 2); }},
        {"player code 50", true, 1, 0, [&](PlaysFile& p) { p.off[1].plays[0] = run(50, 2); }},
        {"player code 30", true, 1, 1, [&](PlaysFile& p) { p.off[1].plays[1] = pass(30, 2); }},
        {"player code 11", true, 2, 0,
         [&](PlaysFile& p) { p.off[2].f = {2, 1, 1, 0}; }},  // lone fullback: no tailback
        {"quarterback cannot be a receiver", true, 0, 1,
         [&](PlaysFile& p) { p.off[0].plays[1] = pass(51, 5); }},
        {"ball carrier 1 is missing", true, 0, 0, [&](PlaysFile& p) { p.off[0].plays[0] = run(0, 2); }},
        {"ball carrier 2 is missing", true, 0, 2,
         [&](PlaysFile& p) { p.off[0].plays[2] = {25, 0, 3, 11, 0, 0, 4, 0, 0, 242, 26, 255, 15}; }},
        {"play kind 5", true, 0, 0, [&](PlaysFile& p) { p.off[0].plays[0][2] = 5; }},
        {"play kind 63", true, 0, 0, [&](PlaysFile& p) { p.off[0].plays[0][2] = 63; }},
        {"play alteration 6", true, 0, 0, [&](PlaysFile& p) { p.off[0].plays[0][1] = 6; }},
        {"number 256", true, 0, 2, [&](PlaysFile& p) { p.off[0].plays[2][9] = 256; }},
        {"number -1", true, 5, 0, [&](PlaysFile& p) { p.off[5].plays[0][12] = -1; }},
        {"formation number 300", true, 1, -1, [](PlaysFile& p) { p.off[1].f[3] = 300; }},
        {"play count 0", true, 0, -1, [](PlaysFile& p) { p.off[0].plays.clear(); }},
        {"outside 5..255", true, 2, -1, [](PlaysFile& p) { p.off[2].plays.resize(4); }},
        {"outside 3..255", true, 5, -1, [](PlaysFile& p) { p.off[5].plays.resize(2); }},
        {"play count 256", true, 1, -1, [](PlaysFile& p) { p.off[1].plays.assign(256, TB_RUN); }},
        {"disguised", true, 1, -1,
         [](PlaysFile& p) {  // 200 plays, 60 of them play-action: 260 once extended
             // The written count of 200 is itself within 255, so only the enlarged total, 200 + 60
             // = 260, can cause the refusal. The fault belongs to the whole package and is
             // expected at its header line.
             p.off[1].plays.assign(140, TB_RUN);
             std::vector<int> pa = WR_PASS;
             pa[2] = 11;
             p.off[1].plays.insert(p.off[1].plays.end(), 60, pa);
         }},
        {"11 players at one position", false, 0, -1,
         [](PlaysFile& p) { p.def[0].f = {11, 0, 0, 0, 0, 0, 2, 215, 215}; }},
        {"add up to 10", false, 3, -1, [](PlaysFile& p) { p.def[3].f[1] = 1; }},
        {"add up to 12", false, 8, -1, [](PlaysFile& p) { p.def[8].f[4] = 3; }},
        {"coverage 13", false, 2, 1, [](PlaysFile& p) { p.def[2].plays[1][0] = 13; }},
        {"defender code 71", false, 1, 0, [](PlaysFile& p) { p.def[1].plays[0][2] = 71; }},
        {"defender code 32", false, 1, 1, [](PlaysFile& p) { p.def[1].plays[1][3] = 32; }},
        {"defender code 40", false, 6, 0,
         [](PlaysFile& p) {
             // The second count rises from 2 to 4 as the fourth falls from 2 to 0, so the six
             // still total 11 and the front passes. Only the defender code set next is wrong.
             p.def[6].f = {2, 4, 1, 0, 2, 2, 7, 215, 215};  // dime: no outside linebacker
             p.def[6].plays[0][5] = 40;
         }},
        {"defender code 99", false, 4, 1, [](PlaysFile& p) { p.def[4].plays[1][4] = 99; }},
    };
    for (const Case& c : cases) {
        // Built anew for each case so that one edit never carries over into the next.
        PlaysFile pf;
        c.edit(pf);
        write_file("plays", pf.text());
        std::string err;
        EXPECT_FALSE(read_playfile("plays", err)) << c.why;
        // Only the packages before the faulty one are added up, so a case that resizes its own
        // package does not shift its expected header line.
        const std::string where = "plays, line " + std::to_string(pf.line(c.offense, c.pkg, c.play));
        const std::string pkg = std::string(c.offense ? "offensive" : "defensive") + " package " +
                                std::to_string(c.pkg) + " (";
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with file and line.
        EXPECT_EQ(err.rfind(where + ": ", 0), 0u) << c.why << ": " << err;
        EXPECT_NE(err.find(pkg), std::string::npos) << c.why << ": " << err;
        if (c.play >= 0) {
            // Messages number the plays from 1 but the packages from 0, hence the added 1 here and
            // none in the package text.
            EXPECT_NE(err.find("play " + std::to_string(c.play + 1) + ":"), std::string::npos)
                << c.why << ": " << err;
        }
        EXPECT_NE(err.find(c.why), std::string::npos) << c.why << ": " << err;
    }
}

TEST_F(PlayFile, UnreadableOrShortFileIsRefused) {
    PlaysFile pf;
    std::string text = pf.text();
    // The text searched for is the header of the last package: its play count 2, the nine
    // formation numbers and the name. Cutting there leaves every earlier package whole.
    write_file("plays", text.substr(0, text.rfind("2 2 2 1 2 2 2 2 215 215 Defense 8")));
    std::string err;
    EXPECT_FALSE(read_playfile("plays", err));
    EXPECT_NE(err.find("defensive package 8"), std::string::npos) << err;
    EXPECT_NE(err.find("ends"), std::string::npos) << err;

    text.replace(text.find(" 255 15"), 4, " x5");
    write_file("plays", text);
    EXPECT_FALSE(read_playfile("plays", err));
    EXPECT_NE(err.find("plays, line 2: offensive package 0: play 1 is incomplete"),
              std::string::npos) << err;

    // A NUL in a package name refuses the file at its line.
    text = pf.text();
    // The position two before the first newline is the blank in "Offense 0", so the NUL goes in
    // right after "Offense". The count and character form is needed because a C string would end
    // at the NUL.
    text.insert(text.find('\n') - 2, 1, '\0');
    write_file("plays", text);
    EXPECT_FALSE(read_playfile("plays", err));
    EXPECT_EQ(err.rfind("plays, line 1: a control character (code 0)", 0), 0u) << err;
}

TEST_F(PlayFile, FaultOfAPackageInMemory) {
    pkgtype k{};
    playtype plays[2] = {};
    for (int i = 0; i < 4; i++) k.f[i] = static_cast<byte>(PRO_SET[i]);
    for (int b = 0; b < 13; b++) {
        plays[0][b] = static_cast<byte>(TB_RUN[b]);
        plays[1][b] = static_cast<byte>(WR_PASS[b]);
    }
    k.np = 2;
    k.p = plays;
    EXPECT_EQ(offpkg_fault(k), nullptr);
    // Byte 4 of the second play is its first route. The highest valid one is 10, and the message
    // counts this play as 2.
    plays[1][4] = 11;
    ASSERT_NE(offpkg_fault(k), nullptr);
    EXPECT_STREQ(offpkg_fault(k), "play 2: route 11 is above 10");
    // With no plays the entry counts as unused and has no fault, even though its pointer still
    // leads to the bad route.
    k.np = 0;
    EXPECT_EQ(offpkg_fault(k), nullptr);

    dpkgtype d{};
    // Code 31 is the first inside linebacker. The front's third count is 1, so 31 exists and 32
    // does not.
    dplaytype dp[1] = {{7, 5, 31, 0, 0, 0, 126, 4}};
    for (int i = 0; i < 9; i++) d.f[i] = static_cast<byte>(BASE43[i]);
    d.np = 1;
    d.p = dp;
    EXPECT_EQ(defpkg_fault(d), nullptr);
    dp[0][2] = 32;  // the front has one inside linebacker
    EXPECT_STREQ(defpkg_fault(d), "play 1: defender code 32 is not in the front");
}

// Team packages used in the save tests below.
void fill_team_packages() {
    // Static because the package tables keep pointers to these arrays after the function returns.
    // Every call fills them again, which also undoes a change that a test made to a play or a
    // front.
    static playtype o0[2], o56[1];
    static dplaytype d3[2];
    pkgtype& a = pkglist[0];  // team 0, package 0
    std::snprintf(a.n, sizeof a.n, "3WR Spread");
    const byte fa[4] = {1, 0, 0, 1};
    std::memcpy(a.f, fa, 4);
    for (int b = 0; b < 13; b++) {
        o0[0][b] = static_cast<byte>(TB_RUN[b]);
        o0[1][b] = static_cast<byte>(WR_PASS[b]);
    }
    // Replaces the tight end, code 41, whom this set does not have. Left in, the package would be
    // refused on reading.
    o0[1][5] = 33;  // a third wide receiver exists in this set
    a.np = 2;
    a.p = o0;
    // A team's packages lie together in the table, so package p of team t is at TEAM_PKGS * t + p.
    pkgtype& b = pkglist[TEAM_PKGS + 1];  // team 1, package 1
    std::snprintf(b.n, sizeof b.n, "Power I");
    const byte fb[4] = {6, 1, 2, 0};
    std::memcpy(b.f, fb, 4);
    const byte pb[13] = {31, 3, 0, 22, 1, 0, 0, 0, 0, 200, 17, 254, 3};
    std::memcpy(o56[0], pb, 13);
    b.np = 1;
    b.p = o56;
    dpkgtype& d = dpkglist[3];
    std::snprintf(d.n, sizeof d.n, "4-3 Over");
    const byte fd[9] = {2, 2, 1, 2, 2, 2, 3, 215, 212};
    std::memcpy(d.f, fd, 9);
    const byte p0[8] = {1, 5, 31, 0, 0, 0, 126, 4}, p1[8] = {7, 0, 41, 0, 0, 61, 73, 2};
    std::memcpy(d3[0], p0, 8);
    std::memcpy(d3[1], p1, 8);
    d.np = 2;
    d.p = d3;
}

std::string saved() {
    std::FILE* f = std::fopen("usrplays", "w");
    EXPECT_TRUE(f);
    EXPECT_TRUE(write_usrplays(f));
    // Closing flushes the buffered text; without it the read on the next line could miss part of
    // the file.
    std::fclose(f);
    return slurp("usrplays");
}

TEST_F(UsrPlays, MissingFileLeavesEveryTeamPackageUnused) {
    // Filled first so that the zero counts below show that the read itself clears old entries when
    // there is no file.
    fill_team_packages();
    notes.clear();
    EXPECT_EQ(read_usrplays(collect), 0);
    for (int i = 0; i < TEAM_PKGS * NTEAMS; i++) {
        EXPECT_EQ(pkglist[i].np, 0);
        EXPECT_EQ(dpkglist[i].np, 0);
    }
    EXPECT_TRUE(notes.empty());
}

TEST_F(UsrPlays, SavedPackagesReadBackTheSame) {
    fill_team_packages();
    const std::string text = saved();
    // The file layout: count, then the formation numbers with the name right after them;
    // a name starting with a digit is kept apart from the last number.
    EXPECT_EQ(text.rfind("2\n   1   0   0   1 3WR Spread\n"
                         "  25   0   0  11   2   0   0   0   0 242  26 255  15\n", 0),
              0u);
    EXPECT_NE(text.find("\n1\n   6   1   2   0Power I\n"), std::string::npos);
    // An unused entry is still written, with count 0, zero formation numbers and an empty name.
    // The entries carry no number of their own, so their order tells which team and package they
    // belong to.
    EXPECT_NE(text.find("\n0\n   0   0   0   0\n"), std::string::npos);  // unused entry

    // Copied before the tables are emptied below. Two offensive plays are 2 x 13 = 26 bytes, one
    // is 13, and two defensive plays are 2 x 8 = 16.
    std::vector<byte> before[3] = {
        std::vector<byte>(pkglist[0].p[0], pkglist[0].p[0] + 26),
        std::vector<byte>(pkglist[TEAM_PKGS + 1].p[0], pkglist[TEAM_PKGS + 1].p[0] + 13),
        std::vector<byte>(dpkglist[3].p[0], dpkglist[3].p[0] + 16)};
    for (int i = 0; i < TEAM_PKGS * NTEAMS; i++) {
        // Emptied so that whatever is found after the read must have come from the file.
        pkglist[i] = pkgtype{};
        dpkglist[i] = dpkgtype{};
    }
    notes.clear();
    EXPECT_EQ(read_usrplayfile("usrplays", collect), 0);
    EXPECT_TRUE(notes.empty()) << notes[0];
    EXPECT_STREQ(pkglist[0].n, "3WR Spread");
    EXPECT_EQ(pkglist[0].np, 2);
    EXPECT_EQ(pkglist[0].f[3], 1);
    EXPECT_EQ(std::vector<byte>(pkglist[0].p[0], pkglist[0].p[0] + 26), before[0]);
    EXPECT_STREQ(pkglist[TEAM_PKGS + 1].n, "Power I");
    EXPECT_EQ(pkglist[TEAM_PKGS + 1].f[0], 6);
    EXPECT_EQ(std::vector<byte>(pkglist[TEAM_PKGS + 1].p[0], pkglist[TEAM_PKGS + 1].p[0] + 13),
              before[1]);
    EXPECT_STREQ(dpkglist[3].n, "4-3 Over");
    EXPECT_EQ(dpkglist[3].f[8], 212);
    EXPECT_EQ(std::vector<byte>(dpkglist[3].p[0], dpkglist[3].p[0] + 16), before[2]);
    EXPECT_EQ(pkglist[1].np, 0);
    EXPECT_EQ(pkglist[1].p, nullptr);
    EXPECT_EQ(saved(), text);  // and written again, the same file
}

TEST_F(UsrPlays, BadPackageIsLeftOutAndTheRestRead) {
    fill_team_packages();
    // The write still succeeds with this value; the range check happens on reading.
    pkglist[TEAM_PKGS + 1].p[0][4] = 7;  // a hole past the weak sweep
    const std::string text = saved();
    // The newlines before the name give the number of lines above the header. One more is the
    // header's own line, and the last 1 moves on to the play below it, where the hole is.
    const int line = 1 + static_cast<int>(std::count(text.begin(),
                                                     text.begin() + text.find("Power I"), '\n')) + 1;
    notes.clear();
    EXPECT_EQ(read_usrplayfile("usrplays", collect), 1);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "usrplays, line " + std::to_string(line) +
                            ": team 1, offensive package 1 left out: play 1: hole 7 is above 4\n");
    // A package left out ends up like an unused entry, with no plays, no pointer and no name, and
    // does not keep its valid parts.
    EXPECT_EQ(pkglist[TEAM_PKGS + 1].np, 0);
    EXPECT_EQ(pkglist[TEAM_PKGS + 1].p, nullptr);
    EXPECT_STREQ(pkglist[TEAM_PKGS + 1].n, "");
    EXPECT_EQ(pkglist[0].np, 2);
    EXPECT_EQ(dpkglist[3].np, 2);

    // A defensive package that fields twelve is left out the same way.
    fill_team_packages();
    // The six position counts become 2+2+1+2+2+3 = 12.
    dpkglist[3].f[5] = 3;
    saved();
    notes.clear();
    EXPECT_EQ(read_usrplayfile("usrplays", collect), 1);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("team 0, defensive package 3 left out: the position counts add up "
                            "to 12, not 11"),
              std::string::npos)
        << notes[0];
    EXPECT_EQ(dpkglist[3].np, 0);
}

TEST_F(UsrPlays, CutFileKeepsWhatCameBefore) {
    fill_team_packages();
    std::string text = saved();
    // "Power I" is 7 characters and the newline is the eighth, so the header is complete and the
    // file stops just before the play.
    write_file("usrplays", text.substr(0, text.find("Power I") + 8));  // its play is missing
    notes.clear();
    EXPECT_EQ(read_usrplayfile("usrplays", collect), 1);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("the file ends early; the offensive packages from team 1 on are "
                            "left empty"),
              std::string::npos)
        << notes[0];
    EXPECT_EQ(pkglist[0].np, 2);
    EXPECT_EQ(pkglist[TEAM_PKGS + 1].np, 0);
    // Defensive packages come later in the file, so the cut loses them too. The entry was filled
    // before the read, so it has to be emptied and not left with its old plays.
    EXPECT_EQ(dpkglist[3].np, 0);

    write_file("usrplays", "1\n 3 1 1 0 Bad\n 25 0 zero\n");
    notes.clear();
    EXPECT_EQ(read_usrplayfile("usrplays", collect), 1);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].rfind("usrplays, line 3: play 1 is incomplete", 0), 0u) << notes[0];
    EXPECT_EQ(pkglist[0].np, 0);
}

}  // namespace

namespace {

// A damaged usrplays is read as far as it can be, and a copy of it is kept beside it (once),
// because the next save writes only what was read.
TEST_F(UsrPlays, DamagedFileIsKeptAndEveryLossReported) {
    fill_team_packages();
    const std::string text = saved();
    struct Case {
        const char* what;
        // Held as a string with its own length, because one case contains a NUL that would end a
        // plain C string.
        std::string bytes;
        const char* says;
    } cases[] = {
        {"cut", text.substr(0, text.find("Power I") + 8), "the file ends early"},
        {"trailing text", text + "\n  leftover words\n", "text after the last package is not read"},
        {"NUL", text.substr(0, text.find("Power I")) + std::string("Pow\0r I", 7) +
                    text.substr(text.find("Power I") + 7),
         "a control character (code 0)"},
    };
    for (const Case& c : cases) {
        // Both copies go before each case, so every case expects the first name, usrplays.damaged,
        // to be free.
        std::filesystem::remove("usrplays.damaged");
        std::filesystem::remove("usrplays.damaged2");
        write_file("usrplays", c.bytes);
        notes.clear();
        EXPECT_GT(read_usrplays(collect), 0) << c.what;
        // The messages are joined because the damage and the kept copy may be reported in separate
        // notes.
        std::string all;
        for (const std::string& n : notes) all += n;
        EXPECT_NE(all.find(c.says), std::string::npos) << c.what << ": " << all;
        EXPECT_NE(all.find("The damaged usrplays was kept as usrplays.damaged."), std::string::npos)
            << c.what << ": " << all;
        EXPECT_EQ(slurp("usrplays.damaged"), c.bytes) << c.what;
        EXPECT_EQ(slurp("usrplays"), c.bytes) << c.what << ": the file itself is left for the save";
        // Read again (the next start before any save): no second copy.
        read_usrplays(collect);
        // The existing copy already has the same bytes as usrplays, so repeated starts do not pile
        // up copies.
        EXPECT_FALSE(std::filesystem::exists("usrplays.damaged2")) << c.what;
    }
    // The NUL line's package and those after it are dropped, the ones before it kept.
    EXPECT_EQ(pkglist[0].np, 2);
    // This looks at the tables as the last case of the loop left them, so the NUL case has to stay
    // last.
    EXPECT_EQ(pkglist[TEAM_PKGS + 1].np, 0);
    // A different damage later gets a copy of its own.
    write_file("usrplays", text + "junk\n");
    notes.clear();
    read_usrplays(collect);
    EXPECT_EQ(slurp("usrplays.damaged2"), text + "junk\n");
    // A sound file makes no copy.
    std::filesystem::remove("usrplays.damaged");
    std::filesystem::remove("usrplays.damaged2");
    // Refilled because the damaged reads have emptied some entries. The saved file is then whole
    // and must bring neither a note nor a copy.
    fill_team_packages();
    saved();
    notes.clear();
    EXPECT_EQ(read_usrplays(collect), 0);
    EXPECT_FALSE(std::filesystem::exists("usrplays.damaged"));
    EXPECT_TRUE(notes.empty());
}

}  // namespace
