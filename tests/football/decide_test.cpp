// The big decisions of a computer-called snap: fourth down, the end of a half, the kneel-down
// and the try after a touchdown.
#include <gtest/gtest.h>

#include "base/globals.h"
#include "base/rnd.h"
#include "football/decide.h"
#include "football/drive.h"
#include "football/gamestate.h"
#include "support/calls.h"
#include "support/games.h"

namespace {

// Each test fills the shared game globals, runs autoplaycall for side 0 and checks the outputs it
// is interested in, usually through decide. Globals that decide does not write, such as redo_pt2
// and NEXTPLAY, keep their value from call to call, so a test that uses them sets and clears them
// itself.
class Decisions : public ::testing::Test {
protected:
    void SetUp() override {
        calling_game();
        // Seeding comes after calling_game, so numbers drawn during that set-up cannot shift the
        // sequence a test sees. The counts in the odds tests therefore repeat from run to run.
        srnd(1);
    }
};

// The settings a decision reads: the two-point setting S and the low-odds kick L (def), the
// fourth-down setting G (off), kneel K (level) and the three fake settings.
struct Settings {
    // Values run from 0 to 4, one below the setting numbers in the case names: G = 2 is "setting
    // 3" and G = 4 is the most aggressive one.
    int S, L, G, K, fakepunt, fakefg, fakepat;
};

// The outputs of autoplaycall in the order the expected rows list them. In those rows pt is 1 for
// a play (on a try, two points), 3 for a place kick, 4 for a punt and 5 for a kneel-down.
struct Call {
    short pt, st, fst, dst, FK, HL;
};

// Sets up the whole situation and asks for one real call (stat 1). pt2 is 1 for a try after a
// touchdown. osit0 and dsit0 are the situations already in force; a decision that does not replace
// them hands them back in st, fst and dst, which is why a plain punt on fourth down expects 0, 2,
// 0.
Call decide(const Moment& m, const Settings& s, int pt2, int osit0 = 0, int dsit0 = 0) {
    tmtype& tm = TEAMS[tmnum[0]];
    // Several settings share one byte: the units, then tens, then fifties. With L = 2 and S = 2
    // this gives 3 + 20 + 100 = 123. A tens setting above 4 would spill into the fifties one, and
    // 4 in both places still fits, at 243.
    tm.def = static_cast<byte>(3 + 10 * s.L + 50 * s.S);
    tm.off = static_cast<byte>(3 + 10 * 2 + 50 * s.G);
    tm.level = static_cast<byte>(2 + 10 * 2 + 50 * s.K);
    tm.fake = static_cast<byte>(s.fakepunt + 10 * s.fakefg + 50 * s.fakepat);
    set_moment(m);
    // Periods from 5 on count as the first overtime; a test that needs a later one must raise nOT
    // after this call.
    nOT = static_cast<short>(m.q >= 5 ? 1 : 0);
    osit = static_cast<short>(osit0);
    // ofsit is derived from ko, so it has to follow set_moment. With osit0 at 0, first down gives
    // 0, second 1 and later downs 2; osit0 = 5 gives 11 and other values give 9.
    ofsit = static_cast<short>(osit0 == 0 ? (ko <= 1 ? 0 : ko == 2 ? 1 : 2) : osit0 == 5 ? 11 : 9);
    dsit = static_cast<short>(dsit0);
    Call c{};
    autoplaycall(0, pt2, 1, &c.pt, &c.st, &c.fst, &c.dst, &c.FK, &c.HL);
    return c;
}

// The baseline has the middle two-point, low-odds and fourth-down settings, no kneeling and no
// fakes, so a test changes just the setting it is about.
const Settings NORMAL{2, 2, 2, 0, 0, 0, 0};

// The kicker is looked up for the distance as well, so different distances may be judged with
// different kickers. Distance is 118 less the yard line: 33 from yard 85, 58 from yard 60.
float kickchance(int d) { return fgpct(slotplr(0, get_fgk(0, d)), d, 0); }

TEST_F(Decisions, FourthDown) {
    // The punt and go-for-it rows at yard 60 rest on this: with a kicker who had range from there,
    // a field goal could be the answer instead.
    ASSERT_EQ(kickchance(118 - 60), 0.0f);  // the kicker has no range from the 40 or beyond
    struct Case {
        const char* what;
        Moment m;
        Settings s;
        int osit0, dsit0;
        Call want;
    };
    Settings go4 = NORMAL, go1 = NORMAL, go0 = NORMAL;
    go4.G = 4;
    go1.G = 1;
    go0.G = 0;
    // Moments read period, seconds, down, yards to go, yard line, own and opposing score, own and
    // opposing timeouts. Rows that differ in one value mark a limit: with G = 4, 4th and 1 is
    // played from yard 50 but punted from 34. In level overtime at yard 40 a kick is expected
    // although it would be 78 yards, because punting is ruled out there.
    const Case cases[] = {
        {"the opponent's 30 starts as a field goal", {1, 1500, 4, 10, 70, 0, 0, 3, 3}, NORMAL, 0, 0, {3, 0, 2, 0, 0, 0}},
        {"the opponent's 15 is a field goal", {1, 1500, 4, 10, 85, 0, 0, 3, 3}, NORMAL, 0, 0, {3, 0, 2, 0, 0, 0}},
        {"out of range the team punts", {1, 1500, 4, 10, 30, 0, 0, 3, 3}, NORMAL, 0, 0, {4, 0, 2, 0, 0, 0}},
        {"4th and 1 with the most aggressive setting", {1, 1500, 4, 1, 50, 0, 0, 3, 3}, go4, 0, 0, {1, 1, 5, 0, 0, 0}},
        {"the same from too deep", {1, 1500, 4, 1, 34, 0, 0, 3, 3}, go4, 0, 0, {4, 0, 2, 0, 0, 0}},
        {"4th and 4 is too far", {1, 1500, 4, 4, 50, 0, 0, 3, 3}, go4, 0, 0, {4, 0, 2, 0, 0, 0}},
        {"setting 3, level: a punt", {1, 1500, 4, 1, 60, 0, 0, 3, 3}, NORMAL, 0, 0, {4, 0, 2, 0, 0, 0}},
        {"setting 3, trailing: go", {1, 1500, 4, 1, 60, 0, 3, 3, 3}, NORMAL, 0, 0, {1, 1, 5, 0, 0, 0}},
        {"setting 2, trailing: go from further out", {1, 1500, 4, 1, 65, 0, 3, 3, 3}, go1, 0, 0, {1, 1, 5, 0, 0, 0}},
        {"setting 2, trailing, too deep", {1, 1500, 4, 1, 60, 0, 3, 3, 3}, go1, 0, 0, {4, 0, 2, 0, 0, 0}},
        {"setting 1 never goes", {1, 1500, 4, 1, 65, 0, 3, 3, 3}, go0, 0, 0, {4, 0, 2, 0, 0, 0}},
        {"going for it relabels the defense's hurry-up", {1, 1500, 4, 1, 50, 0, 0, 3, 3}, go4, 0, 5, {1, 1, 5, 1, 0, 0}},
        {"late, down 7: go for it on 4th and 5", {3, 100, 4, 5, 50, 0, 7, 3, 3}, NORMAL, 0, 5, {1, 2, 8, 0, 0, 0}},
        {"late, down 7, on 4th and 2", {3, 100, 4, 2, 50, 0, 7, 3, 3}, NORMAL, 3, 3, {1, 1, 5, 1, 0, 0}},
        {"down 7 with the half ahead: punt", {3, 1700, 4, 5, 50, 0, 7, 3, 3}, NORMAL, 0, 0, {4, 0, 2, 0, 0, 0}},
        {"overtime, down 7: go for it", {5, 900, 4, 8, 60, 0, 7, 1, 1}, NORMAL, 0, 0, {1, 0, 2, 0, 0, 0}},
        {"overtime, level: no punt", {5, 900, 4, 10, 40, 0, 0, 1, 1}, NORMAL, 0, 0, {3, 0, 2, 0, 0, 0}},
        {"the first half's last snap from midfield", {1, 3, 4, 10, 55, 0, 0, 0, 0}, NORMAL, 0, 0, {1, 2, 8, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Call got = decide(c.m, c.s, 0, c.osit0, c.dsit0);
        EXPECT_EQ(got.pt, c.want.pt);
        EXPECT_EQ(got.st, c.want.st);
        EXPECT_EQ(got.fst, c.want.fst);
        EXPECT_EQ(got.dst, c.want.dst);
        EXPECT_EQ(got.FK, c.want.FK);
        EXPECT_EQ(got.HL, c.want.HL);
    }
}

TEST_F(Decisions, EndOfAHalf) {
    // The rows called makeable are at yard 85, so 118 - 85 = 33 yards must be at least an even
    // chance for them to mean anything.
    ASSERT_GE(kickchance(33), 0.5f);
    struct Case {
        const char* what;
        Moment m;
        Call want;
    };
    // The score decides what the last snap is for: down 2 a field goal is enough, down 7 it is
    // not, and down 12 no single play helps, so the ordinary call stands. At yard 90 the desperate
    // play keeps its situations and only HL drops to 0.
    const Case cases[] = {
        {"first half, a makeable kick", {1, 5, 1, 10, 85, 0, 0, 3, 3}, {3, 0, 0, 0, 0, 0}},
        {"with a timeout and 12 seconds the offense still plays", {1, 12, 1, 10, 85, 0, 0, 1, 3}, {1, 0, 0, 0, 0, 0}},
        {"second half, down 2, a makeable kick", {3, 5, 1, 10, 85, 0, 2, 3, 3}, {3, 0, 0, 0, 0, 0}},
        {"second half, down 7: the Hail Mary", {3, 5, 1, 10, 60, 0, 7, 3, 3}, {1, 2, 6, 2, 0, 1}},
        {"second half, down 7 inside the 15: no Hail Mary", {3, 5, 1, 10, 90, 0, 7, 3, 3}, {1, 2, 6, 2, 0, 0}},
        {"second half, down 12 from the own 20", {3, 5, 1, 10, 20, 0, 12, 3, 3}, {1, 0, 0, 0, 0, 0}},
        {"second half, leading", {3, 5, 1, 10, 60, 7, 0, 3, 3}, {1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Call got = decide(c.m, NORMAL, 0);
        EXPECT_EQ(got.pt, c.want.pt);
        EXPECT_EQ(got.st, c.want.st);
        EXPECT_EQ(got.fst, c.want.fst);
        EXPECT_EQ(got.dst, c.want.dst);
        EXPECT_EQ(got.HL, c.want.HL);
    }
}

TEST_F(Decisions, KneelDowns) {
    struct Case {
        const char* what;
        int K;
        Moment m;
        bool kneel;
    };
    // Most rows change one condition of a kneel that would otherwise happen. With K = 1, a 3-point
    // lead and 100 seconds left, the team kneels at yard 30 if the defense has no timeouts, but
    // not if it has three.
    const Case cases[] = {
        {"lowest setting never kneels", 0, {3, 100, 1, 10, 30, 3, 0, 3, 0}, false},
        {"setting 2, clock can be run out", 1, {3, 100, 1, 10, 30, 3, 0, 3, 0}, true},
        {"setting 2, the defense can stop the clock", 1, {3, 100, 1, 10, 30, 3, 0, 3, 3}, false},
        {"not at the own 6", 1, {3, 100, 1, 10, 6, 3, 0, 3, 0}, false},
        {"setting 2 not past midfield", 1, {3, 100, 1, 10, 70, 3, 0, 3, 0}, false},
        {"highest setting anywhere", 4, {3, 100, 1, 10, 95, 3, 0, 3, 0}, true},
        {"highest setting, 9 ahead, earlier", 4, {3, 200, 1, 10, 50, 10, 0, 3, 0}, true},
        {"first half", 4, {1, 100, 1, 10, 50, 10, 0, 3, 0}, false},
        {"not on 4th down", 4, {3, 100, 4, 10, 50, 10, 0, 3, 0}, false},
        {"trailing", 4, {3, 100, 1, 10, 50, 0, 3, 3, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s = NORMAL;
        s.K = c.K;
        const Call got = decide(c.m, s, 0);
        // Comparing the two truth values covers both directions: a missing kneel and an unwanted
        // one both fail.
        EXPECT_EQ(got.pt == 5, c.kneel);
        if (c.kneel) {
            EXPECT_EQ(got.st, 1);
            EXPECT_EQ(got.fst, 3);
            EXPECT_EQ(got.dst, 1);
        }
    }
}

TEST_F(Decisions, TriesAfterTouchdowns) {
    struct Case {
        const char* what;
        int q, t, own, opp, S, redo;
        int pt;
    };
    // Scores already include the touchdown, so 7-6 is a lead of 1 before the try. The clock rows
    // sit beside their limits: S = 0 refuses two points at 301 seconds and allows them at 300.
    const Case cases[] = {
        {"leading by 1 goes for two", 3, 500, 7, 6, 2, 0, 1},
        {"leading by 2 kicks", 3, 500, 8, 6, 2, 0, 3},
        {"leading by 3 kicks", 3, 500, 9, 6, 2, 0, 3},
        {"leading by 5 goes for two", 3, 500, 13, 8, 2, 0, 1},
        {"leading by 12 goes for two", 3, 500, 26, 14, 2, 0, 1},
        {"level kicks", 3, 500, 7, 7, 2, 0, 3},
        {"trailing by 2 goes for two", 3, 500, 12, 14, 2, 0, 1},
        {"trailing by 1 kicks", 3, 500, 13, 14, 2, 0, 3},
        {"trailing by 10 goes for two", 3, 500, 7, 17, 2, 0, 1},
        {"leading by 4 after a defensive foul", 3, 500, 10, 6, 2, 1, 1},
        {"leading by 4 after an offensive foul", 3, 500, 10, 6, 2, -1, 3},
        {"setting 3 forbids it in the first half", 1, 500, 7, 6, 2, 0, 3},
        {"setting 3 forbids it with time left", 3, 901, 7, 6, 2, 0, 3},
        {"setting 1 allows it only late", 3, 301, 7, 6, 0, 0, 3},
        {"setting 1 late", 3, 300, 7, 6, 0, 0, 1},
        {"setting 4 waits for the second half", 1, 100, 7, 6, 3, 0, 3},
        {"setting 5 always allows it", 1, 1700, 7, 6, 4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s = NORMAL;
        s.S = c.S;
        // 1 stands for a defensive foul and -1 for an offensive one. With a lead of 4 and no foul
        // the choice is random, so the rows with that lead carry a foul to make the answer
        // certain.
        redo_pt2 = static_cast<short>(c.redo);
        const Call got = decide({c.q, c.t, 3, 3, 97, c.own, c.opp, 3, 3}, s, 1);
        EXPECT_EQ(got.pt, c.pt);
        EXPECT_EQ(got.FK, 0);
    }
    // decide leaves this global alone, so it is put back to no foul without relying on what the
    // last row held.
    redo_pt2 = 0;
}

TEST_F(Decisions, OvertimeTwoPointTriesAreNeverKicked) {
    // From the third overtime period only two-point tries count, whatever the settings and
    // the score say: the first rule that decides ends the decision.
    Settings s = NORMAL;
    // These settings pull the other way: S = 0 holds two-point tries back until late, and fakepat
    // = 4 invites a fake kick.
    s.S = 0;
    s.fakepat = 4;
    decide({5, 900, 3, 3, 97, 6, 6, 1, 1}, s, 1);  // the settings and the moment
    for (int own : {0, 6, 7, 8, 12}) {
        sc[0] = static_cast<short>(own);
        sc[1] = 6;
        // decide set nOT to 1 for period 5, so the loop raises it and calls autoplaycall directly;
        // going through decide again would undo this. A lead of 2 (8-6), which normally kicks,
        // must now give two points.
        nOT = 3;
        Call c{};
        autoplaycall(0, 1, 1, &c.pt, &c.st, &c.fst, &c.dst, &c.FK, &c.HL);
        EXPECT_EQ(c.pt, 1) << own;
        EXPECT_EQ(c.FK, 0) << own;
    }
}

TEST_F(Decisions, TheTwoPointSettingSetsTheOdds) {
    // Leading by 4, no foul: two points when R mod 8 < S - 1, otherwise a fake now and then.
    Settings s = NORMAL;
    // S - 1 = 3, so remainders 0, 1 and 2 of eight go for two: about 600 of the 1600 tries.
    s.S = 4;
    int two = 0, fakes = 0;
    const int n = 1600;
    for (int i = 0; i < n; i++) {
        const Call got = decide({3, 100, 3, 3, 97, 10, 6, 3, 3}, s, 1);
        two += got.pt == 1;
        fakes += got.FK == 3;
    }
    EXPECT_NEAR(two / double(n), 3.0 / 8, 0.04);
    EXPECT_EQ(fakes, 0);
    s.fakepat = 4;
    two = fakes = 0;
    for (int i = 0; i < n; i++) {
        const Call got = decide({3, 100, 3, 3, 97, 10, 6, 3, 3}, s, 1);
        two += got.pt == 1;
        if (got.FK == 3) {
            fakes++;
            EXPECT_EQ(got.pt, 3);
        }
    }
    // A fake is considered only in the 5 of 8 cases that did not go for two, then at 4 in 20:
    // 0.625 x 0.2 = 0.125, or about 200 tries.
    EXPECT_NEAR(fakes / double(n), 5.0 / 8 * 4 / 20, 0.03);
}

TEST_F(Decisions, FakeKicksFollowTheirSetting) {
    // 4th and 1 near midfield with the most aggressive setting: going for it from a kicking
    // down may be disguised as a fake punt (the kicker has no range here).
    Settings s = NORMAL;
    s.G = 4;
    int fakes = 0;
    const int n = 2700;
    for (int i = 0; i < n; i++) {
        const Call got = decide({1, 1500, 4, 1, 60, 0, 0, 3, 3}, s, 0);
        EXPECT_EQ(got.FK, 0);
        EXPECT_EQ(got.pt, 1);
    }
    // Only this setting differs from the loop above, so every fake that now appears comes from it.
    // A fake is reported as a punt (pt 4) with FK at 2, while the undisguised play keeps pt 1.
    s.fakepunt = 4;
    for (int i = 0; i < n; i++) {
        const Call got = decide({1, 1500, 4, 1, 60, 0, 0, 3, 3}, s, 0);
        if (got.FK) {
            fakes++;
            EXPECT_EQ(got.FK, 2);
            EXPECT_EQ(got.pt, 4);
        } else {
            EXPECT_EQ(got.pt, 1);
        }
    }
    // 6 in 45 is about 0.133, or 360 of the 2700 snaps.
    EXPECT_NEAR(fakes / double(n), 6.0 / 45, 0.025);
    // Not in overtime.
    for (int i = 0; i < 200; i++) EXPECT_EQ(decide({5, 900, 4, 1, 60, 0, 0, 1, 1}, s, 0).FK, 0);
}

TEST_F(Decisions, OvertimeNeverPunts) {
    srnd(3);
    Settings s = NORMAL;
    for (int i = 0; i < 400; i++) {
        // The remainder keeps each setting within 0 to 4, the range the packed bytes can hold.
        s.G = R() % 5;
        s.L = R() % 5;
        s.fakepunt = R() % 5;
        // Braced values are evaluated left to right, so the draws go to the fields in a fixed
        // order and a seed repeats the same moments. Some are impossible on a field, such as 20 to
        // go at yard 99; the ban on punts must hold there too.
        const Call got = decide({5, 900, 4, R() % 20 + 1, R() % 99 + 1, R() % 30, R() % 30, 1, 1}, s, 0);
        EXPECT_NE(got.pt, 4);
    }
}

TEST_F(Decisions, APlannedPlayIsTakenAsItIs) {
    // The plan is chosen to differ from a fresh decision: first down at yard 30 would normally be
    // a play (1), so a 3 can only come from NEXTPLAY. The situations set below must come back
    // unchanged.
    NEXTPLAY = 3;
    NEXTOPT[3] = 1;
    NEXTOPT[4] = 0;
    osit = 2;
    ofsit = 8;
    dsit = 2;
    ko = 1;
    yd = 30;
    Call c{};
    autoplaycall(0, 0, 1, &c.pt, &c.st, &c.fst, &c.dst, &c.FK, &c.HL);
    EXPECT_EQ(c.pt, 3);
    EXPECT_EQ(c.FK, 1);
    EXPECT_EQ(c.HL, 0);
    EXPECT_EQ(c.st, 2);
    EXPECT_EQ(c.fst, 8);
    // Planning (stat 0) decides afresh.
    autoplaycall(0, 0, 0, &c.pt, &c.st, &c.fst, &c.dst, &c.FK, &c.HL);
    // NEXTPLAY is still 3 at this point, so a 1 shows that planning ignored the stored plan.
    EXPECT_EQ(c.pt, 1);
    EXPECT_EQ(c.FK, 0);
    // Cleared by hand because decide never writes it, and a plan left standing could replace a
    // later decision.
    NEXTPLAY = 0;
}

}  // namespace
