// The season's statistics files, written at a season's end beside the season report: one
// file per user-coached team ("year%04d." and the team's short name made safe), the
// all-players file "year%04d.txt" when ALLF is set, and the spreadsheet file "year%04d.csv"
// of every rostered player. Every file goes to a temporary name and is renamed over the old
// one; a file that cannot be written is named on the screen and the season goes on. Also the
// Hall of Fame entry of a player.
#pragma once

#include <cstdio>
#include <string>

// The per-team file name for short name cname: "year%04d." (YEAR) and cname with every
// character but letters, digits, '-' and '_' replaced by '_' (an empty name gives "_"; a name
// that would give one of the league's own season files "sts", "txt" or "csv" gets "_team"
// after it). The name never leaves the current folder.
std::string team_stats_name(int year, const char* cname);

// Team t's roster sorted, then every player whose group matches md mod 10 (1 offense 0..7,
// 2 defense 8..13, 3 kickers 14..15, 4 all) as his line in layout md mod 10; with md > 10
// each line starts "%-4s " with the team's short name.
void fouttm(std::FILE* f, int t, int md);

// The season statistics files: every roster sorted, one file per team with a user coach,
// and "year%04d.txt" of every league team when ALLF is 1.
void savestats();

// "year%04d.csv": a header row, then one row per rostered player of every league team in
// index and roster order: team, name, position, year (class), and every statistic of his
// group's layout under that group's columns (the other groups' columns left empty).
bool savecsv();
void fout_csv(std::FILE* f);  // the same rows written to f

// Says on the screen that file could not be written (a key wait in normal mode).
void report_unwritten(const char* file);

std::string fame_block(int p, int r);                 // the fame.txt entry of player p, rating r
void foutfame(std::FILE* f, int p, int html, int r);  // fame_block to f (html non-zero: nothing)
