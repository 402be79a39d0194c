#!/usr/bin/env bash
# One unattended season (any argument) plays the whole season and saves; the same seed on the
# same league files replays it byte for byte.
. "$(dirname "$0")/lib.sh"
run_season() {
  rm -f "$WORK/status" "$WORK/stty" "$LEAGUE/tolvar.dat" "$LEAGUE/teaminfo.dat" "$LEAGUE/usrplays"
  TORVANE_SEED=11 start_game 1
  wait_exit 600
  [ "$(cat "$WORK/status")" = 0 ] || { echo "exit status $(cat "$WORK/status")"; screen; exit 1; }
  check_terminal_restored
}
run_season
cp "$LEAGUE/tolvar.dat" "$WORK/first.dat"
# The season ended and was saved at its end: phase 0, first season.
year=$(od -An -tu2 -N2 "$WORK/first.dat" | tr -d ' ')
phase=$(od -An -tu2 -j2 -N2 "$WORK/first.dat" | tr -d ' ')
[ "$year" = 1 ] && [ "$phase" = 0 ] || { echo "saved year $year phase $phase"; exit 1; }
grep -q '^1 ' "$LEAGUE/playlog.txt" || { echo "no snaps in the play log"; exit 1; }
rm -f "$LEAGUE/playlog.txt" "$LEAGUE"/*.txt.tmp
cp "$SRC/data/teaminfo.txt" "$LEAGUE/"
run_season
cmp -s "$WORK/first.dat" "$LEAGUE/tolvar.dat" || { echo "the same seed gave a different league"; exit 1; }
echo "season_replay: 1 passed, 0 failed"
