# Waiting in a real window until the opening takes Enter, sourced by the real-window
# tests: the opening takes Enter from its 31st frame, and its first 50 frames show one
# picture above the warning strip, which alone moves. So once the upper part of the
# window differs from the first lit picture, the opening is at its 50th frame or later,
# however slowly a busy machine brought it there. Expects fail() and $work.

# Waits, for up to a minute (a hang, not a slow machine), until window $1 shows the
# opening past the frames that ignore Enter.
wait_until_the_opening_takes_enter() {
  local wid=$1 first="" deadline lit
  deadline=$((${EPOCHREALTIME//[.,]/} + 60000000))
  while :; do
    if import -window "$wid" "$work/opening_now.png" 2>/dev/null &&
      /usr/bin/convert "$work/opening_now.png" -gravity North -crop 100%x60%+0+0 +repage "$work/opening_top.png" &&
      lit=$(/usr/bin/convert "$work/opening_top.png" -colorspace gray -format '%[fx:int(100*mean)]' info:) &&
      [ "$lit" -gt 10 ]; then
      if [ -z "$first" ]; then
        first="$work/opening_first.png"
        cp "$work/opening_top.png" "$first"
      else
        # compare exits 1 for pictures that differ, 2 for another size (a window resized meanwhile).
        /usr/bin/compare -metric AE "$first" "$work/opening_top.png" null: 2>/dev/null
        case $? in
          1) return 0 ;;
          2) cp "$work/opening_top.png" "$first" ;;
        esac
      fi
    fi
    [ "${EPOCHREALTIME//[.,]/}" -lt $deadline ] || fail "the opening did not move on within a minute"
    sleep 0.1
  done
}
