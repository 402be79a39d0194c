// The big decisions of a computer-called snap: on fourth down field goal, punt or going for it
// (and whether to disguise going for it as a fake kick), the last play of a half (field goal
// or desperation pass), the kneel-down that runs out the clock, and the try after a touchdown
// (kick, two-point play or fake). The play itself is chosen afterwards.
#pragma once

// Side tm on offense; pt2 = 1 on a try; stat = 0 plans the next snap for the clock logic
// (kept in NEXTPLAY/NEXTOPT), otherwise the real call, which takes a planned play as it is.
// Out: *pt 1 play from scrimmage, 3 field goal or kicked try, 4 punt, 5 kneel; *st, *fst,
// *dst the offense's situation, its down split and the defense's situation (they start as
// osit, ofsit, dsit); *FK fake kick (1 field goal, 2 punt, 3 try); *HL desperation pass.
void autoplaycall(int tm, int pt2, int stat, short* pt, short* st, short* fst, short* dst,
                  short* FK, short* HL);
int never2pt(int s);                    // 1 when two-point setting s (0..4) forbids a try now
