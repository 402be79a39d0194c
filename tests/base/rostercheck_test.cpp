#include "base/rostercheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/roster.h"
#include "support/fixtures.h"

namespace {

class RosterCheck : public ::testing::Test {
public:
    void SetUp() override {
        tiny_league(2, 200, 20);
        std::strcpy(TEAMS[0].name, "Lakeside");
        SWEEK = 3;
        mem_reset();
        next = stock_roster(0, 1);  // the smallest legal roster
    }
    void TearDown() override { SWEEK = 0; }

    int next = 0;
    int nth(int pos, int n) { return TEAMS[0].roster[ppos(0, pos, n)]; }

    static std::vector<std::string> messages() {
        return std::vector<std::string>(ct_err, ct_err + nct_err);
    }
};

TEST_F(RosterCheck, CheckCases) {
    using Msgs = std::vector<std::string>;
    struct Case {
        const char* what;
        int sweek;
        std::function<void(RosterCheck&)> change;
        Msgs expect;
    };
    const std::vector<Case> cases = {
        {"legal roster", 3, [](RosterCheck&) {}, {}},
        {"one quarterback short", 3, [](RosterCheck&) { cutplr(0, 1); }, {"Need 1 QB  in system"}},
        {"two positions short", 9,
         [](RosterCheck&) {
             cutplr(0, ppos(0, POS_OG, 1));
             cutplr(0, ppos(0, POS_OG, 1));
             cutplr(0, ppos(0, POS_PN, 1));
         },
         {"Need 2 OG  in system", "Need 1 PN  in system"}},
        {"one of two quarterbacks hurt is still enough", 3,
         [](RosterCheck& f) { PLAYERS[f.nth(POS_QB, 1)].health = 4; }, {}},
        {"both quarterbacks hurt", 3,
         [](RosterCheck& f) {
             PLAYERS[f.nth(POS_QB, 1)].health = 4;
             PLAYERS[f.nth(POS_QB, 2)].health = 255;
         },
         {"Need 1 healthy QB "}},
        {"all three guards hurt", 3,
         [](RosterCheck& f) {
             for (int n = 1; n <= 3; n++) PLAYERS[f.nth(POS_OG, n)].health = 9;
         },
         {"Need 2 healthy OG "}},
        {"the kicker hurt: one short of one is fine", 3,
         [](RosterCheck& f) { PLAYERS[f.nth(POS_PK, 1)].health = 9; }, {}},
        {"before recruiting only room counts", 254,
         [](RosterCheck&) {
             cutplr(0, 1);  // short of a quarterback: not checked now
         },
         {}},
        {"before recruiting: more than 65 places", 255,
         [](RosterCheck& f) {
             // 65 players, but the two missing quarterbacks still need places.
             cutplr(0, 1);
             cutplr(0, 1);
             for (int k = 0; k < 27; k++) add_player(0, f.next++, POS_WR, 19, 50, 200);
         },
         {"Will not be able to fill holes with player additions"}},
        {"before recruiting: exactly 65", 254,
         [](RosterCheck& f) {
             for (int k = 0; k < 25; k++) add_player(0, f.next++, POS_WR, 19, 50, 200);
         },
         {}},
    };
    for (const Case& c : cases) {
        SetUp();
        SWEEK = static_cast<short>(c.sweek);
        c.change(*this);
        const int r = checktm(0, nullptr, 1, 0, 0);
        EXPECT_EQ(messages(), c.expect) << c.what;
        EXPECT_EQ(r, c.expect.empty() ? 0 : 1) << c.what;
        EXPECT_EQ(mem_row(0), "") << c.what << ": nothing shown without show";
    }
}

TEST_F(RosterCheck, ShownMessagesWaitOnlyInThePreseasonScreen) {
    cutplr(0, 1);
    mem_keys({'x'});
    EXPECT_EQ(checktm(0, nullptr, 2, 0, 1), 1);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(mem_row(0), "Lakeside: Need 1 QB  in system");
    EXPECT_EQ(mem_row(1), "Press any key");

    mem_reset();
    EXPECT_EQ(checktm(0, nullptr, 1, 0, 1), 1);  // no wait: no key is read
    EXPECT_EQ(mem_row(0), "Lakeside: Need 1 QB  in system");
    EXPECT_EQ(mem_row(1), "");

    // A legal roster shows nothing and waits for nothing.
    mem_reset();
    add_player(0, next++, POS_QB, 20, 50, 200);
    EXPECT_EQ(checktm(0, nullptr, 2, 0, 1), 0);
    EXPECT_EQ(mem_row(0), "");

    // Before recruiting the problem is shown without a wait.
    mem_reset();
    SWEEK = 254;
    cutplr(0, 1);
    cutplr(0, 1);
    for (int k = 0; k < 27; k++) add_player(0, next++, POS_WR, 19, 50, 200);
    EXPECT_EQ(checktm(0, nullptr, 2, 0, 1), 1);
    EXPECT_EQ(mem_row(0), "Lakeside: Will not be able to fill holes with player additions");
}

TEST_F(RosterCheck, MessagesArePagedTwentyLinesAtATime) {
    nct_err = 25;
    for (int k = 0; k < nct_err; k++) std::snprintf(ct_err[k], CT_ERR_LEN, "message %d", k + 1);
    mem_keys({'x'});
    showct_err(0, nullptr);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(mem_row(0), "Lakeside: message 21");
    EXPECT_EQ(mem_row(4), "Lakeside: message 25");
    EXPECT_EQ(mem_row(5), "");

    // The caller's count carries on: with 15 lines on the screen already, the page turns
    // after five more, and the count is left for the next caller.
    mem_reset();
    for (int k = 0; k < 15; k++) con_print("earlier line\n");
    int lines = 15;
    nct_err = 7;
    mem_keys({'x'});
    showct_err(0, &lines);
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(mem_row(0), "Lakeside: message 6");
    EXPECT_EQ(mem_row(1), "Lakeside: message 7");
    EXPECT_EQ(lines, 2);
}

TEST_F(RosterCheck, RedshirtShortagesAreMendedBeforeAGame) {
    // The only quarterback left off redshirt is not enough; the redshirt comes off.
    const int qb2 = nth(POS_QB, 2);
    PLAYERS[qb2].red = RED_SHIRT | RED_SCHOLAR;
    EXPECT_EQ(redcheck(0, 1), 0);
    EXPECT_EQ(PLAYERS[qb2].red, RED_SCHOLAR);
    EXPECT_EQ(mem_row(0), "");

    // Two hurt guards and one healthy redshirting guard added: one is taken off redshirt;
    // a hurt redshirting one is not.
    PLAYERS[nth(POS_OG, 1)].health = 3;
    PLAYERS[nth(POS_OG, 2)].health = 3;
    const int hurt_rs = add_player(0, next++, POS_OG, 19, 50, 200);
    const int fit_rs = add_player(0, next++, POS_OG, 19, 50, 200);
    PLAYERS[hurt_rs].red = RED_SHIRT;
    PLAYERS[hurt_rs].health = 5;
    PLAYERS[fit_rs].red = RED_SHIRT;
    plsort(0);
    EXPECT_EQ(redcheck(0, 1), 0);
    EXPECT_EQ(PLAYERS[fit_rs].red, 0);
    EXPECT_EQ(PLAYERS[hurt_rs].red, RED_SHIRT);
}

TEST_F(RosterCheck, RedshirtShortagesAreReportedOnTheCoachingScreen) {
    // The only other quarterback redshirts (one healthy non-redshirt quarterback is still
    // one short of two: no healthy message); two of three ends are hurt.
    PLAYERS[nth(POS_QB, 2)].red = RED_SHIRT;
    PLAYERS[nth(POS_DE, 1)].health = 7;
    PLAYERS[nth(POS_DE, 2)].health = 7;
    mem_keys({'x'});
    EXPECT_EQ(redcheck(0, 0), 1);
    EXPECT_EQ(mem_keys_left(), 0);
    // One line, the position names' blanks the only separators.
    EXPECT_EQ(mem_row(0), "Need more non-redshirt QB Need more healthy non-redshirt DE");
    EXPECT_EQ(mem_row(1), "Press any key");
    EXPECT_EQ(PLAYERS[nth(POS_QB, 2)].red, RED_SHIRT);  // nothing mended

    // Nothing short: no message, no key.
    PLAYERS[nth(POS_QB, 2)].red = 0;
    PLAYERS[nth(POS_DE, 1)].health = 0;
    mem_reset();
    EXPECT_EQ(redcheck(0, 0), 0);
    EXPECT_EQ(mem_row(0), "");
}

TEST_F(RosterCheck, ComputerRedshirtsTheBetterYoungPlayersOnceTheNeedIsMet) {
    TEAMS[0].roster[0] = 0;
    for (short& n : NPS[0]) n = 0;
    // Four young quarterbacks, best first (as the computer orders a depth chart).
    int qb[4];
    for (int k = 0; k < 4; k++) qb[k] = add_player(0, 60 + k, POS_QB, 18, 80 - 10 * k, 200);
    checkred(0);
    EXPECT_EQ(PLAYERS[qb[0]].red, RED_SHIRT);
    EXPECT_EQ(PLAYERS[qb[1]].red, RED_SHIRT);
    EXPECT_EQ(PLAYERS[qb[2]].red, 0);
    EXPECT_EQ(PLAYERS[qb[3]].red, 0);

    // Once any player is a plain redshirt, the coach has decided: nothing changes.
    PLAYERS[qb[1]].red = 0;
    checkred(0);
    EXPECT_EQ(PLAYERS[qb[1]].red, 0);

    struct Case {
        const char* what;
        int age;
        byte red;
        short ptp;
    };
    // A player who must play fills one of the two places himself.
    const Case musts[] = {{"old enough", 20, 0, 0},      {"redshirt year used", 19, RED_USED, 0},
                          {"has played", 18, RED_PLAYED, 0}, {"expects time", 18, 0, 8},
                          {"promised time", 18, 0, 4}};
    for (const Case& c : musts) {
        for (int k = 0; k < 4; k++) PLAYERS[qb[k]].red = 0;
        PLAYERS[qb[0]].age = static_cast<byte>(c.age);
        PLAYERS[qb[0]].red = c.red;
        PLAYERS[qb[0]].ptp = c.ptp;
        checkred(0);
        EXPECT_EQ(PLAYERS[qb[0]].red, c.red) << c.what;
        EXPECT_EQ(PLAYERS[qb[1]].red, RED_SHIRT) << c.what;
        EXPECT_EQ(PLAYERS[qb[2]].red, RED_SHIRT) << c.what;
        EXPECT_EQ(PLAYERS[qb[3]].red, 0) << c.what;
        PLAYERS[qb[0]].age = 18;
        PLAYERS[qb[0]].ptp = 0;
    }
}

}  // namespace
