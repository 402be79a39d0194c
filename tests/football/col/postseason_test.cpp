// The postseason: championship games, the lower-division tournament, the bowl selection, the
// playoff and its title game, over many quick seasons of the shipped league and on small
// hand-made leagues; and the selection's failures, which end the run without a save.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/savefile.h"
#include "football/col/bowls.h"
#include "football/col/postseason.h"
#include "football/col/schedule.h"
#include "rankings.h"
#include "standings.h"
#include "support/postseason_league.h"
#include "support/scratch.h"

namespace {

// DRANKS keeps each group's teams in one stretch that begins at division(g).f, so the first entry
// is the group's best team. The answer depends on which sort ran last: after odsort the winner of
// a title game stands there, after dsort the leader of the plain standings. The callers below that
// want the champion therefore call odsort first.
int leader_of(int g) { return DRANKS[division(g).f]; }

bool in_bowl(int t, int k) { return tms[k][0] == t || tms[k][1] == t; }

// Gives the lowest bowl index that holds team t, or -1. The loop ends before tms[NBOWLS], which
// holds the title game, so a finalist is found in its semifinal and not in the final.
int bowl_of(int t) {
    for (int k = 0; k < NBOWLS; k++)
        if (in_bowl(t, k)) return k;
    return -1;
}

// No team has two games on day w: every pairing of the day is mutual.
void expect_one_game_a_day(int w) {
    // SCH[t][w] is t's opponent on day w, negative when t is idle. If teams 3 and 5 both named 7
    // as opponent, 7 could name just one of them back and the other would fail here. The range
    // check comes before o is used as an index; a fatal failure leaves this helper but not the
    // calling test.
    for (int t = 0; t < NTEAMS; t++) {
        const int o = SCH[t][w];
        if (o < 0) continue;
        ASSERT_LT(o, NTEAMS);
        EXPECT_NE(o, t);
        EXPECT_EQ(SCH[o][w], t) << "day " << w << " team " << t;
    }
}

// Counts a last line without a newline as well, and gives 0 for a file that cannot be opened.
int count_lines(const char* path) {
    std::ifstream in(path);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n++;
    return n;
}

// Binary mode keeps line ends as they are on disk, so exact comparisons hold. A file that can't be
// opened reads as an empty string.
std::string file_text(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Checks of one quick season, day by day, against what the postseason promises.
struct SeasonChecks {
    // The two borders used by the checks, read once when the object is made, so the league must be
    // loaded by then: teams below nt may go to bowls and those from nt up play the tournament, and
    // groups from nd up belong to the lower division.
    int nt = NTIA(), nd = NDIA();

    // Day 14 must hold the championship games and nothing else. The expected pairings come from
    // DRANKS as the day left it, without sorting again.
    void after_day13() {
        int games = 0;
        for (int d = 0; d < NDIVS; d++) {
            const divtype& dv = division(d);
            // With two sub-divisions their leaders meet, whatever the other records are; a single
            // group with a title game sends its first two teams.
            if (dv.ng == 2) {
                EXPECT_EQ(SCH[DRANKS[dv.sd[0].f]][14], DRANKS[dv.sd[1].f]) << dv.name;
                games++;
            } else if (dv.cg) {
                EXPECT_EQ(SCH[DRANKS[dv.f]][14], DRANKS[dv.f + 1]) << dv.name;
                games++;
            }
        }
        // Each comparison adds 1 for a team that plays, so a game counts twice. A total above 2 *
        // games would mean a pairing that no group asked for.
        int teams = 0;
        for (int t = 0; t < NTEAMS; t++) teams += SCH[t][14] >= 0;
        EXPECT_EQ(teams, 2 * games);
        expect_one_game_a_day(14);
    }

    // The tournament field is drawn after day 14. Row 0 of iaatrn lists the sixteen teams in
    // seeding order, and row r holds those still in after r rounds.
    void after_day14() {
        std::set<int> field;
        for (int k = 0; k < 16; k++) {
            const int t = iaatrn[0][k];
            ASSERT_GE(t, nt);
            ASSERT_LT(t, NTEAMS);
            field.insert(t);
        }
        // Sixteen different entries prove that no team was seeded twice.
        EXPECT_EQ(field.size(), 16u);
        for (int r = 1; r < 5; r++)
            for (int k = 0; k < 16; k++) EXPECT_EQ(iaatrn[r][k], -1);
        // A title game can be won by the second team of the standings, so odsort must run before
        // leader_of is asked for champions. The dsort below puts the plain standings back before
        // the season goes on.
        odsort();
        for (int g = nd; g <= NDIVS - 2; g++)  // eight conferences: every champion is in
            EXPECT_TRUE(field.count(leader_of(g))) << division(g).name;
        dsort();
        // Opposite seeds meet and their indices add up to 15: 0 plays 15, 7 plays 8. The better
        // seed is the home team.
        for (int k = 0; k < 8; k++) {
            const int a = iaatrn[0][k], b = iaatrn[0][15 - k];
            EXPECT_EQ(SCH[a][15], b);
            EXPECT_EQ(HOME[a][15], 1);
            EXPECT_EQ(HOME[b][15], 0);
        }
        expect_one_game_a_day(15);
    }

    // Both teams of the two semifinal bowls, filled by after_day15 once the pairings exist.
    std::vector<int> playoff;

    // The bowl pairings are made after day 15. This checks the pairings themselves, then the
    // semifinals, then that champions and tied conferences got the places due to them.
    void after_day15() {
        std::set<int> all;
        for (int k = 0; k < NBOWLS; k++) {
            const int a = tms[k][0], b = tms[k][1];
            ASSERT_GE(a, 0) << bn[k];
            ASSERT_GE(b, 0) << bn[k];
            ASSERT_LT(a, nt);
            ASSERT_LT(b, nt);
            EXPECT_NE(a, b);
            all.insert(a);
            all.insert(b);
            // Integer division sets the border: with 23 bowls, 0 to 10 are played on day 16 and 11
            // to 22 on day 17. The major bowls, semifinals among them, fall in the later half.
            const int w = k < NBOWLS / 2 ? 16 : 17;
            EXPECT_EQ(SCH[a][w], b) << bn[k];
            // A lower number is a better place in the poll, so the better-polled team stands first
            // until the game is played.
            EXPECT_LE(appoll[a], appoll[b]);
        }
        // The set drops duplicates, so a team chosen twice makes it smaller than the number of
        // places.
        EXPECT_EQ(static_cast<int>(all.size()), 2 * NBOWLS) << "a team in two bowls";
        expect_one_game_a_day(16);
        expect_one_game_a_day(17);

        // semifinal_bowl gives the later of two neighbouring bowls; the other semifinal is the one
        // just before it.
        const int i = semifinal_bowl();
        playoff = {tms[i][0], tms[i][1], tms[i - 1][0], tms[i - 1][1]};
        for (int k = 0; k < 2; k++)
            EXPECT_NE(std::find(playoff.begin(), playoff.end(), bcsrank[k]), playoff.end())
                << "the playoff ranking's first two play in the semifinals";

        // conference champions go bowling; a conference's tied places go to its own teams
        odsort();
        // The loop stops at nd - 3 because the last two groups of the top division are the
        // independents', which have no champion to place.
        for (int c = 0; c <= nd - 3; c++) {
            const int champ = leader_of(c);
            const int own = division(c).bowl;
            const bool semi = in_bowl(champ, i) || in_bowl(champ, i - 1);
            // A result of 0 from bowl_eligible means eligible without reservation, 1 too few
            // counted wins, 2 sanctions. The tests further down show each case.
            if (bowl_eligible(champ) == 0) {
                EXPECT_GE(bowl_of(champ), 0) << division(c).name;
            }
            // A champion whose conference owns a major bowl plays there, unless it was taken for
            // the playoff. The check is skipped when that bowl is itself a semifinal this year,
            // since its places then go by the playoff ranking.
            if (bowl_eligible(champ) == 0 && own >= NBOWLS - 6 && own != i && own != i - 1) {
                EXPECT_TRUE(in_bowl(champ, own) || semi) << division(c).name;
            }
            bool tied = false;
            // Looks for a tied place below the six major bowls. If the conference has one, its
            // champion goes even with too few wins, hence the test for less than 2 here instead of
            // 0; sanctions still keep it out.
            for (int k = 0; k < NBOWLS - 6; k++) tied |= bowls[k][0] == c || bowls[k][1] == c;
            if (tied && bowl_eligible(champ) < 2) {
                EXPECT_GE(bowl_of(champ), 0) << division(c).name;
            }
        }
        for (int k = 0; k < NBOWLS - 6; k++)
            for (int j = 0; j < 2; j++) {
                // A negative entry is an at-large place and promises nothing to a conference.
                const int F = bowls[k][j];
                if (F < 0) continue;
                // (the bowl's better-polled team now stands first, whichever place it took)
                if (group_of(tms[k][0]) == F || group_of(tms[k][1]) == F) continue;
                // Neither team comes from the tied conference, which is allowed only if each of
                // its teams was either not fully eligible or already in some bowl.
                for (int t = division(F).f; t <= division(F).l; t++)  // nobody of F was free
                    EXPECT_TRUE(bowl_eligible(t) != 0 || bowl_of(t) >= 0)
                        << bn[k] << " tied to " << division(F).name << " passed over " << t;
            }
        // Undoes the odsort above, so that the next day starts from the plain standings.
        dsort();
    }

    // Checks round r, played on day w = 14 + r. The survivors number 16 >> r: 8, 4, 2 and 1 for
    // rounds 1 to 4. Each must come from the row before and have at least its opponent's score on
    // that day; the slots behind them must still be -1. Which pair a winner came from is not
    // checked.
    void bracket_round(int r, int w) {
        const int n = 16 >> r;
        for (int k = 0; k < n; k++) {
            const int t = iaatrn[r][k];
            ASSERT_GE(t, 0);
            bool from_pair = false;
            for (int m = 0; m < 2 * n; m++) from_pair |= iaatrn[r - 1][m] == t;
            EXPECT_TRUE(from_pair) << "round " << r;
            const int o = SCH[t][w];
            ASSERT_GE(o, 0);
            EXPECT_GE(SCR[t][w], SCR[o][w]) << "a winner goes on";
        }
        for (int k = n; k < 16; k++) EXPECT_EQ(iaatrn[r][k], -1);
    }

    // Once a bowl is played its winner stands first in tms, and the strict comparison also rules
    // out a tie. The first two tournament rounds are both checked here, since row 2 is known only
    // after day 16.
    void after_day16() {
        for (int k = 0; k < NBOWLS / 2; k++) EXPECT_GT(SCR[tms[k][0]][16], SCR[tms[k][1]][16]);
        bracket_round(1, 15);
        bracket_round(2, 16);
        expect_one_game_a_day(17);
    }

    // The title game is stored one past the last bowl, in tms[NBOWLS]. Its two teams are the first
    // entries of the semifinals, so it depends on the winners having been moved to the front.
    void after_day17() {
        for (int k = NBOWLS / 2; k < NBOWLS; k++)
            EXPECT_GT(SCR[tms[k][0]][17], SCR[tms[k][1]][17]);
        const int i = semifinal_bowl();
        // Compared as sets because the finalists are ordered by the poll and not by the semifinal
        // they came from.
        const std::set<int> title{tms[NBOWLS][0], tms[NBOWLS][1]};
        EXPECT_EQ(title, (std::set<int>{tms[i][0], tms[i - 1][0]}));
        EXPECT_EQ(SCH[tms[NBOWLS][0]][18], tms[NBOWLS][1]);
        EXPECT_LE(appoll[tms[NBOWLS][0]], appoll[tms[NBOWLS][1]]);
        bracket_round(3, 17);
        EXPECT_EQ(SCH[iaatrn[3][0]][18], iaatrn[3][1]);
        expect_one_game_a_day(18);
    }

    // After the last day tms[NBOWLS][0] and iaatrn[4][0] hold the two champions, the entries that
    // the history lines are compared with.
    void after_day18() {
        EXPECT_GT(SCR[tms[NBOWLS][0]][18], SCR[tms[NBOWLS][1]][18]);
        bracket_round(4, 18);
    }
};

}  // namespace

// Many seasons of the shipped league with results drawn from hidden strengths: every day of
// the postseason keeps its promises, and every season adds its champions to the history.
TEST(QuickSeasons, EveryPostseasonKeepsItsRules) {
    // The test writes and reads champs.txt by its bare name, so the scratch directory must stand
    // before the file is created and must outlive the last read.
    ScratchDir scratch("quick_seasons");
    load_shipped_league();
    { std::ofstream("champs.txt") << "History of Champions:\n\n"; }
    QuickSeason qs;
    qs.start(20261);
    for (int year = 1; year <= 24; year++) {
        SCOPED_TRACE("year " + std::to_string(year));
        qs.begin(year, year % 4 == 0 ? 6 : 0);
        // begin has already called setbowls for the new year; no tie-in place may have been left
        // without a taker.
        EXPECT_EQ(setbowls_unfilled(), 0);
        for (int w = 1; w <= 13; w++) qs.day(w);
        // Each check runs directly after the day whose results it reads, because the next day
        // fills in further rounds and turns the bowl pairs round to put winners first.
        SeasonChecks c;
        c.after_day13();
        qs.day(14);
        c.after_day14();
        qs.day(15);
        c.after_day15();
        qs.day(16);
        c.after_day16();
        qs.day(17);
        c.after_day17();
        qs.day(18);
        c.after_day18();
        // ASSERT inside the checks leaves only the helper. Without this return the code below
        // could use an unfilled entry of -1 as an index into TEAMS.
        if (::testing::Test::HasFatalFailure()) return;

        const int before = count_lines("champs.txt");
        playoffs();
        EXPECT_EQ(count_lines("champs.txt"), before + 5);  // year, two titles, poll, blank
        const std::string text = file_text("champs.txt");
        EXPECT_NE(text.find("Year " + std::to_string(year) + "<br>\nFBS playoff: " +
                            TEAMS[tms[NBOWLS][0]].name),
                  std::string::npos);
        EXPECT_NE(text.find(std::string("FCS tourney: ") + TEAMS[iaatrn[4][0]].name),
                  std::string::npos);
    }
    // rfind with position 0 tests the start of the text: the heading must survive 24 seasons of
    // additions.
    EXPECT_EQ(file_text("champs.txt").rfind("History of Champions:\n\n", 0), 0u);
}

// The same seed gives the same postseason.
TEST(QuickSeasons, ReplayGivesTheSameBowls) {
    // The first run is kept and the second compared with it, so anything that leaks from one run
    // into the next, or is drawn outside the seed, shows up as a difference.
    std::vector<short> first;
    for (int run = 0; run < 2; run++) {
        load_shipped_league();  // the tie-ins of the file, as a new season finds them
        QuickSeason qs;
        qs.start(77);
        qs.begin(2);
        for (int w = 1; w <= 15; w++) qs.day(w);
        // The tables are contiguous pairs of shorts, so 2 * NBOWLS values cover the bowls and
        // leave out the title game, which is not known on day 15. The tie-ins and the sixteen
        // seeds are added to the same list.
        std::vector<short> now(&tms[0][0], &tms[0][0] + 2 * NBOWLS);
        now.insert(now.end(), &bowls[0][0], &bowls[0][0] + 2 * NBOWLS);
        now.insert(now.end(), &iaatrn[0][0], &iaatrn[0][0] + 16);
        if (run == 0) first = now;
        else EXPECT_EQ(now, first);
    }
}

// ---- bowl eligibility ----

namespace {

// Group 0: ten tier-3 teams; the two independents' groups; a lower division of 16.
void eligibility_league() {
    // Each group is given as teams, tier, sub-divisions, own bowl (-1 for none) and whether its
    // first two play a title game. Teams are numbered in group order: 0 to 9 in group 0, 10 and 11
    // independents, 12 to 27 the lower division.
    hand_league({{10, 3, 1, -1, false}, {1, 3, 1, -1, false}, {1, 2, 1, -1, false},
                 {16, 1, 1, -1, false}, {1, 1, 1, -1, false}},
                6);
}

}  // namespace

// At most one win over the lower division counts: 5 + 1 makes six and is enough, 4 + 2 counts as
// five and is not. A loss in the title game on day 14 does not hurt, an exhibition win does not
// help, and sanctions give 2 whatever the record.
TEST(BowlEligibility, CountsWinsAsTheRulesSay) {
    struct Case {
        const char* what;
        int top_wins, lower_wins, losses;
        bool champ_game_loss, sanctions, exhibition_win;
        int want;
    } cases[] = {
        {"six wins, six losses", 6, 0, 6, false, false, false, 0},
        {"two of six wins over the lower division", 4, 2, 6, false, false, false, 1},
        {"one of six wins over the lower division", 5, 1, 6, false, false, false, 0},
        {"6-7 with the seventh loss in the title game", 6, 0, 6, true, false, false, 0},
        {"6-7 in the regular season", 6, 0, 7, false, false, false, 1},
        {"five wins and an exhibition win", 5, 0, 6, false, false, true, 1},
        {"eight wins under sanctions", 8, 0, 4, false, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eligibility_league();
        const int t = 0, top_opp = 1, lower_opp = 12;  // lower_opp: tier 1
        int w = 1;
        // Opponents repeat through teams 1 to 9, so these games stay inside group 0 and never
        // reach the tier-1 teams. Every result takes a day of its own from w.
        for (int k = 0; k < c.top_wins; k++) hand_result(w++, t, top_opp + k % 9);
        for (int k = 0; k < c.lower_wins; k++) hand_result(w++, t, lower_opp + k);
        for (int k = 0; k < c.losses; k++) hand_result(w++, top_opp + k % 9, t);
        if (c.exhibition_win) {
            hand_result(w, t, lower_opp + 5);
            // An exhibition is flagged for both teams; the sixth win then leaves team 0 with five
            // that count.
            EXH[t][w] = EXH[lower_opp + 5][w] = 1;
            w++;
        }
        // w is the next free day. The longest case plays 13 games and ends at 14, which keeps day
        // 14 free for a title game.
        ASSERT_LE(w, 14);
        if (c.champ_game_loss) hand_result(14, top_opp, t);
        if (c.sanctions) TEAMS[t].cheat = 0x80;
        EXPECT_EQ(bowl_eligible(t), c.want);
    }
}

// ---- the semifinal rotation ----

TEST(Playoff, SemifinalsRotateByYear) {
    // The last six bowls form three neighbouring pairs that take turns by YEAR % 3. With 23 bowls
    // the later one is 22 in year 3, 20 in year 4, 18 in year 5 and 22 again in year 6; with 25
    // bowls each number is two higher.
    struct Case {
        int nbowls, year, later;
    } cases[] = {
        {23, 3, 22}, {23, 4, 20}, {23, 5, 18}, {23, 6, 22},
        {25, 3, 24}, {25, 4, 22}, {25, 5, 20}, {25, 1, 22},
    };
    for (const Case& c : cases) {
        NBOWLS = static_cast<short>(c.nbowls);
        YEAR = static_cast<short>(c.year);
        EXPECT_EQ(semifinal_bowl(), c.later) << c.nbowls << " bowls, year " << c.year;
    }
}

// ---- championship games ----

TEST(ChampionshipGames, SubDivisionLeadersMeetEvenWhenAThirdTeamHasTheBetterRecord) {
    // group 0: two sub-divisions of four; group 1: one group with a title game
    hand_league({{8, 3, 2, -1, false}, {6, 3, 1, -1, true}, {1, 3, 1, -1, false},
                 {1, 2, 1, -1, false}},
                6);
    // sub-division 0: team 0 leads at 4-0, team 1 is 3-1; sub-division 1: team 6 leads at 2-1
    const int results[][3] = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 4}, {5, 1, 2}, {6, 1, 3},
                              {7, 1, 5}, {8, 6, 4}, {9, 6, 5}, {10, 2, 6}, {11, 2, 7},
                              // group 1: team 9 leads at 3-0, team 8 second at 2-1
                              {1, 9, 10}, {2, 9, 11}, {3, 8, 12}, {4, 8, 13}, {5, 9, 8},
                              {6, 10, 11}};
    // Each row is day, winner, loser.
    for (const auto& r : results) hand_result(r[0], r[1], r[2]);
    // After day 13 getnextday sets up the championship games of day 14. It takes the leaders from
    // the standings, so dsort has to turn the hand-made results into DRANKS first.
    SWEEK = 13;
    dsort();
    // The premise of the test: if the standings came out otherwise, the pairings below would prove
    // nothing. Position 4 opens the second sub-division because the first has four teams.
    ASSERT_EQ(DRANKS[0], 0);
    ASSERT_EQ(DRANKS[4], 6);  // 2-1, the second sub-division's leader
    getnextday();
    EXPECT_EQ(SCH[0][14], 6);
    EXPECT_EQ(SCH[1][14], -1) << "3-1 in the first sub-division stays home";
    EXPECT_EQ(HOME[0][14] + HOME[6][14], 0) << "neutral site";
    EXPECT_EQ(SCH[9][14], 8);
    expect_one_game_a_day(14);
}

// Team 0 has the worst poll place of the six, 10, and lost the title game, yet it stays second:
// only the teams behind the two finalists are put in poll order, 5 to 2.
TEST(ChampionshipGames, OdsortPutsTheWinnerFirstAndOrdersTheRestByPoll) {
    hand_league({{6, 3, 1, -1, true}, {1, 3, 1, -1, false}, {1, 2, 1, -1, false}}, 6);
    hand_result(1, 0, 3);
    hand_result(2, 0, 4);
    hand_result(3, 1, 5);
    hand_result(4, 1, 2);
    hand_result(14, 1, 0);  // the second team wins the title game
    for (int t = 0; t < 6; t++) appoll[t] = static_cast<short>(10 - t);  // poll: 5 best
    odsort();
    EXPECT_EQ(DRANKS[0], 1);
    EXPECT_EQ(DRANKS[1], 0);
    EXPECT_EQ(std::vector<short>(DRANKS + 2, DRANKS + 6), (std::vector<short>{5, 4, 3, 2}));
}

// A group without teams (the independents of a league that has none) has nothing to order and
// leaves the standings of the others as they are.
TEST(ChampionshipGames, OdsortLeavesAnEmptyGroupAlone) {
    // No games are played, so team 0 leads the plain standings. It keeps the first place although
    // its poll place is the worst, and only 3, 2 and 1 behind it are ordered by the poll.
    hand_league({{4, 3, 1, -1, false}, {0, 3, 1, -1, false}, {0, 3, 1, -1, false}}, 4);
    for (int t = 0; t < 4; t++) appoll[t] = static_cast<short>(10 - t);  // poll: 3 best
    odsort();
    EXPECT_EQ(std::vector<short>(DRANKS, DRANKS + 4), (std::vector<short>{0, 3, 2, 1}));
}

// ---- the lower-division tournament ----

TEST(Tournament, FiveLossesCostOneAndAHalfInTheSeeding) {
    load_shipped_league();
    QuickSeason qs;
    qs.start(5);
    qs.begin(1);
    const int nt = NTIA();
    // Levels the field: with srank at 0, ranks at -1 and no losses, the seeding is decided by the
    // three values set by hand below.
    std::fill(srank, srank + NTEAMS, 0.0);
    for (int t = nt; t < NTEAMS; t++) {
        ranks[t][0] = -1.0;
        TEAMS[t].rec[0][2] = 0;
    }
    odsort();
    // Conference leaders enter the field by right, so the three test teams are taken from the
    // others, which must earn their place by rating.
    std::set<int> leaders;
    for (int g = NDIA(); g <= NDIVS - 2; g++) leaders.insert(leader_of(g));
    std::vector<int> others;
    for (int t = nt; t < NTEAMS && others.size() < 3; t++)
        if (!leaders.count(t)) others.push_back(t);
    const int x = others[0], y = others[1], z = others[2];
    ranks[x][0] = 3.0;  // five losses: 3.0 - 1.5 = 1.5
    TEAMS[x].rec[0][2] = 5;
    // The expected order is y at 1.6, x at 1.5 and z at 1.4. Without the deduction x would be
    // first with 3.0.
    ranks[y][0] = 1.6;  // three losses cost nothing
    TEAMS[y].rec[0][2] = 3;
    ranks[z][0] = 1.4;
    SWEEK = 14;
    getnextday();
    EXPECT_EQ(iaatrn[0][0], y);
    EXPECT_EQ(iaatrn[0][1], x);
    EXPECT_EQ(iaatrn[0][2], z);
    EXPECT_EQ(SCH[y][15], iaatrn[0][15]);
}

// Ten lower-division teams cannot fill a field of sixteen. No first-round games may appear, and
// the calls for the later days must cope with a bracket that holds nothing but -1.
TEST(Tournament, TooSmallALowerDivisionHasNoTournament) {
    hand_league({{20, 3, 1, -1, false}, {1, 3, 1, -1, false}, {1, 2, 1, -1, false},
                 {8, 1, 1, -1, false}, {2, 1, 1, -1, false}},
                6);
    SWEEK = 14;
    getnextday();
    for (int t = 0; t < NTEAMS; t++) EXPECT_EQ(SCH[t][15], -1);
    EXPECT_EQ(iaatrn[0][0], -1);
    for (int w = 16; w <= 18; w++) {  // the later days pass without a tournament
        SWEEK = static_cast<short>(w);
        getnextday();
    }
    EXPECT_EQ(iaatrn[4][0], -1);
}

// ---- the playoff ranking ----

TEST(PlayoffRanking, TeamsUnderSanctionsStandBelowAllOthers) {
    // 24 top-division teams; the win probabilities favour the lower index
    hand_league({{12, 3, 1, -1, false}, {10, 2, 1, -1, false}, {1, 3, 1, -1, false},
                 {1, 2, 1, -1, false}},
                6);
    // The sanctioned teams are the twelve that the probabilities would put on top, so the order
    // must turn into 12 to 23 followed by 0 to 11.
    for (int t = 0; t < 12; t++) TEAMS[t].cheat = 0x80;
    TEAMS[14].rec[0][1] = 9;
    TEAMS[14].rec[0][2] = 3;
    mem_reset();
    con_start();
    mem_keys({' '});
    // The first argument asks for the screen, which waits for the one scripted key; with 0 and no
    // file the call just works out the ranking.
    bcs(1, 0, nullptr);
    ASSERT_EQ(NT_BCS, 24);
    for (int k = 0; k < 12; k++) EXPECT_EQ(bcsrank[k], 12 + k);
    for (int k = 12; k < 24; k++) EXPECT_EQ(bcsrank[k], k - 12);
    // The position counts from 0, so team 14 behind 12 and 13 gives 2. Team 24 does not exist in
    // this league of 24, hence -1.
    EXPECT_EQ(findbcs(14), 2);
    EXPECT_EQ(findbcs(24), -1);
    EXPECT_EQ(mem_row(0), "Playoff Rankings");
    EXPECT_EQ(mem_row(2), "Rnk Team           W-L");
    // Ranks start on row 3, below the heading lines, so rank 3 is on row 5 and rank 13 on row 15.
    // Fifteen teams fill rows 3 to 17 and the key prompt follows on row 18.
    EXPECT_EQ(mem_row(5), "  3 T14" + std::string(12, ' ') + "9-3");
    EXPECT_EQ(mem_row(15), " 13 T0" + std::string(13, ' ') + "0-0  (on sanctions)");
    EXPECT_EQ(mem_row(18).rfind("Press any key", 0), 0u);
    EXPECT_EQ(mem_keys_left(), 0);

    // worked out once per day: a change of the probabilities shows the next day
    psup_prob[13][12] = 0.95;
    // Both directions are changed together so that the two chances still add up to 1. Team 13 now
    // beats 12, but the order may not move until SWEEK does.
    psup_prob[12][13] = 0.05;
    bcs(0, 0, nullptr);
    EXPECT_EQ(bcsrank[0], 12);
    SWEEK = 1;
    bcs(0, 0, nullptr);
    EXPECT_EQ(bcsrank[0], 13);
}

// ---- rematches and names ----

TEST(BowlRematch, MetThisSeasonOrSameGroup) {
    // Teams 0 to 3 and 4 to 7 form the two conferences; 8 and 9 are the independents, each in a
    // group of its own. Besides an earlier meeting, sharing a group is enough to count as a
    // rematch, and the order of the two teams does not matter.
    hand_league({{4, 3, 1, -1, false}, {4, 3, 1, -1, false}, {1, 3, 1, -1, false},
                 {1, 2, 1, -1, false}},
                6);
    hand_result(3, 0, 5);
    hand_result(6, 1, 6);
    EXH[1][6] = EXH[6][6] = 1;
    hand_result(14, 2, 7);
    struct Case {
        int a, b, want;
    } cases[] = {
        {0, 5, 1}, {5, 0, 1},  // met on day 3
        {1, 6, 0},             // an exhibition is no meeting
        {2, 7, 1},             // met on day 14
        {0, 3, 1},             // one group
        {8, 9, 0},             // the two independents' groups differ
        {0, 4, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(bowlRematch(c.a, c.b), c.want) << c.a << "-" << c.b;
}

TEST(Champstr, AddsTheUserCoachAndAlternatesBuffers) {
    hand_league({{4, 3, 1, -1, false}, {1, 3, 1, -1, false}, {1, 2, 1, -1, false}}, 6);
    NCCH = 1;
    std::snprintf(COACHES[0].name, sizeof COACHES[0].name, "Pat Doyle");
    // GM holds the coach's index plus one, so 1 means COACHES[0], and a team whose entry is 0 has
    // no user coach.
    GM[2] = 1;
    // Both results are read after the second call. With a single shared buffer the first pointer
    // would show "T3" by then.
    const char* a = champstr(2);
    const char* b = champstr(3);
    EXPECT_STREQ(a, "T2 (Pat Doyle)");
    EXPECT_STREQ(b, "T3");
    EXPECT_NE(a, b);
}

// The champion's coach and players are honoured, and the history file gains the season.
TEST(Playoffs, HonoursTheChampionAndAppendsTheHistory) {
    ScratchDir scratch("playoffs_history");
    hand_league({{6, 3, 1, -1, false}, {1, 3, 1, -1, false}, {1, 2, 1, -1, false},
                 {16, 1, 1, -1, false}, {1, 1, 1, -1, false}},
                6);
    { std::ofstream("champs.txt") << "History of Champions:\n\nYear 1<br>\nold\n\n"; }
    YEAR = 2;
    NCCH = 1;
    std::snprintf(COACHES[0].name, sizeof COACHES[0].name, "Lee");
    COACHES[0].gm = 5;
    GM[3] = 1;
    // playoffs() reads the winners from the finished tables, so the title pair, the last bracket
    // row and the top of the poll are filled in directly and no game is played.
    tms[NBOWLS][0] = 3;
    tms[NBOWLS][1] = 1;
    TEAMS[3].rec[0][1] = 13;
    TEAMS[3].rec[0][2] = 1;
    // The first roster entry is the number of players and their indices follow: 10 and 11 are on
    // the team, 12 is not.
    TEAMS[3].roster[0] = 2;
    TEAMS[3].roster[1] = 10;
    TEAMS[3].roster[2] = 11;
    // Awards are bits in one field. Player 10 already has bit 1, so the title's bit 2 must be
    // added to give 3 and must not replace it.
    PLAYERS[10].award = 1;
    iaatrn[4][0] = 20;
    TEAMS[20].rec[0][1] = 12;
    TEAMS[20].rec[0][2] = 2;
    RANKS[0] = 3;
    rank[3] = 2.5f;
    playoffs();
    EXPECT_EQ(file_text("champs.txt"),
              "History of Champions:\n\nYear 1<br>\nold\n\n"
              "Year 2<br>\nFBS playoff: T3 (Lee) (13-1)\nFCS tourney: T20 (12-2)\n"
              "polls: T3 (Lee) (13-1), rank=2.500\n\n");
    // The title adds 50 to the coach's 5.
    EXPECT_FLOAT_EQ(COACHES[0].gm, 55.0f);
    EXPECT_EQ(COACHES[0].cprec[3], 1);
    EXPECT_EQ(PLAYERS[10].award, 3);
    EXPECT_EQ(PLAYERS[11].award, 2);
    EXPECT_EQ(PLAYERS[12].award, 0);
    // No temporary file may be left beside the history.
    EXPECT_FALSE(std::ifstream("champs.txt.tmp").good());
}

// ---- the selection when the league cannot fill its bowls ----

namespace {

// Twelve strong teams beat twelve weak ones on days 1..12; two independents play nobody.
void bowl_league(int nbowls) {
    hand_league({{12, 3, 1, -1, false}, {12, 2, 1, -1, false}, {1, 3, 1, -1, false},
                 {1, 2, 1, -1, false}},
                nbowls);
    // The shift by w gives each strong team a different weak opponent every day, and no weak team
    // gets two games on one day: team 0 meets 13 on day 1 and 12 on day 12. The strong end at
    // 12-0, the weak at 0-12.
    for (int w = 1; w <= 12; w++)
        for (int i = 0; i < 12; i++) hand_result(w, i, 12 + (i + w) % 12);
}

}  // namespace

// With as many places as teams, even winless teams have to be taken. The six major bowls have
// twelve places, just enough for the strong conference.
TEST(BowlSelection, ASmallLeagueFillsItsBowlsWithEveryTeamOnce) {
    bowl_league(13);  // 26 places, 26 teams
    autoselect(tms);
    std::set<int> all;
    for (int k = 0; k < NBOWLS; k++)
        for (int j = 0; j < 2; j++) {
            ASSERT_GE(tms[k][j], 0);
            all.insert(tms[k][j]);
        }
    EXPECT_EQ(all.size(), 26u);
    for (int k = NBOWLS - 6; k < NBOWLS; k++)  // the major bowls hold the twelve winners
        for (int j = 0; j < 2; j++) EXPECT_LT(tms[k][j], 12);
}

// Fourteen bowls have 28 places for 26 teams, which leaves both places of bowl 0 open. In the
// second case nobody has won a game, so no team qualifies for the major bowls and the selection
// stops earlier with its own message.
TEST(BowlSelectionDeathTest, AnUnfillableTableEndsTheRunWithoutASave) {
    struct Case {
        const char* what;
        int nbowls;
        bool no_results;
        const char* message;
    } cases[] = {
        {"more places than teams", 14, false,
         "ERROR in autoselect: unable to fill all berths\nNo team was left for place 1 of the "
         "Bowl0 Bowl.\nNo team was left for place 2 of the Bowl0 Bowl.\nThe league was not "
         "saved"},
        {"no team good enough for the major bowls", 13, true,
         "ERROR in autoselect: found 0 non-tournament teams"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir scratch("unfillable");
        if (c.no_results)
            hand_league({{12, 3, 1, -1, false}, {12, 2, 1, -1, false}, {1, 3, 1, -1, false},
                         {1, 2, 1, -1, false}},
                        c.nbowls);
        else
            bowl_league(c.nbowls);
        // Saves the league first so there is a file to compare. The code under test runs in a
        // child process that shares the directory, so a save made there would show up in the
        // comparison at the end.
        ASSERT_TRUE(save_league());
        const std::string saved = file_text("tolvar.dat");
        SWEEK = 15;
        // A death test matches its message against stderr, while the program's text goes to
        // stdout, so the child joins the two. The flush comes first, so that text already buffered
        // is not sent along with the message.
        EXPECT_EXIT(
            {
                mem_reset();
                con_start();
                std::fflush(stdout);
                dup2(STDERR_FILENO, STDOUT_FILENO);
                getnextday();
            },
            ::testing::ExitedWithCode(1), c.message);
        EXPECT_EQ(file_text("tolvar.dat"), saved);
    }
}

TEST(BowlSelectionDeathTest, TooFewTeamsForThePlayoff) {
    // Three single-team groups give three teams where the two semifinals need four.
    hand_league({{1, 3, 1, -1, false}, {1, 3, 1, -1, false}, {1, 2, 1, -1, false}}, 6);
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            autoselect(tms);
        },
        ::testing::ExitedWithCode(1), "ERROR in autoselect: found 3 tournament teams");
}

// A conference champion with a losing record still takes its conference's tied place.
TEST(BowlSelection, ALosingChampionTakesItsTiedPlace) {
    // Thirteen bowls make 7 to 12 the major ones. Team 12 has no win and so counts as 1 in
    // bowl_eligible, which is still below the 2 of a sanctioned team, and the tie decides over its
    // poor poll place.
    bowl_league(13);
    bowls[6][0] = 1;        // the highest bowl below the majors: the weak conference's place
    appoll[12] = 99;        // its champion (0-12) is last in the poll
    autoselect(tms);
    EXPECT_EQ(tms[6][0], 12);
    EXPECT_EQ(bowl_eligible(12), 1);
}

// The playoff ranking can also be written to a file, in the screen's lines.
TEST(PlayoffRanking, WrittenToAFile) {
    hand_league({{12, 3, 1, -1, false}, {10, 2, 1, -1, false}, {1, 3, 1, -1, false},
                 {1, 2, 1, -1, false}},
                6);
    TEAMS[0].cheat = 0x80;
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    bcs(0, 0, f);
    // The same stream was just written to; it must be repositioned before it may be read.
    std::rewind(f);
    std::string text;
    char buf[256];
    while (std::fgets(buf, sizeof buf, f)) text += buf;
    std::fclose(f);
    // Team 0 would be first without its sanctions, so T1 heads the list.
    EXPECT_EQ(text.rfind("Playoff Rankings\n\nRnk Team           W-L\n  1 T1 ", 0), 0u);
    int lines = 0;
    for (char ch : text) lines += ch == '\n';
    // Three heading lines and the first fifteen teams. The ranking itself covers 24, so team 0 at
    // the bottom does not reach the list and its note does not appear.
    EXPECT_EQ(lines, 3 + 15);
    EXPECT_EQ(text.find("(on sanctions)"), std::string::npos) << "team 0 is last of 24";
}
