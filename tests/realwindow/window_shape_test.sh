#!/usr/bin/env bash
# Real-window test under a window manager (openbox on Xvfb) in the generated asset
# pack: the picture keeps its shape in a window of another size and in fullscreen.
# The opening and the title (a 640 x 480 client area) and play (572 x 713) are seen at
# their own size, in a window resized to 1200 x 600 and after Alt+Enter on the
# 1280 x 900 screen; the pause menu in fullscreen and back in a window, by Alt+Enter
# and by F11 (back in a window at the size the player gave it). Each time the
# non-black part of the screenshot must be the largest rectangle of the client area's
# shape that fits, centred (to within two pixels), with black bars around it. Exits 77
# (skipped) only when no X server can be started here.
set -u
game="$(realpath "$1")"
assets="$(realpath "$2")"
# shellcheck source=shape_check.sh
. "$(dirname "$0")/shape_check.sh"
start_display 1280 900
start_game

alt_enter() { xdotool key --window "$wid" alt+Return; }

# The opening fills its picture; the title's sky and its logo, which comes and goes,
# may leave the top black.
title_lit="sides and bottom"
sleep 1
expect_shape "$wid" "opening at its own size" 640 480 640 480
xdotool windowsize --sync "$wid" 1200 600
expect_shape "$wid" "opening in a 1200 x 600 window" 1200 600 640 480
wait_until_the_opening_takes_enter "$wid"
xdotool key --window "$wid" Return
expect_shape "$wid" "title in a 1200 x 600 window" 1200 600 640 480 "$title_lit"
alt_enter
expect_shape root "title in fullscreen" $screen_w $screen_h 640 480 "$title_lit"
alt_enter
# Back in a window, the window has the size the player gave it before fullscreen.
expect_shape "$wid" "title back in a window" 1200 600 640 480 "$title_lit"

xdotool key --window "$wid" Return
expect_shape "$wid" "play at its own size" 572 713 572 713
xdotool windowsize --sync "$wid" 1200 600
expect_shape "$wid" "play in a 1200 x 600 window" 1200 600 572 713
alt_enter
expect_shape root "play in fullscreen" $screen_w $screen_h 572 713
xdotool key --window "$wid" Escape
expect_shape root "pause menu in fullscreen" $screen_w $screen_h 572 713
alt_enter
expect_shape "$wid" "pause menu back in a window" 1200 600 572 713
xdotool key --window "$wid" F11
expect_shape root "pause menu in fullscreen by F11" $screen_w $screen_h 572 713
xdotool key --window "$wid" F11
expect_shape "$wid" "pause menu back in a window by F11" 1200 600 572 713

close_game
echo "1 passed, 0 failed"
