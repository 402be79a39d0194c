#!/usr/bin/env bash
# Kills the one-season run of the game at random moments (SIGKILL: nothing of the game runs
# after it), starts the run again, and checks that the league always loads and the season
# finishes. The league the restarted run leaves must be, byte for byte, one an uninterrupted
# run leaves: the season the kill cut short, played again from the last save, or the next
# season when the kill came after the season's save was in place; and the history files
# (champions, awards, hall of fame) must be that run's too, each season in them once.
#
# usage: killtest.sh BINARY DATA_DIR [TRIES]
#   DATA_DIR holds teaminfo.txt, namefile and plays (data/ for the shipped league).
#   Odd tries start from an empty league folder, even ones from a league one season old.
#   Half the kills fall anywhere in the run, half in its last part (the season's end and
#   its save). TORVANE_SEED fixes the game's seed (default 2929), KILL_SEED the kill moments.
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: $0 BINARY DATA_DIR [TRIES]" >&2; exit 2; }
bin=$(realpath "$1")
data=$(realpath "$2")
tries=${3:-200}
here=$(dirname "$(realpath "$0")")
seed=${TORVANE_SEED:-2929}
RANDOM=${KILL_SEED:-$$}
work=$(mktemp -d "${TMPDIR:-/tmp}/killtest.XXXXXX")
keep=0
trap '[ $keep = 1 ] || rm -rf "$work"' EXIT
SET="tolvar.dat usrplays teaminfo.dat"
HISTORY="champs.txt fame.txt cawards.txt pawards.txt"

now() { date +%s%N; }

# One unattended season in folder $1; its exit status.
run() { (cd "$1" && TORVANE_SEED=$seed exec "$bin" 1 </dev/null >>"$1/run.log" 2>&1); }

# The saved set of folder $1 is the reference set $2.
same_set() {
  local f
  for f in $SET; do cmp -s "$1/$f" "$2/$f" || return 1; done
}

# The history files of folder $1 are those of reference $2.
same_history() {
  local f
  for f in $HISTORY; do cmp -s "$1/$f" "$2/$f" || return 1; done
}

# A save's temporary files or its marker are in folder $1.
save_left() {
  local f
  for f in tolvar.set tolvar.set.tmp $SET; do
    [ -e "$1/${f%.tmp}.tmp" ] || [ "$f" = tolvar.set -a -e "$1/tolvar.set" ] && return 0
  done
  return 1
}

# References: four uninterrupted seasons in one folder, the saved set kept after each, the
# whole folder kept after the first (the start of the even tries). The fourth shows that the
# third loads.
bash "$here/league.sh" "$work/ref" "$data"
for k in 1 2 3 4; do
  t0=$(now)
  run "$work/ref" || { echo "killtest: the uninterrupted season $k failed"; cat "$work/ref/run.log"; keep=1; exit 1; }
  took[$k]=$(( ($(now) - t0) / 1000000 ))
  mkdir "$work/ref$k"
  for f in $SET $HISTORY; do cp "$work/ref/$f" "$work/ref$k/"; done
  [ $k = 1 ] && cp -r "$work/ref" "$work/season1"
done
echo "killtest: a first season takes ${took[1]} ms, a later one ${took[2]} ms; $tries tries"

failures=0 in_season=0 in_save=0 after_save=0 finished=0
for ((i = 1; i <= tries; i++)); do
  dir=$work/try$i
  if ((i % 2)); then
    bash "$here/league.sh" "$dir" "$data"
    before=ref1 after=ref2 ms=${took[1]}
  else
    cp -r "$work/season1" "$dir"
    before=ref2 after=ref3 ms=${took[2]}
  fi
  if ((RANDOM % 2)); then
    delay=$(awk -v r=$RANDOM -v t="$ms" 'BEGIN { printf "%.3f", r / 32768 * t * 1.1 / 1000 }')
  else
    delay=$(awk -v r=$RANDOM -v t="$ms" 'BEGIN { printf "%.3f", (0.8 + r / 32768 * 0.25) * t / 1000 }')
  fi
  (cd "$dir" && TORVANE_SEED=$seed exec "$bin" 1 </dev/null >>"$dir/run.log" 2>&1) &
  pid=$!
  sleep "$delay"
  kill -KILL $pid 2>/dev/null
  wait $pid 2>/dev/null
  status=$?
  cut_save=no
  save_left "$dir" && cut_save=yes

  run "$dir"
  rc=$?
  why=
  if [ $rc != 0 ]; then
    why="the restarted season ended with status $rc"
  elif save_left "$dir"; then
    why="the restarted season left a save marker or a temporary file"
  elif same_set "$dir" "$work/$before"; then
    same_history "$dir" "$work/$before" || why="the history files tell another story than the league's"
  elif same_set "$dir" "$work/$after"; then
    same_history "$dir" "$work/$after" || why="the history files tell another story than the league's"
  else
    why="the league after the restart is none an uninterrupted run leaves"
  fi
  if [ -n "$why" ]; then
    failures=$((failures + 1))
    keep=1
    echo "killtest: try $i (killed after ${delay} s, status $status): $why; see $dir"
    tail -c 600 "$dir/run.log" | tr -c '[:print:]\n' ' ' | tail -3
    continue
  fi
  if [ $status = 0 ]; then
    finished=$((finished + 1))
  elif [ $cut_save = yes ]; then
    in_save=$((in_save + 1))
  elif same_set "$dir" "$work/$after"; then
    after_save=$((after_save + 1))
  else
    in_season=$((in_season + 1))
  fi
  rm -rf "$dir"
done
echo "killtest: $tries tries, $failures failures ($in_season killed in the season, $in_save inside" \
  "the save, $after_save after the save, $finished finished before the kill)"
[ $failures = 0 ]
