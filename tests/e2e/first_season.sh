#!/usr/bin/env bash
# A user's whole first season in a fresh league, on the real terminal: a new coach takes the
# job he is offered, makes room on his roster, recruits by hand for a round and stops at the
# checkpoint between rounds; the next start goes on with the same round (no second
# Manual/Computer question) and he signs a recruit by hand. He calls every snap of his first
# game in game control, reads the newspaper and quits there; the next start shows the same
# paper, he turns play-by-play off and the season runs through the bowls to its end, where
# the season files hold his team and his coaching line, and the start after that finds the
# new season with the coach at his team.
. "$(dirname "$0")/lib.sh"

# KEEP=dir keeps the league folder of a failed run there, for a look at its files.
fail() {
  echo "first_season: $1"
  screen || true
  [ -s "$WORK/status" ] && echo "the game ended with status $(cat "$WORK/status")"
  [ -n "${KEEP:-}" ] && rm -rf "$KEEP" && cp -r "$LEAGUE" "$KEEP"
  exit 1
}

# The game waits for a key when it sleeps in a read of the keyboard (fd 0): a process
# blocked writing to a slow terminal is asleep too, but not there. Where the kernel hides
# the system call, a sleeping process is taken as waiting.
reading() {
  local sc st
  sc=$(cat "/proc/$PID/syscall" 2>/dev/null) || sc=
  if [ -n "$sc" ]; then
    [ "${sc%% *}" = 0 ] && [ "$(cut -d' ' -f2 <<<"$sc")" = 0x0 ]
  else
    st=$(awk '{print $3}' "/proc/$PID/stat" 2>/dev/null)
    [ "$st" = S ]
  fi
}
settle() {
  local n=0
  for _ in $(seq 1 6000); do
    [ -d "/proc/$PID" ] || fail "the game ended unasked"
    if reading; then
      n=$((n + 1))
      [ "$n" -ge 2 ] && return 0
    else
      n=0
    fi
    sleep 0.02
  done
  fail "the game stayed busy"
}
# The screen with its attributes: a move in a menu changes only the highlight.
shown() { tmux capture-pane -p -e -t "$SESSION"; }
# Sends the keys, waits until the screen changes (at most 5 s) and the game reads again.
press() {
  local before t0=$SECONDS
  before=$(shown)
  keys "$@"
  for _ in $(seq 1 250); do
    [ "$(shown)" != "$before" ] && break
    sleep 0.02
  done
  settle
  [ -n "${TRACE:-}" ] && echo "$((SECONDS - t0))s $* : $(screen | head -1)" >&2
  return 0
}
# Sends the keys and waits until the game reads again, for a key that may leave the screen
# as it is (a move to the entry already highlighted).
tap() {
  keys "$@"
  sleep 0.1
  settle
}
has() { grep -qF -- "$1" <<<"$S"; }
look() { S=$(screen); }
begin() {
  rm -f "$WORK/status" "$WORK/stty"
  start_game
  wait_for "Press any key"
  PID=$(game_pid)
  settle
}
finish() {
  wait_exit 60
  [ "$(cat "$WORK/status")" = 0 ] || fail "exit status $(cat "$WORK/status") $1"
  check_terminal_restored
}

# ---- a new league: the coach and the options ----
begin
screen | grep -qF "Initializing new league" || fail "no new league in an empty folder"
press Enter
wait_for "Coaching mode"
press 2
wait_for "Enter name for new coach"
keys "Pat Quarry"
press Enter
wait_for "Pat Quarry"
screen | grep -qF "Can only coach offered teams" || fail "a new league is not in offered-teams mode"
press 1
wait_for "Recrt Mode"
press 2
press 2
wait_for "game control"
press 1

# ---- the job he is offered ----
wait_for "Pat Quarry: coaching opportunities"
wait_for "Make your selection:"
TEAM=$(screen | sed -n 's/^B\. \(.*\) (0-0).*/\1/p')
[ -n "$TEAM" ] || fail "no team offered"
press b
CNAME=$(grep -E "^[ 0-9][0-9].{4}$TEAM\$" "$SRC/data/teaminfo.txt" | cut -c3-6 | sed 's/ *$//')
[ -n "$CNAME" ] || fail "the offered team $TEAM is not in the team file"

# ---- the preseason up to recruiting ----
# The requested games (none), the checkpoints, the position screens, the first cuts.
CUT=0
for _ in $(seq 1 40); do
  look
  if has "Select any non-conference team to play against"; then
    has "$TEAM: Select" || fail "the requested games are not $TEAM's"
    press Enter
  elif has "Do you want to continue?"; then
    [ "$CUT" -ge 1 ] && break
    press 1
  elif has "select players to cut (max"; then
    # Room for recruits: the roster is full, cut until two players are gone.
    left=$(sed -n 's/.*(max \([0-9]*\) cuts left).*/\1/p' <<<"$S")
    if [ -z "${FIRST_LEFT:-}" ]; then
      FIRST_LEFT=$left
      press Down  # off "Done"
    elif [ $((FIRST_LEFT - left)) -ge 2 ]; then
      CUT=1
      tap 7
      press Enter
    else
      press Enter
      look
      if has "You need to keep him." || has "Cannot cut scholarship players."; then
        press Enter
        press Down
      fi
    fi
  elif has "Select player to change position" || has "select players to cut"; then
    press Enter
  else
    press Enter
  fi
done
[ "$CUT" = 1 ] || fail "the roster cut before recruiting never came"
wait_for "Do you want to continue?"
press 1

# ---- recruiting, round 1: the invitations ----
wait_for "Recruiting"
wait_for "Manual"
screen | grep -qF "$TEAM:" || fail "the recruiting choice is not $TEAM's"
press 1
wait_for "$TEAM: Select player to invite (90 invites"
INVITED=0
for _ in $(seq 1 20); do
  look
  if has "Select player to invite"; then
    [ "$INVITED" -ge 4 ] && break
    press Down
    press Enter
  elif has "Do you wish to spend an extra point"; then
    INVITED=$((INVITED + 1))
    press 2
  elif has "$TEAM: recruiting"; then
    INVITED=$((INVITED + 1))
    press Enter
  else
    press Enter
  fi
done
wait_for "(86 invites"
tap 7
press Enter
# The checkpoint between rounds: stop here.
wait_for "Do you want to continue?"
rm -f "$LEAGUE/tolvar.dat"
keys 2
finish "at the recruiting checkpoint"
[ -s "$LEAGUE/tolvar.dat" ] || fail "the checkpoint did not save the league"

# ---- the next start: the same recruiting period, round 2 ----
begin
screen | grep -qF "Initializing new league" && fail "the saved league was built anew"
press Enter
wait_for "Coaching mode"
screen | grep -F "Pat Quarry" | grep -qF "$TEAM" || fail "the coach lost $TEAM"
press 1
wait_for "game control"
press 1
for _ in $(seq 1 40); do
  look
  has "Select player to recruit" && break
  has "Manual" && has "Computer" && fail "the resumed recruiting asked Manual or Computer again"
  has "Select player to invite" && fail "the resumed recruiting started over at the invitations"
  press Enter
done
look
has "$TEAM: Select player to recruit" || fail "the resumed round offers no recruits to $TEAM"

# A pick: position, scholarship, points; the signing is shown.
press Down
RECRUIT=$(screen | sed -n '6p' | cut -c1-12 | sed 's/ *$//')
[ -n "$RECRUIT" ] || fail "no recruit on the pick list"
press Enter
SIGNED=
for _ in $(seq 1 20); do
  look
  # (the points are typed below the question before them, which stays on the screen)
  if has "Enter number of recruiting points"; then
    press 1
    press Enter
  elif has "Select position to recruit the player for"; then press Enter
  elif has "Offer a scholarship?"; then press 1
  elif has "signs with"; then
    SIGNED=$(sed -n 's/^\(.*\) ([A-Z ]*) signs with \(.*\)$/\2/p' <<<"$S" | sed 's/ (given scholarship)//')
    press Enter
    break
  else
    fail "an unexpected screen in the bid"
  fi
done
[ -n "$SIGNED" ] || fail "the recruit $RECRUIT was never settled"

# The rest of the period: no more picks or invitations, skip the remaining rounds.
for _ in $(seq 1 60); do
  look
  # (the pick list keeps its place: "Done" is above it)
  if has "Select player to recruit"; then tap 7; press Enter
  elif has "Select player to invite"; then tap 7; press Enter
  elif has "Would you like to skip all"; then press 1
  elif has "Do you want to continue?"; then break
  else press Enter
  fi
done
has "Do you want to continue?" || fail "the recruiting period did not end"
press 1

# ---- the rest of the preseason, then the first game day ----
for _ in $(seq 1 40); do
  look
  if has "Today's game is"; then break
  elif has "Do you want to continue?"; then press 1
  elif has "FOOTBALL WEEK"; then press 1
  else press Enter
  fi
done
has "Today's game is" || fail "the coaching screen of the first game never came"
has "$TEAM:" || fail "the coaching screen is not $TEAM's"
OPP=$(sed -n "s/^Today's game is \(home vs\. \|at \)\(.*\) ([0-9]*-[0-9]*)$/\2/p" <<<"$S")
[ -n "$OPP" ] || fail "no opponent on the coaching screen"
press 1

# ---- the game in game control: every call by hand ----
OFF=0
DEF=0
for _ in $(seq 1 5000); do
  look
  if has "FOOTBALL WEEK"; then break
  elif has "$TEAM: Select offensive play:"; then
    if has "Extra point"; then press 2; else press 1; fi
  elif has "Select clock option:"; then press 1
  elif has "$TEAM: Select offense play"; then
    OFF=$((OFF + 1))
    press Enter
    look
    has "Select offense play" && fail "the play is told over the offense's play list"
  elif has "$TEAM: Select offense package"; then press Enter
  elif has "$TEAM: Select defense play"; then
    DEF=$((DEF + 1))
    press Enter
    look
    has "Select defense play" && fail "the play is told over the defense's play list"
  elif has "$TEAM: Select defense package"; then press Enter
  elif has "choose clock options"; then press 1
  elif has "Kick" && has "Fake/run"; then press 1
  else press Enter
  fi
done
has "FOOTBALL WEEK" || fail "the game did not end in the newspaper"
[ "$OFF" -ge 20 ] || fail "only $OFF offensive plays were called"
[ "$DEF" -ge 20 ] || fail "only $DEF defensive plays were called"
echo "called $OFF offensive and $DEF defensive plays"

# ---- the newspaper: his box score, then Quit ----
VOL=$(sed -n 's/^vol\. \([0-9]*\)$/\1/p' <<<"$S")
[ -n "$VOL" ] || fail "the front page has no volume"
press 2
wait_for "Page 2: Select section to read."
press 3
wait_for "$OPP"
screen | grep -qF "$TEAM" || fail "his box score does not show $TEAM"
for _ in $(seq 1 10); do
  screen | grep -qF "Page 2: Select section to read." && break
  press Enter
done
press 1
wait_for "FOOTBALL WEEK"
rm -f "$LEAGUE/tolvar.dat"
keys 5
finish "after Quit in the newspaper"
[ -s "$LEAGUE/tolvar.dat" ] || fail "Quit in the newspaper did not save the league"

# ---- the next start: the same paper, play-by-play off, the season to its end ----
begin
press Enter
wait_for "Coaching mode"
press 1
wait_for "game control"
press 2
wait_for "Play-by-play: off"
press 1
for _ in $(seq 1 10); do
  look
  has "FOOTBALL WEEK" && break
  press Enter
done
has "vol. $VOL" || fail "the resumed season does not show game day $VOL's paper"
press 1

DAYS=0
for _ in $(seq 1 3000); do
  look
  if has "Do you want to continue to next year?"; then break
  elif has "FOOTBALL WEEK"; then DAYS=$((DAYS + 1)); press 1
  elif has "Today's game is"; then press 1
  elif has "Select player to"; then tap 7; press Enter
  else press Enter
  fi
done
has "Do you want to continue to next year?" || fail "the season did not reach its end"
[ "$DAYS" -ge 12 ] || fail "only $DAYS newspapers after the first game"
keys 2
finish "at the end of the season"

# ---- the history: the season's files name him and his team ----
[ -s "$LEAGUE/champs.txt" ] || fail "no champions' history"
grep -q "Year 1" "$LEAGUE/champs.txt" || fail "the champions' history has no line of season 1"
[ -s "$LEAGUE/year0001.sts" ] || fail "no season report"
# The coach list of the season report: his block, his team, his season's line.
COACH=$(awk '/^Pat Quarry$/ { f = 1 } f && /^$/ { exit } f' "$LEAGUE/year0001.sts")
grep -qF "current team: $TEAM" <<<"$COACH" || fail "the season report does not have Pat Quarry at $TEAM"
LINE=$(grep -E "^ *[0-9]+ +[0-9]+ +[0-9]+ $CNAME\$" <<<"$COACH") ||
  fail "the season report has no season line of Pat Quarry at $CNAME"
read -r W L T _ <<<"$LINE"
[ $((W + L + T)) -ge 11 ] || fail "Pat Quarry's season line counts $((W + L + T)) games"
grep -qF "$TEAM" "$LEAGUE/year0001.sts" || fail "the season report does not show $TEAM"
[ -s "$LEAGUE/year0001.$CNAME" ] || fail "no statistics file of $TEAM"
if [ "$SIGNED" = "$TEAM" ]; then
  grep -q "^$CNAME,$RECRUIT," "$LEAGUE/year0001.csv" ||
    fail "the recruit $RECRUIT he signed is not on $TEAM's roster"
fi

# The start after the season: the coach is still at his team, with his record.
begin
press Enter
wait_for "Coaching mode"
screen | grep -F "Pat Quarry" | grep -qF "$TEAM" || fail "the coach left $TEAM after the season"
keys C-c
echo "first_season: 1 passed, 0 failed"
