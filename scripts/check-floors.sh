#!/usr/bin/env bash
# Lists the includes under src/ that run up the floors of the house, lowest floor first:
#   0 base/  1 football/base/  2 the engine (football/)  3 league modules (src/: standings,
#   rankings, power, polls, and the stand-ins of pending)  4 college season (football/col/)
#   and programmes (col/)  5 season drivers (gameday, newseason, endseason, startup)
#   6 screens (home/, football/home/)  7 the entry point (main.cpp).
# An include may stay on its own floor or go down. Prints one line per include that goes up
# and ends with status 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/../src"

floor() {
  case $1 in
    base/*) echo 0 ;;
    football/base/*) echo 1 ;;
    football/col/*) echo 4 ;;
    football/home/*) echo 6 ;;
    football/*) echo 2 ;;
    col/*) echo 4 ;;
    home/*) echo 6 ;;
    gameday.* | newseason.* | endseason.* | seasonreport.* | startup.*) echo 5 ;;
    main.cpp) echo 7 ;;
    *) echo 3 ;;
  esac
}

up=0
while IFS= read -r f; do
  ff=$(floor "$f")
  while IFS= read -r inc; do
    [ -e "$inc" ] || continue
    fi=$(floor "$inc")
    if [ "$fi" -gt "$ff" ]; then
      echo "$f (floor $ff) includes $inc (floor $fi)"
      up=$((up + 1))
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$f")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
echo "includes up the floors: $up"
[ "$up" -eq 0 ]
