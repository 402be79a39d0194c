// The league data shipped in data/: the three files load through the program's readers
// without a message, and the layout, the surnames and the play packages meet what the
// season, recruiting and the game engine rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/datafile.h"
#include "base/globals.h"
#include "football/base/playfile.h"

namespace {

// Ends in a slash, so callers append a bare file name.
const std::string DATA = std::string(TORVANE_SOURCE_DIR) + "/data/";

// Messages from the name reader land here through collect, which has no object to write to and so
// needs a variable at namespace scope. After shipped() has run, the list still holds what that
// read reported.
std::vector<std::string> notes;
void collect(const char* text) { notes.push_back(text); }

// The shipped league read once into the tables.
struct Loaded {
    // A flag stays false until its reader has returned true, so a load that stops early leaves the
    // later ones false with empty error texts.
    bool team = false, names = false, plays = false;
    std::string team_err, names_err, plays_err;
    std::vector<std::string> name_notes;
};

// Loads on the first call and hands the same result to each later caller. The order matters: the
// header comes first, then initmem, then the readers that fill the tables.
const Loaded& shipped() {
    static Loaded L;
    static bool done = false;
    if (done) return L;
    // Set before the loading starts, so a failed load is not tried again and later tests report
    // the same error.
    done = true;
    const std::string teams = DATA + "teaminfo.txt";
    L.team = read_teamheader(teams.c_str(), false, L.team_err);
    // Without a good header the tables are not set up, so neither initmem nor the other readers
    // may run.
    if (!L.team) return L;
    initmem();
    L.team = read_teamfile(teams.c_str(), false, L.team_err);
    notes.clear();
    L.names = read_namefile((DATA + "namefile").c_str(), L.names_err, collect);
    L.name_notes = notes;
    L.plays = read_playfile((DATA + "plays").c_str(), L.plays_err);
    return L;
}

struct ShippedData : ::testing::Test {
    // A failed ASSERT here keeps the test body from running, so the tests can index the tables
    // without checking the load again. The team flag is tested first because its failure leaves
    // the other two false as well.
    void SetUp() override {
        const Loaded& L = shipped();
        ASSERT_TRUE(L.team) << L.team_err;
        ASSERT_TRUE(L.names) << L.names_err;
        ASSERT_TRUE(L.plays) << L.plays_err;
    }
};

// Counts the leading divisions above level 1, which is also the index of the first level 1
// division. Levels 3, 3, 2, 2, 1, 1 give 4. The result is the full count of higher divisions only
// if no such division follows a level 1 one, which the group order test checks.
int ndia() {
    int n = 0;
    while (n < NDIVS && division(n).lv > 1) n++;
    return n;
}

// The independents are found by place alone: the last two groups before the level 1 divisions, and
// the last group of the table. With ndia() 12 and NDIVS 20 these are 10, 11 and 19.
bool is_independents(int d) { return d == ndia() - 2 || d == ndia() - 1 || d == NDIVS - 1; }

TEST_F(ShippedData, FilesLoadWithoutAMessage) {
    // The text after << is evaluated only when the expectation fails, so element 0 is not read
    // from an empty list.
    EXPECT_TRUE(shipped().name_notes.empty()) << shipped().name_notes[0];
    EXPECT_TRUE(notes.empty());
}

TEST_F(ShippedData, CountsFitTheLeague) {
    // No shipped team stands outside the league.
    EXPECT_EQ(NTEAMS, TNTEAMS);
    EXPECT_GE(NTEAMS, 25);
    EXPECT_GE(NPLAYERS, 65 * NTEAMS);
    // The bracket rounds 15 entries per team up to whole blocks of 42. With 25 teams, 375 becomes
    // 9 blocks, so CLEN must be at least 378.
    EXPECT_GE(CLEN, 42 * ((15 * NTEAMS + 41) / 42));
    int sum = 0;
    for (int d = 0; d < NDIVS; d++) sum += division(d).n;
    EXPECT_EQ(sum, NTEAMS);
}

TEST_F(ShippedData, GroupsStandInTheOrderTheSeasonExpects) {
    const int top = ndia();
    ASSERT_GE(top, 3);  // conferences, then the two groups of top-division independents
    for (int d = top; d < NDIVS; d++) EXPECT_EQ(division(d).lv, 1) << d;
    std::set<int> tiers;
    for (int d = 0; d < NDIVS; d++) tiers.insert(division(d).lv);
    // Comparing whole sets demands that each of the three levels occurs and that no other does.
    EXPECT_EQ(tiers, (std::set<int>{1, 2, 3}));

    int lower_conferences = 0, lower_teams = 0, top_teams = 0;
    for (int d = 0; d < NDIVS; d++) {
        const divtype& dv = division(d);
        if (d < top) top_teams += dv.n;
        else lower_teams += dv.n;
        // The closing independents are not a conference, though their teams do count in
        // lower_teams.
        if (d >= top && !is_independents(d)) lower_conferences++;
        if (is_independents(d)) {
            EXPECT_EQ(dv.ng, 1) << dv.name;
            EXPECT_FALSE(dv.cg) << dv.name;
            EXPECT_EQ(dv.bowl, -1) << dv.name;
            // Independents skip the size and subdivision limits below.
            continue;
        }
        EXPECT_LE(dv.n, 20) << dv.name;
        // A split conference has two halves of 5 to 8 teams that add up to its size, so it holds
        // 10 to 16 teams, tighter than the general limit of 20.
        if (dv.ng > 1) {
            EXPECT_EQ(dv.ng, 2) << dv.name;
            int sum = 0;
            for (int s = 0; s < dv.ng; s++) {
                EXPECT_GE(dv.sd[s].n, 5) << dv.name;
                EXPECT_LE(dv.sd[s].n, 8) << dv.name;
                EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(dv.sd[s].name[0])))
                    << dv.sd[s].name;
                sum += dv.sd[s].n;
            }
            EXPECT_EQ(sum, dv.n) << dv.name;
            EXPECT_FALSE(dv.cg);
        }
    }
    EXPECT_GE(lower_conferences, 8);
    EXPECT_GE(lower_teams, 16);
    // Each bowl takes two teams, so the top level needs at least that many.
    EXPECT_GE(top_teams, 2 * NBOWLS);
}

TEST_F(ShippedData, BowlsTieInToRealConferences) {
    // The last six bowls carry -2 on both sides instead of a conference. For the others the
    // highest conference index is top - 3, since top - 2 and top - 1 are independents.
    const int top = ndia(), majors = NBOWLS - 6;
    EXPECT_GE(NBOWLS, 11);
    EXPECT_LE(NBOWLS, 49);
    for (int b = 0; b < NBOWLS; b++) {
        EXPECT_GT(std::strlen(bn[b]), 0u);
        if (b >= majors) {
            EXPECT_EQ(bowls[b][0], -2) << bn[b];
            EXPECT_EQ(bowls[b][1], -2) << bn[b];
            continue;
        }
        for (int k = 0; k < 2; k++)
            EXPECT_TRUE(bowls[b][k] == -1 || (bowls[b][k] >= 0 && bowls[b][k] <= top - 3))
                << bn[b] << " place " << bowls[b][k];
        // Also rules out -1 on both sides, so at least one place belongs to a conference.
        EXPECT_NE(bowls[b][0], bowls[b][1]) << bn[b];
    }
    // Counts the conferences that name each bowl as their own. Both sides of a tied bowl may do
    // so, hence the limit of one is applied only to the last six.
    std::vector<int> owners(NBOWLS, 0);
    for (int d = 0; d < NDIVS; d++) {
        const divtype& dv = division(d);
        if (dv.bowl < 0) continue;
        EXPECT_LE(d, top - 3) << "only a top-division conference owns a bowl: " << dv.name;
        owners[dv.bowl]++;
        if (dv.bowl < majors) {
            EXPECT_TRUE(bowls[dv.bowl][0] == d || bowls[dv.bowl][1] == d)
                << dv.name << " is not in its own bowl " << bn[dv.bowl];
        }
    }
    for (int b = majors; b < NBOWLS; b++) EXPECT_LE(owners[b], 1) << bn[b];
}

TEST_F(ShippedData, RegionsLocationsAndShortNames) {
    std::set<int> regions;
    for (int d = 0; d < NDIVS; d++) regions.insert(division(d).rg);
    EXPECT_EQ(regions, (std::set<int>{0, 1, 2, 3, 4}));
    std::set<std::string> cnames, names;
    for (int t = 0; t < NTEAMS; t++) {
        const tmtype& tm = TEAMS[t];
        // Keeps the value within the low five bits. The marks 0x20 and 0x60, which decide whether
        // autopos may touch a human coach's roster, lie above them.
        EXPECT_LE(tm.loc, 31) << tm.name;
        std::string c = tm.cname, low;
        EXPECT_GE(c.size(), 1u);
        EXPECT_LE(c.size(), 4u);
        for (char ch : c) {
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << c;
            // Short names are compared in lower case, so two that differ only in case count as
            // duplicates and the three barred words are caught in any case.
            low += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        EXPECT_TRUE(low != "sts" && low != "txt" && low != "misc") << c;
        EXPECT_TRUE(cnames.insert(low).second) << "short name twice: " << c;
        EXPECT_TRUE(names.insert(tm.name).second) << "team name twice: " << tm.name;
        EXPECT_GT(std::strlen(tm.name), 0u);
    }
}

TEST_F(ShippedData, TwoThousandDistinctShortSurnames) {
    EXPECT_GE(NNAMES, 2000);
    std::set<std::string> seen;
    for (int i = 0; i < NNAMES; i++) {
        std::string n = NAMES[i];
        EXPECT_GE(n.size(), 2u) << n;
        EXPECT_LE(n.size(), 10u) << n;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(n[0]))) << n;
        for (char ch : n)
            EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(ch)) || ch == '\'') << n;
        // Surnames, unlike short names, are compared with their case kept.
        EXPECT_TRUE(seen.insert(n).second) << "twice: " << n;
    }
}

// ---- offense ----

const pkgtype& off(int k) { return pkglist[TEAM_PKGS * NTEAMS + k]; }
const dpkgtype& def(int k) { return dpkglist[TEAM_PKGS * NTEAMS + k]; }

// Digit k of v in base 3, counted from the lowest. For 50, which is 1212 in base 3, k = 0 gives 2
// and k = 3 gives 1.
int digit3(int v, int k) {
    for (int i = 0; i < k; i++) v /= 3;
    return v % 3;
}

// The two OWN values add a limit from p[10] in use(), while OPEN adds none.
enum Zone { OPEN, OWN20, OWN5 };

// The situation and field weight factor of a play (0 bans it) in down-split row o (0..11:
// normal, short and long yardage by 1st, 2nd, 3rd down, then red zone, goal line, hurry-up).
int use(const byte* p, int o, Zone z) {
    // p[9] packs one base 3 digit per yardage group plus red zone and goal line. p[10] holds the
    // hurry-up digit and the two field limits. p[11] and p[12] hold two-bit overrides for 1st and
    // 2nd down.
    int v;
    auto ovr = [](int byte_, int shift) { return (byte_ >> shift) & 3; };
    auto pick = [&](int o1, int o2, int digit) {
        // An override of 3 means none, and third down has no override at all. Row 4 is 2nd and
        // short: p[12] & 3 decides unless it is 3, and then digit 1 of p[9] does.
        int d = o % 3, x = 3;
        if (d == 0) x = o1;
        if (d == 1) x = o2;
        return x != 3 && d < 2 ? x : digit3(p[9], digit);
    };
    if (o <= 2) v = pick(ovr(p[11], 0), ovr(p[11], 6), 0);
    else if (o <= 5) v = pick(ovr(p[11], 2), ovr(p[12], 0), 1);
    else if (o <= 8) v = pick(ovr(p[11], 4), ovr(p[12], 2), 2);
    else if (o == 9) v = digit3(p[9], 3);
    else if (o == 10) v = p[9] / 81;
    else v = p[10] % 3;
    // Only the goal-line row can exceed 2 here, when p[9] is 243 or more and the division gives 3.
    v = std::min(v, 2);
    // The field limit can lower a factor but not raise it, so a 0 bans the play there whatever the
    // situation says.
    if (z == OWN5) return std::min(v, digit3(p[10], 2));
    if (z == OWN20) return std::min(v, digit3(p[10], 1));
    return v;
}

// Values 50 apart are the same kind. Below 10 the tests treat it as a run, otherwise as a pass.
int kind(const byte* p) { return p[2] % 50; }
bool normal_score_use(const byte* p) { return (p[0] / 10) % 5 == 2; }
int depth(int route) { return route <= 4 ? 0 : route <= 8 ? 1 : 2; }

TEST_F(ShippedData, SpecialCallsFindThePlaysTheyName) {
    // Must stop the test when it fails, because p[4] is read next.
    ASSERT_GE(off(2).np, 5);
    EXPECT_EQ(kind(off(2).p[4]), 1) << "the fake run is named after a tailback draw";
    EXPECT_EQ(off(2).p[4][3], 11);
    ASSERT_GE(off(5).np, 3);
    for (int i = 0; i < off(5).np; i++) {
        EXPECT_EQ(kind(off(5).p[i]), 0);
        EXPECT_EQ(off(5).p[i][3], 51) << "the kneel-down is the quarterback's";
        EXPECT_EQ(off(5).p[i][4], 2);
    }
}

TEST_F(ShippedData, OffensiveFormationsServeTheirCoachingFormations) {
    EXPECT_EQ(off(0).f[0], 3);  // Pro Set: split backs under center
    EXPECT_EQ(off(0).f[3], 0);
    EXPECT_EQ(off(1).f[0], 4);  // I formation
    // Receivers are five minus f[2] minus the backs, and (f[0] + 1) / 2 turns the backfield code
    // into a number of backs: 1 or 2 is one back, 3 or 4 two, 5 three. Code 1 with f[2] at 0
    // leaves 4.
    EXPECT_GE(5 - off(2).f[2] - (off(2).f[0] + 1) / 2, 4);  // Run and Shoot / Spread: 4+ wide
    EXPECT_NE(off(3).f[3], 0);  // Shotgun
    EXPECT_EQ(off(4).f[0], 5);  // Wishbone
}

// Packages 0..4 are whole playbooks: a computer team may call any of them in every
// situation, so every moment must offer both a run and a pass at normal use.
TEST_F(ShippedData, EveryPlaybookPackageRunsAndPassesEverywhere) {
    for (int k = 0; k <= 4; k++) {
        const pkgtype& pk = off(k);
        for (int o = 0; o < 12; o++)
            for (Zone z : {OPEN, OWN20, OWN5}) {
                if ((o == 9 || o == 10) && z != OPEN) continue;  // near the other goal only
                bool run = false, pass = false;
                for (int i = 0; i < pk.np; i++) {
                    const byte* p = pk.p[i];
                    // One play with a factor above 0 is enough for a row, but plays outside normal
                    // score use do not count.
                    if (!normal_score_use(p) || use(p, o, z) == 0) continue;
                    (kind(p) < 10 ? run : pass) = true;
                }
                EXPECT_TRUE(run) << pk.n << ": no run in row " << o << " zone " << z;
                EXPECT_TRUE(pass) << pk.n << ": no pass in row " << o << " zone " << z;
            }
    }
}

TEST_F(ShippedData, EveryPlaybookPackageHasEveryHoleDepthAndKind) {
    for (int k = 0; k <= 4; k++) {
        const pkgtype& pk = off(k);
        std::set<int> holes, depths, kinds, early_depths;
        bool inside = false, sweep = false;
        for (int i = 0; i < pk.np; i++) {
            const byte* p = pk.p[i];
            kinds.insert(kind(p));
            if (kind(p) < 10) {
                // Bytes 3 to 8 are three pairs. A zero first byte marks an unused pair, whose
                // second byte must not be counted as a hole.
                for (int j = 0; j < 3; j++)
                    if (p[3 + 2 * j]) holes.insert(p[4 + 2 * j]);
                // Only the first pair decides where the run goes: holes 0 and 4 are the outside
                // ones.
                if ((kind(p) == 0 || kind(p) == 2) && use(p, 0, OPEN) > 0)
                    (p[4] == 0 || p[4] == 4 ? sweep : inside) = true;
            } else if (kind(p) != 12) {
                // Only the first read's depth counts, and kind 12 passes are left out.
                depths.insert(depth(p[4]));
                // The same play must be usable on both downs at normal yardage; two plays that
                // cover one down each do not satisfy this.
                if (use(p, 0, OPEN) > 0 && use(p, 1, OPEN) > 0) early_depths.insert(depth(p[4]));
            }
        }
        EXPECT_EQ(holes, (std::set<int>{0, 1, 2, 3, 4})) << pk.n;
        EXPECT_EQ(depths, (std::set<int>{0, 1, 2})) << pk.n;
        EXPECT_EQ(early_depths, (std::set<int>{0, 1, 2})) << pk.n << ": 1st and 2nd down passes";
        EXPECT_TRUE(inside && sweep) << pk.n << ": 1st down runs inside and outside";
        for (int kd : {0, 1, 2, 3, 10, 11, 12}) EXPECT_TRUE(kinds.count(kd)) << pk.n << " kind " << kd;
    }
    // Checked apart because the list of kinds asked of each package does not include 4.
    bool option = false;
    for (int i = 0; i < off(4).np; i++) option |= kind(off(4).p[i]) == 4;
    EXPECT_TRUE(option) << "the wishbone runs the option";
}

// A pass concept reads intermediate and deep routes first and keeps a short outlet (a quick
// route or a back's dump) for when they are covered; only a pure shot, where every read
// goes deep, has none.
TEST_F(ShippedData, EveryPassConceptKeepsAShortOutlet) {
    for (int k = 0; k <= 4; k++) {
        const pkgtype& pk = off(k);
        for (int i = 0; i < pk.np; i++) {
            const byte* p = pk.p[i];
            if (kind(p) != 10 && kind(p) != 11) continue;
            bool shortread = false, alldeep = true;
            for (int j = 0; j < 3; j++) {
                // An unused pair must not affect either flag, or its route byte could pass for a
                // short outlet.
                if (p[3 + 2 * j] == 0) continue;
                shortread |= depth(p[4 + 2 * j]) == 0;
                alldeep &= depth(p[4 + 2 * j]) == 2;
            }
            EXPECT_TRUE(shortread || alldeep) << pk.n << " play " << i;
        }
    }
}

// ---- defense ----

// The coverage the alignment actually plays for play p of package f (the personnel rules of
// the defensive alignment), and the number of rushers.
int played_coverage(const byte* f, const byte* p, int* rushers) {
    // A code names a player by group in the tens and place in the units, so 32 is the second man
    // of group 3. Codes below 10 mean no blitzer.
    int blitz[3];
    for (int i = 0; i < 3; i++) {
        int c = p[2 + i];
        blitz[i] = c < 10 ? 0 : c;
    }
    for (int i = 0; i < 3; i++)  // "any one of them": the first place no other blitzer names
        if (blitz[i] && blitz[i] % 10 == 0) {
            // With two men in group 3 and codes 31 and 30, the 30 becomes 32 because 31 is taken.
            // If no man is free the code stays 30 and matches nobody, since places start at 1.
            int d = blitz[i] / 10;
            for (int j = 1; j <= f[d - 1]; j++) {
                int code = d * 10 + j;
                if (std::find(blitz, blitz + 3, code) == blitz + 3) {
                    blitz[i] = code;
                    break;
                }
            }
        }
    // Here a units digit of 0 takes the first man, so 50 becomes 51.
    int drop = p[5] < 10 ? 0 : p[5] % 10 == 0 ? p[5] + 1 : p[5];
    int nd[6] = {}, rush = 0;
    for (int d = 0; d < 6; d++)
        for (int j = 1; j <= f[d]; j++) {
            int code = (d + 1) * 10 + j;
            bool blitzer = std::find(blitz, blitz + 3, code) != blitz + 3;
            // The first four groups cover unless they blitz, and the last two rush unless named as
            // the drop. The drop is tested first, so it wins over a blitz of the same man.
            if (code == drop || (!blitzer && d < 4)) nd[d]++;
            else rush++;
        }
    *rushers = rush;
    // e0 counts the defenders of the first two groups who cover, cc everyone who covers.
    int e0 = nd[0] + nd[1], cc = 0;
    for (int v : nd) cc += v;
    int c = p[0];
    if (c <= 3) {
        c = std::min(c, e0);
        // Coverages 0 to 3 keep at least five other defenders in coverage. With cc 7 a call of 3
        // becomes 2; with 8 it stays 3.
        if (c >= cc - 4) c = cc - 5;
        return std::max(c, 0);
    }
    // A zone call is cut to what the men allow but not below 4. With e0 4 and cc 6, a call of 8 is
    // played as 7.
    if (c <= 8) return std::max(4, std::min({c, e0 + 4, cc + 1}));
    // Calls above 8 need a man from the first two groups and six in coverage. With exactly one
    // such man or exactly six covering, 9 and 10 become 1 and 12 becomes 11.
    if (e0 == 0 || cc < 6) return 0;
    if (c <= 10) return e0 == 1 || cc == 6 ? 1 : c;
    if (c == 12 && (e0 == 1 || cc == 6)) return 11;
    return c;
}

bool is_zone(int c) { return c >= 4 && c <= 8; }

TEST_F(ShippedData, DefensiveFrontsAreLegalAndPlayTheCoverageCalled) {
    for (int k = 0; k < DEF_BUILTIN; k++) {
        const dpkgtype& dk = def(k);
        const byte* f = dk.f;
        EXPECT_LE(f[0] + f[1], 6) << dk.n;
        EXPECT_LE(f[2], 2) << dk.n;
        EXPECT_LE(f[3], 2) << dk.n;
        EXPECT_GE(f[5], 2) << dk.n;
        bool zone = false, man = false;
        for (int i = 0; i < dk.np; i++) {
            int rushers;
            const byte* p = dk.p[i];
            // A called coverage that the personnel rules would change fails here, so each shipped
            // play must keep its p[0] unaltered.
            EXPECT_EQ(played_coverage(f, p, &rushers), p[0]) << dk.n << " play " << i + 1;
            EXPECT_GE(rushers, 3) << dk.n << " play " << i + 1;
            EXPECT_LE(rushers, 7) << dk.n << " play " << i + 1;
            (is_zone(p[0]) ? zone : man) = true;
        }
        // This package is held to zones 6 to 8, so it cannot meet the demand for both families
        // made of the others.
        if (k == 6) {  // against the desperation pass: deep zones, nobody sent
            for (int i = 0; i < dk.np; i++) {
                EXPECT_GE(dk.p[i][0], 6) << dk.n;
                EXPECT_LE(dk.p[i][0], 8) << dk.n;
                EXPECT_LT(dk.p[i][2], 10) << dk.n;
            }
        } else {
            EXPECT_TRUE(zone && man) << dk.n << " offers both coverage families";
        }
    }
}

// The default playbooks send each package against the receiver counts of its mask; man
// coverage needs a defensive back for every wide receiver it may meet.
TEST_F(ShippedData, DefaultPlaybooksMeetReceiversWithEnoughBacks) {
    struct Use {
        int pkg, mask;
    };
    const Use uses[] = {{0, 0xcf}, {1, 0xd8}, {2, 0xf0}, {3, 0xcf}, {3, 0xcc}, {4, 0xd8},
                        {5, 0xf0}, {7, 0xc2}, {7, 0xcf}, {0, 0xd8}, {1, 0xf0}, {0, 0xc7},
                        {1, 0xdc}, {2, 0xf0}, {0, 0xc3}, {1, 0xc6}, {2, 0xf8}, {8, 0xff}};
    for (const Use& u : uses) {
        // Bit w of the mask stands for w receivers, and the rising loop keeps the highest. Mask
        // 0xd8 has bits 3 and 4 set, giving 4. Bits 6 and 7 are not looked at.
        int most = 0;
        for (int w = 0; w <= 5; w++)
            if (u.mask & (1 << w)) most = w;
        // A mask that reaches five receivers needs five backs from the first two groups, while the
        // front test caps them at six.
        EXPECT_GE(def(u.pkg).f[0] + def(u.pkg).f[1], most) << def(u.pkg).n;
    }
}

}  // namespace
