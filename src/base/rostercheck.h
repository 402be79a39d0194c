// Roster legality checks: whether a team can field every position (the check after the
// user moves players between positions), whether enough players are off redshirt and
// healthy (before games, mending shortages, and on the coaching screens), and the
// computer coach's redshirt assignment.
#pragma once

constexpr int MAX_CT_ERR = 500;        // stored roster-check messages
constexpr int CT_ERR_LEN = 121;        // 120 characters and the terminator
extern char ct_err[MAX_CT_ERR][CT_ERR_LEN];  // messages of the last checktm
extern int nct_err;                    // their count

// 1 when team t has a roster problem, else 0. show: display the messages; ps = 2: wait for a
// key after showing a problem. pg: the caller's paging line counter (null: a local one).
// nps is accepted for the callers' sake and not used.
int checktm(int t, int* pg, int ps, int nps, int show);
void showct_err(int t, int* pg);       // display the stored messages, 20 lines a page
int redcheck(int t, int fix);          // 1 when a redshirt shortage was reported; fix mends it
void checkred(int t);                  // computer's redshirts where a position has enough players
