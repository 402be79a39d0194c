// Conference standings: every sub-division's teams in order of conference winning
// percentage, teams under sanctions last, ties broken head to head when every tied team has
// met another of them and by the computer ranking otherwise; the last group of the table
// (the teams without standings) by the computer ranking alone. Also the roster order by
// rating within each position.
#pragma once

void dsort();                        // standings order of every sub-division into DRANKS
void gsort(short* r, int n);         // standings order of the n teams of list r, in place
// 1 when team a must come after team b, 0 when it stays before; with mode non-zero, 2 when
// the two are level on sanctions and conference winning percentage.
int swap2(int a, int b, int mode);
int confpct(int t);                  // conference winning percentage 0..100 (0 without conference games)
void cplsort(int t, int level);      // team t's roster by position, best first at level 2 or 3
