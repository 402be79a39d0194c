#!/usr/bin/env bash
# A new coach in "Can only coach offered teams": his first season's offers are "No job" and the
# weakest lower-division team nobody coaches; he takes it, the league is left at the first
# checkpoint, and the next start finds him there.
. "$(dirname "$0")/lib.sh"

start_game
wait_for "Press any key"
keys Enter
wait_for "Coaching mode"
keys 2
wait_for "Enter name for new coach"
keys "Lee Marsh" Enter
wait_for "Lee Marsh"
screen | grep -qF "Can only coach offered teams" || { echo "not in offered-teams mode"; screen; exit 1; }
keys 1
wait_for "Recrt Mode"
keys 1

wait_for "Lee Marsh: coaching opportunities"
wait_for "Make your selection:"
screen | grep -qF "A. No job" || { echo "no way to stay without a job"; screen; exit 1; }
screen | grep -qF "C. " && { echo "a new coach was offered more than one team"; screen; exit 1; }
TEAM=$(screen | grep -F "B. " | sed 's/.*B\. \(.*\) (0-0).*/\1/')
[ -n "$TEAM" ] || { echo "no team offered"; screen; exit 1; }
grep -qF "$TEAM" "$SRC/data/teaminfo.txt" || { echo "offered an unknown team: $TEAM"; exit 1; }
keys x b

for _ in $(seq 1 20); do
  screen | grep -qF "Do you want to continue?" && break
  keys Enter
  sleep 0.5
done
wait_for "Do you want to continue?"
keys 2
wait_exit
[ "$(cat "$WORK/status")" = 0 ] || { echo "exit status $(cat "$WORK/status")"; exit 1; }

rm -f "$WORK/status" "$WORK/stty"
start_game
wait_for "Press any key"
keys Enter
wait_for "Coaching mode"
screen | grep -F "Lee Marsh" | grep -qF "$TEAM" || { echo "the coach is not at $TEAM"; screen; exit 1; }
echo "coach_offered_job: 1 passed, 0 failed"
