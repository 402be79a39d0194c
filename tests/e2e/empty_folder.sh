#!/usr/bin/env bash
# Started in a folder without a league (none of its files, perhaps something else), the game
# says how to start one there, names a folder that holds the shipped files, ends with a failure
# status and creates nothing, with or without an argument and without needing a terminal.
# Doing what it says gives a league that plays.
. "$(dirname "$0")/lib.sh"
EMPTY=$WORK/empty
mkdir -p "$EMPTY"
cd "$EMPTY"
for contents in none notes; do
  [ $contents = notes ] && echo "my own notes" > notes.txt
  for arg in "" 1; do
    env -u TERM "$BIN" $arg </dev/null >"$WORK/out" 2>"$WORK/err" && rc=0 || rc=$?
    [ $rc = 1 ] || { echo "$contents, args '$arg': exit status $rc"; cat "$WORK/out" "$WORK/err"; exit 1; }
    grep -qF "No league here" "$WORK/err" || { echo "$contents, args '$arg': no clear message"; cat "$WORK/out" "$WORK/err"; exit 1; }
    grep -qF "make play LEAGUE=dir" "$WORK/err" || { echo "no word of make play"; cat "$WORK/err"; exit 1; }
    files=$(ls -A)
    want=$([ $contents = notes ] && echo notes.txt || true)
    [ "$files" = "$want" ] || { echo "$contents, args '$arg': files were made: $files"; exit 1; }
  done
done
[ "$(cat notes.txt)" = "my own notes" ] || { echo "the notes were changed"; exit 1; }

# The message's copy line names a folder with the shipped files; following it starts a league.
data=$(sed -n 's|^    cp \(.*\)/\* \.$|\1|p' "$WORK/err")
[ -n "$data" ] || { echo "no copy line"; cat "$WORK/err"; exit 1; }
for f in teaminfo.txt namefile plays; do
  [ -f "$data/$f" ] || { echo "the message names $data, which lacks $f"; exit 1; }
done
cp "$data"/* .
env -u TERM TORVANE_SEED=9 "$BIN" 1 </dev/null >"$WORK/out" 2>"$WORK/err" && rc=0 || rc=$?
[ $rc = 0 ] || { echo "the copied league did not play: status $rc"; cat "$WORK/out" "$WORK/err"; exit 1; }
phase=$(od -An -tu2 -j2 -N2 tolvar.dat | tr -d ' ')
[ "$phase" = 0 ] || { echo "saved at phase $phase, not at the season's end"; exit 1; }
echo "empty_folder: 1 passed, 0 failed"
