#!/usr/bin/env bash
# Real-window smoke test under Xvfb: the game opens its window, shows its picture at the
# expected place, receives a key as WM_KEYDOWN with the right code, and ends with exit
# code 0 when closed with Alt+F4 and when sent SIGTERM. Exits 77 (skipped) only when no
# X server can be started here.
set -u
game="$(realpath "$1")"
for tool in Xvfb xdotool import python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
magick=/usr/bin/convert

work="$(mktemp -d)"
trap 'kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/gra/background"
# A 580 x 745 picture of one colour (48, 128, 192) as the building.
python3 - "$work/gra/background/kouzi01.bmp" <<'PY'
import struct, sys
w, h = 580, 745
row = bytes([192, 128, 48]) * w
pad = (4 - len(row) % 4) % 4
pixels = (row + bytes(pad)) * h
header = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], 'wb').write(b'BM' + struct.pack('<IHHI', 54 + len(pixels), 0, 0, 54) + header + pixels)
PY

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x900x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "SKIP: Xvfb did not start"; exit 77; }
export DISPLAY=":$display"
export SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*"; exit 1; }

run_until_closed() {  # $1 = how to close: altf4 | term
  (cd "$work" && exec "$game") >"$work/out.txt" 2>"$work/err.txt" &
  local pid=$!
  local wid
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^zubarino$' | head -1)
  [ -n "$wid" ] || fail "no window appeared; stderr: $(cat "$work/err.txt")"
  sleep 1
  if [ "$1" = altf4 ]; then
    import -window "$wid" "$work/shot.png" || fail "no screenshot"
    local size colour
    size=$($magick "$work/shot.png" -format '%w x %h' info:)
    [ "$size" = "572 x 713" ] || fail "client area is $size, expected 572 x 713"
    colour=$($magick "$work/shot.png" -format '%[pixel:p{300,400}]' info:)
    case "$colour" in
      "srgb(48,128,192)"|"rgb(48,128,192)") ;;
      *) fail "pixel (300, 400) is $colour, expected (48,128,192)" ;;
    esac
    xdotool key --window "$wid" Right
    sleep 0.5
    grep -q "WM_KEYDOWN 0x27" "$work/out.txt" || fail "Right did not arrive as WM_KEYDOWN 0x27: $(cat "$work/out.txt")"
    xdotool key --window "$wid" alt+F4
  else
    kill -TERM "$pid"
  fi
  local waited=0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 0.1
    waited=$((waited + 1))
    [ $waited -lt 50 ] || { kill -9 "$pid"; fail "did not end within 5 s after $1"; }
  done
  wait "$pid"
  local code=$?
  [ $code -eq 0 ] || fail "exit code $code after $1; stderr: $(cat "$work/err.txt")"
  echo "ok: closed by $1"
}

run_until_closed altf4
run_until_closed term
echo "1 passed, 0 failed"
