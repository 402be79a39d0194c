// The coaching screens: every menu item writes its own digit of its packed setting and nothing
// else; the main screen's heading; keys, returners, training limits, specialists, redshirts,
// depth charts and the list modes they leave.
#include "football/home/prefs.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/roster.h"
#include "football/base/statlines.h"
#include "support/fixtures.h"

namespace {

// The parts of a packed setting byte, worked out here on their own.
int part(int v, int d) { return d == 0 ? v % 10 : d == 1 ? (v / 10) % 5 : v / 50; }

class PrefsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        tiny_league(3, 200, 20);
        fixed_norms();
        test_names();
        YEAR = 1;
        SWEEK = 1;
        STR_SEP = 0;
        MODE = 1;
        mem_reset();
        register_player_lists();
        short counts[16];
        std::memcpy(counts, PSNEED, sizeof counts);
        counts[POS_TB] = 3;  // one to spare for redshirts
        stock_roster(0, 1, counts);
        stock_roster(1, 66, counts);
        std::strcpy(TEAMS[0].name, "Rivertown");
        std::strcpy(TEAMS[1].name, "Hillcrest");
        for (int t = 0; t < 2; t++) {
            tmtype& tm = TEAMS[t];
            for (byte* b : {&tm.level, &tm.off, &tm.def, &tm.zone, &tm.coach, &tm.fake, &tm.misc}) *b = 162;
            for (int i = 0; i < 5; i++) tm.bu[i] = tm.sides[i] = 162;
            for (byte& tr : tm.train) tr = 20;  // a tens part the screens must keep
            tm.ret[0] = tm.ret[1] = tm.ret[2] = -1;
            tm.key = tm.dkey1 = tm.dkey2 = -1;
        }
    }
    void TearDown() override { SWEEK = 0; }

    // Keys that choose entry `entry` (1-based) of a list.
    static void entry(int e) {
        mem_keys({RK_HOME});
        for (int k = 1; k < e; k++) mem_keys({RK_DOWN});
        mem_keys({10});
    }
    static int nth(int t, int pos, int n) { return TEAMS[t].roster[ppos(t, pos, n)]; }
};

// ---- every menu item writes exactly its digit ----

struct DigitCase {
    const char* item;
    void (*screen)();
    int item_key;       // the menu key of the item
    std::size_t at;     // the byte it writes, as an offset into the team record
    int digit;          // 0 ones, 1 tens, 2 hundreds part
    int keys[2];        // two value keys ...
    int values[2];      // ... and the part each must leave
};

constexpr std::size_t OFF = offsetof(tmtype, off), DEF = offsetof(tmtype, def),
                      LEVEL = offsetof(tmtype, level), ZONE = offsetof(tmtype, zone),
                      COACH = offsetof(tmtype, coach), FAKE = offsetof(tmtype, fake),
                      MISC = offsetof(tmtype, misc), BU = offsetof(tmtype, bu),
                      SIDES = offsetof(tmtype, sides), TRAIN = offsetof(tmtype, train);

void ofs() { hcho(0, 1); }
void dfs() { hchd(0, 1); }
void sts() { hchst(0); }
void obu() { hchbu(0, 0); }
void dbu() { hchbu(0, 1); }
void osd() { hchsides(0, 0); }
void dsd() { hchsides(0, 1); }
void trn() { hcht(0); }

std::vector<DigitCase> digit_cases() {
    std::vector<DigitCase> v = {
        {"offensive formation", ofs, '2', OFF, 0, {'1', '6'}, {1, 6}},
        {"offensive aggression", ofs, '3', MISC, 2, {'1', '5'}, {0, 4}},
        {"risky plays", ofs, '4', OFF, 1, {'1', '5'}, {0, 4}},
        {"kneel on ball", ofs, '5', LEVEL, 2, {'1', '5'}, {0, 4}},
        {"4th down conversions", ofs, '6', OFF, 2, {'1', '5'}, {0, 4}},
        {"2 point conversions", ofs, '7', DEF, 2, {'1', '5'}, {0, 4}},
        {"spiking ball", ofs, '8', ZONE, 2, {'1', '5'}, {0, 4}},
        {"defensive formation", dfs, '2', DEF, 0, {'1', '4'}, {1, 4}},
        {"defensive aggression", dfs, '3', MISC, 0, {'1', '5'}, {0, 4}},
        {"reserves in blowout win", dfs, '4', COACH, 1, {'1', '5'}, {0, 4}},
        {"reserves in blowout loss", dfs, '5', COACH, 2, {'1', '5'}, {0, 4}},
        {"low odds field goals", sts, '2', DEF, 1, {'1', '5'}, {0, 4}},
        {"onside kick", sts, '3', LEVEL, 1, {'1', '5'}, {0, 4}},
        {"fake punt", sts, '4', FAKE, 0, {'1', '5'}, {0, 4}},
        {"fake FG", sts, '5', FAKE, 1, {'1', '5'}, {0, 4}},
        {"fake PAT", sts, '6', FAKE, 2, {'1', '5'}, {0, 4}},
        {"run on fake", sts, '7', MISC, 1, {'1', '5'}, {0, 4}},
    };
    for (int c = 0; c < 14; c++) {
        const int key = '2' + (c < 8 ? c : c - 8);
        const std::size_t i = static_cast<std::size_t>(c / 3);
        v.push_back({"bench use", c < 8 ? obu : dbu, key, BU + i, c % 3, {'1', '5'}, {0, 4}});
        v.push_back({"sides", c < 8 ? osd : dsd, key, SIDES + i, c % 3, {'1', '5'}, {0, 4}});
    }
    for (int a = 0; a < 6; a++)
        v.push_back({"training", trn, '2' + a, TRAIN + a, 0, {'8', '3'}, {8, 3}});
    return v;
}

TEST_F(PrefsScreen, EachItemWritesOnlyItsDigit) {
    for (const DigitCase& c : digit_cases()) {
        for (int k = 0; k < 2; k++) {
            SCOPED_TRACE(std::string(c.item) + " at byte " + std::to_string(c.at) + " key " +
                         static_cast<char>(c.keys[k]));
            tmtype before;
            std::memcpy(&before, &TEAMS[0], sizeof before);
            mem_reset();
            mem_keys({c.item_key, c.keys[k], '1'});
            c.screen();
            EXPECT_EQ(mem_keys_left(), 0);
            const byte* a = reinterpret_cast<const byte*>(&before);
            const byte* b = reinterpret_cast<const byte*>(&TEAMS[0]);
            for (std::size_t i = 0; i < sizeof(tmtype); i++)
                if (i != c.at) {
                    ASSERT_EQ(a[i], b[i]) << "byte " << i << " changed too";
                }
            for (int d = 0; d < 3; d++)
                EXPECT_EQ(part(b[c.at], d), d == c.digit ? c.values[k] : part(a[c.at], d)) << "part " << d;
            std::memcpy(&TEAMS[0], &before, sizeof before);
        }
    }
}

// The screens show each setting as value + 1, the formations by name.
TEST_F(PrefsScreen, OffensiveScreenShowsValuesPlusOne) {
    TEAMS[0].off = static_cast<byte>(4 * 50 + 0 * 10 + 4);  // Run & Shoot, risky 1, 4th down 5
    TEAMS[0].misc = 2 * 50;
    mem_keys({'1'});
    hcho(0, 1);
    EXPECT_EQ(mem_row(0), "Rivertown offensive preferences:");
    EXPECT_EQ(mem_row(2), "Formation: Run & Shoot");
    EXPECT_EQ(mem_row(3), "Aggression: 3");
    EXPECT_EQ(mem_row(4), "Risky plays: 1");
    EXPECT_EQ(mem_row(6), "4th down conversions: 5");
}

// ---- the main screen ----

TEST_F(PrefsScreen, HeadingTellsWhereTheGameIs) {
    struct Case {
        int home_t, home_b, poll;
        const char* line;
    };
    const Case cases[] = {
        {1, 0, 30, "Today's game is home vs. Hillcrest (3-1)"},
        {0, 1, 30, "Today's game is at Hillcrest (3-1)"},
        {0, 0, 7, "Today's game is vs. #7 Hillcrest (3-1)"},
        {0, 0, 25, "Today's game is vs. #25 Hillcrest (3-1)"},
        {0, 0, 26, "Today's game is vs. Hillcrest (3-1)"},
    };
    TEAMS[1].rec[0][1] = 3;
    TEAMS[1].rec[0][2] = 1;
    for (const Case& c : cases) {
        HOME[0][4] = static_cast<short>(c.home_t);
        HOME[1][4] = static_cast<short>(c.home_b);
        appoll[1] = static_cast<short>(c.poll);
        mem_reset();
        EXPECT_THROW(hcoach(0, 1, 4), ScriptExhausted);  // at the menu
        EXPECT_EQ(mem_row(0), "Rivertown:");
        EXPECT_EQ(mem_row(1), c.line);
        EXPECT_NE(mem_row(22).find("Scout"), std::string::npos);
    }
}

TEST_F(PrefsScreen, WithoutOpponentSixItemsAndInjuriesFromRowFour) {
    EXPECT_THROW(hcoach(0, -1, 3), ScriptExhausted);  // at the menu
    EXPECT_EQ(mem_row(0), "Rivertown:");
    EXPECT_EQ(mem_row(2), "Injuries: None");
    EXPECT_EQ(mem_row(22).find("Scout"), std::string::npos);
    EXPECT_NE(mem_row(22).find("Load/Save"), std::string::npos);

    const int qb = nth(0, POS_QB, 1), ot = nth(0, POS_OT, 2);
    PLAYERS[qb].health = 3;
    PLAYERS[ot].health = 12;
    mem_reset();
    mem_keys({'1'});
    hcoach(0, -1, 3);
    EXPECT_EQ(mem_row(2), "Injuries:");
    EXPECT_EQ(mem_row(4), std::string(PLAYERS[qb].name) + " (QB ) 3 games");
    EXPECT_EQ(mem_row(5), std::string(PLAYERS[ot].name) + " (OT ) 12 games");
}

TEST_F(PrefsScreen, InjuryListWrapsIntoColumns) {
    // 12 injured players from row 13: rows 13..21 hold nine, the next column the rest.
    for (int k = 1; k <= 12; k++) PLAYERS[TEAMS[0].roster[k]].health = 2;
    mem_keys({'1'});
    hcoach(0, 1, 2);
    auto at = [](int y, int x, int k) {
        const pltype& pl = PLAYERS[TEAMS[0].roster[k]];
        const std::string want = std::string(pl.name) + " (" + POSNAME[pl.pos] + ") 2 games";
        return mem_row(y).substr(static_cast<std::size_t>(x), want.size()) == want;
    };
    EXPECT_TRUE(at(13, 0, 1));
    EXPECT_TRUE(at(21, 0, 9));    // the last row of the first column
    EXPECT_TRUE(at(13, 26, 10));  // the second column starts again at row 13
    EXPECT_TRUE(at(15, 26, 12));
}

TEST_F(PrefsScreen, ExitDropsReturnersNoLongerOnTheRoster) {
    const int wr = nth(0, POS_WR, 1);
    TEAMS[0].ret[0] = static_cast<short>(wr);
    TEAMS[0].ret[1] = static_cast<short>(nth(1, POS_WR, 1));  // another team's player
    mem_keys({'1'});
    hcoach(0, 1, 1);
    EXPECT_EQ(TEAMS[0].ret[0], wr);
    EXPECT_EQ(TEAMS[0].ret[1], -1);
}

TEST_F(PrefsScreen, PlaysOpensThePlaybookEditors) {
    mem_keys({'4', '2'});
    EXPECT_THROW(hcoach(0, 1, 1), ScriptExhausted);
    EXPECT_EQ(mem_row(0), "Rivertown: playbook options:");
    mem_reset();
    mem_keys({'4', '3'});
    EXPECT_THROW(hcoach(0, 1, 1), ScriptExhausted);
    EXPECT_EQ(mem_row(0), "Rivertown: defensive playbook options:");
    // Each editor's Exit leads back through the Plays menu to the main screen.
    mem_reset();
    mem_keys({'4', '2', '1', '3', '1', '1', '1'});
    hcoach(0, 1, 1);
    EXPECT_EQ(mem_keys_left(), 0);
}

// ---- keys and returners ----

TEST_F(PrefsScreen, KeyedLinemenComeFromTheOpponentsFront) {
    // The list: "Done", then the opponent's tackles and ends in roster order.
    const int dt2 = nth(1, POS_DT, 2), dt1 = nth(1, POS_DT, 1);
    mem_keys({'9'});
    entry(3);  // the second tackle
    entry(2);  // then the first of those left
    mem_keys({'1'});
    hcho(0, 1);
    EXPECT_EQ(TEAMS[0].dkey1, dt2);
    EXPECT_EQ(TEAMS[0].dkey2, dt1);
    EXPECT_TRUE(mem_contains("Key defensive linemen: " + std::to_string(dt2) + " " + PLAYERS[dt2].name));

    // None at the first question keeps both off.
    mem_reset();
    mem_keys({'9'});
    entry(1);
    mem_keys({'1'});
    hcho(0, 1);
    EXPECT_EQ(TEAMS[0].dkey1, -1);
    EXPECT_EQ(TEAMS[0].dkey2, -1);

    // One lineman and none for the second.
    const int de = nth(1, POS_DE, 1);
    mem_reset();
    mem_keys({'9'});
    entry(2 + npos(1, POS_DT));
    entry(1);
    mem_keys({'1'});
    hcho(0, 1);
    EXPECT_EQ(TEAMS[0].dkey1, de);
    EXPECT_EQ(TEAMS[0].dkey2, -1);
}

TEST_F(PrefsScreen, CornerbackKey) {
    struct Case {
        int choice, expect;
        const char* shown;
    };
    const Case cases[] = {{'2', -3, "CB key on: weak WR"}, {'3', -2, "CB key on: #1 WR"}, {'1', -1, "CB key on: strong WR"}};
    for (const Case& c : cases) {
        mem_reset();
        mem_keys({'6', c.choice, '1'});
        hchd(0, 1);
        EXPECT_EQ(TEAMS[0].key, c.expect);
        EXPECT_TRUE(mem_contains(c.shown));
    }
    const int wr3 = nth(1, POS_WR, 3);
    mem_reset();
    mem_keys({'6', '4'});
    entry(4);
    mem_keys({'1'});
    hchd(0, 1);
    EXPECT_EQ(TEAMS[0].key, wr3);
    EXPECT_TRUE(mem_contains("CB key on: " + std::to_string(wr3) + " " + PLAYERS[wr3].name));

    // A keyed player who is no longer a receiver falls back to the strong side.
    PLAYERS[wr3].pos = POS_TE;
    mem_reset();
    mem_keys({'1'});
    hchd(0, 1);
    EXPECT_EQ(TEAMS[0].key, -1);
    EXPECT_TRUE(mem_contains("CB key on: strong WR"));
}

TEST_F(PrefsScreen, WithoutOpponentNoReceiverKey) {
    mem_keys({'6'});  // no sixth item: the key is ignored
    EXPECT_THROW(hchd(0, -1), ScriptExhausted);
    EXPECT_EQ(mem_row(22).find("Key WR"), std::string::npos);
    EXPECT_NE(mem_row(22).find("Resrv L"), std::string::npos);
    EXPECT_EQ(TEAMS[0].key, -1);
    mem_reset();
    EXPECT_THROW(hchd(0, 1), ScriptExhausted);
    EXPECT_NE(mem_row(22).find("Key WR"), std::string::npos);
}

TEST_F(PrefsScreen, ReturnersFromBacksReceiversAndEnds) {
    // List: TBs (3), FBs (2), WRs (4), TEs (2), no extra entry.
    const int wr1 = nth(0, POS_WR, 1), tb2 = nth(0, POS_TB, 2), te1 = nth(0, POS_TE, 1);
    mem_keys({'8'});
    entry(6);   // first WR: punt returner
    entry(2);   // second TB: kickoff 1
    entry(9);   // the list without him: 2 TBs, 2 FBs, 4 WRs, then the first TE
    mem_keys({'1'});
    hchst(0);
    EXPECT_EQ(TEAMS[0].ret[0], wr1);
    EXPECT_EQ(TEAMS[0].ret[1], tb2);
    EXPECT_EQ(TEAMS[0].ret[2], te1);
    EXPECT_TRUE(mem_contains("Punt returner: " + std::to_string(wr1) + " " + PLAYERS[wr1].name));
    EXPECT_TRUE(mem_contains("Kickoff returner 2: " + std::to_string(te1)));
}

// ---- training ----

TEST_F(PrefsScreen, TrainingTotalsOfTenPassAndElevenStay) {
    tmtype& tm = TEAMS[0];
    // Offense: areas 0, 1, 4, 5; defense 2, 3, 4, 5. 4+2+3+1 = 10 and 3+3+3+1 = 10.
    const int vals[6] = {4, 2, 3, 3, 3, 1};
    for (int k = 0; k < 6; k++) tm.train[k] = static_cast<byte>(vals[k]);
    mem_keys({'1'});
    hcht(0);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(mem_row(2), "Pass O: 4");
    EXPECT_EQ(mem_row(7), "Films: 1");

    // Conditioning to 4 puts both sides at 11.
    mem_reset();
    mem_keys({'6', '4', '1'});
    EXPECT_THROW(hcht(0), ScriptExhausted);  // waiting after the refusal
    EXPECT_EQ(mem_row(0), "Too much offensive training (max 10)");
    EXPECT_EQ(mem_row(1), "Too much defensive training (max 10)");
    // Pass O to 3: only the defense is over.
    mem_reset();
    mem_keys({'x', '2', '3', '1'});
    EXPECT_THROW(hcht(0), ScriptExhausted);
    EXPECT_EQ(mem_row(0), "Too much defensive training (max 10)");
    mem_reset();
    mem_keys({'x', '5', '9', '1'});  // Rush D to 0: both fine
    hcht(0);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(tm.train[4], 4);
    EXPECT_EQ(tm.train[3], 0);
}

// ---- bench use and sides ----

TEST_F(PrefsScreen, SideNamesFollowThePosition) {
    TEAMS[0].sides[0] = packed(3, 1, 0);  // QB no pref, TB #1 runner, FB rested blocker
    TEAMS[0].sides[1] = packed(0, 0, 2);  // WR #1 weak
    TEAMS[0].sides[1] = static_cast<byte>(TEAMS[0].sides[1] + 4 * 50);
    mem_keys({'1'});
    hchsides(0, 0);
    EXPECT_EQ(mem_row(0), "Rivertown offensive bench use:");
    EXPECT_EQ(mem_row(2), "QB: No pref");
    EXPECT_EQ(mem_row(3), "TB: #1 runner");
    EXPECT_EQ(mem_row(4), "FB: rested runner");
    EXPECT_EQ(mem_row(5), "WR: #1 weak");
    EXPECT_EQ(mem_row(7), "C: rested weak");
    mem_reset();
    mem_keys({'1'});
    hchbu(0, 1);
    EXPECT_EQ(mem_row(0), "Rivertown defensive bench use:");
    EXPECT_EQ(mem_row(2), "SF: " + std::to_string(part(TEAMS[0].bu[2], 2) + 1));
    EXPECT_EQ(mem_row(7), "DE: " + std::to_string(part(TEAMS[0].bu[4], 1) + 1));
}

// ---- specialists and redshirts ----

TEST_F(PrefsScreen, SpecialtiesToggleTheirBits) {
    const int p = TEAMS[0].roster[5];
    const int bits[6] = {0x20, 0x01, 0x02, 0x04, 0x08, 0x10};
    for (int k = 0; k < 6; k++) {
        PLAYERS[p].spec = 0x40;  // a bit no item touches
        mem_reset();
        entry(6);
        mem_keys({'2' + k});
        entry(6);
        mem_keys({'2' + k});
        entry(6);
        mem_keys({'2' + k});
        entry(1);
        hchs(0);
        EXPECT_EQ(mem_keys_left(), 0);
        EXPECT_EQ(PLAYERS[p].spec, 0x40 | bits[k]) << "item " << k;  // on, off, on
        EXPECT_EQ(MODE, 3);
    }
}

TEST_F(PrefsScreen, RedshirtRules) {
    struct Case {
        int age, cheat, red, ptp;
        const char* refusal;  // null: the redshirt is set
    };
    const Case cases[] = {
        {18, 0, 0, 0, nullptr},
        {19, 0, 0, 0, nullptr},
        {20, 0, 0, 0, "Only freshmen and sophomores may redshirt"},
        {19, 0x80, 0, 0, "Only freshmen may redshirt on sanctioned teams"},
        {18, 0x80, 0, 0, nullptr},
        {18, 0, RED_PLAYED, 0, "Player has already played this year"},
        {18, 0, RED_USED, 0, "Player has already redshirted a year"},
        {18, 0, 0, 8, "Player will transfer if redshirted"},
        {18, 0, 0, 4, "Player will transfer if redshirted"},
        {18, 0, 0, 3, nullptr},
    };
    const int slot = ppos(0, POS_TB, 3);
    const int p = TEAMS[0].roster[slot];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal ? c.refusal : "allowed");
        PLAYERS[p].age = static_cast<byte>(c.age);
        PLAYERS[p].red = static_cast<byte>(c.red);
        PLAYERS[p].ptp = static_cast<short>(c.ptp);
        TEAMS[0].cheat = static_cast<byte>(c.cheat);
        mem_reset();
        entry(slot + 1);
        mem_keys({'8'});
        if (c.refusal) {
            EXPECT_THROW(hchs(0), ScriptExhausted);
            EXPECT_EQ(mem_row(0), c.refusal);
            EXPECT_EQ(PLAYERS[p].red, c.red);
        } else {
            entry(1);
            hchs(0);
            EXPECT_EQ(PLAYERS[p].red, c.red | RED_SHIRT);
        }
    }
    // A redshirt is lifted whatever the rules say now.
    PLAYERS[p].age = 21;
    PLAYERS[p].red = RED_SHIRT | RED_PLAYED;
    mem_reset();
    entry(slot + 1);
    mem_keys({'8'});
    entry(1);
    hchs(0);
    EXPECT_EQ(PLAYERS[p].red, RED_PLAYED);
}

TEST_F(PrefsScreen, LeavingWithTooFewPlayersStays) {
    // Redshirting a quarterback leaves one of the two the team needs: "Done" reports it and
    // the list comes back; lifting it again lets the coach leave.
    const int slot = ppos(0, POS_QB, 2);
    PLAYERS[TEAMS[0].roster[slot]].age = 18;
    entry(slot + 1);
    mem_keys({'8'});
    entry(1);
    mem_keys({'x'});  // the key after the message
    entry(slot + 1);
    mem_keys({'8'});
    entry(1);
    hchs(0);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(PLAYERS[TEAMS[0].roster[slot]].red & RED_SHIRT, 0);
}

TEST_F(PrefsScreen, ClearSpecClearsTheWholeRoster) {
    for (int k = 1; k <= TEAMS[0].roster[0]; k++) PLAYERS[TEAMS[0].roster[k]].spec = 0x3f;
    PLAYERS[nth(1, POS_QB, 1)].spec = 0x21;
    mem_keys({'3', '7', '1', '1'});
    hchp(0, 1);
    EXPECT_EQ(mem_keys_left(), 0);
    for (int k = 1; k <= TEAMS[0].roster[0]; k++) EXPECT_EQ(PLAYERS[TEAMS[0].roster[k]].spec, 0);
    EXPECT_EQ(PLAYERS[nth(1, POS_QB, 1)].spec, 0x21);
}

// ---- depth charts, list modes and demands ----

TEST_F(PrefsScreen, DepthChartSwapThroughTheOffenseMenu) {
    const int q1 = nth(0, POS_QB, 1), q2 = nth(0, POS_QB, 2);
    MODE = 2;
    mem_keys({'2'});
    entry(3);  // the second quarterback ...
    entry(2);  // ... with the first
    entry(1);
    mem_keys({'1'});
    hchol(0);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(nth(0, POS_QB, 1), q2);
    EXPECT_EQ(nth(0, POS_QB, 2), q1);
    EXPECT_EQ(MODE, 1);
}

TEST_F(PrefsScreen, DefenseMenuPicksTheListMode) {
    struct Case {
        int before, key, after;
    };
    const Case cases[] = {{1, '2', 2}, {3, '7', 2}, {4, '2', 4}, {1, '8', 3}, {2, '9', 3}, {4, '9', 4}};
    for (const Case& c : cases) {
        MODE = static_cast<short>(c.before);
        mem_reset();
        mem_keys({c.key});
        entry(1);
        mem_keys({'1'});
        hchdl(0);
        EXPECT_EQ(MODE, c.after) << "mode " << c.before << " key " << static_cast<char>(c.key);
    }
}

TEST_F(PrefsScreen, DemandsListOnlyUnpromisedPlayers) {
    const int a = nth(0, POS_WR, 2), b = nth(0, POS_CB, 1), c = nth(0, POS_TE, 1);
    PLAYERS[a].ptp = 8;
    PLAYERS[b].ptp = 8 | 4;  // holds the promise that matters: not listed
    PLAYERS[c].ptp = 4;
    mem_keys({'x'});
    showdemands(0);
    EXPECT_EQ(mem_row(0), "Players demanding playing time:");
    EXPECT_EQ(mem_row(1), std::string(PLAYERS[a].name) + " (WR )");
    EXPECT_EQ(mem_row(2), "Press any key");
}

}  // namespace
