// The open field: a ball carrier who is past the line of scrimmage against the defenders who
// are still in the play. The defenders are placed where their assignments have taken them,
// then carrier and pursuers move in alternating steps in a continuous two-dimensional field
// until a defender brings him down or nobody can catch him. Lead blockers take pursuers out
// of the play, pursuers miss tackles, and the spot, the gain, the tackler (`def`) and whether
// the carrier went out of bounds (`inbound`) are handed back to the caller, who prints the
// tackle line and applies the gain. One model serves every open-field run: runs through the
// line, quarterback scrambles and receivers running after the catch.
//
// Field frame: x is the lateral position in yards (negative = strong side, 0 = the ball, the
// running area ends at +-25); y is the depth beyond the line of scrimmage (negative behind
// it); the opponent's goal line is at y = 100 - yd. Speeds are the speed attribute plus
// 1000, so one yard takes about 0.001 time units.
//
// Nothing here allocates; the pursuit state lives on the stack of one call.
#pragma once

#include <bit>
#include <cstdint>

// Which open-field run is played out. The kind decides who pursues, where the defenders
// start, who leads the way and how the tackle spot is found.
enum class OpenField : int {
    Run,       // a run play that broke through the line
    Scramble,  // the quarterback forced out of the pocket
    Catch,     // a receiver after the catch
};

// A point of the chase: position and speed.
struct RunPoint {
    float x, y, s;
};

// A pursuer's plan to reach the carrier: two legs, each an angle in degrees (0 = +x, 90 =
// straight downfield) and a time.
struct RunPlan {
    float a1, t1, a2, t2;
};

// The open-field run of carrier slot o of offense tm from lateral step x0 (5 yards a step)
// and depth y0; odef 0 none, a positive slot the defender who just missed at the catch (left
// out, or put 7.5 yards behind the carrier when he plays deep), a negative slot -d the
// covering defender who is on the receiver (put 2 yards in front of him). Returns the gain
// in whole yards, 100 when nobody can catch him; sets `def` and `inbound` on a tackle.
short dfrun(int tm, int o, int x0, float y0, int odef, OpenField kind);
// The same with the kind taken from the play in progress: a run play (`ptype` 1) is a Run,
// the quarterback on a pass play a Scramble, anyone else a Catch.
short dfrun(int tm, int o, int x0, float y0, int odef);
OpenField openfield_kind(int tm, int o);  // the kind the five-argument dfrun plays

// One tackle attempt by defender slot p11 on carrier slot p22 of offense tm: mode m (0
// power, 1 or 2 mixed, 3 and more speed), fk the carrier's fakes, gn his depth downfield.
// 1 made (roughness may be called), 0 missed (printed when shown). No defender (p11 <= 0)
// is a miss without a draw.
short tackle(int tm, int p11, int p22, int m, int fk, float gn);

// Lead blockers of a run by carrier slot o toward lateral step r: ld[0] the count, ld[1..]
// roster slots, strongest first (ld needs room for 8 entries).
void setlead(int tm, int o, int r, short* ld);
// Lead blockers of a screen pass (linemen released for the screen); none on other plays.
void setscreen(int tm, short* ld, int x0);

// Time for pursuer tp to reach carrier rp when the carrier runs in direction j (0 45 degrees
// toward the strong side, 1 straight downfield, 2 45 degrees toward the weak side); rt gets
// the two-leg plan, the result is the sum of its two times (100000 and more: never).
float getrtime(const RunPoint& tp, const RunPoint& rp, int j, RunPlan& rt);
// Turns p by 45 degrees: y' = (j x + y) 0.7071, x' = (x - j y) 0.7071.
void rotate(RunPoint& p, int j);

// Open-field block by offensive slot o on defender slot d with effect beff: 0 the defender
// sheds it, 1 engaged, 2 driven off. Books the blocker's block tried and won. onpass: the
// play is a pass (pass blocking counts instead of run blocking).
short dfblock(int tm, int o, int d, float beff, bool onpass);
short dfblock(int tm, int o, int d, float beff);  // onpass from the play in progress

// c ? a : b worked out on the bits with a mask, so that the compiler cannot make a jump of it
// (for choices that vary from player to player and would often be guessed wrong).
inline float pick(bool c, float a, float b) {
    const std::uint32_t m = -static_cast<std::uint32_t>(c);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(a) & m) |
                                (std::bit_cast<std::uint32_t>(b) & ~m));
}
