#!/usr/bin/env bash
# Real-window test under Xvfb in the generated asset pack: the game starts with the
# opening (a 640 x 480 client area, drawn), Enter leads to the title (white band,
# highlighted start item) and Enter again to play, which shows the building at the
# expected place; Escape brings up the pause menu (dimmed building, "RETURN" in red);
# Alt+F4 then ends the game with exit code 0. Two more runs close the window during the
# opening (Alt+F4) and during the title (SIGTERM), each with exit code 0. Exits 77
# (skipped) only when no X server can be started here.
set -u
game="$(realpath "$1")"
assets="$(realpath "$2")"
for tool in Xvfb xdotool import python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
magick=convert
[ -d "$assets/gra" ] || { echo "FAIL: no asset pack in $assets"; exit 1; }

work="$(mktemp -d)"
trap 'kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x900x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "SKIP: Xvfb did not start"; exit 77; }
export DISPLAY=":$display"
export SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*"; exit 1; }

# The building picture's colour at back-buffer pixel (300, 400), a flat patch of wall.
read -r br bg bb < <(python3 - "$assets/gra/background/kouzi01.bmp" <<'PY'
import struct, sys
d = open(sys.argv[1], 'rb').read()
off = struct.unpack_from('<I', d, 10)[0]
w, h, _, bpp = struct.unpack_from('<iiHH', d, 18)
stride = (w * bpp // 8 + 3) // 4 * 4
o = off + (h - 1 - 400) * stride + 300 * bpp // 8
print(d[o + 2], d[o + 1], d[o])
PY
)

# Pixel (x, y) of a screenshot as "r g b".
pixel() {
  $magick "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)] %[fx:int(255*p{'"$2"','"$3"'}.g)] %[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}
# Succeeds when "r g b" lies within 8 of the expected r, g, b.
near() {
  python3 -c 'import sys; a = list(map(int, sys.argv[1].split())); b = list(map(int, sys.argv[2:5]))
sys.exit(0 if all(abs(x - y) <= 8 for x, y in zip(a, b)) else 1)' "$1" "$2" "$3" "$4"
}

# The back buffer (580 x 745) is scaled into the 572 x 713 client area.
wall_x=296; wall_y=383

start_game() {
  (cd "$assets" && exec "$game") >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  [ -n "$wid" ] || fail "no window appeared; stderr: $(cat "$work/err.txt")"
}

shot() {  # $1 = name; checks the client size $2
  import -window "$wid" "$work/$1.png" || fail "no screenshot of $1"
  local size
  size=$($magick "$work/$1.png" -format '%w x %h' info:)
  [ "$size" = "$2" ] || fail "$1: client area is $size, expected $2"
}

wait_for_end() {  # $1 = what ended it
  local waited=0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 0.1
    waited=$((waited + 1))
    [ $waited -lt 50 ] || { kill -9 "$pid"; fail "did not end within 5 s after $1"; }
  done
  wait "$pid"
  local code=$?
  [ $code -eq 0 ] || fail "exit code $code after $1; stderr: $(cat "$work/err.txt")"
  echo "ok: ended by $1"
}

# Opening, title, play, pause, Alt+F4.
start_game
sleep 1.5
shot opening "640 x 480"
lit=$($magick "$work/opening.png" -colorspace gray -format '%[fx:int(100*mean)]' info:)
[ "$lit" -gt 10 ] || fail "the opening draws nothing (mean brightness $lit %)"
xdotool key --window "$wid" Return
sleep 1.5
shot title "640 x 480"
near "$(pixel "$work/title.png" 20 460)" 255 255 255 || fail "no white band at the bottom of the title"
xdotool key --window "$wid" Return
sleep 1.5
shot play "572 x 713"
colour=$(pixel "$work/play.png" $wall_x $wall_y)
near "$colour" "$br" "$bg" "$bb" || fail "building pixel is ($colour), expected ($br $bg $bb)"
xdotool key --window "$wid" Escape
sleep 0.5
shot pause "572 x 713"
colour=$(pixel "$work/pause.png" $wall_x $wall_y)
near "$colour" $((br * 80 / 255)) $((bg * 80 / 255)) $((bb * 80 / 255)) ||
  fail "paused building pixel is ($colour), expected it dimmed from ($br $bg $bb)"
# "RETURN", the chosen item, in red at (108, 322) of the back buffer.
red=$($magick "$work/pause.png" -crop 180x30+106+308 +repage \
  -fx 'r > 0.75 && g < 0.3 && b < 0.3' -format '%[fx:int(mean*w*h)]' info:)
[ "$red" -gt 40 ] || fail "no red RETURN item in the pause menu ($red red pixels)"
xdotool key --window "$wid" alt+F4
wait_for_end "Alt+F4 in play"

# Closing the window while the opening runs.
start_game
sleep 1
xdotool key --window "$wid" alt+F4
wait_for_end "Alt+F4 in the opening"

# SIGTERM while the title runs.
start_game
sleep 1.5
xdotool key --window "$wid" Return
sleep 1.5
kill -TERM "$pid"
wait_for_end "SIGTERM in the title"

echo "1 passed, 0 failed"
