// The pass play: protection and the rush (the protection module) up to the moment the
// quarterback gets the ball off, then his reads of the designated receivers, the throw, fouls
// on the throw, the interception and its return, the catch, the run after the catch, fumbles,
// safeties, touchdowns and the clock.
#pragma once

// The pass play of offense tm; pt2 = 1 on a two-point try (no clock runs off).
void dopass(int tm, int pt2);
