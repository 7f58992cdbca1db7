#!/usr/bin/env bash
# Real-window test of drawing only what changed (openbox on Xvfb, the generated pack):
# play runs for a while with throws, then pauses and moves the menu's cursor (small
# changes, drawn again in parts), and the window's picture is compared with the same
# picture drawn whole (after the keys overlay is shown and hidden, which redraws the
# window from scratch). A part drawn in the wrong place or left from an earlier frame
# shows as a difference. Exits 77 (skipped) only when no X server can be started here.
#   redraw_test.sh GAME PACK K [GAME_OPTIONS...]   (K: the render scale the options give)
set -u
game="$(realpath "$1")"
assets="$(realpath "$2")"
k=$3
shift 3
# shellcheck source=shape_check.sh
. "$(dirname "$0")/shape_check.sh"
start_display 3840 2400
start_game --no-settings "$@"

key() { xdotool key --window "$wid" "$1"; }
enter_play $((713 * k))
for _ in 1 2 3 4 5 6; do
  key Left
  key space
  sleep 0.4
done
key Escape
sleep 0.5
key Down
sleep 0.3
key Down
sleep 0.5
import -window "$wid" "$work/partly.png" || fail "no screenshot while paused"
key F1
sleep 0.5
key F1
sleep 0.5
import -window "$wid" "$work/whole.png" || fail "no screenshot after the redraw"
differ=$(/usr/bin/compare -metric AE "$work/partly.png" "$work/whole.png" null: 2>&1)
[ "$differ" = 0 ] || fail "$differ pixels differ between the picture drawn in parts and drawn whole"
echo "ok: the paused picture drawn in parts equals it drawn whole"
close_game
echo "1 passed, 0 failed"
