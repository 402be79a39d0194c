/*
 * Sets up the engine's global tables and in-game state so that a test can run a game, or one piece
 * of it, from a known start. The league is built first, then two of its teams are put into a game,
 * and a chosen moment can be set on top. A play log in a per-process file shows what happened, and
 * an image of the tables lets the same game be replayed.
 */
#include "support/games.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "base/attrib.h"
#include "base/globals.h"
#include "football/base/playfile.h"
#include "football/game.h"
#include "football/gamestate.h"
#include "support/fixtures.h"

// The sizes go into the globals before initmem(), and the tables are filled after it.
// fixed_norms() comes before stock_roster(), which rates players as it adds them.
void game_league(int teams, int attr, int dev) {
    // one conference holding every team, then the two (empty) groups of independents that
    // close the top division
    NTEAMS = TNTEAMS = static_cast<short>(teams);
    // Each team owns 65 slots, so team 2 has 130 to 194. The product must fit a short, which
    // allows 504 teams at most (504 * 65 = 32760).
    NPLAYERS = static_cast<short>(teams * 65);
    NDIVS = 3;
    CLEN = 20;
    fresh_postseason();
    initmem();
    // The built-in packages: play calling and the playbook repair need them.
    std::string err;
    if (!read_playfile(TORVANE_SOURCE_DIR "/data/plays", err)) std::fprintf(stderr, "%s\n", err.c_str());
    fixed_norms();
    test_names();
    NCCH = 0;
    for (int tm = 0; tm < teams; tm++) {
        tmtype& team = TEAMS[tm];
        std::snprintf(team.name, sizeof team.name, "Team%c", 'A' + tm);
        std::snprintf(team.cname, sizeof team.cname, "T%c", 'A' + tm);
        team.level = 2;
        team.ret[0] = team.ret[1] = team.ret[2] = -1;
        team.key = -1;
        team.dkey1 = team.dkey2 = -1;
        stock_roster(tm, tm * 65, GWANT, attr, dev);
        for (int i = 1; i <= team.roster[0]; i++) {
            pltype& p = PLAYERS[team.roster[i]];
            std::snprintf(p.name, sizeof p.name, "%c.%s", 'A' + i % 23,
                          TEST_NAMES[(tm * 7 + i) % NTEST_NAMES]);
            p.age = static_cast<byte>(19 + i % 4);
            if (p.pos == POS_PK) p.spec = 0x01;
        }
        RANKS[tm] = static_cast<short>(tm);
        for (int w = 0; w < 19; w++) {
            SCH[tm][w] = -1;
            HOME[tm][w] = SCR[tm][w] = OT[tm][w] = EXH[tm][w] = 0;
        }
    }
    for (int d = 0; d < NDIVS; d++) {
        divtype& dv = division(d);
        dv = divtype{};
        // Groups 1 and 2 are empty by their bounds: with 4 teams f is 4 and l is 3, so a loop from
        // f to l does not run.
        dv.f = static_cast<short>(d == 0 ? 0 : teams);
        dv.l = static_cast<short>(teams - 1);
        dv.n = static_cast<short>(d == 0 ? teams : 0);
        dv.lv = 2;
        dv.ng = 1;
    }
    SWEEK = 1;
    AUTO = 1;
    PBP = 0;
    CG = 0;
    set_roster_targets(true);
}

void set_moment(const Moment& m) {
    q = static_cast<short>(m.q);
    t = static_cast<short>(m.t);
    ko = static_cast<short>(m.ko);
    tg = static_cast<short>(m.tg);
    yd = static_cast<short>(m.yd);
    sc[0] = static_cast<short>(m.own);
    sc[1] = static_cast<short>(m.opp);
    tos[0] = static_cast<short>(m.tos);
    tos[1] = static_cast<short>(m.otos);
}

void game_state(int a, int b) {
    resetgame();
    tmnum[0] = static_cast<short>(a);
    tmnum[1] = static_cast<short>(b);
    htm = 0;
    gbox = GS.sparebox;
    gist = GS.spareist;
    for (auto& row : ATT) row[7] = -1;
    hca = 2.1f;
    q = 1;
    cq = 1;
    t = 1800;
    tos[0] = tos[1] = 3;
    TWO_MIN = true;
    red = 1;
    for (int s = 0; s < 2; s++) {
        const tmtype& tm = TEAMS[tmnum[s]];
        for (int i = 1; i <= tm.roster[0]; i++) std::memset(PLAYERS[tm.roster[i]].box, 0, sizeof(pstat));
    }
    setptp(0);
    setptp(1);
}

namespace {
std::string log_path() {
    return "gameflow_playlog_" + std::to_string(getpid()) + ".txt";
}
}  // namespace

void log_to_temp() {
    std::remove(log_path().c_str());
    setplaylog(log_path().c_str());
}

// Closes, reads, deletes and reopens the log, so the next call returns just the lines written
// since this one. A file that cannot be opened gives an empty list.
std::vector<std::string> read_log() {
    setplaylog(nullptr);  // closes (and so flushes) the file
    std::vector<std::string> lines;
    std::ifstream in(log_path());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::remove(log_path().c_str());
    setplaylog(log_path().c_str());
    return lines;
}

void log_done() {
    setplaylog(nullptr);
    std::remove(log_path().c_str());
}

LeagueImage save_image() {
    LeagueImage img;
    // The 65 slots past NPLAYERS are saved too, so the player table must be at least that long.
    img.players.assign(PLAYERS, PLAYERS + NPLAYERS + 65);
    img.teams.assign(TEAMS, TEAMS + TNTEAMS);
    img.coaches.assign(COACHES, COACHES + 1000);
    auto rows = [](schedtype* s) {
        // The table is read as one block of 19 days per team: 4 teams give 76 values.
        return std::vector<short>(&s[0][0], &s[0][0] + NTEAMS * 19);
    };
    img.sch = rows(SCH);
    img.scr = rows(SCR);
    img.home = rows(HOME);
    img.ot = rows(OT);
    img.exh = rows(EXH);
    img.balance = getbalance();
    return img;
}

// Copies as many elements as the image holds into the tables in use now, so the league must still
// have the size it had when the image was taken.
void load_image(const LeagueImage& img) {
    std::copy(img.players.begin(), img.players.end(), PLAYERS);
    std::copy(img.teams.begin(), img.teams.end(), TEAMS);
    std::copy(img.coaches.begin(), img.coaches.end(), COACHES);
    auto rows = [](schedtype* s, const std::vector<short>& v) {
        std::copy(v.begin(), v.end(), &s[0][0]);
    };
    rows(SCH, img.sch);
    rows(SCR, img.scr);
    rows(HOME, img.home);
    setbalance(img.balance);
    rows(OT, img.ot);
    rows(EXH, img.exh);
}
