#!/usr/bin/env bash
# A fresh league through the preseason to game day 1: the newspaper's front page, a section
# opened and left, "Quit" ends normally with the league saved, and the next start takes up
# the season after game day 1.
. "$(dirname "$0")/lib.sh"

# Sends a key and waits (at most 5 s) until the screen changes.
press() {
  local before
  before=$(screen)
  keys "$@"
  for _ in $(seq 1 50); do
    [ "$(screen)" != "$before" ] && return 0
    sleep 0.1
  done
}

# Answers the preseason's questions and key waits until the newspaper's front page shows.
to_newspaper() {
  for _ in $(seq 1 200); do
    s=$(screen)
    if grep -qF "FOOTBALL WEEK" <<<"$s"; then return 0
    elif grep -qF "Do you want to continue?" <<<"$s"; then press 1
    else
      # let a screen being drawn settle before a key is sent to it
      sleep 0.3
      [ "$(screen)" = "$s" ] && ! grep -qF "FOOTBALL WEEK" <<<"$s" && press Enter
    fi
  done
  echo "the newspaper never showed"
  screen
  exit 1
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
press 5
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
for _ in $(seq 1 100); do
  s=$(screen)
  grep -qF "vol. 2" <<<"$s" && break
  sleep 0.3
  [ "$(screen)" = "$s" ] && press Enter
done
screen | grep -qF "vol. 2" || { echo "game day 2 was not played"; screen; exit 1; }
screen | grep -qF "FOOTBALL WEEK" || { echo "no newspaper after game day 2"; screen; exit 1; }
press 5
wait_exit
[ "$(cat "$WORK/status")" = 0 ] || { echo "exit status $(cat "$WORK/status") on resume"; exit 1; }
echo "newspaper_quit: 1 passed, 0 failed"
