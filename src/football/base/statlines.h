// Statistics and ratings lines shared by screens and text files: a player's statistics in
// the offense, defense or kicker layout, his ratings line, a season-history line, a team
// statistics line and a coach line, plus the column headers they align under and the
// small wrappers that print them on the console.
//
// Line formatters append at str + *ps and add the number of characters written to *ps.
// A caller starts with *ps = 0, may chain formatters, and prints or writes the buffer once.
// The buffer must hold STATLINE_LEN characters; a formatter never writes past that.
#pragma once

#include <cstdio>

#include "base/records.h"

constexpr int STATLINE_LEN = 192;  // size of a line buffer handed to the formatters

// Column headers.
inline constexpr char HDR_OFFENSE[] =
    "Name          PA   P   PY PTD   R   RY RTD Int Sck Blk  BA   DP   Avg Pos";
inline constexpr char HDR_DEFENSE[] =
    "Name          TA Tck Fmb TfL Sck  PA Bat Int   DP   Avg Pos";
inline constexpr char HDR_KICKERS[] =
    "Name         Pnt SPn PntY I20  TB FGA FGM  KO  KOY  TB   Avg Pos";
inline constexpr char HDR_RATINGS[] =
    "Name         Pos Ag Sp Wt Rs Ps PB RB In St Tr In Spec   RS Rating ";
inline constexpr char HDR_TEAM[] =
    "  PA  PC   PY PTD   R   RY RTD In Sck Fm  RtY Pen PenY PAvg RAvg";
inline constexpr char HDR_HIST_OFFENSE[] =
    "Team    PA     P    PY   PTD     R    RY   RTD   Int   Sck   Blk    BA   Avg";
inline constexpr char HDR_HIST_DEFENSE[] =
    "Team    TA   Tck   Fmb   TfL   Sck    PA   Bat   Int   Avg";
inline constexpr char HDR_HIST_KICKERS[] =
    "Team   Pnt  SPnt PntYd  In20    TB   FGA   FGM    KO   KOY    TB   Avg";
inline constexpr char HDR_COACHES[] = "Name                         Team             Rtg CRtg";

extern const int dstatlu[8];    // printed order of the defensive pstat elements
extern const int kstatlu[10];   // printed order of the kicking pstat elements
extern const char BESTPOS[16][4];  // best-position labels of the ratings line (OL shared)

const char* stat_header(int md);   // header of layout md: 1 offense, 2 defense, 3 kickers, 4 ratings
const char* hist_header(int pos);  // history header of the position's group

// Statistics columns of st in layout md (1 offense, 2 defense, 3 kickers) and the two
// average fields; no name, no line end.
void pstat_out(char* str, short* ps, const short* st, int pos, int md);
// "%-12s" name, pstat_out, then " %s\n" with the position name (age is not shown).
void pstat_outpt(char* str, short* ps, const short* st, const char* name, int pos, int age,
                 int md);
// One history line's columns (11 elements) for position pos; end = 1 for the career line.
void hstat_out(char* str, short* ps, const short* st, int pos, int end);
// Half 0 (own offense) or 1 (opponents) of team statistics t, with a line end.
void tstat_outpt(char* str, short* ps, const short* t, int half);
// md 1..3: statistics line of the season stats; md 4: the ratings line. Any player record.
void pltype_outpt(char* str, short* ps, const pltype* p, int md);
// Coach line of COACHES[i]: name, team, lifetime and current-job ratings; no line end.
void soutcch(char* str, short* ps, int i);
// Recruit line of CPLAYERS[i] as team t sees it: the ratings line without its line end and
// the region mark (" * " no preference, " **" the team's own region, "   " another).
void scoutplr(char* str, short* ps, int i, int t);

// Printed values of records, six characters wide. str must hold REC_LEN characters.
constexpr int REC_LEN = 24;
void rec_out(char* str, int i, float r);   // value r of individual season record category i
void trec_out(char* str, int l, int i);    // team record i of league l
void crec_out(char* str, int i, int j);    // career record category i, place j (i > 21: "")

void outplr(int p, int md);   // print pltype_outpt of PLAYERS[p]
void outcch(int i);           // print the coach line of coach i and a line end
void coutplr(int i, int t);   // print the recruit line of recruit i for team t and a line end
void showrec(int i, float r); // print a record value on the console, no line end
void showtrec(int l, int i);
void showcrec(int i, int j);
void fshowrec(std::FILE* f, int i, float r);  // the same record values written to a file
void fshowtrec(std::FILE* f, int l, int i);
void fshowcrec(std::FILE* f, int i, int j);
// Print the game statistics (box) line in layout md of the player in roster place slot of
// team GMS[g].tm[side] (g counted from 1).
void outpbox(int g, int side, int slot, int md);
void outhist(int p, int k);   // print history line k (5 = career) of PLAYERS[p]
void outplrsh(int p);         // history screen of PLAYERS[p] (the caller waits for a key)

// Install the player lists of menu2 in the view MODE, with 'H' the player's history screen:
// 2 a team's roster, 3 the players in AVAIL, 4 every player of the other league teams
// (entries team * 66 + roster place; the roster place is returned).
void register_player_lists();
