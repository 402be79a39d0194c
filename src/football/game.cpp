#include "football/game.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/attrib.h"
#include "base/codes.h"
#include "base/entry.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "base/rostercheck.h"
#include "football/drive.h"
#include "football/gamestate.h"
#include "football/personnel.h"
#include "football/playbook.h"

namespace {

// The play log: opened once per process on the first game, flushed after every game. The
// snap lines gather in `pend` and go to the file in large writes; every other write to the
// log, and its closing, sends them first, so the file reads line for line the same. A write
// that fails (a full disk) is reported once, at the end of the run, and the log stops.
struct PlayLog {
    std::FILE* f = nullptr;
    bool opened = false;     // an open was tried (a failure just means no log)
    bool stopped = false;    // a write failed: no more log in this run
    std::string path = "playlog.txt";
    char pend[8192];
    std::size_t npend = 0;
    void fail() {
        if (!stopped) {
            const std::string msg = path + " could not be written (" + std::strerror(errno) +
                                    "); the play log is stopped for this run.\n";
            note_at_exit(msg.c_str());
        }
        stopped = true;
        if (f) std::fclose(f);
        f = nullptr;
    }
    void flush() {
        if (f && npend && std::fwrite(pend, 1, npend, f) != npend) fail();
        npend = 0;
    }
    ~PlayLog() {
        if (f && npend) std::fwrite(pend, 1, npend, f);
        if (f) std::fclose(f);
    }
} plog;

void openlog() {
    if (plog.opened || plog.stopped) return;
    plog.opened = true;
    if (!plog.path.empty()) plog.f = std::fopen(plog.path.c_str(), "a");
}

// The previous season's log beside the current one: "playlog.txt" -> "playlog.prev.txt".
std::string prevlog(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ".prev";
    return path.substr(0, dot) + ".prev" + path.substr(dot);
}

// Value i of the packed option bytes of a situation row (three values per byte from byte 7).
int optvalue(const byte* row, int i) {
    const int b = row[7 + i / 3];
    switch (i % 3) {
        case 0: return packed_ones(b);
        case 1: return packed_tens(b);
        default: return packed_hund4(b);
    }
}

// The play-calling memories start from each side's own settings.
void seedmemories() {
    for (int s = 0; s < 2; s++) {
        const tmtype& tm = TEAMS[tmnum[s]];
        for (int sit = 0; sit < 6; sit++) {
            for (int k = 0; k < 12; k++) {
                opeff[s][sit][k][0][0] = static_cast<short>(4 * std::min(4, optvalue(tm.sits[sit], 2 * k)));
                opeff[s][sit][k][0][1] = 4;
                opeff[s][sit][k][1][0] = 8;
                opeff[s][sit][k][1][1] = 4;
            }
            dpeff[s][sit][0][0] = 10;
            dpeff[s][sit][0][1] = 5;
            for (int j = 1; j <= 3; j++) {
                dpeff[s][sit][j][0] = static_cast<short>(5 * std::min(4, packed_ones(tm.sits[sit][2 + j])));
                dpeff[s][sit][j][1] = 5;
            }
        }
    }
}

// Three settings of one position code per byte of `bu` and `sides`.
int packed3(const byte* bytes, int pos) {
    const int b = bytes[pos / 3];
    switch (pos % 3) {
        case 0: return packed_ones(b) % 5;
        case 1: return packed_tens(b);
        default: return packed_hund4(b);
    }
}

void carriedfatigue(int side) {
    const tmtype& tm = TEAMS[tmnum[side]];
    int A = 0, D = 0;
    for (int k : {0, 1, 4, 5}) A += packed_ones(tm.train[k]);
    for (int k : {2, 3, 4, 5}) D += packed_ones(tm.train[k]);
    for (int i = 1; i <= tm.roster[0]; i++) {
        const pltype& p = PLAYERS[tm.roster[i]];
        int x = p.stats[PS_FATIGUE];
        const int y = cattrib(&p, ATTR_ST, 2) / 7 + 25;
        x = y > x ? 0 : x - y;
        if (p.pos <= 7)
            x += A * A;
        else if (p.pos <= 13)
            x += D * D;
        ftg2[gidx(side, i)] = static_cast<float>(x);
    }
}

// Starters of each position get the side's whole snap count as credit.
void startercredit(int side) {
    const int team = tmnum[side];
    for (int k = 0; k < 14; k++) {
        const int m = npf[side][k][1], c = npf[side][k][0];
        if (m == 0) continue;
        int s;
        if (c < m / 4)
            s = 0;
        else if (c < m)
            s = 1;
        else
            s = (m / 2 + c) / m;
        s = std::min(s, npos(team, k));
        for (int j = 1; j <= s; j++) {
            const int slot = ppos(team, k, j);
            if (slot > 0 && !(PLAYERS[TEAMS[team].roster[slot]].red & RED_SHIRT))
                ptp[side][slot][1] = ptp[side][0][2];
        }
    }
}

// One half: a 30-minute clock, three timeouts a side, the kickoff due (side first receives).
void half(int first, int qrt) {
    yd = 35;
    ko = 7;
    q = cq = static_cast<short>(qrt);
    tos[0] = tos[1] = 3;
    t = 1800;
    TOTD = 0;
    TWO_MIN = true;
    for (int turn = first;; turn = 1 - turn) {
        drive(turn);
        if (t < 0) t = 0;
        if (cq == qrt)
            for (int s = 0; s < 2; s++) gist[s][qrt - 1] = sc[s];
        fixclock();
        if (t < 1) break;
    }
}

}  // namespace

void setplaylog(const char* path) {
    plog.flush();
    if (plog.f) std::fclose(plog.f);
    plog.f = nullptr;
    plog.opened = false;
    plog.stopped = false;
    plog.path = path ? path : "";
}

void newplaylog() {
    plog.flush();
    if (plog.f) std::fclose(plog.f);
    plog.f = nullptr;
    plog.opened = false;
    if (plog.path.empty() || plog.stopped) return;
    if (std::FILE* f = std::fopen(plog.path.c_str(), "r")) {
        std::fclose(f);
        // The season before last goes first: renamed over an existing file, the log would be
        // written out to disk there and then, a pause of milliseconds for a diagnostic file.
        const std::string prev = prevlog(plog.path);
        std::remove(prev.c_str());
        std::rename(plog.path.c_str(), prev.c_str());
    }
}

void playlog_text(const char* text) {
    plog.flush();
    if (!plog.f) return;
    std::fputs(text, plog.f);
    std::fflush(plog.f);
}

namespace {

// The two digits of 0..99 as the two bytes of a little-endian word: "00" to "99".
static_assert(std::endian::native == std::endian::little, "the digit words are written low byte first");
constexpr std::array<std::uint16_t, 100> DIGITS2 = [] {
    std::array<std::uint16_t, 100> d{};
    for (int i = 0; i < 100; i++)
        d[i] = static_cast<std::uint16_t>(('0' + i / 10) | ('0' + i % 10) << 8);
    return d;
}();

// The digits of v from 100 up, or of a negative v with its minus sign (the clock and the rare
// odd numbers of a snap line). Below 10000 all four digits go out as one word, shifted so the
// leading zeros drop off, and the end moves by the count of digits (the bytes past it are
// written over by what follows).
[[gnu::noinline]] char* putbig(char* e, int v) {
    if (static_cast<unsigned>(v) < 10000u) {
        const int n = 3 + (v >= 1000);
        const std::uint32_t w = DIGITS2[v / 100] | static_cast<std::uint32_t>(DIGITS2[v % 100]) << 16;
        const std::uint32_t out = w >> (8 * (4 - n));
        std::memcpy(e, &out, 4);
        return e + n;
    }
    unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    if (v < 0) *e++ = '-';
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    while (n) *e++ = digits[--n];
    return e;
}

// " v" in decimal, as printf's " %d" writes it. Most numbers of a snap line (yards, downs,
// scores) are below 100: their one or two digits go out as one word, shifted past a leading
// zero, without a branch on their length.
inline char* putnum(char* e, int v) {
    *e++ = ' ';
    if (static_cast<unsigned>(v) < 100u) [[likely]] {
        const int two = v >= 10;
        const std::uint16_t out = static_cast<std::uint16_t>(DIGITS2[v] >> (8 * (1 - two)));
        std::memcpy(e, &out, 2);
        return e + 1 + two;
    }
    return putbig(e, v);
}

}  // namespace

void logsnap(int side, int yds, int down, int togo) {
    if (!plog.f) return;
    // One line per snap in every game, shown or not: formatted by hand, as printf would.
    if (plog.npend > sizeof plog.pend - 112) plog.flush();
    // (a line takes at most 2 + 8 x 12 characters, and a number writes up to 3 bytes past its end)
    char* const line = plog.pend + plog.npend;
    // (the numbers in a loop: one copy of the writer in the code, which every snap runs)
    const int v[8] = {side, q, t, yds, down, togo, sc[1], sc[0]};
    char* e = line;
    *e++ = '1';
    for (const int x : v) e = putnum(e, x);
    *e++ = '\n';
    plog.npend += static_cast<std::size_t>(e - line);
}

int benchuse(int side, int pos) { return 4 - packed3(TEAMS[tmnum[side]].bu, pos); }
int posside(int side, int pos) { return packed3(TEAMS[tmnum[side]].sides, pos); }

void setptp(int side) {
    const tmtype& tm = TEAMS[tmnum[side]];
    ptp[side][0][2] = 0;
    GS.unitsnaps[side][0] = GS.unitsnaps[side][1] = 0;
    for (int i = 1; i <= tm.roster[0]; i++) {
        const pltype& p = PLAYERS[tm.roster[i]];
        ptp[side][i][0] = (p.health != 0 || p.stats[PS_FATIGUE] > 300) ? -1 : 0;
        ptp[side][i][1] = 0;
        ptp[side][i][2] = 0;
    }
}

void checkptp(int side) {
    const tmtype& tm = TEAMS[tmnum[side]];
    bookunitsnaps(side);
    const int snaps = ptp[side][0][2];
    for (int i = 1; i <= tm.roster[0]; i++) {
        const int c = ptp[side][i][2];
        if (c <= 0) continue;
        const int d = ptp[side][i][1] * 20 / c;
        int amount;
        if (d >= 10)
            amount = 10;
        else if (2 * c >= snaps)
            amount = d;
        else
            continue;
        pltype& p = PLAYERS[tm.roster[i]];
        p.pt1 = static_cast<short>(p.pt1 + amount);
        p.pt2 += 1;
    }
}

void setcchftg(int team) {
    const tmtype& tm = TEAMS[team];
    for (int i = 1; i <= tm.roster[0]; i++) {
        pltype& p = PLAYERS[tm.roster[i]];
        const short* b = p.box;
        int v;
        if (p.pos == POS_QB)
            v = b[OS_PA] / 3 + b[OS_SCK] / 2 + b[OS_R] + 300;
        else if (p.pos <= POS_TE)
            v = b[OS_PA] / 2 + b[OS_P] / 2 + b[OS_R] + 300;
        else if (p.pos <= POS_OT)
            v = b[OS_BA] / 2 + 300;
        else if (p.pos <= POS_DE)
            v = b[DS_SCK] + b[DS_TA] + b[DS_PA] - b[DS_BAT] / 2 + 300;
        else
            v = 300;
        p.stats[PS_FATIGUE] = static_cast<short>(v);
    }
}

void restplp(int p) {
    short& f = PLAYERS[p].stats[PS_FATIGUE];
    if (f > 600)
        f = static_cast<short>(f / 2);
    else if (f <= 300)
        f = 0;
    else
        f = static_cast<short>(f - 300);
}

void endday() {
    injheal();
    for (int p = 0; p < NPLAYERS + 65; p++)
        if (PLAYERS[p].fname >= 0) restplp(p);
}

void (*otperiod)(int period, int first) = nullptr;

void overtime(int a, int b, int w) {
    int r = R() % 2;  // the coin toss
    const bool leagueboth = leagueteam(a) && leagueteam(b);
    if (leagueboth) OT[a][w] = OT[b][w] = 0;
    const bool dayslot = gbox != GS.sparebox && CG > 0;
    while (sc[0] == sc[1]) {
        nOT += 1;
        if (leagueboth) OT[a][w] = OT[b][w] = nOT;
        if (dayslot) {
            char suffix[16];
            if (nOT == 1)
                std::snprintf(suffix, sizeof suffix, " (OT)");
            else
                std::snprintf(suffix, sizeof suffix, " (%dOT)", nOT);
            std::snprintf(XSTR[CG - 1], sizeof XSTR[CG - 1], "%.7s", suffix);
        }
        t = 1800;
        q = 5;
        rest(64);
        if (nOT <= 4) {
            const int f = 1 - r;
            r = f;
            if (otperiod) otperiod(nOT, f);
            yd = 25;
            ko = 0;
            TOTD = 0;
            fOT = 1;
            drive(f);
            if (sc[1 - f] <= sc[f]) {
                fOT = 0;
                yd = 25;
                ko = 0;
                TOTD = 0;
                drive(1 - f);
            }
        } else {
            if (otperiod) otperiod(nOT, r);
            fOT = 1;
            OT5drive(r);
            if (sc[1 - r] <= sc[r]) {
                fOT = 0;
                OT5drive(1 - r);
            }
        }
    }
}

gameresult playgame(int a, int b, int pl, int w) {
    resetgame();
    const int ta = a, tb = b;

    // Set-up.
    fixret(ta);
    fixret(tb);
    kopn = 0;
    redcheck(ta, 1);
    redcheck(tb, 1);
    red = leagueteam(ta) && EXH[ta][SWEEK] == 0;
    nOT = 0;
    htm = -1;
    int s0 = ta, s1 = tb;
    if (leagueteam(ta) && HOME[ta][w] > 0) {
        htm = 0;
    } else if (leagueteam(tb) && HOME[tb][w] > 0) {
        s0 = tb;
        s1 = ta;
        htm = 0;
    }
    tmnum[0] = static_cast<short>(s0);
    tmnum[1] = static_cast<short>(s1);
    for (int s = 0; s < 2; s++) coh[s] = static_cast<short>(static_cast<int>(cohesion(tmnum[s]) * 20 + 0.5f) - 20);
    fixpbs(s0);
    fixpbs(s1);
    enhancepkgs();
    exhgame = leagueteam(s0) ? EXH[s0][SWEEK] != 0 : pl != 0;

    // The day's result slots. A game outside the season's days, or one more than the day's
    // tables hold, keeps its boxes and quarter scores to itself.
    const bool dayslot = SWEEK != 0 && CG < NTEAMS / 2 + 1;
    if (dayslot) {
        CG += 1;
        GMS[CG - 1].tm[0] = static_cast<short>(s0);
        GMS[CG - 1].tm[1] = static_cast<short>(s1);
        XSTR[CG - 1][0] = '\0';
        gbox = TBOX[CG - 1];
        gist = ISTAT[CG - 1];
    } else {
        gbox = GS.sparebox;
        gist = GS.spareist;
    }
    std::memset(gist, 0, sizeof(ist));
    std::memset(gbox, 0, sizeof(tbtype));

    // Display mode.
    if (GM[s0] == 0 && GM[s1] == 0)
        show = 0;
    else if (PBP != 0)
        show = PBP;
    else
        show = SWEEK >= 14 && SWEEK <= 18 ? 1 : 0;

    // Per-game memories and boxes.
    for (int s = 0; s < 2; s++) {
        const tmtype& tm = TEAMS[tmnum[s]];
        for (int i = 1; i <= tm.roster[0]; i++) std::memset(PLAYERS[tm.roster[i]].box, 0, sizeof(pstat));
    }
    for (auto& row : ATT) row[7] = -1;
    seedmemories();
    hca = 2.1f;
    for (int s = 0; s < 2; s++)
        for (int k = 0; k < 6; k++)
            train[s][k] = static_cast<short>(std::sqrt(static_cast<float>(packed_ones(TEAMS[tmnum[s]].train[k]))) * 24);
    carriedfatigue(0);
    carriedfatigue(1);
    for (int s = 0; s < 2; s++)
        for (int k = 0; k < 14; k++) {
            BENCH[s][k] = static_cast<short>(benchuse(s, k));
            SIDES[s][k] = static_cast<short>(posside(s, k));
        }
    for (int s = 0; s < 2; s++)
        if (SIDES[s][POS_WR] > 2) SIDES[s][POS_WR] -= 2;
    fixforms();
    if (!exhgame) {
        setptp(0);
        setptp(1);
    } else {
        for (auto& side : ptp)
            for (auto& slot : side) slot[0] = -1, slot[1] = 0, slot[2] = 0;
    }

    // Regulation.
    openlog();
    plog.flush();
    if (plog.f && std::fprintf(plog.f, "0 %d %d %d\n", s1, s0, w) < 0) plog.fail();
    half(0, 1);

    for (int s = 0; s < 2; s++) gist[s][1] = sc[s];
    for (float& f : ftg) f = 0;
    half(1, 3);
    TWO_MIN = false;
    for (int s = 0; s < 2; s++) gist[s][3] = sc[s];

    overtime(ta, tb, w);

    // Finish.
    for (int s = 0; s < 2; s++) {
        short* e = gist[s];
        e[4] = e[5] = sc[s];
        e[4] -= e[3];
        e[3] -= e[2];
        e[2] -= e[1];
        e[1] -= e[0];
    }
    plog.flush();
    if (plog.f) {
        if (std::fprintf(plog.f, "2 %d %d\n", sc[1], sc[0]) < 0 || std::fflush(plog.f) != 0)
            plog.fail();
    }
    restorepkgs();
    startercredit(0);
    startercredit(1);
    checkptp(0);
    checkptp(1);
    if (dayslot) {
        GMS[CG - 1].tm[0] = static_cast<short>(s1);
        GMS[CG - 1].tm[1] = static_cast<short>(s0);
        GMS[CG - 1].ts[0] = sc[1];
        GMS[CG - 1].ts[1] = sc[0];
    }
    for (int s = 0; s < 2; s++)
        if (leagueteam(tmnum[s])) SCR[tmnum[s]][w] = static_cast<short>(sc[s] + 2);
    // The day's boxes and quarter scores go visitor first, as the day's results show them.
    for (int k = 0; k < 26; k++) std::swap(gbox[0][k], gbox[1][k]);
    for (int k = 0; k < 6; k++) std::swap(gist[0][k], gist[1][k]);
    setcchftg(tmnum[0]);
    if (tmnum[1] != tmnum[0]) setcchftg(tmnum[1]);

    gameresult g{};
    for (int s = 0; s < 2; s++) {
        g.tm[s] = tmnum[s];
        g.sc[s] = sc[s];
        g.box[s] = gbox[1 - s];
    }
    g.pl = static_cast<short>(pl);
    g.w = static_cast<short>(w);
    g.shown = show;
    return g;
}
