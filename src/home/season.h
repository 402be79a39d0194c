// The season cycle: preseason steps with their checkpoints, the game days, the season's end.
// The phase counter SWEEK says where a season stands, so a resumed league continues there.
#pragma once

[[noreturn]] void main1();  // start-up, then one season after another until the user stops
void preseason();           // roll-over, set-up, recruiting, positions, camps (resumes at SWEEK)
void regseason();           // game days 1..18 (resumes after the last day played)
void postseason();          // end of season, save, continue or stop
void breakpoint(int s);     // checkpoint s: SWEEK = s; the user may stop (save and end) here
void season_step();         // one pass of the season loop (tests drive it step by step)

// Steps of the cycle as they run, for whoever watches (tests): 1..6 the preseason steps,
// 100 + w game day w, 200 end of season, 201 the end-of-season save.
void set_season_observer(void (*watch)(int step));
