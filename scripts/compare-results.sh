#!/usr/bin/env bash
# Compares the results of two builds of the game: the same seed must give the same games.
#
#   scripts/compare-results.sh OLD NEW [SEASONS]
#
# OLD and NEW are each a build folder holding torvane and torvane-bench, or a git revision of
# this repository (built in a scratch worktree). Both run, with TORVANE_SEED fixed, SEASONS
# unattended seasons (default 2: a new league, then the saved one resumed) in fresh league
# folders made from data/ by scripts/league.sh, and the seeded bench modes. The saved league,
# team file, user playbooks and play log are compared byte for byte after every season, and
# the bench figures that do not measure time or memory line for line. Exit status 0 when all
# agree.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
old=${1:?usage: compare-results.sh OLD NEW [SEASONS]}
new=${2:?usage: compare-results.sh OLD NEW [SEASONS]}
seasons=${3:-2}
seed=${TORVANE_SEED:-11}
games=${COMPARE_GAMES:-400}
work=$(mktemp -d /tmp/compare-results.XXXXXX)
cleanup() {
  for t in "$work"/tree-*; do
    [ -d "$t" ] && git -C "$here" worktree remove --force "$t" >/dev/null 2>&1 || true
  done
  rm -rf "$work"
  git -C "$here" worktree prune 2>/dev/null || true
}
trap cleanup EXIT

# A build folder for OLD or NEW: taken as it is, or built from a revision.
bindir() {
  local what=$1 name=$2
  if [ -x "$what/torvane" ] && [ -x "$what/torvane-bench" ]; then
    (cd "$what" && pwd)
    return
  fi
  local tree=$work/tree-$name
  git -C "$here" worktree add --detach "$tree" "$what" >/dev/null 2>&1
  cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$tree/build" -j8 --target torvane torvane-bench >"$work/build-$name.log" 2>&1
  echo "$tree/build"
}

# Everything one build produces, into folder $2: per season the md5s of the league's files,
# then the bench figures without the timing and memory lines.
run_all() {
  local bin=$1 out=$2 league=$2/league
  mkdir -p "$out"
  bash "$here/scripts/league.sh" "$league" "$here/data"
  for s in $(seq 1 "$seasons"); do
    (cd "$league" && TORVANE_SEED=$seed TERM=xterm script -qfec "$bin/torvane 1" /dev/null \
       >"$out/screen.$s" 2>&1 </dev/null) || echo "season $s: exit status $?" >>"$out/sums"
    (cd "$league" && md5sum tolvar.dat teaminfo.dat usrplays playlog.txt 2>&1 | sed "s/^/season $s: /") \
      >>"$out/sums"
    cp "$league/playlog.txt" "$out/playlog.$s" 2>/dev/null || true
  done
  local timing='(_s|_ms|_us|_mb|_to_games[a-z_]*|_share_of_games|per_second|ms_per_[a-z_]*):'
  for mode in "newleague 3" "games $games" "runsnap 20000" "schedule 200" "season"; do
    # shellcheck disable=SC2086
    (cd "$here" && TORVANE_SEED=$seed "$bin/torvane-bench" $mode 2>&1) | grep -Ev "$timing" \
      | sed "s/^/${mode%% *}: /" >>"$out/bench"
  done
}

obin=$(bindir "$old" old)
nbin=$(bindir "$new" new)
run_all "$obin" "$work/old"
run_all "$nbin" "$work/new"

status=0
echo "compare-results: seed $seed, $seasons seasons, $games bench games"
echo "  old: $old ($obin)"
echo "  new: $new ($nbin)"
if cmp -s "$work/old/sums" "$work/new/sums"; then
  echo "league files: identical"
  sed 's/^/  /' "$work/new/sums"
else
  echo "league files: DIFFER"
  diff "$work/old/sums" "$work/new/sums" | sed 's/^/  /' || true
  for s in $(seq 1 "$seasons"); do
    if ! cmp -s "$work/old/playlog.$s" "$work/new/playlog.$s"; then
      echo "  season $s play log: first difference at $(cmp "$work/old/playlog.$s" "$work/new/playlog.$s" | head -1)"
    fi
  done
  status=1
fi
if cmp -s "$work/old/bench" "$work/new/bench"; then
  echo "bench figures: identical ($(wc -l <"$work/new/bench") lines)"
  sed 's/^/  /' "$work/new/bench"
else
  echo "bench figures: DIFFER"
  diff "$work/old/bench" "$work/new/bench" | sed 's/^/  /' || true
  status=1
fi
exit $status
