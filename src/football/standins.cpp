/*
 * Most league bookkeeping here returns at once; the working parts keep a ranked headline list and
 * look up a team's division or place.
 */
#include "football/standins.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/attrib.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "football/drive.h"
#include "football/gamestate.h"
#include "football/play.h"

// ---------------------------------------------------------------------------------------
// Coaching and the league's bookkeeping.

void hcoach(int, int, int) {}

short tsorted;
void psrank(int) {}
void showpsrank() {}
void pollupdate() {}
void bcs(int, int, std::FILE*) {}
void getnextday() {}
void checkgrecs() {}
void fixscrn(int) {}
void nfixscrn() {}

// nws is filled from index 1 in falling rtg, and a tie goes behind the earlier headline.
void addnews(const newstype& item) {
    int n = nnws;
    if (n >= 13) {
        if (item.rtg <= nws[13].rtg) return;
        // With 13 held, counting from 12 lets the shift overwrite the weakest entry, so the count
        // stays at 13.
        n = 12;
    }
    int i = n + 1;
    while (i > 1 && nws[i - 1].rtg < item.rtg) {
        nws[i] = nws[i - 1];
        i--;
    }
    nws[i] = item;
    nnws = static_cast<short>(n + 1);
}

int samediv(int a, int b) {
    for (int d = 0; d < NDIVS; d++) {
        const divtype& dv = division(d);
        if (a >= dv.f && a <= dv.l) return b >= dv.f && b <= dv.l ? 1 : 0;
    }
    return 0;
}

int getrank(int tm) {
    for (int i = 0; i < NTEAMS; i++)
        if (RANKS[i] == tm) return i;
    return NTEAMS;
}
