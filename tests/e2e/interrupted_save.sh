#!/usr/bin/env bash
# A save killed after its marker was written: the next start puts the whole new set in place
# before reading any of it. Killed before the marker: the temporary files are dropped and the
# previous set is read.
. "$(dirname "$0")/lib.sh"
start_game 1
wait_exit 300
[ "$(cat "$WORK/status")" = 0 ] || { echo "first season: exit status $(cat "$WORK/status")"; exit 1; }
cd "$LEAGUE"
cp tolvar.dat "$WORK/old.dat"
# The "new" set: the same league with year 7, and the same team files.
cp tolvar.dat tolvar.dat.tmp
printf '\007\000' | dd of=tolvar.dat.tmp bs=1 seek=0 conv=notrunc status=none
cp usrplays usrplays.tmp
cp teaminfo.dat teaminfo.dat.tmp
printf 'usrplays.tmp usrplays\ntolvar.dat.tmp tolvar.dat\nteaminfo.dat.tmp teaminfo.dat\n' > tolvar.set
rm -f "$WORK/status" "$WORK/stty"
start_game 1
wait_exit 300
[ "$(cat "$WORK/status")" = 0 ] || { echo "exit status $(cat "$WORK/status")"; screen; exit 1; }
year=$(od -An -tu2 -N2 tolvar.dat | tr -d ' ')
[ "$year" = 8 ] || { echo "the interrupted save was not completed: year $year after the season"; exit 1; }
[ ! -e tolvar.set ] && [ ! -e tolvar.dat.tmp ] || { echo "the marker or a temporary file is left"; exit 1; }

# Killed before the marker: only temporary files.
cp "$WORK/old.dat" tolvar.dat
cp tolvar.dat tolvar.dat.tmp
printf '\007\000' | dd of=tolvar.dat.tmp bs=1 seek=0 conv=notrunc status=none
rm -f "$WORK/status" "$WORK/stty"
start_game 1
wait_exit 300
[ "$(cat "$WORK/status")" = 0 ] || { echo "exit status $(cat "$WORK/status")"; screen; exit 1; }
year=$(od -An -tu2 -N2 tolvar.dat | tr -d ' ')
[ "$year" = 2 ] || { echo "a save without its marker was put in place: year $year"; exit 1; }
[ ! -e tolvar.dat.tmp ] || { echo "the temporary file is left"; exit 1; }
echo "interrupted_save: 1 passed, 0 failed"
