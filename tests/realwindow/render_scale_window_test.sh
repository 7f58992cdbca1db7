#!/usr/bin/env bash
# Real-window test of the render scale under a window manager (openbox on Xvfb with a
# 3840 x 2400 screen) in the generated asset pack: started with the game's options
# after K, the game draws at K times the pixels and its windows open at K times the
# game's client sizes (640 x 480 for the opening and the title, 572 x 713 for play),
# each filled by its picture. Exits 77 (skipped) only when no X server can be started.
#   render_scale_window_test.sh GAME PACK K [GAME_OPTIONS...]
set -u
game="$(realpath "$1")"
assets="$(realpath "$2")"
k=$3
shift 3
# shellcheck source=shape_check.sh
. "$(dirname "$0")/shape_check.sh"
start_display 3840 2400
start_game --no-settings "$@"

sleep 1
expect_shape "$wid" "opening at ${k}x" $((640 * k)) $((480 * k)) 640 480
wait_until_the_opening_takes_enter "$wid"
xdotool key --window "$wid" Return
expect_shape "$wid" "title at ${k}x" $((640 * k)) $((480 * k)) 640 480 "sides and bottom"
enter_play $((713 * k))
expect_shape "$wid" "play at ${k}x" $((572 * k)) $((713 * k)) 572 713
close_game
echo "1 passed, 0 failed"
