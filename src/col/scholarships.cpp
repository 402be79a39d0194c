/*
 * Rates college players, marks in their red byte who leaves or deserves a scholarship, then awards
 * scholarships and cuts rosters. getr gives a player's value and position group, which rankdraft
 * and rankstart collect into lists sorted highest first. settrans runs checkstart, ranks the older
 * players and sets the early-exit and transfer marks by comparing each value with those lists. The
 * scholarship offers that checkstart or setstrans leaves behind are settled by aischol or hschol.
 * Cuts pass through can_spare, which reads the position counts in NPS, so those counts must be
 * current.
 */
#include "col/scholarships.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "base/attrib.h"
#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"
#include "base/menus.h"
#include "base/playergen.h"
#include "base/rnd.h"
#include "base/roster.h"
#include "football/aicoach.h"
#include "football/col/records.h"
#include "standings.h"

// Position groups:  QB  backs/ends  line  secondary  linebackers  front  kickers
const short nucrank[NUCRANK] = {4, 8, 4, 5, 4, 5, 1};
// Places per team in each group; rankstart multiplies them by the number of teams it counts to
// size the ptrank lists.
const short nstartteam[NUCRANK] = {1, 5, 5, 4, 3, 4, 2};
// Each row is sorted highest first and uses only its first 3 * nucrank[k] places, at most 24.
float ucrank[NUCRANK][61];
// Points into ptrank_store, so it is usable only after rankstart and must be set again whenever
// the store is resized.
float* ptrank[NUCRANK];
short nptrank[NUCRANK];
// While nonzero, rankdraft returns at once; clear it whenever rosters or ratings have changed and
// a new ranking is needed.
short rankeddraft;

namespace {

// All three marks lie in the low four bits of red, which checkstart wipes before a new round of
// marking.
constexpr byte MARK_EARLY = 0x02, MARK_TRANSFER = 0x04, MARK_OFFER = 0x08;
constexpr short EXPECTS_TIME = 8;   // ptp bit: the player expects playing time
constexpr float UNFILLED = -100.0f; // a place of a ranked list no player reached

std::vector<float> ptrank_store[NUCRANK];

// Prospect values worked out once while nothing a value depends on can change (spring practice
// after the camps).
struct Memo {
    // False until getr has worked the player out; the memo is indexed by player number.
    bool known;
    int group;
    float value;
};
std::vector<Memo> memo;
bool memo_on = false;

// A rating at position q from both kinds as stored (stored_both), normalised as the stored
// ratings are; with own >= 0 it is also stored as PLAYERS[own]'s rating at that level.
float rating(const short s[2], int q, int level, int own) {
    const short a = s[0], d = s[1];
    if (own >= 0) {
        pranks[own][level - 1][0] = a;
        pranks[own][level - 1][1] = d;
    }
    const float* n = NORMS[q][level - 1];
    // The two shorts are added as int, so the sum cannot overflow; stored values of 5000 and 5000
    // give 1.0 before the shift and scale.
    return ((a + d) * 0.0001f - n[0]) * n[1];
}

// The statistics rating at his own position, stored as well.
float stat_rating(int p) {
    const pltype& pl = PLAYERS[p];
    const short a = to_stored(baseprank(&pl, 1, 1));
    const short d = to_stored(baseprank(&pl, 1, 2));
    pranks[p][0][0] = a;
    pranks[p][0][1] = d;
    const float* n = NORMS[pl.pos][0];
    return ((a + d) * 0.0001f - n[0]) * n[1];
}

// Position group of the prospect tables.
int group_of(int pos) {
    // Indexed by position: 0 is group 0, 1-4 group 1, 5-7 group 2, and so on; a position outside
    // the table falls back to group 0.
    static const int G[NPOS] = {0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    return pos >= 0 && pos < NPOS ? G[pos] : 0;
}

// Positions a player of position pos can be rated at; empty (first > last) for no position.
void alternatives(int pos, int& first, int& last) {
    if (pos < 0 || pos >= NPOS) {
        first = 1, last = 0;
    } else if (pos >= POS_TB && pos <= POS_OT) {
        first = POS_TB, last = POS_OT;
    } else if (pos >= POS_SF && pos <= POS_DE) {
        first = POS_SF, last = POS_DE;
    } else {
        first = last = pos;
    }
}

bool scholar(const pltype& pl) { return (pl.red & RED_SCHOLAR) != 0; }

// Still has a year to play: healthy enough, and under 22 or 22 with the redshirt year behind.
bool eligible(const pltype& pl) {
    return pl.health != 255 && (pl.age < 22 || (pl.age == 22 && (pl.red & RED_USED) != 0));
}

// Insert v into the list of n values (highest first) kept to at most cap, below equal values.
void insert_desc(float* list, int& n, int cap, float v) {
    // Finds the first value smaller than v, which is what puts v below its equals.
    const int i = static_cast<int>(std::upper_bound(list, list + n, v, std::greater<float>()) - list);
    if (i >= cap) return;
    // A full list loses its last value: with cap 3 and 9, 7, 5, inserting 8 gives i = 1 and end =
    // 2, so 7 moves down over 5 and the list becomes 9, 8, 7.
    const int end = n < cap ? n : cap - 1;
    std::copy_backward(list + i, list + end, list + end + 1);
    list[i] = v;
    if (n < cap) n++;
}

bool over_need(int t, int pos) { return NPS[t][pos] > NNEED[pos]; }

bool savegrad_exists() {
    if (std::FILE* f = std::fopen("savegrad", "r")) {
        std::fclose(f);
        return true;
    }
    return false;
}

// Whether the graduates file is kept, looked up at the first cut that needs to know.
struct Savegrad {
    // -1 means not looked up yet. Each cutting run has its own Savegrad, so a file created or
    // removed between runs is noticed.
    int known = -1;
    bool on() {
        if (known < 0) known = savegrad_exists() ? 1 : 0;
        return known == 1;
    }
};

// A cut that leaves the player's last words in the graduates file when it is kept.
void cut_with_record(int t, int slot, Savegrad& savegrad) {
    // The record must be written first, because the slot no longer leads to this player once he is
    // cut.
    if (savegrad.on()) foutgrad(TEAMS[t].roster[slot], t);
    cutplr(t, slot);
}

// The user's cut screen.
void user_cuts(int t, int max) {
    tmtype& tm = TEAMS[t];
    // A max of 0 or less means no limit: the menu then stays open until the user leaves it.
    if (max > 0 && tm.roster[0] <= max) return;
    plsort(t);
    Savegrad savegrad;
    int ii = 1, mm = 1;
    char title[100];
    do {
        if (max > 0 && tm.roster[0] > max)
            std::snprintf(title, sizeof title, "%s: select players to cut (max %d cuts left)", tm.name,
                          tm.roster[0] - max);
        else
            std::snprintf(title, sizeof title, "%s: select players to cut", tm.name);
        const int h = menu2(LT_ROSTER, t, title, 1, &ii, &mm);
        if (h <= 1) break;
        const int slot = h - 1;
        if (slot > tm.roster[0]) continue;
        const pltype& pl = PLAYERS[tm.roster[slot]];
        // Under a limit only positions above NNEED may lose a player; without one, can_spare's
        // lower floor is the only position test.
        if ((max > 0 && !over_need(t, pl.pos)) || !can_spare(t, slot)) {
            con_clear();
            con_print("You need to keep him.\n\n");
            getevent();
        } else if (scholar(pl)) {
            con_clear();
            con_print("Cannot cut scholarship players.\n\n");
            getevent();
        } else {
            cut_with_record(t, slot, savegrad);
        }
    } while (max <= 0 || tm.roster[0] > max);
    con_clear();
    getstrs(t, 3);
}

// The computer's cuts.
void computer_cuts(int t, int max) {
    tmtype& tm = TEAMS[t];
    // Taken before the cuts, yet still right when the limit below uses it: on that path only
    // walk-ons are cut, and they hold no scholarship.
    const int s = getschol(t);
    autopos(t);
    cplsort(t, 3);
    Savegrad savegrad;
    // the walk-ons with no future here
    for (int slot = tm.roster[0]; slot >= 1; slot--) {
        const int p = tm.roster[slot];
        const pltype& pl = PLAYERS[p];
        // Slots are walked from the last to the first, so a cut does not make the loop skip anyone
        // still to be looked at.
        if (scholar(pl) || prank(p, 3) >= 0.3f) continue;
        if (max != 0 && !over_need(t, pl.pos)) continue;
        if (can_spare(t, slot)) cut_with_record(t, slot, savegrad);
    }
    // Here max only chooses the branch; the computer's roster limit is worked out from its free
    // scholarships.
    if (max == 0) {
        // thin out a crowded position, scholarship or not
        for (int u = 0; u < NPOS; u++)
            for (int slot = tm.roster[0]; slot >= 1 && over_need(t, u); slot--) {
                const int p = tm.roster[slot];
                // over_need is tested again before each slot, so the thinning stops as soon as the
                // position is down to NNEED.
                if (PLAYERS[p].pos != u || prank(p, 3) >= 0.4f) continue;
                if (can_spare(t, slot)) cut_with_record(t, slot, savegrad);
            }
    } else {
        // make room for the recruits
        const int limit = std::min(65 - s, 54);
        // The limit leaves room for the free scholarships under 65 players, and is never above 54:
        // 5 free give 54, 20 free give 45. Walk-ons rated under 0.5 go first, those under 0.7 only
        // if the roster is still too big.
        for (float bound : {0.5f, 0.7f}) {
            if (tm.roster[0] <= limit) break;
            for (int slot = tm.roster[0]; slot >= 1 && tm.roster[0] > limit; slot--) {
                const int p = tm.roster[slot];
                const pltype& pl = PLAYERS[p];
                if (scholar(pl) || !over_need(t, pl.pos) || prank(p, 3) >= bound) continue;
                if (can_spare(t, slot)) cut_with_record(t, slot, savegrad);
            }
        }
    }
    getstrs(t, 3);
}

}  // namespace

int can_spare(int t, int slot) {
    const tmtype& tm = TEAMS[t];
    if (slot < 1 || slot > tm.roster[0]) return 0;
    const int pos = PLAYERS[tm.roster[slot]].pos;
    if (pos < 0 || pos >= NPOS) return 1;
    // Strictly greater, so after the cut the position still has at least PSNEED players.
    return NPS[t][pos] > PSNEED[pos] ? 1 : 0;
}

namespace {

// Does pl take up one of his team's scholarships?
bool holds_scholarship(const pltype& pl) {
    // The marks and the age free a place only while SWEEK is 0. Then a 22-year-old without
    // RED_USED no longer counts, while one with it still does.
    if (!scholar(pl)) return false;
    // between seasons a place is freed by everyone who will not be back
    return !(SWEEK == 0 && ((pl.red & (MARK_EARLY | MARK_TRANSFER)) != 0 ||
                            !(pl.age < 22 || (pl.age == 22 && (pl.red & RED_USED) != 0))));
}

int scholarship_limit(const tmtype& tm) { return (tm.cheat & 0x80) ? 38 : 50; }

}  // namespace

short getschol(int t) {
    const tmtype& tm = TEAMS[t];
    int held = 0;
    for (int i = 1; i <= tm.roster[0]; i++) held += holds_scholarship(PLAYERS[tm.roster[i]]) ? 1 : 0;
    // Clamped because a team can hold more than its limit: 45 held against a limit of 38 gives 0,
    // not -7.
    return static_cast<short>(std::max(0, scholarship_limit(tm) - held));
}

float getr(int p, int* k) {
    // A memo hit also skips storing the player's ratings in pranks and offering them to the rating
    // cache, so the memo may be on only while ratings stand still.
    if (memo_on && p >= 0 && static_cast<size_t>(p) < memo.size() && memo[static_cast<size_t>(p)].known) {
        if (k) *k = memo[static_cast<size_t>(p)].group;
        return memo[static_cast<size_t>(p)].value;
    }
    pltype& pl = PLAYERS[p];
    float b;
    // b is the weight of the season's statistics. It is 1 in week 0, then grows from about 0.56 in
    // week 4 to 1 from week 8 on, and is 0 after week 18.
    if (SWEEK == 0)
        b = 1.0f;
    else if (SWEEK > 18)
        b = 0.0f;
    else
        b = std::min(1.0f, std::max(0.0f, 2.5f * SWEEK / 18.0f));
    int first, last;
    alternatives(pl.pos, first, last);
    // Without a valid position there is nothing to rate; the caller gets group 0 and a value below
    // any real one, and the memo is left alone.
    if (first > last) {
        rnkplr(p, -1);
        if (k) *k = 0;
        return UNFILLED;
    }
    const byte own = pl.pos;
    float best_value = UNFILLED;
    int best_pos = own;
    // what the ratings read is the same at every position
    float now[8], peak[8];
    rating_attribs(&pl, 2, now);
    rating_attribs(&pl, 3, peak);
    short now_at[16][2], peak_at[16][2];
    stored_both(first, last, now, now_at);
    stored_both(first, last, peak, peak_at);
    rate_cache_offer(p, first, last, now_at);  // the transfer check reads the same ratings
    for (int q = first; q <= last; q++) {
        const float c = rating(now_at[q], q, 2, q == own ? p : -1), u = rating(peak_at[q], q, 3, q == own ? p : -1);
        // A level 3 rating below the level 2 one pulls the value down: 0.8 and 0.5 give 0.48 +
        // 0.20 = 0.68. A higher one adds nothing.
        const float g = u < c ? 0.6f * c + 0.4f * u : c;
        const float h = q == own ? stat_rating(p) : 0.0f;
        // Statistics can only help: with b = 1 and g = 0.6, h = 0.8 gives 0.84, while h = 0.5 is
        // replaced by g and gives 0.78.
        const float m = h > g ? g + 0.3f * b * h : g + 0.3f * b * g;
        // Strictly greater, so of equal positions the lowest wins. The group returned follows this
        // position, which need not be his own.
        if (m > best_value) {
            best_value = m;
            best_pos = q;
        }
    }
    if (k) *k = group_of(best_pos);
    if (memo_on && p >= 0 && static_cast<size_t>(p) < memo.size())
        memo[static_cast<size_t>(p)] = {true, group_of(best_pos), best_value};
    return best_value;
}

void getr_memo(int on) {
    // Switching on or off both discard every stored value, so switching on again starts afresh.
    memo_on = on != 0;
    memo.assign(on ? static_cast<size_t>(NPLAYERS) : 0, Memo{});
}

void rankdraft(int aged) {
    if (rankeddraft) return;
    rankeddraft = 1;
    int n[NUCRANK] = {};
    for (auto& row : ucrank)
        for (float& v : row) v = UNFILLED;
    for (int t = 0; t < NTEAMS; t++) {
        const tmtype& tm = TEAMS[t];
        for (int i = 1; i <= tm.roster[0]; i++) {
            const int p = tm.roster[i];
            // With aged = 1, players of 19 and under are left out and those of 20 and over are
            // ranked.
            if (PLAYERS[p].age <= 18 + aged) continue;
            int k = 0;
            const float r = getr(p, &k);
            insert_desc(ucrank[k], n[k], 3 * nucrank[k], r);
        }
    }
}

void rankstart() {
    int nt = 0;
    for (int t = 0; t < NTEAMS; t++) nt += packed_ones(TEAMS[t].level) == 3;
    int n[NUCRANK] = {};
    for (int k = 0; k < NUCRANK; k++) {
        nptrank[k] = static_cast<short>(nt * nstartteam[k]);
        // The list takes at most nptrank[k] + 1 values, so the last of the two extra places always
        // stays UNFILLED.
        ptrank_store[k].assign(static_cast<size_t>(nptrank[k] + 2), UNFILLED);
        ptrank[k] = ptrank_store[k].data();
    }
    for (int t = 0; t < NTEAMS; t++) {
        const tmtype& tm = TEAMS[t];
        for (int i = 1; i <= tm.roster[0]; i++) {
            int k = 0;
            const float r = getr(tm.roster[i], &k);
            insert_desc(ptrank[k], n[k], nptrank[k] + 1, r);
        }
    }
}

void tcuts(int t, int max) {
    if (GM[t] != 0)
        user_cuts(t, max);
    else
        computer_cuts(t, max);
}

void aischol(int t) {
    tmtype& tm = TEAMS[t];
    // the free scholarships, kept up to date as they are given (a walk-on cut held none)
    int spare = getschol(t);
    // Offers are settled in roster order, so when scholarships run short the earlier slots get
    // them.
    int slot = 1;
    while (slot <= tm.roster[0]) {
        const int p = tm.roster[slot];
        pltype& pl = PLAYERS[p];
        if ((pl.red & MARK_OFFER) == 0 || scholar(pl)) {
            slot++;
        } else if (spare > 0 && prank(p, 3) >= 0.35f) {
            pl.red = static_cast<byte>((pl.red & ~MARK_OFFER) | RED_SCHOLAR);
            // In week 0 a player marked to leave takes up no place, so awarding him one must not
            // lower the count.
            if (holds_scholarship(pl)) spare--;
            slot++;
        } else if (can_spare(t, slot)) {
            // slot stays put, because the next player to look at now stands in it.
            cutplr(t, slot);
        } else {
            pl.red = static_cast<byte>(pl.red & ~MARK_OFFER);  // needed at his position: stays a walk-on
            slot++;
        }
    }
}

void hschol(int t) {
    tmtype& tm = TEAMS[t];
    // AVAIL[0] is the count and the player numbers follow from index 1, in the order the menu
    // shows them.
    AVAIL[0] = 0;
    for (int i = 1; i <= tm.roster[0]; i++) {
        const pltype& pl = PLAYERS[tm.roster[i]];
        if ((pl.red & MARK_OFFER) && !scholar(pl)) AVAIL[++AVAIL[0]] = static_cast<short>(tm.roster[i]);
    }
    char title[120];
    std::snprintf(title, sizeof title, "%s: select players to award scholarships.  Others will be cut",
                  tm.name);
    int ii = 1, mm = 1;
    // The free places are counted anew after each award, so the menu closes once the last one is
    // given.
    while (getschol(t) > 0 && AVAIL[0] > 0) {
        const int h = menu2(LT_AVAIL, -1, title, 1, &ii, &mm);
        if (h <= 1 || h - 1 > AVAIL[0]) break;
        const int i = h - 1;
        pltype& pl = PLAYERS[AVAIL[i]];
        pl.red = static_cast<byte>((pl.red & ~MARK_OFFER) | RED_SCHOLAR);
        for (int j = i; j < AVAIL[0]; j++) AVAIL[j] = AVAIL[j + 1];
        AVAIL[0]--;
    }
    // Whoever still carries the offer was not chosen: he is cut, or loses only the mark when his
    // position cannot spare him.
    for (int slot = tm.roster[0]; slot >= 1; slot--) {
        pltype& pl = PLAYERS[tm.roster[slot]];
        if ((pl.red & MARK_OFFER) == 0 || scholar(pl)) continue;
        if (can_spare(t, slot))
            cutplr(t, slot);
        else
            pl.red = static_cast<byte>(pl.red & ~MARK_OFFER);
    }
}

void fill() {
    SWEEK = 195;
    int last = 0;
    // Each call's result is handed to the next team's call, so the teams must be filled in this
    // order.
    for (int t = 0; t < NTEAMS; t++) last = creplenish(t, last);
    rankeddraft = 0;
}

void checkstart() {
    for (int p = 0; p < NPLAYERS; p++)
        if (PLAYERS[p].fname >= 0) PLAYERS[p].red &= 0xf0;
    for (int t = 0; t < NTEAMS; t++) {
        const tmtype& tm = TEAMS[t];
        // A third of the team's games, rounded down: 11 games give 3.
        const int g = (tm.rec[0][0] + tm.rec[0][1] + tm.rec[0][2]) / 3;
        for (int i = 1; i <= tm.roster[0]; i++) {
            pltype& pl = PLAYERS[tm.roster[i]];
            if (!eligible(pl) || scholar(pl)) continue;
            const float share = 0.9f + 0.01f * (R() % 21);
            // He needs roughly five pt1 for each pt2, with share varying this by up to a tenth:
            // pt2 = 6 asks for 27 to 33.
            if (pl.pt1 >= share * 5 * pl.pt2 && pl.pt2 >= g) pl.red |= MARK_OFFER;
        }
    }
}

void settrans() {
    // Must come first: it clears the low bits of red and would wipe the early and transfer marks
    // set below.
    checkstart();
    rankeddraft = 0;
    rankdraft(1);
    for (int t = 0; t < NTEAMS; t++) {
        const tmtype& tm = TEAMS[t];
        for (int i = 1; i <= tm.roster[0]; i++) {
            const int p = tm.roster[i];
            pltype& pl = PLAYERS[p];
            if (!eligible(pl)) continue;
            if (pl.age == 21 || pl.age == 22) {
                int k = 0;
                const float e = getr(p, &k);
                const short lv = pl.hist[0].lv;
                float f = 1.0f;
                // f says how far down the group's list a player may stand and still leave early,
                // so a larger f means a lower bar. Values of lv above 253 are not read as bits.
                if (lv <= 253 && (lv & (0x04 | 0x08 | 0x10)))
                    f = 3.0f;
                else if (lv <= 253 && (lv & 0x01))
                    f = 1.5f;
                // Being 21 raises the bar: 3.0 becomes 2.001 with RED_USED and 2.499 without.
                if (pl.age == 21) f *= (pl.red & RED_USED) ? 0.667f : 0.833f;
                const int n = nucrank[k];
                const float* U = ucrank[k];
                const float B = U[3 * n - 1];
                float A, G;
                // A is the value at which leaving is certain and G the one below which it is ruled
                // out. At f = 3 both are the last ranked value, so there is no chance involved.
                if (f >= 3.0f) {
                    A = G = B;
                } else if (f > 2.0f) {
                    // For n = 4 and f = 2.499 the index is 9, the tenth best; G then lies about
                    // halfway from there down to B, since a full step of n places would run past
                    // the list.
                    A = U[static_cast<int>(n * f - 0.5f)];
                    G = A - (A - B) * (3.0f - f);
                } else {
                    // For n = 4 and f = 1 the indexes are 3 and 7: the fourth best or better
                    // leaves, below the eighth stays.
                    A = U[static_cast<int>(n * f - 0.5f)];
                    G = U[static_cast<int>(n * (f + 1.0f) - 0.5f)];
                }
                // The draw sets the bar evenly between G and A, so the closer his value is to A,
                // the likelier he leaves.
                if (e >= B && e >= G + 0.01f * (R() % 101) * (A - G)) pl.red |= MARK_EARLY;
            }
            // With pt2 = 10 he must have fewer than 80 pt1; with pt2 = 0 the test fails, so he is
            // not marked.
            if (pl.pt1 < 8 * pl.pt2 && (pl.red & MARK_EARLY) == 0 &&
                ((pl.ptp & 7) == 4 || (pl.ptp & EXPECTS_TIME)))
                pl.red |= MARK_TRANSFER;
        }
    }
    // Cleared only after every team has been tested, since the transfer test above reads this bit.
    for (int p = 0; p < NPLAYERS; p++) PLAYERS[p].ptp &= ~EXPECTS_TIME;
}

void setstrans() {
    std::vector<float> v, by_slot;
    for (int t = 0; t < NTEAMS; t++) {
        const tmtype& tm = TEAMS[t];
        // An empty roster has no weakest player to set the bar by, so it must be skipped.
        if (tm.roster[0] == 0) continue;
        by_slot.clear();
        for (int i = 1; i <= tm.roster[0]; i++) by_slot.push_back(talent(&PLAYERS[tm.roster[i]], 2, nullptr, 0));
        // the 17th best talent; a short roster sets the bar at its weakest player
        v = by_slot;
        float tau;
        if (v.size() >= 17) {
            // This reorders v, which is why by_slot keeps its own copy in roster order for the
            // loop below.
            std::nth_element(v.begin(), v.begin() + 16, v.end(), std::greater<float>());
            tau = v[16];
        } else {
            tau = *std::min_element(v.begin(), v.end());
        }
        for (int i = 1; i <= tm.roster[0]; i++) {
            pltype& pl = PLAYERS[tm.roster[i]];
            if (!eligible(pl) || scholar(pl)) continue;
            const float g = by_slot[static_cast<size_t>(i - 1)];  // nothing his talent reads has changed
            // The second test lets a talent above 0.85 through whatever the team's bar, and one
            // between 0.75 and 0.85 by chance. On a roster under 17 the first test already passes
            // every eligible walk-on.
            if (g >= tau || g > 0.75f + 0.001f * (R() % 101)) pl.red |= MARK_OFFER;
        }
    }
}
