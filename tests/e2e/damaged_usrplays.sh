#!/usr/bin/env bash
# A damaged usrplays: the next run keeps a copy of it beside the league and, once the screen
# is gone, says on the terminal what it could not read.
. "$(dirname "$0")/lib.sh"
start_game 1
wait_exit 300
[ "$(cat "$WORK/status")" = 0 ] || { echo "first season: exit status $(cat "$WORK/status")"; exit 1; }
[ -s "$LEAGUE/usrplays" ] || { echo "no usrplays saved"; exit 1; }
printf 'left over\n' >> "$LEAGUE/usrplays"
cp "$LEAGUE/usrplays" "$WORK/damaged"
rm -f "$WORK/status" "$WORK/stty"
start_game "1 2>$WORK/err"
wait_exit 300
[ "$(cat "$WORK/status")" = 0 ] || { echo "second season: exit status $(cat "$WORK/status")"; exit 1; }
grep -qF "usrplays, line" "$WORK/err" || { echo "no report on standard error"; cat "$WORK/err"; exit 1; }
grep -qF "text after the last package is not read" "$WORK/err" || { echo "trailing text not reported"; cat "$WORK/err"; exit 1; }
grep -qF "kept as usrplays.damaged" "$WORK/err" || { echo "copy not reported"; cat "$WORK/err"; exit 1; }
cmp -s "$WORK/damaged" "$LEAGUE/usrplays.damaged" || { echo "the damaged file was not kept"; exit 1; }
grep -qF "left over" "$LEAGUE/usrplays" && { echo "the save kept the damage"; exit 1; }
check_terminal_restored
echo "damaged_usrplays: 1 passed, 0 failed"
