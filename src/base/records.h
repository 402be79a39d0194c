// League records: the plain structs every module shares and the saved league stores
// byte for byte. Field order, width and padding are the file format: never reorder.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "the saved league is a little-endian memory image");

using byte = std::uint8_t;
using ushort = std::uint16_t;

// Position codes.
enum Pos : int {
    POS_QB = 0, POS_TB, POS_FB, POS_WR, POS_TE, POS_C, POS_OG, POS_OT,
    POS_SF, POS_CB, POS_ILB, POS_OLB, POS_DT, POS_DE, POS_PK, POS_PN, NPOS
};
constexpr int NATTR = 8;  // Sp Wt Rs Ps PB RB In St

// Player statistics: meaning by position group (offense, defense, kickers).
using pstat = short[13];
// Team statistics: own 0..12, opponents 13..25.
using tstat = short[26];

// One season line of a player's history.
struct hstat {
    short lv;          // honours marks; above 254 marks an empty line
    short stats[11];   // first 11 elements of that season's pstat
    char team[5];      // team short name
    char pad;
};
static_assert(sizeof(hstat) == 30);

// Player record.
struct pltype {
    char name[13];     // "%c.%s"
    byte attrib[8];    // base attribute values
    byte yattrib[8];   // development values, 255 fully developed
    byte pos;          // position code 0..15
    byte age;          // 17 recruit not yet enrolled
    byte red;          // 0x80 redshirting, 0x40 played, 0x20 used redshirt, 0x10 scholarship
    byte health;       // 0 healthy, 1..254 injured, 255 out for the season
    byte inj2;         // always 0
    byte award;        // bit 0 all-star
    byte attrn1;       // development-rate trait, 50 average
    byte attrn2;       // position-change handicap
    byte spec;         // situational specialty bits
    short fname;       // initial 'A'+fname; -1 marks a free slot
    short ptp;         // playing-time promise bits
    short pt1;         // playing-time points this season
    short pt2;         // games counted for pt1
    pstat stats;       // season statistics
    pstat box;         // statistics of the game being played
    hstat hist[6];     // 0..4 last seasons (0 newest), 5 career
};
static_assert(sizeof(pltype) == 278);
static_assert(offsetof(pltype, fname) == 38);

// Red-shirt and status bits of pltype::red.
constexpr byte RED_SHIRT = 0x80, RED_PLAYED = 0x40, RED_USED = 0x20, RED_SCHOLAR = 0x10;

// Team record.
struct tmtype {
    char name[14];
    byte loc;            // bits 0..4 location code; 0x20 computer runs recruiting
    char cname[5];       // short name
    ushort roster[66];   // [0] count, then player indices sorted by position
    tstat stats;
    byte rec[2][3];      // [overall/conference][ties, wins, losses]
    byte level;          // tier | onside kick | kneel
    byte off;            // formation | risky plays | fourth-down conversion
    byte def;            // formation | low-odds field goal | two-point
    byte zone;           // coaching settings | spiking
    byte coach;          // style | reserves in blowout win | reserves in blowout loss
    byte coach2;         // second style value
    byte playfr[6][26];
    byte dplayfr[6][26];
    byte bu[5];          // bench use
    byte recrt;          // recruiting points
    byte cheat;          // bit 7 sanctions
    byte train[6];
    byte fake;           // fake punt | fake field goal | fake PAT
    byte misc;           // defensive aggression | run on fake | offensive aggression
    byte dplaywr[6][26];
    byte sides[5];
    byte sits[6][16];
    byte oldrp;
    byte playrp[6][26];
    short playbk[6][26];
    short dplaybk[6][26];
    short ret[3];        // punt returner, kickoff returners
    short key;
    short dkey1, dkey2;
    char pad[2];
    float cch;           // coaching rating
    float gm;            // talent rating
};
static_assert(sizeof(tmtype) == 1604);
static_assert(offsetof(tmtype, playbk) == 958);
static_assert(offsetof(tmtype, cch) == 1596);

// Human coach record.
struct cchtype {
    char name[40];
    float gm;            // lifetime rating
    float cch;           // lifetime coaching value
    float cgm;           // rating at the current job
    float ccch;          // coaching value at the current job
    short hist[16][4];   // {ties, wins, losses, team}; 0 current season, 15 earlier totals
    short yr;            // years coached
    short team;          // team coached now, -1 none
    char hteam[16][5];   // short name of each hist line's team
    short prec[4];       // postseason {ties, wins, losses, championships}
    short cprec[4];      // this season's postseason record
};
static_assert(sizeof(cchtype) == 284);

// One sub-division.
struct sdtype {
    char name[41];
    char pad;
    short f, l, n;
};
static_assert(sizeof(sdtype) == 48);

// One division (conference or group of independents).
struct divtype {
    char name[41];
    char pad;
    short f, l, n;       // first and last team, count
    short lv;            // tier
    short ng;            // number of sub-divisions (at least 1)
    short bowl;          // bowl tie-in number
    short rg;            // recruiting region
    sdtype* sd;          // ng sub-divisions
    bool cg;             // -1 in the file: one sub-division and a championship game
};  // not part of the saved league: it is rebuilt from the team-information file

// Schedule row, by game day 0..18.
using schedtype = short[19];
static_assert(sizeof(schedtype) == 38);

// A game of the current day.
struct daygame {
    short tm[2];
    short ts[2];
};
static_assert(sizeof(daygame) == 8);

using ist = short[2][6];      // quarter scores, overtime, total
using tbtype = short[2][26];  // the two teams' game tstat

// Records.
struct rectype {
    char name[13];
    char team[5];
    char pad[2];
    float rec;
    ushort year;
    char pad2[2];
};
static_assert(sizeof(rectype) == 28);
using recarray = rectype[16];

struct trectype {
    float rec;
    char str[32];
};
static_assert(sizeof(trectype) == 36);
using trecarray = trectype[13];

struct grectype {
    short rec;     // -1 unset
    char str[50];
};
static_assert(sizeof(grectype) == 52);
using grecarray = grectype[2][21];
static_assert(sizeof(grecarray) == 2184);

struct newstype {
    float rtg;
    char news[80];
};
static_assert(sizeof(newstype) == 84);

// Rating tables (ratings stored times 10000).
using ranktype = short[3][2];
using pranktype = short[8][2];
using cprtype = short[16];
using rftype = short[5][4];
static_assert(sizeof(rftype) == 40);

using pntype = char[11];     // one surname
using nametype = char[41];   // a long name

using tmstype = short[50][2];

// One offensive play: 13 bytes (kind, carrier/receivers, holes/routes, situation use).
using playtype = byte[13];
// One defensive play: 8 bytes.
using dplaytype = byte[8];

// One offensive package.
struct pkgtype {
    char n[31];      // name
    byte f[4];       // backfield set, receiver strength, tight ends, shotgun
    byte np;         // number of plays
    playtype* p;     // the plays, owned by the package
};

// One defensive package.
struct dpkgtype {
    char n[31];      // name
    byte f[9];       // SF CB ILB OLB DT DE counts, front, zone, blitz
    byte np;
    dplaytype* p;
};

// Packed setting bytes: hundreds part a = v/50, tens part b = (v/10)%5, ones part c = v%10.
constexpr int packed_ones(int v) { return v % 10; }
constexpr int packed_tens(int v) { return (v / 10) % 5; }
constexpr int packed_hund(int v) { return v / 50; }
constexpr int packed_hund4(int v) { return v / 50 > 4 ? 4 : v / 50; }  // 250..255 read as 4
constexpr int packed(int hund, int tens, int ones) { return hund * 50 + tens * 10 + ones; }
