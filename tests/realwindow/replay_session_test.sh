#!/usr/bin/env bash
# Real-window test of replays over a session (openbox on Xvfb, the real clock, the
# generated pack). First run: three games in one process, each played with the game's
# keys mixed with the program's own (F1, F2 and a move in the options panel, M, + and −,
# F12, F11 twice), then left for the title through the pause menu; every one of the
# three replays it kept verifies headless, and one watched in the game at 8× with F1, M
# and F12 pressed stays on its record to its end. Third run, with a file where the replays
# folder should be: the game's replay cannot be written, yet F5 on the game-over screen
# watches that very game, and Alt+F4 while watching ends the program (exit code 0)
# instead of starting again at the opening. Exits 77 (skipped) only when no X server can
# be started here.
#   replay_session_test.sh GAME SCENARIO PACK
set -u
game="$(realpath "$1")"
scenario="$(realpath "$2")"
assets="$(realpath "$3")"
# shellcheck source=shape_check.sh
. "$(dirname "$0")/shape_check.sh"
start_display 1280 1024
start_game --no-settings --quota 2
replays="$XDG_DATA_HOME/zubarino/replays"

# Waits until the window is $1 pixels high; $2 names the moment.
wait_height() {
  local deadline=$(($(now_us) + 60000000)) HEIGHT=0
  until [ "$HEIGHT" -eq "$1" ]; do
    [ "$(now_us)" -lt $deadline ] || fail "$2: the window stayed ${HEIGHT} high"
    sleep 0.2
    eval "$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null)"
  done
}
key() { xdotool key --window "$wid" "$@" 2>/dev/null; sleep 0.15; }
height() {
  local HEIGHT=0
  eval "$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null)"
  echo "$HEIGHT"
}

# Leaves for the title by the pause or game-over menu's TITLE, whatever screen of play
# is up: F2 twice pauses running play (the panel opens and closes), a key goes on past a
# cleared level, Up twice and Down put the cursor on TITLE. Tried again until the title
# shows; $1 names the game.
leave_for_title() {
  local try wait
  for try in 1 2 3 4 5 6; do
    key F2; key F2; key Up; key Up; key Down; key Return
    for wait in $(seq 50); do
      [ "$(height)" -eq 480 ] && return
      sleep 0.1
    done
  done
  fail "$1: the title did not come back; the window is $(height) high"
}

keys=(Left Right space space Left Right F1 m plus minus F12)
for round in 1 2 3; do
  enter_play 713
  start=$(now_us)
  while [ $(($(now_us) - start)) -lt 6000000 ]; do
    key "${keys[RANDOM % ${#keys[@]}]}"
  done
  # The panel pauses play and a move in it changes nothing of the game; fullscreen
  # and back.
  key F2; key Down; key Down; key F2
  key F11; sleep 1; key F11; sleep 1
  leave_for_title "game $round"
  echo "ok: game $round played and left for the title"
done
close_game

kept=("$replays"/*.zubreplay)
[ ${#kept[@]} -eq 3 ] && [ -f "${kept[0]}" ] || fail "not three replays kept: ${kept[*]}"
for file in "${kept[@]}"; do
  (cd "$work" && "$scenario" --replay "$file" --verify >"$work/verify.out" 2>"$work/verify.err") ||
    fail "$(basename "$file") does not verify: $(cat "$work/verify.err")"
  echo "ok: $(basename "$file") verifies: $(cat "$work/verify.out")"
done

# Watching the first game at 8×, with the program's keys pressed: the replay never
# leaves its record (the game would say so), and Escape at its end quits.
stop_display
start_display 1280 1024
start_game --no-settings --replay "${kept[0]}"
wait_height 713 "watching the first game"
key Right; key Right; key Right
for k in F1 m F12 F1 m; do key "$k"; sleep 0.3; done
sleep 3
key Escape
deadline=$(($(now_us) + 30000000))
while kill -0 "$pid" 2>/dev/null && [ "$(now_us)" -lt $deadline ]; do sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "still watching 30 s after Escape"
wait "$pid"
code=$?
pid=""
[ $code -eq 0 ] || fail "exit code $code after watching; stderr: $(cat "$work/err.txt")"
grep -q "left its record" "$work/err.txt" && fail "the replay watched at 8x left its record: $(cat "$work/err.txt")"
echo "ok: watched at 8x with F1, M and F12, on its record to the end"

# The third run: the replays folder is a file, so the game's replay is not written.
rm -rf "$replays" "$XDG_DATA_HOME/zubarino/scores.toml"
echo "not a folder" >"$replays"
stop_display
start_display 1280 1024
start_game --no-settings --quota 2
enter_play 713
scores="$XDG_DATA_HOME/zubarino/scores.toml"
start=$(now_us)
until [ -s "$scores" ]; do
  [ $(($(now_us) - start)) -lt 900000000 ] || fail "no game over within 15 minutes"
  key Return  # only goes on past a cleared level
  sleep 1.5
done
sleep 1
grep -q "the replay is not kept" "$work/err.txt" || fail "no word of the replay that was not kept: $(cat "$work/err.txt")"
old=$wid
key F5
deadline=$(($(now_us) + 60000000))
until wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1) && [ -n "$wid" ] && [ "$wid" != "$old" ]; do
  [ "$(now_us)" -lt $deadline ] || fail "F5 opened no window to watch in; stderr: $(cat "$work/err.txt")"
  sleep 0.2
done
wait_height 713 "watching the game just played"
sleep 2
echo "ok: F5 watches the game whose replay could not be written"
close_game
echo "ok: Alt+F4 while watching ends the program"
echo "1 passed, 0 failed"
