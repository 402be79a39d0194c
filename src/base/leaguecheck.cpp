/*
 * Decides whether the league tables in memory can be used, testing them group by group and
 * stopping at the first bad value. check_league wraps the caller's string in a Fault and runs the
 * group checks in a fixed order; a check that fails writes one sentence through that Fault and
 * returns false, which ends the chain. The checks take the header counts as loop limits and index
 * bounds, so the tables must be allocated and filled beforehand. They change nothing in the
 * tables, and why is written only on failure.
 */
#include "base/leaguecheck.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/globals.h"

namespace {

constexpr int MAXROSTER = 65;  // roster slots of a team
constexpr int MAXBOOK = 25;    // packages a playbook row can hold
constexpr int MAXCOACHES = 255;  // coach records the coach list lets a league have
constexpr int MAXINITIAL = 25;   // first-name initials 'A' + 0..25
constexpr int MAXREGIONMARK = 5; // a recruit's region: 0 none, else region + 1

// The first fault found, as a sentence without the file name.
struct Fault {
    std::string& out;
    // The result is always false, so a check can record its message and fail in one statement,
    // return bad(...). The format attribute counts the hidden object pointer as argument 1, hence
    // 2 for fmt and 3 for the first value.
    bool operator()(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        char buf[200];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
        out = buf;
        return false;
    }
};

// Looks at no more than width bytes, so a field without a terminator is found without running into
// the data behind it, as strlen would.
bool ended(const char* s, std::size_t width) { return std::memchr(s, '\0', width) != nullptr; }

bool in(long v, long lo, long hi) { return v >= lo && v <= hi; }

bool player_ok(Fault& bad, const pltype& p, const char* table, long i) {
    // -1 marks a free slot, whose other fields are not looked at.
    if (p.fname == -1) return true;
    if (!in(p.fname, 0, MAXINITIAL))
        return bad("%s %ld: first-name code %d is outside -1..%d", table, i, p.fname, MAXINITIAL);
    if (p.pos >= NPOS)
        return bad("%s %ld: position code %d is outside 0..%d", table, i, p.pos, NPOS - 1);
    if (!ended(p.name, sizeof p.name)) return bad("%s %ld: the name has no end", table, i);
    for (int k = 0; k < 6; k++)
        if (!ended(p.hist[k].team, sizeof p.hist[k].team))
            return bad("%s %ld: history line %d has a team name without an end", table, i, k);
    return true;
}

bool players_ok(Fault& bad) {
    for (long i = 0; i < NPLAYERS; i++)
        if (!player_ok(bad, PLAYERS[i], "player", i)) return false;
    for (long i = 0; i < CLEN; i++)
        if (!player_ok(bad, CPLAYERS[i], "recruit", i)) return false;
    return true;
}

// A player index kept in a team record: -1 or a player slot (the 65 game slots included).
bool player_ref(long v) { return in(v, -1, NPLAYERS + 64L); }

// Element 0 of a row is its package count, and elements 1 to count are indices into a package
// table of npkgs entries. The 26 columns therefore hold at most 25 packages.
bool book_ok(Fault& bad, int t, const char* which, const short (*book)[26], long npkgs) {
    for (int s = 0; s < 6; s++) {
        const int n = book[s][0];
        // Tested before the loop below takes n as its limit; a count of 26 would read past the
        // row.
        if (!in(n, 0, MAXBOOK))
            return bad("team %d: %s playbook %d holds %d packages (0..%d)", t, which, s, n,
                       MAXBOOK);
        for (int k = 1; k <= n; k++)
            if (!in(book[s][k], 0, npkgs - 1))
                return bad("team %d: %s playbook %d names package %d (0..%ld)", t, which, s,
                           book[s][k], npkgs - 1);
    }
    return true;
}

bool teams_ok(Fault& bad) {
    // owner[p] is the team whose roster already named player p, or -1. It is kept across all
    // teams, so it catches a player on two rosters and also one listed twice on the same roster.
    std::vector<int> owner(NPLAYERS, -1);
    // The sizes of pkglist and dpkglist. With 10 teams they are 556 and 559, so the highest valid
    // indices are 555 and 558.
    const long offpkgs = 55L * NTEAMS + 6, defpkgs = 55L * NTEAMS + 9;
    for (int t = 0; t < TNTEAMS; t++) {
        const tmtype& tm = TEAMS[t];
        if (!ended(tm.name, sizeof tm.name) || !ended(tm.cname, sizeof tm.cname))
            return bad("team %d: the team name has no end", t);
        const int n = tm.roster[0];
        if (n > MAXROSTER)
            return bad("team %d: roster count %d is outside 0..%d", t, n, MAXROSTER);
        for (int k = 1; k <= n; k++) {
            const int p = tm.roster[k];
            // This test has to come first, since p indexes both PLAYERS and owner below.
            if (p >= NPLAYERS)
                return bad("team %d: roster entry %d is player %d (0..%d)", t, k, p, NPLAYERS - 1);
            if (PLAYERS[p].fname == -1)
                return bad("team %d: roster entry %d is player %d, a free slot", t, k, p);
            if (owner[p] >= 0)
                return bad("team %d: player %d is also on team %d", t, p, owner[p]);
            owner[p] = t;
        }
        if (!book_ok(bad, t, "offensive", tm.playbk, offpkgs)) return false;
        if (!book_ok(bad, t, "defensive", tm.dplaybk, defpkgs)) return false;
        for (int k = 0; k < 3; k++)
            if (!player_ref(tm.ret[k]))
                return bad("team %d: returner %d is player %d", t, k, tm.ret[k]);
        if (!player_ref(tm.key) || !player_ref(tm.dkey1) || !player_ref(tm.dkey2))
            return bad("team %d: a key player is outside the player slots", t);
        if (!std::isfinite(tm.cch) || !std::isfinite(tm.gm))
            return bad("team %d: a team rating is not a number", t);
        // GM is 1-based with 0 for the computer, so NCCH itself is still a valid number.
        if (!in(GM[t], 0, NCCH))
            return bad("team %d: coach number %d is outside 0..%d", t, GM[t], NCCH);
    }
    return true;
}

// Only the first NTEAMS teams have schedule rows, but an opponent may be any team record, so the
// rows are walked to NTEAMS and the opponents tested against TNTEAMS.
bool schedule_ok(Fault& bad) {
    for (int t = 0; t < NTEAMS; t++)
        for (int w = 1; w <= 18; w++) {  // day 0 holds per-team counters
            const int o = SCH[t][w];
            if (!in(o, -1, TNTEAMS - 1))
                return bad("team %d: the opponent of game day %d is team %d", t, w, o);
            if (!in(HOME[t][w], 0, 1))
                return bad("team %d: home mark %d on game day %d", t, HOME[t][w], w);
            // A score code is 0 for unplayed, 1 for a forfeit win and the points plus 2 otherwise.
            // 23 stands for 21 points, and no negative code has a meaning.
            if (SCR[t][w] < 0 || OT[t][w] < 0 || EXH[t][w] < 0)
                return bad("team %d: a negative result code on game day %d", t, w);
        }
    return true;
}

bool records_ok(Fault& bad) {
    auto rec_ok = [&](const rectype& r, const char* what, int i) {
        if (!ended(r.name, sizeof r.name) || !ended(r.team, sizeof r.team))
            return bad("%s %d: a name has no end", what, i);
        if (!std::isfinite(r.rec)) return bad("%s %d: the record is not a number", what, i);
        return true;
    };
    for (int l = 0; l < NLEAGUES; l++) {
        for (int i = 0; i < 16; i++)
            if (!rec_ok(recs[l][i], "season record", i)) return false;
        for (int s = 0; s < 2; s++)
            for (int i = 0; i < 21; i++)
                if (!ended(grecs[l][s][i].str, sizeof grecs[l][s][i].str))
                    return bad("game record %d: the text has no end", i);
        for (int i = 0; i < 13; i++) {
            if (!ended(trecs[l][i].str, sizeof trecs[l][i].str))
                return bad("team record %d: the text has no end", i);
            if (!std::isfinite(trecs[l][i].rec))
                return bad("team record %d: the record is not a number", i);
        }
    }
    // The message numbers the groups of 10 straight through: group 3, entry 4 is reported as
    // career record 34.
    for (int g = 0; g < 22; g++)
        for (int i = 0; i < 10; i++)
            if (!rec_ok(crecs[g][i], "career record", g * 10 + i)) return false;
    return true;
}

bool coaches_ok(Fault& bad) {
    // Must pass before the loop uses NCCH as its limit. The 255 allowed here lie well within the
    // 1000 records allocated.
    if (!in(NCCH, 0, MAXCOACHES)) return bad("%d coaches (0..%d)", NCCH, MAXCOACHES);
    for (int c = 0; c < NCCH; c++) {
        const cchtype& ch = COACHES[c];
        if (!ended(ch.name, sizeof ch.name)) return bad("coach %d: the name has no end", c);
        if (!in(ch.team, -1, TNTEAMS - 1))
            return bad("coach %d: team %d is outside -1..%d", c, ch.team, TNTEAMS - 1);
        for (int j = 0; j < 16; j++) {
            if (!in(ch.hist[j][3], -1, TNTEAMS - 1))
                return bad("coach %d: history line %d names team %d", c, j, ch.hist[j][3]);
            if (!ended(ch.hteam[j], sizeof ch.hteam[j]))
                return bad("coach %d: history line %d has a team name without an end", c, j);
        }
        if (!std::isfinite(ch.gm) || !std::isfinite(ch.cch) || !std::isfinite(ch.cgm) ||
            !std::isfinite(ch.ccch))
            return bad("coach %d: a rating is not a number", c);
    }
    return true;
}

bool settings_ok(Fault& bad) {
    // The values are copied when the table is built, each beside its inclusive limits. YEAR is a
    // short and cannot exceed 32767, so its row only refuses negative numbers.
    struct Setting {
        const char* name;
        short v, lo, hi;
    } const settings[] = {
        {"season", YEAR, 0, 32767},
        {"coaching mode", ANYCCH, 0, 1},
        {"game mode", AUTO, 0, 1},
        {"play-by-play", PBP, 0, 2},
        {"preparation interval", FREQ, 1, 18},
        {"yearly statistics", ALLF, 0, 1},
        {"recruiting mode", RMODE, 0, 1},
    };
    for (const Setting& s : settings)
        if (!in(s.v, s.lo, s.hi))
            return bad("the %s setting %d is outside %d..%d", s.name, s.v, s.lo, s.hi);
    return true;
}

bool ranking_ok(Fault& bad) {
    for (int k = 0; k < NTEAMS; k++) {
        const int t = RANKS[k];
        if (!in(t, 0, NTEAMS - 1))
            return bad("ranking place %d holds team %d, outside 0..%d", k, t, NTEAMS - 1);
        if (!std::isfinite(rank[k])) return bad("team %d: the ranking value is not a number", k);
        if (!in(appoll[k], 0, TNTEAMS))
            return bad("team %d: poll place %d is outside 0..%d", k, appoll[k], TNTEAMS);
    }
    for (int i = 0; i < 50; i++)
        for (int s = 0; s < 2; s++)
            if (!in(tms[i][s], -1, TNTEAMS - 1))
                return bad("bowl %d: team %d is outside -1..%d", i, tms[i][s], TNTEAMS - 1);
    for (int r = 0; r < 5; r++)
        for (int i = 0; i < 16; i++)
            if (!in(iaatrn[r][i], -1, TNTEAMS - 1))
                return bad("tournament round %d: team %d is outside -1..%d", r, iaatrn[r][i],
                           TNTEAMS - 1);
    for (const auto& pos : NORMS)
        for (const auto& lvl : pos)
            if (!std::isfinite(lvl[0]) || !std::isfinite(lvl[1]))
                return bad("a rating norm is not a number");
    for (const auto& side : ATTN)
        for (float a : side)
            if (!std::isfinite(a)) return bad("an attribute scale is not a number");
    return true;
}

bool recruits_ok(Fault& bad) {
    // Element 0 is the count and the entries start at 1, so the table has CLEN + 1 elements and a
    // count equal to CLEN is valid.
    if (!in(DRAFTA[0], 0, CLEN)) return bad("recruit list count %d is outside 0..%d", DRAFTA[0], CLEN);
    for (int k = 1; k <= DRAFTA[0]; k++)
        if (!in(DRAFTA[k], 0, CLEN - 1))
            return bad("recruit list entry %d is recruit %d (0..%d)", k, DRAFTA[k], CLEN - 1);
    for (int c = 0; c < CLEN; c++) {
        if (!in(region[c], 0, MAXREGIONMARK))
            return bad("recruit %d: region %d is outside 0..%d", c, region[c], MAXREGIONMARK);
        for (int k = 0; k < 5; k++) {
            if (!in(rfavor[c][k][0], -1, TNTEAMS - 1))
                return bad("recruit %d: school %d is team %d", c, k, rfavor[c][k][0]);
            if (rfavor[c][k][1] < 0)
                return bad("recruit %d: interest %d in school %d", c, rfavor[c][k][1], k);
        }
    }
    return true;
}

}  // namespace

// The chain stops at the first failing check, so why describes a single fault. coaches_ok has to
// run before teams_ok, which measures the coach numbers in GM against NCCH.
bool check_league(std::string& why) {
    Fault bad{why};
    return settings_ok(bad) && players_ok(bad) && coaches_ok(bad) && teams_ok(bad) &&
           schedule_ok(bad) && records_ok(bad) && ranking_ok(bad) && recruits_ok(bad);
}
