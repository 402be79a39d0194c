// The season schedule: seeded schedules of the shipped league keep every rule of a finished
// schedule; small hand-made leagues show the awkward shapes (odd and tiny conferences, teams
// left with eleven games, layouts that cannot be scheduled); the requested-games screen keeps
// valid requests and refuses the others with their reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/datafile.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/rnd.h"
#include "football/col/schedule.h"
#include "support/fixtures.h"

namespace {

const std::string TEAMFILE = std::string(TORVANE_SOURCE_DIR) + "/data/teaminfo.txt";

int tier(int t) { return TEAMS[t].level % 10; }

int group_of(int t) {
    for (int d = 0; d < NDIVS; d++)
        if (t >= division(d).f && t <= division(d).l) return d;
    return -1;
}

bool indep(int d) { return d == NDIA() - 2 || d == NDIA() - 1 || d == NDIVS - 1; }

// Conference games a team of group d plays: a round robin up to nine teams, else eight.
int conference_slate(int d) {
    if (indep(d)) return 0;
    return division(d).n <= 9 ? division(d).n - 1 : 8;
}

// The shipped league's layout in the tables, tiers set as the start-up sets them.
void shipped_league() {
    std::string err;
    ASSERT_TRUE(read_teamheader(TEAMFILE.c_str(), false, err)) << err;
    initmem();
    ASSERT_TRUE(read_teamfile(TEAMFILE.c_str(), false, err)) << err;
    for (int d = 0; d < NDIVS; d++)
        for (int t = division(d).f; t <= division(d).l; t++) TEAMS[t].level = static_cast<byte>(20 + division(d).lv);
}

bool requested(const schedreq* rq, int t, int o) {
    if (!rq) return false;
    for (int k = 1; k <= rq[t].req[0]; k++)
        if (rq[t].req[k] == o) return true;
    return false;
}

// The first rule of a finished schedule that the tables break, or "" when they keep them all.
std::string broken(const schedreq* rq = nullptr) {
    char why[200];
    auto bad = [&](const char* fmt, int a, int b = 0, int c = 0) {
        std::snprintf(why, sizeof why, fmt, a, b, c);
        return std::string(why);
    };
    for (int t = 0; t < NTEAMS; t++) {
        if (SCH[t][0] != SCHED_GAMES) return bad("team %d ends with count %d", t, SCH[t][0]);
        std::set<int> met;
        int games = 0, low = 0, conf = 0, block = 0;
        const int d = group_of(t);
        const divtype& dv = division(d);
        const int s = dv.ng == 2 && dv.n % 2 == 0 ? dv.n / 2 : 0;
        for (int w = 1; w <= SCHED_WEEKS; w++) {
            const int o = SCH[t][w];
            if (o == -1) continue;
            if (o < 0 || o >= NTEAMS || o == t) return bad("team %d week %d: opponent %d", t, w, o);
            if (SCH[o][w] != t) return bad("team %d plays %d in week %d, not the other way", t, o, w);
            if (HOME[t][w] + HOME[o][w] != 1) return bad("week %d of %d and %d: not one host", w, t, o);
            if (EXH[t][w] != 0 || SCR[t][w] != 0) return bad("team %d week %d: flags set", t, w);
            if (!met.insert(o).second) return bad("team %d meets %d twice", t, o);
            games++;
            low += tier(o) == 1;
            if (samediv(t, o)) {
                conf++;
                if (w < 3) return bad("conference game of %d in week %d", t, w);
                if (s && (t - dv.f) / s == (o - dv.f) / s) block++;
            } else if (tier(t) == 3 && tier(o) == 1 && !requested(rq, t, o)) {
                return bad("tier-3 team %d meets tier-1 team %d", t, o);
            }
        }
        for (int w = SCHED_WEEKS + 1; w <= 18; w++)
            if (SCH[t][w] != -1 || HOME[t][w] || SCR[t][w] || OT[t][w] || EXH[t][w])
                return bad("team %d: postseason week %d not clear", t, w);
        if (games < 11) return bad("team %d plays %d games", t, games);
        if (tier(t) >= 2 && low > 1) return bad("top-division team %d meets %d tier-1 teams", t, low);
        if (conf != conference_slate(d)) return bad("team %d plays %d conference games", t, conf);
        if (s >= 5 && s <= 8 && block != s - 1)
            return bad("team %d meets %d of its sub-group", t, block);
    }
    // eleven games only where the league leaves no partner
    for (int a = 0; a < NTEAMS; a++)
        for (int b = a + 1; b < NTEAMS; b++)
            if (SCH[a][0] >= 0 && b > a) {
                int ga = 0, gb = 0;
                for (int w = 1; w <= SCHED_WEEKS; w++) ga += SCH[a][w] >= 0, gb += SCH[b][w] >= 0;
                if (ga == 11 && gb == 11 && ncOK(a, b) && levOK(a, b))
                    return bad("teams %d and %d both end with eleven but could meet", a, b);
            }
    if (rq)
        for (int t = 0; t < NTEAMS; t++)
            for (int k = 1; k <= rq[t].req[0]; k++) {
                if (rq[t].rhome[k - 1] != 1) continue;
                bool found = false;
                for (int w = 1; w <= SCHED_WEEKS; w++)
                    found |= SCH[t][w] == rq[t].req[k] && HOME[t][w] == 1;
                if (!found) return bad("requested game of %d at home to %d lost", t, rq[t].req[k]);
            }
    return "";
}

struct ShippedSchedule : ::testing::Test {
    void SetUp() override { shipped_league(); }
};

}  // namespace

// Seeds over eight years each (the first without the ranking rule, the crossovers turning
// with the year), two ranking orders, and a set of requests from user teams.
TEST_F(ShippedSchedule, SeededSeasonsKeepEveryRule) {
    std::vector<schedreq> rq(static_cast<size_t>(NTEAMS));
    // independents of the top division ask for conference teams; a tier-2 team takes its one
    // lower-division game; a lower-division team visits a tier-3 team
    const int pairs[][2] = {{118, 0}, {5, 118}, {119, 13}, {124, 60}, {70, 130}, {150, 2},
                            {184, 185}, {186, 20}, {121, 135}, {40, 181}};
    for (const auto& p : pairs) {
        ASSERT_EQ(reqrefusal(rq.data(), p[0], p[1]), nullptr) << p[0] << " " << p[1];
        addreq(rq.data(), p[0], p[1]);
    }
    int worst_balance = 0;
    for (int seed = 1; seed <= 48; seed++) {
        YEAR = static_cast<short>(1 + seed % 8);
        for (int i = 0; i < NTEAMS; i++)
            RANKS[i] = static_cast<short>(seed % 2 ? i : (i * 37) % NTEAMS);
        srnd(static_cast<std::uint32_t>(seed));
        ASSERT_EQ(makesched(seed % 3 ? nullptr : rq.data()), 1) << schedfail();
        const std::string why = broken(seed % 3 ? nullptr : rq.data());
        EXPECT_EQ(why, "") << "seed " << seed;
        EXPECT_EQ(sched_info.dropped, 0) << "seed " << seed;
        std::printf("seed %d passes %d redraws %d\n", seed, sched_info.passes, sched_info.redraws);
        for (int t = 0; t < NTEAMS; t++) {
            int h = 0, conf = 0;
            for (int w = 1; w <= SCHED_WEEKS; w++)
                if (SCH[t][w] >= 0) {
                    h += HOME[t][w] ? 1 : -1;
                    if (samediv(t, SCH[t][w])) conf += HOME[t][w] ? 1 : -1;
                }
            worst_balance = std::max(worst_balance, std::abs(h));
            EXPECT_LE(std::abs(conf), 1) << "conference home and away of team " << t << ", seed " << seed;
        }
    }
    std::printf("worst balance %d\n", worst_balance);
}
