// Program entry, the fatal-signal handler and the two ways a run ends.
#pragma once

[[noreturn]] void endprog();   // "Press any key", leave the screen, exit status 1
[[noreturn]] void nendprog();  // normal end: leave the screen, exit status 0
[[noreturn]] void failprog();  // fatal error already shown: leave the screen, exit status 1
void haltprog(int sig);        // handler of the signals that end a process
void install_handlers();       // install haltprog on hang-up, interrupt, quit, termination, faults
void save_begin();             // SAVING = 1: interrupts are held until save_end
void save_end();               // SAVING = 0, then act on an interrupt that arrived meanwhile
int parse_args(int argc, char** argv);  // ONESSN and ATT_TEST from the command line
// Keeps a message (ending with a line end) for the standard error when the program ends, so
// that what a screen showed in passing is still there after the screen is left.
void note_at_exit(const char* text);
const char* exit_notes();      // the messages kept so far
