#!/usr/bin/env bash
# Real-window test of the end the system asks for (openbox on Xvfb, the generated pack):
# SIGTERM in play ends the game as a closed window does, with exit code 0, and the
# replay of the game is kept whole: it verifies headless. Exits 77 (skipped) only when
# no X server can be started here.
#   replay_sigterm_test.sh GAME SCENARIO PACK
set -u
game="$(realpath "$1")"
scenario="$(realpath "$2")"
assets="$(realpath "$3")"
# shellcheck source=shape_check.sh
. "$(dirname "$0")/shape_check.sh"
start_display 1280 1024
start_game --no-settings

enter_play 713
for _ in 1 2 3 4 5 6; do
  xdotool key --window "$wid" Left space 2>/dev/null
  sleep 0.3
done
kill -TERM "$pid"
wait "$pid"
code=$?
pid=""
[ $code -eq 0 ] || fail "exit code $code after SIGTERM; stderr: $(cat "$work/err.txt")"
replays=("$XDG_DATA_HOME"/zubarino/replays/*.zubreplay)
[ ${#replays[@]} -eq 1 ] && [ -f "${replays[0]}" ] ||
  fail "not one replay kept at SIGTERM: ${replays[*]}; stderr: $(cat "$work/err.txt")"
(cd "$work" && "$scenario" --replay "${replays[0]}" --verify >"$work/replay.txt" 2>"$work/replay.err") ||
  fail "--verify failed: $(cat "$work/replay.err")"
echo "PASS: SIGTERM kept a whole replay: $(cat "$work/replay.txt")"
