/*
 * Loads a league layout from a text file, checks it, and copies it into the global tables; it can
 * also write the layout back and load a list of names. parse fills a private Layout, from which
 * set_counts takes the five counts and commit takes the tables. The order of calls matters:
 * readdatafile picks the file and sets the counts, initmem sizes the arrays from them, then
 * read_teaminfo parses the same file again and commits it. A refused file gives false and a
 * message, with the tables still untouched.
 */
#include "base/datafile.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/globals.h"
#include "base/textscan.h"

namespace {

// Field widths of the team-information file.
constexpr int TEAMNAME_W = 13, CNAME_W = 4, DIVNAME_W = 40, BOWLNAME_W = 20, LNAME_W = 40;
constexpr int MAXBOWLS = 49;    // the title game is kept after the last bowl in a table of 50
constexpr int MAJORS = 6;       // the last six bowls are the major bowls
constexpr int MAXCONF = 20;     // a conference's schedule matrix holds 20 teams
constexpr int MAXUNEVEN = 16;   // conference of uneven sub-divisions: 16 teams at most
constexpr int MAXREGION = 4;    // recruiting regions 0..4
constexpr int MAXLOC = 31;      // location code, five bits of tmtype::loc

struct TeamLine {
    int line;
    long id;
    int loc;
    char cname[5];
    char name[14];
};

struct SubLine {
    int n;
    char name[41];
};

// ng is stored in normal form: -1 in the file becomes ng 1 with cg set, and subs stays empty
// unless ng is 2 or more. line is kept for the checks that run after all divisions are read.
struct DivLine {
    int line;
    int n, lv, ng, bowl, rg;
    bool cg;
    char name[41];
    std::vector<SubLine> subs;
};

// A whole team-information file, checked, before anything reaches the tables.
struct Layout {
    // Held as int so that the ranges can be checked before set_counts narrows them to short.
    int nteams, tnteams, nplayers, ndivs, clen;
    std::vector<TeamLine> teams;
    int nbowls;
    char bn[50][21];
    short bowls[50][2];
    std::vector<DivLine> divs;
    char lname[41];
    int simmode;
};

// Message "file, line n: text" into err; always false, so a check can return it.
struct Err {
    std::string& out;
    const TextScan& ts;
    // The attribute counts the hidden this as argument 1, so fmt is 3 and the variable arguments
    // start at 4.
    bool at(int line, const char* fmt, ...) __attribute__((format(printf, 3, 4))) {
        // Longer messages are cut to 239 characters; teamline can pass a name as long as its line.
        char buf[240];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
        out = ts.path + ", line " + std::to_string(line) + ": " + buf;
        return false;
    }
};

// Reads `count` numbers that make up one line of the file (they may run over line ends),
// then requires the rest of the line to be blank.
// first: the line of the first number.
bool numbers(TextScan& ts, Err& e, long* v, int count, const char* what, int* first = nullptr) {
    for (int i = 0; i < count; i++) {
        Scan r = ts.number(v[i]);
        if (r == Scan::end) return e.at(ts.line, "the file ends where %s was expected", what);
        if (r == Scan::bad) return e.at(ts.line, "a number was expected (%s)", what);
        // The line is known only once the first number is found, because blank lines may precede
        // it.
        if (i == 0 && first) *first = ts.line;
    }
    int line = ts.line;
    if (!ts.rest_blank()) return e.at(line, "unexpected text after %s", what);
    return true;
}

// The next line as a name of at most `width` characters (trailing blanks dropped).
bool nameline(TextScan& ts, Err& e, char* out, int width, const char* what) {
    std::string s;
    int line = ts.line;
    if (!ts.rest(s)) return e.at(line, "the file ends where %s was expected", what);
    trim_right(s);
    if (s.empty()) return e.at(line, "%s is missing", what);
    if (static_cast<int>(s.size()) > width)
        return e.at(line, "%s is longer than %d characters", what, width);
    // out must have room for width + 1 bytes. Clearing them all leaves a terminator even after a
    // name of full width.
    std::memset(out, 0, width + 1);
    std::memcpy(out, s.data(), s.size());
    return true;
}

// One team line: location code in two columns, short name in four, the team name after.
bool teamline(TextScan& ts, Err& e, TeamLine& t) {
    std::string s;
    t.line = ts.line;
    if (!ts.rest(s)) return e.at(t.line, "the file ends where a team line was expected");
    trim_right(s);
    // Two columns, four columns and at least one name character make 7, which also keeps the
    // substr calls below in range. " 5ABC Hawks" gives location 5, short name "ABC" and name
    // "Hawks".
    if (s.size() < 7)
        return e.at(t.line, "a team line (location code, short name, team name) was expected");
    std::string loc = s.substr(0, 2), cname = s.substr(2, CNAME_W), name = s.substr(2 + CNAME_W);
    trim_left(loc);
    // Allowing digits alone rules out signs, so atoi sees one or two digits and yields 0..99
    // before the MAXLOC check.
    if (loc.empty() || loc.find_first_not_of("0123456789") != std::string::npos)
        return e.at(t.line, "the location code (columns 1-2) is not a number");
    t.loc = std::atoi(loc.c_str());
    if (t.loc > MAXLOC) return e.at(t.line, "location code %d is outside 0..%d", t.loc, MAXLOC);
    trim_right(cname);
    if (cname.empty() || cname.find(' ') != std::string::npos)
        return e.at(t.line, "the short name (columns 3-6) is blank or holds a blank");
    if (name.empty()) return e.at(t.line, "the team name is missing");
    if (static_cast<int>(name.size()) > TEAMNAME_W)
        return e.at(t.line, "team name \"%s\" is longer than %d characters", name.c_str(),
                    TEAMNAME_W);
    std::memset(t.cname, 0, sizeof t.cname);
    std::memset(t.name, 0, sizeof t.name);
    std::memcpy(t.cname, cname.data(), cname.size());
    std::memcpy(t.name, name.data(), name.size());
    return true;
}

// The header: the five counts and what they must allow.
bool header(TextScan& ts, Err& e, Layout& L) {
    long v[3];
    int line = 1;
    if (!numbers(ts, e, v, 3, "the team and player counts", &line)) return false;
    L.nteams = static_cast<int>(v[0]);
    L.tnteams = static_cast<int>(v[1]);
    L.nplayers = static_cast<int>(v[2]);
    // The checks use the long values, so a number that the int copies above cut short cannot slip
    // into range.
    if (v[0] < 1 || v[0] > 32767) return e.at(line, "the number of league teams must be 1 or more");
    if (v[1] < v[0] || v[1] > 32767)
        return e.at(line, "the number of team records (%ld) is below the league teams (%ld)",
                    v[1], v[0]);
    if (v[2] < 65 * v[0])
        return e.at(line, "%ld player slots do not give every team 65 (%ld needed)", v[2],
                    65 * v[0]);
    // initmem adds 65 spare slots, and the total must still fit a short. With 65 slots required
    // per team, this also limits a league to 503 teams (32695 slots).
    if (v[2] > 32767 - 65)
        return e.at(line, "%ld player slots are more than %d", v[2], 32767 - 65);
    if (!numbers(ts, e, v, 2, "the division and recruit counts", &line)) return false;
    L.ndivs = static_cast<int>(v[0]);
    L.clen = static_cast<int>(v[1]);
    if (v[0] < 1 || v[0] > L.nteams)
        return e.at(line, "the number of divisions must be 1..%d", L.nteams);
    // Fifteen recruits per team, rounded up to whole units of 42. For 120 teams, (1800 + 41) / 42
    // is 43 units, so at least 1806 slots. The upper limit leaves room for the one extra entry
    // initmem adds to some recruit arrays.
    long unit = (15L * L.nteams + 41) / 42;  // a recruit class holds 42 per unit
    if (v[1] < 42 * unit || v[1] > 32766)
        return e.at(line, "%ld recruit slots: a recruit class of this league needs %ld..32766",
                    v[1], 42 * unit);
    return true;
}

// Reads the sections in their fixed order, then checks the rules that span several divisions. It
// stops at the first fault and writes no global, though L may be partly filled by then. ids tells
// whether a team number precedes each team line; without it a team's id is its index.
bool parse(const char* path, bool ids, Layout& L, std::string& err) {
    TextScan ts;
    Err e{err, ts};
    if (!ts.open(path)) {
        err = std::string("Cannot open ") + path + ".";
        return false;
    }
    if (!ts.plain_text(err)) return false;
    if (!header(ts, e, L)) return false;

    L.teams.assign(L.nteams, TeamLine{});
    for (int t = 0; t < L.nteams; t++) {
        TeamLine& tm = L.teams[t];
        tm.id = t;
        if (ids) {
            long v;
            int line = ts.line;
            if (!numbers(ts, e, &v, 1, "a team number", &line)) return false;
            if (v < 0 || v > 32767)
                return e.at(line, "team number %ld is outside 0..32767", v);
            tm.id = v;
        }
        if (!teamline(ts, e, tm)) return false;
    }

    long v[5];
    int line = ts.line;
    if (!numbers(ts, e, v, 1, "the number of bowls", &line)) return false;
    // The lower limit also keeps nbowls - MAJORS from going negative in the loop below.
    if (v[0] < MAJORS || v[0] > MAXBOWLS)
        return e.at(line, "%ld bowls: a league has %d..%d bowls (the last %d the major bowls)",
                    v[0], MAJORS, MAXBOWLS, MAJORS);
    L.nbowls = static_cast<int>(v[0]);
    std::memset(L.bn, 0, sizeof L.bn);
    std::memset(L.bowls, 0, sizeof L.bowls);
    for (int i = 0; i < L.nbowls; i++) {
        if (!nameline(ts, e, L.bn[i], BOWLNAME_W, "a bowl name")) return false;
        if (!numbers(ts, e, v, 2, "the bowl's two places", &line)) return false;
        // With 30 bowls, indexes 24 to 29 are major. They may still name a division or -1.
        bool major = i >= L.nbowls - MAJORS;
        for (int k = 0; k < 2; k++) {
            // The division count comes from the header, so places can be checked before the
            // divisions themselves are read.
            if (v[k] < -2 || v[k] >= L.ndivs)
                return e.at(line, "bowl place %ld is neither a division (0..%d), -1 (at-large) "
                            "nor -2 (major bowl)", v[k], L.ndivs - 1);
            if (v[k] == -2 && !major)
                return e.at(line, "-2 marks a major bowl, but only the last %d bowls are major",
                            MAJORS);
            L.bowls[i][k] = static_cast<short>(v[k]);
        }
    }

    L.divs.assign(L.ndivs, DivLine{});
    int teams = 0;
    for (int d = 0; d < L.ndivs; d++) {
        DivLine& dv = L.divs[d];
        if (!numbers(ts, e, v, 5, "a division line (teams, tier, sub-divisions, bowl, region)",
                     &dv.line))
            return false;
        dv.n = static_cast<int>(v[0]);
        dv.lv = static_cast<int>(v[1]);
        dv.ng = static_cast<int>(v[2]);
        dv.bowl = static_cast<int>(v[3]);
        dv.rg = static_cast<int>(v[4]);
        if (v[0] < 1 || v[0] > L.nteams) return e.at(dv.line, "a division needs 1 or more teams");
        if (v[1] < 1 || v[1] > 3) return e.at(dv.line, "tier %ld is outside 1..3", v[1]);
        if (v[2] == 0 || v[2] < -1)
            return e.at(dv.line, "sub-divisions must be -1 (one, with a title game) or 1 or more");
        if (v[2] > v[0])
            return e.at(dv.line, "%ld sub-divisions for %ld teams", v[2], v[0]);
        if (v[3] < -1 || v[3] >= L.nbowls)
            return e.at(dv.line, "bowl %ld is neither -1 (none) nor a bowl 0..%d", v[3],
                        L.nbowls - 1);
        if (v[4] < 0 || v[4] > MAXREGION)
            return e.at(dv.line, "region %ld is outside 0..%d", v[4], MAXREGION);
        // cg must be taken before ng is overwritten, since -1 is the file's sole mark of a title
        // game. Later code can then rely on ng being 1 or more.
        dv.cg = dv.ng == -1;
        if (dv.cg) dv.ng = 1;
        if (!nameline(ts, e, dv.name, DIVNAME_W, "a division name")) return false;
        if (dv.ng >= 2) {
            int sum = 0;
            for (int s = 0; s < dv.ng; s++) {
                SubLine sl{};
                line = ts.line;
                long n;
                Scan r = ts.number(n, false);
                if (r == Scan::end)
                    return e.at(ts.line, "the file ends where a sub-division line was expected");
                // The count and the name share one line, so a number found on a later line is
                // refused.
                if (r == Scan::bad || ts.line != line)
                    return e.at(line, "a sub-division line (team count, then name) was expected");
                if (n < 1) return e.at(line, "a sub-division needs 1 or more teams");
                // Capping keeps the cast and the sum within int. A capped count still fails the
                // sum check, because no division holds anywhere near 32767 teams.
                sl.n = static_cast<int>(std::min(n, 32767L));
                std::string s2;
                ts.rest(s2);
                trim_right(s2);
                if (s2.empty()) return e.at(line, "the sub-division name is missing");
                if (static_cast<int>(s2.size()) > DIVNAME_W)
                    return e.at(line, "a sub-division name is longer than %d characters",
                                DIVNAME_W);
                std::memcpy(sl.name, s2.data(), s2.size());
                sum += sl.n;
                dv.subs.push_back(sl);
            }
            // commit relies on this equality: it lays the sub-divisions end to end and expects
            // them to fill the division exactly.
            if (sum != dv.n)
                return e.at(dv.line, "the sub-divisions hold %d teams, the division %d", sum,
                            dv.n);
        }
        teams += dv.n;
        // Checked inside the loop so that the message names the division that overflows; a
        // shortfall can be seen only after the last one.
        if (teams > L.nteams)
            return e.at(dv.line, "the divisions hold more than the %d league teams", L.nteams);
    }
    if (teams != L.nteams)
        return e.at(ts.line, "the divisions hold %d teams, the header %d", teams, L.nteams);

    if (!nameline(ts, e, L.lname, LNAME_W, "the league name")) return false;
    L.simmode = 0;
    // The simulation mode is optional, and a file that ends after the league name gets 0.
    if (!ts.at_end()) {
        long sm;
        Scan r = ts.number(sm);
        line = ts.line;
        if (r != Scan::ok || sm < -32768 || sm > 32767)
            return e.at(line, "the last line may only hold the simulation mode number");
        L.simmode = static_cast<int>(sm);
        if (!ts.rest_blank()) return e.at(line, "the last line may only hold the simulation "
                                          "mode number");
        if (!ts.at_end()) return e.at(ts.line, "unexpected text after the simulation mode");
    }

    // The layout the season relies on: top-division groups first (the last two of them the
    // independents), then the lower division (its last group the independents).
    int ndia = 0;
    while (ndia < L.ndivs && L.divs[ndia].lv > 1) ndia++;
    // ndia is now the index of the first tier 1 division, or ndivs if there is none. Tiers 3, 2,
    // 1, 1 pass with ndia 2, while 3, 1, 2 is refused at the third.
    for (int d = ndia; d < L.ndivs; d++)
        if (L.divs[d].lv > 1)
            return e.at(L.divs[d].line, "top-division groups (tier 2 and 3) must come before the "
                        "lower-division groups");
    // This also keeps ndia - 2 below from going negative.
    if (ndia < 2)
        return e.at(L.divs[0].line, "the top division needs at least two groups (its last two "
                    "hold the independents)");
    int ntia = 0;
    for (int d = 0; d < ndia; d++) ntia += L.divs[d].n;
    // A bowl takes two teams, so 30 bowls need at least 60 top-division teams.
    if (ntia < 2 * L.nbowls)
        return e.at(L.divs[0].line, "%d top-division teams cannot fill %d bowls", ntia,
                    L.nbowls);
    for (int d = 0; d < L.ndivs; d++) {
        const DivLine& dv = L.divs[d];
        // With 12 top-division groups out of 20, indexes 10, 11 and 19 are exempt from the size
        // limits.
        bool indep = d == ndia - 2 || d == ndia - 1 || d == L.ndivs - 1;
        if (indep) continue;
        if (dv.n > MAXCONF)
            return e.at(dv.line, "a conference holds at most %d teams", MAXCONF);
        // Eighteen teams in 3 sub-divisions pass because they divide evenly; 18 in 4 are refused;
        // 16 in 3 are uneven but within the limit.
        if (dv.ng > 1 && dv.n >= 10 && dv.n % dv.ng != 0 && dv.n > MAXUNEVEN)
            return e.at(dv.line, "a conference of uneven sub-divisions holds at most %d teams",
                        MAXUNEVEN);
    }
    return true;
}

// The file readdatafile found and the verdict on it.
std::string found_name;
bool found_ids;
// Empty both when the file passed and when none was found; found_name tells the two cases apart.
std::string found_error;

// The casts lose nothing, because header has held all five values to the range of a short.
void set_counts(const Layout& L) {
    NTEAMS = static_cast<short>(L.nteams);
    TNTEAMS = static_cast<short>(L.tnteams);
    NPLAYERS = static_cast<short>(L.nplayers);
    NDIVS = static_cast<short>(L.ndivs);
    CLEN = static_cast<short>(L.clen);
}

// Needs the arrays from initmem, sized by the same counts. It does no checking of its own and
// relies on parse for every range. Team records beyond the league teams are left alone.
void commit(const Layout& L) {
    for (int t = 0; t < L.nteams; t++) {
        const TeamLine& tl = L.teams[t];
        tmtype& tm = TEAMS[t];
        TEAMID[t] = static_cast<short>(tl.id);
        // The upper bits of loc are season marks kept by the saved league.
        tm.loc = static_cast<byte>((tm.loc & 0xE0) | tl.loc);
        std::memcpy(tm.cname, tl.cname, sizeof tm.cname);
        std::memcpy(tm.name, tl.name, sizeof tm.name);
    }
    NBOWLS = static_cast<short>(L.nbowls);
    // The whole table is copied, zeroed rows included, so names of an earlier, longer bowl list do
    // not linger.
    std::memcpy(bn, L.bn, sizeof bn);
    std::memcpy(bowls, L.bowls, sizeof bowls);
    // f is the first team of the next division: teams belong to divisions in file order, without
    // gaps. Divisions of 12 and 10 teams get 0..11 and 12..21.
    short f = 0;
    for (int d = 0; d < L.ndivs; d++) {
        const DivLine& dl = L.divs[d];
        divtype& dv = division(d);
        std::memset(dv.name, 0, sizeof dv.name);
        std::memcpy(dv.name, dl.name, sizeof dl.name);
        dv.n = static_cast<short>(dl.n);
        dv.f = f;
        dv.l = static_cast<short>(f + dl.n - 1);
        dv.lv = static_cast<short>(dl.lv);
        dv.ng = static_cast<short>(dl.ng);
        dv.bowl = static_cast<short>(dl.bowl);
        dv.rg = static_cast<short>(dl.rg);
        dv.cg = dl.cg;
        // ng is at least 1 here. A request for zero elements could return null, which cinit would
        // take for lack of memory and end the program.
        dv.sd = static_cast<sdtype*>(std::calloc(dl.ng, sizeof(sdtype)));
        cinit(dv.sd);
        if (dl.ng == 1) {
            dv.sd[0].f = dv.f;
            dv.sd[0].l = dv.l;
            dv.sd[0].n = dv.n;
        } else {
            short sf = dv.f;
            for (int s = 0; s < dl.ng; s++) {
                sdtype& sd = dv.sd[s];
                std::memcpy(sd.name, dl.subs[s].name, sizeof sd.name);
                sd.n = static_cast<short>(dl.subs[s].n);
                sd.f = sf;
                // The last sub-division ends where the division does, which agrees with the sum
                // parse checked. Two sixes in a division starting at 12 become 12..17 and 18..23.
                sd.l = s == dl.ng - 1 ? dv.l : static_cast<short>(sf + sd.n - 1);
                sf = static_cast<short>(sf + sd.n);
            }
        }
        f = static_cast<short>(f + dl.n);
    }
    std::memset(LNAME[0], 0, sizeof(nametype));
    std::memcpy(LNAME[0], L.lname, sizeof L.lname);
    SIMMODE = static_cast<short>(L.simmode);
}

// Compares only the part after the last slash, and case matters: "data/teaminfo.dat" has team
// numbers, "teaminfo.txt" does not.
bool has_ids(const char* path) {
    const char* base = std::strrchr(path, '/');
    return std::strcmp(base ? base + 1 : path, "teaminfo.dat") == 0;
}

}  // namespace

void note_console(const char* text) {
    if (con_active()) {
        con_print(text);
        con_refresh();
    } else {
        std::fputs(text, stdout);
        std::fflush(stdout);
    }
}

// Parses the whole file, not just its header, so an error on the last line also leaves the counts
// unchanged. The tables need not exist yet.
bool read_teamheader(const char* path, bool ids, std::string& err) {
    Layout L{};
    if (!parse(path, ids, L, err)) return false;
    set_counts(L);
    return true;
}

bool read_teamfile(const char* path, bool ids, std::string& err) {
    Layout L{};
    if (!parse(path, ids, L, err)) return false;
    // The arrays were sized from the global counts, so a file with larger ones would make commit
    // write past their ends. The file may also have changed since the counts were set.
    if (L.nteams != NTEAMS || L.tnteams != TNTEAMS || L.nplayers != NPLAYERS ||
        L.ndivs != NDIVS || L.clen != CLEN) {
        err = std::string(path) + ", line 1: the counts differ from those the league was set up "
              "with";
        return false;
    }
    commit(L);
    return true;
}

// The first name that opens decides: if that file is refused, the later names are not tried. Names
// are relative to the current directory.
bool readdatafile() {
    static const char* const names[] = {"teaminfo.dat", "teaminfo.txt", "datafile"};
    found_name.clear();
    found_error.clear();
    for (const char* n : names) {
        if (std::FILE* f = std::fopen(n, "r")) {
            std::fclose(f);
            found_name = n;
            break;
        }
    }
    if (found_name.empty()) return false;
    found_ids = has_ids(found_name.c_str());
    if (read_teamheader(found_name.c_str(), found_ids, found_error)) return true;
    // A refused file does not set the counts, so values from an earlier call must be cleared here.
    NTEAMS = TNTEAMS = NPLAYERS = NDIVS = CLEN = 0;
    return false;
}

// The pointer leads into found_name and may become invalid at the next readdatafile; the same
// holds for datafile_error.
const char* datafile_name() { return found_name.c_str(); }

const char* datafile_error() { return found_error.c_str(); }

bool read_teaminfo(std::string& err) {
    if (found_name.empty()) {
        err = "datafile not found.";
        return false;
    }
    if (!found_error.empty()) {
        err = found_error;
        return false;
    }
    return read_teamfile(found_name.c_str(), found_ids, err);
}

// Mirrors the order parse reads. Team numbers are included, so the result must be read back with
// ids true.
bool write_teaminfo(std::FILE* f) {
    std::fprintf(f, "%d %d %d\n", NTEAMS, TNTEAMS, NPLAYERS);
    std::fprintf(f, "%d %d\n", NDIVS, CLEN);
    // The fixed widths keep teamline's columns in place: location 5 and "ABC" become " 5ABC ",
    // then the name. The mask drops the season marks in the upper bits of loc.
    for (int t = 0; t < NTEAMS; t++)
        std::fprintf(f, "%d\n%2d%-4.4s%.13s\n", TEAMID[t], TEAMS[t].loc & MAXLOC, TEAMS[t].cname,
                     TEAMS[t].name);
    std::fprintf(f, "%d\n", NBOWLS);
    for (int i = 0; i < NBOWLS; i++)
        std::fprintf(f, "%.20s\n%d %d\n", bn[i], bowls[i][0], bowls[i][1]);
    for (int d = 0; d < NDIVS; d++) {
        const divtype& dv = division(d);
        // Turns the pair ng 1 and cg back into the file's -1, undoing the change made in parse.
        int ng = dv.ng == 1 && dv.cg ? -1 : dv.ng;
        std::fprintf(f, "%d %d %d %d %d\n%.40s\n", dv.n, dv.lv, ng, dv.bowl, dv.rg, dv.name);
        if (dv.ng > 1)
            for (int s = 0; s < dv.ng; s++)
                std::fprintf(f, "%d%.40s\n", dv.sd[s].n, dv.sd[s].name);
    }
    std::fprintf(f, "%.40s\n", LNAME[0]);
    std::fprintf(f, "%d\n", SIMMODE);
    // Covers errors seen so far; buffered text can still fail when the stream is flushed or
    // closed, which is left to the caller.
    return !std::ferror(f);
}

// Takes one name per line, skips blank lines and keeps duplicates as separate entries. NAMES and
// NNAMES change only once a usable name has been found.
bool read_namefile(const char* path, std::string& err, FileNote note) {
    TextScan ts;
    if (!ts.open(path)) {
        err = "Cannot open namefile.";
        return false;
    }
    if (!ts.plain_text(err)) return false;
    constexpr std::size_t MAXNAMES = 32767;  // NNAMES is a short; draws reach 32767 at most
    std::vector<std::string> keep;
    std::string s;
    while (ts.rest(s)) {
        trim_right(s);
        if (s.empty()) continue;
        if (s.size() > sizeof(pntype) - 1) {
            if (note) {
                std::string msg = "Name too long: " + s + "\n";
                note(msg.c_str());
            }
            continue;
        }
        // Names past the limit are dropped without a note, but reading goes on, so overlong ones
        // are still reported.
        if (keep.size() < MAXNAMES) keep.push_back(s);
    }
    if (keep.empty()) {
        err = std::string(path) + " holds no usable name.";
        return false;
    }
    NAMES = static_cast<pntype*>(std::calloc(keep.size(), sizeof(pntype)));
    cinit(NAMES);
    for (std::size_t i = 0; i < keep.size(); i++)
        std::memcpy(NAMES[i], keep[i].data(), keep[i].size());
    NNAMES = static_cast<short>(keep.size());
    return true;
}

// The first path that opens is final, even if read_namefile then finds no usable name in it.
bool read_names(std::string& err, FileNote note) {
    static const char* const paths[] = {"namefile", "../namefile", "../../namefile"};
    for (const char* p : paths) {
        if (std::FILE* f = std::fopen(p, "r")) {
            std::fclose(f);
            return read_namefile(p, err, note);
        }
    }
    err = "Cannot open namefile.";
    return false;
}
