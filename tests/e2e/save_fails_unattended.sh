#!/usr/bin/env bash
# A one-season run whose save cannot be written: the message stays readable after the screen
# is left and the run ends at once with a failure status, without waiting for a key.
. "$(dirname "$0")/lib.sh"
mkdir "$LEAGUE/tolvar.dat.tmp"  # the league's temporary file cannot be created
start_game 1
wait_exit 300
[ "$(cat "$WORK/status")" = 1 ] || { echo "exit status $(cat "$WORK/status")"; screen; exit 1; }
screen | grep -qF "ERROR WRITING DATA FILE" || { echo "no message after the end"; screen; exit 1; }
screen | grep -qF "Press any key" && { echo "waited for a key"; screen; exit 1; }
check_terminal_restored
[ ! -e "$LEAGUE/tolvar.dat" ] || { echo "a league was written"; exit 1; }
echo "save_fails_unattended: 1 passed, 0 failed"
