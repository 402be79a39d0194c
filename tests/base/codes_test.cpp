// The names of the statistic columns and attributes agree with the labels the screens show.
#include "base/codes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/globals.h"
#include "football/base/statlines.h"

namespace {

// Checks that the codes used to index statistics and attributes agree with the printed headers and
// the lookup tables. The tests split a header at its blanks with words(), or take a lookup array,
// and compare it with a list written out by hand. A code, label or table entry changed on one side
// alone then shows up as a mismatch.
std::vector<std::string> words(const char* line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

TEST(Codes, OffenseAndTeamColumnsAreTheHeaderColumns) {
    const std::vector<std::string> off = words(HDR_OFFENSE);  // "Name", then elements 0..11
    const struct {
        int col;
        const char* label;
    } offense[] = {{OS_PA, "PA"},  {OS_P, "P"},     {OS_PY, "PY"},   {OS_PTD, "PTD"},
                   {OS_R, "R"},    {OS_RY, "RY"},   {OS_RTD, "RTD"}, {OS_INT, "Int"},
                   {OS_SCK, "Sck"}, {OS_BLK, "Blk"}, {OS_BA, "BA"},   {OS_DP, "DP"}};
    // Word 0 is "Name", so column c is word c + 1. at() throws on a header that is too short
    // instead of reading past its end.
    for (const auto& c : offense) EXPECT_EQ(off.at(1 + c.col), c.label);

    const std::vector<std::string> team = words(HDR_TEAM);
    const struct {
        int col;
        const char* label;
    } columns[] = {{TS_PA, "PA"},  {TS_PC, "PC"},   {TS_PY, "PY"},   {TS_PTD, "PTD"}, {TS_R, "R"},
                   {TS_RY, "RY"},  {TS_RTD, "RTD"}, {TS_IN, "In"},   {TS_SCK, "Sck"}, {TS_FM, "Fm"},
                   {TS_RTY, "RtY"}, {TS_PEN, "Pen"}, {TS_PENY, "PenY"}};
    for (const auto& c : columns) EXPECT_EQ(team.at(c.col), c.label);
    EXPECT_EQ(TS_OPP, 13);
    // The struct must hold exactly two runs of TS_HALF shorts.
    EXPECT_EQ(2 * TS_HALF, static_cast<int>(sizeof(tstat) / sizeof(short)));
}

TEST(Codes, DefenseAndKickerColumnsFollowThePrintedOrder) {
    const int defense[8] = {DS_TA, DS_TCK, DS_FMB, DS_TFL, DS_SCK, DS_PA, DS_BAT, DS_INT};
    const int kickers[10] = {KS_PNT, KS_SPNT, KS_PNTYD, KS_IN20, KS_PTB,
                             KS_FGA, KS_FGM,  KS_KO,    KS_KOY,  KS_KTB};
    // The header word is evaluated only when a check fails, to name the column in the message.
    for (int k = 0; k < 8; k++) EXPECT_EQ(dstatlu[k], defense[k]) << words(HDR_DEFENSE).at(1 + k);
    for (int k = 0; k < 10; k++) EXPECT_EQ(kstatlu[k], kickers[k]) << words(HDR_KICKERS).at(1 + k);
    EXPECT_EQ(words(HDR_DEFENSE).at(9), "DP");
    EXPECT_EQ(DS_DP, OS_DP);
}

TEST(Codes, AttributesInTheirScreenOrder) {
    const char* const labels[] = {"Sp", "Wt", "Rs", "Ps", "PB", "RB", "In", "St"};
    const int attrs[] = {ATTR_SP, ATTR_WT, ATTR_RS, ATTR_PS, ATTR_PB, ATTR_RB, ATTR_IN, ATTR_ST};
    // Both arrays hold eight entries, so NATTR may not exceed eight.
    for (int i = 0; i < NATTR; i++) EXPECT_STREQ(ATTNAME[attrs[i]], labels[i]);
}

}  // namespace
