#!/usr/bin/env bash
# Without a terminal (no terminal type, input and output not a terminal) the one-season run
# plays and saves its season; interactive play says clearly that it needs a terminal.
. "$(dirname "$0")/lib.sh"
cd "$LEAGUE"
for term in unset nosuchterminal; do
  rm -f tolvar.dat teaminfo.dat usrplays
  if [ $term = unset ]; then
    env -u TERM TORVANE_SEED=5 "$BIN" 1 </dev/null >"$WORK/out" 2>"$WORK/err" && rc=0 || rc=$?
  else
    TERM=$term TORVANE_SEED=5 "$BIN" 1 </dev/null >"$WORK/out" 2>"$WORK/err" && rc=0 || rc=$?
  fi
  [ $rc = 0 ] || { echo "TERM $term: one-season run ended with $rc"; cat "$WORK/out" "$WORK/err"; exit 1; }
  [ -s tolvar.dat ] || { echo "TERM $term: no league saved"; exit 1; }
  phase=$(od -An -tu2 -j2 -N2 tolvar.dat | tr -d ' ')
  [ "$phase" = 0 ] || { echo "TERM $term: saved at phase $phase, not at the season's end"; exit 1; }
done
env -u TERM "$BIN" </dev/null >"$WORK/out" 2>"$WORK/err" && rc=0 || rc=$?
[ $rc = 1 ] || { echo "interactive play without a terminal ended with $rc"; exit 1; }
grep -qF "Error opening terminal" "$WORK/err" || { echo "no clear message"; cat "$WORK/out" "$WORK/err"; exit 1; }
echo "no_terminal: 1 passed, 0 failed"
