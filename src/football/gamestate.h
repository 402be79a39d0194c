// The in-game state shared by every engine module: the game, the possession, the play and
// its boxes, the calls of both sides, the players on the field. All of it lives in one
// record, GS, so that the start of every game can wipe it in one stroke (resetgame): nothing
// of one game reaches the next. The short lower-case names the engine uses (sc, yd, tg, ko,
// called, dcalled, om, dm, ATT, ...) are constant references into GS, so code reads them as
// plain globals and the compiler folds them into direct accesses.
//
// Sides are 0 and 1; tmnum[side] is the team. A player on a side is addressed by his roster
// slot (1..roster[0]); per-game tables indexed by player use the game index
// side*65 + slot + 1 (gidx).
//
// State that must outlive a game (the carried fatigue in pltype.stats[12], the play log,
// the defensive receiver mask of the play lists, the balancing memory of play selection)
// is kept by its own module, not here.
#pragma once

#include "base/globals.h"
#include "base/records.h"

constexpr int NGIDX = 132;     // game indices 0..131 (2..131 used)
constexpr int NFORM = 300;     // offensive formation ids per side
constexpr int NDFORM = 150;    // defensive formation ids per side
constexpr int NOSTAT = 26;     // per-formation offensive counts
constexpr int NDSTAT = 15;     // per-formation defensive counts
constexpr int MAXFOUL = 10;    // fouls recorded on one play

struct GameState {
    // ---- the game ----
    short tmnum[2];            // team of each side
    short htm;                 // 0: side 0 is at home; -1: neutral site
    short sc[2];               // points
    short q;                   // 1 first half, 3 second half, 5 overtime
    short cq;                  // quarter in force for display and quarter scores
    short t;                   // seconds left in the half (quarter boundary at 900)
    short ko;                  // 1..4 down, 5 downs exhausted, 6 possession over, 7 kickoff due,
                               // 0 overtime possession about to start; 3 also on a try
    short tg;                  // yards to go
    short yd;                  // ball position from the possessing side's goal line
    short tos[2];              // timeouts left
    short show;                // 0 silent, 1 play-by-play, 2 game control
    short red;                 // 1: the game counts for the season (redshirt rules)
    short nOT;                 // overtime period, 0 in regulation
    short fOT;                 // 1 while the first side of an overtime period has the ball
    bool TWO_MIN;              // the two-minute warning of this half is pending
    short TOTD;                // the other side's next drive call returns at once
    short kopn;                // penalty yards carried to the next kickoff
    short blow[2];             // reserves in because of a blowout
    short coh[2];              // cohesion bonus
    short train[2][6];         // training bonus per area, 0..72
    float hca;                 // home-crowd factor
    short BENCH[2][14];        // bench use per position code, 4 - setting
    short SIDES[2][14];        // side preference per position code
    short ptp[2][66][3];       // playing time per slot: {status, credit, snaps}; [0][2] side snaps
    short npf[2][14][2];       // per position: {players on the field summed, snaps}
    short ATT[NGIDX][8];       // attributes in play; [7] fatigue they were computed at, -1 none
    float ftg[NGIDX];          // short-term fatigue
    float ftg2[NGIDX];         // long-term fatigue
    short poslist[2][16][11];  // per side and position: [0] count, then the first slots of the
                               // roster at it in roster order (made once per game: rosters and
                               // positions do not change during one; remade for another team)
    byte slotpos[2][66];       // position of each roster slot (made with poslist)
    byte slotspec[2][66];      // situational specialty bits of each roster slot (made with poslist)
    byte slotout[2][66];       // why the slot's player may not play: 1 hurt, 2 redshirted (made
                               // with poslist; an injury or a redshirt taking the field refreshes
                               // it: slotstatus)
    short unitslots[2][2][66]; // per side: [0] the offensive, [1] the defensive players' slots,
                               // [.][0] the count (made with poslist)
    short posteam[2];          // team + 1 the side's lists were made for, 0 none yet
    short poscount[2];         // roster count they were made for
    short attbase[NGIDX][8];   // pattrib_base of each attribute + 1, 0 not computed yet (fixed
                               // through a game: only fatigue, promises and health move pattrib)
    short fitness[NGIDX];      // stamina at no fatigue + 1 of a sound player, 0 not yet (fixed
                               // through a game; a hurt player's is worked out afresh)
    short exhgame;             // 1: an exhibition (no injuries, no playing-time credit)

    // ---- per-game memory of play calling and results ----
    short opeff[2][6][12][2][2];      // offensive learning: (sum, count) pairs per option
    short dpeff[2][6][4][2];          // defensive learning: (sum, count) pairs
    short ostats[2][NFORM][NOSTAT];   // per offensive formation: plays, runs, passes, ...
    short dstats[2][NDFORM][NDSTAT];  // per defensive formation: passes faced, rush memory
    short orp[2][NFORM];              // 1 runs only, 2 passes only, 3 both
    short flookup[2][12][50];         // offensive formation id per down-split row and package
    short dflookup[2][6][50];         // defensive formation id per situation and package
    short sacks[2][2];                // pass plays with a rush, of those rushed out

    // ---- the possession ----
    short NEXTPLAY;            // play kind already planned by the clock logic, 0 none
    short NEXTOPT[5];          // its options: situation, down-split, defense situation, fake, hail
    short ohurry;              // hurry-up state of the offense
    float ssit;                // score-and-time pressure, -2..2

    // ---- the play ----
    short gain;                // yards gained (negative for a loss)
    short ptype;               // 1 run, 2 pass, 3 field goal / kicked try, 4 punt / free kick, 5 kneel
    short inbound;             // 1, -1 clock runs; 0 stopped; 2 stopped for a change or a score
    short TD;                  // 1 offense scored, 2 defense scored
    short SF;                  // 1 the play ended in a safety
    short TO;                  // 1 the ball changed hands
    short INT;                 // turnover kind: 2 interception, 1 lost fumble
    short LOSS;                // the play ended behind the line
    short FAKE;                // 1 fake field goal, 2 fake punt, 3 fake kicked try
    short HAIL;                // 1 desperation pass
    short foul;                // 0 none, 1 offense, 2 defense, 3 both
    short nfoul;               // fouls recorded
    short foulyd[MAXFOUL];     // yards from the offense's point of view
    short fouldn[MAXFOUL];     // loss of down / automatic first down
    short foulhalf[MAXFOUL];   // the half-the-distance rule applies
    short foulend[MAXFOUL];    // enforced from the end of the play
    short fouldead;            // a dead-ball foul before the snap: the play is not run
    short injp, injt;          // roster slot and side of the player hurt on this play
    short PPBOX[2][66][14];    // players' statistics of the play; [13] took part
    short PTBOX[2][10];        // teams' statistics of the play
    short redo_pt2;            // a try replayed after a defensive (1) or offensive (-1) foul
    short def;                 // roster slot of the tackler
    short NBT;                 // block quality handed to the open-field run
    short rcvID;               // receiver place targeted by the pass

    // ---- the pass play ----
    short bassn[3][5];         // per om entry: slot of the rusher he blocks, 0 none yet, -1 no block
    float scrn;                // 1 - screens per pass of the formation (0.5 on fakes and Hail Marys)
    short time;                // pressure: best rush value, 10000 thrown away, 10001 scramble,
                               // 10002 the play ended in the backfield; -10000 nobody rushed
    short DEFL;                // rusher in position to bat the pass down, 0 none
    short FSNAP;               // the snap of this pass play will be fumbled
    short stgap;               // hole the defensive line stunts into (set by the run play)

    // ---- the offensive call ----
    short called[12];          // alteration, backs, strength, TEs, drop, kind, 3 x (code, target)
    short osit, ofsit;         // situation 0..5 and its down split 0..11
    short timeo;               // 0 none, 1 get out of bounds, 2 urgently
    short opkg, oplay, oform;  // package, play in it, formation id
    char opkgstr[81];
    char oplaystr[81];
    float pp;                  // surprise of the call against the defense's expectation
    short USEPP;               // use of pp by the play modules (always 1)

    // ---- the defensive call ----
    short dcalled[14];         // SF CB ILB OLB DT DE, front, coverage, key, 3 blitzers, cover, stunt
    short dsit;                // the defense's situation
    short dkey, dkeyg;         // playbook key, best guess
    float erun;                // expected run, -1..1
    float zamt, bamt, samt;    // zone, blitz and stunt amounts
    short dpkg, dplay, dform;  // package, play, formation id
    char dpkgstr[81];
    short onedplay;            // the package has at most one play
    short ILLEGALD;            // the front is not a legal personnel set

    // ---- players on the field ----
    short apos[8][11];         // offensive playing order per position code 0..7
    short om[3][5][3];         // offense by group: {slot, assignment, lateral position}
    short nom[3];              // entries per group
    short SWR, WWR;            // wide receivers strong side, weak side
    short CURRQB;              // quarterback in the game, 0 none
    short bpos[6][11];         // defensive playing order per position SF..DE
    short bx[6][11];           // duty marks of the alignment
    short dm[5][11][4];        // defense by group: {slot, lateral position, duty, position code};
                               // a group can hold all eleven
    short ndm[5];              // entries per group
    short mcover[5];           // man defender (dm group 2 index) per receiver place, -1 none
    short mzone[12];           // [0] count, then underneath zone players
    short rcvnum[3];           // receiver place of the play's designated players
    short wrkey, wrside;       // cornerbacks' reference side

    // ---- the day's result slots of this game ----
    short (*gbox)[26];         // the game's team boxes (TBOX entry), by side while playing
    short (*gist)[6];          // the game's quarter scores (ISTAT entry), by side
    tbtype sparebox;           // team boxes of a game outside the season's day tables
    ist spareist;              // quarter scores of such a game
    pltype nobody;             // stands where a roster slot names no player (slot 0)

    // ---- caches of personnel ----
    byte posout[2][16];        // per side and position: the slotout bits of its poslist players
                               // ORed (made with poslist, refreshed by slotstatus)
    byte posspec[2][16];       // the slotspec bits of its poslist players ORed (made with poslist)
    byte marked[2][66];        // 1: the slot's player has been marked as having played (a game
                               // that counts)
    // ---- caches of play selection ----
    int selgame;               // 0 until the first automatic pick of the game numbers it:
                               // package summaries of another game number are stale
    // ---- caches of the play, drive and game modules ----
    const pltype* fgkick[4];   // kickers whose field-goal attributes are kept, nullptr none
    short fgkbase[4][2];       // their pattrib_base of attributes 2 and 4 (fixed through a game;
                               // an injury, which can lower attributes, empties the cache)
    short nfgkick;             // entries in use
    float wear[NGIDX];         // 1.1 - stamina / 500 of a player whose fitness is kept (made
                               // with fitness)
    // ---- caches of the snap across personnel, play, drive and game ----
    short unitsnaps[2][2];     // per side and unit: snaps not yet credited to the unit's
                               // players in ptp (booked by bookunitsnaps)
};

inline GameState GS;

void resetgame();              // wipe the whole in-game state (start of every game)

// Names of the engine for the fields of GS.
inline constexpr short (&tmnum)[2] = GS.tmnum;
inline constexpr short& htm = GS.htm;
inline constexpr short (&sc)[2] = GS.sc;
inline constexpr short& q = GS.q;
inline constexpr short& cq = GS.cq;
inline constexpr short& t = GS.t;
inline constexpr short& ko = GS.ko;
inline constexpr short& tg = GS.tg;
inline constexpr short& yd = GS.yd;
inline constexpr short (&tos)[2] = GS.tos;
inline constexpr short& show = GS.show;
inline constexpr short& red = GS.red;
inline constexpr short& nOT = GS.nOT;
inline constexpr short& fOT = GS.fOT;
inline constexpr bool& TWO_MIN = GS.TWO_MIN;
inline constexpr short& TOTD = GS.TOTD;
inline constexpr short& kopn = GS.kopn;
inline constexpr short (&blow)[2] = GS.blow;
inline constexpr short (&coh)[2] = GS.coh;
inline constexpr short (&train)[2][6] = GS.train;
inline constexpr float& hca = GS.hca;
inline constexpr short (&BENCH)[2][14] = GS.BENCH;
inline constexpr short (&SIDES)[2][14] = GS.SIDES;
inline constexpr short (&ptp)[2][66][3] = GS.ptp;
inline constexpr short (&npf)[2][14][2] = GS.npf;
inline constexpr short (&ATT)[NGIDX][8] = GS.ATT;
inline constexpr float (&ftg)[NGIDX] = GS.ftg;
inline constexpr float (&ftg2)[NGIDX] = GS.ftg2;
inline constexpr short (&attbase)[NGIDX][8] = GS.attbase;
inline constexpr short (&fitness)[NGIDX] = GS.fitness;
inline constexpr short (&poslist)[2][16][11] = GS.poslist;
inline constexpr byte (&slotpos)[2][66] = GS.slotpos;
inline constexpr byte (&slotspec)[2][66] = GS.slotspec;
inline constexpr byte (&slotout)[2][66] = GS.slotout;
inline constexpr short (&unitslots)[2][2][66] = GS.unitslots;
inline constexpr short (&posteam)[2] = GS.posteam;
inline constexpr short (&poscount)[2] = GS.poscount;
inline constexpr short& exhgame = GS.exhgame;
inline constexpr short (*&gbox)[26] = GS.gbox;
inline constexpr short (*&gist)[6] = GS.gist;

inline constexpr short (&opeff)[2][6][12][2][2] = GS.opeff;
inline constexpr short (&dpeff)[2][6][4][2] = GS.dpeff;
inline constexpr short (&ostats)[2][NFORM][NOSTAT] = GS.ostats;
inline constexpr short (&dstats)[2][NDFORM][NDSTAT] = GS.dstats;
inline constexpr short (&orp)[2][NFORM] = GS.orp;
inline constexpr short (&flookup)[2][12][50] = GS.flookup;
inline constexpr short (&dflookup)[2][6][50] = GS.dflookup;
inline constexpr short (&sacks)[2][2] = GS.sacks;

inline constexpr short& NEXTPLAY = GS.NEXTPLAY;
inline constexpr short (&NEXTOPT)[5] = GS.NEXTOPT;
inline constexpr short& ohurry = GS.ohurry;
inline constexpr float& ssit = GS.ssit;

inline constexpr short& gain = GS.gain;
inline constexpr short& ptype = GS.ptype;
inline constexpr short& inbound = GS.inbound;
inline constexpr short& TD = GS.TD;
inline constexpr short& SF = GS.SF;
inline constexpr short& TO = GS.TO;
inline constexpr short& INT = GS.INT;
inline constexpr short& LOSS = GS.LOSS;
inline constexpr short& FAKE = GS.FAKE;
inline constexpr short& HAIL = GS.HAIL;
inline constexpr short& foul = GS.foul;
inline constexpr short& nfoul = GS.nfoul;
inline constexpr short (&foulyd)[MAXFOUL] = GS.foulyd;
inline constexpr short (&fouldn)[MAXFOUL] = GS.fouldn;
inline constexpr short (&foulhalf)[MAXFOUL] = GS.foulhalf;
inline constexpr short (&foulend)[MAXFOUL] = GS.foulend;
inline constexpr short& fouldead = GS.fouldead;
inline constexpr short& injp = GS.injp;
inline constexpr short& injt = GS.injt;
inline constexpr short (&PPBOX)[2][66][14] = GS.PPBOX;
inline constexpr short (&PTBOX)[2][10] = GS.PTBOX;
inline constexpr short& redo_pt2 = GS.redo_pt2;
inline constexpr short& def = GS.def;
inline constexpr short& NBT = GS.NBT;
inline constexpr short& rcvID = GS.rcvID;
inline constexpr short (&bassn)[3][5] = GS.bassn;
inline constexpr float& scrn = GS.scrn;
inline constexpr short& DEFL = GS.DEFL;
inline constexpr short& FSNAP = GS.FSNAP;
// (the pressure value is GS.time: a global named time would clash with the C library's)
inline constexpr short& stgap = GS.stgap;

inline constexpr short (&called)[12] = GS.called;
inline constexpr short& osit = GS.osit;
inline constexpr short& ofsit = GS.ofsit;
inline constexpr short& timeo = GS.timeo;
inline constexpr short& opkg = GS.opkg;
inline constexpr short& oplay = GS.oplay;
inline constexpr short& oform = GS.oform;
inline constexpr char (&opkgstr)[81] = GS.opkgstr;
inline constexpr char (&oplaystr)[81] = GS.oplaystr;
inline constexpr float& pp = GS.pp;
inline constexpr short& USEPP = GS.USEPP;

inline constexpr short (&dcalled)[14] = GS.dcalled;
inline constexpr short& dsit = GS.dsit;
inline constexpr short& dkey = GS.dkey;
inline constexpr short& dkeyg = GS.dkeyg;
inline constexpr float& erun = GS.erun;
inline constexpr float& zamt = GS.zamt;
inline constexpr float& bamt = GS.bamt;
inline constexpr float& samt = GS.samt;
inline constexpr short& dpkg = GS.dpkg;
inline constexpr short& dplay = GS.dplay;
inline constexpr short& dform = GS.dform;
inline constexpr char (&dpkgstr)[81] = GS.dpkgstr;
inline constexpr short& onedplay = GS.onedplay;
inline constexpr short& ILLEGALD = GS.ILLEGALD;

inline constexpr short (&apos)[8][11] = GS.apos;
inline constexpr short (&om)[3][5][3] = GS.om;
inline constexpr short (&nom)[3] = GS.nom;
inline constexpr short& SWR = GS.SWR;
inline constexpr short& WWR = GS.WWR;
inline constexpr short& CURRQB = GS.CURRQB;
inline constexpr short (&bpos)[6][11] = GS.bpos;
inline constexpr short (&bx)[6][11] = GS.bx;
inline constexpr short (&dm)[5][11][4] = GS.dm;
inline constexpr short (&ndm)[5] = GS.ndm;
inline constexpr short (&mcover)[5] = GS.mcover;
inline constexpr short (&mzone)[12] = GS.mzone;
inline constexpr short (&rcvnum)[3] = GS.rcvnum;
inline constexpr short& wrkey = GS.wrkey;
inline constexpr short& wrside = GS.wrside;

// ---- small look-ups ----
// Game index of roster slot `slot` of side `side`.
constexpr int gidx(int side, int slot) { return side * 65 + slot + 1; }
// The game attributes of the player in a side's roster slot (the ATT row of his game index).
inline const short* att(int side, int slot) { return ATT[gidx(side, slot)]; }
// True when `slot` is one of side `side`'s roster slots (1..count).
inline bool realslot(int side, int slot) { return slot > 0 && slot <= TEAMS[tmnum[side]].roster[0]; }
// PLAYERS index of roster slot `slot` of side `side` (a real slot).
inline int slotplr(int side, int slot) { return TEAMS[tmnum[side]].roster[slot]; }
// The player record of roster slot `slot` of side `side`. A slot that names nobody (0 where no
// player could be found) gives an empty stand-in record, never another team's player.
inline pltype& sideplr(int side, int slot) {
    return realslot(side, slot) ? PLAYERS[slotplr(side, slot)] : GS.nobody;
}
// A player's surname (his display name after the initial and the point).
inline const char* surname(const pltype& p) { return p.name[0] && p.name[1] ? p.name + 2 : p.name; }
