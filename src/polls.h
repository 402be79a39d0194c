// Polls and preseason rankings. Only the talent measures live here yet; the preseason
// ranking and the weekly poll join this module later.
#pragma once

float taltrank(int t);   // current talent of team t (leaves the level-3 strengths in strs)
float taltrank3(int t);  // talent of team t at its players' potential
