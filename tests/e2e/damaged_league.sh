#!/usr/bin/env bash
# A saved league of the right size with a roster count past 65: the start is refused with a
# message naming the file and the value, the league files are left as they were, and the
# run ends with a failure status.
. "$(dirname "$0")/lib.sh"
start_game 1
wait_exit 300
[ "$(cat "$WORK/status")" = 0 ] || { echo "first season: exit status $(cat "$WORK/status")"; exit 1; }
# Team 0's roster count (66): after the year, the phase and the player records of 278 bytes.
read -r _ _ players < "$LEAGUE/teaminfo.dat"
printf '\102\000' | dd of="$LEAGUE/tolvar.dat" bs=1 seek=$((4 + 278 * players + 20)) conv=notrunc status=none
for f in tolvar.dat teaminfo.dat usrplays; do cp "$LEAGUE/$f" "$WORK/$f.before"; done
rm -f "$WORK/status" "$WORK/stty"
start_game 1
wait_exit 60
[ "$(cat "$WORK/status")" = 1 ] || { echo "exit status $(cat "$WORK/status")"; screen; exit 1; }
screen | grep -qF "tolvar.dat is damaged: team 0: roster count 66 is outside 0..65" ||
  { echo "no message naming the value"; screen; exit 1; }
for f in tolvar.dat teaminfo.dat usrplays; do
  cmp -s "$LEAGUE/$f" "$WORK/$f.before" || { echo "$f was changed"; exit 1; }
done
check_terminal_restored
echo "damaged_league: 1 passed, 0 failed"
