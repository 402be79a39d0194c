#!/usr/bin/env bash
# A fresh league through the preseason to game day 1: the newspaper's front page, a section
# opened and left, "Quit" ends normally with the league saved, and the next start takes up
# the season after game day 1.
. "$(dirname "$0")/lib.sh"

fail() { echo "$1"; screen; exit 1; }

# The game is idle when its process sleeps reading the keyboard; keys are sent only then, so
# that none waits in the buffer for a screen it was not meant for (a game day takes a while,
# longer still in the sanitizer build).
press() {
  keys "$@"
  sleep 0.1
  wait_idle
}

# Answers the questions and key waits until the newspaper's front page shows.
to_newspaper() {
  for _ in $(seq 1 200); do
    wait_idle
    s=$(screen)
    if grep -qF "FOOTBALL WEEK" <<<"$s"; then return 0
    elif grep -qF "Do you want to continue?" <<<"$s"; then press 1
    else press Enter
    fi
  done
  fail "the newspaper never showed"
}

start_game
through_startup
to_newspaper
screen | grep -qF "vol. 1" || { echo "the front page is not game day 1's"; screen; exit 1; }
screen | grep -qF "Inside:" || { echo "no contents on the front page"; screen; exit 1; }
screen | grep -qF "Individual Leaders      Analysis                  Info" ||
  { echo "the contents lost their last line"; screen; exit 1; }

# Page 3, Today's Scores, back to the page, back to the front page.
press 3
wait_for "Page 3: Select section to read."
press 2
wait_for "Game Day 1"
for _ in $(seq 1 10); do
  screen | grep -qF "Page 3: Select section to read." && break
  wait_for "Press any key"
  press Enter
done
wait_for "Page 3: Select section to read."
press 1
wait_for "FOOTBALL WEEK"

# Quit: the league is saved and the game ends normally.
rm -f "$LEAGUE/tolvar.dat"
keys 5
wait_exit
[ "$(cat "$WORK/status")" = 0 ] || { echo "exit status $(cat "$WORK/status")"; exit 1; }
check_terminal_restored
[ -s "$LEAGUE/tolvar.dat" ] || { echo "Quit did not save the league"; exit 1; }

# The next start shows game day 1's paper again, then plays game day 2.
rm -f "$WORK/status" "$WORK/stty"
start_game
wait_for "Press any key"
screen | grep -qF "Initializing new league" && { echo "a saved league was built anew"; exit 1; }
keys Enter
wait_for "Coaching mode"
keys Enter
wait_for "Recrt Mode"
keys Enter
to_newspaper
screen | grep -qF "vol. 1" || { echo "the resumed season did not start after game day 1"; screen; exit 1; }
press 1
to_newspaper
screen | grep -qF "vol. 2" || { echo "game day 2 was not played"; screen; exit 1; }
screen | grep -qF "FOOTBALL WEEK" || { echo "no newspaper after game day 2"; screen; exit 1; }
keys 5
wait_exit
[ "$(cat "$WORK/status")" = 0 ] || { echo "exit status $(cat "$WORK/status") on resume"; exit 1; }
echo "newspaper_quit: 1 passed, 0 failed"
