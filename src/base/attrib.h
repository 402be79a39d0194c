// Player attributes and ratings: effective attributes now, in a game and at a player's
// peak; development growth by training; position ratings from attributes or season
// statistics, stored per player and normalised against the league norms (NORMS); the
// training level, potential multiplier, letter grades, and the passing efficiency.
//
// Functions that take `const pltype* p` work on any player record (PLAYERS, the recruits
// of CPLAYERS, scratch copies); the intangible term only exists for the first NPLAYERS
// slots of PLAYERS. Functions that take `int p` are indices into PLAYERS (they read or
// write pranks/ppranks).
#pragma once

#include "base/globals.h"
#include "base/records.h"

// Age penalty table: round((1 - x^4 e^(4-4x)) * 225), x = age/23.5; 0 at 23 and 24.
int age_eff(int age);                      // ages past 0..100 are clamped into the table

extern short APPROX_PRANK;                 // non-zero: level-2 ratings use displayed attributes

short intangible(const pltype* p, int i, int m, int a);  // a plus the player's intangible term
short cattrib(const pltype* p, int i, int useint);       // effective attribute i now
short now_attrib(int p, int i);            // cattrib(&PLAYERS[p], i, 1) of player index p
short fattrib(const pltype* p, int i, int useint, int dy);  // effective attribute i dy years on
short pattrib(const pltype* p, int i, int useint, int fat); // game attribute with fatigue fat
short pattrib_base(const pltype* p, int i, int useint);     // pattrib's part that no game changes
void pattrib_bases(const pltype* p, int useint, short* out); // pattrib_base of attributes 0..6
float calcpeakmlt(int age, int lvl);       // potential multiplier: peak ability over ability now
float peak_mlt(int age, int lvl);          // memoised calcpeakmlt (lvl 0..25)
void upattrib(pltype* p, int a, float sf); // training growth of development value a (draws R)
float bp(int pos, int kind, const float tattr[8]);       // raw position rating from attributes
float baseprank(const pltype* p, int level, int kind);   // raw rating at level 1..3, [-3.2, 3.2]
short to_stored(float r);                                 // a rating as stored, in ten thousandths
void now_attribs(const pltype* p, float t[NATTR]);      // the attributes level-2 ratings rate
float now_rating(int pos, int kind, const float t[NATTR]);  // level-2 rating at pos from those
// rated kind 1 plus kind 2 from attributes t into out[q], every position q = first..last
void rated_both(int first, int last, const float t[NATTR], float out[16]);
// both kinds as stored (ten thousandths) into out[q][0..1], every position q = first..last
void stored_both(int first, int last, const float t[NATTR], short out[16][2]);
void rating_attribs(const pltype* p, int level, float t[8]);  // what a level-2/3 rating reads
float rated(int pos, int kind, const float t[8]);         // rating at pos from rating_attribs
void rnkplr(int p, int init);              // store all levels (and alternatives unless init<0)
void rnkplr0(int p);                       // store level 1 (season statistics) only
void rnkplr1(int p);                       // store level 2 (current ability) only
float prank(int p, int level);             // normalised rating, both kinds, level 1..3
float oprank(int p, int level);            // normalised kind-1 (passing game) part
float dprank(int p, int level);            // normalised kind-2 (running game) part
float talent(const pltype* p, int age, int* bpos, int approx);  // best rating over positions
float qtalent(int i, int age, int* bpos, int approx);  // talent of PLAYERS[i] from stored ratings
float trng(const pltype* p);               // training level: weighted mean of development values
const char* grade(float r);                // letter grade ("A+".."F"); two alternating buffers
void attnorm();                            // set the display factors ATTN[0]
float effic(int att, int comp, int inter, int td, int yds, float pct);  // passing efficiency

// What an unkept playing-time promise and an injury take off every game attribute of a player.
struct AttribCuts {
    bool half;     // a promise kept to less than 5 points a game
    bool quarter;  // a promise kept to less than 7 points a game
    bool hurt;
};
inline AttribCuts attrib_cuts(const pltype* p) {
    const bool promise = p->pt2 > 2 && (p->ptp & 7) == 4;  // a playing-time promise not kept
    return {promise && p->pt1 < 5 * p->pt2, promise && p->pt1 < 7 * p->pt2, p->health != 0};
}
// pattrib from pattrib_base's value and the player's cuts: fatigue, then the cuts.
inline short pattrib_cut(AttribCuts c, int i, int base, int fat) {
    int l = base;
    if (ATTF[i] != 0) {
        const int den = fat + ATTF[i];
        if (den > 0) l = (l * ATTF[i] + den / 2) / den;
    }
    if (c.half) l = l - l / 2;
    if (c.quarter) l = l - l / 4;
    if (c.hurt) l = l / 2;
    return static_cast<short>(l);
}
// pattrib from pattrib_base's value: fatigue, an unkept playing-time promise and an injury.
inline short pattrib_from(const pltype* p, int i, int base, int fat) {
    return pattrib_cut(attrib_cuts(p), i, base, fat);
}
