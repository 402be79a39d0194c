// The bowl table: the season's conference tie-ins (set before each season from the
// preseason order) and the bowl screens. The last six bowls are the major bowls; every other
// bowl has two places, each tied to a conference (an index into DIVS) or at-large (-1).
#pragma once

void setbowls();          // rewrite the tie-ins in bowls for the new season (needs RANKS)
int setbowls_unfilled();  // places the last setbowls could give to no conference (left at-large)
void showbowls(int w);    // the bowl screen in week w: tie-ins before the bowls are chosen
                          // (w < 15), then the matchups and, once played, the scores
void showmatchups();      // the "Bowl Matchups" screen after the bowls are chosen
