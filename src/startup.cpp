/*
 * Takes the program from launch to a league that is ready to play, and answers the options that
 * only print information. startup() checks the folder, seeds the random draws, opens the screen,
 * settles an interrupted save, reads the data files and then loads a league or generates one. Both
 * kinds pass through ready_league(), and an interactive run goes on to the coach and option
 * screens. The steps work on global tables, so their order matters: each relies on what earlier
 * ones filled in. Fatal problems end the process through data_error(), so callers need no error
 * path after it.
 */
#include "startup.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/attrib.h"
#include "base/codes.h"
#include "base/console.h"
#include "base/datafile.h"
#include "base/entry.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/playergen.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "base/savefile.h"
#include "col/carousel.h"
#include "football/base/playfile.h"
#include "football/base/statlines.h"
#include "football/defcall.h"
#include "football/playbook.h"
#include "newseason.h"
#include "polls.h"

// Where the build put things; a build without these settings still compiles and runs.
#ifndef TORVANE_DATADIR
#define TORVANE_DATADIR "/usr/local/share/torvane"
#endif
#ifndef TORVANE_DATADIR_FROM_BIN
// Relative to the folder of the running program: a program in /opt/x/bin looks in
// /opt/x/bin/../share/torvane, which is /opt/x/share/torvane.
#define TORVANE_DATADIR_FROM_BIN "../share/torvane"
#endif
#ifndef TORVANE_DOCDIR
#define TORVANE_DOCDIR "/usr/local/share/doc/torvane"
#endif
#ifndef TORVANE_DOCDIR_FROM_BIN
#define TORVANE_DOCDIR_FROM_BIN "../share/doc/torvane"
#endif
#ifndef TORVANE_SOURCE_TREE
#define TORVANE_SOURCE_TREE ""
#endif

// Shown on the start screen, in the usage text and by --version.
const char* const BANNER = "Torvane, v8.4";

namespace {

// The items are zero-based coach indexes, which coach_text() gets back one at a time. Coaches
// beyond cap are left out.
int build_coaches(int, int* items, int cap) {
    int e = std::min<int>(NCCH, cap);
    for (int i = 0; i < e; i++) items[i] = i;
    return e;
}

void coach_text(int item, int, char* line, int cap) {
    char buf[STATLINE_LEN];
    short n = 0;
    soutcch(buf, &n, item);
    // Cuts a line that does not fit into cap. The copy stops at the terminator in buf, not at n.
    std::snprintf(line, static_cast<size_t>(cap), "%s", buf);
}

// Coaching settings of a team in a new league; the two style draws come right after its roster.
void init_coaching(tmtype& tm) {
    tm.coach = static_cast<byte>(R() % 5 + 3 + 120);
    tm.coach2 = static_cast<byte>(R() % 5 + 3);
    tm.key = tm.dkey1 = tm.dkey2 = -1;
    for (short& r : tm.ret) r = -1;
    // The ones digit is provisional: ready_league() replaces it with the level of the team's
    // division.
    tm.level = 23;
    tm.off = 123;
    tm.def = 123;
    tm.zone = 122;
    for (int i = 0; i < 4; i++) tm.bu[i] = 122;
    tm.bu[4] = 22;
    tm.fake = 122;
    tm.misc = 122;
    std::memset(tm.sides, 0, sizeof tm.sides);
    std::memset(tm.train, 0, sizeof tm.train);
    tm.cch = 0;
    // Skips 55 play numbers per team: with 120 teams the first number after them is 6600. The
    // value fits a short up to 595 teams.
    const short first_builtin_off = static_cast<short>(55 * NTEAMS);
    // All six rows get the same settings, and offense and defense start from the same play number.
    for (int j = 0; j < 6; j++) {
        tm.sits[j][0] = 2;
        tm.sits[j][1] = 2;
        tm.sits[j][2] = 183;
        for (int k = 3; k < 16; k++) tm.sits[j][k] = 122;
        tm.playbk[j][0] = 1;
        tm.playbk[j][1] = first_builtin_off;
        tm.dplaybk[j][0] = 1;
        tm.dplaybk[j][1] = first_builtin_off;
        for (int k = 1; k <= 5; k++) tm.playfr[j][k] = 122;
        tm.dplayfr[j][1] = 122;
        tm.playrp[j][1] = 118;
        tm.dplaywr[j][1] = 255;
    }
}

// Tests by opening for reading, so a file that exists but cannot be read counts as absent.
bool file_exists(const char* name) {
    std::FILE* f = std::fopen(name, "r");
    if (!f) return false;
    std::fclose(f);
    return true;
}

void create_file(const char* name, const char* text) {
    // An existing file is left alone, so the history gathered in earlier seasons survives each
    // start.
    if (file_exists(name)) return;
    if (std::FILE* f = std::fopen(name, "w")) {
        std::fputs(text, f);
        std::fclose(f);
    }
}

// Takes a zero-based index. Clearing the whole field first leaves no tail of a longer old name
// behind, and a name that is too long is cut.
void set_coach_name(int i, const char* name) {
    std::memset(COACHES[i].name, 0, sizeof COACHES[i].name);
    std::snprintf(COACHES[i].name, sizeof COACHES[i].name, "%s", name);
}

void show_checkfn_error(const char* msg) {
    con_move(4, 0);
    con_print(msg);
    PAUSE();
}

// A note on a data file: on the screen now, and again on the standard error at the end.
void note_and_keep(const char* text) {
    note_console(text);
    note_at_exit(text);
}

// The order is tied to the case numbers in coach_list_screen(): the first entry is case 1.
const char* const COACH_MENU[] = {"Continue", "Add coach", "Remove coach", "Change Name",
                                  "Coaching mode"};
// The order is tied to the case numbers in options_screen() in the same way.
const char* const OPTION_MENU[] = {"Continue", "Play-by-play", "Yearly Stats", "Game Mode",
                                   "Recrt Mode"};

// The files that make a folder a league folder: the saved league, a save cut short, the
// team-information files, the names file and the play files.
const char* const LEAGUE_FILES[] = {"tolvar.dat", "tolvar.set", "teaminfo.dat", "teaminfo.txt",
                                    "datafile",   "namefile",   "plays",        "usrplays"};

bool holds(const std::string& dir, std::initializer_list<const char*> files) {
    // Without this test an empty folder name would turn into a search of the root folder, since
    // "/" is put before each file name.
    if (dir.empty()) return false;
    for (const char* f : files)
        if (access((dir + "/" + f).c_str(), R_OK) != 0) return false;
    return true;
}

// The folder of the running program, "" when it cannot be told.
std::string program_dir() {
    char buf[4096];
    // readlink() adds no terminator, so the string below is built from the returned length. Where
    // /proc is not available the call fails and the result is "".
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string path(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The first folder that holds the files: beside the program first (an installed tree still
// finds its own files after a move or an install under another prefix), then where the
// install was meant to go, then the source tree the program was built from.
std::string find_dir(const char* from_bin, const char* installed, const std::string& source,
                     std::initializer_list<const char*> files) {
    const std::string bin = program_dir();
    // A program folder that is not known becomes an empty candidate, which holds() turns down, so
    // the search moves on to the next one.
    const std::string candidates[] = {bin.empty() ? "" : bin + "/" + from_bin, installed, source};
    for (const std::string& d : candidates) {
        if (!holds(d, files)) continue;
        char real[PATH_MAX];
        // Resolves ".." and symbolic links so that the path reads well in messages; if that fails
        // the candidate is returned as it was built.
        return realpath(d.c_str(), real) ? std::string(real) : d;
    }
    return "";
}

// Joins without adding a separator, so sub has to bring its own slash, as "/data" does. No source
// tree gives an empty string, not a bare "/data".
std::string source_tree(const char* sub) {
    const std::string src = TORVANE_SOURCE_TREE;
    return src.empty() ? "" : src + sub;
}

std::string doc_dir() {
    // README.md is the file that marks a folder as the documentation folder.
    return find_dir(TORVANE_DOCDIR_FROM_BIN, TORVANE_DOCDIR, source_tree(""), {"README.md"});
}

// A path as one word for the shell: quoted when it holds anything but plain characters.
std::string shell_word(const std::string& s) {
    // An empty string is not plain either and comes out as a pair of quotes, so it still counts as
    // one word.
    const bool plain = !s.empty() && s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                         "abcdefghijklmnopqrstuvwxyz"
                                                         "0123456789/._-+,:@%") == std::string::npos;
    if (plain) return s;
    std::string q = "'";
    // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped quote
    // is added and the quoting is opened again: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string usage_text() {
    // Looked up once and used twice: for the copy command and for the list of files. When nothing
    // is found, both places say so instead of showing a path.
    const std::string data = shipped_data_dir();
    std::string t;
    t += "Usage: torvane [--help | --version | ARG]\n";
    t += std::string(BANNER) + ": a college-football coaching and league simulation.\n\n";
    t += "The game plays the league in the current folder, so start it in the league's\n"
         "folder. A league folder holds the shipped league files (teaminfo.txt, namefile,\n"
         "plays) and, once the league has been saved, the saved league (tolvar.dat,\n"
         "teaminfo.dat, usrplays), the history files and the season statistics files.\n\n";
    t += "  torvane            play the league on this terminal (80 x 25 or larger): the\n"
         "                     coach list, the game options, then season after season;\n"
         "                     the league is saved where you stop and resumes there\n"
         "  torvane ARG        any other argument: play one season unattended (automatic\n"
         "                     mode), save it and end; needs a league without user\n"
         "                     coaches but no terminal. Exit status 0 when the season was\n"
         "                     played and saved, 1 when not (with the reason). The\n"
         "                     argument \"test\" (any case) also measures the rating norms\n"
         "                     from the league and writes calibration figures to the\n"
         "                     season statistics file\n"
         "  torvane --help     this text (also -h)\n"
         "  torvane --version  the version line\n\n";
    t += "Environment:\n"
         "  TORVANE_SEED=N     seed the random draws with the whole number N instead of\n"
         "                     the clock: the same seed on the same league files plays\n"
         "                     the same run again\n\n";
    t += "Starting a league:\n";
    if (!data.empty()) {
        t += "  mkdir myleague && cd myleague && cp " + shell_word(data) + "/* . && torvane\n";
    } else {
        t += "  copy the shipped files (teaminfo.txt, namefile, plays) into a new folder and\n"
             "  start torvane there; they are not installed in " + shell_word(TORVANE_DATADIR) + "\n";
    }
    t += "  from a source checkout: make play LEAGUE=dir (makes the folder dir from the\n"
         "  shipped files on the first run and starts the game in it)\n\n";
    t += "Files:\n";
    t += "  shipped league files: " + (data.empty() ? std::string("not found") : data) + "\n";
    const std::string doc = doc_dir();
    if (!doc.empty()) t += "  documentation:        " + doc + "/README.md\n";
    t += "  everything the game reads and writes is in the current folder; namefile and\n"
         "  plays are also looked for in ../ and ../../\n";
    return t;
}

}  // namespace

// Returns true when the argument was answered here, and false for anything else, a null argument
// included. The match is exact, so "--Help" is not an option.
bool info_option(const char* arg, std::FILE* out) {
    const std::string_view a = arg ? arg : "";
    if (a == "--help" || a == "-h") {
        std::fputs(usage_text().c_str(), out);
    } else if (a == "--version") {
        std::fprintf(out, "%s\n", BANNER);
    } else {
        return false;
    }
    std::fflush(out);
    return true;
}

// One file of the list is enough, and it only has to exist; reading it is left to the loaders,
// which can say what is wrong with it.
bool league_here() {
    for (const char* f : LEAGUE_FILES)
        if (access(f, F_OK) == 0) return true;
    return false;
}

// A folder counts only when all three shipped files in it can be read, so a partly filled one is
// passed over.
std::string shipped_data_dir() {
    return find_dir(TORVANE_DATADIR_FROM_BIN, TORVANE_DATADIR, source_tree("/data"),
                    {"teaminfo.txt", "namefile", "plays"});
}

std::string no_league_text() {
    std::string t = "No league here: this folder holds no saved league and no league files.\n";
    // The advice depends on this search: a ready copy command when the files are found, otherwise
    // how to install them.
    const std::string data = shipped_data_dir();
    if (!data.empty()) {
        t += "To start a new league in this folder, copy the shipped league files into it\n"
             "and start the game again:\n"
             "    cp " + shell_word(data) + "/* .\n"
             "    torvane\n";
    } else {
        t += "The shipped league files (teaminfo.txt, namefile, plays) are not installed in\n" +
             shell_word(TORVANE_DATADIR) + "; install them with \"cmake --install\".\n";
    }
    t += "From a source checkout, \"make play LEAGUE=dir\" makes the league folder dir from\n"
         "the shipped files and starts the game in it.\n";
    return t;
}

// Must run before the first menu2() call on LT_COACHES, which is in coach_list_screen().
void register_coach_list() { set_list_kind(LT_COACHES, {build_coaches, coach_text, nullptr, nullptr, nullptr}); }

// Does not return. An active screen shows the message first and is then closed, and an interactive
// user gets a pause to read it.
void data_error(const char* msg) {
    if (con_active()) {
        con_print(msg);
        con_print("\n");
        if (!ONESSN) PAUSE();
        con_clear();
        con_refresh();
        con_leave();
    }
    // Also on the terminal after the screen is gone, so the reason stays readable.
    std::fprintf(stdout, "%s\n", msg);
    std::fflush(stdout);
    std::exit(EXIT_FAILURE);
}

// Writes only the headings, and only for files that are absent.
void create_history_files() {
    create_file("champs.txt", "History of Champions:\n\n");
    create_file("fame.txt", "Hall of Fame:\n\n");
    create_file("cawards.txt",
                "Coaching Awards:\nYear Improved      GM            Talented      Coach\n");
    create_file("pawards.txt", "Player Awards:\nYear Kestrel               Defense\n");
}

// Recomputes what is derived from a loaded league. loaddata() calls it only when load_league()
// returned 0; a new league gets its values from new_league().
void rebuild_loaded_league() {
    // The share of the 13 regular weeks that has been played: week 5 gives 5/13, about 0.38. Any
    // week outside 1..13 counts as a full season.
    PCT = SWEEK >= 1 && SWEEK <= 13 ? SWEEK / 13.0f : 1.0f;
    // In test mode the norms are not recomputed at this point.
    if (!ATT_TEST) {
        prnorm(1);
        attnorm();
    }
    // Counts the teams held by user coaches; a GM entry of 0 means none. startup() and the setup
    // screens test this count.
    ANYGM = 0;
    for (int t = 0; t < NTEAMS; t++)
        if (GM[t] != 0) ANYGM++;
    // A first name of -1 marks a player slot that is not in use.
    for (int p = 0; p < NPLAYERS; p++)
        if (PLAYERS[p].fname != -1) rnkplr(p, 1);
    for (int j = 0; j < NTEAMS; j++) {
        // Plain team order, so that DRANKS names every team exactly once until dsort() puts it in
        // order.
        DRANKS[j] = static_cast<short>(j);
        getNPS(j);
    }
    tmskill(0, 2);
}

// Returns load_league()'s result: 0 for a league that was loaded, 1 when startup() has to generate
// one. Negative results do not get out, because data_error() ends the process.
int loaddata() {
    std::string err;
    if (!read_names(err)) data_error(err.c_str());
    if (!read_plays(err)) data_error(err.c_str());
    if (read_usrplays(note_and_keep) > 0 && !ONESSN) PAUSE();  // let the user read what was left out
    int r = load_league(err);
    if (r < 0) data_error(err.c_str());
    if (r == 0) rebuild_loaded_league();
    if (!read_teaminfo(err)) data_error(err.c_str());
    CG = 0;
    return r;
}

// Fills the tables for a league with no save. Records and norms get their starting values first,
// then each team gets its players and settings, and the ratings and the ranking come last because
// they need all the rosters.
void new_league() {
    DRAFTA[0] = 0;
    AVAIL[0] = 0;
    // Game records start at -1 and not 0, so one that was never set differs from a record of zero.
    for (int k = 0; k < NLEAGUES; k++)
        for (auto& side : grecs[k])
            for (grectype& g : side) g.rec = -1;
    // Gives the norms defined values while the rosters are generated; prnorm(0) runs once all the
    // rosters exist.
    for (auto& pos : NORMS)
        for (auto& lvl : pos) {
            lvl[0] = 0;
            lvl[1] = 1;
        }
    for (int k = 0; k < NLEAGUES; k++)
        for (rectype& r : recs[k]) {
            r.rec = 0;
            r.name[0] = '\0';
            r.team[0] = '\0';
        }
    for (int t = 0; t < TNTEAMS; t++) {
        for (short& n : NPS[t]) n = 0;
        // Stays only for the entries from NTEAMS up, since init_coaching() overwrites the level of
        // the others.
        TEAMS[t].level = 3;
    }
    // Handed from team to team: what replenish() returns for one is passed in for the next, so the
    // teams must be filled in ascending order.
    int s = 1;
    for (int t = 0; t < NTEAMS; t++) {
        RANKS[t] = static_cast<short>(t);
        s = replenish(t, s, 0, 1);
        // Kept in the same loop as replenish() because both use the random draws; splitting the
        // loop would change the league that a given seed produces.
        init_coaching(TEAMS[t]);
    }
    prnorm(0);
    // All ratings have to be stored before the sort, which compares them. Equal ratings keep team
    // order: 60, 75, 75 gives teams 1, 2, 0.
    for (int t = 0; t < NTEAMS; t++) TEAMS[t].gm = taltrank3(t);
    std::stable_sort(RANKS, RANKS + NTEAMS,
                     [](short a, short b) { return TEAMS[a].gm > TEAMS[b].gm; });
}

// Opens the record at index NCCH with no team and an empty history. The name is left alone because
// the caller has already put it there, and the caller must also make sure that there is room.
void addcch() {
    cchtype& c = COACHES[NCCH];
    c.yr = 0;
    std::memset(c.prec, 0, sizeof c.prec);
    std::memset(c.cprec, 0, sizeof c.cprec);
    c.team = -1;
    for (int k = 0; k < 3; k++) c.hist[0][k] = c.hist[15][k] = 0;
    c.gm = c.cch = c.cgm = c.ccch = 0;
    // Marks every row as unused, which is why the report lists no past jobs for a new coach.
    for (auto& line : c.hist) line[3] = -1;
    NCCH++;
}

// Takes a coach number counted from 1, as GM[] holds it; numbers out of range are ignored.
void delcch(int i) {
    if (i < 1 || i > NCCH) return;
    // Comes first, while the numbers in GM[] still match the records.
    if (COACHES[i - 1].team >= 0) quitjob(i);
    // Closes the gap in the numbering. Removing coach 2 of 4 turns 3 into 2 and 4 into 3, and the
    // copy loop below moves their records down to match.
    for (int t = 0; t < NTEAMS; t++)
        if (GM[t] > i) GM[t]--;
    NCCH--;
    // NCCH is already reduced, so the last pass reads the old last record at index NCCH; that
    // slot's name is then blanked.
    for (int k = i - 1; k < NCCH; k++) COACHES[k] = COACHES[k + 1];
    COACHES[NCCH].name[0] = '\0';
}

// Checks for a base of up to 8 characters and an extension of up to 3. Returns 0 when the name
// will do, and 1 after showing the first problem found. An empty name is accepted.
int checkfn(const char* name) {
    const int len = static_cast<int>(std::strlen(name));
    const char* why = nullptr;
    // 8 characters, a period and 3 more make 12: "teaminfo.dat" just fits.
    if (len > 12) {
        why = "Filename too long\n";
    } else if (len > 0) {
        int dot = -1;
        for (int i = 0; i < len && !why; i++) {
            if (name[i] != '.') continue;
            if (dot >= 0)
                why = "Filename has two periods\n";
            else if (i > 8)
                why = "Filename base too long\n";
            dot = i;
        }
        if (!why && dot < 0 && len > 8) why = "Filename base too long\n";
        // For "report.text" the period is at index 6 of 11 characters, so 11 - 6 - 1 = 4 and the
        // extension is too long.
        if (!why && dot >= 0 && len - dot - 1 >= 4) why = "Filename extension too long\n";
    }
    if (!why) return 0;
    show_checkfn_error(why);
    return 1;
}

// Redraws the list after every choice until "Continue" is picked. Adding, removing or renaming a
// coach, or changing the mode, turns automatic mode off.
void coach_list_screen() {
    for (;;) {
        con_clear();
        con_printf("%s\n", "Name                         Team             Rtg CRtg");
        // Shows at most 20 coaches; later ones can still be picked through the menus below.
        for (int i = 0; i < NCCH && i < 20; i++) outcch(i);
        if (NCCH == 0) con_print("No coaches defined\n");
        con_print(ANYCCH == 1 ? "May coach any team" : "Can only coach offered teams");
        switch (menu(5, COACH_MENU)) {
            case 1:
                // Automatic mode cannot go on while a user coach holds a team.
                if (ANYGM > 0) AUTO = 0;
                return;
            case 2:
                if (NCCH == 255) {
                    con_clear();
                    con_print("Must delete a coach to add a new one\n\n");
                    PAUSE();
                } else {
                    AUTO = 0;
                    char name[40];
                    editname(name, 29, "name for new coach");
                    if (name[0]) {
                        // The name goes into the slot behind the last coach, and addcch() then
                        // makes that slot count. An empty name cancels, leaving the list as it
                        // was.
                        set_coach_name(NCCH, name);
                        addcch();
                    }
                }
                break;
            case 3:
                if (NCCH > 0) {
                    AUTO = 0;
                    int h = menu2(LT_COACHES, -1, "Select coach to remove", 1, nullptr, nullptr);
                    // The first coach comes back as 2, so h - 1 is the number counted from 1 that
                    // delcch() wants. Results of 1 or less select nobody.
                    if (h > 1) delcch(h - 1);
                }
                break;
            case 4:
                if (NCCH > 0) {
                    AUTO = 0;
                    int h = menu2(LT_COACHES, -1, "Select coach to change name", 1, nullptr, nullptr);
                    if (h > 1) {
                        con_clear();
                        con_printf("%s\n", COACHES[h - 2].name);
                        char name[40];
                        editname(name, 29, "new name");
                        // Here the zero-based index is needed, hence h - 2: a result of 2 renames
                        // COACHES[0].
                        if (name[0]) set_coach_name(h - 2, name);
                    }
                }
                break;
            case 5:
                AUTO = 0;
                ANYCCH = static_cast<short>(1 - ANYCCH);
                break;
        }
    }
}

void options_screen() {
    static const char* const pbp[] = {"off", "view", "game control"};
    for (;;) {
        con_clear();
        con_print("Current game options:\n\n         Play-by-play: ");
        // The clamp keeps the lookup inside the three texts whatever value PBP holds.
        con_print(pbp[std::clamp<int>(PBP, 0, 2)]);
        con_print("\nMake all player stats: ");
        con_print(ALLF ? "yes" : "no");
        con_print("\n            Game mode: ");
        con_print(AUTO ? "automatic" : "normal");
        con_print("\n      Recruiting mode: ");
        con_print(RMODE ? "no scholarships" : "normal");
        switch (menu(5, OPTION_MENU)) {
            case 1:
                con_clear();
                con_refresh();
                return;
            // Steps through 0, 1, 2 and back to 0, in the order of the texts above.
            case 2: PBP = static_cast<short>((PBP + 1) % 3); break;
            case 3: ALLF = static_cast<short>(1 - ALLF); break;
            case 4:
                AUTO = static_cast<short>(1 - AUTO);
                if (ANYGM > 0) AUTO = 0;  // automatic mode needs a league without user coaches
                break;
            case 5: RMODE = static_cast<short>(RMODE ? 0 : 1); break;
        }
    }
}

// Runs for loaded and new leagues alike, after the teams are in place and before play starts.
void ready_league() {
    for (int t = 0; t < NTEAMS; t++) getstrs(t, 3);
    set_roster_targets((SWEEK >= 1 && SWEEK <= 17) || SWEEK == 251);
    for (int d = 0; d < NDIVS; d++) {
        const divtype& dv = division(d);
        // Both ends of the range belong to the division. Only the ones part of the level changes:
        // a level of 23 with a ones part of 3 becomes 21 in a division of level 1.
        for (int t = dv.f; t <= dv.l; t++)
            TEAMS[t].level = static_cast<byte>(TEAMS[t].level - packed_ones(TEAMS[t].level) + dv.lv);
    }
}

// The order of the steps is fixed: data files before the league, the league before ready_league(),
// and the lists registered before a screen can use them.
void startup() {
    // A folder without any league file: say how to start a league here, and touch nothing.
    if (!league_here()) {
        std::fputs(no_league_text().c_str(), stderr);
        std::exit(EXIT_FAILURE);
    }
    // Comes before new_league(), whose random draws have to follow from the seed.
    srnd(seed_from_env());
    // The one-season run needs no screen: without a terminal it plays on silently.
    if (!ONESSN)
        con_start();
    else
        con_try_start();
    con_bold(true);
    con_print(BANNER);
    con_print("\n");
    con_bold(false);
    con_print("\n");
    con_refresh();

    // Must come before loaddata(), so that the league is read from settled files.
    finish_interrupted_save();  // a save cut short by a kill or a crash: complete or drop it
    // The general message is used only when datafile_error() has no text to offer.
    if (!readdatafile()) data_error(*datafile_error() ? datafile_error() : "datafile not found.");
    initmem();
    register_coach_list();
    register_player_lists();
    register_oplay_lists();
    register_dplay_lists();
    const int r = loaddata();
    if (r == 1) {
        con_print("Please wait - Initializing new league...\n\n");
        con_refresh();
        new_league();
    }
    // Can be tested only now, because ANYGM is counted while the league is loaded.
    if (ONESSN && ANYGM > 0)
        data_error("A one-season run plays unattended, but a user coach holds a team in this "
                   "league. Start the game without an argument to play it.");
    ready_league();
    create_history_files();
    // Nobody is there to answer menus, so the run switches to automatic and skips both setup
    // screens.
    if (ONESSN) {
        AUTO = 1;
        return;
    }
    PAUSE();
    coach_list_screen();
    options_screen();
}
