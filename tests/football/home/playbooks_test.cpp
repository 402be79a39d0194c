// What the playbook editors leave behind: a record that survives the save and the reload
// byte for byte, with the team's own packages, and games that call what the coach chose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "base/savefile.h"
#include "football/base/playfile.h"
#include "football/defcall.h"
#include "football/game.h"
#include "football/gamestate.h"
#include "football/home/dpbedit.h"
#include "football/home/opbedit.h"
#include "football/playbook.h"
#include "support/calls.h"
#include "support/games.h"
#include "support/scratch.h"

namespace {

int B() { return TEAM_PKGS * NTEAMS; }

std::vector<int> entry(int e) {
    std::vector<int> k{RK_HOME};
    for (int i = 0; i < e; i++) k.push_back(RK_DOWN);
    k.push_back(10);
    return k;
}
void keys(std::initializer_list<std::vector<int>> parts) {
    for (const auto& p : parts)
        for (int k : p) mem_keys({k});
}

std::string slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Team t's own defensive package j: a copy of built-in package b under another name.
int own_dpackage(int t, int j, int b, const char* name) {
    dpkgtype& k = dpkglist[t * TEAM_PKGS + j];
    const dpkgtype& from = dpkglist[B() + b];
    std::free(k.p);
    k = from;
    std::snprintf(k.n, sizeof k.n, "%s", name);
    k.p = static_cast<dplaytype*>(std::calloc(from.np, sizeof(dplaytype)));
    std::memcpy(k.p, from.p, from.np * sizeof(dplaytype));
    return t * TEAM_PKGS + j;
}

// Everything a package holds, to compare one before a save with one after the reload.
std::string image(const pkgtype& k) {
    std::string s(k.n, std::strlen(k.n));
    s.append(reinterpret_cast<const char*>(k.f), sizeof k.f);
    s.push_back(static_cast<char>(k.np));
    if (k.np) s.append(reinterpret_cast<const char*>(k.p), k.np * sizeof(playtype));
    return s;
}
std::string image(const dpkgtype& k) {
    std::string s(k.n, std::strlen(k.n));
    s.append(reinterpret_cast<const char*>(k.f), sizeof k.f);
    s.push_back(static_cast<char>(k.np));
    if (k.np) s.append(reinterpret_cast<const char*>(k.p), k.np * sizeof(dplaytype));
    return s;
}
std::vector<std::string> own_images(int t) {
    std::vector<std::string> v;
    for (int i = t * TEAM_PKGS; i < (t + 1) * TEAM_PKGS; i++) {
        v.push_back(image(pkglist[i]));
        v.push_back(image(dpkglist[i]));
    }
    return v;
}

// ---- the save and the reload ----

class EditedBooks : public InScratchDir {
protected:
    void SetUp() override {
        InScratchDir::SetUp();
        calling_game();
        mem_reset();
        mem_on_exhausted_return(-2);
        WRMASK = 63;
        // Own packages: team 0 two offensive and one defensive, team 1 one of each (so the
        // file's other teams are not empty either).
        own_package(0, 0, {4, 1, 1, 0}, {run_play(11, 2), pass_play(31, 5, 41, 2)}, "Counter Set");
        own_package(0, 3, {3, 1, 1, 0}, {run_play(21, 1), run_play(11, 3, 2)}, "Ground");
        own_package(1, 0, {1, 1, 0, 1}, {pass_play(31, 9)}, "Spread");
        own_dpackage(0, 2, 1, "Bear");
        own_dpackage(1, 0, 0, "Base");
    }
    void TearDown() override {
        WRMASK = 63;
        InScratchDir::TearDown();
    }
    // The first session: both own offensive packages into the normal book, copied to the
    // others; a red-zone option; the own defensive package into short yardage with keys.
    static void first_edit() {
        mem_reset();
        // List 16: "Done", own 0 and 3, then the built-ins.
        keys({{'2', '2'}, entry(1), {'4', '2', '3', '1'}, entry(2), {'2', '3', '9', '4'}, entry(0),
              {'3'}, entry(1), entry(0), {'1', '9'},
              {'5', '6', '4', '6', '5', '3', '1', '1', '1', '1'}});
        book(0);
        ASSERT_EQ(mem_keys_left(), 0);
        mem_reset();
        // List 26: "Done", own 2, then the built-ins.
        keys({{'3', '2'}, entry(1), {'5', '3', '1', '2', '1'}, entry(0), {'6', '2', '3', '4', '1', '1'}});
        dbook(0);
        ASSERT_EQ(mem_keys_left(), 0);
    }
    // A second session on top: line use of the normal book, a new defensive package.
    static void second_edit() {
        mem_reset();
        keys({{'2', '4'}, entry(2), {'1', '5', '2', '2'}, entry(0), {'1', '1'}});
        book(0);
        ASSERT_EQ(mem_keys_left(), 0);
        mem_reset();
        keys({{'2', '2'}, entry(5), {'4', '4', '4', '2', '1'}, entry(0), {'1', '1'}});
        dbook(0);
        ASSERT_EQ(mem_keys_left(), 0);
    }
    static void reload() {
        std::memset(&TEAMS[0], 0x3c, sizeof(tmtype));
        std::string err;
        ASSERT_EQ(load_league(err), 0) << err;
        ASSERT_EQ(read_usrplays(), 0);
    }
};

TEST_F(EditedBooks, SavedReloadedAndEditedAgainGivesTheSameRecord) {
    first_edit();
    // The edits did what they say: the own packages are in the books.
    ASSERT_EQ(TEAMS[0].playbk[0][0], 2);  // the computer's package removed
    ASSERT_EQ(TEAMS[0].playbk[2][2], 3);  // own package 3, copied to long yardage
    ASSERT_EQ(TEAMS[0].dplaybk[1][TEAMS[0].dplaybk[1][0]], 2);
    ASSERT_FALSE(badopb(0));

    const tmtype edited = TEAMS[0];
    const std::vector<std::string> packages = own_images(0), others = own_images(1);
    ASSERT_TRUE(save_league());
    const std::string usrplays = slurp("usrplays"), league = slurp("tolvar.dat");

    reload();
    EXPECT_EQ(std::memcmp(&TEAMS[0], &edited, sizeof edited), 0);
    EXPECT_EQ(own_images(0), packages);
    EXPECT_EQ(own_images(1), others);
    // The game's check keeps them: nothing is rebuilt.
    fixpbs(0);
    EXPECT_EQ(std::memcmp(&TEAMS[0], &edited, sizeof edited), 0);
    // Saving the reloaded league writes the same files.
    ASSERT_TRUE(save_league());
    EXPECT_EQ(slurp("usrplays"), usrplays);
    EXPECT_EQ(slurp("tolvar.dat"), league);

    // The same second session on the reloaded league and on the league before the save.
    second_edit();
    const tmtype after_reload = TEAMS[0];
    EXPECT_NE(std::memcmp(&after_reload, &edited, sizeof edited), 0);
    TEAMS[0] = edited;
    second_edit();
    EXPECT_EQ(std::memcmp(&TEAMS[0], &after_reload, sizeof after_reload), 0);

    // And that record too comes back whole.
    ASSERT_TRUE(save_league());
    reload();
    EXPECT_EQ(std::memcmp(&TEAMS[0], &after_reload, sizeof after_reload), 0);
    EXPECT_EQ(own_images(0), packages);
}

// ---- the games ----

struct Snap {
    int osit, ptype, opkg, oplay, kind, fake, hail;
};
std::vector<Snap>* snaps = nullptr;
int watched = 0;
void watch(int tm) {
    if (tmnum[tm] != watched || !snaps) return;
    snaps->push_back({osit, ptype, opkg, oplay, called[5], FAKE, HAIL});
}

class BookInGames : public ::testing::Test {
protected:
    void SetUp() override {
        game_league(4);
        setplaylog("");
        mem_reset();
        mem_on_exhausted_return(-2);
        for (int tm = 0; tm < 4; tm++) {
            newleague_sits(TEAMS[tm]);
            TEAMS[tm].off = 123;
            TEAMS[tm].def = 123;
            fixpbs(tm);
        }
        callwatch = watch;
        snaps = &got;
        watched = 0;
    }
    void TearDown() override {
        callwatch = nullptr;
        snaps = nullptr;
        setplaylog("playlog.txt");
    }
    // Seeded games of team 0 against the others, home and away.
    void play(int games) {
        for (int g = 0; g < games; g++) {
            const int o = 1 + g % 3;
            setgame(1, 0, o, 1 + g % 2);
            srnd(1000 + g);
            CG = 0;
            playgame(std::min(0, o), std::max(0, o), 1, 1);
        }
    }
    // The normal calls that came from the playbook (not the fakes nor desperation passes).
    std::vector<Snap> normal() const {
        std::vector<Snap> v;
        for (const Snap& s : got)
            if (s.osit == 0 && (s.ptype == 1 || s.ptype == 2) && !s.fake && !s.hail) v.push_back(s);
        return v;
    }
    std::vector<Snap> got;
};

TEST_F(BookInGames, NoPassingPackageInTheNormalBookMeansNoPassThere) {
    const int ground = own_package(0, 0, {4, 1, 1, 0}, {run_play(11, 2), run_play(21, 1), run_play(11, 4, 1)}, "Ground");
    // The computer's normal book holds one package with passes; add the run-only package,
    // remove the other, and ask for passes anyway (run share 0): the package has none.
    ASSERT_EQ(TEAMS[0].playbk[0][0], 1);
    keys({{'2', '2'}, entry(1), {'5', '3', '1', '3'}, entry(0), {'3'}, entry(1), entry(0), {'1', '1'}});
    book(0);
    ASSERT_EQ(mem_keys_left(), 0);
    ASSERT_EQ(TEAMS[0].playbk[0][0], 1);
    ASSERT_EQ(TEAMS[0].playbk[0][1], ground);
    play(6);
    const std::vector<Snap> n = normal();
    ASSERT_GT(n.size(), 60u);
    for (const Snap& s : n) {
        EXPECT_EQ(s.opkg, ground);
        EXPECT_EQ(s.ptype, 1);
        EXPECT_LT(s.kind, 10);
    }
    // Elsewhere the computer's books go on passing.
    int passes = 0;
    for (const Snap& s : got) passes += s.osit != 0 && s.ptype == 2;
    EXPECT_GT(passes, 0);
}

TEST_F(BookInGames, TheOnlyPackageOfTheNormalBookIsTheOnlyOneCalledThere) {
    const int only = own_package(0, 5, {3, 1, 1, 0},
                                 {run_play(11, 2), pass_play(31, 5, 41, 2), pass_play(21, 0), run_play(21, 3)},
                                 "Only");
    // Three built-in packages in the normal book, then two removed and the own one added:
    // the book ends as the own package and one built-in, and the built-in is deleted.
    keys({{'2', '7', '2'}, entry(2), {'3', '3', '5', '3'}, entry(3), {'3', '3', '5', '3'}, entry(1),
          {'5', '3', '5', '3'}, entry(0),
          {'3'}, entry(1), entry(1), entry(0), {'1', '1'}});
    book(0);
    ASSERT_EQ(mem_keys_left(), 0);
    ASSERT_EQ(TEAMS[0].playbk[0][0], 1);
    ASSERT_EQ(TEAMS[0].playbk[0][1], only);
    play(6);
    const std::vector<Snap> n = normal();
    ASSERT_GT(n.size(), 60u);
    int runs = 0, passes = 0;
    for (const Snap& s : n) {
        ASSERT_EQ(s.opkg, only);
        ASSERT_GE(s.oplay, 0);
        ASSERT_LT(s.oplay, pkglist[only].np);
        EXPECT_EQ(s.kind, pkglist[only].p[s.oplay][2] % 50);
        (s.ptype == 1 ? runs : passes)++;
    }
    // Its runs and its passes both come, as its run share of 50 % asks.
    EXPECT_GT(runs, 10);
    EXPECT_GT(passes, 10);
}

}  // namespace
