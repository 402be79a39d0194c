#include "base/rostercheck.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/roster.h"

char ct_err[MAX_CT_ERR][CT_ERR_LEN];
int nct_err;

namespace {

void add_err(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void add_err(const char* fmt, ...) {
    if (nct_err >= MAX_CT_ERR) return;
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(ct_err[nct_err], CT_ERR_LEN, fmt, ap);
    va_end(ap);
    nct_err++;
}

// The player must play this season: too old to redshirt, already marked, or promised time.
bool must_play(const pltype& p) {
    return p.age >= 20 || p.red >= 0x20 || (p.ptp & 8) != 0 || (p.ptp & 7) == 4;
}

}  // namespace

int checktm(int t, int* pg, int ps, int /*nps*/, int show) {
    nct_err = 0;
    if (SWEEK == 254 || SWEEK == 255) {
        // Before recruiting: will the roster have room for a player at every open place?
        int s = 0;
        for (int i = 0; i < NPOS; i++) s += std::max<int>(NPS[t][i], PSNEED[i]);
        if (65 - s < 0) add_err("Will not be able to fill holes with player additions");
        if (show) showct_err(t, pg);
        return nct_err > 0 ? 1 : 0;
    }
    for (int i = 0; i < NPOS; i++) {
        const int n = NPS[t][i];
        const int h = nhpos(t, i);
        if (n < PSNEED[i])
            add_err("Need %d %s in system", PSNEED[i] - n, POSNAME[i]);
        else if (n < GNEED[i])
            add_err("Need %d %s", GNEED[i] - n, POSNAME[i]);
        else if (h < GNEED[i] - 1)
            add_err("Need %d healthy %s", GNEED[i] - h - 1, POSNAME[i]);
    }
    if (show) {
        showct_err(t, pg);
        if (nct_err > 0 && ps == 2) PAUSE();
    }
    return nct_err > 0 ? 1 : 0;
}

void showct_err(int t, int* pg) {
    int own = 0;
    int& lines = pg ? *pg : own;
    // The page continues the caller's count, so several teams' messages share a screen.
    for (int k = 0; k < nct_err; k++) {
        if (lines <= 0) {
            con_clear();
            lines = 0;
        } else if (lines >= 20) {
            PAUSE();
            con_clear();
            lines = 0;
        }
        con_printf("%s: %s\n", TEAMS[t].name, ct_err[k]);
        lines++;
    }
}

int redcheck(int t, int fix) {
    const tmtype& tm = TEAMS[t];
    bool printed = false;
    auto say = [&](const char* fmt, int i) {
        if (!printed) con_clear();
        printed = true;
        con_printf(fmt, POSNAME[i]);
    };

    // Enough players who are not sitting the season out.
    int n[16] = {};
    for (int k = 1; k <= tm.roster[0]; k++) {
        const pltype& p = PLAYERS[tm.roster[k]];
        if (p.pos < NPOS && !(p.red & RED_SHIRT)) n[p.pos]++;
    }
    for (int i = 0; i < NPOS; i++) {
        if (n[i] >= GNEED[i]) continue;
        if (!fix) {
            say("Need more non-redshirt %s", i);
            continue;
        }
        for (int k = 1; k <= tm.roster[0] && n[i] < GNEED[i]; k++) {
            pltype& p = PLAYERS[tm.roster[k]];
            if (p.pos == i && (p.red & RED_SHIRT)) {
                p.red &= static_cast<byte>(~RED_SHIRT);
                n[i]++;
            }
        }
    }

    // And enough of them healthy: one short of the need is still enough.
    int h[16] = {};
    for (int k = 1; k <= tm.roster[0]; k++) {
        const pltype& p = PLAYERS[tm.roster[k]];
        if (p.pos < NPOS && !(p.red & RED_SHIRT) && p.health == 0) h[p.pos]++;
    }
    for (int i = 0; i < NPOS; i++) {
        if (h[i] + 1 >= GNEED[i]) continue;
        if (!fix) {
            say("Need more healthy non-redshirt %s", i);
            continue;
        }
        for (int k = 1; k <= tm.roster[0] && h[i] + 1 < GNEED[i]; k++) {
            pltype& p = PLAYERS[tm.roster[k]];
            if (p.pos == i && (p.red & RED_SHIRT) && p.health == 0) {
                p.red &= static_cast<byte>(~RED_SHIRT);
                h[i]++;
            }
        }
    }

    if (!printed) return 0;
    con_print("\n");
    PAUSE();
    return 1;
}

void checkred(int t) {
    const tmtype& tm = TEAMS[t];
    for (int k = 1; k <= tm.roster[0]; k++)
        if (PLAYERS[tm.roster[k]].red == RED_SHIRT) return;  // the coach has chosen already

    int n[16] = {};
    for (int k = 1; k <= tm.roster[0]; k++) {
        const pltype& p = PLAYERS[tm.roster[k]];
        if (p.pos < NPOS && must_play(p)) n[p.pos]++;
    }
    // From the bottom of each depth chart up: the last young players fill the need, the
    // ones above them sit the season out.
    for (int k = tm.roster[0]; k >= 1; k--) {
        pltype& p = PLAYERS[tm.roster[k]];
        if (p.pos >= NPOS || must_play(p)) continue;
        if (n[p.pos] < GNEED[p.pos])
            n[p.pos]++;
        else
            p.red |= RED_SHIRT;
    }
}
