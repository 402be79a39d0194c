#include "base/entry.h"

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <unistd.h>

#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"

#ifndef TORVANE_SUPPORT
#define TORVANE_SUPPORT "the Torvane issue tracker"
#endif

namespace {

volatile std::sig_atomic_t held_signal = 0;  // an interrupt that arrived during a save

std::string notes;  // messages for the standard error at the end

void print_notes() {
    if (notes.empty()) return;
    std::fputs(notes.c_str(), stderr);
    std::fflush(stderr);
}

// The signals that end a process: the interrupts and the faults. Job control and child
// signals keep their defaults, so Ctrl-Z suspends the game as it should.
constexpr int HANDLED[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGILL, SIGBUS, SIGFPE, SIGSEGV};

// In the sanitizer build the sanitizer keeps the memory faults: it prints where they
// happened, which the game's own message cannot.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZER_OWNS_FAULTS = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SANITIZER_OWNS_FAULTS = true;
#else
constexpr bool SANITIZER_OWNS_FAULTS = false;
#endif
#else
constexpr bool SANITIZER_OWNS_FAULTS = false;
#endif

bool is_fault(int sig) {
    return sig == SIGILL || sig == SIGBUS || sig == SIGFPE || sig == SIGSEGV;
}

void say(const char* s) {
    ssize_t r = write(STDOUT_FILENO, s, std::strlen(s));
    (void)r;
}

// Fills buf from its end: 15 puts '5' at index 14 and '1' at 13, then prints from 13. Negating as
// unsigned keeps the lowest int valid.
void say_number(int n) {
    char buf[16];
    int i = sizeof buf - 1;
    buf[i] = '\0';
    bool neg = n < 0;
    unsigned v = neg ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    do {
        buf[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && i > 1);
    if (neg) buf[--i] = '-';
    say(buf + i);
}

void bug_report_request() {
    say("Please send a full bug report to " TORVANE_SUPPORT ",\n");
    say("giving the game that caused the error and the situation\n");
    say("in which it occurred.\n");
}

void leave_screen() {
    con_clear();
    con_clear();
    con_refresh();
    con_leave();
}

}  // namespace

void haltprog(int sig) {
    // Faults are not held, because returning from the handler would run the faulting instruction
    // again.
    if (SAVING && !is_fault(sig)) {
        // The save finishes first; save_end acts on the signal.
        held_signal = sig;
        return;
    }
    leave_screen();
    switch (sig) {
        case SIGFPE:
            say("A math error has occurred.\n\n");
            bug_report_request();
            break;
        case SIGSEGV:
            say("A memory error has occurred.\n\n");
            bug_report_request();
            break;
        case SIGINT:
            say("Game exited; data may not have been saved.\n");
            break;
        default:
            say("Unknown error #");
            say_number(sig);
            say(" occurred.\n\n");
            bug_report_request();
            break;
    }
    // Interrupt 2 gives status 130. _exit runs no exit handlers and flushes no stdio buffers
    // inside a signal handler.
    _exit(128 + sig);
}

void install_handlers() {
    for (int sig : HANDLED)
        if (!(SANITIZER_OWNS_FAULTS && (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE)))
            std::signal(sig, haltprog);
}

void note_at_exit(const char* text) {
    if (notes.empty()) std::atexit(print_notes);
    notes += text;
}

const char* exit_notes() { return notes.c_str(); }

void save_begin() { SAVING = 1; }

void save_end() {
    // Cleared first, or haltprog would store the signal again instead of ending.
    SAVING = 0;
    if (int sig = held_signal) {
        held_signal = 0;
        haltprog(sig);
    }
}

void endprog() {
    if (!ONESSN) PAUSE();  // nobody is there to press a key in the unattended run
    leave_screen();
    std::exit(EXIT_FAILURE);
}

void failprog() {
    leave_screen();
    std::exit(EXIT_FAILURE);
}

void nendprog() {
    leave_screen();
    std::exit(EXIT_SUCCESS);
}

// A first argument of whatever text sets ONESSN; "test", in upper or lower case, also sets
// ATT_TEST.
int parse_args(int argc, char** argv) {
    if (argc > 1) {
        ONESSN = 1;
        if (strcasecmp(argv[1], "test") == 0) ATT_TEST = 1;
    }
    return ONESSN;
}
