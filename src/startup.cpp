#include "startup.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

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

namespace {

int build_coaches(int, int* items, int cap) {
    int e = std::min<int>(NCCH, cap);
    for (int i = 0; i < e; i++) items[i] = i;
    return e;
}

void coach_text(int item, int, char* line, int cap) {
    char buf[STATLINE_LEN];
    short n = 0;
    soutcch(buf, &n, item);
    std::snprintf(line, static_cast<size_t>(cap), "%s", buf);
}

// Coaching settings of a team in a new league; the two style draws come right after its roster.
void init_coaching(tmtype& tm) {
    tm.coach = static_cast<byte>(R() % 5 + 3 + 120);
    tm.coach2 = static_cast<byte>(R() % 5 + 3);
    tm.key = tm.dkey1 = tm.dkey2 = -1;
    for (short& r : tm.ret) r = -1;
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
    const short first_builtin_off = static_cast<short>(55 * NTEAMS);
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

bool file_exists(const char* name) {
    std::FILE* f = std::fopen(name, "r");
    if (!f) return false;
    std::fclose(f);
    return true;
}

void create_file(const char* name, const char* text) {
    if (file_exists(name)) return;
    if (std::FILE* f = std::fopen(name, "w")) {
        std::fputs(text, f);
        std::fclose(f);
    }
}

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

const char* const COACH_MENU[] = {"Continue", "Add coach", "Remove coach", "Change Name",
                                  "Coaching mode"};
const char* const OPTION_MENU[] = {"Continue", "Play-by-play", "Yearly Stats", "Game Mode",
                                   "Recrt Mode"};

}  // namespace

void register_coach_list() { set_list_kind(LT_COACHES, {build_coaches, coach_text, nullptr, nullptr, nullptr}); }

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

void create_history_files() {
    create_file("champs.txt", "History of Champions:\n\n");
    create_file("fame.txt", "Hall of Fame:\n\n");
    create_file("cawards.txt",
                "Coaching Awards:\nYear Improved      GM            Talented      Coach\n");
    create_file("pawards.txt", "Player Awards:\nYear Kestrel               Defense\n");
}

void rebuild_loaded_league() {
    PCT = SWEEK >= 1 && SWEEK <= 13 ? SWEEK / 13.0f : 1.0f;
    if (!ATT_TEST) {
        prnorm(1);
        attnorm();
    }
    ANYGM = 0;
    for (int t = 0; t < NTEAMS; t++)
        if (GM[t] != 0) ANYGM++;
    for (int p = 0; p < NPLAYERS; p++)
        if (PLAYERS[p].fname != -1) rnkplr(p, 1);
    for (int j = 0; j < NTEAMS; j++) {
        DRANKS[j] = static_cast<short>(j);
        getNPS(j);
    }
    tmskill(0, 2);
}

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

void new_league() {
    DRAFTA[0] = 0;
    AVAIL[0] = 0;
    for (int k = 0; k < NLEAGUES; k++)
        for (auto& side : grecs[k])
            for (grectype& g : side) g.rec = -1;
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
        TEAMS[t].level = 3;
    }
    int s = 1;
    for (int t = 0; t < NTEAMS; t++) {
        RANKS[t] = static_cast<short>(t);
        s = replenish(t, s, 0, 1);
        init_coaching(TEAMS[t]);
    }
    prnorm(0);
    for (int t = 0; t < NTEAMS; t++) TEAMS[t].gm = taltrank3(t);
    std::stable_sort(RANKS, RANKS + NTEAMS,
                     [](short a, short b) { return TEAMS[a].gm > TEAMS[b].gm; });
}

void addcch() {
    cchtype& c = COACHES[NCCH];
    c.yr = 0;
    std::memset(c.prec, 0, sizeof c.prec);
    std::memset(c.cprec, 0, sizeof c.cprec);
    c.team = -1;
    for (int k = 0; k < 3; k++) c.hist[0][k] = c.hist[15][k] = 0;
    c.gm = c.cch = c.cgm = c.ccch = 0;
    for (auto& line : c.hist) line[3] = -1;
    NCCH++;
}

void delcch(int i) {
    if (i < 1 || i > NCCH) return;
    if (COACHES[i - 1].team >= 0) quitjob(i);
    for (int t = 0; t < NTEAMS; t++)
        if (GM[t] > i) GM[t]--;
    NCCH--;
    for (int k = i - 1; k < NCCH; k++) COACHES[k] = COACHES[k + 1];
    COACHES[NCCH].name[0] = '\0';
}

int checkfn(const char* name) {
    const int len = static_cast<int>(std::strlen(name));
    const char* why = nullptr;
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
        if (!why && dot >= 0 && len - dot - 1 >= 4) why = "Filename extension too long\n";
    }
    if (!why) return 0;
    show_checkfn_error(why);
    return 1;
}

void coach_list_screen() {
    for (;;) {
        con_clear();
        con_printf("%s\n", "Name                         Team             Rtg CRtg");
        for (int i = 0; i < NCCH && i < 20; i++) outcch(i);
        if (NCCH == 0) con_print("No coaches defined\n");
        con_print(ANYCCH == 1 ? "May coach any team" : "Can only coach offered teams");
        switch (menu(5, COACH_MENU)) {
            case 1:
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
                        set_coach_name(NCCH, name);
                        addcch();
                    }
                }
                break;
            case 3:
                if (NCCH > 0) {
                    AUTO = 0;
                    int h = menu2(LT_COACHES, -1, "Select coach to remove", 1, nullptr, nullptr);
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

void ready_league() {
    for (int t = 0; t < NTEAMS; t++) getstrs(t, 3);
    set_roster_targets((SWEEK >= 1 && SWEEK <= 17) || SWEEK == 251);
    for (int d = 0; d < NDIVS; d++) {
        const divtype& dv = division(d);
        for (int t = dv.f; t <= dv.l; t++)
            TEAMS[t].level = static_cast<byte>(TEAMS[t].level - packed_ones(TEAMS[t].level) + dv.lv);
    }
}

void startup() {
    srnd(seed_from_env());
    // The one-season run needs no screen: without a terminal it plays on silently.
    if (!ONESSN)
        con_start();
    else
        con_try_start();
    con_bold(true);
    con_print("Torvane, v8.4\n");
    con_bold(false);
    con_print("\n");
    con_refresh();

    finish_interrupted_save();  // a save cut short by a kill or a crash: complete or drop it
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
    if (ONESSN && ANYGM > 0)
        data_error("A one-season run plays unattended, but a user coach holds a team in this "
                   "league. Start the game without an argument to play it.");
    ready_league();
    create_history_files();
    if (ONESSN) {
        AUTO = 1;
        return;
    }
    PAUSE();
    coach_list_screen();
    options_screen();
}
