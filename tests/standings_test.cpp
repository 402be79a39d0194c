// Conference standings and their tie-breaks, and the roster order by rating.
#include "standings.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/attrib.h"
#include "base/globals.h"
#include "support/fixtures.h"

namespace {

// Teams 0..7 in one conference of two sub-divisions (0..3 and 4..7), teams 8..10 in the
// last group (independents, no standings). RANKS starts as index order.
class Standings : public ::testing::Test {
protected:
    sdtype conf[2]{}, indep[1]{};
    void SetUp() override {
        NTEAMS = TNTEAMS = 11;
        NPLAYERS = 11 * 65;
        NDIVS = 2;
        CLEN = 10;
        initmem();
        conf[0].f = 0, conf[0].l = 3, conf[0].n = 4;
        conf[1].f = 4, conf[1].l = 7, conf[1].n = 4;
        indep[0].f = 8, indep[0].l = 10, indep[0].n = 3;
        divtype& c = division(0);
        c = divtype{};
        c.f = 0, c.l = 7, c.n = 8, c.ng = 2, c.sd = conf;
        divtype& g = division(1);
        g = divtype{};
        g.f = 8, g.l = 10, g.n = 3, g.ng = 1, g.sd = indep;
        for (int t = 0; t < NTEAMS; t++) {
            RANKS[t] = static_cast<short>(t);
            for (int w = 0; w <= 18; w++) SCH[t][w] = -1;
        }
    }
    static void conf_record(int t, int w, int l) {
        TEAMS[t].rec[1][1] = static_cast<byte>(w);
        TEAMS[t].rec[1][2] = static_cast<byte>(l);
    }
    // a beats b on day w (scores + 2 in SCR)
    static void beat(int w, int a, int b) {
        setgame(w, a, b, 1);
        SCR[a][w] = 23;
        SCR[b][w] = 9;
    }
    static void ranking(std::initializer_list<short> order) {
        int k = 0;
        for (short t : order) RANKS[k++] = t;
    }
    static std::vector<short> sub(int f, int n) { return std::vector<short>(DRANKS + f, DRANKS + f + n); }
};

using V = std::vector<short>;

TEST_F(Standings, WinningPercentageDecidesFirst) {
    conf_record(0, 5, 3);  // 62
    conf_record(1, 4, 2);  // 66
    conf_record(2, 0, 0);  // no conference games: 0
    conf_record(3, 1, 7);  // 12
    EXPECT_EQ(confpct(0), 62);
    EXPECT_EQ(confpct(1), 66);
    EXPECT_EQ(confpct(2), 0);
    dsort();
    EXPECT_EQ(sub(0, 4), (V{1, 0, 3, 2}));
}

TEST_F(Standings, SanctionedTeamGoesBehindEveryOther) {
    conf_record(4, 8, 0);
    conf_record(5, 2, 6);
    conf_record(6, 1, 7);
    conf_record(7, 0, 8);
    TEAMS[4].cheat = 0x80;
    dsort();
    EXPECT_EQ(sub(4, 4), (V{5, 6, 7, 4}));
    EXPECT_EQ(swap2(4, 7, 0), 1);
    EXPECT_EQ(swap2(7, 4, 1), 0);
}

TEST_F(Standings, HeadToHeadAmongTiedTeamsWhenAllHaveMet) {
    // three teams at 4-4: A beat B and B beat C, A and C never met; the ranking says C, B, A
    const int A = 0, B = 1, C = 2;
    for (int t : {A, B, C}) conf_record(t, 4, 4);
    conf_record(3, 1, 7);
    beat(2, A, B);
    beat(5, B, C);
    ranking({C, B, A, 3});
    dsort();
    EXPECT_EQ(sub(0, 4), (V{A, B, C, 3}));
}

TEST_F(Standings, TiedTeamsThatDidNotMeetKeepTheRankingOrder) {
    const struct {
        const char* what;
        bool ab, ad;  // A-B met, A-D (not tied) met
        V expect;
    } cases[] = {
        {"nobody met", false, false, {2, 0, 1, 3}},
        {"met only an untied team", false, true, {2, 0, 1, 3}},
    };
    for (const auto& c : cases) {
        SetUp();
        for (int t = 0; t < 3; t++) conf_record(t, 3, 3);
        conf_record(3, 0, 6);
        if (c.ad) beat(1, 0, 3);
        ranking({2, 0, 1, 3});
        dsort();
        EXPECT_EQ(sub(0, 4), c.expect) << c.what;
    }
    // one pair of the three met, the third tied team met nobody: no head-to-head at all
    SetUp();
    for (int t = 0; t < 3; t++) conf_record(t, 3, 3);
    beat(4, 1, 0);  // 1 beat 0, but 2 met neither
    ranking({2, 0, 1, 3});
    dsort();
    EXPECT_EQ(sub(0, 4), (V{2, 0, 1, 3}));
    // once 2 has beaten 1 every tied team has met another: 2 +1, 1 +1-1 = 0, 0 -1
    beat(6, 2, 1);
    dsort();
    EXPECT_EQ(sub(0, 4), (V{2, 1, 0, 3}));
}

TEST_F(Standings, ExhibitionsAndUnplayedGamesDoNotCount) {
    for (int t = 0; t < 2; t++) conf_record(t, 2, 2);
    setgame(3, 1, 0, 1);  // scheduled, not played
    ranking({0, 1});
    dsort();
    EXPECT_EQ(sub(0, 2), (V{0, 1}));
    beat(4, 1, 0);
    EXH[1][4] = EXH[0][4] = 1;  // an exhibition
    dsort();
    EXPECT_EQ(sub(0, 2), (V{0, 1}));
    EXH[1][4] = EXH[0][4] = 0;
    dsort();
    EXPECT_EQ(sub(0, 2), (V{1, 0}));
}

TEST_F(Standings, LastGroupByRankingAloneAndDranksIsAPermutation) {
    conf_record(8, 0, 9);  // records do not matter in the last group
    conf_record(10, 9, 0);
    TEAMS[9].cheat = 0x80;
    ranking({9, 5, 8, 1, 2, 3, 4, 0, 6, 7, 10});
    dsort();
    EXPECT_EQ(sub(8, 3), (V{9, 8, 10}));
    std::vector<bool> seen(NTEAMS, false);
    for (int i = 0; i < NTEAMS; i++) {
        ASSERT_GE(DRANKS[i], 0);
        ASSERT_LT(DRANKS[i], NTEAMS);
        EXPECT_FALSE(seen[DRANKS[i]]);
        seen[DRANKS[i]] = true;
    }
}

TEST_F(Standings, Swap2Table) {
    conf_record(0, 3, 1);  // 75
    conf_record(1, 3, 1);  // 75
    conf_record(2, 1, 3);  // 25
    TEAMS[3].cheat = 0x80;
    conf_record(3, 4, 0);
    ranking({1, 0, 2, 3});
    const struct {
        int a, b, mode, expect;
    } cases[] = {
        {0, 2, 0, 0}, {2, 0, 0, 1},    // percentage
        {0, 1, 1, 2}, {0, 1, 0, 1},    // level: ranking (1 ahead of 0)
        {1, 0, 0, 0},
        {3, 2, 0, 1}, {2, 3, 0, 0},    // sanctions beat percentage
        {-1, 0, 0, 1}, {0, -1, 0, 0}, {0, 99, 1, 0}, {99, 0, 1, 1},  // invalid indices
    };
    for (const auto& c : cases) EXPECT_EQ(swap2(c.a, c.b, c.mode), c.expect) << c.a << " " << c.b << " " << c.mode;
}

TEST_F(Standings, RosterByPositionThenRating) {
    fixed_norms();
    ATT_TEST = 0;
    // a mixed-up roster: two quarterbacks and three safeties of different quality
    const struct {
        int pos, attr;
    } plrs[] = {{8, 40}, {0, 50}, {8, 90}, {0, 80}, {8, 60}, {3, 70}};
    int p = 0;
    for (const auto& pl : plrs) add_player(0, p++, pl.pos, 20, pl.attr, 250);
    cplsort(0, 2);
    const ushort* r = TEAMS[0].roster;
    ASSERT_EQ(r[0], 6);
    for (int i = 2; i <= 6; i++) {
        const pltype &a = PLAYERS[r[i - 1]], &b = PLAYERS[r[i]];
        EXPECT_LE(a.pos, b.pos) << i;
        if (a.pos == b.pos) {
            EXPECT_GE(prank(r[i - 1], 2), prank(r[i], 2)) << i;
        }
    }
    EXPECT_EQ(r[1], 3);  // the better quarterback
    EXPECT_EQ(r[4], 2);  // the best safety first of the safeties
}

TEST_F(Standings, DivisionWithoutSubDivisionTableIsOneGroup) {
    division(0).sd = nullptr;
    conf_record(6, 5, 0);  // best record, but in the other sub-division once there is one
    dsort();
    EXPECT_EQ(DRANKS[0], 6);
}

}  // namespace
