/*
 * Produces the season's statistics as text files and as Hall of Fame entries. The save functions
 * build a file name and pass atomic_write a fill function, which writes to the stream it is given
 * and reports the stream's error state. Because a fill function receives nothing but the stream,
 * the team index travels through file_team, which must be set before the call. Player lines come
 * from pltype_outpt, with fouttm sorting the roster and choosing who belongs in a section; the
 * spreadsheet rows are built here directly from the same player records.
 */
#include "football/base/statfiles.h"

#include <cctype>
#include <cstring>
#include <strings.h>
#include <string_view>

#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/roster.h"
#include "base/savefile.h"
#include "football/base/statlines.h"

namespace {

// Relies on the position codes being ordered: offense up to POS_OT, then defense up to POS_DE,
// then the kickers.
int group_of(int pos) { return pos <= POS_OT ? 1 : (pos <= POS_DE ? 2 : 3); }

// Layout 4, the abilities, takes players of every group.
bool member(int pos, int md) { return md == 4 || group_of(pos) == md; }

void put_line(std::FILE* f, const char* buf, short n) {
    std::fwrite(buf, 1, static_cast<size_t>(n), f);
}

// What the fill routines of atomic_write work on (it takes a plain function).
int file_team = -1;

// Reads file_team, so the caller sets it first. The stream keeps its error flag once set, so the
// single ferror test at the end covers every write above it.
bool fill_team(std::FILE* f) {
    const tmtype& tm = TEAMS[file_team];
    std::fprintf(f, "Season %d: %s final stats\n\n%d players on roster.", YEAR, tm.name,
                 tm.roster[0]);
    std::fprintf(f, "\nOffense:\n%s\n", HDR_OFFENSE);
    fouttm(f, file_team, 1);
    std::fprintf(f, "\nDefense:\n%s\n", HDR_DEFENSE);
    fouttm(f, file_team, 2);
    std::fprintf(f, "\nKickers:\n%s\n", HDR_KICKERS);
    fouttm(f, file_team, 3);
    std::fprintf(f, "\nAbilities:\n%s\n", HDR_RATINGS);
    fouttm(f, file_team, 4);
    return !std::ferror(f);
}

bool fill_all(std::FILE* f) {
    std::fprintf(f, "Season %d: Final Stats\n", YEAR);
    // "Team " is five characters, the width of the "%-4.4s " prefix fouttm puts before each line,
    // so the header stays over its columns.
    static const char* const TITLES[4] = {"\nOffense:\nTeam %s\n", "\nDefense:\nTeam %s\n",
                                          "\nKickers:\nTeam %s\n", "\nAbilities:\nTeam %s\n"};
    for (int md = 1; md <= 4; md++) {
        std::fprintf(f, TITLES[md - 1], stat_header(md));
        // Adding 10 asks fouttm for the team prefix; 10 + 2 = 12 still gives layout 2 through md %
        // 10.
        for (int t = 0; t < NTEAMS; t++) fouttm(f, t, 10 + md);
    }
    return !std::ferror(f);
}

// ---- the spreadsheet file ----

// Columns of each group's statistics, in the order of its screen layout.
struct CsvGroup {
    // Number of entries used in elem and names; the rest of the twelve are zero or null and must
    // not be read.
    int n;
    // Indexes into pltype::stats, paired place by place with names.
    int elem[12];
    const char* names[12];
};
// Ordered so that group_of(pos) - 1 is the index. fout_csv takes both the header and the rows from
// this table, which keeps them in step.
constexpr CsvGroup CSV_GROUPS[3] = {
    {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
     {"Off PA", "Off P", "Off PY", "Off PTD", "Off R", "Off RY", "Off RTD", "Off Int", "Off Sck",
      "Off Blk", "Off BA", "Off DP"}},
    {9, {DS_TA, DS_TCK, DS_FMB, DS_TFL, DS_SCK, DS_PA, DS_BAT, DS_INT, DS_DP},
     {"Def TA", "Def Tck", "Def Fmb", "Def TfL", "Def Sck", "Def PA", "Def Bat", "Def Int",
      "Def DP"}},
    {10, {KS_PNT, KS_SPNT, KS_PNTYD, KS_IN20, KS_PTB, KS_FGA, KS_FGM, KS_KO, KS_KOY, KS_KTB},
     {"Kick Pnt", "Kick SPnt", "Kick PntYd", "Kick In20", "Kick PntTB", "Kick FGA", "Kick FGM",
      "Kick KO", "Kick KOY", "Kick KOTB"}},
};

// A text field, quoted when it holds a comma, a quote or a line end.
void csv_text(std::FILE* f, std::string_view s) {
    if (s.find_first_of(",\"\r\n") == std::string_view::npos) {
        std::fwrite(s.data(), 1, s.size(), f);
        return;
    }
    // A quote inside a quoted field is doubled: a"b is written as "a""b".
    std::fputc('"', f);
    for (char c : s) {
        if (c == '"') std::fputc('"', f);
        std::fputc(c, f);
    }
    std::fputc('"', f);
}

// Stops at cap, so a name that fills its array without a terminator is not read past its end. The
// view points into the record and lives no longer than it.
std::string_view field(const char* s, size_t cap) { return std::string_view(s, strnlen(s, cap)); }

// A position name without the blanks that pad it to three characters.
std::string_view trimmed(const char* s) {
    std::string_view v(s);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

const char* class_label(const pltype& pl) {
    static const char* const CLASS[6] = {"--", "Fr", "So", "Jr", "Sr", "Gr"};
    // A used redshirt year sets the class back by one: age 20 counts as 19 and gives "So" instead
    // of "Jr". Outside 17 to 22 the label is empty.
    const int cls = pl.age - ((pl.red & RED_USED) ? 1 : 0);
    return (cls >= 17 && cls <= 22) ? CLASS[cls - 17] : "";
}

bool fill_csv(std::FILE* f) {
    fout_csv(f);
    return !std::ferror(f);
}

}  // namespace

std::string team_stats_name(int year, const char* cname) {
    // Zero-filled, so the text is always terminated. Sixteen characters leave room for the longest
    // result, a three-letter reserved name plus "_team".
    char tail[16] = {};
    int n = 0;
    for (size_t i = 0; i < 5 && cname[i] != '\0'; i++) {
        const unsigned char c = static_cast<unsigned char>(cname[i]);
        // The c < 128 test keeps out letters that a locale might add, so only ASCII remains in the
        // file name.
        const bool safe = c < 128 && (std::isalnum(c) || c == '-' || c == '_');
        tail[n++] = safe ? static_cast<char>(c) : '_';
    }
    if (n == 0) tail[n++] = '_';
    // a team file may not take the name of the league's own season files
    static const char* const OWN[3] = {"sts", "txt", "csv"};
    // The comparison ignores case, so "CSV" becomes "CSV_team" as well, which matters where file
    // names are not case-sensitive.
    for (const char* own : OWN)
        if (strcasecmp(tail, own) == 0) std::strcat(tail, "_team");
    char name[40];
    std::snprintf(name, sizeof name, "year%04d.%s", year, tail);
    return name;
}

void fouttm(std::FILE* f, int t, int md) {
    // Sorting changes the roster order in place, so it has to come before the walk below. Entry 0
    // is the count and the players start at entry 1.
    plsort(t);
    const tmtype& tm = TEAMS[t];
    const int layout = md % 10;
    char buf[STATLINE_LEN];
    for (int i = 1; i <= tm.roster[0]; i++) {
        const pltype& pl = PLAYERS[tm.roster[i]];
        if (!member(pl.pos, layout)) continue;
        // Running length shared by the prefix and pltype_outpt, which appends at n; the line
        // brings its own newline.
        short n = 0;
        if (md > 10) {
            n = static_cast<short>(std::snprintf(buf, sizeof buf, "%-4.4s ", tm.cname));
        }
        pltype_outpt(buf, &n, &pl, layout);
        put_line(f, buf, n);
    }
}

void report_unwritten(const char* file) {
    con_clear();
    con_printf("Error writing stats file %s\n", file);
    con_refresh();
    // With AUTO or ONESSN set there is no key wait, so such a run goes on by itself.
    if (!AUTO && !ONESSN) PAUSE();
}

void savestats() {
    for (int t = 0; t < NTEAMS; t++) plsort(t);
    for (int t = 0; t < NTEAMS; t++) {
        if (GM[t] == 0) continue;
        // Must precede atomic_write, whose callback fill_team reads it. A failed file is reported
        // and the loop goes on to the next team.
        file_team = t;
        const std::string name = team_stats_name(YEAR, TEAMS[t].cname);
        if (!atomic_write(name.c_str(), fill_team)) {
            report_unwritten(name.c_str());
        }
    }
    if (ALLF == 1) {
        char name[32];
        std::snprintf(name, sizeof name, "year%04d.txt", YEAR);
        if (!atomic_write(name, fill_all)) {
            report_unwritten(name);
        }
    }
}

void fout_csv(std::FILE* f) {
    std::fputs("team,name,position,year", f);
    // Four fixed columns and 12 + 9 + 10 statistics make 35 columns in every row.
    for (const CsvGroup& g : CSV_GROUPS)
        for (int k = 0; k < g.n; k++) std::fprintf(f, ",%s", g.names[k]);
    std::fputs("\n", f);
    for (int t = 0; t < NTEAMS; t++) {
        plsort(t);
        const tmtype& tm = TEAMS[t];
        for (int i = 1; i <= tm.roster[0]; i++) {
            const pltype& pl = PLAYERS[tm.roster[i]];
            // A position code of 16 or more is treated as 0, which keeps the POSNAME index in
            // range.
            const int pos = pl.pos < 16 ? pl.pos : 0;
            csv_text(f, field(tm.cname, sizeof tm.cname));
            std::fputc(',', f);
            csv_text(f, field(pl.name, sizeof pl.name));
            std::fputc(',', f);
            csv_text(f, trimmed(POSNAME[pos]));
            std::fputc(',', f);
            std::fputs(class_label(pl), f);
            // the statistics columns: the player's own group filled, the others empty
            char buf[3 * 12 * 12 + 1];  // three groups of at most 12 columns of 12 characters
            char* e = buf;
            for (int g = 0; g < 3; g++)
                for (int k = 0; k < CSV_GROUPS[g].n; k++) {
                    *e++ = ',';
                    // The comma is written even when the value is left out, so the columns never
                    // shift: a kicker's row has 21 empty columns before his ten numbers.
                    if (group_of(pos) == g + 1) e = put_int(e, pl.stats[CSV_GROUPS[g].elem[k]]);
                }
            *e++ = '\n';
            std::fwrite(buf, 1, static_cast<size_t>(e - buf), f);
        }
    }
}

bool savecsv() {
    char name[32];
    std::snprintf(name, sizeof name, "year%04d.csv", YEAR);
    if (atomic_write(name, fill_csv)) return true;
    report_unwritten(name);
    return false;
}

std::string fame_block(int p, int r) {
    const pltype& pl = PLAYERS[p];
    const int pos = pl.pos < 16 ? pl.pos : 0;
    char buf[STATLINE_LEN];
    std::string out;
    std::snprintf(buf, sizeof buf, "Year %d: %s (%s)\nHall of Fame rating: %d", YEAR, pl.name,
                  POSNAME[pos], r);
    out += buf;
    // A level above 254 marks the newest history line as empty, so its team name is not used.
    if (pl.hist[0].lv > 254)
        out += "\nTeam: n/a";
    else {
        std::snprintf(buf, sizeof buf, "\nTeam: %.4s", pl.hist[0].team);
        out += buf;
    }
    out += "\n";
    out += hist_header(pos);
    out += "\n";
    short n = 0;
    // hist[5] holds the career totals; the final 1 makes hstat_out restore the columns kept in
    // tens. The "----" added next fills the four places of a team name.
    hstat_out(buf, &n, pl.hist[5].stats, pos, 1);
    out += "----";
    out.append(buf, static_cast<size_t>(n));
    out += "\n\n";
    return out;
}

void foutfame(std::FILE* f, int p, int html, int r) {
    // A null stream is accepted and writes nothing.
    if (html != 0 || !f) return;
    const std::string b = fame_block(p, r);
    std::fwrite(b.data(), 1, b.size(), f);
}
