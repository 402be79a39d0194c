// Run plays from the snap to the whistle: the exchange, the battle at each of the five holes
// of the line, the ball carrier's choice of hole (or the option read), the result at the
// hole (stuffed, disrupted from the back side, or through the line and on into the open
// field), fumbles after the tackle, scoring, the clock, fatigue and the play-by-play lines.
//
// Holes 0..4 run from the strong sweep to the weak sweep; hole h faces lineman h of the
// offensive line (lateral position 3h - 6). Holes 0 and 4 are the sweeps.
#pragma once

extern const char rrname[5][21];  // hole names: "strong sweep" .. "weak sweep"

// The called run play of offense tm; pt2 non-zero on a two-point try.
void dorun(int tm, int pt2);

// Line values at hole r for a play aimed at hole r0 (r == r0: the play's own hole): the
// offense's blocking ol, the defenders' shedding strength dl and tackling strength dt, and
// the hole's defender as dm group dld (-1 none) and entry dlp.
void rgetline(int tm, int r, int r0, short& ol, short& dl, short& dt, short& dld, short& dlp);

// The runner (slot o) may leave the called hole `route` for a better one, as far as the
// play's freedom allows; ol and dl are the five holes' values.
void decideroute(int tm, int o, short& route, const short* ol, const short* dl);

// The option read: picks who carries (om group od, entry op) and where (route) among the
// play's options. Returns the option taken (0 the quarterback keeps).
int decideoption(int tm, short& od, short& op, short& route, const short* ol, const short* dl,
                 const short* dt);

// Carrier strength of slot p of side tm, d the weight of speed against size (0..6).
short lteff(int tm, int p, int d);
// Run-blocking strength of slot p of side tm, d as for lteff.
short rblock(int tm, int p, int d);

// Depth (yards, negative = behind the line) at which a carrier who got through the line
// meets the open field, from x, the block at the hole plus the snap's noise (lower = better
// blocked). Continuous in x: every point of the block moves the carrier.
float breakdepth(int x);
