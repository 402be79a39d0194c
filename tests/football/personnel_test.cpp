// Personnel on the field: who takes the field on both sides for every formation and front,
// depth chart, specialists, bench use, the quarterback in the game, borrowing, the offensive
// formation's places and assignments, the attributes in play and fatigue.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "base/attrib.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/drive.h"
#include "football/gamestate.h"
#include "football/personnel.h"
#include "support/lineup.h"

namespace {

struct Personnel : ::testing::Test {
    void SetUp() override {
        lineup_league();
        srnd(11);
        osit = dsit = 0;
        call_offense(4, 1, 1, 0, 11, 2);                // I formation, one TE, two WRs: a run
        call_defense({2, 2, 1, 2, 2, 2}, 2, 2);         // tight 4-3, 2-man
    }
    const pltype& plr(int side, int slot) { return sideplr(side, slot); }
    void tire(int side, int slot, float f) { ftg2[gidx(side, slot)] = f; }
};

// Players a formation needs of each offensive position, by backfield set and tight ends.
std::vector<int> offneeds(int set, int te) {
    static const int backs[7][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 1}, {2, 1}, {1, 2}};
    return {1, backs[set][0], backs[set][1], 5 - te - (set + 1) / 2, te, 1, 2, 2};
}

void expect_eleven(const std::vector<int>& v, int side, const char* what) {
    ASSERT_EQ(v.size(), 11u) << what;
    EXPECT_EQ(std::set<int>(v.begin(), v.end()).size(), 11u) << what << ": a player twice";
    const int n = TEAMS[tmnum[side]].roster[0];
    for (int s : v) {
        ASSERT_GE(s, 1) << what;
        ASSERT_LE(s, n) << what;
        EXPECT_TRUE(playOK(slotplr(side, s))) << what << ": slot " << s << " may not play";
    }
}

TEST_F(Personnel, ElevenOnEachSideForEveryFormationAndFront) {
    std::vector<std::array<int, 6>> fronts;
    for (int k = 0; k < 9; k++) {
        const dpkgtype& p = dpkglist[55 * NTEAMS + k];
        fronts.push_back({p.f[0], p.f[1], p.f[2], p.f[3], p.f[4], p.f[5]});
    }
    // Heavy and odd fronts too: all linemen, all backs, a goal-line 6-5.
    fronts.push_back({0, 0, 0, 0, 5, 6});
    fronts.push_back({5, 5, 1, 0, 0, 0});
    fronts.push_back({0, 2, 1, 2, 3, 3});
    // A few injuries so that borrowing has work to do.
    PLAYERS[slotplr(0, nth_at(0, POS_TE, 2))].health = 3;
    PLAYERS[slotplr(1, nth_at(1, POS_CB, 1))].health = 2;
    PLAYERS[slotplr(1, nth_at(1, POS_DE, 3))].health = 255;
    for (int set = 0; set <= 6; set++)
        for (int te = 0; te <= 2; te++) {
            if (5 - te - (set + 1) / 2 < 0) continue;
            for (int str = 0; str <= 2; str++)
                for (const auto& f : fronts) {
                    call_offense(set, str, te, 10, 31, 5);
                    call_defense(f, 2, 2);
                    setplayers(0);
                    char what[64];
                    std::snprintf(what, sizeof what, "set %d te %d str %d front %d%d%d%d%d%d", set, te,
                                  str, f[0], f[1], f[2], f[3], f[4], f[5]);
                    EXPECT_EQ(nom[0], 5) << what;
                    EXPECT_EQ(nom[1] + nom[2], 6) << what;
                    EXPECT_EQ(nom[2], 1 + (set + 1) / 2) << what;
                    expect_eleven(offense_on_field(), 0, what);
                    expect_eleven(defense_on_field(), 1, what);
                    for (int d = 0; d < 6; d++) EXPECT_EQ(bpos[d][0], f[static_cast<size_t>(d)]) << what;
                }
        }
}

TEST_F(Personnel, OffensiveRolesByPosition) {
    for (int set = 0; set <= 6; set++)
        for (int te = 0; te <= 2; te++) {
            if (5 - te - (set + 1) / 2 < 0) continue;
            call_offense(set, 1, te, 10, 31, 5);
            setplayers(0);
            EXPECT_EQ(plr(0, om[0][2][0]).pos, POS_C);
            EXPECT_EQ(plr(0, om[0][1][0]).pos, POS_OG);
            EXPECT_EQ(plr(0, om[0][3][0]).pos, POS_OG);
            EXPECT_EQ(plr(0, om[0][0][0]).pos, POS_OT);
            EXPECT_EQ(plr(0, om[0][4][0]).pos, POS_OT);
            for (int e = 0; e < 5; e++) EXPECT_EQ(om[0][e][2], 3 * e - 6);
            EXPECT_EQ(plr(0, om[2][0][0]).pos, POS_QB);
            for (int e = 0; e < nom[1]; e++) {
                const bool tight = e >= SWR && e < SWR + te;
                EXPECT_EQ(plr(0, om[1][e][0]).pos, tight ? POS_TE : POS_WR) << "set " << set << " entry " << e;
            }
            // Backfield: fullbacks before tailbacks.
            const auto need = offneeds(set, te);
            for (int e = 1; e < nom[2]; e++)
                EXPECT_EQ(plr(0, om[2][e][0]).pos, e <= need[POS_FB] ? POS_FB : POS_TB) << "set " << set;
        }
}

TEST_F(Personnel, InjuredAndRedshirtedPlayersStayOff) {
    const int qb1 = nth_at(0, POS_QB), tb1 = nth_at(0, POS_TB), sf1 = nth_at(1, POS_SF),
              dt1 = nth_at(1, POS_DT);
    PLAYERS[slotplr(0, qb1)].health = 1;
    PLAYERS[slotplr(0, tb1)].red |= RED_SHIRT;
    PLAYERS[slotplr(1, sf1)].red |= RED_SHIRT;
    PLAYERS[slotplr(1, dt1)].health = 4;
    setplayers(0);
    auto off = offense_on_field(), dfn = defense_on_field();
    for (int s : {qb1, tb1}) EXPECT_EQ(std::count(off.begin(), off.end(), s), 0);
    for (int s : {sf1, dt1}) EXPECT_EQ(std::count(dfn.begin(), dfn.end(), s), 0);
    EXPECT_EQ(om[2][0][0], nth_at(0, POS_QB, 2));
    EXPECT_EQ(CURRQB, nth_at(0, POS_QB, 2));
    // In a game that does not count the redshirt rule is off.
    red = 0;
    setplayers(0);
    off = offense_on_field();
    EXPECT_EQ(std::count(off.begin(), off.end(), tb1), 1);
}

// Mid-game changes of who may play reach the next snap's orders: a starter hurt after the
// lists are made sits, a redshirt who has been sent in once plays on.
TEST_F(Personnel, HurtAndUnshirtedMidGameReachTheNextSnap) {
    const int tb1 = nth_at(0, POS_TB), qb1 = nth_at(0, POS_QB);
    red = 1;
    PLAYERS[slotplr(0, tb1)].red |= RED_SHIRT;
    setplayers(0);
    auto off = offense_on_field();
    EXPECT_EQ(std::count(off.begin(), off.end(), tb1), 0);
    EXPECT_EQ(std::count(off.begin(), off.end(), qb1), 1);
    markplayed(0, tb1);
    PLAYERS[slotplr(0, qb1)].health = 3;
    slotstatus(0, qb1);  // as an injury does
    setplayers(0);
    off = offense_on_field();
    EXPECT_EQ(std::count(off.begin(), off.end(), tb1), 1);
    EXPECT_EQ(std::count(off.begin(), off.end(), qb1), 0);
}

TEST_F(Personnel, DepthChartOrderWhenFresh) {
    setplayers(0);
    auto off = offense_on_field(), dfn = defense_on_field();
    std::set<int> o(off.begin(), off.end()), d(dfn.begin(), dfn.end());
    const std::set<int> wanto = {nth_at(0, POS_QB), nth_at(0, POS_TB), nth_at(0, POS_FB), nth_at(0, POS_TE),
                                 nth_at(0, POS_WR, 1), nth_at(0, POS_WR, 2), nth_at(0, POS_C),
                                 nth_at(0, POS_OG, 1), nth_at(0, POS_OG, 2), nth_at(0, POS_OT, 1),
                                 nth_at(0, POS_OT, 2)};
    EXPECT_EQ(o, wanto);
    const std::set<int> wantd = {nth_at(1, POS_SF, 1), nth_at(1, POS_SF, 2), nth_at(1, POS_CB, 1),
                                 nth_at(1, POS_CB, 2), nth_at(1, POS_ILB, 1), nth_at(1, POS_OLB, 1),
                                 nth_at(1, POS_OLB, 2), nth_at(1, POS_DT, 1), nth_at(1, POS_DT, 2),
                                 nth_at(1, POS_DE, 1), nth_at(1, POS_DE, 2)};
    EXPECT_EQ(d, wantd);
    // The playing order itself follows the depth chart.
    for (int i = 1; i <= apos[POS_WR][0]; i++) EXPECT_EQ(apos[POS_WR][i], nth_at(0, POS_WR, i));
}

TEST_F(Personnel, SituationalSpecialistsGoFirst) {
    const int tb1 = nth_at(0, POS_TB, 1), tb2 = nth_at(0, POS_TB, 2);
    const int qb2 = nth_at(0, POS_QB, 2), de3 = nth_at(1, POS_DE, 3);
    PLAYERS[slotplr(0, tb2)].spec = 0x01;  // short yardage
    PLAYERS[slotplr(0, qb2)].spec = 0x01;
    PLAYERS[slotplr(1, de3)].spec = 0x08;  // goal line
    // The bench penalty is what orders the depth chart among fresh players.
    for (int side = 0; side < 2; side++)
        for (int k = 0; k < 14; k++) BENCH[side][k] = 1;
    osit = 1;
    setaapos(0);
    EXPECT_EQ(apos[POS_TB][1], tb2);
    EXPECT_EQ(apos[POS_TB][2], tb1);
    EXPECT_EQ(apos[POS_QB][1], nth_at(0, POS_QB, 1)) << "no specialists at quarterback";
    osit = 0;
    CURRQB = 0;
    setaapos(0);
    EXPECT_EQ(apos[POS_TB][1], tb1);
    dsit = 4;
    setabpos(1);
    EXPECT_EQ(bpos[5][1], de3);
    dsit = 0;
    setabpos(1);
    EXPECT_NE(bpos[5][1], de3);
}

TEST_F(Personnel, BenchUseAndBlowouts) {
    // Bench setting 2: the backup starts at freshness 850 and takes over only when the
    // starter's freshness (900000 / (fatigue + 900)) drops below that.
    const int tb1 = nth_at(0, POS_TB, 1), tb2 = nth_at(0, POS_TB, 2);
    BENCH[0][POS_TB] = 2;
    struct Case {
        float fatigue;
        int starter;
    };
    for (const Case c : {Case{150, tb1}, Case{158, tb1}, Case{160, tb2}, Case{400, tb2}}) {
        tire(0, tb1, c.fatigue);
        setaapos(0);
        EXPECT_EQ(apos[POS_TB][1], c.starter) << "fatigue " << c.fatigue;
    }
    // A blowout drops the bench penalty: the freshest plays.
    tire(0, tb1, 10);
    setaapos(0);
    EXPECT_EQ(apos[POS_TB][1], tb1);
    blow[0] = 1;
    setaapos(0);
    EXPECT_EQ(apos[POS_TB][1], tb2);
}

TEST_F(Personnel, KeepSidesPutsTheReserveInTheTiredPlayersPlace) {
    const int og1 = nth_at(0, POS_OG, 1), og2 = nth_at(0, POS_OG, 2), og3 = nth_at(0, POS_OG, 3);
    tire(0, og1, 2000);
    SIDES[0][POS_OG] = 1;  // keep sides: guard 1 on the strong side (entry 1)
    setoplayers(0);
    EXPECT_EQ(om[0][1][0], og3);
    EXPECT_EQ(om[0][3][0], og2);
    SIDES[0][POS_OG] = 3;  // same side choice, but the fresher guard simply moves up
    setoplayers(0);
    EXPECT_EQ(om[0][1][0], og2);
    EXPECT_EQ(om[0][3][0], og3);
}

// Two guards' places, three competing: the order by freshness less the bench penalty of each
// place (the earlier on ties), or with kept sides the fresher reserve taking the place of the
// less fresh starter.
TEST_F(Personnel, ThreeCompetitorsForTwoPlaces) {
    const int og[3] = {nth_at(0, POS_OG, 1), nth_at(0, POS_OG, 2), nth_at(0, POS_OG, 3)};
    ASSERT_NE(og[2], 0) << "the test needs three guards";
    const float fatigue[][3] = {{0, 0, 0},     {300, 0, 0},   {0, 300, 0},   {0, 0, 300},
                                {500, 400, 0}, {400, 500, 0}, {100, 100, 50}, {400, 0, 400},
                                {90, 0, 160},  {0, 160, 90}};
    for (const auto& f : fatigue)
        for (int bench : {0, 1, 2})
            for (int sides : {1, 3}) {
                BENCH[0][POS_OG] = static_cast<short>(bench);
                SIDES[0][POS_OG] = static_cast<short>(sides);
                int r[3], want[3] = {og[0], og[1], og[2]};
                for (int i = 0; i < 3; i++) {
                    tire(0, og[i], f[i]);
                    r[i] = 900000 / (static_cast<int>(f[i]) + 900) - 75 * bench * i;
                }
                if (sides == 1) {
                    const int worst = r[1] < r[0] ? 1 : 0;
                    if (r[2] > r[worst]) std::swap(want[2], want[worst]);
                } else {
                    int order[3] = {0, 1, 2};
                    std::stable_sort(order, order + 3, [&](int a, int b) { return r[a] > r[b]; });
                    for (int i = 0; i < 3; i++) want[i] = og[order[i]];
                }
                setaapos(0);
                for (int i = 0; i < 3; i++)
                    EXPECT_EQ(apos[POS_OG][i + 1], want[i])
                        << "place " << i + 1 << ", fatigue " << f[0] << " " << f[1] << " " << f[2]
                        << ", bench " << bench << ", sides " << sides;
            }
}

// A player who may not play among those competing for a position's places lets the next one
// compete, in the plain order and when the position keeps its sides.
TEST_F(Personnel, AHurtCompetitorLetsTheNextOneCompete) {
    const int wr1 = nth_at(0, POS_WR, 1), wr2 = nth_at(0, POS_WR, 2), wr3 = nth_at(0, POS_WR, 3),
              wr4 = nth_at(0, POS_WR, 4);
    ASSERT_NE(wr4, 0) << "the test needs four wide receivers";
    ASSERT_EQ(offneeds(called[1], called[3])[POS_WR], 2);
    PLAYERS[slotplr(0, wr2)].health = 2;
    slotstatus(0, wr2);
    tire(0, wr1, 2000);
    setaapos(0);
    EXPECT_EQ(apos[POS_WR][1], wr3);
    EXPECT_EQ(apos[POS_WR][2], wr4);
    for (int i = 1; i <= apos[POS_WR][0]; i++) EXPECT_NE(apos[POS_WR][i], wr2);
    // Keeping the sides, the fittest reserve takes the hurt receiver's place, the next one the
    // tired receiver's.
    SIDES[0][POS_WR] = 1;
    setaapos(0);
    EXPECT_EQ(apos[POS_WR][1], wr4);
    EXPECT_EQ(apos[POS_WR][2], wr3);
}

// In a blowout every situational specialist joins the order, whatever the situation: a fresh
// goal-line receiver from deep on the depth chart takes over from tired starters.
TEST_F(Personnel, BlowoutsBringInEverySpecialist) {
    const int wr4 = nth_at(0, POS_WR, 4);
    ASSERT_NE(wr4, 0) << "the test needs four wide receivers";
    ASSERT_EQ(offneeds(called[1], called[3])[POS_WR], 2);
    PLAYERS[slotplr(0, wr4)].spec = 0x08;  // goal line
    for (int i = 1; i <= 3; i++) tire(0, nth_at(0, POS_WR, i), 100.0f * i);
    setaapos(0);
    EXPECT_EQ(apos[POS_WR][1], nth_at(0, POS_WR, 1)) << "not a goal-line situation";
    blow[0] = 1;
    setaapos(0);
    EXPECT_EQ(apos[POS_WR][1], wr4);
}

// A stoppage rests every player of both rosters, the last ones included.
TEST_F(Personnel, RecoveryReachesEveryPlayerOfBothRosters) {
    for (int side = 0; side < 2; side++)
        for (int s = 1; s <= TEAMS[tmnum[side]].roster[0]; s++) ftg[gidx(side, s)] = 100;
    rest(32);
    for (int side = 0; side < 2; side++)
        for (int s = 1; s <= TEAMS[tmnum[side]].roster[0]; s++)
            EXPECT_FLOAT_EQ(ftg[gidx(side, s)], 75) << "side " << side << " slot " << s;
}

TEST_F(Personnel, QuarterbackStaysInWhileHeMayPlay) {
    const int qb1 = nth_at(0, POS_QB, 1), qb2 = nth_at(0, POS_QB, 2);
    CURRQB = static_cast<short>(qb2);
    setoplayers(0);
    EXPECT_EQ(om[2][0][0], qb2);
    PLAYERS[slotplr(0, qb2)].health = 1;
    setoplayers(0);
    EXPECT_EQ(om[2][0][0], qb1);
    EXPECT_EQ(CURRQB, qb1);
}

TEST_F(Personnel, ShortPositionsBorrow) {
    // Two tight ends with the second one hurt: the first spare wide receiver plays tight end.
    PLAYERS[slotplr(0, nth_at(0, POS_TE, 2))].health = 2;
    SIDES[0][POS_TE] = 1;  // tight end 1 strong, tight end 2 weak
    call_offense(4, 1, 2, 10, 31, 5);
    setoplayers(0);
    EXPECT_EQ(om[1][SWR + 1][0], nth_at(0, POS_WR, 2));
    // A dime with a cornerback hurt takes the spare safety.
    PLAYERS[slotplr(1, nth_at(1, POS_CB, 1))].health = 2;
    call_defense({2, 4, 1, 0, 2, 2}, 7, 6);
    setabpos(1);
    ASSERT_EQ(bpos[1][0], 4);
    EXPECT_EQ(bpos[1][4], nth_at(1, POS_SF, 3));
    // A front of eleven linemen empties the linebackers first.
    call_defense({0, 0, 0, 0, 5, 6}, 2, 0);
    setabpos(1);
    std::set<int> pos;
    for (int d = 4; d <= 5; d++)
        for (int j = 1; j <= bpos[d][0]; j++) pos.insert(plr(1, bpos[d][j]).pos);
    EXPECT_TRUE(pos.count(POS_ILB) && pos.count(POS_OLB));
}

TEST_F(Personnel, WideReceiversBySide) {
    struct Case {
        int set, strength, te, weak, strong;
    };
    const Case cases[] = {
        {0, 1, 0, 2, 3},  // five receivers strong
        {1, 1, 0, 1, 3},  // four receivers strong
        {1, 2, 0, 3, 1},  // four receivers weak
        {1, 0, 0, 2, 2},
        {5, 0, 1, 1, 0},  // one receiver, one tight end: he goes weak
        {6, 1, 1, 1, 0},
        {5, 0, 2, 0, 0},
        {4, 2, 1, 2, 0},
    };
    for (const Case& c : cases) {
        call_offense(c.set, c.strength, c.te);
        setoplayers(0);
        EXPECT_EQ(WWR, c.weak) << "set " << c.set << " strength " << c.strength;
        EXPECT_EQ(SWR, c.strong) << "set " << c.set << " strength " << c.strength;
        for (int i = 0; i < SWR; i++) EXPECT_EQ(om[1][i][2], 4 * i - 20);
        for (int i = 0; i < WWR; i++) EXPECT_EQ(om[1][nom[1] - 1 - i][2], 20 - 4 * i);
        if (c.te >= 1) {
            EXPECT_EQ(om[1][SWR][2], -9);
        }
        if (c.te == 2) {
            EXPECT_EQ(om[1][SWR + 1][2], 9);
        }
    }
}

TEST_F(Personnel, PlayCodesNameTheRightPlaces) {
    // Every code of the formation resolves to its own entry, and the assignment of a code
    // lands on the entry the look-up gives.
    for (int set = 0; set <= 6; set++)
        for (int te = 0; te <= 2; te++) {
            if (5 - te - (set + 1) / 2 < 0) continue;
            const auto need = offneeds(set, te);
            call_offense(set, 1, te);
            setoplayers(0);
            std::vector<int> codes = {51};
            for (int n = 1; n <= need[POS_TB]; n++) codes.push_back(10 + n);
            for (int n = 1; n <= need[POS_FB]; n++) codes.push_back(20 + n);
            for (int n = 1; n <= need[POS_WR]; n++) codes.push_back(30 + n);
            for (int n = 1; n <= te; n++) codes.push_back(40 + n);
            std::set<std::pair<int, int>> seen;
            for (int code : codes) {
                short g, e;
                getop(0, code, &g, &e);
                EXPECT_TRUE(seen.insert({g, e}).second) << "set " << set << " code " << code;
                const int pos = code / 10 == 1 ? POS_TB : code / 10 == 2 ? POS_FB
                                : code / 10 == 3 ? POS_WR : code / 10 == 4 ? POS_TE : POS_QB;
                EXPECT_EQ(plr(0, om[g][e][0]).pos, pos) << "set " << set << " code " << code;
                for (auto& grp : om)
                    for (auto& x : grp) x[1] = 0;
                setom(0, code, 7);
                EXPECT_EQ(om[g][e][1], 7) << "set " << set << " code " << code;
            }
            // Receivers count from the strong side outside in, then the weak side inside out.
            if (SWR >= 1) {
                short g, e;
                getop(0, 31, &g, &e);
                EXPECT_EQ(om[g][e][2], -20);
            }
            if (WWR >= 1) {
                short g, e;
                getop(0, 30 + SWR + WWR, &g, &e);
                EXPECT_EQ(om[g][e][2], 20) << "set " << set;
            }
        }
    // A quarterback code of a single digit is the quarterback too.
    short g, e;
    getop(0, 1, &g, &e);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(e, 0);
}

TEST_F(Personnel, CalledRoutesBecomeAssignments) {
    call_offense(3, 1, 1, 10, 31, 9, 41, 5, 11, 0);
    setoplayers(0);
    short g, e;
    getop(0, 31, &g, &e);
    EXPECT_EQ(om[g][e][1], 10);
    getop(0, 41, &g, &e);
    EXPECT_EQ(om[g][e][1], 6);
    getop(0, 11, &g, &e);
    EXPECT_EQ(om[g][e][1], 1);
    EXPECT_EQ(om[0][0][1], 0);
}

TEST_F(Personnel, SnapsTireThePlayersOnTheField) {
    for (int side = 0; side < 2; side++)
        for (int k = 0; k < 14; k++) BENCH[side][k] = 4;  // the starters stay in
    setplayers(0);
    const int qb = om[2][0][0], lt = om[0][0][0], bench = nth_at(0, POS_QB, 2);
    const int dl = dm[0][0][0], db = dm[3][0][0];
    const float q0 = ftg2[gidx(0, qb)], l0 = ftg2[gidx(0, lt)], b0 = ftg2[gidx(0, bench)];
    const float d0 = ftg2[gidx(1, dl)], s0 = ftg2[gidx(1, db)];
    ptype = 1;
    for (int i = 0; i < 10; i++) setplayers(0);
    const float dq = ftg2[gidx(0, qb)] - q0, dlt = ftg2[gidx(0, lt)] - l0;
    EXPECT_GT(dq, 0);
    EXPECT_GT(dlt, 5 * dq) << "a lineman wears out far faster than the quarterback";
    EXPECT_EQ(ftg2[gidx(0, bench)], b0);
    // Against the run the front wears more than the deep players.
    EXPECT_GT(ftg2[gidx(1, dl)] - d0, ftg2[gidx(1, db)] - s0);
    // Snaps and playing time.
    EXPECT_EQ(ptp[0][0][2], 11);
    EXPECT_EQ(ptp[0][qb][1], 22);
    EXPECT_EQ(ptp[0][bench][1], 0);
    bookunitsnaps(0);
    EXPECT_EQ(ptp[0][bench][2], 22) << "the unit's players count the snap";
    EXPECT_EQ(PPBOX[0][qb][11], 11);
    EXPECT_EQ(PPBOX[0][qb][13], 1);
    EXPECT_TRUE(plr(0, qb).red & RED_PLAYED);
    // In a blowout the side's snaps are not counted.
    blow[0] = 1;
    setplayers(0);
    EXPECT_EQ(ptp[0][0][2], 11);
    bookunitsnaps(0);
    EXPECT_EQ(ptp[0][lt][2], 22);
    blow[0] = 0;
    // Once a player may earn no more playing time, later snaps pass him by; booking twice
    // counts nothing twice.
    ptp[0][bench][0] = -1;
    for (int i = 0; i < 3; i++) setplayers(0);
    bookunitsnaps(0);
    bookunitsnaps(0);
    EXPECT_EQ(ptp[0][bench][2], 22);
    EXPECT_EQ(ptp[0][lt][2], 28);
    EXPECT_EQ(ptp[0][0][2], 14);
}

TEST_F(Personnel, EachPlaceOnTheFieldWearsByItsRole) {
    // One snap adds to a player's long-term fatigue his wear factor (1.1 - stamina / 500)
    // times his place's: linemen 2.5, receivers and backs 2, the quarterback 0.25; on
    // defense 2.5, the front groups 3.5 against a run. Every backfield set moves the line
    // between receivers and backs.
    for (int side = 0; side < 2; side++)
        for (int k = 0; k < 14; k++) BENCH[side][k] = 4;
    for (int set : {0, 2, 3, 5, 6})
        for (int kind : {1, 2}) {
            call_offense(set, 1, set == 6 ? 0 : 1);
            ptype = static_cast<short>(kind);
            setplayers(0);  // (the first snap works the stamina out)
            float before[NGIDX];
            std::copy(ftg2, ftg2 + NGIDX, before);
            setplayers(0);
            const auto expect_wear = [&](int side, int slot, float m, const char* what) {
                const float wear = 1.1f - pattrib(&plr(side, slot), 7, 2, 0) / 500.0f;
                const int g = gidx(side, slot);
                EXPECT_NEAR(ftg2[g] - before[g], wear * m, 1e-3f)
                    << what << " set " << set << " kind " << kind << " slot " << slot;
            };
            for (int g = 0; g < 3; g++)
                for (int e = 0; e < nom[g]; e++) {
                    const int s = om[g][e][0];
                    const bool qb = g == 2 && plr(0, s).pos == POS_QB;
                    expect_wear(0, s, g == 0 ? 2.5f : qb ? 0.25f : 2.0f, "offense");
                }
            for (int g = 0; g < 4; g++)
                for (int e = 0; e < ndm[g]; e++)
                    expect_wear(1, dm[g][e][0], g < 2 && kind == 1 ? 3.5f : 2.5f, "defense");
        }
}

TEST_F(Personnel, RunningFatigueAndRecovery) {
    const int a = nth_at(0, POS_WR, 1), b = nth_at(0, POS_WR, 2);
    PLAYERS[slotplr(0, a)].attrib[7] = 20;   // poor stamina
    PLAYERS[slotplr(0, b)].attrib[7] = 200;  // great stamina
    plfat(0, a, 20);
    plfat(0, b, 20);
    EXPECT_GT(ftg[gidx(0, a)], ftg[gidx(0, b)]);
    EXPECT_GT(ftg2[gidx(0, a)], ftg2[gidx(0, b)]);
    // Recovery over a stoppage of 32.
    struct Case {
        float before, after;
    };
    for (const Case c : {Case{10, 0}, Case{16, 0}, Case{17, 1}, Case{40, 24}, Case{64, 48}, Case{100, 75}}) {
        ftg[gidx(0, a)] = c.before;
        ftg2[gidx(0, a)] = 300;
        rest(32);
        EXPECT_FLOAT_EQ(ftg[gidx(0, a)], c.after) << c.before;
        EXPECT_FLOAT_EQ(ftg2[gidx(0, a)], 300) << "long-term fatigue never recovers in a game";
    }
}

TEST_F(Personnel, AnInjuryLowersTheStaminaOfTheFatigueModel) {
    const int a = nth_at(0, POS_WR, 1);
    PLAYERS[slotplr(0, a)].attrib[7] = 200;
    posslots(0, POS_WR);  // the side's lists are made, as at the first snap
    plfat(0, a, 20);
    const float sound = ftg[gidx(0, a)];
    plfat(0, a, 20);
    EXPECT_FLOAT_EQ(ftg[gidx(0, a)], 2 * sound) << "the same run tires a sound player the same";
    PLAYERS[slotplr(0, a)].health = 3;
    slotstatus(0, a);  // as an injury does
    ftg[gidx(0, a)] = 0;
    plfat(0, a, 20);
    EXPECT_GT(ftg[gidx(0, a)], sound) << "a hurt player's stamina is worked out afresh";
}

TEST_F(Personnel, AttributesInPlayFollowFatigue) {
    const int wr = nth_at(0, POS_WR, 1);
    const int g = gidx(0, wr);
    htm = -1;
    getatt(0, 2, wr);
    const short fresh = ATT[g][0];
    EXPECT_EQ(ATT[g][7], 0);
    // Less than 30 more: the stored values stand and no draw is taken.
    ftg[g] = 29;
    ATT[g][0] = 999;
    srnd(5);
    getatt(0, 2, wr);
    const int next = R();
    srnd(5);
    EXPECT_EQ(next, R());
    EXPECT_EQ(ATT[g][0], 999);
    // Tired: everything computed again, and slower.
    ftg[g] = 600;
    getatt(0, 2, wr);
    EXPECT_EQ(ATT[g][7], 600);
    EXPECT_LT(ATT[g][0], fresh);
}

TEST_F(Personnel, TheCrowdHelpsTheHomeSide) {
    const int wr = nth_at(0, POS_WR, 1), cb = nth_at(1, POS_CB, 1);
    for (int k = 0; k < 8; k++) PLAYERS[slotplr(0, wr)].attrib[k] = PLAYERS[slotplr(1, cb)].attrib[k] = 200;
    const int g = gidx(0, wr);
    auto att = [&](int home) {
        htm = static_cast<short>(home);
        ATT[g][7] = -1;
        srnd(3);
        getatt(0, 2, wr);
        return std::vector<short>(ATT[g] + 2, ATT[g] + 7);
    };
    const auto neutral = att(-1), home = att(0);
    for (int k = 0; k < 5; k++) EXPECT_GE(home[static_cast<size_t>(k)], neutral[static_cast<size_t>(k)]);
    EXPECT_GT(home[4], neutral[4]);
    // The visitors (side 1 while side 0 is at home) lose the same way.
    const int h = gidx(1, cb);
    htm = -1;
    ATT[h][7] = -1;
    getatt(1, 2, cb);
    const short away0 = ATT[h][6];
    htm = 0;
    ATT[h][7] = -1;
    getatt(1, 2, cb);
    EXPECT_LT(ATT[h][6], away0);
}

TEST_F(Personnel, KickersAndReturnersLookUp) {
    const int pk = nth_at(0, POS_PK);
    EXPECT_EQ(ghppos(0, POS_PK, 2), pk) << "no kicker has bit 2: the first healthy one";
    EXPECT_EQ(ghppos(0, POS_PK, 1), pk);
    const int wr3 = nth_at(0, POS_WR, 3);
    PLAYERS[slotplr(0, wr3)].spec = 0x04;
    EXPECT_EQ(ghppos(0, POS_WR, 4), wr3);
    EXPECT_EQ(ghppos(0, POS_WR, 0), nth_at(0, POS_WR, 1));
    PLAYERS[slotplr(0, pk)].health = 1;
    EXPECT_EQ(ghppos(0, POS_PK, 0), 0);
    const int p = slotplr(0, wr3);
    PLAYERS[p].red = RED_SHIRT;
    red = 1;
    EXPECT_EQ(playOK(p), 0);
    red = 0;
    EXPECT_EQ(playOK(p), 1);
}

}  // namespace
