// Training camps: once a year every roster player trains (his development values grow by a
// drawn amount weighted by position) and then runs his position's programme of practice
// repetitions against opposition that grows stronger over the camp. Each repetition is a
// contest of generator draws sized by his game attributes; its outcome counts in his season
// statistics exactly as the same event in a game would. The player is re-rated afterwards.
#pragma once

void runspring(int p);          // the whole camp of PLAYERS[p]
void ptrain(int p, float sf);   // training growth of p's development values with strength sf
void ro(int p);                 // blocking and running drills (offense; a quarterback has none)
void po(int p);                 // passing, receiving and pass-protection drills (offense)
void rd(int p);                 // shedding and pursuit drills (defense)
void pd(int p);                 // pass-rush and coverage drills (defense)
void st(int p);                 // kicking drills (place-kicker and punter)
