// Defensive alignment: who rushes, who drops, who plays deep, who takes which receiver, where
// the front lines up, and which coverage is played when the personnel cannot play the call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/rnd.h"
#include "football/align.h"
#include "football/gamestate.h"
#include "football/personnel.h"
#include "support/lineup.h"

namespace {

constexpr std::array<int, 6> BASE43 = {2, 2, 1, 2, 2, 2};

struct Align : ::testing::Test {
    void SetUp() override {
        lineup_league();
        srnd(5);
        osit = dsit = 0;
        call_offense(1, 1, 1, 10, 31, 5, 32, 8);  // lone back, one TE, three WRs (two strong)
    }
    // Offense 0 lines up, then defense 1.
    void snap() {
        setoplayers(0);
        setdplayers(1);
    }
    std::vector<short> laterals(int g) {
        std::vector<short> v;
        for (int e = 0; e < ndm[g]; e++) v.push_back(dm[g][e][1]);
        return v;
    }
    int count_pos(int g, int code) {
        int n = 0;
        for (int e = 0; e < ndm[g]; e++) n += dm[g][e][3] == code;
        return n;
    }
};

// The first broken rule of the alignment on the field, or "" when it is sound.
std::string alignment_fault() {
    std::multiset<int> on;
    for (int g = 0; g < 4; g++)
        for (int e = 0; e < ndm[g]; e++) {
            on.insert(dm[g][e][0]);
            if (dm[g][e][3] < 8 || dm[g][e][3] > 13) return "position code out of range";
            if (dm[g][e][1] < -30 || dm[g][e][1] > 30) return "lateral position off the field";
        }
    if (on.size() != 11) return std::to_string(on.size()) + " defenders";
    if (std::set<int>(on.begin(), on.end()).size() != 11) return "a defender twice";
    std::set<int> front;
    for (int d = 0; d < 6; d++)
        for (int j = 1; j <= bpos[d][0]; j++) front.insert(bpos[d][j]);
    if (std::set<int>(on.begin(), on.end()) != front) return "not the players of the front";
    for (int e = 0; e < ndm[4]; e++) {
        bool deep = false;
        for (int k = 0; k < ndm[3]; k++) deep = deep || dm[3][k][0] == dm[4][e][0];
        if (!deep) return "group 4 holds a player who is not deep";
    }
    for (int g = 0; g < 3; g++)
        for (int e = 1; e < ndm[g]; e++)
            if (dm[g][e - 1][1] > dm[g][e][1]) return "group " + std::to_string(g) + " not sorted";
    for (int e = 0; e < ndm[0]; e++)
        if (dm[0][e][2] != 0) return "a lineman with a duty";
    for (int e = 0; e < ndm[3]; e++)
        if (dm[3][e][2] != 3) return "a deep player without the deep duty";
    std::set<int> man;
    for (short m : mcover) {
        if (m < -1 || m >= ndm[2]) return "man defender index out of range";
        if (m >= 0 && !man.insert(m).second) return "a man defender on two receivers";
    }
    if (mzone[0] + static_cast<int>(man.size()) != ndm[2]) return "zone list does not hold the rest";
    for (int i = 1; i <= mzone[0]; i++)
        if (man.count(mzone[i])) return "a zone player with a man";
    for (short r : rcvnum)
        if (r < -1 || r > 4) return "receiver place out of range";
    if (dcalled[7] < 0 || dcalled[7] > 12) return "coverage out of range";
    if (wrkey < 0 || wrkey > 3 || (wrside != 1 && wrside != 2)) return "receiver key out of range";
    return "";
}

void expect_consistent(const char* what) { EXPECT_EQ(alignment_fault(), "") << what; }

TEST_F(Align, EveryFrontCoverageAndBlitzLinesUpElevenOnce) {
    std::vector<std::array<int, 6>> fronts;
    std::vector<int> codes;
    for (int k = 0; k < 9; k++) {
        const dpkgtype& p = dpkglist[55 * NTEAMS + k];
        fronts.push_back({p.f[0], p.f[1], p.f[2], p.f[3], p.f[4], p.f[5]});
        codes.push_back(p.f[6]);
    }
    // Heavy fronts: all linemen, a goal-line 6-5, all backs, no safeties.
    for (auto f : {std::array<int, 6>{0, 0, 0, 0, 5, 6}, std::array<int, 6>{0, 2, 1, 2, 3, 3},
                   std::array<int, 6>{5, 5, 1, 0, 0, 0}, std::array<int, 6>{0, 4, 2, 2, 1, 2}}) {
        fronts.push_back(f);
        codes.push_back(2);
    }
    struct Blitz {
        int b1, b2, b3, drop;
    };
    const Blitz blitzes[] = {{0, 0, 0, 0}, {30, 0, 0, 0}, {10, 30, 40, 0}, {20, 40, 0, 60}, {41, 42, 31, 50}};
    struct Form {
        int set, strength, te;
    };
    const Form forms[] = {{1, 1, 1}, {0, 1, 0}, {5, 0, 2}, {1, 2, 0}};
    for (size_t f = 0; f < fronts.size(); f++)
        for (int cover = 0; cover <= 12; cover++)
            for (const Blitz& b : blitzes)
                for (const Form& fm : forms)
                    for (int kind : {0, 10, 11}) {
                        // The package's own front, and others (shifts, spacing, OLBs up).
                        for (int front : {kind == 0 ? codes[f] : (codes[f] + 3 * cover + kind) % 20}) {
                            call_offense(fm.set, fm.strength, fm.te, kind, 31, 5, 41, 6, 11, 2);
                            call_defense(fronts[f], front, cover, b.b1, b.b2, b.b3, b.drop);
                            snap();
                            char what[96];
                            std::snprintf(what, sizeof what, "front %zu code %d cover %d blitz %d %d %d/%d form %d%d%d kind %d",
                                          f, front, cover, b.b1, b.b2, b.b3, b.drop, fm.set, fm.strength, fm.te, kind);
                            expect_consistent(what);
                            if (cover >= 4 && cover <= 8) {
                                EXPECT_TRUE(dcalled[7] >= 4 && dcalled[7] <= 8) << what;
                            }
                            if (::testing::Test::HasFailure()) return;
                        }
                    }
}

// Everything the alignment leaves behind, for comparing two of them.
std::vector<int> alignment_state() {
    std::vector<int> v;
    for (int g = 0; g < 5; g++) {
        v.push_back(ndm[g]);
        for (int e = 0; e < ndm[g]; e++) v.insert(v.end(), dm[g][e], dm[g][e] + 4);
    }
    for (int d = 0; d < 6; d++) {
        const int n = std::clamp<int>(std::min(dcalled[d], bpos[d][0]), 0, 10);
        v.insert(v.end(), bpos[d], bpos[d] + n + 1);
        v.insert(v.end(), bx[d] + 1, bx[d] + n + 1);
    }
    v.insert(v.end(), dcalled, dcalled + 14);
    v.insert(v.end(), mcover, mcover + 5);
    v.insert(v.end(), mzone, mzone + mzone[0] + 1);
    v.insert(v.end(), rcvnum, rcvnum + 3);
    v.push_back(wrkey);
    v.push_back(wrside);
    v.push_back(static_cast<int>(rnd_state % 65536u));
    return v;
}

TEST_F(Align, AKeptAlignmentIsTheOneWorkedOutAfresh) {
    // Each call is followed by calls that differ from it in one thing only, so that a kept
    // alignment that overlooked the difference would be used for the wrong call.
    struct Call {
        std::array<int, 6> front;
        int code, cover, b1, b2, drop, key;
        int set, strength, te, kind, teamkey, pref;
    };
    // Receivers strong/weak: 2/1, 2/2, 1/1, 0/2, 3/2, none, 1/0.
    static const int sets[7][3] = {{1, 1, 1}, {0, 0, 1}, {1, 0, 2}, {1, 2, 2}, {0, 1, 0}, {5, 0, 2}, {1, 1, 3}};
    std::vector<Call> calls;
    for (int cover : {2, 5, 6, 9, 11, 12})
        for (int kind : {0, 10})
            for (int form : {0, 1}) {
                const Call base = {BASE43, 2, cover, 41, 0, 60, 0, sets[form][0], sets[form][1],
                                   sets[form][2], kind, -1, 0};
                calls.push_back(base);
                auto vary = [&](auto field, std::initializer_list<int> values) {
                    for (int v : values) {
                        Call c = base;
                        field(c, v);
                        calls.push_back(c);
                    }
                };
                vary([](Call& c, int v) { c.front = v ? std::array<int, 6>{2, 3, 1, 1, 2, 2} : BASE43; }, {1});
                vary([](Call& c, int v) { c.code = v; }, {11, 15, 14});
                vary([](Call& c, int v) { c.cover = v; }, {0, 1, 3, 4, 5, 7, 8, 10});
                vary([](Call& c, int v) { c.b1 = v; }, {0, 31});
                vary([](Call& c, int v) { c.b2 = v; }, {31, 42});
                vary([](Call& c, int v) { c.drop = v; }, {0, 11});
                vary([](Call& c, int v) { c.key = v; }, {1, 2});
                vary([](Call& c, int v) { c.set = sets[v][0], c.strength = sets[v][1], c.te = sets[v][2]; },
                     {0, 1, 2, 3, 4, 5, 6});
                vary([](Call& c, int v) { c.kind = v; }, {0, 1, 10, 11, 12});
                vary([](Call& c, int v) { c.teamkey = v; }, {-3});  // the first corner keys the weak side
                vary([](Call& c, int v) { c.pref = v; }, {2});      // the corners line up the other way
            }
    tmtype& D = TEAMS[tmnum[1]];
    const short teamkey = D.key;
    auto run = [&](bool keep) {
        setplans(keep);
        std::vector<std::vector<int>> out;
        srnd(17);
        for (int pass = 0; pass < 2; pass++)
            for (const Call& c : calls) {
                D.key = static_cast<short>(c.teamkey);
                SIDES[1][9] = static_cast<short>(c.pref);
                call_offense(c.set, c.strength, c.te, c.kind, 31, 5, 41, 6, 11, 2);
                call_defense(c.front, c.code, c.cover, c.b1, c.b2, 0, c.drop, c.key);
                snap();
                out.push_back(alignment_state());
            }
        return out;
    };
    const auto afresh = run(false), kept = run(true);
    D.key = teamkey;
    SIDES[1][9] = 0;
    ASSERT_EQ(afresh.size(), kept.size());
    for (size_t i = 0; i < afresh.size(); i++) ASSERT_EQ(afresh[i], kept[i]) << "call " << i % calls.size();
}

TEST_F(Align, MoreDistinctCallsThanAreKeptStillAlignAsAfresh) {
    // Some three thousand distinct calls, then the same ones the other way round: the store of
    // kept alignments fills up and starts afresh on the way, the latest calls are met again
    // while still kept, and every alignment must be the one worked out afresh.
    struct Call {
        int front, cover, b1, drop;
    };
    std::vector<Call> calls;
    for (int front = 0; front < 20; front++)
        for (int cover = 0; cover <= 12; cover++)
            for (int b1 : {0, 31, 32, 41, 42, 51})
                for (int drop : {0, 11}) calls.push_back({front, cover, b1, drop});
    auto run = [&](bool keep) {
        setplans(keep);
        std::vector<std::vector<int>> out;
        srnd(23);
        for (int pass = 0; pass < 2; pass++)
            for (size_t i = 0; i < calls.size(); i++) {
                const Call& c = calls[pass == 0 ? i : calls.size() - 1 - i];
                call_defense(BASE43, c.front, c.cover, c.b1, 0, 0, c.drop);
                snap();
                out.push_back(alignment_state());
            }
        return out;
    };
    const auto afresh = run(false), kept = run(true);
    setplans(true);
    ASSERT_EQ(afresh.size(), kept.size());
    for (size_t i = 0; i < afresh.size(); i++) ASSERT_EQ(afresh[i], kept[i]) << "snap " << i;
}

TEST_F(Align, DeepPlayersByTheCoverageCalled) {
    struct Case {
        std::array<int, 6> front;
        int b1, b2, cover;
        int played, deep, deepsf, deepcb;
    };
    const Case cases[] = {
        {BASE43, 0, 0, 6, 6, 2, 2, 0},   // 2-zone: both safeties deep
        {BASE43, 0, 0, 7, 7, 3, 1, 2},   // 3-zone: both corners and one safety
        {BASE43, 0, 0, 8, 8, 4, 2, 2},   // 4-zone
        {BASE43, 0, 0, 5, 5, 1, 1, 0},   // 1-zone
        {BASE43, 0, 0, 2, 2, 2, 2, 0},   // 2-man with seven in coverage
        {BASE43, 30, 0, 2, 1, 1, 1, 0},  // six in coverage: 2-man becomes 1-man
        {BASE43, 30, 40, 9, 0, 0, 0, 0}, // man-strong with five in coverage: 0-man
        {BASE43, 30, 0, 10, 1, 1, 1, 0}, // man-weak with six: 1-man
        {BASE43, 0, 0, 12, 12, 2, 2, 0}, // double-2 with seven
        {BASE43, 30, 0, 12, 11, 1, 1, 0}, // double-2 with six: double-1
        {{1, 1, 2, 2, 2, 3}, 0, 0, 7, 6, 2, 1, 1}, // 3-zone with two deep backs: 2-zone
        {{1, 2, 1, 2, 2, 3}, 0, 0, 6, 6, 2, 0, 2}, // 2-zone with one safety: the two corners
        {{0, 3, 2, 2, 2, 2}, 0, 0, 5, 5, 1, 0, 1}, // 1-zone without a safety: one corner deep
    };
    for (const Case& c : cases) {
        call_defense(c.front, 2, c.cover, c.b1, c.b2);
        snap();
        const std::string what = "cover " + std::to_string(c.cover) + " blitz " + std::to_string(c.b1) +
                                 "," + std::to_string(c.b2);
        EXPECT_EQ(dcalled[7], c.played) << what;
        EXPECT_EQ(ndm[3], c.deep) << what;
        EXPECT_EQ(count_pos(3, POS_SF), c.deepsf) << what;
        EXPECT_EQ(count_pos(3, POS_CB), c.deepcb) << what;
        expect_consistent(what.c_str());
    }
}

TEST_F(Align, DeepPlayersSpreadAcrossTheField) {
    const std::vector<std::vector<short>> want = {{}, {0}, {-15, 15}, {-15, 0, 15}, {-15, -5, 5, 15}};
    for (int cover = 4; cover <= 8; cover++) {
        call_defense(BASE43, 2, cover);
        snap();
        EXPECT_EQ(laterals(3), want[static_cast<size_t>(cover - 4)]) << cover;
        // Without double coverage every deep player is free.
        EXPECT_EQ(ndm[4], ndm[3]);
    }
}

TEST_F(Align, DoubleCoverageReservesDeepPlayers) {
    call_defense({2, 3, 1, 1, 2, 2}, 2, 12);  // nickel, double-2: seven in coverage
    snap();
    ASSERT_EQ(dcalled[7], 12);
    EXPECT_EQ(ndm[4], ndm[3] - 2);
    call_defense({2, 3, 1, 1, 2, 2}, 2, 11);
    snap();
    EXPECT_EQ(ndm[4], ndm[3] - 1);
}

TEST_F(Align, OnlyWeakSideReceiversSwapTheManSides) {
    call_offense(1, 2, 2);  // two receivers, both weak
    setoplayers(0);
    ASSERT_EQ(SWR, 0);
    ASSERT_EQ(WWR, 2);
    call_defense({2, 3, 1, 1, 2, 2}, 2, 9);
    setdplayers(1);
    EXPECT_EQ(dcalled[7], 10);
    EXPECT_EQ(wrkey, 3);
    EXPECT_EQ(wrside, 2);
    call_defense({2, 3, 1, 1, 2, 2}, 2, 10);
    setdplayers(1);
    EXPECT_EQ(dcalled[7], 9);
    // Receivers only on the strong side keep the call.
    call_offense(1, 1, 2);
    setoplayers(0);
    ASSERT_EQ(SWR, 2);
    ASSERT_EQ(WWR, 0);
    call_defense({2, 3, 1, 1, 2, 2}, 2, 9);
    setdplayers(1);
    EXPECT_EQ(dcalled[7], 9);
    EXPECT_EQ(wrkey, 0);
    EXPECT_EQ(wrside, 1);
}

TEST_F(Align, TheLineSpreadsAndShifts) {
    struct Case {
        int front;
        std::vector<short> line;
    };
    const Case cases[] = {
        {2, {-6, -3, 3, 6}},   // tight
        {7, {-9, -3, 3, 9}},   // loose
        {1, {-6, 0, 3, 6}},    // under: the two inside linemen slide strong-side in
        {3, {-6, -3, 0, 6}},   // over
        {0, {-3, 0, 6, 9}},    // -46: the line moves to the weak side
    };
    for (const Case& c : cases) {
        call_defense(BASE43, c.front, 6);
        snap();
        EXPECT_EQ(laterals(0), c.line) << "front " << c.front;
    }
    // Three down linemen.
    call_defense({2, 2, 2, 2, 1, 2}, 2, 6);
    snap();
    EXPECT_EQ(laterals(0), (std::vector<short>{-6, 0, 6}));
}

TEST_F(Align, ManCoverageFollowsTheReceivers) {
    call_defense(BASE43, 2, 2);  // 2-man: both safeties deep, five men under
    snap();
    ASSERT_EQ(SWR, 2);
    ASSERT_EQ(WWR, 1);
    ASSERT_EQ(dcalled[7], 2);
    // The corners take the outside receivers, a linebacker the slot.
    std::vector<std::pair<short, short>> man;
    for (int e = 0; e < ndm[2]; e++)
        if (dm[2][e][1] == -20 || dm[2][e][1] == -16 || dm[2][e][1] == 20) man.push_back({dm[2][e][1], dm[2][e][3]});
    ASSERT_EQ(man.size(), 3u);
    EXPECT_EQ(man[0], (std::pair<short, short>{-20, POS_CB}));
    EXPECT_EQ(man[2], (std::pair<short, short>{20, POS_CB}));
    EXPECT_EQ(man[1].second, POS_OLB);
    // On a pass to the two strong receivers neither the tight end (place 2) nor the back
    // (place 3) is in the pattern: their linebackers are released to read the play.
    EXPECT_EQ(rcvnum[0], 0);
    EXPECT_EQ(rcvnum[1], 1);
    EXPECT_EQ(rcvnum[2], -1);
    ASSERT_GE(mcover[0], 0);
    ASSERT_GE(mcover[1], 0);
    ASSERT_GE(mcover[4], 0);
    EXPECT_EQ(dm[2][mcover[0]][1], -20);
    EXPECT_EQ(dm[2][mcover[1]][1], -16);
    EXPECT_EQ(dm[2][mcover[4]][1], 20);
    EXPECT_EQ(mcover[2], -1);
    EXPECT_EQ(mcover[3], -1);
    bool released = false;
    for (int e = 0; e < ndm[1]; e++) released = released || dm[1][e][2] > 0;
    EXPECT_TRUE(released);
    // With the tight end in the pattern his man stays on him.
    call_offense(1, 1, 1, 10, 31, 5, 41, 6);
    call_defense(BASE43, 2, 2);
    snap();
    EXPECT_EQ(rcvnum[1], 2);
    EXPECT_GE(mcover[2], 0);
    // Zones and runs have no man assignments.
    call_defense(BASE43, 2, 6);
    snap();
    for (short m : mcover) EXPECT_EQ(m, -1);
    EXPECT_EQ(mzone[0], ndm[2]);
}

TEST_F(Align, HeavyFrontsAndBigBlitzesNeverRepeatAManDefender) {
    struct Case {
        std::array<int, 6> front;
        int b1, b2, b3;
    };
    const Case cases[] = {
        {{0, 2, 2, 2, 2, 3}, 30, 40, 0},
        {BASE43, 10, 30, 40},
        {{1, 2, 1, 2, 2, 3}, 10, 41, 42},
        {{0, 2, 1, 2, 3, 3}, 30, 40, 20},
        {{0, 0, 0, 0, 5, 6}, 0, 0, 0},
    };
    for (const Case& c : cases)
        for (int cover : {0, 1, 2, 3, 9, 10, 11, 12}) {
            call_defense(c.front, 2, cover, c.b1, c.b2, c.b3);
            snap();
            expect_consistent(("heavy cover " + std::to_string(cover)).c_str());
            int assigned = 0;
            for (short m : mcover) assigned += m >= 0;
            EXPECT_LE(assigned, std::min<int>(5, ndm[2]));
        }
}

TEST_F(Align, ASafetyTakesAReceiverInZoneByTheKeyAndThePlay) {
    // 1-zone with three receivers, two of them strong: the corners take the outside ones, and
    // the safety who is not deep takes the second strong receiver only when he may.
    struct Case {
        int key, kind;
        bool helps;
    };
    const Case cases[] = {{2, 0, true},   {1, 10, false}, {0, 10, true},  {0, 12, true},
                          {0, 1, true},   {0, 11, false}, {0, 0, false},  {2, 11, true}};
    for (const Case& c : cases) {
        call_offense(1, 1, 1, c.kind, 31, 5, 32, 8);
        call_defense(BASE43, 2, 5, 0, 0, 0, 0, c.key);
        snap();
        bool onreceiver = false;
        for (int e = 0; e < ndm[2]; e++)
            onreceiver = onreceiver || (dm[2][e][3] == POS_SF && std::abs(dm[2][e][1]) == 16);
        EXPECT_EQ(onreceiver, c.helps) << "key " << c.key << " kind " << c.kind;
        expect_consistent("safety help");
    }
}

TEST_F(Align, BlitzersNamedByPositionGetAPlaceAndRush) {
    call_defense(BASE43, 2, 0, 40, 0, 0, 60);  // any OLB blitzes, any DE drops
    snap();
    ASSERT_TRUE(dcalled[9] == 41 || dcalled[9] == 42);
    ASSERT_TRUE(dcalled[12] == 61 || dcalled[12] == 62);
    const int olb = bpos[3][dcalled[9] - 40], de = bpos[5][dcalled[12] - 60];
    auto group_of = [](int slot) {
        for (int g = 0; g < 4; g++)
            for (int e = 0; e < ndm[g]; e++)
                if (dm[g][e][0] == slot) return g;
        return -1;
    };
    EXPECT_TRUE(group_of(olb) == 0 || group_of(olb) == 1);
    EXPECT_EQ(group_of(de), 2) << "a dropping end covers on a pass";
    call_offense(1, 1, 1, 0, 11, 2);
    call_defense(BASE43, 2, 0, 40, 0, 0, 60);
    snap();
    EXPECT_EQ(group_of(bpos[5][dcalled[12] - 60]), 0) << "against a run he stays at the line";
    // Every place taken: nobody free to blitz.
    call_defense(BASE43, 2, 0, 41, 42, 0);
    EXPECT_EQ(getfreeblz(4), 0);
    EXPECT_EQ(getfreeblz(3), 31);
    EXPECT_EQ(getfreeblz(7), 0);
}

TEST_F(Align, PlacesShiftByPushing) {
    short used[33];
    std::fill(std::begin(used), std::end(used), -1);
    used[16 + 1] = 0;
    used[16 + 2] = 1;
    used[16 + 3] = 2;
    EXPECT_EQ(fshift(used, 1, 1), 1);
    EXPECT_EQ(used[16 + 1], -1);
    EXPECT_EQ(used[16 + 2], 0);
    EXPECT_EQ(used[16 + 3], 1);
    EXPECT_EQ(used[16 + 4], 2);
    // A chain that would leave the field moves nobody.
    std::fill(std::begin(used), std::end(used), -1);
    used[16 + 12] = 0;
    used[16 + 13] = 1;
    EXPECT_EQ(fshift(used, 12, 1), 0);
    EXPECT_EQ(used[16 + 12], 0);
    EXPECT_EQ(used[16 + 13], 1);
    EXPECT_EQ(fshift(used, 12, -1), 1);
    EXPECT_EQ(used[16 + 11], 0);
}

}  // namespace
