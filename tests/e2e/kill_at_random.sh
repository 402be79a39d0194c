#!/usr/bin/env bash
# The one-season run of a small league killed at random moments and started again: the league
# always loads, the season finishes, and the league and its history files are those of a run
# that was never killed (scripts/killtest.sh; make killtest runs it long on the shipped league).
set -euo pipefail
BIN=$1
SRC=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cp "$SRC/tests/support/small_league.txt" "$data/teaminfo.txt"
cp "$SRC/data/namefile" "$SRC/data/plays" "$data/"
KILL_SEED=29 bash "$SRC/scripts/killtest.sh" "$BIN" "$data" 6
echo "kill_at_random: 1 passed, 0 failed"
