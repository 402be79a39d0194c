// The computer coach. Before each game day it prepares every team without a human coach
// for its opponent as a staff would: depth chart and redshirts, training emphasis, bench use,
// situational specialists, offensive and defensive formations, aggressiveness and the other
// packed settings, returners and keys, the six situation rows, and the playbooks. Before a
// season it reassigns positions (autopos). The offensive playbooks it builds also repair an
// unusable playbook and give the editor its automatic playbook.
#pragma once

void aipb(int t);                       // one-package offensive playbooks for all six
                                        // situations of team t, by its offensive formation

void aicoach(int t, int b, int ps);     // prepare team t for opponent b (-1 none); ps != 0
                                        // reassigns positions first (autopos)
void autopos(int t);                    // positions and depth chart of team t by ratings
                                        // (a human coach's team only when loc has 0x60)
