#!/usr/bin/env bash
# Real-window test: the X server killed (kill -9) under the game, as at logout, when
# XWayland restarts or when the server crashes; once on the opening and once in play.
# The game must end by itself with exit code 1 and exactly one line on stderr saying
# the display was lost (no crash, no abort), and leave its settings file and its best
# scores byte for byte as they were; the game lost in play keeps its replay, which
# verifies. Each run has its own Xvfb and its own folders.
# Every wait is for a condition, with a generous deadline. Exits 77 (skipped) only
# when no X server can be started here.
set -u
game="$(realpath "$1")"
scenario="$(realpath "$2")"
assets="$(realpath "$3")"
for tool in Xvfb xdotool cmp; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
fail() { echo "FAIL: $*"; exit 1; }
[ -d "$assets/gra" ] || fail "no asset pack in $assets"

work="$(mktemp -d)"
pid=""
xvfb_pid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -9 "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

# Runs the command given after $1 seconds and $2 (what is awaited) every 0.1 s until it
# succeeds; fails at the deadline.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$(($(now_us) + seconds * 1000000))
  until "$@"; do
    [ "$(now_us)" -lt $deadline ] || fail "$what: not within $seconds s"
    sleep 0.1
  done
}

ended() { ! kill -0 "$1" 2>/dev/null; }
in_play() {
  local WIDTH=0 HEIGHT=0
  eval "$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null)"
  [ "$WIDTH" = 572 ] && [ "$HEIGHT" = 713 ]
}

# An X server of its own on a free display number.
start_display() {
  exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x900x24 -nolisten tcp 2>/dev/null)
  xvfb_pid=$!
  local display
  read -r -t 30 display <&3 || { echo "SKIP: Xvfb did not start"; exit 77; }
  export DISPLAY=":$display"
}

# The player's files as the test writes them, before every run.
cat >"$work/settings.toml" <<'TOML'
# Written by the player; the game must leave it alone.
music_volume = 40
effects_volume = 70
TOML
cat >"$work/scores.toml" <<'TOML'
# zubarino: the 10 best scores, the best first, with the date and time (UTC)
# each was made. The game adds to this file when a game ends.

[[score]]
points = 12340
date = 2026-01-02T03:04:05Z
TOML

# Starts the game in a fresh home, leads it to the moment $1 (opening or play), kills
# its X server and checks how it ends.
lose_display() {
  local moment=$1
  local where="in play"
  [ "$moment" = opening ] && where="on the opening"
  local home="$work/$moment"
  mkdir -p "$home/config/zubarino" "$home/data/zubarino"
  cp "$work/settings.toml" "$home/config/zubarino/settings.toml"
  cp "$work/scores.toml" "$home/data/zubarino/scores.toml"
  start_display
  (cd "$assets" && ulimit -c 0 && XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" SDL_AUDIODRIVER=dummy \
    exec "$game") >"$home/out.txt" 2>"$home/err.txt" &
  pid=$!
  wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  [ -n "$wid" ] || fail "$where: no window appeared; stderr: $(cat "$home/err.txt")"
  if [ "$moment" = play ]; then
    # Enter until play's window comes: the opening takes it only from its 31st frame.
    local deadline=$(($(now_us) + 90000000))
    until in_play; do
      [ "$(now_us)" -lt $deadline ] || fail "play did not start within 90 s"
      kill -0 "$pid" 2>/dev/null || fail "the game ended before play; stderr: $(cat "$home/err.txt")"
      xdotool key --window "$wid" Return 2>/dev/null
      local tries
      for tries in $(seq 15); do in_play && break; sleep 0.1; done
    done
  fi
  kill -9 "$xvfb_pid"
  xvfb_pid=""
  wait_for 60 "$where: the game ending after its display was lost" ended "$pid"
  wait "$pid"
  local code=$?
  pid=""
  local err
  err=$(cat "$home/err.txt")
  [ $code -eq 1 ] || fail "$where: exit code $code (134 is an abort, 139 a segmentation fault); stderr: $err"
  [ "$(wc -l <"$home/err.txt")" -eq 1 ] || fail "$where: stderr is not one line: $err"
  grep -q "display" "$home/err.txt" || fail "$where: the line does not speak of the display: $err"
  cmp -s "$work/settings.toml" "$home/config/zubarino/settings.toml" || fail "$where: the settings file changed"
  cmp -s "$work/scores.toml" "$home/data/zubarino/scores.toml" || fail "$where: the scores file changed"
  local kept=("$home"/data/zubarino/replays/*.zubreplay)
  if [ "$moment" = play ]; then
    [ ${#kept[@]} -eq 1 ] && [ -f "${kept[0]}" ] || fail "$where: not one replay kept: ${kept[*]}"
    (cd "$work" && "$scenario" --replay "${kept[0]}" --verify >"$home/verify.out" 2>"$home/verify.err") ||
      fail "$where: the replay kept does not verify: $(cat "$home/verify.err")"
  else
    [ ! -e "${kept[0]}" ] || fail "$where: a replay kept before any play: ${kept[*]}"
  fi
  echo "ok: the display lost $where: exit code 1, files as they were; $err"
}

lose_display opening
lose_display play
echo "1 passed, 0 failed"
