# Shared helpers for the terminal tests: the real binary in a tmux pane of 80 x 25.
set -euo pipefail
BIN=$1
SRC=$2
WORK=$(mktemp -d)
SESSION=torvane_e2e_$$_$RANDOM
export TMUX_TMPDIR=$WORK
# The clean-up must not change the test's outcome: a pane still ending as the server goes may
# write its status file while the folder is being removed, so the removal is tried again.
cleanup() {
  tmux kill-server 2>/dev/null || true
  for _ in 1 2 3 4 5; do
    rm -rf "$WORK" 2>/dev/null && return 0
    sleep 0.2
  done
  echo "could not remove $WORK" >&2
}
trap cleanup EXIT

# A fresh league folder from the shipped data.
LEAGUE=$WORK/league
mkdir -p "$LEAGUE"
cp "$SRC/data/teaminfo.txt" "$SRC/data/namefile" "$SRC/data/plays" "$LEAGUE/"

# Starts the game in the league folder; afterwards the pane records the exit status and the
# terminal modes, so a test can check that the terminal was given back as it was.
GAMES=0
start_game() {
  # Each run gets a session of its own; the previous one (kept open by its sleep) is closed
  # once the new one runs, so the tmux server never ends between the two.
  local previous=$SESSION
  GAMES=$((GAMES + 1))
  SESSION=torvane_e2e_$$_$GAMES
  tmux new-session -d -s "$SESSION" -x 80 -y 25 -c "$LEAGUE" \
    "TORVANE_SEED=${TORVANE_SEED:-7} $BIN $*; echo \$? > $WORK/status; stty -a > $WORK/stty; sleep 30"
  [ "$GAMES" -gt 1 ] && tmux kill-session -t "$previous" 2>/dev/null || true
}

screen() { tmux capture-pane -p -t "$SESSION"; }

# Waits until the screen shows the text (at most 20 s).
wait_for() {
  for _ in $(seq 1 200); do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "timed out waiting for: $1"
  screen
  exit 1
}

keys() { tmux send-keys -t "$SESSION" "$@"; }

# Sends a key and waits (at most 5 s) until the screen changes.
press_changed() {
  local before
  before=$(screen)
  keys "$@"
  for _ in $(seq 1 50); do
    [ "$(screen)" != "$before" ] && return 0
    sleep 0.1
  done
}

# Waits (at most 120 s) until the game is idle, reading the keyboard, so that a key sent next
# does not wait in the buffer for a screen it was not meant for (a preseason step or a game day
# may take long, the sanitizer build longer still).
game_pid() { pgrep -P "$(tmux list-panes -t "$SESSION" -F '#{pane_pid}')" | head -1; }
wait_idle() {
  local pid idle=0
  pid=$(game_pid)
  for _ in $(seq 1 2400); do
    if [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = S ]; then
      idle=$((idle + 1))
      [ "$idle" -ge 3 ] && { sleep 0.1; return 0; }
    else
      idle=0
    fi
    sleep 0.05
  done
  echo "the game stayed busy"
  screen
  exit 1
}

wait_exit() {
  for _ in $(seq 1 $((${1:-20} * 10))); do
    [ -s "$WORK/status" ] && [ -s "$WORK/stty" ] && return 0
    sleep 0.1
  done
  echo "the game did not end"
  screen
  exit 1
}

# From the banner through the coach list and the options screen to the first checkpoint.
through_startup() {
  wait_for "Press any key"
  keys Enter
  wait_for "Coaching mode"
  keys Enter
  wait_for "Recrt Mode"
  keys Enter
  wait_for "Do you want to continue?"
}

check_terminal_restored() {
  grep -qE '(^| )echo( |$)' "$WORK/stty" || { echo "echo left off"; cat "$WORK/stty"; exit 1; }
  grep -qE '(^| )icanon( |$)' "$WORK/stty" || { echo "line mode left off"; cat "$WORK/stty"; exit 1; }
}
