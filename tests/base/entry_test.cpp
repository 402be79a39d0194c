// How a run ends: signals, the save hold, and the exit statuses.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <unistd.h>

#include <vector>

#include "base/console.h"
#include "base/console_mem.h"
#include "base/entry.h"
#include "base/globals.h"

// The held SIGINT must come out of save_end, not be dropped. The pattern ends in $, so a run that
// got past save_end and printed "not reached" would fail the match. Exit status is 128 plus the
// signal number, 130 here.
TEST(Entry, InterruptDuringASaveWaitsForTheSave) {
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            save_begin();
            haltprog(SIGINT);  // held: the save goes on
            std::fputs("save finished\n", stderr);
            save_end();        // now the interrupt ends the run
            std::fputs("not reached\n", stderr);
        },
        ::testing::ExitedWithCode(128 + SIGINT),
        "save finished\nGame exited; data may not have been saved.\n$");
}

// SIGTERM stands for the signals without a text of their own: it gets the numbered message, with
// its number 15 in it, and status 143.
TEST(Entry, SignalsEndWithTheirOwnStatusAndMessage) {
    struct Case {
        int sig;
        const char* says;
    } cases[] = {
        {SIGINT, "Game exited; data may not have been saved."},
        {SIGFPE, "A math error has occurred."},
        {SIGSEGV, "A memory error has occurred."},
        {SIGTERM, "Unknown error #15 occurred."},
    };
    for (const Case& c : cases) {
        // The message goes to standard output; send it where the death test can read it.
        EXPECT_EXIT(
            {
                dup2(STDERR_FILENO, STDOUT_FILENO);
                haltprog(c.sig);
            },
            ::testing::ExitedWithCode(128 + c.sig), c.says)
            << c.sig;
    }
}

// There is no save_end here. If a fault were held as SIGINT is, the block would run off its end
// without exiting and the death test would fail.
TEST(Entry, AFaultDuringASaveEndsAtOnce) {
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            save_begin();
            haltprog(SIGSEGV);
        },
        ::testing::ExitedWithCode(128 + SIGSEGV), "memory error");
}

TEST(Entry, NormalAndFailedEnds) {
    EXPECT_EXIT(nendprog(), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(failprog(), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(
        {
            mem_reset();
            mem_keys({'x'});
            endprog();
        },
        ::testing::ExitedWithCode(1), "");
}

// Any first argument sets ONESSN, but only "test" in first place, in either case, sets ATT_TEST;
// in the last row it comes second and has no effect.
TEST(Entry, ArgumentsSelectTheUnattendedAndTestModes) {
    struct Case {
        std::vector<const char*> argv;
        int onessn, test;
    } cases[] = {
        {{"torvane"}, 0, 0},
        {{"torvane", "1"}, 1, 0},
        {{"torvane", "TeSt"}, 1, 1},
        {{"torvane", "x", "test"}, 1, 0},
    };
    for (const Case& c : cases) {
        // Cleared for each row, since the third leaves ATT_TEST at 1 and the fourth expects 0.
        ONESSN = 0;
        ATT_TEST = 0;
        parse_args(static_cast<int>(c.argv.size()), const_cast<char**>(c.argv.data()));
        EXPECT_EQ(ONESSN, c.onessn);
        EXPECT_EQ(ATT_TEST, c.test);
    }
    // These are globals, so later tests in the same process would otherwise see the last row's
    // values.
    ONESSN = 0;
    ATT_TEST = 0;
}

// The sanitizer build leaves memory faults to the sanitizer, which prints where they
// happened; the game's own handler takes them in the normal build.
TEST(Entry, MemoryFaultsGoToTheSanitizerInItsBuild) {
#if defined(__SANITIZE_ADDRESS__)
    const bool sanitized = true;
#else
    const bool sanitized = false;
#endif
    const int all[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGILL, SIGBUS, SIGFPE, SIGSEGV};
    struct sigaction before[8];
    for (int i = 0; i < 8; i++) sigaction(all[i], nullptr, &before[i]);
    install_handlers();
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE}) {
        struct sigaction sa{};
        ASSERT_EQ(sigaction(sig, nullptr, &sa), 0);
        if (sanitized)
            EXPECT_NE(sa.sa_handler, haltprog) << sig;
        else
            EXPECT_EQ(sa.sa_handler, haltprog) << sig;
    }
    struct sigaction sa{};
    ASSERT_EQ(sigaction(SIGINT, nullptr, &sa), 0);
    EXPECT_EQ(sa.sa_handler, haltprog);  // interrupts always end through the game
    for (int i = 0; i < 8; i++) sigaction(all[i], &before[i], nullptr);
}
