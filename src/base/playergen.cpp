#include "base/playergen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/attrib.h"
#include "base/console.h"
#include "base/entry.h"
#include "base/globals.h"
#include "base/rnd.h"
#include "base/roster.h"

namespace {

// round(f * a) for a base attribute, kept inside a byte.
byte scaled(int a, double f) {
    // Adding 0.5 before the cast rounds to nearest: 101 * 0.75 = 75.75 gives 76, not 75.
    int v = static_cast<int>(a * f + 0.5);
    if (v < 0) v = 0;
    if (v > 255) v = 255;
    return static_cast<byte>(v);
}

// Integer division keeps the larger part: for 7, quarter_off gives 6 and half_off gives 4.
byte quarter_off(byte y) { return static_cast<byte>(y - y / 4); }
byte half_off(byte y) { return static_cast<byte>(y - y / 2); }

// A set of position codes as bits, made when the program is compiled.
consteval unsigned set_of(std::initializer_list<int> set) {
    unsigned bits = 0;
    for (int s : set) bits |= 1u << s;
    return bits;
}

bool among(int pos, unsigned set) { return pos >= 0 && pos < 32 && (set >> pos & 1u) != 0; }

// The free slot for a new player: slot `last` when free, else the next free one after it.
// When the search runs off the end it goes on from slot 0 below the hint, so a free slot
// that lies behind the hint is still found; only a league with no free slot at all fails.
int free_slot(int last) {
    if (last < 0) last = 0;
    for (int s = last; s < NPLAYERS; s++)
        if (PLAYERS[s].fname == -1) return s;
    for (int s = 0; s < last && s < NPLAYERS; s++)
        if (PLAYERS[s].fname == -1) return s;
    con_print("Error in randomplr\n");
    endprog();
}

// Development values: what a position rarely needs starts further from fully developed.
void shape_development(pltype& p) {
    const int pos = p.pos;
    byte* y = p.yattrib;
    if (pos == POS_PK || pos == POS_PN) {
        y[1] = half_off(y[1]);
        y[3] = half_off(y[3]);
        y[5] = half_off(y[5]);
        return;
    }
    if (pos == POS_QB || (pos >= POS_WR && pos <= POS_OT)) y[2] = quarter_off(y[2]);
    if (among(pos, set_of({POS_TB, POS_FB, POS_ILB, POS_OLB})))
        y[3] = quarter_off(y[3]);
    else if (among(pos, set_of({POS_C, POS_OG, POS_OT, POS_DT, POS_DE})))
        y[3] = half_off(y[3]);
    if (among(pos, set_of({POS_TB, POS_FB, POS_ILB, POS_OLB}))) {
        y[4] = quarter_off(y[4]);
        y[5] = quarter_off(y[5]);
    } else if (among(pos, set_of({POS_WR, POS_SF, POS_CB}))) {
        y[4] = half_off(y[4]);
        y[5] = half_off(y[5]);
    }
    if (pos == POS_QB) y[5] = half_off(y[5]);
}

// Base attributes: linemen are slow, receivers and backs light, and so on.
void shape_attributes(pltype& p) {
    const int pos = p.pos;
    byte* a = p.attrib;
    if (among(pos, set_of({POS_FB, POS_TE, POS_ILB, POS_OLB})))
        a[0] = scaled(a[0], 0.75);
    else if (among(pos, set_of({POS_C, POS_OG, POS_OT, POS_DT, POS_DE})))
        a[0] = static_cast<byte>(a[0] / 2);

    if (among(pos, set_of({POS_QB, POS_FB, POS_TE, POS_ILB, POS_OLB})))
        a[1] = scaled(a[1], 0.75);
    else if (among(pos, set_of({POS_TB, POS_WR, POS_SF, POS_CB})))
        a[1] = static_cast<byte>(a[1] / 2);

    if (among(pos, set_of({POS_WR, POS_TE, POS_CB})))
        a[2] = scaled(a[2], 0.75);
    else if (among(pos, set_of({POS_C, POS_OG, POS_OT})))
        a[2] = static_cast<byte>(a[2] / 2);

    if (among(pos, set_of({POS_TB, POS_FB, POS_ILB, POS_OLB})))
        a[3] = scaled(a[3], 0.75);
    else if (among(pos, set_of({POS_C, POS_OG, POS_OT, POS_DT, POS_DE})))
        a[3] = static_cast<byte>(a[3] / 2);

    if (among(pos, set_of({POS_FB, POS_TE, POS_SF, POS_ILB, POS_OLB}))) {
        a[4] = scaled(a[4], 0.75);
        a[5] = scaled(a[4], 0.75);  // from the new pass-blocking value, not its own
    } else if (among(pos, set_of({POS_TB, POS_WR, POS_CB}))) {
        a[4] = static_cast<byte>(a[4] / 2);
        a[5] = static_cast<byte>(a[5] / 2);
    } else if (pos == POS_QB) {
        a[5] = static_cast<byte>(a[5] / 2);
    }

    const int sum = a[0] + a[1];
    if (sum > 150) {
        const double f = 150.0 / sum;
        a[0] = scaled(a[0], f);
        a[1] = scaled(a[1], f);
    }
}

// Place 0 of the roster holds the count, so it is raised first and then used as the index. Callers
// append only while the count is at most 64, which makes 65 the last place used in roster[66].
void append(int t, int slot) {
    tmtype& tm = TEAMS[t];
    tm.roster[++tm.roster[0]] = static_cast<ushort>(slot);
    NPS[t][PLAYERS[slot].pos]++;
}

// The positions a player could be moved to: the skill and line positions for an offensive
// player other than a quarterback, the defensive positions for a defender, else his own.
void alt_range(int pos, int& first, int& last) {
    // Both range tests rely on the order of the Pos codes: TB to OT and SF to DE must stay
    // contiguous.
    if (pos >= POS_TB && pos <= POS_OT) {
        first = POS_TB;
        last = POS_OT;
    } else if (pos >= POS_SF && pos <= POS_DE) {
        first = POS_SF;
        last = POS_DE;
    } else {
        first = last = pos;
    }
}

// A walk-on candidate waiting in the pool of creplenish.
struct Candidate {
    pltype rec;
    float at[16];  // normalised peak rating at each position, -100 where he cannot play
    float best;
};

// randomplr without the ratings: for a slot whose record is replaced before anything reads them.
// record false: only the slot and the draws, for a slot whose whole record the caller replaces.
int new_player(int pos, int last, bool record = true);

}  // namespace

namespace {

// Every draw's base attribute worked out once: most base attributes are low, a few high.
const struct BaseTable {
    byte v[10001];
    BaseTable() {
        for (int k = 0; k <= 10000; k++)
            v[k] = static_cast<byte>(101.0f * std::pow(static_cast<float>(k) / 10000.0f, 2.5f));
    }
} BASE_TABLE;

}  // namespace

byte base_attribute(int a) { return BASE_TABLE.v[a < 0 ? 0 : (a > 10000 ? 10000 : a)]; }

int randomplr(int pos, int last) {
    const int slot = new_player(pos, last);
    if (slot < NPLAYERS) rnkplr(slot, 1);
    return slot;
}

namespace {

int new_player(int pos, int last, bool record) {
    const int slot = last >= NPLAYERS ? last : free_slot(last);
    pltype& p = PLAYERS[slot];
    std::memset(&p, 0, sizeof p);

    int f;
    do {
        f = R() % 23;
    } while (R() % 20 >= FNAME[f]);
    p.fname = static_cast<short>(f);
    const int surname = R();
    const char* sn = NNAMES > 0 ? NAMES[surname % NNAMES] : "";
    if (record) {
        // "I.Surname", the surname cut to 10 letters (the record is zeroed: the end is there)
        p.name[0] = static_cast<char>('A' + f);
        p.name[1] = '.';
        for (int k = 0; k < 10 && sn[k]; k++) p.name[2 + k] = sn[k];
    }

    p.pos = static_cast<byte>(pos);
    p.award = p.inj2 = p.health = p.spec = p.red = 0;
    p.ptp = 0;

    int age;
    if (YEAR == 0) {
        age = 18 + R() % 3;
        if (R() % 2 == 1) {
            age++;
            p.red = RED_USED;
        }
    } else if (R() % 10 == 0) {
        age = 19 + R() % 2;
    } else {
        age = 18;
    }
    p.age = static_cast<byte>(age);

    p.attrn1 = static_cast<byte>(R() % 101);
    p.attrn2 = 0;

    const int spread = R() % 201 - 100;
    const int c0 =
        static_cast<int>(spread * 0.25 + (age - 18) * ((p.attrn1 - 50) * 0.16 + 16) + 0.5) + 47;
    int c = c0;
    if (c0 < 0)
        c = 0;
    else if (c0 > 150)
        c = std::min(c0 / 2 + 75, 189);

    for (int k = 0; k < 5; k++) p.hist[k].lv = 255;
    p.hist[5].lv = 0;

    for (int j = 0; j < NATTR; j++) {
        const int a = R() % 10001;
        if (record) p.attrib[j] = base_attribute(a);
        p.yattrib[j] = static_cast<byte>(c + R() % 67);
    }
    if (!record) return slot;
    shape_development(p);
    shape_attributes(p);
    return slot;
}

}  // namespace

int rndplr(int pos, int last) {
    const int p = new_player(pos, last);  // rated once he is final, below
    if (YEAR == 0) {
        // A new league keeps the better of two draws, by peak rating in both kinds.
        const int q = randomplr(pos, NPLAYERS);
        const pltype* a = &PLAYERS[p];
        const pltype* b = &PLAYERS[q];
        const float ra = baseprank(a, 3, 2) + baseprank(a, 3, 1);
        const float rb = baseprank(b, 3, 2) + baseprank(b, 3, 1);
        if (rb > ra) PLAYERS[p] = PLAYERS[q];
    }
    rnkplr(p, 1);
    return p;
}

int dotrim(int t, int all, int last) {
    tmtype& tm = TEAMS[t];
    for (int i = 0; i < NPOS; i++) {
        while (NPS[t][i] > PSWANT[i]) {
            int weakest = 0;
            int low = 0;
            for (int k = 1; k <= tm.roster[0]; k++) {
                const int p = tm.roster[k];
                if (PLAYERS[p].pos != i) continue;
                const int v = pranks[p][2][0] + pranks[p][2][1];
                // Roster places start at 1, so 0 can mean that none has been found yet. On equal
                // ratings the earlier place is cut.
                if (weakest == 0 || v < low) {
                    weakest = k;
                    low = v;
                }
            }
            if (weakest == 0) {
                // The count ran ahead of the roster: trust the roster.
                getNPS(t);
                break;
            }
            // The player number is read before cutplr changes the roster, as the hint below needs
            // it.
            const int p = tm.roster[weakest];
            cutplr(t, weakest);
            // Moves the hint back to just before the cut player's slot, so a forward search meets
            // that slot again: hint 500 and player 120 give 119.
            last = std::min(last, p > 0 ? p - 1 : 0);
            if (all == 0) return last;
        }
    }
    return last;
}

int replenish(int t, int last, int trim, int fill) {
    tmtype& tm = TEAMS[t];
    // The loops below test only the NPS counts, so these are rebuilt from the roster first.
    getNPS(t);
    if (trim == 1) last = dotrim(t, 1, last);
    for (int i = 0; i < NPOS; i++) {
        while (NPS[t][i] < PSNEED[i]) {
            // At 65 players one surplus player is cut to make room. If the count has not dropped,
            // this position stays short.
            if (tm.roster[0] > 64) last = dotrim(t, 0, last);
            if (tm.roster[0] > 64) break;  // nothing surplus to cut: the roster is full
            last = rndplr(i, last);
            append(t, last);
        }
    }
    if (fill == 1) {
        for (int i = 0; i < NPOS; i++) {
            while (NPS[t][i] < PSWANT[i] && tm.roster[0] <= 64) {
                last = rndplr(i, last);
                append(t, last);
            }
        }
        // Positions are random here, so this step may go beyond PSWANT to reach 40 players.
        while (tm.roster[0] < 40) {
            last = rndplr(R() % 16, last);
            append(t, last);
        }
    }
    plsort(t);
    return last;
}

int creplenish(int t, int last) {
    tmtype& tm = TEAMS[t];
    const int scratch = NPLAYERS;
    const int tier = packed_ones(tm.level);

    constexpr int POOL = 48;
    static Candidate cands[POOL];
    int pool[POOL];  // the candidates waiting, best first (indices into cands)
    int n = 0;

    for (int i = 0; i < NPOS; i++) {
        for (int k = 0; k < GNEED[i]; k++) {
            randomplr(i, scratch);
            pltype& c = PLAYERS[scratch];
            const float tl = talent(&c, 2, nullptr, 0);
            if (tl > 0.8f)
                for (int a = 0; a < NATTR; a++) c.attrib[a] = scaled(c.attrib[a], 0.8 / tl);
            if (tier == 1)
                for (int a = 0; a < NATTR; a++) c.attrib[a] = scaled(c.attrib[a], 0.5);
            else if (tier == 2)
                for (int a = 0; a < NATTR; a++) c.attrib[a] = scaled(c.attrib[a], 0.75);
            if (c.age > 18) c.red = RED_USED;

            Candidate cand;
            for (float& v : cand.at) v = -100.0f;
            int first, lastq;
            alt_range(c.pos, first, lastq);
            const byte own = c.pos;
            float peak[8];
            rating_attribs(&c, 3, peak);  // the same at every position
            float both[16];
            rated_both(first, lastq, peak, both);
            for (int q = first; q <= lastq; q++) {
                c.pos = static_cast<byte>(q);
                const float m = NORMS[q][2][0], s = NORMS[q][2][1];
                cand.at[q] = (both[q] - m) * s;
                if (q == first || cand.at[q] > cand.best) cand.best = cand.at[q];
            }
            c.pos = own;
            cand.rec = c;

            if (n == POOL) continue;
            int at = n;  // after every candidate rated at least as high
            while (at > 0 && cands[pool[at - 1]].best < cand.best) at--;
            for (int j = n; j > at; j--) pool[j] = pool[j - 1];
            pool[at] = n;
            cands[n] = cand;
            n++;
        }
    }

    auto take = [&](int j) {
        for (int k = j; k < n - 1; k++) pool[k] = pool[k + 1];
        n--;
    };

    // Each walk-on takes a fresh player's slot (and his draws); the record is the candidate's.
    for (int i = 0; i < NPOS; i++) {
        while (NPS[t][i] < PSNEED[i] && tm.roster[0] <= 64 && n > 0) {
            int pick = -1;
            for (int j = 0; j < n; j++)
                if (cands[pool[j]].at[i] > -99.0f && (pick < 0 || cands[pool[j]].at[i] > cands[pool[pick]].at[i]))
                    pick = j;
            if (pick < 0) break;
            last = new_player(i, last, false);
            PLAYERS[last] = cands[pool[pick]].rec;
            PLAYERS[last].pos = static_cast<byte>(i);
            rnkplr(last, 1);
            append(t, last);
            take(pick);
        }
    }
    while (n > 0 && tm.roster[0] <= 64) {
        last = new_player(0, last, false);
        PLAYERS[last] = cands[pool[0]].rec;
        rnkplr(last, 1);
        append(t, last);
        take(0);
    }
    plsort(t);
    return last;
}

// Place 0 is the count, so 0 is free to mean absent.
int bfindpl(int team, int p) {
    const tmtype& tm = TEAMS[team];
    for (int k = 1; k <= tm.roster[0]; k++)
        if (tm.roster[k] == p) return k;
    return 0;
}

void initpstats(int p) {
    pltype& pl = PLAYERS[p];
    std::memset(pl.stats, 0, sizeof pl.stats);
    pl.pt1 = pl.pt2 = 0;
    // Only the played bit is dropped; the other status bits carry over.
    pl.red &= static_cast<byte>(~RED_PLAYED);
}

void initstats() {
    PCT = 0.001f;
    for (int k = 0; k < NLEAGUES; k++) {
        for (int j = 0; j < 21; j++) {
            grecs[k][0][j].rec = -1;
            std::memset(grecs[k][0][j].str, 0, sizeof grecs[k][0][j].str);
            // The second set of records is reset only in year 5, the first on every call.
            if (YEAR == 5) {
                grecs[k][1][j].rec = -1;
                std::memset(grecs[k][1][j].str, 0, sizeof grecs[k][1][j].str);
            }
        }
    }
    // Players are reached through the rosters of the first NTEAMS teams, while team totals are
    // cleared for all TNTEAMS.
    for (int t = 0; t < NTEAMS; t++)
        for (int k = 1; k <= TEAMS[t].roster[0]; k++) initpstats(TEAMS[t].roster[k]);
    for (int t = 0; t < TNTEAMS; t++) {
        std::memset(TEAMS[t].stats, 0, sizeof TEAMS[t].stats);
        std::memset(TEAMS[t].rec, 0, sizeof TEAMS[t].rec);
    }
    for (int c = 0; c < 1000; c++) std::memset(COACHES[c].cprec, 0, sizeof COACHES[c].cprec);
}
