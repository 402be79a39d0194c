#include "pending.h"

#include "base/globals.h"

void initssn() { YEAR++; }
// Until the schedule generator exists: a round robin over the league for days 1..12
// (the circle method), home and away alternating, and no postseason games.
void initssn2() {
    for (int t = 0; t < NTEAMS; t++)
        for (int w = 0; w <= 18; w++) {
            SCH[t][w] = -1;
            SCR[t][w] = HOME[t][w] = OT[t][w] = EXH[t][w] = 0;
        }
    const int n = NTEAMS - NTEAMS % 2;  // an odd team out has a bye every day
    for (int w = 1; w <= 12 && n >= 2; w++) {
        for (int k = 0; k < n / 2; k++) {
            int a = k == 0 ? 0 : 1 + (k + w - 1) % (n - 1);
            int b = 1 + (n - 1 - k + w - 1) % (n - 1);
            setgame(w, a, b, (w + k) % 2 ? 1 : 2);
        }
    }
    SWEEK = 254;
}
void spring() {}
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
