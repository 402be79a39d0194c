// Names for the codes the league's tables hold as plain numbers: the columns of a player's
// statistics in each position group, the columns and halves of a team's statistics, the
// eight attributes, the kinds of offensive play, and the list types of the scrolling list
// selector. Types and constants only. (The three fields of a packed setting byte are read
// with packed_ones, packed_tens and packed_hund of base/records.h.)
#pragma once

// ---- a player's statistics (pstat), by position group; the names are the screen labels ----

// Offense, position codes 0..7.
enum OffStat : int {
    OS_PA = 0,   // passes thrown
    OS_P,        // completions
    OS_PY,       // passing yards
    OS_PTD,      // touchdown passes
    OS_R,        // rushes
    OS_RY,       // rushing yards
    OS_RTD,      // rushing touchdowns
    OS_INT,      // interceptions thrown
    OS_SCK,      // times sacked
    OS_BLK,      // "Blk"
    OS_BA,       // "BA"
    OS_DP,       // downs played
};

// Defense, position codes 8..13 (elements 8..10 are not used).
enum DefStat : int {
    DS_TA = 0,   // "TA"
    DS_TCK,      // "Tck", tackles
    DS_BAT,      // "Bat"
    DS_INT,      // interceptions
    DS_SCK,      // sacks
    DS_FMB,      // "Fmb"
    DS_PA,       // "PA"
    DS_TFL,      // tackles for a loss
    DS_DP = 11,  // downs played
};

// Kickers, position codes 14 and 15 (elements 4 and 11 are not used).
enum KickStat : int {
    KS_IN20 = 0,  // "In20", punts inside the 20
    KS_PTB,       // touchbacks on punts
    KS_SPNT,      // "SPnt"
    KS_KTB,       // touchbacks on kickoffs
    KS_PNT = 5,   // punts
    KS_PNTYD,     // punting yards
    KS_FGA,       // field goals tried
    KS_FGM,       // field goals made
    KS_KO,        // kickoffs
    KS_KOY,       // kickoff yards
};

// Element 12 of a player's season statistics: fatigue carried from one game to the next
// (in the game box it is not used).
constexpr int PS_FATIGUE = 12;

// ---- a team's statistics (tstat): the team's own half, then its opponents' ----

enum TeamStat : int {
    TS_PA = 0,   // passes thrown
    TS_PC,       // completions
    TS_PY,       // passing yards
    TS_PTD,      // touchdown passes
    TS_R,        // rushes
    TS_RY,       // rushing yards
    TS_RTD,      // rushing touchdowns
    TS_IN,       // interceptions thrown
    TS_SCK,      // times sacked
    TS_FM,       // fumbles lost
    TS_RTY,      // return yards
    TS_PEN,      // penalties
    TS_PENY,     // penalty yards
    TS_HALF,     // columns in one half
};
constexpr int TS_OWN = 0;         // first column of the team's own half
constexpr int TS_OPP = TS_HALF;   // first column of its opponents' half

// ---- the eight attributes, by their screen labels ----

enum Attr : int { ATTR_SP = 0, ATTR_WT, ATTR_RS, ATTR_PS, ATTR_PB, ATTR_RB, ATTR_IN, ATTR_ST };

// ---- the kind of an offensive play (called[5]; byte 2 mod 50 of a play) ----

enum PlayKind : int {
    PLAY_RUN = 0, PLAY_DRAW, PLAY_MISDIR, PLAY_REVERSE, PLAY_OPTION,  // the runs
    PLAY_PASS = 10, PLAY_PLAYACTION, PLAY_SCREEN,                       // the passes
};

// ---- list types of menu2 (registered with set_list_kind) ----

enum ListType : int {
    LT_SCHEDULE = 0,     // team t's game days
    LT_TEAMS = 1,        // every league team
    LT_ROSTER = 2,       // team t's roster
    LT_AVAIL = 3,        // the players in AVAIL
    LT_OTHER_PLAYERS = 4,  // every player of the other league teams
    LT_POSITIONS = 5,    // the sixteen positions
    LT_RECRUIT_PICKS = 6,  // recruits in AVAIL, for picks
    LT_RECRUITS = 7,     // recruits in AVAIL, with the region filter
    LT_USER_TEAMS = 8,   // teams with a user coach (the same list as 9 and 17)
    LT_USER_TEAMS_9 = 9,
    LT_OBOOK = 10,       // offensive playbook lines of situation tp - 10 (10..15)
    LT_OPKGS = 16,       // team t's offensive packages, then the built-in ones
    LT_USER_TEAMS_17 = 17,
    LT_CPU_TEAMS = 18,   // teams without a user coach (the same list as 32)
    LT_OWN_OPKGS = 19,   // team t's offensive packages
    LT_DBOOK = 20,       // defensive playbook lines of situation tp - 20 (20..25)
    LT_DPKGS = 26,       // team t's defensive packages, then the built-in ones
    LT_OWN_DPKGS = 27,   // team t's defensive packages
    LT_DPLAYS = 28,      // plays of the current defensive package
    LT_OPLAYS = 29,      // plays of the current offensive package
    LT_COACHES = 30,     // the coaches
    LT_CPU_TEAMS_32 = 32,
    LT_DIVISIONS = 33,   // the divisions
    LT_BOWLS = 35,       // the bowls
    LT_PLAYERS = 36,     // another module's player list, under the statistics header
    NLISTTYPES = 40,     // list types 0..39
};
