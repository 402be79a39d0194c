#!/usr/bin/env bash
# A new league, "No" at the first preseason checkpoint: the league is saved, the game ends
# normally and the terminal is restored.
. "$(dirname "$0")/lib.sh"
start_game
through_startup
keys 2
wait_exit
[ "$(cat "$WORK/status")" = 0 ] || { echo "exit status $(cat "$WORK/status")"; exit 1; }
check_terminal_restored
[ -s "$LEAGUE/tolvar.dat" ] || { echo "no saved league"; exit 1; }
[ -s "$LEAGUE/teaminfo.dat" ] || { echo "no team file written"; exit 1; }
for f in champs.txt fame.txt cawards.txt pawards.txt; do
  [ -s "$LEAGUE/$f" ] || { echo "no $f"; exit 1; }
done

# The next run resumes at the same checkpoint without building a new league.
rm -f "$WORK/status" "$WORK/stty"
start_game
wait_for "Press any key"
screen | grep -qF "Initializing new league" && { echo "a saved league was built anew"; exit 1; }
through_startup
keys 2
wait_exit
[ "$(cat "$WORK/status")" = 0 ] || { echo "exit status $(cat "$WORK/status") on resume"; exit 1; }
echo "checkpoint_no: 1 passed, 0 failed"
