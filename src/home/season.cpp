/*
 * Runs the league through its seasons, with SWEEK as the saved marker of how far the current one
 * has come. season_step chains preseason, regseason and postseason, and each picks up from SWEEK.
 * The preseason markers run 255, 254, 195, 253, 252, 251, so they must be compared by value, not
 * by size; 1 to 18 are game days. QUIT stops the chain, and the program ends at the start of the
 * next pass.
 */
#include "home/season.h"

#include "base/console.h"
#include "base/entry.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/playergen.h"
#include "base/roster.h"
#include "base/savefile.h"
#include "col/scholarships.h"
#include "football/aicoach.h"
#include "football/game.h"
#include "football/home/positions.h"
#include "football/home/prefs.h"
#include "football/home/statscreens.h"
#include "col/recruiting.h"
#include "endseason.h"
#include "gameday.h"
#include "home/recruiting.h"
#include "newseason.h"
#include "home/newspaper.h"
#include "rankings.h"
#include "standings.h"
#include "startup.h"

namespace {

const char* const YES_NO[] = {"Yes", "No"};

void (*observer)(int) = nullptr;
void seen(int step) {
    if (observer) observer(step);
}

void for_user_teams(void (*f)(int t)) {
    for (int t = 0; t < NTEAMS; t++)
        if (GM[t] != 0) f(t);
}

// Fixes the second argument so that plpos fits for_user_teams.
void plpos_preseason(int t) { plpos(t, 2); }

// Preseason step 1: the new season's roll-over.
void step_new_season() {
    seen(1);
    newplaylog();  // the log keeps this season and the one before, no more
    initssn();
    SWEEK = 255;
}

// Preseason step 2: set-up and schedule.
void step_setup() {
    seen(2);
    initssn2();
    breakpoint(254);
}

// Preseason step 3: roster preparation before recruiting.
void step_rosters() {
    seen(3);
    for_user_teams(plpos_preseason);
    for (int t = 0; t < NTEAMS; t++) tcuts(t, 0);
    fill();
    for_user_teams(plpos_preseason);
    for (int t = 0; t < NTEAMS; t++) tcuts(t, 40);
    // With no user team there is nobody to ask, so the marker is set without the prompt.
    if (ANYGM == 0)
        SWEEK = 195;
    else
        breakpoint(195);
}

// Preseason step 4: recruiting.
void step_recruiting() {
    seen(4);
    homeround();
    breakpoint(253);
}

// Preseason step 5: position changes.
void step_positions() {
    seen(5);
    for_user_teams(plpos_preseason);
    if (AUTO == 0) {
        con_clear();
        con_print("Changing positions\n");
        con_refresh();
    }
    for (int t = 0; t < NTEAMS; t++)
        if (GM[t] == 0) autopos(t);
    // Resets the ranking to plain team order, team j at place j.
    for (int j = 0; j < NTEAMS; j++) RANKS[j] = static_cast<short>(j);
    breakpoint(252);
}

// Preseason step 6: training camp and final cuts.
void step_camp() {
    seen(6);
    initstats();
    spring();
    for (int t = 0; t < NTEAMS; t++) {
        // Strengths are taken after spring, which changes the players' attributes.
        getstrs(t, 3);
        if (GM[t] != 0) {
            plpos(t, 2);
            if (TEAMS[t].roster[0] > 40) {
                // The targets are switched off just for this cut to 40 and must be on again
                // afterwards, as spring left them.
                set_roster_targets(false);
                tcuts(t, 40);
                set_roster_targets(true);
            }
        }
    }
    breakpoint(251);
}

}  // namespace

void set_season_observer(void (*watch)(int step)) { observer = watch; }

void breakpoint(int s) {
    // Set before anything is saved, so a league stopped here resumes with the step after this
    // checkpoint. Values up to 170 only move the marker and never prompt.
    SWEEK = static_cast<short>(s);
    if (AUTO != 0 || s <= 170) return;
    con_clear();
    con_print("Do you want to continue?");
    if (menu(2, YES_NO) == 1) {
        con_clear();
        return;
    }
    savedata();
    nendprog();
}

void preseason() {
    int step;
    if (SWEEK == 0) {
        step = 1;
    } else {
        // Only a resumed season needs this banner, since initssn prints its own in step 1.
        if (AUTO == 1) {
            con_clear();
            con_printf("Season %d\n", YEAR);
            con_print("Press Esc to quit after current season\n");
            con_print("Initializing season\n");
            con_refresh();
        }
        if (SWEEK == 255)
            step = 2;
        else if (SWEEK == 254)
            step = 3;
        else if (SWEEK >= 195 && SWEEK <= 249)
            step = 4;
        else if (SWEEK == 253)
            step = 5;
        else if (SWEEK == 252)
            step = 6;
        else
            return;
    }
    // Each case falls into the next, so the marker picks just the entry point: SWEEK 253 starts at
    // step 5 and goes on through step 6.
    switch (step) {
        case 1: step_new_season(); [[fallthrough]];
        case 2: step_setup(); [[fallthrough]];
        case 3: step_rosters(); [[fallthrough]];
        case 4: step_recruiting(); [[fallthrough]];
        case 5: step_positions(); [[fallthrough]];
        case 6: step_camp(); break;
        default: break;
    }
}

void regseason() {
    if (AUTO == 1) {
        con_print("Playing game");
        con_refresh();
    } else if (SWEEK != 251) {
        // A season resumed in mid-course: bring the standings up to date and show the paper.
        tsort(0);
        dsort();
        shownews();
    }
    // Passes for days already played do nothing. Resumed at SWEEK 5, passes 1 to 5 are idle and
    // pass 6 raises SWEEK to 6 and plays that day. 251 marks a season with no day played and
    // becomes 0 first. Once QUIT is set the remaining passes are idle too.
    for (int w = 1; w <= 18; w++) {
        if (SWEEK == 251) SWEEK = 0;
        if (w > SWEEK && QUIT == 0) {
            SWEEK++;
            seen(100 + SWEEK);
            playday();
        }
    }
}

void postseason() {
    seen(200);
    endit();
    seen(201);
    savedata();
    if (AUTO == 0) {
        con_clear();
        con_print("Do you want to continue to next year?");
        if (menu(2, YES_NO) == 2) QUIT = 1;
    } else if (ONESSN) {
        QUIT = 1;
    } else {
        // Esc pressed at any time during an automatic season stops after it.
        con_nowait(true);
        // Reads the waiting keys to the end, so an Esc counts even when other keys were pressed
        // before or after it.
        for (int k; (k = con_getkey()) != RK_NONE;)
            if (k == 27) QUIT = 1;
        con_nowait(false);
    }
}

void season_step() {
    if (QUIT) nendprog();
    preseason();
    // A league saved after day 18 skips the game days and goes straight to the season's end.
    if ((SWEEK == 251 || SWEEK <= 17) && !QUIT) regseason();
    // Quitting in mid-season must not reach postseason, which would close a season still being
    // played.
    if (QUIT) return;
    postseason();
}

void main1() {
    set_gameday_screens({hcoach, nfixscrn, fixscrn, shownews});
    register_recruit_screens();
    startup();
    register_stat_screens();
    // The loop has no exit of its own; season_step calls nendprog once QUIT is set.
    for (;;) season_step();
}
