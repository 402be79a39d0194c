#!/usr/bin/env bash
# Makes a league folder from the shipped data on the first run; later runs keep it as it is.
set -euo pipefail
league=$1
data=$2
mkdir -p "$league"
for f in teaminfo.txt namefile plays; do
  if [ ! -e "$league/$f" ] && [ ! -e "$league/teaminfo.dat" -o "$f" != teaminfo.txt ]; then
    cp "$data/$f" "$league/$f"
  fi
done
