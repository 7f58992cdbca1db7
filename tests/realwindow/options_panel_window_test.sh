#!/usr/bin/env bash
# Real-window test of the options panel under a window manager (openbox on Xvfb) in the
# generated asset pack: in play, F2 opens the panel over the picture; Left lowers the
# music volume and Right raises the render scale and then the window scale, and turns
# fullscreen on and off, each saved in the settings file at once; through all of it the
# game's picture keeps its shape and place, and the window takes the new scale and
# fullscreen at once. Escape closes the panel, and
# the next start draws at the saved render scale. Exits 77 (skipped) only when no X
# server can be started.
#   options_panel_window_test.sh GAME PACK [SHOTS_FOLDER]
set -u
game="$(realpath "$1")"
assets="$(realpath "$2")"
shots="${3:-}"
# shellcheck source=shape_check.sh
. "$(dirname "$0")/shape_check.sh"
start_display 1600 1600
settings="$XDG_CONFIG_HOME/zubarino/settings.toml"
# A settings file from before, so that no first-start hint comes and goes over the picture.
mkdir -p "$(dirname "$settings")" && echo "music_volume = 100" >"$settings"

# Keeps a screenshot of the window as $1.png in the shots folder, when one is given.
keep_shot() {
  [ -n "$shots" ] || return 0
  mkdir -p "$shots" && import -window "$wid" "$shots/$1.png"
}
# Waits up to 30 s for the settings file to hold the line $1.
expect_saved() {
  local deadline=$(($(now_us) + 30000000))
  until grep -qx "$1" "$settings" 2>/dev/null; do
    [ "$(now_us)" -lt $deadline ] || fail "the settings file does not hold '$1': $(cat "$settings" 2>/dev/null)"
    sleep 0.1
  done
  echo "ok: saved $1"
}
# Pixels that differ between two screenshots.
differing() { /usr/bin/compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
# Checks that screenshot $2 differs from $1 in more than 2000 pixels (the panel's box
# is tens of thousands); $3 names what changed.
expect_changed() {
  local changed
  changed=$(differing "$1" "$2")
  [ "$changed" -gt 2000 ] || fail "$3: only $changed pixels changed"
  echo "ok: $3 ($changed pixels changed)"
}
# Presses the keys given, one by one, with time for the game to take each.
keys() {
  local key
  for key in "$@"; do
    xdotool key --window "$wid" "$key"
    sleep 0.3
  done
}

start_game
enter_play 713
expect_shape "$wid" "play at 1x" 572 713 572 713
keys Escape  # paused by hand: the picture holds still for the comparisons
sleep 0.5
import -window "$wid" "$work/paused.png"
keep_shot paused
sleep 0.5
import -window "$wid" "$work/paused_again.png"
still=$(differing "$work/paused.png" "$work/paused_again.png")
[ "$still" -lt 200 ] || fail "the pause menu does not hold still ($still pixels changed)"

keys F2
sleep 0.5
import -window "$wid" "$work/panel.png"
keep_shot panel
expect_changed "$work/paused.png" "$work/panel.png" "F2 draws the panel over the picture"

keys Left
expect_saved "music_volume = 90"
keys Down Down Down Down Down Right
expect_saved "render_scale = 2"
expect_shape "$wid" "play with the panel open, render scale saved for the next start" 572 713 572 713
keep_shot render_scale
keys Up Right
expect_saved "scale = 2"
expect_shape "$wid" "play in the window at scale 2" 1144 1426 572 713
keep_shot window_scale
keys Up Right
expect_saved "fullscreen = true"
expect_shape "$wid" "play in fullscreen from the panel" 1600 1600 572 713
keep_shot fullscreen
keys Left
expect_saved "fullscreen = false"
expect_shape "$wid" "play back in its window" 1144 1426 572 713
import -window "$wid" "$work/panel_2x.png"

keys Escape
sleep 0.5
import -window "$wid" "$work/closed.png"
keep_shot closed
expect_changed "$work/panel_2x.png" "$work/closed.png" "Escape takes the panel away"
close_game

stop_display
start_display 1600 1600
start_game
enter_play $((713 * 2))
expect_shape "$wid" "play at the saved render scale 2" 1144 1426 572 713
keep_shot next_start
close_game
echo "1 passed, 0 failed"
