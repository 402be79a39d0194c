#include "pending.h"

#include "base/globals.h"

void initssn() { YEAR++; }
void initssn2() { SWEEK = 254; }
void spring() {}
void autopos(int) {}
void tcuts(int, int) {}
void fill() { SWEEK = 195; }
void homeround() { SWEEK = 253; }
void tsort(int) {}
void dsort() {}
void shownews() {}
void endit() { SWEEK = 0; }
void quitjob(int c) {
    cchtype& ch = COACHES[c - 1];
    if (ch.team >= 0 && ch.team < TNTEAMS) {
        GM[ch.team] = 0;
        ANYGM--;
    }
    ch.team = -1;
}
