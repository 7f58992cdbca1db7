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
# Whether screenshot $1 shows the pause menu's item at line $2 of the window at 1x
# (RETURN 308, TITLE 356, EXIT 404: 50 lines of the back buffer apart) chosen, in red.
chosen() {
  local red
  red=$(/usr/bin/convert "$1" -crop $((180 * k))x$((30 * k))+$((106 * k))+$(($2 * k)) +repage \
    -fx 'r > 0.75 && g < 0.3 && b < 0.3' -format '%[fx:int(mean*w*h)]' info:)
  [ "$red" -gt $((40 * k * k)) ]
}
# Leads play to its pause menu with EXIT chosen, looking before each key: Escape until
# the menu shows (again only when it has not come for a long while, since Escape also
# leaves it), then Down until EXIT is chosen (Down stops at EXIT).
choose_exit() {
  local deadline=$(($(now_us) + 120000000)) escaped=0
  while :; do
    import -window "$wid" "$work/now.png" || fail "no screenshot"
    chosen "$work/now.png" 404 && return
    if chosen "$work/now.png" 308 || chosen "$work/now.png" 356; then
      key Down
    elif [ $(($(now_us) - escaped)) -gt 15000000 ]; then
      key Escape
      escaped=$(now_us)
    fi
    [ "$(now_us)" -lt $deadline ] || fail "EXIT was never chosen in the pause menu"
    sleep 0.3
  done
}
# Screenshots of the window until one is like the one before it: the paused picture has
# settled, however long a busy machine took to draw it.
settled() {  # $1 = file
  local deadline=$(($(now_us) + 60000000))
  import -window "$wid" "$1" || fail "no screenshot"
  while :; do
    sleep 0.3
    import -window "$wid" "$work/again.png" || fail "no screenshot"
    /usr/bin/compare -metric AE "$1" "$work/again.png" null: 2>/dev/null && return
    cp "$work/again.png" "$1"
    [ "$(now_us)" -lt $deadline ] || fail "the paused picture never settled"
  done
}
# Waits, for up to a minute, until the window's picture is ($2 = same) or is not
# ($2 = other) the picture in $1; prints how many pixels differ at the end.
until_picture() {
  local deadline=$(($(now_us) + 60000000)) differ
  while :; do
    import -window "$wid" "$work/now.png" || fail "no screenshot"
    differ=$(/usr/bin/compare -metric AE "$1" "$work/now.png" null: 2>&1)
    { [ "$2" = same ] && [ "$differ" = 0 ]; } || { [ "$2" = other ] && [ "$differ" != 0 ]; } && break
    [ "$(now_us)" -lt $deadline ] || break
    sleep 0.2
  done
  echo "$differ"
}
choose_exit
settled "$work/partly.png"
chosen "$work/partly.png" 404 || fail "EXIT is not chosen in the settled picture"
key F1
[ "$(until_picture "$work/partly.png" other)" != 0 ] || fail "the keys help never showed"
key F1
differ=$(until_picture "$work/partly.png" same)
[ "$differ" = 0 ] || fail "$differ pixels differ between the picture drawn in parts and drawn whole"
echo "ok: the paused picture drawn in parts equals it drawn whole"
close_game
echo "1 passed, 0 failed"
