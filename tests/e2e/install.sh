#!/usr/bin/env bash
# cmake --install from the test build into a scratch prefix: the program in bin/, the shipped
# league files in share/torvane/, the documents in share/doc/torvane/. The installed program
# names its own data folder to a user in an empty folder (also after the tree is moved), and
# a folder made from those files plays a season.
. "$(dirname "$0")/lib.sh"
PREFIX=$WORK/prefix
cmake --install "$(dirname "$BIN")" --prefix "$PREFIX" >"$WORK/install.log" ||
  { echo "cmake --install failed"; cat "$WORK/install.log"; exit 1; }
[ -x "$PREFIX/bin/torvane" ] || { echo "no bin/torvane"; exit 1; }
for f in teaminfo.txt namefile plays; do
  cmp -s "$SRC/data/$f" "$PREFIX/share/torvane/$f" || { echo "share/torvane/$f is not the shipped file"; exit 1; }
done
for f in README.md plays.md; do
  [ -s "$PREFIX/share/doc/torvane/$f" ] || { echo "no share/doc/torvane/$f"; exit 1; }
done
# The program finds the files of its own tree, wherever the tree is.
mv "$PREFIX" "$WORK/moved"
PREFIX=$WORK/moved
data=$(cd "$PREFIX/share/torvane" && pwd -P)

mkdir "$WORK/empty"
cd "$WORK/empty"
env -u TERM "$PREFIX/bin/torvane" </dev/null >"$WORK/out" 2>"$WORK/err" && rc=0 || rc=$?
[ $rc = 1 ] || { echo "empty folder: exit status $rc"; cat "$WORK/out" "$WORK/err"; exit 1; }
grep -qxF "    cp $data/* ." "$WORK/err" || { echo "the message does not name $data"; cat "$WORK/err"; exit 1; }
[ -z "$(ls -A)" ] || { echo "files were made in the empty folder"; exit 1; }
"$PREFIX/bin/torvane" --help >"$WORK/help"
grep -qxF "  shipped league files: $data" "$WORK/help" || { echo "the usage does not name $data"; cat "$WORK/help"; exit 1; }
grep -qxF "  documentation:        $(cd "$PREFIX/share/doc/torvane" && pwd -P)/README.md" "$WORK/help" ||
  { echo "the usage does not name the installed README"; cat "$WORK/help"; exit 1; }

cp "$data"/* .
env -u TERM TORVANE_SEED=13 "$PREFIX/bin/torvane" 1 </dev/null >"$WORK/out" 2>"$WORK/err" && rc=0 || rc=$?
[ $rc = 0 ] || { echo "the installed league did not play: status $rc"; cat "$WORK/out" "$WORK/err"; exit 1; }
phase=$(od -An -tu2 -j2 -N2 tolvar.dat | tr -d ' ')
[ "$phase" = 0 ] || { echo "saved at phase $phase, not at the season's end"; exit 1; }
for f in champs.txt fame.txt cawards.txt pawards.txt teaminfo.dat usrplays year0001.sts; do
  [ -s "$f" ] || { echo "the season left no $f"; exit 1; }
done
echo "install: 1 passed, 0 failed"
