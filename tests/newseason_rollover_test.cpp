// The roll-over between seasons: aging, graduation, early leavers and transfers on hand-made
// rosters; spring practice; and the shipped league rolled over season after season by the
// real cycle, with every roster and index checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/attrib.h"
#include "base/codes.h"
#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/playergen.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "col/scholarships.h"
#include "home/season.h"
#include "newseason.h"
#include "rankings.h"
#include "startup.h"
#include "support/fixtures.h"
#include "support/scratch.h"

namespace {

// Both are bits of a player's red byte, so a case can combine them with each other or with
// RED_USED, as in TRANSFER | EARLY.
constexpr byte EARLY = 0x02, TRANSFER = 0x04;

// Every roster entry a used player of that team, counted at his position; every used player
// on exactly one roster. Returns the number of faults.
int index_faults() {
    // Zero is the result the tests rely on. A single broken entry can add more than one fault,
    // because an entry skipped below is also missing from the position counts and leaves its
    // player without an owner.
    int faults = 0;
    std::vector<int> owner(static_cast<size_t>(NPLAYERS), -1);
    for (int t = 0; t < NTEAMS; t++) {
        const tmtype& tm = TEAMS[t];
        short counts[NPOS] = {};
        for (int i = 1; i <= tm.roster[0]; i++) {
            const int p = tm.roster[i];
            // The range test has to come first, since the tests after it index PLAYERS and owner
            // with p. The position test likewise protects counts, which has NPOS elements. An
            // owner other than -1 means the player was met before, on this roster or an earlier
            // one.
            if (p >= NPLAYERS || PLAYERS[p].fname < 0 || PLAYERS[p].pos >= NPOS ||
                owner[static_cast<size_t>(p)] != -1) {
                faults++;
                continue;
            }
            owner[static_cast<size_t>(p)] = t;
            counts[PLAYERS[p].pos]++;
        }
        for (int i = 0; i < NPOS; i++) faults += counts[i] != NPS[t][i];
    }
    // A negative fname marks a free slot. This pass finds what the roster walk cannot: a used
    // player whom no roster lists.
    for (int p = 0; p < NPLAYERS; p++) faults += PLAYERS[p].fname >= 0 && owner[static_cast<size_t>(p)] < 0;
    return faults;
}

// Three stocked teams for the departure and spring tests. The tests add players with extra, then
// call esageem and ageem in that order, or springplr for one player.
class Departures : public InScratchDir {
protected:
    void SetUp() override {
        InScratchDir::SetUp();
        tiny_league(3, 300, 40);
        fixed_norms();
        test_names();
        AUTO = 1;
        YEAR = 4;
        SWEEK = 0;
        DRAFTA[0] = 0;
        // stock_roster takes the first player slot to fill and returns the next free one. Passing
        // that on keeps the three rosters from sharing slots, and the last value is where extra
        // goes on.
        next = stock_roster(0, 0);
        next = stock_roster(1, next);
        next = stock_roster(2, next);
        // The two names serve different checks: the departure messages contain name, while history
        // lines are matched to a team by cname.
        for (int t = 0; t < 3; t++) {
            std::snprintf(TEAMS[t].name, sizeof TEAMS[t].name, "Team %d", t);
            std::snprintf(TEAMS[t].cname, sizeof TEAMS[t].cname, "T%d", t);
        }
        mem_reset();
        con_start();
    }
    // Returns the player's index in PLAYERS, not his place on the roster. The sort may move his
    // roster entry, but the index stays good, so tests keep it and use bfindpl when they need the
    // place.
    int extra(int t, int pos, int age, byte red, int attr = 50) {
        const int p = add_player(t, next++, pos, age, attr, 200);
        PLAYERS[p].red = red;
        // The index in the name makes it unique, so a transfer can be recognised by name after he
        // has moved to the pool.
        std::snprintf(PLAYERS[p].name, sizeof PLAYERS[p].name, "X.P%d", p);
        plsort(t);
        return p;
    }
    int next = 0;
};

TEST_F(Departures, AgingThenGraduationEarlyLeaversAndTransfers) {
    struct Case {
        int age;       // before the end-of-season aging
        byte red;
        int health;
        bool stays, pooled;
    };
    // Ages here are one less than those ageem sees. The case {21, TRANSFER | RED_USED} is 22 after
    // esageem; the used redshirt year keeps him from graduating, so the transfer bit takes effect
    // and he ends in the pool.
    const Case cases[] = {
        {21, RED_USED, 0, true, false},            // a fifth year
        {21, 0, 0, false, false},                  // 22 without a redshirt year graduates
        {22, RED_USED, 0, false, false},           // 23 always graduates
        {20, EARLY, 0, false, false},              // leaves early
        {19, 0, 255, false, false},                // out for the season: gone
        {19, 0, 40, true, false},                  // healed
        {20, TRANSFER, 0, false, true},            // transfers into the pool
        {21, TRANSFER, 0, false, false},           // 22 without a redshirt: graduates instead
        {21, TRANSFER | RED_USED, 0, false, true}, // 22 with his redshirt year used may transfer
        {20, TRANSFER | EARLY, 0, false, false},   // leaving early wins over transferring
    };
    std::vector<int> ids;
    for (const Case& c : cases) {
        const int p = extra(1, POS_WR, c.age, c.red);
        PLAYERS[p].health = static_cast<byte>(c.health);
        // A value other than zero, so the check after esageem shows that it was really cleared.
        PLAYERS[p].attrn2 = 7;
        ids.push_back(p);
    }
    std::vector<byte> age_before(static_cast<size_t>(NPLAYERS));
    for (int p = 0; p < NPLAYERS; p++) age_before[static_cast<size_t>(p)] = PLAYERS[p].age;
    esageem();
    for (int p = 0; p < NPLAYERS; p++) {
        if (PLAYERS[p].fname < 0) continue;
        EXPECT_EQ(PLAYERS[p].age, age_before[static_cast<size_t>(p)] + 1);
        EXPECT_EQ(PLAYERS[p].attrn2, 0);
        // A health of 40 becomes 0, but 255 has to survive the aging, because ageem recognises the
        // player who is out for the season by it.
        EXPECT_TRUE(PLAYERS[p].health == 0 || PLAYERS[p].health == 255);
    }
    ageem();
    int pooled = 0;
    for (size_t i = 0; i < ids.size(); i++) {
        const Case& c = cases[i];
        const int p = ids[i];
        // bfindpl gives a place on the roster counted from 1, so a result above 0 means that he is
        // still on team 1.
        EXPECT_EQ(bfindpl(1, p) > 0, c.stays) << "case " << i;
        EXPECT_EQ(PLAYERS[p].fname >= 0, c.stays) << "case " << i;
        if (c.pooled) {
            pooled++;
            bool found = false;
            // A transfer is copied to a new index in CPLAYERS, so the name is what links the two
            // records. Reading it from PLAYERS relies on the freed slot keeping its name although
            // fname is negative.
            for (int j = 0; j < DRAFTA[0]; j++) found |= std::strcmp(CPLAYERS[j].name, PLAYERS[p].name) == 0;
            EXPECT_TRUE(found) << "case " << i;
        }
    }
    // Two cases are pooled, so the count must be 2. This also shows that no graduate or early
    // leaver slipped into the pool.
    EXPECT_EQ(DRAFTA[0], pooled);
    for (int j = 0; j < DRAFTA[0]; j++) {
        // DRAFTA[0] holds the count and the entries start at 1, while CPLAYERS is filled from 0.
        // With two transfers, DRAFTA[1] is 0 and DRAFTA[2] is 1.
        EXPECT_EQ(DRAFTA[j + 1], j);
        EXPECT_EQ(CPLAYERS[j].health, 0);
    }
    // the base rosters were all 20 before the aging: nobody else left
    EXPECT_EQ(TEAMS[0].roster[0], 40);
    EXPECT_EQ(index_faults(), 0);
}

TEST_F(Departures, TransfersBeyondAPositionsShareReplaceTheWeakest) {
    // three teams: (15*3 + 41)/42 = 2, so a quarterback share of 2*2/3 = 1
    const int weak = extra(0, POS_QB, 20, TRANSFER, 40);
    // The strongest sits on the middle team. Taken in team order, 40 fills the single place, 80
    // replaces him and 60 must be turned away, so both replacing and refusing are exercised.
    const int strong = extra(1, POS_QB, 20, TRANSFER, 80);
    const int middle = extra(2, POS_QB, 20, TRANSFER, 60);
    // The expected winner follows from talent, not from the raw attributes, so the order 40, 60,
    // 80 is first confirmed in terms of talent.
    ASSERT_LT(talent(&PLAYERS[weak], 3, nullptr, 0), talent(&PLAYERS[middle], 3, nullptr, 0));
    ASSERT_LT(talent(&PLAYERS[middle], 3, nullptr, 0), talent(&PLAYERS[strong], 3, nullptr, 0));
    char strong_name[13];
    // Copied before ageem, which frees the player's slot.
    std::memcpy(strong_name, PLAYERS[strong].name, sizeof strong_name);
    esageem();
    ageem();
    ASSERT_EQ(DRAFTA[0], 1);
    EXPECT_STREQ(CPLAYERS[0].name, strong_name);
    // Losing the place in the pool does not send a player back: all three have left their teams.
    for (int p : {weak, strong, middle}) EXPECT_LT(PLAYERS[p].fname, 0);
    EXPECT_EQ(index_faults(), 0);
}

TEST_F(Departures, MessagesArePagedOutsideAutomaticMode) {
    AUTO = 0;
    // The 25 leavers are spread over the three teams, nine from team 0 and eight from each of the
    // others, and are more than one page of 20 can hold.
    for (int i = 0; i < 25; i++) extra(i % 3, POS_CB, 20, EARLY);
    const int t = extra(0, POS_TE, 19, TRANSFER);
    const std::string line = std::string(PLAYERS[t].name) + " (TE) transfers from " + TEAMS[0].name;
    esageem();
    // the transfer's page waits for a key; then a full page of 20 leavers waits for the next
    mem_keys({' '});
    // The script has one key, used up on the transfer's page. The next wait throws, which leaves
    // the full page of leavers on the screen to be counted; the last five are not shown yet.
    EXPECT_THROW(ageem(), ScriptExhausted);
    int leavers = 0;
    for (int y = 0; y < 25; y++) leavers += mem_row(y).find(" (CB) leaves ") != std::string::npos;
    EXPECT_EQ(leavers, 20);
    EXPECT_TRUE(mem_contains(std::string(" (CB) leaves ") + TEAMS[0].name + " early"));
    (void)line;
}

TEST_F(Departures, TransferLineOutsideAutomaticMode) {
    AUTO = 0;
    const int t = extra(0, POS_TE, 19, TRANSFER);
    const std::string line = std::string(PLAYERS[t].name) + " (TE) transfers from " + TEAMS[0].name;
    esageem();
    // With no keys scripted, the run stops at the first wait, while the transfer's line is still
    // on the screen.
    EXPECT_THROW(ageem(), ScriptExhausted);
    EXPECT_TRUE(mem_contains(line));
}

TEST(StartLines, HowFullyASeasonShowsAStarter) {
    struct Case {
        int pos, elem1, v1, elem2, v2;
        float want;
    };
    const Case cases[] = {
        {POS_QB, OS_PA, 350, OS_R, 0, 0.999f},        // x = 1: not above 1, so 3(1 - 0.667)
        {POS_QB, OS_PA, 400, OS_R, 0, 1.0f},
        {POS_QB, OS_PA, 200, OS_R, 50, 0.0f},         // x = 0.714
        {POS_TB, OS_R, 200, OS_BA, 0, 0.0f},          // x = 600/700, set below
        {POS_OG, OS_BA, 630, OS_R, 0, 3 * (0.9f - 0.667f)},
        {POS_CB, DS_TA, 120, DS_PA, 0, 3 * (0.8f - 0.667f)},
        {POS_PK, KS_FGA, 15, KS_KO, 15, 3 * (0.75f - 0.667f)},
        {POS_PN, KS_PNT, 29, KS_PNT, 29, 0.0f},
        {POS_PN, KS_PNT, 41, KS_PNT, 41, 1.0f},
    };
    // Between the limits the result is 3(x - 0.667), where x compares the season's figures with a
    // full starter's. A guard's 630 gives x = 0.9 and so 0.699; a cornerback's 120 gives x = 0.8
    // and so 0.399.
    for (const Case& c : cases) {
        hstat h{};
        h.stats[c.elem1] = static_cast<short>(c.v1);
        // The punter cases name the same element twice. This store then repeats the value and does
        // not add to it, so v1 and v2 must be equal there.
        h.stats[c.elem2] = static_cast<short>(c.v2);
        float want = c.want;
        // For the back, 200 counts as 600 of 700, so x is 0.857 and the result about 0.571.
        if (c.pos == POS_TB) want = 3 * (600 / 700.0f - 0.667f);
        EXPECT_NEAR(rstartyr(h, c.pos), want, 1e-4) << POSNAME[c.pos] << " " << c.v1;
    }
}

TEST_F(Departures, StartHistoryReadsOnlyThisTeamsSeasons) {
    const int p = extra(0, POS_DT, 21, RED_USED);
    pltype& pl = PLAYERS[p];
    // Marks all history lines as unused with 255 first, so that just the lines given level 0 below
    // can count.
    for (auto& h : pl.hist) h.lv = 255;
    pl.hist[1].lv = 0;
    pl.hist[1].stats[DS_TA] = 160;
    // A history line carries the team's short name, not its number, so this season belongs to team
    // 1 although the player is now on team 0.
    std::memcpy(pl.hist[1].team, TEAMS[1].cname, 5);
    pl.hist[2].lv = 0;
    pl.hist[2].stats[DS_TA] = 120;
    std::memcpy(pl.hist[2].team, TEAMS[0].cname, 5);
    pl.hist[5].lv = 0;  // the career line never counts
    pl.hist[5].stats[DS_TA] = 999;
    std::memcpy(pl.hist[5].team, TEAMS[0].cname, 5);
    // Team 0 gets its 120 tackles, x = 0.8. Had the career line's 999 counted, the result would
    // have been 1. Team 1's 160 is above a full season and gives 1, and team 2 has no line at all.
    EXPECT_NEAR(rstarthist(p, 0), 3 * (0.8f - 0.667f), 1e-4);
    EXPECT_NEAR(rstarthist(p, 1), 1.0f, 1e-6);
    EXPECT_EQ(rstarthist(p, 2), 0.0f);
}

TEST_F(Departures, SpringChangesStayWithinTheirBounds) {
    struct Case {
        int attr;
        bool newcomer;
    };
    for (const Case c : {Case{60, false}, Case{60, true}, Case{95, false}, Case{8, false}, Case{30, true}}) {
        for (int seed = 1; seed <= 40; seed++) {
            const int p = extra(2, POS_SF, 19, 0, c.attr);
            // A level of 255 in the first history line makes him a newcomer, whose attributes may
            // be scaled by 0.85 to 1.15 before the ordinary spring change.
            PLAYERS[p].hist[0].lv = static_cast<short>(c.newcomer ? 255 : 0);
            PLAYERS[p].health = 12;
            PLAYERS[p].stats[PS_FATIGUE] = 9;
            // Seeded after the player is made, so the seed alone decides the draws springplr
            // starts from, and a failing seed can be repeated.
            srnd(static_cast<unsigned>(seed));
            springplr(p);
            const double lo = c.newcomer ? c.attr * 0.85 : c.attr, hi = c.newcomer ? std::min(100.0, c.attr * 1.15) : c.attr;
            // The allowed change is a tenth of the upper value, but at least 5. For a newcomer at
            // 60, lo is 51, hi about 69 and d 6; with one point of slack each way the attributes
            // must lie between 44 and 76.
            const int d = c.attr < 10 ? 5 : std::max(5, static_cast<int>(hi) / 10);
            for (byte a : PLAYERS[p].attrib) {
                // Very low attributes follow another rule: 8 must become 4, or end between 8 and
                // 12.
                if (c.attr < 10) {
                    EXPECT_TRUE(a == c.attr / 2 || (a >= c.attr && a <= c.attr + 4)) << int(a);
                } else {
                    EXPECT_GE(a, lo - d - 1) << c.attr << " " << c.newcomer;
                    EXPECT_LE(a, std::min(100.0, hi + d + 1)) << c.attr << " " << c.newcomer;
                }
            }
            EXPECT_EQ(PLAYERS[p].health, 0);
            EXPECT_EQ(PLAYERS[p].stats[PS_FATIGUE], 0);
            // Cut again so that team 2's roster does not grow over the 200 rounds. cutplr takes
            // the roster place, hence the lookup.
            cutplr(2, bfindpl(2, p));
        }
    }
}

// The shipped league under the real season cycle, unattended.
class ShippedLeague : public InScratchDir {
protected:
    void SetUp() override {
        InScratchDir::SetUp();
        // startup runs in the scratch folder, so the data files must be there before it is called.
        // The seed must be in the environment by then too.
        for (const char* f : {"teaminfo.txt", "namefile", "plays"})
            std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/" + f, f);
        setenv("TORVANE_SEED", "4242", 1);
        ONESSN = 1;
        QUIT = 0;
        mem_reset();
        // Answers any wait for a key with a space once the script is empty, so whole seasons run
        // without scripted keys.
        mem_on_exhausted_return(' ');
        YEAR = 0;
        SWEEK = 0;
        startup();
        ASSERT_EQ(AUTO, 1);
        set_season_observer(watch);
    }
    // The observer, the environment variable and the console's answer outlive the fixture, so they
    // are put back here to keep them out of later tests.
    void TearDown() override {
        set_season_observer(nullptr);
        unsetenv("TORVANE_SEED");
        mem_on_exhausted_return(-2);
        InScratchDir::TearDown();
    }
    // at the start of preseason steps 3 (after the set-up's cuts) and 5 (after the top-up,
    // cuts and recruiting): every position fieldable, scholarships within their limits
    static void watch(int step) {
        // The first season has no earlier one to be ordered by. Comparing neighbours is enough to
        // show that the whole ranking descends.
        if (step == 2 && YEAR >= 2) {
            // the roll-over ordered the league by last season's margin strength
            for (int j = 1; j < NTEAMS; j++) ASSERT_GE(movrank[RANKS[j - 1]], movrank[RANKS[j]]) << j;
        }
        if (step == 3) {
            ASSERT_EQ(SWEEK, 254);
            for (int t = 0; t < NTEAMS; t++) ASSERT_EQ(cpoll[t], -1);
        }
        // An ASSERT that fails in here ends just this call. The season runs on, with the failure
        // recorded.
        if (step != 3 && step != 5) return;
        for (int t = 0; t < NTEAMS; t++) {
            // graduation may leave holes; the top-up and the cuts before recruiting may not
            if (step == 5) {
                for (int i = 0; i < NPOS; i++) ASSERT_GE(NPS[t][i], PSNEED[i]) << TEAMS[t].name << " " << POSNAME[i];
            }
            int holders = 0;
            for (int i = 1; i <= TEAMS[t].roster[0]; i++) holders += (PLAYERS[TEAMS[t].roster[i]].red & RED_SCHOLAR) != 0;
            // The limit is 38 scholarships when bit 0x80 of cheat is set and 50 otherwise.
            ASSERT_LE(holders, (TEAMS[t].cheat & 0x80) ? 38 : 50) << TEAMS[t].name;
            ASSERT_LE(TEAMS[t].roster[0], 65);
        }
        ASSERT_EQ(index_faults(), 0) << "step " << step;
    }
};

TEST_F(ShippedLeague, TenSeasonsStayInAStableBand) {
    struct Figures {
        double roster, rating;
        int fewest, most;
    };
    std::vector<Figures> seasons;
    for (int k = 0; k < 10; k++) {
        // ONESSN is 1, so postseason sets QUIT at the end of each round. It must be cleared before
        // the next season can be played.
        QUIT = 0;
        preseason();
        ASSERT_EQ(SWEEK, 251);
        ASSERT_EQ(index_faults(), 0) << "season " << YEAR;
        // The start values lie outside the possible roster sizes, so the first team replaces both.
        Figures f{0, 0, 999, 0};
        long n = 0;
        for (int t = 0; t < NTEAMS; t++) {
            const tmtype& tm = TEAMS[t];
            f.fewest = std::min<int>(f.fewest, tm.roster[0]);
            f.most = std::max<int>(f.most, tm.roster[0]);
            for (int i = 1; i <= tm.roster[0]; i++) f.rating += prank(tm.roster[i], 2);
            n += tm.roster[0];
        }
        f.roster = static_cast<double>(n) / NTEAMS;
        // An average over all players, not over teams, so a larger roster weighs more.
        f.rating /= n;
        seasons.push_back(f);
        std::printf("season %d: roster %.2f (%d..%d) rating %.4f\n", YEAR, f.roster, f.fewest, f.most, f.rating);
        // The figures were taken after training camp and before the first game day. Both calls are
        // still needed, to bring SWEEK back to 0 for the next preseason.
        regseason();
        postseason();
        ASSERT_EQ(SWEEK, 0);
    }
    for (const Figures& f : seasons) {
        EXPECT_GE(f.fewest, 40);
        EXPECT_LE(f.most, 65);
        EXPECT_GT(f.rating, 0.2);
        EXPECT_LT(f.rating, 0.9);
    }
    // after the league settles (the new league's first classes gone) nothing drifts
    double lo = 9, hi = -9, rlo = 999, rhi = 0;
    // Index 5 is the sixth season, so the spread is measured over the last five of the ten.
    for (size_t k = 5; k < seasons.size(); k++) {
        lo = std::min(lo, seasons[k].rating);
        hi = std::max(hi, seasons[k].rating);
        rlo = std::min(rlo, seasons[k].roster);
        rhi = std::max(rhi, seasons[k].roster);
    }
    EXPECT_LT(hi - lo, 0.05);
    EXPECT_LT(rhi - rlo, 3.0);
}

TEST_F(ShippedLeague, CareerRecordsStartEmptyUntilTheSixthSeason) {
    // an old entry nobody can beat: gone in seasons 2 to 5 (the tables start empty and only
    // this year's graduates enter), kept from the sixth season on
    auto old_entry_kept = [] {
        for (const rectype& r : crecs[4])
            if (std::strcmp(r.name, "K.Old") == 0) return true;
        return false;
    };
    auto plant = [] {
        // Too large for any graduate to beat, so the entry can disappear only if the table itself
        // is emptied.
        crecs[4][0].rec = 1e9f;
        std::snprintf(crecs[4][0].name, sizeof crecs[4][0].name, "K.Old");
    };
    for (int year : {3, 5}) {
        // preseason raises YEAR by one when it starts from SWEEK 0, so the year before is set.
        // This jumps straight to seasons 3 and 5 without playing those between.
        YEAR = static_cast<short>(year - 1);
        plant();
        QUIT = 0;
        preseason();
        EXPECT_EQ(YEAR, year);
        EXPECT_FALSE(old_entry_kept()) << year;
        EXPECT_EQ(index_faults(), 0);
        // The season is played out so that SWEEK is 0 again; otherwise the next preseason would
        // resume in the middle and skip the roll-over.
        regseason();
        postseason();
    }
    YEAR = 5;
    // Planted again, because the preseason of year 5 removed the earlier entry.
    plant();
    QUIT = 0;
    preseason();
    EXPECT_EQ(YEAR, 6);
    EXPECT_TRUE(old_entry_kept()) << "kept from the sixth season on";
}

}  // namespace
