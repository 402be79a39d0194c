#!/usr/bin/env bash
# Without a team-information file the game says so and ends with a failure status.
. "$(dirname "$0")/lib.sh"
rm "$LEAGUE/teaminfo.txt"
start_game
wait_for "datafile not found."
keys Enter
wait_exit
[ "$(cat "$WORK/status")" != 0 ] || { echo "a missing team file ended with status 0"; exit 1; }
check_terminal_restored
[ ! -e "$LEAGUE/tolvar.dat" ] || { echo "a league was written"; exit 1; }
echo "missing_data: 1 passed, 0 failed"
