#!/usr/bin/env bash
# A human coach in a fresh league: he is added on the coach list, takes a team on the job
# screen of the new season ("May coach any team"), the league is left at the first
# checkpoint, and the next start finds him at his team; with play-by-play on game control
# his first game is played on the call menus, offense and defense.
. "$(dirname "$0")/lib.sh"

# Sends a key, waits until the screen changes, then until the game reads the keyboard again,
# so under load no key runs ahead into the next screen.
press() {
  press_changed "$@"
  wait_idle
}

start_game
wait_for "Press any key"
keys Enter
wait_for "Coaching mode"
screen | grep -qF "Can only coach offered teams" || { echo "a new league should start in offered-teams mode"; screen; exit 1; }
press 2
wait_for "Enter name for new coach"
keys "Pat Quarry"
press Enter
wait_for "Pat Quarry"
press 5
wait_for "May coach any team"
press 1
wait_for "Recrt Mode"
press 2
press 2
wait_for "game control"
press 1

# The new season's job screen: the coach list, his menu, the free teams.
wait_for "Select coach to change coaching jobs"
press Down
press Enter
wait_for "New Job"
screen | grep -qF "Leave job" && { echo "a coach without a job was offered to leave it"; screen; exit 1; }
press 2
wait_for "Select new team"
press Down
press Down
press Enter
wait_for "Select coach to change coaching jobs"
TEAM=$(screen | grep -F "Pat Quarry" | cut -c30-46 | sed 's/ *$//')
[ -n "$TEAM" ] || { echo "the coach holds no team after choosing one"; screen; exit 1; }
press Enter

# The schedule's requested games, then the first checkpoint: stop there.
for _ in $(seq 1 20); do
  screen | grep -qF "Do you want to continue?" && break
  press Enter
done
wait_for "Do you want to continue?"
keys 2
wait_exit
[ "$(cat "$WORK/status")" = 0 ] || { echo "exit status $(cat "$WORK/status")"; exit 1; }
check_terminal_restored

# The next start: the coach is still at his team.
rm -f "$WORK/status" "$WORK/stty"
start_game
wait_for "Press any key"
keys Enter
wait_for "Coaching mode"
screen | grep -F "Pat Quarry" | grep -qF "$TEAM" || { echo "the coach lost $TEAM"; screen; exit 1; }
press 1
wait_for "game control"
press 1

# Through the preseason to the coaching screen of the first game day.
for _ in $(seq 1 60); do
  s=$(screen)
  if grep -qF "Today's game is" <<<"$s"; then break
  elif grep -qF "Do you want to continue?" <<<"$s"; then press 1
  elif grep -qF "Select player to change position" <<<"$s"; then press 7; press Enter
  else press Enter
  fi
done
wait_for "Today's game is"
screen | grep -qF "$TEAM:" || { echo "the coaching screen is not $TEAM's"; screen; exit 1; }
press 1

# The game: answer the call menus until both sides of the ball have been called.
OFF=0
DEF=0
for _ in $(seq 1 400); do
  s=$(screen)
  if grep -qF "$TEAM: Select offensive play:" <<<"$s"; then press 1
  elif grep -qF "Select clock option:" <<<"$s"; then press 1
  elif grep -qF "$TEAM: Select offense play" <<<"$s"; then OFF=$((OFF + 1)); press Enter
  elif grep -qF "$TEAM: Select offense package" <<<"$s"; then press Enter
  elif grep -qF "$TEAM: Select defense play" <<<"$s"; then DEF=$((DEF + 1)); press Enter
  elif grep -qF "$TEAM: Select defense package" <<<"$s"; then press Enter
  elif grep -qF "choose clock options" <<<"$s"; then press 1
  else press Enter
  fi
  [ "$OFF" -ge 1 ] && [ "$DEF" -ge 1 ] && break
done
[ "$OFF" -ge 1 ] || { echo "no offensive play was called"; screen; exit 1; }
[ "$DEF" -ge 1 ] || { echo "no defensive play was called"; screen; exit 1; }
echo "coach_first_game: 1 passed, 0 failed"
