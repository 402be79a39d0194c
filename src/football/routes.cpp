/*
 * Plays one receiver's route against the coverage and turns it into chances of a catch and of an
 * interception. cover settles lane and depth from the called play, then fills a CoverList with
 * weighted defenders, using szmult and zmult to fade underneath help and bring in deep help as the
 * route lengthens. Separation draws, the quarterback's ratings, pressure and the formation's past
 * throws are summed into one score, which two curves map to the chances. Calls, line-ups and
 * statistics come from globals. Adding, dropping or moving an R() draw shifts the draws that
 * follow it.
 */
#include "football/routes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/globals.h"
#include "base/rnd.h"
#include "football/gamestate.h"
#include "football/personnel.h"

// The order matters: cover tests the index itself, with 1 to 4 as the quick group, 5 to 8 the
// medium one, 9 and 10 the long one, and 2, 3, 6 and 7 as the curls.
const char* const pname[11] = {"quick", "q in",    "q curl in", "q curl out", "q out", "in",
                               "curl in", "curl out", "out",     "post",       "corner"};

namespace {

// The defenders on one receiver (1-based; [0] holds the count, dw[0] the total weight).
struct CoverList {
    short d[12];
    short ps[12];
    float dw[12];
    // Entries in use. d[0] and ps[0] are not filled, so zeroing n and dw[0] is enough to start a
    // list.
    short n;
    // Drops an entry silently when the list is full or e is outside group g, so callers may pass
    // an unchecked index from mzone; a dropped entry adds no weight either.
    void add(int g, int e, float w) {
        if (n >= 11 || e < 0 || e >= ndm[g]) return;
        n++;
        d[n] = dm[g][e][0];
        ps[n] = dm[g][e][3];
        dw[n] = w;
        dw[0] += w;
    }
};

// Whether call c puts a man defender on place st1. Calls 9 and 10 split the field: 9 plays man on
// places up to 2, 10 from 3 up, and the remaining places get zone.
bool manplace(int c, int st1) {
    if (c == 9) return st1 <= 2;
    if (c == 10) return st1 >= 3;
    return c <= 3 || c == 11 || c == 12;
}

}  // namespace

namespace {

// The separation a player's speed and intelligence are worth on a route of depth g with
// separation type z, before the draw (fixed for one player and route).
inline int sepbase(int tm, int p, int g, int z) {
    // A base of 0 also makes sepdraw skip its three draws, so a route at or behind the line gives
    // both sides no separation.
    if (g < 1) return 0;
    const short* A = att(tm, p);
    const float Sp = A[0], In = A[6];
    // Speed's and intelligence's shares by separation type 0, 1, 2 (a table: the type changes
    // from receiver to receiver).
    static constexpr float SPEED[3] = {0.75f, 0.65f, 0.5f}, BRAINS[3] = {0.25f, 0.35f, 0.5f};
    const int k = (z == 1) + 2 * (z == 2);  // any other type counts as 0
    float x = SPEED[k] * Sp + BRAINS[k] * In;
    if (k == 0) {
        // The speed bonus grows by a twentieth a yard, from 0.05 Sp at 10 yards to 0.5 Sp at 19,
        // and so meets the flat bonus that starts at 20.
        if (g >= 10 && g <= 19)
            x += Sp * (g - 9) * 0.05f;
        else if (g >= 20)
            x += 0.5f * Sp;
    }
    // Short routes leave less room to separate: 5 yards count half, 9 yards nine tenths.
    if (g <= 9) x = x * 0.1f * g;
    return static_cast<int>(x + 0.5f);
}

// The separation drawn from its base value ss (nothing to draw below 2).
inline short sepdraw(int ss) {
    if (ss > 1) {
        // Drawn into named values because the order of calls inside one expression is not fixed by
        // the language.
        const int r1 = R();
        const int r2 = R();
        const int r3 = R();
        // Lands between about half of ss and ss. For ss = 60: 30, plus 0..15, plus 0..15, so
        // 30..60, which the final two thirds turn into 20..40.
        ss = (ss + r1 % 2) / 2 + r2 % ((ss / 2 + 3) / 2) + r3 % (ss / 4 + 1);
    }
    return static_cast<short>(2 * ss / 3);
}

}  // namespace

short getsep(int tm, int p, int g, int z) { return sepdraw(sepbase(tm, p, g, z)); }

// Fades an underneath defender out as the route runs past him; the depth where that starts depends
// on position, duty and the defense's key.
float szmult(int depth, int ps, int dp) {
    if (dsit == 4 || ps == POS_CB) return 1.0f;
    if (ps == POS_SF) {
        const int key = dcalled[8];
        if (key == 2 || (key == 0 && called[5] != 11) || depth < 10) return 1.0f;
        if (depth > 18) return 0.0f;
        // 0.9 at 10 yards down to 0.1 at 18.
        return 1.0f - (depth - 9) / 10.0f;
    }
    if ((ps == POS_ILB || ps == POS_OLB) && dp >= 2) {
        if (depth < 10) return 1.0f;
        if (depth > 13) return 0.0f;
        // 0.8 at 10 yards down to 0.2 at 13; linebackers with a duty below 2 use the shallower
        // fade at the end.
        return 1.0f - (depth - 9) / 5.0f;
    }
    if (depth <= 6) return 1.0f;
    if (depth <= 11) return 1.0f - (depth - 6) / 6.0f;
    return 0.0f;
}

// The ramp r starts at 7 yards (1/6) and is full at 12; c starts at 10 (0.2) and is full at 14.
// Kind 0 is the underneath zone, which ignores depth; kinds 1 to 4 are the number of deep zone
// players.
float zmult(int depth, int z, int rt) {
    const float r = depth < 7 ? 0.0f : depth <= 11 ? (depth - 6) / 6.0f : 1.0f;
    const float c = depth < 10 ? 0.0f : depth <= 13 ? (depth - 9) / 5.0f : 1.0f;
    switch (z) {
        case 0: return ndm[2] >= 5 ? 1.35f : 0.27f * ndm[2];
        // The coin is tossed even where c is 0, so a shallow route uses up a draw here too.
        case 1: return R() % 2 == 0 ? c / 2 : c;
        case 2: return rt == 0 ? 0.75f * c : r;
        case 3: return 1.5f * r;
        default: return 2.0f * r;
    }
}

// Expects i in 0..2, since it indexes both the call's code and pattern pairs and rcvnum. Sets
// every field of out.
void cover(int tm, int i, int time, Coverage& out) {
    const int code = called[6 + 2 * i];
    short g = 1, e = 0;
    getop(tm, code, &g, &e);
    const int st1 = rcvnum[i];
    const int p = std::clamp<int>(called[7 + 2 * i], 0, 10);
    const int rcv = om[g][e][0];
    const short* RA = att(tm, rcv);
    const bool screen = called[5] == 12;

    // The lane he starts in.
    int rt;
    auto byplace = [&] { return st1 > 2 ? 1 : -1; };
    if (g == 2) {
        switch (called[1]) {
            case 3: rt = e == 1 ? -1 : 1; break;
            case 5: rt = e == 2 ? -1 : e == 3 ? 1 : byplace(); break;
            case 6: rt = e == 1 ? -1 : byplace(); break;
            default: rt = byplace(); break;
        }
    } else if (code == 42) {
        rt = 2;
    } else if (code >= 40) {
        rt = -2;
    } else if (code == 31 && SWR > 0) {
        // Codes from 31 up number the wide receivers, strong side first. With SWR = 2 and WWR = 1,
        // 31 gets lane -4, 32 lane -3 and 33 lane 4. With SWR = 0, code 31 must fall through to
        // the weak-side test.
        rt = -4;
    } else if (code > SWR + 30) {
        rt = code == SWR + 30 + WWR ? 4 : 3;
    } else {
        rt = -3;
    }

    // How deep he goes.
    int reach;
    if (HAIL) {
        // Puts the catch 1 to 8 yards beyond the goal line.
        reach = 108 - yd - R() % 8;
    } else if (screen) {
        reach = R() % 2 - 3;
    } else if (p == 0) {
        reach = R() % 4;
    } else if (p <= 8) {
        // A quick route 4..8 yards, a medium one 8..12: on third and fourth down
        // at least the line to gain.
        const int base = p <= 4 ? 4 : 8;
        reach = R() % 5 + base;
        // The stretch stops at the group's longest route: a quick route drawn at 5 becomes 7 with
        // 7 to go, but 8 with 12 to go.
        if (ko >= 3 && reach < tg) reach = std::min<int>(base + 4, tg);
    } else {
        reach = R() % 2 == 0 ? R() % 26 + 15 : R() % 11 + 15;
        // Adds at most 5 yards and does not pass the marker: a draw of 20 becomes 23 with 23 to
        // go, 25 with 30 to go.
        if (ko >= 3 && reach < tg) reach = std::min({reach + 5, static_cast<int>(tg), 40});
    }
    if (!screen) {
        if (yd + reach < 1) reach = 1 - yd;
        if (yd < 10 && reach < 0 && R() % 100 < RA[6]) reach = 0;
    }
    // Keeps the catch inside the end zone, which ends at 110, by moving it back to 105..109.
    if (yd + reach > 109) reach = 109 - yd - R() % 5;

    // The break of the route.
    // (picked by arithmetic: the pattern and the lane vary receiver to receiver)
    {
        const bool inward = (0x266 >> p) & 1;  // patterns 1, 2, 5, 6, 9 break inside
        const bool outward = p != 0 && !inward;
        // Lane 0 counts as strong side here. From lane -3 an inside break ends in -2, an outside
        // break in -4.
        const int outlane = 2 * (rt > 0) - 1;  // one lane further toward his sideline
        rt += outlane * (outward - inward);
    }
    rt = std::clamp(rt, -4, 4);
    // The lane as a fraction of the field's width, 0.06 to 0.94. It stays below 1, so f times a
    // count is a valid index.
    const float f = (rt + 4.5f) / 9.0f;

    // Who is on him.
    CoverList L;  // (filled from n = 0; only the used entries are read)
    L.n = 0;
    L.dw[0] = 0;
    const int c = dcalled[7];
    const int m = std::clamp<int>(mzone[0], 0, 11);
    bool mantype = false;
    const bool place = st1 >= 0 && st1 <= 4;
    // The man defender assigned to this place. The place check has to come first because st1
    // indexes mcover.
    auto addman = [&] {
        if (!place) return;
        const int x = mcover[st1];
        if (x < 0 || x >= ndm[2]) return;
        L.add(2, x, dm[2][x][2] < 2 ? 1.1f : 1.3f);
    };
    if (c <= 3 || c == 11 || c == 12) {
        addman();
        const int art = std::abs(rt);
        if (m == 1) {
            if (art <= 1) L.add(2, mzone[1], rt == 0 ? 0.8f : 0.5f);
        } else if (m == 2) {
            if (art <= 2) {
                const int k = rt < 0 ? 1 : rt > 0 ? 2 : 1 + R() % 2;
                L.add(2, mzone[k], art <= 1 ? 0.8f : 0.6f);
            }
        } else if (m >= 3) {
            // Lanes -4..-2 go to the first zone player, -1..1 to the second and 2..4 to the third.
            L.add(2, mzone[(rt + 4) / 3 + 1], art <= 3 ? 0.8f : 0.7f);
        }
        mantype = true;
    } else if (c == 9 || c == 10) {
        if (manplace(c, st1)) {
            addman();
            mantype = true;
        } else if (m > 0) {
            const float z = zmult(reach, 0, 0);
            if (z > 0) {
                int x;
                if (c == 9) {
                    // The zone players share the weak half: the centre lane gives 1, lane 4 with m
                    // = 2 gives int(2.78) = 2, and strong lanes clamp to 1. Call 10 does the same
                    // for the strong half.
                    const int k = static_cast<int>(m * (2 * f - 1) + 1.0f);
                    x = mzone[std::clamp(k, 1, m)];
                    if (x < 3 && ndm[2] >= 4) x = 3;
                } else {
                    const int k = static_cast<int>(2 * f * m + 1.0f);
                    x = mzone[std::clamp(k, 1, m)];
                    x = std::min(x, 2);
                }
                if (x >= 0 && x < ndm[2]) {
                    const float w = z * szmult(reach, dm[2][x][3], dm[2][x][2]);
                    if (w > 0) L.add(2, x, w);
                }
            }
        }
    } else if (c >= 4 && c <= 8) {
        const float z = zmult(reach, 0, 0);
        const int n2 = ndm[2];
        if (z > 0 && n2 > 0) {
            const int k = std::min(static_cast<int>(f * n2), n2 - 1);
            // Up to five players W2 does not exceed z and one man takes it all. With six, z is
            // 1.35 and W2 1.62, so the neighbour gets the remaining 0.27.
            const float W2 = std::min(n2 / 5.0f * z, 2 * z);
            auto sz = [&](int x) { return szmult(reach, dm[2][x][3], dm[2][x][2]); };
            if (W2 <= z || n2 < 2) {
                L.add(2, k, W2 * sz(k));
            } else {
                int nb;
                if (k == 0)
                    nb = 1;
                else if (k == n2 - 1)
                    nb = k - 1;
                else
                    nb = R() % 2 == 0 ? k - 1 : k + 1;
                L.add(2, k, z * sz(k));
                L.add(2, nb, (W2 - z) * sz(nb));
            }
        }
    }
    // A deep player doubles the receiver.
    const int n3 = ndm[3];
    if (n3 > 0 && place) {
        if (c == 11) {
            // Call 11 doubles one outside place; wrkey picks the side.
            if (wrkey > 1) {
                if (st1 == 4) L.add(3, n3 - 1, 1.5f);
            } else if (st1 == 0) {
                L.add(3, 0, 1.5f);
            }
        } else if (c == 12) {
            // Call 12 doubles two places: 0 and 1 for wrkey 0, 0 and 4 for 1 or 2, 3 and 4 for 3.
            // The inner ones need a second deep player.
            if (wrkey < 3 && st1 == 0) L.add(3, 0, 1.5f);
            if (wrkey == 0 && st1 == 1 && n3 >= 2) L.add(3, 1, 1.5f);
            if (wrkey == 3 && st1 == 3 && n3 >= 2) L.add(3, n3 - 2, 1.5f);
            if (wrkey > 0 && st1 == 4) L.add(3, n3 - 1, 1.5f);
        }
    }
    // Help from the deep zones.
    {
        const int n4 = ndm[4];
        const int art = std::abs(rt);
        if (n4 == 1) {
            const float z = zmult(reach, 1, 0);
            if (z > 0) L.add(4, 0, z);
        } else if (n4 == 2) {
            if (art <= 1) {
                const float z = zmult(reach, 2, 0);
                if (z > 0) L.add(4, rt < 0 ? 0 : rt > 0 ? 1 : (R() % 2 == 1 ? 0 : 1), z);
            } else {
                const float z = zmult(reach, 2, 1);
                if (z > 0) L.add(4, rt > 0 ? 1 : 0, z);
            }
        } else if (n4 == 3) {
            if (art <= 1) {
                const float z = zmult(reach, 3, 0);
                if (z > 0) L.add(4, 1, z);
            } else {
                const float z = zmult(reach, 3, 1);
                if (z > 0) L.add(4, rt > 0 ? 2 : 0, z);
            }
        } else if (n4 >= 4) {
            if (art >= 2) {
                const float z = zmult(reach, 4, 1);
                if (z > 0) {
                    // One player counts for at most 1, the rest goes to his inside neighbour: at
                    // 10 yards z is 1.33, split into 1 and 0.33.
                    L.add(4, rt > 0 ? 3 : 0, z > 1 ? 1.0f : z);
                    if (z > 1) L.add(4, rt > 0 ? 2 : 1, z - 1);
                }
            } else {
                const float z = zmult(reach, 4, 0);
                if (z > 0) {
                    const int first = rt < 0 ? 1 : rt > 0 ? 2 : (R() % 2 == 1 ? 1 : 2);
                    L.add(4, first, z > 1 ? 1.0f : z);
                    if (z > 1) L.add(4, 3 - first, z - 1);
                }
            }
        }
    }
    const float W0 = L.dw[0];
    // The floor keeps the division by W defined; W0 keeps the true total, so an uncovered receiver
    // can still be told apart.
    const float W = std::max(W0, 0.01f);
    // A lone man defender weighs at most 1.3, so it takes help to make the coverage heavy. The
    // type then selects the speed and intelligence shares in sepbase: 0 light man, 1 heavy, 2
    // light zone.
    const bool heavy = W > 1.3f;
    const int ctype = heavy ? 1 : 2 * !mantype;

    // The quarterback's part: depth, arm and accuracy; the receiver's hands.
    const int qb = om[2][0][0];
    const short* Q = att(tm, qb);
    // With Q[4] = 50 each yard costs 0.03, so a 10-yard route keeps 0.7 of the accuracy.
    const float df = std::clamp(1.0f - reach * (0.04f - Q[4] * 0.0002f), 0.0f, 1.0f);
    const float ga = std::max(0.5f, 1.0f - Q[4] * 0.0035f);
    const int A = static_cast<int>(Q[3] * df * 1.5f + 0.5f);
    int rq = RA[3] + 50;

    // What the defense has seen of this formation's throws.
    int adj = 0, b0 = 0;
    if (USEPP) {
        if (!FAKE && !HAIL) {
            const short* os = ostats[tm][oform];
            // At least 1, which keeps the divisors below positive before the formation's first
            // throw.
            const float N9 = std::max<short>(os[9], 1);
            const int nt = g == 1 ? os[10 + e] : os[14 + e];
            // The share of the formation's throws that went to this target. A rare target gains up
            // to 5 points, a share of 0.5 costs 8.
            const float r = (nt + 0.05f) / (N9 - 0.2f);
            if (r < 0.1f)
                b0 = 5;
            else if (r <= 0.333f)
                b0 = -static_cast<int>((r - 0.333f) * 25);
            else
                b0 = -static_cast<int>((r - 0.333f) * 50);
            float qf;
            if (p <= 4)
                qf = (os[23] + 0.125f) / (N9 - 0.8f) * 0.8f;
            else if (p <= 8)
                qf = (os[24] + 0.077f) / (N9 - 0.8f) * 1.3f;
            else
                qf = (os[25] + 0.025f) / (N9 - 0.8f) * 4.0f;
            int v;
            // The same idea for the depth group: a neglected one is worth 12 points to the
            // offense, while overuse costs three times as much per step.
            if (qf < 0.25f)
                v = -12;
            else if (qf <= 0.5f)
                v = static_cast<int>((qf - 0.5f) * 50);
            else
                v = static_cast<int>((qf - 0.5f) * 150);
            b0 -= v;
        }
        adj = static_cast<int>(15 * pp) + b0;
    }

    // Separation against every defender on him.
    float S = 0;
    int DQ = 0;
    int dp = 0;
    float bestv = -1;
    const bool cbpp = pp > 0;                     // corners (and safeties on a pass key) read
    const bool sfpp = cbpp && dcalled[8] == 2;    // ... the throws, not the pass-play mix
    const int rpos = sideplr(tm, rcv).pos;
    const int rbase = sepbase(tm, rcv, reach, ctype);  // (the receiver's, for every defender)
    for (int k = 1; k <= L.n; k++) {
        const short ds = getsep(1 - tm, L.d[k], reach, ctype);
        const short rs = sepdraw(rbase);
        int s = rs - ds;
        if (ctype == 0) {
            // (the sign of s is a coin toss: the scaled value is picked, not branched to)
            const int scaled = reach < 11 ? static_cast<int>((2 - reach / 10.0f) * s) : static_cast<int>(s / (reach / 10.0f));
            s = s > 0 ? scaled : s;
        }
        const short* DA = att(1 - tm, L.d[k]);
        if (called[5] == 11 && (L.ps[k] > 9 || (L.ps[k] == POS_SF && dcalled[8] != 2)) && rpos > 2) {
            // A defender who fails the draw against his A[6] gives up 10 to 20 more points.
            if (R() % 100 > DA[6]) s += 10 + R() % 11;
        }
        // Credit is drawn in proportion to weight, so the heaviest defender is likeliest but not
        // certain to get it; on a tie the earlier entry stays.
        const float v = (R() % 101) * L.dw[k] * 0.01f;
        const bool better = v > bestv;
        dp = better ? L.d[k] : dp;
        bestv = better ? v : bestv;
        if (L.dw[k] > 0) {
            const bool own = (cbpp & (L.ps[k] == POS_CB)) | (sfpp & (L.ps[k] == POS_SF));
            const int a = adj + own * (b0 - adj);  // b0 for them, adj for the rest
            S += (s + a) * L.dw[k];
            // Unlike S, this sum is not averaged afterwards, so each extra defender lowers the
            // chance further.
            DQ += static_cast<int>((DA[3] + 75 + ds / 2) * L.dw[k] / 1.25f + 0.5f);
        }
    }
    S = W0 > 0 ? S / W : 100.0f;
    if (L.n == 0) dp = 0;

    if ((p == 2 || p == 3 || p == 6 || p == 7) && ctype == 0 && W < 1.375f) S += 20;
    if (screen) {
        S += static_cast<int>(50 * scrn);
    } else if (reach < 0) {
        S += g == 2 ? 50 : 25;
    } else if (reach <= 3) {
        S += 20 - 5 * reach;
    } else if (reach <= 6) {
    } else if (reach <= 15) {
        // The cost of depth climbs in steepening pieces, before ga: 2 at 7 yards, 18 at 15, 38 at
        // 20, 108 at 30.
        S -= (2 * reach - 12) * ga;
    } else if (reach <= 20) {
        S -= (4 * reach - 42) * ga;
    } else {
        S -= (7 * (reach - 20) + 38) * ga;
    }
    // Less field to defend near the goal line: at yd = 95 an advantage is halved, a disadvantage
    // stays whole.
    if (yd > 80 && !screen && reach > 0 && S > 0) S = S * (110 - yd) / 30;

    static constexpr const char* WORDS[5] = {"blanketed", "well-covered", "covered", "open", "wide open"};
    // Chosen before the adjustments below, so the word describes the coverage alone.
    const char* word = WORDS[(S > -35) + (S > -15) + (S > 15) + (S > 35)];

    if (g == 2 || std::abs(om[g][e][2]) == 9) {
        // Both branches give -50 at S = -25, so the penalty has no jump.
        if (S >= -25)
            S -= 25;
        else
            S = 2 * S;
        rq -= rq / 3;
    } else if (S < 0) {
        S *= 1.5f;
    }

    // The pressure he throws under.
    float pf;
    // Negative time lowers pf and so helps the throw, down to -0.75. Positive time hurts, softened
    // by Q[6]: 100 with Q[6] = 60 gives 0.35.
    if (time < -150)
        pf = -0.75f;
    else if (time <= 0)
        pf = time * 0.005f;
    else
        pf = static_cast<int>((1 - Q[6] * 0.005f) * std::min(time, 150) + 0.5f) * 0.005f;
    const float Qv = (rq + A + S - DQ) * 0.015f - pf + 0.3f;
    const float a = 2.5f * Qv;
    // (Qv's sign is close to a coin toss: one division each, the parts picked. Both
    // denominators, 1 - a for a <= 0 and a + 1 above, are exactly 1 + |a|; and |b| = |a|.)
    const float den = 1 + std::fabs(a);
    const bool alow = a <= 0;
    const int ra = static_cast<int>(300 / den + 0.5f);
    // Runs from 250 to 850 through 550 at Qv = 0. Qv = 0.4 gives a = 1, den = 2, ra = 150 and rp =
    // 700; Qv = -0.4 gives 400.
    int rp = alow ? ra + 250 : 850 - ra;
    const float b = -2.5f * Qv;
    const bool blown = b <= 0;
    const int ib = static_cast<int>((24 + 36 * !blown) / den + 0.5f);
    // Falls as Qv rises, from 84 towards 0 through 24 at Qv = 0: Qv = 0.4 gives 12, Qv = -0.4
    // gives 84 - 30 = 54.
    int ip = (2 * blown - 1) * ib + 84 * !blown;  // ib, or 84 - ib
    ip = static_cast<int>(ip * std::sqrt(W / 1.25f) + 0.5f);
    if (W > 1.25f) {
        // Crowding beyond 1.25 costs directly as well: W = 2.5 takes 150 off the catch and adds 75
        // (man) or 40 (zone) to the interception.
        rp -= static_cast<int>((W / 1.25f - 1) * 150 + 0.5f);
        ip += static_cast<int>((W / 1.25f - 1) * (mantype ? 75 : 40) + 0.5f);
    }
    if (ILLEGALD) {
        rp = 1000;
        ip = 0;
    }
    // Nobody on him: nobody to pick the ball off either.
    if (dp == 0) ip = 0;

    out.dp = static_cast<short>(dp);
    out.gain = static_cast<short>(reach);
    out.rp = static_cast<short>(rp);
    out.ip = static_cast<short>(ip);
    out.rt = static_cast<short>(rt);
    out.nd = static_cast<short>(std::max(1, static_cast<int>(W + 0.5f)));
    out.qstr = word;
    out.st1 = static_cast<short>(st1);
    out.og = g;
    out.oe = e;
    out.rcv = static_cast<short>(rcv);
}
