// The end of a season: the coaches' history lines, the standings screen, and whole seeded
// seasons whose ends grow the history files by one season each.
#include "endseason.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/col/records.h"
#include "gameday.h"
#include "rankings.h"
#include "startup.h"
#include "support/fixtures.h"
#include "support/games.h"
#include "support/scratch.h"

namespace {

std::string slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

struct EndSeasonTest : InScratchDir {
    void SetUp() override {
        InScratchDir::SetUp();
        mem_reset();
        con_start();
        QUIT = 0;
        ONESSN = 0;
    }
};

TEST_F(EndSeasonTest, CoachesSeasonLinesRollIntoTheirHistory) {
    tiny_league(3, 3 * 65, 10);
    std::strcpy(TEAMS[2].cname, "GRV");
    NCCH = 2;
    cchtype& c = COACHES[0];
    c = cchtype{};
    c.team = 2;
    c.yr = 4;
    for (int k = 0; k < 16; k++) c.hist[k][3] = -1;
    const short now[4] = {1, 9, 3, 2};
    std::memcpy(c.hist[0], now, sizeof now);
    const short before[4] = {0, 7, 5, 1};
    std::memcpy(c.hist[1], before, sizeof before);
    std::strcpy(c.hteam[1], "ASH");
    std::memcpy(c.hist[14], before, sizeof before);  // the oldest line drops out
    c.hist[15][0] = 2, c.hist[15][1] = 40, c.hist[15][2] = 30;
    c.prec[1] = 3, c.prec[3] = 1;
    c.cprec[1] = 2, c.cprec[2] = 1, c.cprec[3] = 1;
    COACHES[1] = cchtype{};  // a coach without a team keeps his lines
    COACHES[1].team = -1;
    COACHES[1].hist[1][1] = 5;
    COACHES[1].hist[0][1] = 3;
    updatechist();
    EXPECT_EQ(c.yr, 5);
    EXPECT_EQ(c.hist[15][0], 3);
    EXPECT_EQ(c.hist[15][1], 49);
    EXPECT_EQ(c.hist[15][2], 33);
    EXPECT_EQ(c.prec[1], 5);
    EXPECT_EQ(c.prec[2], 1);
    EXPECT_EQ(c.prec[3], 2);
    const short rolled[4] = {1, 9, 3, 2};
    EXPECT_EQ(0, std::memcmp(c.hist[1], rolled, sizeof rolled));
    EXPECT_STREQ(c.hteam[1], "GRV");
    EXPECT_EQ(0, std::memcmp(c.hist[2], before, sizeof before));
    EXPECT_STREQ(c.hteam[2], "ASH");
    EXPECT_EQ(c.hist[14][3], -1);  // shifted down from the unused line 13
    const short fresh[4] = {0, 0, 0, -1};
    EXPECT_EQ(0, std::memcmp(c.hist[0], fresh, sizeof fresh));
    EXPECT_STREQ(c.hteam[0], "");
    EXPECT_EQ(COACHES[1].yr, 0);
    EXPECT_EQ(COACHES[1].hist[1][1], 5);
    EXPECT_EQ(0, std::memcmp(COACHES[1].hist[0], fresh, sizeof fresh));
}

TEST_F(EndSeasonTest, StandingsScreenPerConference) {
    tiny_league(3, 3 * 65, 10);
    const char* names[3] = {"Ashcombe", "Greyhaven", "Fenwick"};
    for (int t = 0; t < 3; t++) std::strcpy(TEAMS[t].name, names[t]);
    static sdtype sd[2];
    sd[0] = sdtype{"North", 0, 0, 1, 2};
    sd[1] = sdtype{"South", 0, 2, 2, 1};
    division(0) = divtype{};
    std::strcpy(division(0).name, "Coast League");
    division(0).f = 0, division(0).l = 2, division(0).n = 3, division(0).ng = 2;
    division(0).sd = sd;
    DRANKS[0] = 1, DRANKS[1] = 0, DRANKS[2] = 2;
    TEAMS[1].rec[0][1] = 9, TEAMS[1].rec[0][2] = 2, TEAMS[1].rec[1][1] = 6, TEAMS[1].rec[1][2] = 1;
    TEAMS[0].rec[0][1] = 3, TEAMS[0].rec[0][2] = 8, TEAMS[0].rec[1][1] = 2, TEAMS[0].rec[1][2] = 5;
    TEAMS[2].cheat = 0x80;
    appoll[1] = 12;
    appoll[0] = 40;
    mem_keys({' '});
    showrecs();
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_EQ(mem_row(0), "Overall and Conference Standings: Coast League");
    EXPECT_EQ(mem_row(2), "North");
    EXPECT_EQ(mem_row(3), " W  L   W  L");
    EXPECT_EQ(mem_row(4), " 9  2   6  1 #12 Greyhaven");
    EXPECT_EQ(mem_row(5), " 3  8   2  5 Ashcombe");
    EXPECT_EQ(mem_row(6), "South");
    EXPECT_EQ(mem_row(8), " 0  0   0  0 Fenwick (sanctions)");
}

// A four-team league of generated rosters through one season: twelve game days of the
// round robin, no postseason games, and the season's end.
struct SeasonEndTest : EndSeasonTest {
    void SetUp() override {
        EndSeasonTest::SetUp();
        log_to_temp();
        fresh_league();
    }
    static void fresh_league() {
        game_league(4);
        static sdtype sd[1];
        sd[0] = sdtype{"", 0, 0, 3, 4};
        division(0).ng = 1;
        division(0).sd = sd;
        division(0).lv = 2;
        for (auto& side : grecs[0])
            for (grectype& g : side) g.rec = -1;
        for (int p = 0; p < NPLAYERS; p++)
            for (hstat& h : PLAYERS[p].hist) h.lv = 255;
        for (int p = 0; p < NPLAYERS; p++) PLAYERS[p].hist[5].lv = 0;
        NCCH = 1;
        COACHES[0] = cchtype{};
        std::strcpy(COACHES[0].name, "Test Coach");
        for (int k = 0; k < 16; k++) COACHES[0].hist[k][3] = -1;
        COACHES[0].team = 2;
        GM[2] = 1;
        ANYGM = 1;
        YEAR = 1;
        AUTO = 1;
        create_history_files();
    }
    void TearDown() override {
        log_done();
        EndSeasonTest::TearDown();
    }
    // The season's schedule by hand: four teams are too few for the league's scheduler (a
    // full slate needs non-conference opponents), so each pairing meets four times on days
    // 1..12, the hosts taking turns; the postseason days stay empty.
    static void round_robin() {
        for (int t = 0; t < NTEAMS; t++) {
            SCH[t][0] = 12;
            HOME[t][0] = 0;
            for (int w = 1; w <= 18; w++) SCH[t][w] = -1, HOME[t][w] = SCR[t][w] = OT[t][w] = EXH[t][w] = 0;
        }
        const int pairs[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
        for (int w = 1; w <= 12; w++) {
            const int* p = pairs[(w - 1) % 3];
            const int h = (w - 1) / 3 % 2 ? 2 : 1;
            setgame(w, p[0], p[1], h);
            setgame(w, p[2], p[3], h);
        }
        SWEEK = 254;
    }
    static void season(unsigned seed) {
        srnd(seed);
        round_robin();
        for (int w = 1; w <= 18; w++) {
            SWEEK = static_cast<short>(w);
            playday();
        }
        endit();
    }
};

TEST_F(SeasonEndTest, EachSeasonAddsOneSeasonToTheHistoryFiles) {
    const std::string champs0 = slurp("champs.txt"), fame0 = slurp("fame.txt");
    const std::string caw0 = slurp("cawards.txt"), paw0 = slurp("pawards.txt");
    const int p0 = TEAMS[0].roster[1];
    const int age0 = PLAYERS[p0].age;
    season(21);
    EXPECT_EQ(SWEEK, 0);
    const std::string caw1 = slurp("cawards.txt"), paw1 = slurp("pawards.txt");
    EXPECT_EQ(lines(caw1), lines(caw0) + 1);
    EXPECT_EQ(lines(paw1), lines(paw0) + 1);
    EXPECT_EQ(caw1.substr(0, caw0.size()), caw0);
    EXPECT_EQ(caw1.substr(caw0.size(), 5), "   1 ");
    EXPECT_EQ(paw1.substr(paw0.size(), 5), "   1 ");
    EXPECT_EQ(paw1.find("None"), std::string::npos);  // both awards have a winner
    // the postseason adds the season's champions; inductees come from graduation, not from here
    const std::string champs1 = slurp("champs.txt");
    EXPECT_EQ(champs1.substr(0, champs0.size()), champs0);
    EXPECT_EQ(champs1.find("Year 1<br>\n", champs0.size()), champs0.size());
    EXPECT_EQ(champs1.find("Year ", champs0.size() + 1), std::string::npos);
    EXPECT_EQ(slurp("fame.txt"), fame0);
    EXPECT_FALSE(std::filesystem::exists("cawards.txt.tmp"));

    // What the end did to the league.
    EXPECT_EQ(PLAYERS[p0].age, age0 + 1);
    int stars = 0, kestrel = 0, granite = 0;
    for (int t = 0; t < NTEAMS; t++)
        for (int i = 1; i <= TEAMS[t].roster[0]; i++) {
            const pltype& p = PLAYERS[TEAMS[t].roster[i]];
            if (p.health != 255) {
                EXPECT_EQ(p.health, 0);
            }
            EXPECT_EQ(p.stats[12], 0);
            // the season's honours went into the line of the season just ended
            EXPECT_EQ(p.award, 0);
            stars += p.hist[0].lv & 1;
            kestrel += (p.hist[0].lv & 4) != 0;
            granite += (p.hist[0].lv & 8) != 0;
        }
    EXPECT_EQ(stars, 52);
    EXPECT_EQ(kestrel, 1);
    EXPECT_EQ(granite, 1);
    EXPECT_EQ(COACHES[0].yr, 1);
    EXPECT_EQ(COACHES[0].hist[1][3], 2);
    EXPECT_EQ(COACHES[0].hist[1][1] + COACHES[0].hist[1][2] + COACHES[0].hist[1][0], 12);
    EXPECT_EQ(COACHES[0].hist[0][3], -1);
    EXPECT_EQ(recs[0][0].year, 1);
    EXPECT_GT(recs[0][0].rec, 0.0f);
    EXPECT_GT(grecs[0][0][16].rec, 0);  // someone scored: the game records were kept
    EXPECT_GT(trecs[0][0].rec, 0.0f);

    // The next season appends to the first, which stays as it was.
    YEAR = 2;
    season(22);
    const std::string caw2 = slurp("cawards.txt"), paw2 = slurp("pawards.txt");
    EXPECT_EQ(caw2.substr(0, caw1.size()), caw1);
    EXPECT_EQ(paw2.substr(0, paw1.size()), paw1);
    EXPECT_EQ(lines(caw2), lines(caw1) + 1);
    EXPECT_EQ(lines(paw2), lines(paw1) + 1);
    EXPECT_EQ(caw2.substr(caw1.size(), 5), "   2 ");
    const std::string champs2 = slurp("champs.txt");
    EXPECT_EQ(champs2.substr(0, champs1.size()), champs1);
    EXPECT_EQ(champs2.find("Year 2<br>\n", champs1.size()), champs1.size());
}

// The play log's league line at the coaching awards carries the rankings' own home advantage,
// points per strength unit and margin divisor (scaled once by the first ranking).
TEST_F(SeasonEndTest, ThePlayLogTakesTheRankingsFiguresOfTheLeague) {
    season(8);
    const std::vector<std::string> log = read_log();
    EXPECT_NEAR(M1, 0.99 * std::sqrt(0.65), 1e-12);
    char want[96];
    std::snprintf(want, sizeof want, "3 -1 %f %f %f", shome, static_cast<double>(avsc), M1);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string(want)), 1);
    EXPECT_EQ(std::string(want).substr(std::string(want).find(' ', 5)), " 6.200000 0.798164");
}

TEST_F(SeasonEndTest, TheSameSeedGivesTheSameSeasonEnd) {
    season(5);
    const std::string caw = slurp("cawards.txt"), paw = slurp("pawards.txt");
    std::vector<rectype> r(recs[0], recs[0] + 16);
    std::vector<pltype> pl(PLAYERS, PLAYERS + NPLAYERS);
    std::vector<cchtype> ch(COACHES, COACHES + 1);
    for (const char* f : {"champs.txt", "fame.txt", "cawards.txt", "pawards.txt"}) std::filesystem::remove(f);
    fresh_league();
    season(5);
    EXPECT_EQ(slurp("cawards.txt"), caw);
    EXPECT_EQ(slurp("pawards.txt"), paw);
    EXPECT_EQ(0, std::memcmp(r.data(), recs[0], sizeof(recarray)));
    EXPECT_EQ(0, std::memcmp(pl.data(), PLAYERS, sizeof(pltype) * NPLAYERS));
    EXPECT_EQ(0, std::memcmp(ch.data(), COACHES, sizeof(cchtype)));
}

TEST_F(SeasonEndTest, TheEndScreensAskForKeysOnlyInNormalMode) {
    srnd(3);
    round_robin();
    for (int w = 1; w <= 18; w++) {
        SWEEK = static_cast<short>(w);
        AUTO = 1;  // the game days themselves unattended
        playday();
    }
    AUTO = 0;
    mem_reset();
    const int keys = 4;  // coaching awards, the All-Americans on two screens, the winners
    for (int k = 0; k < keys; k++) mem_keys({' '});
    mem_on_exhausted_return(-2);
    endit();
    EXPECT_EQ(mem_keys_left(), 0);
    EXPECT_TRUE(mem_contains("Kestrel winner: "));
    EXPECT_TRUE(mem_contains("Granite winner: "));
    AUTO = 1;
}

}  // namespace
