// Coaching options files: save and load round trips, a file saved before a roster change,
// another team's file, every refused file and file name, truncated files, failed saves, the
// load/save screen, and a fuzz run of the reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/playergen.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "base/savefile.h"
#include "football/base/playfile.h"
#include "football/base/statlines.h"
#include "football/home/prefs.h"
#include "support/fixtures.h"
#include "support/scratch.h"

namespace {

using Bytes = std::vector<byte>;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector and no
// error, so the tests also check sizes or existence where a missing file could pass unnoticed.
Bytes slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
void spit(const std::string& path, const Bytes& b) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
// Writes v low byte first and needs at + 1 to be inside b. Negative numbers go in as two's
// complement: -9 becomes 0xf7 0xff. 60000 becomes 0x60 0xea, which the roster count check is
// expected to report as 60000, not as a negative number.
void put16(Bytes& b, std::size_t at, int v) {
    b[at] = static_cast<byte>(v & 0xff);
    b[at + 1] = static_cast<byte>((v >> 8) & 0xff);
}

// Everything a load may change: the team record and its players' specialties.
struct Image {
    tmtype team;
    std::vector<byte> specs;  // by player slot, the whole table
};
// The record is copied with memcpy, padding included, because same_team compares raw bytes and a
// plain assignment need not copy padding. Specialties are taken for the whole player table, not
// just for team t, so a load that touches somebody else's player also shows up.
Image snap(int t) {
    Image im;
    std::memcpy(&im.team, &TEAMS[t], sizeof im.team);
    for (int p = 0; p < NPLAYERS + 65; p++) im.specs.push_back(PLAYERS[p].spec);
    return im;
}
// Puts back only what snap took. NPS and the other player fields are not part of an Image, so this
// suits tests in which the roster keeps the same players and at most their order changes.
void restore(int t, const Image& im) {
    std::memcpy(&TEAMS[t], &im.team, sizeof im.team);
    for (int p = 0; p < NPLAYERS + 65; p++) PLAYERS[p].spec = im.specs[static_cast<std::size_t>(p)];
}
bool same_team(const tmtype& a, const tmtype& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Bytes [from, to) of two team records are equal.
bool same_span(const tmtype& a, const tmtype& b, std::size_t from, std::size_t to) {
    // Works on byte offsets, so one call can cover several neighbouring fields of the record; from
    // must not be greater than to.
    return std::memcmp(reinterpret_cast<const byte*>(&a) + from, reinterpret_cast<const byte*>(&b) + from,
                       to - from) == 0;
}

// Byte offsets that mark the ends of the file's blocks inside tmtype. They rely on the order in
// which the record declares its fields: moving a field into or out of a span changes what the
// tests compare. B6_END stops at 155 bytes of playrp, just before playrp[5][25] (5 * 26 + 25 =
// 155), which the file does not carry. B7_END adds 312 bytes for one side's playbooks: 6 rows of
// 26 shorts.
constexpr std::size_t LEVEL = offsetof(tmtype, level), BU = offsetof(tmtype, bu),
                      BU_END = offsetof(tmtype, bu) + 5, TRAIN = offsetof(tmtype, train),
                      OLDRP = offsetof(tmtype, oldrp), PLAYRP = offsetof(tmtype, playrp),
                      B6_END = offsetof(tmtype, playrp) + 155, PLAYBK = offsetof(tmtype, playbk),
                      B7_END = offsetof(tmtype, dplaybk) + 312, RET = offsetof(tmtype, ret),
                      DKEY = offsetof(tmtype, dkey1), B9_END = offsetof(tmtype, dkey2) + 2;

class OptionsFile : public InScratchDir {
protected:
    void SetUp() override {
        InScratchDir::SetUp();
        tiny_league(3, 200, 20);
        fixed_norms();
        test_names();
        YEAR = 1;
        SWEEK = 1;
        STR_SEP = 0;
        MODE = 1;
        mem_reset();
        con_start();
        // A negative count switches the simulated write failure off, so each test starts with
        // saves that work.
        save_fault_after(-1);
        register_player_lists();
        short counts[16];
        std::memcpy(counts, PSNEED, sizeof counts);
        counts[POS_TB] = 3;
        // The first player slots lie 65 apart (1, 66, 131), the most players a roster may hold, so
        // the three teams never share a player. All the rosters must be filled before the
        // randomize loop below, which draws keyed opponents from the next team's roster.
        stock_roster(0, 1, counts);
        stock_roster(1, 66, counts);
        stock_roster(2, 131, counts);
        std::strcpy(TEAMS[0].name, "Rivertown");
        std::strcpy(TEAMS[1].name, "Hillcrest");
        // A fixed seed makes the drawn settings the same on each run, so a failure can be
        // repeated.
        srnd(77);
        for (int t = 0; t < 3; t++) {
            TEAMS[t].oldrp = static_cast<byte>(40 + t);
            randomize(t, false);
        }
    }
    // The fault is cleared here as well, because a failed ASSERT leaves a test early and could
    // otherwise leave it armed for the next one.
    void TearDown() override {
        save_fault_after(-1);
        InScratchDir::TearDown();
    }

    // Every setting the file carries drawn anew (valid where the reader checks), the tier
    // (ones part of level) and the recruiting prestige left alone. own: playbooks may use
    // the team's own packages, else only the built-in ones.
    static void randomize(int t, bool own = true) {
        tmtype& tm = TEAMS[t];
        // The tier has to be read before the fill below, which overwrites level along with the
        // fields up to the end of bu.
        const int tier = packed_ones(tm.level);
        auto fill = [](byte* p, std::size_t n) {
            for (std::size_t i = 0; i < n; i++) p[i] = static_cast<byte>(R() % 256);
        };
        // The argument bounds only the ones part; hundreds and tens are drawn from 0 to 4. So
        // pk(10) gives ones of 0 to 9, and pk(8) gives 0 to 7.
        auto pk = [](int hund_ones_max) { return static_cast<byte>(packed(R() % 5, R() % 5, R() % hund_ones_max)); };
        fill(&tm.level, BU_END - LEVEL);
        tm.level = static_cast<byte>(packed(R() % 5, R() % 5, tier));
        // The ones part is the formation, and the reader refuses numbers outside 1 to 6 on offense
        // and 1 to 5 on defense. The random byte left by the fill must therefore be replaced, or
        // the saved file might not load.
        tm.off = static_cast<byte>(packed(R() % 5, R() % 5, 1 + R() % 6));
        tm.def = static_cast<byte>(packed(R() % 5, R() % 5, 1 + R() % 5));
        tm.zone = pk(10);
        tm.coach = pk(8);
        // oldrp lies inside the span from train to playrp, so the fill would wipe it out; it is
        // set aside and put back. The fill stops before the last byte of playrp, which thus stays
        // the same through every draw. That lets the round-trip test compare whole records
        // although the file leaves the byte out.
        const byte keep = tm.oldrp;
        fill(tm.train, B6_END - TRAIN);
        tm.oldrp = keep;
        // Package numbers below B belong to teams, team t owning TEAM_PKGS * t up to but not
        // including TEAM_PKGS * (t + 1). The built-in packages start at B, with offense and
        // defense each counted from there.
        const int B = TEAM_PKGS * NTEAMS;
        for (int s = 0; s < 6; s++) {
            // Element 0 of a row is the number of packages in use, here 1 to 25, but the loop
            // below fills all 25 slots whatever the count. Slot 1 is therefore always in use,
            // which the tests that damage a single package depend on.
            tm.playbk[s][0] = static_cast<short>(1 + R() % 25);
            tm.dplaybk[s][0] = static_cast<short>(1 + R() % 25);
            for (int k = 1; k < 26; k++) {
                tm.playbk[s][k] = static_cast<short>(own && R() % 2 ? TEAM_PKGS * t + R() % TEAM_PKGS : B + R() % OFF_BUILTIN);
                tm.dplaybk[s][k] = static_cast<short>(own && R() % 2 ? TEAM_PKGS * t + R() % TEAM_PKGS : B + R() % DEF_BUILTIN);
            }
        }
        // About one returner in four is -1, for nobody; the others come from the team's own
        // roster. Entry 0 of a roster is the count, so the draw starts at entry 1.
        for (short& r : tm.ret) r = static_cast<short>(R() % 4 == 0 ? -1 : tm.roster[1 + R() % tm.roster[0]]);
        const int o = (t + 1) % 3;
        // The keys name players of an opponent, so they are drawn from the next team. Half the
        // time key is one of the special values -1 to -3 instead; -4 is already refused by the
        // reader.
        tm.key = static_cast<short>(R() % 2 ? -1 - R() % 3 : TEAMS[o].roster[1 + R() % TEAMS[o].roster[0]]);
        tm.dkey1 = static_cast<short>(TEAMS[o].roster[1 + R() % TEAMS[o].roster[0]]);
        tm.dkey2 = static_cast<short>(R() % 2 ? -1 : TEAMS[o].roster[1 + R() % TEAMS[o].roster[0]]);
        for (int k = 1; k <= tm.roster[0]; k++) PLAYERS[tm.roster[k]].spec = static_cast<byte>(R() % 64);
    }
    // A new depth chart: the two quarterbacks and the first and third receivers change places.
    static void shuffle_depth(int t) {
        tmtype& tm = TEAMS[t];
        // Both swaps stay within one position, so the roster remains sorted by position and NPS
        // remains right without a call to plsort.
        std::swap(tm.roster[ppos(t, POS_QB, 1)], tm.roster[ppos(t, POS_QB, 2)]);
        std::swap(tm.roster[ppos(t, POS_WR, 1)], tm.roster[ppos(t, POS_WR, 3)]);
    }
    // Header 2; roster 132 (the count and 65 entries as shorts); one specialty byte for each
    // listed player; 323 from level to the end of bu; 421 from train through most of playrp; 624
    // for both sides' playbooks; 8 for three returners and key; 4 for the two keyed linemen. That
    // is 1514 bytes plus the roster count.
    static std::size_t file_size(int t) { return 2 + 132 + TEAMS[t].roster[0] + 323 + 421 + 624 + 8 + 4; }

    // Checks that nobody is listed twice, that no listed player has the negative fname of a cut
    // one, that positions run in order and that NPS agrees with a fresh count. The bound is an
    // ASSERT because p indexes seen next. A failed ASSERT leaves only this helper, not the calling
    // test.
    static void expect_roster_sound(int t) {
        const tmtype& tm = TEAMS[t];
        std::vector<bool> seen(static_cast<std::size_t>(NPLAYERS + 65));
        for (int k = 1; k <= tm.roster[0]; k++) {
            const int p = tm.roster[k];
            ASSERT_LT(p, NPLAYERS + 65);
            EXPECT_FALSE(seen[static_cast<std::size_t>(p)]) << "player " << p << " listed twice";
            seen[static_cast<std::size_t>(p)] = true;
            EXPECT_GE(PLAYERS[p].fname, 0);
            if (k > 1) {
                EXPECT_LE(PLAYERS[tm.roster[k - 1]].pos, PLAYERS[p].pos);
            }
        }
        for (int i = 0; i < NPOS; i++) EXPECT_EQ(NPS[t][i], npos(t, i));
    }
    // The counts are checked with ASSERT before they bound the loops, since a count over 25 would
    // run past the row. Slots beyond the count are not looked at: they may hold anything, as the
    // game side is given only the counted ones.
    static void expect_books_sound(int t) {
        const tmtype& tm = TEAMS[t];
        const int B = TEAM_PKGS * NTEAMS;
        for (int s = 0; s < 6; s++) {
            ASSERT_GE(tm.playbk[s][0], 0);
            ASSERT_LE(tm.playbk[s][0], 25);
            ASSERT_GE(tm.dplaybk[s][0], 0);
            ASSERT_LE(tm.dplaybk[s][0], 25);
            for (int k = 1; k <= tm.playbk[s][0]; k++) {
                const int e = tm.playbk[s][k];
                EXPECT_TRUE((e >= TEAM_PKGS * t && e < TEAM_PKGS * (t + 1)) || (e >= B && e < B + OFF_BUILTIN)) << e;
            }
            for (int k = 1; k <= tm.dplaybk[s][0]; k++) {
                const int e = tm.dplaybk[s][k];
                EXPECT_TRUE((e >= TEAM_PKGS * t && e < TEAM_PKGS * (t + 1)) || (e >= B && e < B + DEF_BUILTIN)) << e;
            }
        }
    }
    static int load(int t, const char* path, std::string* why = nullptr) {
        char buf[200];
        const int r = load_options(t, path, buf, sizeof buf);
        if (why) *why = buf;
        return r;
    }
};

// ---- round trips ----

TEST_F(OptionsFile, SaveThenLoadRestoresEverySettingByteForByte) {
    randomize(0);
    ASSERT_TRUE(save_options(0, "mine.opt"));
    EXPECT_EQ(slurp("mine.opt").size(), file_size(0));
    const Image saved = snap(0);
    for (int round = 0; round < 3; round++) {
        randomize(0);
        shuffle_depth(0);
        // Makes sure the settings really differ before the load, so that the equality below can
        // come only from the file.
        ASSERT_FALSE(same_team(saved.team, TEAMS[0]));
        std::string why;
        ASSERT_EQ(load(0, "mine.opt", &why), OPT_LOADED) << why;
        EXPECT_EQ(why, "");
        EXPECT_TRUE(same_team(saved.team, TEAMS[0]));
        EXPECT_EQ(saved.specs, snap(0).specs);
        expect_roster_sound(0);
    }
    // Saved again, the file is the same file.
    ASSERT_TRUE(save_options(0, "again.opt"));
    EXPECT_EQ(slurp("mine.opt"), slurp("again.opt"));
    EXPECT_FALSE(std::filesystem::exists("mine.opt.tmp"));
}

TEST_F(OptionsFile, TheFileIsLaidOutBlockByBlock) {
    randomize(0);
    ASSERT_TRUE(save_options(0, "mine.opt"));
    const Bytes f = slurp("mine.opt");
    const tmtype& tm = TEAMS[0];
    const std::size_t n = tm.roster[0];
    ASSERT_EQ(f.size(), file_size(0));
    EXPECT_EQ(f[0], 43);
    EXPECT_EQ(f[1], 2);
    EXPECT_EQ(std::memcmp(&f[2], tm.roster, 132), 0);
    // Specialties are stored in roster order: byte 134 + k belongs to roster entry k + 1, because
    // entry 0 holds the count.
    for (std::size_t k = 0; k < n; k++) EXPECT_EQ(f[134 + k], PLAYERS[tm.roster[k + 1]].spec);
    std::size_t at = 134 + n;
    EXPECT_EQ(std::memcmp(&f[at], &tm.level, 323), 0);
    at += 323;
    EXPECT_EQ(std::memcmp(&f[at], tm.train, 421), 0);
    at += 421;
    EXPECT_EQ(std::memcmp(&f[at], tm.playbk, 624), 0);
    at += 624;
    EXPECT_EQ(std::memcmp(&f[at], tm.ret, 8), 0);
    EXPECT_EQ(std::memcmp(&f[at + 8], &tm.dkey1, 4), 0);
}

TEST_F(OptionsFile, FileSavedBeforeARosterChangeKeepsPlayerSettings) {
    for (int change = 0; change < 2; change++) {
        SCOPED_TRACE(change == 0 ? "a player cut" : "a player added");
        randomize(0);
        ASSERT_TRUE(save_options(0, "mine.opt"));
        const Image file = snap(0);
        // The second pass adds a player to the roster already shortened by the first. That does no
        // harm, since each pass saves its own file and takes its own snapshots.
        if (change == 0) cutplr(0, ppos(0, POS_WR, 2));
        else add_player(0, 190, POS_CB, 19, 50, 200);
        plsort(0);
        randomize(0);
        shuffle_depth(0);
        const Image now = snap(0);
        std::string why;
        ASSERT_EQ(load(0, "mine.opt", &why), OPT_LOADED_OTHER) << why;
        const tmtype& t = TEAMS[0];
        // Kept: the roster and its order, bench use, returners, keys, specialties.
        EXPECT_EQ(std::memcmp(t.roster, now.team.roster, sizeof t.roster), 0);
        EXPECT_TRUE(same_span(t, now.team, BU, BU_END));
        EXPECT_TRUE(same_span(t, now.team, RET, B9_END));
        EXPECT_EQ(snap(0).specs, now.specs);
        // Taken over: all other settings and the playbooks (the tier and prestige stay).
        EXPECT_TRUE(same_span(t, file.team, LEVEL, BU));
        EXPECT_TRUE(same_span(t, file.team, TRAIN, OLDRP));
        EXPECT_TRUE(same_span(t, file.team, OLDRP + 1, B6_END));
        EXPECT_EQ(t.playrp[5][25], now.team.playrp[5][25]);  // the byte the file leaves out
        EXPECT_TRUE(same_span(t, file.team, PLAYBK, B7_END));
        expect_roster_sound(0);
    }
}

TEST_F(OptionsFile, AnotherTeamsFileKeepsTierAndPrestige) {
    randomize(0, false);  // built-in packages only: usable by any team
    ASSERT_TRUE(save_options(0, "shared.opt"));
    // Tens and hundreds start at 0 and the ones part at 3, so the checks below can tell which
    // parts of level came from the file and which stayed.
    TEAMS[1].level = static_cast<byte>(packed(0, 0, 3));
    TEAMS[1].oldrp = 77;
    std::string why;
    ASSERT_EQ(load(1, "shared.opt", &why), OPT_LOADED_OTHER) << why;
    EXPECT_EQ(packed_ones(TEAMS[1].level), 3);
    EXPECT_EQ(packed_tens(TEAMS[1].level), packed_tens(TEAMS[0].level));
    EXPECT_EQ(packed_hund(TEAMS[1].level), packed_hund(TEAMS[0].level));
    EXPECT_EQ(TEAMS[1].oldrp, 77);
    EXPECT_EQ(TEAMS[1].off, TEAMS[0].off);
    EXPECT_EQ(std::memcmp(TEAMS[1].playbk, TEAMS[0].playbk, 624), 0);

    // A file whose playbooks use the first team's own packages is no use to the second.
    randomize(0, true);
    // The random draw could happen to use built-in packages only. Slot 1 is always counted, and
    // number 7 lies in the first team's range, so the second team is sure to meet a package it may
    // not use.
    TEAMS[0].playbk[2][1] = TEAM_PKGS * 0 + 7;
    ASSERT_TRUE(save_options(0, "own.opt"));
    const Image before = snap(1);
    EXPECT_EQ(load(1, "own.opt", &why), OPT_BAD_VALUE);
    EXPECT_NE(why.find("package"), std::string::npos) << why;
    EXPECT_TRUE(same_team(before.team, TEAMS[1]));
}

TEST_F(OptionsFile, PlayerListedTwiceIsNotTheSameRoster) {
    randomize(0);
    ASSERT_TRUE(save_options(0, "mine.opt"));
    Bytes f = slurp("mine.opt");
    // Entry 2 sits at byte 2 + 2 * 2 = 6, after the header and the count. The count still matches,
    // so comparing counts alone would take this for the same roster and bring a duplicate into the
    // team.
    put16(f, 2 + 2 * 2, TEAMS[0].roster[1]);  // roster entry 2 repeats entry 1: same count
    spit("twice.opt", f);
    randomize(0);
    const Image now = snap(0);
    std::string why;
    ASSERT_EQ(load(0, "twice.opt", &why), OPT_LOADED_OTHER) << why;
    EXPECT_EQ(std::memcmp(TEAMS[0].roster, now.team.roster, sizeof now.team.roster), 0);
    expect_roster_sound(0);
}

// ---- refused files ----

TEST_F(OptionsFile, RefusedFilesChangeNothing) {
    randomize(0);
    ASSERT_TRUE(save_options(0, "mine.opt"));
    const Bytes good = slurp("mine.opt");
    const std::size_t n = TEAMS[0].roster[0];
    const std::size_t b5 = 134 + n, b7 = b5 + 323 + 421, b8 = b7 + 624;
    const int B = TEAM_PKGS * NTEAMS;
    // Offset of slot k in row s for offense (side 0) or defense (side 1). For example, book(1, 4,
    // 1) is b7 + 312 + (4 * 26 + 1) * 2 = b7 + 522.
    auto book = [&](int side, int s, int k) { return b7 + static_cast<std::size_t>(side * 312 + (s * 26 + k) * 2); };
    struct Case {
        const char* what;
        std::size_t at;  // where the mutation goes (SIZE_MAX: the file is cut to `value` bytes)
        int value;
        bool word;       // a short, else a byte
        int code;
        const char* why;  // part of the reason given
    };
    // The largest size_t can never be an offset in the file, so it marks the rows that shorten the
    // file instead of changing a value.
    const std::size_t CUT = static_cast<std::size_t>(-1);
    // Each row spoils one thing in a file that is otherwise good, mostly by the smallest step over
    // a limit: 66 players, formation 7, 26 packages, the first number after the built-ins. The
    // expected text "package 114" also pins TEAM_PKGS to 55, since 55 * 2 + 4 = 114.
    const Case cases[] = {
        {"empty file", CUT, 0, false, OPT_NOT_OPTIONS, ""},
        {"kind byte", 0, 42, false, OPT_NOT_OPTIONS, ""},
        {"sport byte", 1, 1, false, OPT_WRONG_SPORT, ""},
        {"no sport byte", CUT, 1, false, OPT_WRONG_SPORT, ""},
        {"roster count", 2, 66, true, OPT_BAD_VALUE, "roster count 66"},
        {"roster count huge", 2, 60000, true, OPT_BAD_VALUE, "roster count 60000"},
        {"offensive formation 0", b5 + 1, packed(1, 1, 0), false, OPT_BAD_VALUE, "offensive formation 0"},
        {"offensive formation 7", b5 + 1, packed(1, 1, 7), false, OPT_BAD_VALUE, "offensive formation 7"},
        {"defensive formation 0", b5 + 2, packed(1, 1, 0), false, OPT_BAD_VALUE, "defensive formation 0"},
        {"defensive formation 6", b5 + 2, packed(1, 1, 6), false, OPT_BAD_VALUE, "defensive formation 6"},
        {"playbook count 26", book(0, 3, 0), 26, true, OPT_BAD_VALUE, "holds 26 packages"},
        {"playbook count -1", book(0, 0, 0), -1, true, OPT_BAD_VALUE, "holds -1 packages"},
        {"another team's package", book(0, 1, 1), TEAM_PKGS * 2 + 4, true, OPT_BAD_VALUE, "package 114"},
        {"past the built-ins", book(0, 5, 1), B + OFF_BUILTIN, true, OPT_BAD_VALUE, "package"},
        {"negative package", book(0, 2, 1), -3, true, OPT_BAD_VALUE, "package -3"},
        {"defensive past the built-ins", book(1, 4, 1), B + DEF_BUILTIN, true, OPT_BAD_VALUE, "defensive playbook"},
        {"defensive count 30", book(1, 0, 0), 30, true, OPT_BAD_VALUE, "defensive playbook"},
        {"punt returner", b8, 30000, true, OPT_BAD_VALUE, "returner 1"},
        {"kickoff returner", b8 + 4, -2, true, OPT_BAD_VALUE, "returner 3"},
        {"cornerback key", b8 + 6, -4, true, OPT_BAD_VALUE, "cornerback key -4"},
        {"cornerback key player", b8 + 6, 20000, true, OPT_BAD_VALUE, "cornerback key 20000"},
        {"keyed lineman", b8 + 8, -7, true, OPT_BAD_VALUE, "keyed lineman -7"},
        {"second keyed lineman", b8 + 10, NPLAYERS + 65, true, OPT_BAD_VALUE, "keyed lineman"},
    };
    // The team is drawn anew after the save, so a refused file that was partly applied would show
    // as a difference from before.
    randomize(0);
    const Image before = snap(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes f = good;
        if (c.at == CUT) f.resize(static_cast<std::size_t>(c.value));
        else if (c.word) put16(f, c.at, c.value);
        else f[c.at] = static_cast<byte>(c.value);
        spit("bad.opt", f);
        std::string why;
        EXPECT_EQ(load(0, "bad.opt", &why), c.code);
        // An empty c.why is found in every string, so the rows that give none check only the code.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_TRUE(same_team(before.team, TEAMS[0]));
        EXPECT_EQ(before.specs, snap(0).specs);
    }
    // A count past 25 in an unused slot of a playbook row is never read as a package.
    Bytes f = good;
    put16(f, book(0, 0, 25), -9);
    put16(f, book(0, 0, 0), 3);
    spit("ok.opt", f);
    EXPECT_EQ(load(0, "ok.opt"), OPT_LOADED);
    EXPECT_EQ(load(0, "missing.opt"), OPT_CANNOT_READ);
}

TEST_F(OptionsFile, TruncatedFileTakesOnlyTheWholeBlocks) {
    randomize(0);
    ASSERT_TRUE(save_options(0, "mine.opt"));
    const Bytes good = slurp("mine.opt");
    const Image file = snap(0);
    randomize(0);
    shuffle_depth(0);
    const Image before = snap(0);
    const std::size_t n = TEAMS[0].roster[0];
    // Each block ends at: roster, specialties, level..bu, train..playrp, playbooks, ret+key, dkeys.
    const std::size_t ends[7] = {134, 134 + n, 134 + n + 323, 134 + n + 744, 134 + n + 1368, 134 + n + 1376, 134 + n + 1380};
    for (std::size_t L = 0; L <= good.size(); L++) {
        SCOPED_TRACE("length " + std::to_string(L));
        // A load changes the team, so each length has to start again from the same state.
        restore(0, before);
        Bytes cut(good.begin(), good.begin() + static_cast<long>(L));  // exactly L bytes on the heap
        char why[200];
        // The in-memory reader gets a buffer of exactly L bytes, which lets a memory checker
        // notice a read even one byte past the end.
        const int r = load_options_data(0, cut.data(), cut.size(), why, sizeof why);
        if (L < 2) {
            EXPECT_EQ(r, L == 0 ? OPT_NOT_OPTIONS : OPT_WRONG_SPORT);
            EXPECT_TRUE(same_team(before.team, TEAMS[0]));
            continue;
        }
        EXPECT_EQ(r, OPT_LOADED);
        // Every shortened file that still loads must give a reason; only the full length leaves
        // the text empty.
        EXPECT_EQ(L == good.size(), why[0] == '\0') << why;
        const tmtype& t = TEAMS[0];
        // A block counts only if all of it is there. With 134 bytes the file's roster order is
        // taken but the specialties stay as they were; with 134 + n both are taken.
        const tmtype& want_roster = L >= ends[0] ? file.team : before.team;
        EXPECT_EQ(std::memcmp(t.roster, want_roster.roster, sizeof t.roster), 0);
        for (int k = 1; k <= t.roster[0]; k++) {
            const std::size_t p = t.roster[k];
            // Specialties are looked up by player, not by place, because the load may have just
            // reordered the roster.
            EXPECT_EQ(PLAYERS[p].spec, (L >= ends[1] ? file : before).specs[p]);
        }
        EXPECT_TRUE(same_span(t, (L >= ends[2] ? file : before).team, LEVEL, BU_END));
        EXPECT_TRUE(same_span(t, (L >= ends[3] ? file : before).team, TRAIN, B6_END));
        EXPECT_TRUE(same_span(t, (L >= ends[4] ? file : before).team, PLAYBK, B7_END));
        // The returners and key form one block: at 134 + n + 1374 bytes all three returners are
        // present, but key is missing, so neither is taken.
        EXPECT_TRUE(same_span(t, (L >= ends[5] ? file : before).team, RET, DKEY));
        EXPECT_TRUE(same_span(t, (L >= ends[6] ? file : before).team, DKEY, B9_END));
        (void)PLAYRP;
    }
}

// ---- saving ----

TEST_F(OptionsFile, FailedSaveKeepsTheEarlierFile) {
    randomize(0);
    ASSERT_TRUE(save_options(0, "mine.opt"));
    const Bytes earlier = slurp("mine.opt");
    randomize(0);
    // All of these lie below the smallest possible file size of 1514, and 133 is one short of the
    // roster block's end.
    for (long k : {0L, 1L, 133L, 500L, 1500L}) {
        SCOPED_TRACE(k);
        save_fault_after(k);
        EXPECT_FALSE(save_options(0, "mine.opt"));
        save_fault_after(-1);
        EXPECT_EQ(slurp("mine.opt"), earlier);
        EXPECT_FALSE(std::filesystem::exists("mine.opt.tmp"));
    }
    EXPECT_TRUE(save_options(0, "mine.opt"));
    // The new file differs from the earlier one, which shows that the failed saves had something
    // different to write.
    EXPECT_NE(slurp("mine.opt"), earlier);
}

// ---- file names ----

TEST_F(OptionsFile, FileNames) {
    struct Case {
        const char* name;
        const char* why;  // null: accepted; else part of the reason
    };
    // Where a name breaks several rules, the reason expected is the one reported first: "../x" is
    // refused for its characters, not its periods. The program's own file names are matched whole
    // and without regard to case, so "Plays" is refused but "plays2" is accepted, and "yearly.sts"
    // passes because no digits follow "year".
    const Case cases[] = {
        {"mine", nullptr}, {"my-set.opt", nullptr}, {"A_1.o", nullptr}, {"Zz9-_.abc", nullptr},
        {"/x", "letters"}, {"../x", "letters"}, {"a/b.c", "letters"}, {"..", "two periods"},
        {"a.b.c", "two periods"}, {".opt", "no name"}, {"mine.", "no extension"}, {"a b", "letters"},
        {"a\\b", "letters"}, {"x~", "letters"}, {"toolongname", "base too long"}, {"mine.opts", "extension too long"},
        {"abcdefghijklm", "too long"}, {"tolvar.dat", "own files"}, {"TOLVAR.DAT", "own files"},
        {"teaminfo.dat", "own files"}, {"teaminfo.txt", "own files"}, {"datafile", "own files"},
        {"usrplays", "own files"}, {"plays", "own files"}, {"Plays", "own files"}, {"namefile", "own files"},
        {"champs.txt", "own files"}, {"cawards.txt", "own files"}, {"pawards.txt", "own files"},
        {"fame.txt", "own files"}, {"playlog.txt", "own files"}, {"grads", "own files"}, {"savegrad", "own files"},
        {"year0003.sts", "own files"}, {"year2027.RIV", "own files"}, {"sched.004", "own files"},
        {"yearly.sts", nullptr}, {"plays2", nullptr}, {"", "No filename"},
    };
    for (const Case& c : cases) {
        const char* why = optname_fault(c.name);
        if (!c.why) {
            EXPECT_EQ(why, nullptr) << c.name << ": " << why;
        } else {
            // This has to be an ASSERT: building a std::string from a null pointer on the next
            // line would be undefined.
            ASSERT_NE(why, nullptr) << c.name;
            EXPECT_NE(std::string(why).find(c.why), std::string::npos) << c.name << ": " << why;
        }
    }
}

// ---- the load/save screen ----

class OptionsScreen : public OptionsFile {
protected:
    // Load (2) or save (3) under a typed name.
    static void ask(int item, const char* name) {
        mem_keys({item});
        mem_text(name);
        mem_keys({10});
    }
};

TEST_F(OptionsScreen, UnsafeNamesAreRefusedWithTheReason) {
    const char* names[] = {"../tvprobe", "tolvar.dat", "a.b.c", "sched.001", "/tmp/tvprobe"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        for (int item : {'2', '3'}) {
            mem_reset();
            ask(item, name);
            // The key script ends with the file name, so the exception means the screen is waiting
            // for a key. Its text is still there to be read.
            EXPECT_THROW(fcoach(0, 1), ScriptExhausted);  // waiting after the reason
            EXPECT_NE(mem_row(0).find("Filename"), std::string::npos) << mem_row(0);
            EXPECT_TRUE(mem_contains("Press any key"));
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir()));
    EXPECT_FALSE(std::filesystem::exists(dir().parent_path() / "tvprobe"));
}

TEST_F(OptionsScreen, SaveAsksBeforeOverwriting) {
    randomize(0);
    ask('3', "mine");
    fcoach(0, 1);
    EXPECT_EQ(mem_keys_left(), 0);
    const Bytes first = slurp("mine");
    ASSERT_EQ(first.size(), file_size(0));

    // New settings make the two possible outcomes distinguishable: No must leave the first bytes,
    // Yes must change them.
    randomize(0);
    mem_reset();
    ask('3', "mine");
    mem_keys({'2'});  // No
    fcoach(0, 1);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_TRUE(mem_contains("mine exists.  Overwrite?"));
    EXPECT_EQ(slurp("mine"), first);

    mem_reset();
    ask('3', "mine");
    mem_keys({'1'});  // Yes
    fcoach(0, 1);
    EXPECT_NE(slurp("mine"), first);
    EXPECT_EQ(slurp("mine").size(), file_size(0));
}

TEST_F(OptionsScreen, SaveThatFailsSaysSo) {
    ask('3', "mine");
    fcoach(0, 1);
    const Bytes first = slurp("mine");
    randomize(0);
    mem_reset();
    ask('3', "mine");
    mem_keys({'1'});
    // Armed only now, because the first save above had to succeed to leave an earlier file behind.
    save_fault_after(100);
    EXPECT_THROW(fcoach(0, 1), ScriptExhausted);
    save_fault_after(-1);
    EXPECT_EQ(mem_row(0), "Cannot write file \"mine\"");
    EXPECT_EQ(mem_row(1), "The earlier file was kept");
    EXPECT_EQ(slurp("mine"), first);
}

TEST_F(OptionsScreen, LoadMessages) {
    randomize(0);
    ASSERT_TRUE(save_options(0, "good"));
    Bytes f = slurp("good");
    f[0] = 7;
    spit("notopt", f);
    // The header bytes are put back one after the other, so each file has just one fault and
    // reaches the check it is meant for.
    f[0] = 43;
    f[1] = 9;
    spit("sport", f);
    f[1] = 2;
    put16(f, 2, 90);
    spit("count", f);
    struct Case {
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {"nofile", "Cannot read file \"nofile\""},
        {"notopt", "File is not a coaching options file"},
        {"sport", "Options file is from the wrong sport"},
        {"count", "Options file not loaded: roster count 90 (at most 65)"},
    };
    randomize(0);
    const Image before = snap(0);
    for (const Case& c : cases) {
        mem_reset();
        ask('2', c.name);
        EXPECT_THROW(fcoach(0, 1), ScriptExhausted);
        EXPECT_EQ(mem_row(0), c.line);
        EXPECT_TRUE(same_team(before.team, TEAMS[0]));
    }
    // A good file loads without a word.
    mem_reset();
    ask('2', "good");
    fcoach(0, 1);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_FALSE(same_team(before.team, TEAMS[0]));
    // After a roster change it says what it leaves out.
    cutplr(0, 3);
    mem_reset();
    ask('2', "good");
    EXPECT_THROW(fcoach(0, 1), ScriptExhausted);
    EXPECT_EQ(mem_row(0), "Players are different; ignoring roster order and depth charts");
}

TEST_F(OptionsScreen, AutoCoachAsksFirst) {
    const Image before = snap(0);
    mem_keys({'4', '2'});  // Auto-Coach, No
    fcoach(0, 1);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_TRUE(mem_contains("This will erase all coaching settings that you have entered.  Continue?"));
    EXPECT_TRUE(same_team(before.team, TEAMS[0]));
}

// ---- the reader under random and damaged files ----

// TORVANE_FUZZ_RUNS sets the number of inputs (a few thousand by default; `make fuzz` runs
// many more under the sanitizers).
TEST_F(OptionsFile, FuzzedFilesNeverHurt) {
    // Text that atol cannot read gives 0 runs, and the two counts checked at the end then fail
    // instead of passing an empty run.
    long runs = 3000;
    if (const char* e = std::getenv("TORVANE_FUZZ_RUNS")) runs = std::atol(e);
    randomize(0);
    ASSERT_TRUE(save_options(0, "seed.opt"));
    const Bytes seed = slurp("seed.opt");
    // Built-in packages only: the first team would refuse any package owned by the second, and the
    // undamaged parts of this file should be loadable.
    randomize(1, false);
    ASSERT_TRUE(save_options(1, "other.opt"));
    const Bytes other = slurp("other.opt");
    randomize(0);
    const Image before = snap(0);
    // Seeding again just before the loop gives the same inputs on each run, so the input number in
    // a failure message can be found again.
    srnd(2027);
    int loaded = 0, refused = 0;
    for (long i = 0; i < runs; i++) {
        Bytes f;
        switch (R() % 4) {
        case 0: {  // random bytes behind a good header
            // Lengths run from 0 to OPT_MAX_SIZE + 39, so some inputs are longer than any valid
            // file. Those under two bytes have no room for the header and stay without one.
            f.resize(static_cast<std::size_t>(R() % (OPT_MAX_SIZE + 40)));
            for (byte& b : f) b = static_cast<byte>(R() % 256);
            if (f.size() > 1) {
                f[0] = 43;
                f[1] = 2;
            }
            break;
        }
        case 3:  // the other team's file, damaged
            f = other;
            [[fallthrough]];
        default: {  // the team's own file with a few bytes changed, maybe cut or lengthened
            // f is empty here unless case 3 has just filled it, so cases 1 and 2 start from the
            // team's own file. That makes about half of all inputs.
            if (f.empty()) f = seed;
            const int flips = 1 + R() % 8;
            for (int k = 0; k < flips; k++) {
                const std::size_t at = static_cast<std::size_t>(R() % static_cast<int>(f.size()));
                // About a third of the changes write 0xff or 0, which reach limits such as -1 and
                // 0 much more often than random bytes would.
                f[at] = static_cast<byte>(R() % 3 == 0 ? (R() % 2 ? 0xff : 0) : R() % 256);
            }
            // About one input in three is cut, possibly to nothing. Of the others, one in five
            // gets up to 49 extra bytes.
            if (R() % 3 == 0) f.resize(static_cast<std::size_t>(R() % static_cast<int>(f.size() + 1)));
            else if (R() % 5 == 0) f.resize(f.size() + static_cast<std::size_t>(R() % 50), 0x7f);
            break;
        }
        }
        restore(0, before);
        char why[200];
        const int r = load_options_data(0, f.data(), f.size(), why, sizeof why);
        ASSERT_GE(r, OPT_LOADED);
        ASSERT_LE(r, OPT_BAD_VALUE);
        // Relies on the order of the result codes: those from OPT_CANNOT_READ up to OPT_BAD_VALUE
        // are refusals, the lower ones are loads. A new code has to be placed on the right side.
        if (r >= OPT_CANNOT_READ) {
            refused++;
            ASSERT_TRUE(same_team(before.team, TEAMS[0])) << "refused input " << i << " changed the team";
            ASSERT_EQ(before.specs, snap(0).specs);
            continue;
        }
        loaded++;
        // What a load leaves is a team the game can use.
        expect_roster_sound(0);
        expect_books_sound(0);
        ASSERT_EQ(TEAMS[0].oldrp, before.team.oldrp);
        ASSERT_EQ(packed_ones(TEAMS[0].level), packed_ones(before.team.level));
        // A damaged returner may name a player who is not on this team; after a load each must be
        // -1 or found on the roster.
        for (short r0 : TEAMS[0].ret) ASSERT_TRUE(r0 == -1 || bfindpl(0, r0) > 0);
        // A failed ASSERT inside the two helpers ends only the helper, so the test stops here and
        // names the input.
        if (HasFatalFailure() || HasNonfatalFailure()) FAIL() << "input " << i;
    }
    // Both outcomes must occur, or one half of the checks in the loop never ran.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
