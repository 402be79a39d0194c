#!/usr/bin/env bash
# A human coach's coaching screen in the real program: before the first game day he raises his
# offensive aggression and makes his second quarterback the starter, the game is played, he
# stops after the day (the league is saved), and after a restart the coaching screen of the
# next game day still shows both changes.
. "$(dirname "$0")/lib.sh"

press() { press_changed "$@"; }
# The same for keys that may start long work (a preseason step, a game day; slower still in
# the sanitizer build): it waits until the game is idle again, reading the keyboard, so that no
# key waits in the buffer for a screen it was not meant for.
press_slow() {
  keys "$@"
  sleep 0.1
  wait_idle
}
# Waits (at most 120 s) until the screen shows the text.
wait_long() {
  for _ in $(seq 1 1200); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "timed out waiting for: $1"
}
fail() { echo "$1"; screen; exit 1; }
row() { screen | sed -n "$(($1 + 1))p"; }

# Until the coaching screen: Enter on everything else, yes to every checkpoint, done on the
# position screens.
to_coaching_screen() {
  for _ in $(seq 1 80); do
    s=$(screen)
    if grep -qF "Today's game is" <<<"$s"; then return 0
    elif grep -qF "Do you want to continue?" <<<"$s"; then press_slow 1
    elif grep -qF "Select player to change position" <<<"$s"; then keys 7; press_slow Enter
    else press_slow Enter
    fi
  done
  wait_long "Today's game is"
}

# The offensive preferences, from the main screen.
open_offense_prefs() {
  press 2
  wait_for "preferences"
  press 2
  wait_for "coaching preferences"
  press 2
  wait_for "offensive preferences:"
}
back_to_main() { for _ in "$@"; do press 1; done; wait_for "Today's game is"; }
# The quarterbacks' depth chart, from the main screen: rows 5 and 6 list the two.
open_qb_chart() {
  press 3
  press 2
  wait_for "Select roster positions to switch:"
  press 2
  wait_for "Select order for players (top is #1)"
}

# A new coach who may take any team, with play-by-play off.
start_game
wait_for "Press any key"
keys Enter
wait_for "Coaching mode"
press 2
wait_for "Enter name for new coach"
keys "Pat Quarry"
press Enter
wait_for "Pat Quarry"
press 5
wait_for "May coach any team"
press 1
wait_for "Recrt Mode"
press 1
wait_for "Select coach to change coaching jobs"
press Down
press Enter
wait_for "New Job"
press 2
wait_for "Select new team"
press Down
press Enter
wait_for "Select coach to change coaching jobs"
TEAM=$(screen | grep -F "Pat Quarry" | cut -c30-46 | sed 's/ *$//')
[ -n "$TEAM" ] || fail "the coach holds no team"
press Enter

to_coaching_screen
screen | grep -qF "$TEAM:" || fail "the coaching screen is not $TEAM's"

# Offensive aggression one step up (wrapping from 5 to 1).
open_offense_prefs
OLD=$(screen | sed -n 's/^Aggression: \([1-5]\)$/\1/p')
[ -n "$OLD" ] || fail "no aggression shown"
NEW=$((OLD % 5 + 1))
press 3
press "$NEW"
wait_for "Aggression: $NEW"
back_to_main 1 1 1

# The second quarterback with the first.
open_qb_chart
QB1=$(row 5 | cut -c1-12)
QB2=$(row 6 | cut -c1-12)
[ -n "$QB1" ] && [ -n "$QB2" ] && [ "$QB1" != "$QB2" ] || fail "two quarterbacks expected"
# (Moving the highlight changes no text, so those keys are sent without waiting.)
keys Home Down Down
press Enter
wait_for "Select player to switch with"
keys Home Down
press Enter
wait_for "Select order for players (top is #1)"
[ "$(row 5 | cut -c1-12)" = "$QB2" ] || fail "$QB2 is not the starter"
keys Home
press Enter
wait_for "Select roster positions to switch:"
back_to_main 1 1

# Play the day (the first on which the team has a game: a bye day's coaching screen was passed
# on the way); stop in the newspaper after it (the league is saved).
keys 1
wait_long "Press any key"
for _ in $(seq 1 5); do
  screen | grep -qF "FOOTBALL WEEK" && break
  press_slow Enter
done
wait_long "FOOTBALL WEEK"
keys 5
wait_exit 30
[ "$(cat "$WORK/status")" = 0 ] || fail "exit status $(cat "$WORK/status")"
[ -s "$LEAGUE/tolvar.dat" ] || fail "the league was not saved"

# Restart: the next coaching screen keeps both changes.
rm -f "$WORK/status" "$WORK/stty"
start_game
wait_for "Press any key"
keys Enter
wait_for "Coaching mode"
press 1
wait_for "Recrt Mode"
press 1
to_coaching_screen
screen | grep -qF "$TEAM:" || fail "the coaching screen is not $TEAM's"
open_offense_prefs
screen | grep -qxF "Aggression: $NEW" || fail "aggression is not $NEW after the restart"
back_to_main 1 1 1
open_qb_chart
[ "$(row 5 | cut -c1-12)" = "$QB2" ] || fail "$QB2 is no longer the starter after the restart"
[ "$(row 6 | cut -c1-12)" = "$QB1" ] || fail "$QB1 is not second after the restart"
echo "coach_prefs: 1 passed, 0 failed"
