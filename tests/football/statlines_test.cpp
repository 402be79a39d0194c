/*
 * Checks the printed lines for player statistics, ratings, history, teams, coaches, recruits and
 * records character by character. For the tabular lines the header string is the measure: its
 * tokens give the index where a column ends, and the figure ending at that index is compared with
 * the expected text. Formatters that fill a buffer append at an offset n, which the caller sets
 * and they advance; those that print to the console are read back row by row. Record values have
 * no header and are compared as whole strings.
 */
#include "football/base/statlines.h"
#include "football/home/statscreens.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/attrib.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "support/fixtures.h"

namespace {

// Figures are right-aligned under their headings, so the last character is the point that header
// and line have in common.
struct Col {
    std::string name;
    int end;  // index of the header token's last character
};

// The header's column tokens with the index where each ends.
std::vector<Col> columns(const std::string& h) {
    // Runs of blanks separate the tokens: "A  BC" yields A ending at 0 and BC ending at 4. A
    // heading with a blank inside would count as two columns and shift the index of those after
    // it. Blank text yields an empty list.
    std::vector<Col> out;
    for (size_t i = 0; i < h.size();) {
        if (h[i] == ' ') {
            i++;
            continue;
        }
        size_t j = i;
        while (j < h.size() && h[j] != ' ') j++;
        out.push_back({h.substr(i, j - i), static_cast<int>(j) - 1});
        i = j;
    }
    return out;
}

// The number printed right-aligned so that it ends at index e.
std::string field_at(const std::string& line, int e) {
    // A line that stops short of the column gives a text that no figure matches, so the comparison
    // fails and nothing is read out of bounds.
    if (e < 0 || e >= static_cast<int>(line.size())) return "<past end>";
    // A blank at e gives an empty string, and a figure touching its left neighbour comes back
    // joined to it; both show up as a mismatch. b reaches -1 when the field starts the line.
    int b = e;
    while (b >= 0 && line[b] != ' ') b--;
    return line.substr(b + 1, e - b);
}

// Formats one record into a fresh buffer in layout md: 1 offense, 2 defense, 3 kickers. The
// returned n has to equal the text length, because a following formatter continues at that offset.
std::string stat_line(const short* st, int pos, int md) {
    char buf[STATLINE_LEN];
    short n = 0;
    pstat_outpt(buf, &n, st, "J.Doe", pos, 20, md);
    EXPECT_EQ(static_cast<size_t>(n), std::strlen(buf));
    return std::string(buf, n);
}

// Check that the line carries want[k] under header column k+1 (column 0 is the name).
void expect_under(const std::string& header, const std::string& line,
                  const std::vector<std::string>& want) {
    const auto cols = columns(header);
    // Keeps cols[k + 1] in range below. A failed ASSERT leaves this helper only, and the calling
    // test goes on. want may be shorter than the header.
    ASSERT_GE(cols.size(), want.size() + 1);
    for (size_t k = 0; k < want.size(); k++) {
        const Col& c = cols[k + 1];
        EXPECT_EQ(field_at(line, c.end), want[k]) << "column " << c.name << "\n" << header << "\n"
                                                  << line;
        // field_at stops at c.end, so 1234 printed one place too far right would still read as
        // 123. Requiring a blank after the column catches that.
        if (c.end + 1 < static_cast<int>(line.size())) {
            EXPECT_EQ(line[c.end + 1], ' ') << "column " << c.name << " runs into the next";
        }
    }
}

class StatLines : public ::testing::Test {
protected:
    void SetUp() override {
        tiny_league(2, 40, 10);
        ATT_TEST = 0;
        attnorm();
        for (int q = 0; q < 16; q++)
            for (int l = 0; l < 3; l++) NORMS[q][l][0] = 0.1f, NORMS[q][l][1] = 1.5f;
        // Empties the captured console, so mem_row(0) is the first row the test itself prints.
        mem_reset();
    }
};

TEST_F(StatLines, OffenseLineUnderItsHeader) {
    const short st[13] = {20, 12, 150, 1, 30, 120, 2, 1, 3, 40, 50, 300, 77};
    const std::string l = stat_line(st, POS_TB, 1);
    // The first twelve counts print in stored order, and the thirteenth, 77, does not appear. The
    // average 5.40 is (150 + 120) / (20 + 30): passing and rushing yards over all attempts.
    expect_under(HDR_OFFENSE, l,
                 {"20", "12", "150", "1", "30", "120", "2", "1", "3", "40", "50", "300", "5.40"});
    // The second figure has no numeric heading of its own; it fills the six characters after this
    // column. Here it is 100 * 40 / 50 = 80.0, from st[9] and st[10].
    const int avg_end = columns(HDR_OFFENSE)[13].end;
    EXPECT_EQ(field_at(l, avg_end + 6), "80.0");     // blocks per attempt, under the Pos start
    EXPECT_EQ(l.substr(avg_end + 7), " TB \n");
    EXPECT_EQ(l.substr(0, 12), "J.Doe       ");

    // a quarterback's second figure is his efficiency
    const std::string q = stat_line(st, POS_QB, 1);
    char want[16];
    // The expected text comes from effic itself, so this pins the factor 100, the single decimal
    // and the arguments, not the formula. The arguments are st[0], st[1], st[7], st[3] and st[2],
    // in that order.
    std::snprintf(want, sizeof want, "%.1f", 100.0 * effic(20, 12, 1, 1, 150, 0.001f));
    EXPECT_EQ(field_at(q, avg_end + 6), want);
}

TEST_F(StatLines, EmptyAveragesAndOutsiders) {
    const short none[13] = {};
    const std::string tb = stat_line(none, POS_TB, 1);
    const int avg_end = columns(HDR_OFFENSE)[13].end;
    // Twelve characters cover both six-wide averages. With no attempts they print as zero, still
    // with two decimals and one decimal respectively.
    EXPECT_EQ(tb.substr(avg_end - 5, 12), "  0.00   0.0");
    const std::string qb = stat_line(none, POS_QB, 1);
    EXPECT_EQ(qb.substr(avg_end - 5, 12), "  0.00   0.0");
    const std::string de = stat_line(none, POS_DE, 2);
    EXPECT_EQ(de.substr(columns(HDR_DEFENSE)[10].end - 5, 12), "   0.0   0.0");

    // a player outside the layout's group: zero counts in the same widths, no averages
    const short st[13] = {20, 12, 150, 1, 30, 120, 2, 1, 3, 40, 50, 300, 77};
    const std::string o = stat_line(st, POS_CB, 1);
    expect_under(HDR_OFFENSE, o, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    // The two averages become twelve blanks, so the position stays in the same place as on a
    // filled line.
    EXPECT_EQ(o.substr(columns(HDR_OFFENSE)[12].end + 1), std::string(12, ' ') + " CB \n");
    const std::string d = stat_line(st, POS_QB, 2);
    expect_under(HDR_DEFENSE, d, {"0", "0", "0", "0", "0", "0", "0", "0", "0"});
    const std::string k = stat_line(st, POS_WR, 3);
    expect_under(HDR_KICKERS, k, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    EXPECT_EQ(d.size(), stat_line(st, POS_SF, 2).size());
    EXPECT_EQ(k.size(), stat_line(st, POS_PK, 3).size());
}

TEST_F(StatLines, DefenseAndKickerColumnOrder) {
    // TA Tck Bat Int Sck Fmb PA TfL ... DP
    const short d[13] = {40, 60, 3, 2, 5, 1, 10, 7, 0, 0, 0, 550, 0};
    // The print order differs from the storage order: after d[0] and d[1] come d[5], d[7], d[4],
    // d[6], d[2], d[3] and d[11]. The counts are all different, so a swapped pair would fail. The
    // average is 100 * 60 / 40 = 150.0, and the one after it 100 * 3 / 10 = 30.0.
    expect_under(HDR_DEFENSE, stat_line(d, POS_OLB, 2),
                 {"40", "60", "1", "7", "5", "10", "3", "2", "550", "150.0"});
    const int avg_end = columns(HDR_DEFENSE)[10].end;
    EXPECT_EQ(field_at(stat_line(d, POS_OLB, 2), avg_end + 6), "30.0");  // bats per pass faced

    // In20 TB SPnt TB FGA Pnt PntYd FGA FGM KO KOY
    const short k[13] = {8, 3, 1, 20, 0, 50, 2050, 18, 14, 60, 3700, 0, 0};
    const std::string pn = stat_line(k, POS_PN, 3);
    // Printed from k[5], k[2], k[6], k[0], k[1], k[7] to k[10], then k[3]. The field-goal average
    // is 0.0 for a punter even though 18 and 14 are present; his second average is 2050 / 50 =
    // 41.0 yards a punt.
    expect_under(HDR_KICKERS, pn,
                 {"50", "1", "2050", "8", "3", "18", "14", "60", "3700", "20", "0.0"});
    const int kavg = columns(HDR_KICKERS)[11].end;
    EXPECT_EQ(field_at(pn, kavg + 6), "41.0");
    const std::string pk = stat_line(k, POS_PK, 3);
    EXPECT_EQ(field_at(pk, kavg), "0.8");  // 14 of 18 made, as a fraction
    // The same record under a kicker's position: the second average turns to kickoffs, 3700 / 60 =
    // 61.7.
    EXPECT_EQ(field_at(pk, kavg + 6), "61.7");
    const short none[13] = {};
    EXPECT_EQ(stat_line(none, POS_PK, 3).substr(kavg - 5, 12), "   0.0   0.0");
}

TEST_F(StatLines, RatingsLineUnderItsHeader) {
    const int p = make_player(3, POS_WR, 20, 120, 200);
    // One attribute differs from the others, so a rating printed under the wrong heading can be
    // noticed.
    PLAYERS[p].attrib[3] = 180;
    PLAYERS[p].spec = 0x20 | 0x02 | 0x10;
    PLAYERS[p].red = RED_PLAYED | RED_SCHOLAR;
    PLAYERS[p].health = 4;
    rnkplr(p, 1);
    char buf[STATLINE_LEN];
    short n = 0;
    pltype_outpt(buf, &n, &PLAYERS[p], 4);
    const std::string l(buf, n);
    const auto cols = columns(HDR_RATINGS);
    EXPECT_EQ(l.substr(0, 16), "A.Test       WR ");
    EXPECT_EQ(l.substr(cols[2].end - 1, 2), "Jr");
    // Ratings are the normalised attributes cut to whole numbers, not rounded. They start at
    // column 3, after name, position and class.
    for (int a = 0; a < NATTR; a++)
        EXPECT_EQ(field_at(l, cols[3 + a].end),
                  std::to_string(static_cast<int>(cattrib(&PLAYERS[p], a, 0) * ATTN[0][a])))
            << ATTNAME[a];
    EXPECT_EQ(field_at(l, cols[11].end), std::to_string(static_cast<int>(trng(&PLAYERS[p]) / 10)));
    EXPECT_EQ(field_at(l, cols[12].end), "4");  // injured four more steps
    const int spec_at = cols[13].end - 3;       // "Spec" starts the specialty marks
    // Three bits are set in spec, and three of the six marks are letters; the others stay dashes.
    EXPECT_EQ(l.substr(spec_at, 7), "N-L--H ");
    EXPECT_EQ(l.substr(cols[14].end - 1, 3), "XS ");
    int best = -1;
    // talent also stores the index of his best position in best, which the end of the line must
    // name. The second grade is the same talent scaled by peak_mlt for age 20 and his training
    // figure.
    const float v = talent(&PLAYERS[p], 2, &best, 1);
    const std::string rating = l.substr(cols[15].end - 5);
    EXPECT_EQ(rating[0], grade(v)[0]);
    EXPECT_EQ(rating[2], grade(peak_mlt(20, static_cast<int>(trng(&PLAYERS[p])) / 10) * v)[0]);
    EXPECT_EQ(rating.substr(3), " " + std::string(BESTPOS[best]) + "\n");
    // The count includes the line end, so the line fits an 80-column screen.
    EXPECT_LT(l.size(), 80u);
}

TEST_F(StatLines, KickerRatingsLineKeepsLaterColumnsAligned) {
    const int a = make_player(1, POS_PK, 19, 120, 200);
    const int b = make_player(2, POS_CB, 19, 120, 200);
    PLAYERS[a].health = 255;
    PLAYERS[a].red = RED_USED;
    PLAYERS[b].red = RED_SHIRT;
    rnkplr(a, 1);
    rnkplr(b, 1);
    char buf[STATLINE_LEN];
    short n = 0;
    pltype_outpt(buf, &n, &PLAYERS[a], 4);
    const std::string k(buf, n);
    n = 0;
    pltype_outpt(buf, &n, &PLAYERS[b], 4);
    const std::string c(buf, n);
    // Equal lengths show that the kicker's shorter set of ratings is padded out to the full width.
    EXPECT_EQ(k.size(), c.size());
    const auto cols = columns(HDR_RATINGS);
    EXPECT_EQ(k.substr(cols[2].end - 1, 2), "Fr");  // a used redshirt year shows a class lower
    // A kicker shows only attributes 2 and 4, moved into the first two rating columns; 18 blanks
    // stand in for the rest.
    EXPECT_EQ(field_at(k, cols[3].end),
              std::to_string(static_cast<int>(cattrib(&PLAYERS[a], 2, 0) * ATTN[0][2])));
    EXPECT_EQ(field_at(k, cols[4].end),
              std::to_string(static_cast<int>(cattrib(&PLAYERS[a], 4, 0) * ATTN[0][4])));
    EXPECT_EQ(k.substr(cols[4].end + 1, 18), std::string(18, ' '));
    EXPECT_EQ(k.substr(cols[12].end - 2, 4), " XX ");
    EXPECT_EQ(c.substr(cols[12].end - 2, 4), " -- ");
    EXPECT_EQ(k.substr(cols[14].end - 1, 3), "*- ");
    EXPECT_EQ(c.substr(cols[14].end - 1, 3), "R- ");
    EXPECT_EQ(k.substr(k.size() - 4), "PK \n");
}

TEST_F(StatLines, StatisticsLayoutsOfAPlayerRecord) {
    const int p = make_player(4, POS_FB, 21, 100, 200);
    PLAYERS[p].stats[4] = 25, PLAYERS[p].stats[5] = 100;
    char buf[STATLINE_LEN];
    short n = 0;
    pltype_outpt(buf, &n, &PLAYERS[p], 1);
    // Layout 1 of a player record is the plain statistics line; only the twelve-character name
    // field differs.
    EXPECT_EQ(std::string(buf, n), stat_line(PLAYERS[p].stats, POS_FB, 1).replace(0, 12, "A.Test      "));
    // formatters chain in one buffer
    pltype_outpt(buf, &n, &PLAYERS[p], 4);
    // n was not reset, so it now counts both lines together.
    EXPECT_EQ(static_cast<size_t>(n), std::strlen(buf));
    EXPECT_NE(std::string(buf).find("\nA.Test       FB  Sr"), std::string::npos);
}

TEST_F(StatLines, HistoryLines) {
    const int p = make_player(5, POS_QB, 22, 100, 200);
    pltype& pl = PLAYERS[p];
    // A level of 255 marks an entry as empty. Entries 0 and 5 are then filled as one season and
    // the career total.
    for (auto& h : pl.hist) h.lv = 255;
    pl.hist[0].lv = 0;
    std::snprintf(pl.hist[0].team, sizeof pl.hist[0].team, "ST");
    const short season[11] = {300, 180, 2400, 20, 50, 150, 3, 9, 0, 0, 0};
    std::memcpy(pl.hist[0].stats, season, sizeof season);
    const short career[11] = {600, 360, 480, 40, 100, 300, 6, 18, 0, 0, 0};  // PY 4800 in tens
    std::memcpy(pl.hist[5].stats, career, sizeof career);
    pl.hist[5].lv = 0;

    outplrsh(p);
    EXPECT_EQ(mem_row(0), "A.Test");
    EXPECT_EQ(mem_row(1), "Age: 22, Current team: ST");
    EXPECT_EQ(mem_row(3), HDR_HIST_OFFENSE);
    const std::string s = mem_row(4), c = mem_row(5);
    char e1[16], e2[16];
    std::snprintf(e1, sizeof e1, "%.1f", 100.0 * effic(300, 180, 9, 20, 2400, 0.001f));
    // The career yards go in multiplied back, 480 * 10 = 4800. The 18 and 40 also fix the argument
    // order, stats[7] before stats[3].
    std::snprintf(e2, sizeof e2, "%.1f", 100.0 * effic(600, 360, 18, 40, 4800, 0.001f));
    expect_under(HDR_HIST_OFFENSE, s, {"300", "180", "2400", "20", "50", "150", "3", "9", "0", "0",
                                       "0", e1});
    EXPECT_EQ(s.substr(0, 4), "ST  ");
    // Only the passing yards are scaled up; the 300 rushing yards print as stored.
    expect_under(HDR_HIST_OFFENSE, c, {"600", "360", "4800", "40", "100", "300", "6", "18", "0",
                                       "0", "0", e2});
    EXPECT_EQ(c.substr(0, 4), "----");
    EXPECT_TRUE(mem_row(6).empty());  // empty seasons are left out

    // a quarterback with no attempts and a runner with none: the history filler is "   0.0"
    char buf[STATLINE_LEN];
    short n = 0;
    const short none[11] = {};
    hstat_out(buf, &n, none, POS_QB, 0);
    EXPECT_EQ(std::string(buf, n).substr(n - 6), "   0.0");
    n = 0;
    hstat_out(buf, &n, none, POS_TB, 0);
    EXPECT_EQ(std::string(buf, n).substr(n - 6), "   0.0");
    n = 0;
    const short pass[11] = {0, 0, 1234, 0, 0, 0, 0, 0, 0, 0, 0};
    hstat_out(buf, &n, pass, POS_QB, 1);
    // The yards are the third six-wide field, and with no prefix written they start at 12. The
    // last argument, 1, selects career scaling: 1234 becomes 12340.
    EXPECT_EQ(std::string(buf, n).substr(12, 6), " 12340");
}

TEST_F(StatLines, KickerAndDefenderHistory) {
    char buf[STATLINE_LEN];
    short n = 0;
    const short pk[11] = {0, 0, 0, 25, 0, 0, 0, 20, 15, 70, 420};  // career KOY 4200 in tens
    // The four dashes stand where the team name goes, so the figures line up with the header. No
    // terminator is needed, as hstat_out writes from n.
    std::memcpy(buf, "----", 4);
    n = 4;
    hstat_out(buf, &n, pk, POS_PK, 1);
    expect_under(HDR_HIST_KICKERS, std::string(buf, n),
                 {"0", "0", "0", "0", "0", "20", "15", "70", "4200", "25", "60.0"});
    n = 4;
    hstat_out(buf, &n, pk, POS_PK, 0);
    // Without career scaling the average is 420 / 70 = 6.0; with it, 4200 / 70 = 60.0.
    EXPECT_EQ(field_at(std::string(buf, n), columns(HDR_HIST_KICKERS)[11].end), "6.0");
    const short pn[11] = {10, 4, 0, 0, 0, 40, 1700, 0, 0, 0, 0};  // PntYd 17000 in tens
    n = 4;
    hstat_out(buf, &n, pn, POS_PN, 1);
    expect_under(HDR_HIST_KICKERS, std::string(buf, n),
                 {"40", "0", "17000", "10", "4", "0", "0", "0", "0", "0", "425.0"});
    const short d[11] = {50, 80, 2, 3, 6, 1, 12, 9, 0, 0, 0};
    n = 4;
    // Career scaling leaves a defender's counts alone. The average is 100 * 80 / 50 = 160.0.
    hstat_out(buf, &n, d, POS_SF, 1);
    expect_under(HDR_HIST_DEFENSE, std::string(buf, n),
                 {"50", "80", "1", "9", "6", "12", "2", "3", "160.0"});
}

TEST_F(StatLines, TeamStatisticsBlock) {
    short* t = TEAMS[1].stats;
    const short own[13] = {300, 170, 2500, 18, 450, 1900, 22, 9, 20, 7, 600, 70, 650};
    std::memcpy(t, own, sizeof own);
    outtms(1);
    EXPECT_EQ(mem_row(1), "Offense:");
    EXPECT_EQ(mem_row(2), HDR_TEAM);
    // The team table has no name column, which expect_under skips. The same "x " before header and
    // line supplies one and shifts both equally. The averages are 2500 / 300 = 8.3 and 1900 / 450
    // = 4.2.
    expect_under(std::string("x ") + HDR_TEAM, "x " + mem_row(3),
                 {"300", "170", "2500", "18", "450", "1900", "22", "9", "20", "7", "600", "70",
                  "650", "8.3", "4.2"});
    EXPECT_EQ(mem_row(5), "Defense:");
    // the opponents' half is empty: zero averages
    const std::string d = mem_row(7);
    EXPECT_EQ(d.substr(d.size() - 10), "  0.0  0.0");
    EXPECT_EQ(d.size(), std::string(HDR_TEAM).size());
}

TEST_F(StatLines, CoachLine) {
    std::snprintf(COACHES[0].name, sizeof COACHES[0].name, "Pat Smith");
    COACHES[0].team = 1;
    std::snprintf(TEAMS[1].name, sizeof TEAMS[1].name, "Riverton");
    // Cut to 91 and then halved to 45; rounding first would give 46. Likewise 47 gives 23.
    COACHES[0].gm = 91.9f;
    COACHES[0].cgm = 47.0f;
    std::snprintf(COACHES[1].name, sizeof COACHES[1].name, "Lee Jones");
    COACHES[1].team = -1;
    COACHES[1].gm = -5.5f;  // truncates toward zero: -5, halved -2
    outcch(0);
    outcch(1);
    const std::string a = mem_row(0), b = mem_row(1);
    EXPECT_EQ(a.substr(0, 29), "Pat Smith                    ");
    EXPECT_EQ(a.substr(29, 8), "Riverton");
    const auto cols = columns(HDR_COACHES);
    EXPECT_EQ(field_at(a, cols[2].end), "45");
    EXPECT_EQ(field_at(a, cols[3].end), "23");
    // A coach with team -1 gets a blank team field of full width, so his figures stay in their
    // columns.
    EXPECT_EQ(b.substr(28, 17), std::string(17, ' '));
    EXPECT_EQ(field_at(b, cols[2].end), "-2");
    EXPECT_EQ(field_at(b, cols[3].end), "0");
}

}  // namespace

// The recruit line: the ratings line without its line end, then the region mark for the team.
TEST_F(StatLines, RecruitRegionMarks) {
    division(0).rg = 3;  // both teams recruit in region 3
    make_player(CPLAYERS[0], POS_TB, 18, 100, 200);
    std::snprintf(CPLAYERS[0].name, sizeof CPLAYERS[0].name, "R.Young");
    char ratings[STATLINE_LEN];
    short rn = 0;
    pltype_outpt(ratings, &rn, &CPLAYERS[0], 4);
    ASSERT_EQ(ratings[rn - 1], '\n');
    const std::string base(ratings, rn - 1);
    struct Case {
        short region;
        const char* mark;
    } cases[] = {
        {0, " * "},  // no preference: every team sees one star
        {4, " **"},  // the team's own region (regions count from 1 in the recruit's field)
        {3, "   "},  // another region
        {1, "   "},
    };
    for (const Case& c : cases) {
        region[0] = c.region;
        char buf[STATLINE_LEN];
        short n = 0;
        scoutplr(buf, &n, 0, 1);
        EXPECT_EQ(std::string(buf, n), base + c.mark) << "region " << c.region;
        mem_reset();
        coutplr(0, 1);
        // The captured row comes back without trailing blanks, so the expected text is trimmed
        // too. For an empty mark this also removes blanks at the end of the ratings part.
        EXPECT_EQ(mem_row(0), (base + c.mark).substr(0, (base + c.mark).find_last_not_of(' ') + 1));
        EXPECT_EQ(mem_row(1), "");
    }
}

// Record values: six characters, with the scale and decimals of each category.
TEST_F(StatLines, RecordValues) {
    struct Case {
        int i;
        float v;
        const char* want;
    } season[] = {
        {0, 3900.0f, " 300.0"},  // a season total kept as a 13-game figure
        {1, 155.25f, " 155.2"},  // efficiency as it is
        {4, 6.125f, "  6.12"},   // yards per carry, two decimals
        {7, 18.5f, " 18.50"},
        {13, 0.0f, "   0.0"},
        {14, 87.5f, "  87.5"},   // field-goal percentage as it is
        {15, 44.25f, "  44.2"},  // punt distance as it is
    };
    for (const Case& c : season) {
        char b[REC_LEN];
        // Category 0 is divided by 13: 3900 / 13 = 300.0. Values such as 155.25 and 6.125 are
        // exact in binary, and the tie goes to the even digit: 155.2 and 6.12.
        rec_out(b, c.i, c.v);
        EXPECT_STREQ(b, c.want) << "category " << c.i;
    }
    trecs[0][0].rec = 6500.0f;  // pass yards
    // Printed as 1300 / 13 = 100.0, with the sign turned back. Team categories have their own
    // numbering: 7 is yards allowed here but a two-decimal average in the list above.
    trecs[0][7].rec = -1300.0f; // yards allowed are kept negated
    char b[REC_LEN];
    trec_out(b, 0, 0);
    EXPECT_STREQ(b, " 500.0");
    trec_out(b, 0, 7);
    EXPECT_STREQ(b, " 100.0");
    struct CCase {
        int i;
        float v;
        const char* want;
    } career[] = {
        {2, 0.625f, " 62.50"},   // a rate shown as a percentage
        {5, 5.25f, "  5.25"},    // an average
        {14, 0.8125f, "81.250"}, // three decimals
        {0, 1234.5f, "  1235"},  // a total, rounded
        {0, 1234.4f, "  1234"},
    };
    for (const CCase& c : career) {
        // The category is the first index in crecs but the second in trecs. The total 1234.5 must
        // give 1235, whereas a plain "%.0f" would round the tie to the even 1234.
        crecs[c.i][3].rec = c.v;
        crec_out(b, c.i, 3);
        EXPECT_STREQ(b, c.want) << "career category " << c.i;
    }
    // A category number without a career record gives an empty string.
    crec_out(b, 22, 0);
    EXPECT_STREQ(b, "");
    mem_reset();
    // Both print without a line end, so the two six-character values share row 0. They are still
    // the -1300 and 0.625 stored above.
    showtrec(0, 7);
    showcrec(2, 3);
    EXPECT_EQ(mem_row(0), " 100.0 62.50");
}
