#!/usr/bin/env bash
# Ctrl-C ends the game with the interrupt's status and the terminal restored.
. "$(dirname "$0")/lib.sh"
start_game
wait_for "Press any key"
keys C-c
wait_exit
[ "$(cat "$WORK/status")" = 130 ] || { echo "exit status $(cat "$WORK/status")"; exit 1; }
check_terminal_restored
screen | grep -qF "Game exited; data may not have been saved." || { echo "no message"; screen; exit 1; }
echo "interrupt: 1 passed, 0 failed"
