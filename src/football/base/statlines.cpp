/*
 * Turns player, coach, team and record data into fixed-width text lines for the screen and for
 * files. Most formatters take a buffer and a running length, which the caller starts at 0, and
 * append through put, so pieces can be chained into one line without overrunning it. The functions
 * that print build such a line in a local buffer and send it to the console, while record values
 * use their own small REC_LEN buffers. The last part supplies the player lists with functions that
 * collect items, format them and show a player's history, with MODE choosing the layout and its
 * header.
 */
#include "football/base/statlines.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "base/attrib.h"
#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"

// Maps a display column to its element in the stats array: column 2, fumbles, reads st[5].
const int dstatlu[8] = {0, 1, 5, 7, 4, 6, 2, 3};           // TA Tck Fmb TfL Sck PA Bat Int
// The same mapping for kickers: column 0, punts, reads st[5] and column 5, field goals tried,
// reads st[7].
const int kstatlu[10] = {5, 2, 6, 0, 1, 7, 8, 9, 10, 3};  // Pnt SPnt PntYd In20 TB FGA FGM KO KOY TB
const char BESTPOS[16][4] = {"QB ", "TB ", "FB ", "WR ", "TE ", "OL ", "OL ", "OL ",
                             "SF ", "CB ", "ILB", "OLB", "DT ", "DE ", "PK ", "PN "};

namespace {

// Append a formatted piece at str + *ps, never past the buffer's STATLINE_LEN characters.
__attribute__((format(printf, 3, 4))) void put(char* str, short* ps, const char* fmt, ...) {
    // The caller's length is the write position; a negative one is treated as 0.
    int at = *ps;
    if (at < 0) at = 0;
    // A full buffer is left as it is, so later pieces are dropped without harm to the line.
    if (at >= STATLINE_LEN - 1) return;
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(str + at, static_cast<size_t>(STATLINE_LEN - at), fmt, ap);
    va_end(ap);
    if (n <= 0) return;
    // vsnprintf returns the length it wanted, not what fitted, so the count is capped. With 6
    // bytes left and a piece of 12, 5 characters are stored and the length becomes STATLINE_LEN -
    // 1.
    const int room = STATLINE_LEN - 1 - at;
    *ps = static_cast<short>(at + (n < room ? n : room));
}

// Depends on the position codes running offense, defense, kickers in that order.
int group_of(int pos) { return pos <= POS_OT ? 1 : (pos <= POS_DE ? 2 : 3); }

const char* pos_name(int pos) { return POSNAME[pos >= 0 && pos < 16 ? pos : 0]; }

// "%6.1f" of num/den, or the six-character filler when den <= 0.
void ratio(char* str, short* ps, double num, double den, double mult = 1.0) {
    if (den > 0)
        put(str, ps, "%6.1f", mult * num / den);
    else
        put(str, ps, "   0.0");
}

// A level above 254 marks a history line that holds no season.
bool empty_line(const hstat& h) { return h.lv > 254; }

void print_line(const char* buf, short n) { con_print(std::string_view(buf, static_cast<size_t>(n))); }

}  // namespace

const char* stat_header(int md) {
    // Any value other than 1 to 3 gives the ratings header, matching the layout pltype_outpt falls
    // back to.
    switch (md) {
    case 1: return HDR_OFFENSE;
    case 2: return HDR_DEFENSE;
    case 3: return HDR_KICKERS;
    default: return HDR_RATINGS;
    }
}

const char* hist_header(int pos) {
    const int g = group_of(pos);
    return g == 1 ? HDR_HIST_OFFENSE : (g == 2 ? HDR_HIST_DEFENSE : HDR_HIST_KICKERS);
}

void pstat_out(char* str, short* ps, const short* st, int pos, int md) {
    // A player shown in another group's layout gets zeros, because the same elements mean
    // different things in each group.
    const bool member = group_of(pos) == md;
    if (md == 1) {
        for (int k = 0; k <= 11; k++)
            put(str, ps, (k == 2 || k == 5 || k == 11) ? "%5d" : "%4d", member ? st[k] : 0);
        if (!member) {
            // Twelve blanks stand in for the two six-character averages, so whatever follows stays
            // aligned.
            put(str, ps, "%12s", "");
            return;
        }
        // Passes and runs together, divided into their combined yards: 10 passes for 60 yards and
        // 5 runs for 15 give 75 / 15 = 5.00.
        const int plays = st[0] + st[4];
        if (plays > 0)
            put(str, ps, "%6.2f", static_cast<double>(st[2] + st[5]) / plays);
        else
            put(str, ps, "  0.00");
        // The last column depends on the position: passing efficiency for a quarterback, the share
        // of blocks made for the rest of the offense.
        if (pos == POS_QB)
            put(str, ps, "%6.1f", 100.0 * effic(st[0], st[1], st[7], st[3], st[2], 0.001f));
        else
            ratio(str, ps, st[9], st[10], 100.0);
    } else if (md == 2) {
        for (int k = 0; k < 8; k++) put(str, ps, "%4d", member ? st[dstatlu[k]] : 0);
        put(str, ps, "%5d", member ? st[11] : 0);
        if (!member) {
            put(str, ps, "%12s", "");
            return;
        }
        // Tackles made out of tackles tried, then passes batted out of passes defended against,
        // both in percent: 3 of 4 prints 75.0.
        ratio(str, ps, st[1], st[0], 100.0);
        ratio(str, ps, st[2], st[6], 100.0);
    } else {
        for (int k = 0; k < 10; k++) {
            const int e = kstatlu[k];
            // Punt yards and kickoff yards, elements 6 and 10, get a fifth character.
            put(str, ps, (e == 6 || e == 10) ? "%5d" : "%4d", member ? st[e] : 0);
        }
        if (!member) {
            put(str, ps, "%12s", "");
            return;
        }
        // A punter has no field goal figure, so a zero fills that column and his punt average goes
        // in the second: 420 yards on 10 punts is 42.0.
        if (pos == POS_PN) {
            put(str, ps, "   0.0");
            ratio(str, ps, st[6], st[5]);
        } else {
            ratio(str, ps, st[8], st[7]);  // a fraction of field goals made, not a percentage
            ratio(str, ps, st[10], st[9]);
        }
    }
}

void pstat_outpt(char* str, short* ps, const short* st, const char* name, int pos, int /*age*/,
                 int md) {
    // Cut and padded to exactly twelve characters, so a long name cannot push the columns to the
    // right.
    put(str, ps, "%-12.12s", name);
    pstat_out(str, ps, st, pos, md);
    put(str, ps, " %s\n", pos_name(pos));
}

void hstat_out(char* str, short* ps, const short* st, int pos, int end) {
    const int g = group_of(pos);
    // career totals keep these columns in tens
    auto tens = [&](int k) {
        // Applies only with end equal to 1: passing yards of a quarterback, kickoff yards of a
        // kicker and punt yards of a punter. Kept in tens, a short can stand for totals beyond
        // 32767.
        return end == 1 && ((pos == POS_QB && k == 2) || (pos == POS_PK && k == 10) ||
                            (pos == POS_PN && k == 6));
    };
    auto col = [&](int k) {
        // Printing a literal 0 after the number restores the scale: a stored 1234 appears as
        // 12340, and the width stays at six.
        if (tens(k))
            put(str, ps, "%5d0", st[k]);
        else
            put(str, ps, "%6d", st[k]);
    };
    // Averages must use this instead of st[k], or a career figure would come out ten times too
    // small.
    auto val = [&](int k) { return tens(k) ? 10.0 * st[k] : static_cast<double>(st[k]); };
    if (g == 1) {
        for (int k = 0; k <= 10; k++) col(k);
        if (pos == POS_QB) {
            if (st[0] > 0) {
                // Efficiency needs the real yardage, so the tens are undone before the call.
                const int yds = static_cast<int>(val(2));
                put(str, ps, "%6.1f", 100.0 * effic(st[0], st[1], st[7], st[3], yds, 0.001f));
            } else {
                put(str, ps, "   0.0");
            }
        } else if (pos <= POS_TE) {
            // Backs, receivers and tight ends get yards per play; the linemen after POS_TE get
            // their blocking percentage instead.
            const int plays = st[0] + st[4];
            if (plays > 0)
                put(str, ps, "%6.2f", (val(2) + val(5)) / plays);
            else
                put(str, ps, "   0.0");
        } else {
            ratio(str, ps, st[9], st[10], 100.0);
        }
    } else if (g == 2) {
        for (int k = 0; k < 8; k++) col(dstatlu[k]);
        ratio(str, ps, st[1], st[0], 100.0);
    } else {
        for (int k = 0; k < 10; k++) col(kstatlu[k]);
        // For career totals, a stored 120 over 20 kickoffs means 1200 / 20 = 60.0 yards each.
        if (pos == POS_PK)
            ratio(str, ps, val(10), st[9]);
        else
            ratio(str, ps, val(6), st[5]);
    }
}

void tstat_outpt(char* str, short* ps, const short* t, int half) {
    // The array holds two blocks of thirteen values; a non-zero half selects the one starting at
    // index 13.
    const short* h = t + (half ? 13 : 0);
    for (int k = 0; k < 13; k++) {
        const char* f = (k == 2 || k == 5 || k == 10 || k == 12) ? "%5d"
                        : (k == 7 || k == 9)                     ? "%3d"
                                                                 : "%4d";
        put(str, ps, f, h[k]);
    }
    // Tests the divisor first, so a team without passes shows 0.0. The runs below are handled the
    // same way, and that last piece also ends the line.
    if (h[0] >= 1)
        put(str, ps, "%5.1f", static_cast<double>(h[2]) / h[0]);
    else
        put(str, ps, "  0.0");
    if (h[4] > 0)
        put(str, ps, "%5.1f\n", static_cast<double>(h[5]) / h[4]);
    else
        put(str, ps, "  0.0\n");
}

void pltype_outpt(char* str, short* ps, const pltype* p, int md) {
    // Codes from 16 up are shown as position 0, keeping the name tables in range.
    const int pos = p->pos < 16 ? p->pos : 0;
    // A used redshirt year lowers the class by one, so age 19 with RED_USED counts as 18 and
    // prints " Fr".
    const int cls = p->age - ((p->red & RED_USED) ? 1 : 0);
    if (md >= 1 && md <= 3) {
        pstat_outpt(str, ps, p->stats, p->name, pos, cls, md);
        return;
    }
    put(str, ps, "%-12.12s %s", p->name, POSNAME[pos]);
    static const char* const CLASS[6] = {" --", " Fr", " So", " Jr", " Sr", " Gr"};
    if (cls >= 17 && cls <= 22) put(str, ps, "%s", CLASS[cls - 17]);
    if (pos < POS_PK) {
        for (int a = 0; a < NATTR; a++)
            put(str, ps, "%3d", static_cast<int>(cattrib(p, a, 0) * ATTN[0][a]));
    } else {
        // Kickers show attributes 2 and 4 only; the 18 blanks bring the part to 24 characters, the
        // width of eight attribute columns.
        put(str, ps, "%3d%3d%18s", static_cast<int>(cattrib(p, 2, 0) * ATTN[0][2]),
            static_cast<int>(cattrib(p, 4, 0) * ATTN[0][4]), "");
    }
    const float tr = trng(p);
    put(str, ps, "%3d", static_cast<int>(tr / 10));
    // Each of the three forms is four characters wide; 0 and 255 are special values, and anything
    // between is printed as a number.
    if (p->health == 0)
        put(str, ps, " -- ");
    else if (p->health == 255)
        put(str, ps, " XX ");
    else
        put(str, ps, "%3d ", p->health);
    // One letter for each bit set, in this order, and a dash for each one clear: a spec of 0x05
    // gives "-S-R-". Bit 0x10 follows separately because it carries the trailing blank.
    static const struct { byte bit; char c; } SPEC[5] = {
        {0x20, 'N'}, {0x01, 'S'}, {0x02, 'L'}, {0x04, 'R'}, {0x08, 'G'}};
    for (const auto& s : SPEC) put(str, ps, "%c", (p->spec & s.bit) ? s.c : '-');
    put(str, ps, "%s", (p->spec & 0x10) ? "H " : "- ");
    // Several of these flags can be set together, so the order decides: used wins over played, and
    // played over redshirt.
    const char rs = (p->red & RED_USED)     ? '*'
                    : (p->red & RED_PLAYED) ? 'X'
                    : (p->red & RED_SHIRT)  ? 'R'
                                            : '-';
    put(str, ps, "%c%s", rs, (p->red & RED_SCHOLAR) ? "S " : "- ");
    // Starts as the player's own position and is passed by address, so talent can replace it with
    // another; the range check at the end falls back to pos.
    int bestpos = pos;
    const float v = talent(p, 2, &bestpos, 1);
    put(str, ps, "%c ", grade(v)[0]);
    // Scales the current talent by a factor from age and training, then grades it on the same
    // scale as the letter before it.
    const float pot = peak_mlt(p->age, static_cast<int>(tr) / 10) * v;
    put(str, ps, "%c %s\n", grade(pot)[0], BESTPOS[bestpos >= 0 && bestpos < 16 ? bestpos : pos]);
}

void soutcch(char* str, short* ps, int i) {
    const cchtype& c = COACHES[i];
    // Pads to 28 but cuts only at 39, so a longer name moves the rest of the line to the right.
    put(str, ps, "%-28.39s", c.name);
    if (c.team >= 0 && c.team < TNTEAMS)
        put(str, ps, " %-15.13s", TEAMS[c.team].name);
    else
        put(str, ps, "%16s", "");
    // Both counts are halved in whole numbers, so a stored 7 prints as 3.
    put(str, ps, "%5d%5d", static_cast<int>(c.gm) / 2, static_cast<int>(c.cgm) / 2);
}

void scoutplr(char* str, short* ps, int i, int t) {
    pltype_outpt(str, ps, &CPLAYERS[i], 4);
    // The newline is removed so the marker can follow on the same line. It is tested first because
    // a full buffer may have cut it off.
    if (*ps > 0 && str[*ps - 1] == '\n') str[--*ps] = '\0';
    // Without a region table the value counts as 0 and gives the single star. Otherwise the value
    // is a region number plus one, so 4 matches a team whose getregion is 3 and gives two stars.
    const int want = region ? region[i] : 0;
    if (want == 0)
        put(str, ps, " * ");
    else if (t >= 0 && want == getregion(t) + 1)
        put(str, ps, " **");
    else
        put(str, ps, "   ");
}

// The buffer must hold REC_LEN characters. A season total of 3900 prints as 300.0, the figure per
// game.
void rec_out(char* str, int i, float r) {
    if (i == 1 || i == 14 || i == 15)        // efficiency, field-goal percentage, punt average
        std::snprintf(str, REC_LEN, "%6.1f", r);
    else if (i == 4 || i == 7)               // yards per carry and per catch
        std::snprintf(str, REC_LEN, "%6.2f", r);
    else                                     // a season total kept as a 13-game figure
        std::snprintf(str, REC_LEN, "%6.1f", r / 13);
}

void trec_out(char* str, int l, int i) {
    // yards and touchdowns allowed are kept negated
    const float d = (i >= 6 && i <= 9) ? -13.0f : 13.0f;
    std::snprintf(str, REC_LEN, "%6.1f", trecs[l][i].rec / d);
}

void crec_out(char* str, int i, int j) {
    // Set before the range check, so a bad index leaves an empty string and the callers print
    // nothing.
    str[0] = '\0';
    if (i < 0 || i > 21 || j < 0 || j > 9) return;
    // Slots scaled by 100 hold fractions, so 0.625 prints as 62.50. The plain counts at the end
    // are rounded by adding 0.5 before the cut: 12.6 becomes 13.
    const double v = crecs[i][j].rec;
    if (i == 2 || i == 10 || i == 12 || i == 17 || i == 19)
        std::snprintf(str, REC_LEN, "%6.2f", 100 * v);
    else if (i == 5 || i == 8 || i == 20 || i == 21)
        std::snprintf(str, REC_LEN, "%6.2f", v);
    else if (i == 14)
        std::snprintf(str, REC_LEN, "%6.3f", 100 * v);
    else
        std::snprintf(str, REC_LEN, "%6d", static_cast<int>(v + 0.5));
}

void showrec(int i, float r) {
    char b[REC_LEN];
    rec_out(b, i, r);
    con_print(b);
}

void showtrec(int l, int i) {
    char b[REC_LEN];
    trec_out(b, l, i);
    con_print(b);
}

void showcrec(int i, int j) {
    char b[REC_LEN];
    crec_out(b, i, j);
    con_print(b);
}

void fshowrec(std::FILE* f, int i, float r) {
    char b[REC_LEN];
    rec_out(b, i, r);
    std::fputs(b, f);
}

void fshowtrec(std::FILE* f, int l, int i) {
    char b[REC_LEN];
    trec_out(b, l, i);
    std::fputs(b, f);
}

void fshowcrec(std::FILE* f, int i, int j) {
    char b[REC_LEN];
    crec_out(b, i, j);
    std::fputs(b, f);
}

void coutplr(int i, int t) {
    char buf[STATLINE_LEN];
    short n = 0;
    scoutplr(buf, &n, i, t);
    print_line(buf, n);
    // scoutplr removed the line's newline, so it is added back here.
    con_print("\n");
}

void outpbox(int g, int side, int slot, int md) {
    // Games are numbered from 1 to CG, and slot is a roster place that also starts at 1. A request
    // outside these ranges prints nothing.
    if (g < 1 || g > CG) return;
    const int t = GMS[g - 1].tm[side];
    if (t < 0 || t >= TNTEAMS || slot < 1 || slot > TEAMS[t].roster[0]) return;
    const pltype& pl = PLAYERS[TEAMS[t].roster[slot]];
    char buf[STATLINE_LEN];
    short n = 0;
    // Uses the box array, not the season statistics in stats, with the same layouts.
    pstat_outpt(buf, &n, pl.box, pl.name, pl.pos < 16 ? pl.pos : 0, pl.age, md);
    print_line(buf, n);
}

void outplr(int p, int md) {
    char buf[STATLINE_LEN];
    short n = 0;
    pltype_outpt(buf, &n, &PLAYERS[p], md);
    print_line(buf, n);
}

void outcch(int i) {
    char buf[STATLINE_LEN];
    short n = 0;
    soutcch(buf, &n, i);
    print_line(buf, n);
    con_print("\n");
}

void outhist(int p, int k) {
    const pltype& pl = PLAYERS[p];
    const hstat& h = pl.hist[k];
    char buf[STATLINE_LEN];
    short n = 0;
    if (k == 5 || empty_line(h))
        put(buf, &n, "----");
    else
        put(buf, &n, "%-4.4s", h.team);
    hstat_out(buf, &n, h.stats, pl.pos < 16 ? pl.pos : 0, k == 5 ? 1 : 0);
    put(buf, &n, "\n");
    print_line(buf, n);
}

void outplrsh(int p) {
    const pltype& pl = PLAYERS[p];
    con_clear();
    con_printf("%.12s\nAge: %d, Current team: ", pl.name, pl.age);
    if (empty_line(pl.hist[0]))
        con_print("none");
    else
        con_printf("%.4s", pl.hist[0].team);
    con_printf("\n\n%s\n", hist_header(pl.pos < 16 ? pl.pos : 0));
    // Empty seasons are skipped, while the career line after the loop is always printed.
    for (int k = 0; k < 5; k++)
        if (!empty_line(pl.hist[k])) outhist(p, k);
    outhist(p, 5);
}

// ---- player lists ----

namespace {

// Player lists: a team's roster, the players in AVAIL, every player of the other teams.
int build_roster(int t, int* items, int cap) {
    // A negative team gives an empty list instead of an index before the start of TEAMS.
    if (t < 0) return 0;
    int e = std::min<int>(TEAMS[t].roster[0], cap);
    // Items count from 0 but roster places from 1, hence the shift; the items themselves are
    // player indexes.
    for (int i = 0; i < e; i++) items[i] = TEAMS[t].roster[i + 1];
    return e;
}

int build_avail(int, int* items, int cap) {
    int e = std::min<int>(AVAIL[0], cap);
    for (int i = 0; i < e; i++) items[i] = AVAIL[i + 1];
    return e;
}

// Entries of list type 4 are team * 66 + roster place.
int build_other_players(int t, int* items, int cap) {
    int e = 0;
    for (int o = 0; o < NTEAMS; o++) {
        if (o == t) continue;
        // Place 5 of team 3 becomes 3 * 66 + 5 = 203, which 203 / 66 and 203 % 66 take apart
        // again. This works only while places stay below 66.
        for (int i = 1; i <= TEAMS[o].roster[0] && e < cap; i++) items[e++] = o * 66 + i;
    }
    return e;
}

void player_line(int p, char* line, int cap) {
    char buf[STATLINE_LEN];
    short n = 0;
    pltype_outpt(buf, &n, &PLAYERS[p], MODE);
    // List rows carry no newline of their own, so the one from pltype_outpt is taken off before
    // the copy, which cuts at cap.
    if (n > 0 && buf[n - 1] == '\n') buf[--n] = '\0';
    std::snprintf(line, static_cast<size_t>(cap), "%s", buf);
}

void player_text(int item, int, char* line, int cap) { player_line(item, line, cap); }

void other_player_text(int item, int, char* line, int cap) {
    const tmtype& tm = TEAMS[item / 66];
    char rest[STATLINE_LEN];
    // Decodes the item into team and place to find the player, whose line is built first so the
    // team name can go in front.
    player_line(tm.roster[item % 66], rest, sizeof rest);
    std::snprintf(line, static_cast<size_t>(cap), "%-4s %s", tm.cname, rest);
}

int roster_place(int item) { return item % 66; }

void player_history(int p, int) {
    outplrsh(p);
    // Waits for a key so the history stays on the screen before control returns to the list.
    PAUSE();
}

void other_player_history(int item, int t) { player_history(TEAMS[item / 66].roster[item % 66], t); }

// Reads the same MODE as player_line, so the header and the rows change layout together.
const char* mode_header() { return stat_header(MODE); }

}  // namespace

void register_player_lists() {
    // The first two kinds use player indexes as items and share their functions. The third uses
    // team and place combined, so it needs its own text and history functions, and roster_place
    // where the others pass null.
    set_list_kind(LT_ROSTER, {build_roster, player_text, nullptr, player_history, mode_header});
    set_list_kind(LT_AVAIL, {build_avail, player_text, nullptr, player_history, mode_header});
    set_list_kind(LT_OTHER_PLAYERS, {build_other_players, other_player_text, roster_place,
                                     other_player_history, mode_header});
}
