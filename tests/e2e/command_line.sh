#!/usr/bin/env bash
# --help and --version answer without a terminal and without touching the league folder, even
# one with a save cut short in it; the version line is the banner the game opens with; any
# other argument still plays one season unattended.
. "$(dirname "$0")/lib.sh"
cd "$LEAGUE"
# A save cut short: a start of the game would finish it, the information options must not.
cp teaminfo.txt teaminfo.dat.tmp
printf 'teaminfo.dat.tmp teaminfo.dat\n' > tolvar.set
snapshot() { (ls -A --full-time; md5sum -- *) > "$1"; }
snapshot "$WORK/before"
sleep 1  # a file touched by the runs below would then show another time

for opt in --help -h --version; do
  env -u TERM "$BIN" $opt </dev/null >"$WORK/out" 2>"$WORK/err" && rc=0 || rc=$?
  [ $rc = 0 ] || { echo "$opt: exit status $rc"; cat "$WORK/out" "$WORK/err"; exit 1; }
  [ ! -s "$WORK/err" ] || { echo "$opt: wrote to the standard error"; cat "$WORK/err"; exit 1; }
  cp "$WORK/out" "$WORK/out$opt"
done
snapshot "$WORK/after"
diff "$WORK/before" "$WORK/after" || { echo "the league folder changed"; exit 1; }

cmp -s "$WORK/out--help" "$WORK/out-h" || { echo "-h is not --help"; exit 1; }
for text in "Usage: torvane" "current folder" "make play LEAGUE=dir" "one season unattended" \
            "TORVANE_SEED" "--version" "tolvar.dat"; do
  grep -qF -- "$text" "$WORK/out--help" || { echo "the usage lacks: $text"; cat "$WORK/out--help"; exit 1; }
done
# The usage names a folder that really holds the shipped league files.
data=$(sed -n 's/^  shipped league files: //p' "$WORK/out--help")
for f in teaminfo.txt namefile plays; do
  [ -f "$data/$f" ] || { echo "the usage names $data, which lacks $f"; exit 1; }
done
[ "$(cat "$WORK/out--version")" = "Torvane, v8.4" ] || { echo "version: $(cat "$WORK/out--version")"; exit 1; }

# The same line heads the game's own start screen (the interrupted save is finished there).
start_game
wait_for "Press any key"
[ "$(screen | head -1 | sed 's/ *$//')" = "$(cat "$WORK/out--version")" ] ||
  { echo "the start screen opens with another line"; screen; exit 1; }
keys C-c
wait_exit

# An argument that only looks like an option is a one-season run, as any other argument.
rm -f tolvar.dat teaminfo.dat usrplays tolvar.set ./*.tmp
env -u TERM TORVANE_SEED=3 "$BIN" --helpme </dev/null >"$WORK/out" 2>"$WORK/err" && rc=0 || rc=$?
[ $rc = 0 ] || { echo "--helpme: exit status $rc"; cat "$WORK/out" "$WORK/err"; exit 1; }
[ -s tolvar.dat ] || { echo "--helpme: no season was saved"; exit 1; }
phase=$(od -An -tu2 -j2 -N2 tolvar.dat | tr -d ' ')
[ "$phase" = 0 ] || { echo "--helpme: saved at phase $phase, not at the season's end"; exit 1; }
echo "command_line: 1 passed, 0 failed"
