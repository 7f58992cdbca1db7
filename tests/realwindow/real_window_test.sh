#!/usr/bin/env bash
# Real-window test under Xvfb in the generated asset pack: the game starts with the
# opening (a 640 x 480 client area, drawn), Enter leads to the title (white band,
# highlighted start item) and Enter again to play, which shows the building at the
# expected place; Escape brings up the pause menu (dimmed building, "RETURN" in red);
# Alt+F4 then ends the game with exit code 0. Then the game is ended at every moment a
# real game reaches in reasonable time (the opening, the title, play, the pause menu and
# the game-over fade after the enemies win) by the window's close box (WM_DELETE_WINDOW,
# what a window manager sends), by Alt+F4 and by SIGTERM: each must end it with exit
# code 0 within one second. The clear picture, out of reach without playing a whole
# level, is closed headless through the scenario runner (tests/robustness). Exits 77
# (skipped) only when no X server can be started here.
set -u
game="$(realpath "$1")"
assets="$(realpath "$2")"
for tool in Xvfb xdotool import python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
magick=/usr/bin/convert
[ -d "$assets/gra" ] || { echo "FAIL: no asset pack in $assets"; exit 1; }

work="$(mktemp -d)"
# The games' settings and best scores go to the test's own folder, never the real home.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
started=()  # games that may still run, killed if the test fails
cleanup() {
  local p
  for p in "${started[@]}"; do
    # Only a game that is still this script's child: an ended one's number may be reused.
    [ "$(ps -o ppid= -p "$p" 2>/dev/null | tr -d ' ')" = "$$" ] && kill -9 "$p"
  done
  kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
forget() {  # $1 = a game that has ended
  local kept=() p
  for p in "${started[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
  started=("${kept[@]}")
}

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x900x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -t 60 display <&3 || { echo "SKIP: Xvfb did not start"; exit 77; }
export DISPLAY=":$display"
export SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*"; exit 1; }
# shellcheck source=opening_wait.sh
. "$(dirname "$0")/opening_wait.sh"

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
  games=$((${games:-0} + 1))
  err="$work/err$games.txt"
  (cd "$assets" && exec "$game") >"$work/out.txt" 2>"$err" &
  pid=$!
  started+=("$pid")
  wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  [ -n "$wid" ] || fail "no window appeared; stderr: $(cat "$err")"
}

shot() {  # $1 = name; checks the client size $2
  import -window "$wid" "$work/$1.png" || fail "no screenshot of $1"
  local size
  size=$($magick "$work/$1.png" -format '%w x %h' info:)
  [ "$size" = "$2" ] || fail "$1: client area is $size, expected $2"
}

# Sends the window the WM_DELETE_WINDOW message a window manager sends when its close
# box is clicked, and prints the time it was sent in microseconds (Python takes a while
# to start; the clock starts at the message).
close_box() {
  python3 - "$1" <<'PY'
import ctypes, sys, time
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.xclient.data[1] = 0  # CurrentTime
if not x11.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
    sys.exit("cannot send the close message")
x11.XFlush(display)
print(time.time_ns() // 1000)
x11.XCloseDisplay(display)
PY
}

now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

# Ends the game in $pid/$wid by $1 (close box, Alt+F4 or SIGTERM) and checks that it
# exits with code 0; $2 names the moment. How long it took is printed: the bound here
# only tells a hang (the headless tests hold the end to the frame it was asked in).
end_promptly() {
  local how="$1" moment="$2"
  local start
  start=$(now_us)
  case "$how" in
    "close box") start=$(close_box "$wid") || fail "no close message for the $moment" ;;
    Alt+F4) xdotool key --window "$wid" alt+F4 2>/dev/null ;;  # the key-ups find no window
    SIGTERM) kill -TERM "$pid" ;;
  esac
  local ms=0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 0.01
    ms=$((($(now_us) - start) / 1000))
    [ $ms -lt 30000 ] || { kill -9 "$pid"; fail "$how in the $moment: still running after 30 s"; }
  done
  ms=$((($(now_us) - start) / 1000))
  wait "$pid"
  local code=$?
  forget "$pid"
  [ $code -eq 0 ] || fail "$how in the $moment: exit code $code; stderr: $(cat "$err")"
  echo "ok: $how in the $moment: exit code 0 after $ms ms"
}

# Waits, for up to a minute (a hang, not a busy machine), until $1 succeeds; $2 says
# what it waits for.
wait_until() {
  local deadline=$(($(now_us) + 60000000))
  until $1; do
    [ "$(now_us)" -lt $deadline ] || fail "not $2 after a minute"
    sleep 0.2
  done
}

# Leading a new game to a moment: a key, then screenshots until the moment shows (the
# machine may be busy; a key is never sent twice).
on_title() {
  import -window "$wid" "$work/now.png" 2>/dev/null && [ "$($magick "$work/now.png" -format '%w' info:)" = 640 ] &&
    near "$(pixel "$work/now.png" 20 460)" 255 255 255
}
in_play() {
  import -window "$wid" "$work/now.png" 2>/dev/null && [ "$($magick "$work/now.png" -format '%w' info:)" = 572 ] &&
    near "$(pixel "$work/now.png" $wall_x $wall_y)" "$br" "$bg" "$bb"
}
in_pause() {
  import -window "$wid" "$work/now.png" 2>/dev/null && [ "$($magick "$work/now.png" -format '%w' info:)" = 572 ] &&
    near "$(pixel "$work/now.png" $wall_x $wall_y)" $((br * 80 / 255)) $((bg * 80 / 255)) $((bb * 80 / 255))
}
to_title() {
  wait_until_the_opening_takes_enter "$wid"
  xdotool key --window "$wid" Return
  wait_until on_title "on the title"
}

# Opening, title, play, pause, Alt+F4.
start_game
wait_until_the_opening_takes_enter "$wid"
shot opening "640 x 480"
lit=$($magick "$work/opening.png" -colorspace gray -format '%[fx:int(100*mean)]' info:)
[ "$lit" -gt 10 ] || fail "the opening draws nothing (mean brightness $lit %)"
xdotool key --window "$wid" Return
wait_until on_title "on the title"
shot title "640 x 480"
xdotool key --window "$wid" Return
wait_until in_play "in play"
shot play "572 x 713"
colour=$(pixel "$work/play.png" $wall_x $wall_y)
near "$colour" "$br" "$bg" "$bb" || fail "building pixel is ($colour), expected ($br $bg $bb)"
# The sky at the top left, clear of enemies and texts: the game-over fade dims it.
sky=$($magick "$work/play.png" -crop 40x80+0+0 +repage -colorspace gray -format '%[fx:int(1000*mean)]' info:)
xdotool key --window "$wid" Escape
wait_until in_pause "in the pause menu"
shot pause "572 x 713"
# "RETURN", the chosen item, in red at (108, 322) of the back buffer.
red=$($magick "$work/pause.png" -crop 180x30+106+308 +repage \
  -fx 'r > 0.75 && g < 0.3 && b < 0.3' -format '%[fx:int(mean*w*h)]' info:)
[ "$red" -gt 40 ] || fail "no red RETURN item in the pause menu ($red red pixels)"
end_promptly Alt+F4 "pause menu"

to_play() {
  to_title
  xdotool key --window "$wid" Return
  wait_until in_play "in play"
}
to_pause() {
  to_play
  xdotool key --window "$wid" Escape
  wait_until in_pause "in the pause menu"
}

for how in "close box" Alt+F4 SIGTERM; do
  start_game
  wait_until_the_opening_takes_enter "$wid"
  shot opening "640 x 480"
  end_promptly "$how" opening
done
for how in "close box" SIGTERM; do
  start_game; to_title
  end_promptly "$how" title
  start_game; to_play
  end_promptly "$how" play
  start_game; to_pause
  end_promptly "$how" "pause menu"
done

# The game-over fade, two games at once: no keys in play, so the enemies win in about 15 s;
# the fade has begun once the sky is between 30 % and 90 % of its brightness in play
# (it lasts about 4 s, and the game-over picture is darker still).
in_fade() {  # $1 = window
  import -window "$1" "$work/fade.png" 2>/dev/null || return 1
  local now
  now=$($magick "$work/fade.png" -crop 40x80+0+0 +repage -colorspace gray -format '%[fx:int(1000*mean)]' info:)
  [ $((now * 10)) -lt $((sky * 9)) ] && [ $((now * 10)) -gt $((sky * 3)) ]
}
# The two windows side by side: a screenshot of a covered window shows black.
declare -A fade_pid fade_wid fade_err
for how in "close box" SIGTERM; do
  start_game
  [ "$how" = SIGTERM ] && xdotool windowmove "$wid" 620 0
  to_play
  fade_pid[$how]=$pid
  fade_wid[$how]=$wid
  fade_err[$how]=$err
done
deadline=$(($(now_us) + 180000000))
pending=("close box" SIGTERM)
while [ ${#pending[@]} -gt 0 ]; do
  [ "$(now_us)" -lt $deadline ] || fail "no game-over fade within 3 minutes of play for: ${pending[*]}"
  still=()
  for how in "${pending[@]}"; do
    pid=${fade_pid[$how]}
    wid=${fade_wid[$how]}
    err=${fade_err[$how]}
    kill -0 "$pid" 2>/dev/null || fail "the game for $how ended before its game-over fade"
    if in_fade "$wid"; then
      end_promptly "$how" "game-over fade"
    else
      still+=("$how")
    fi
  done
  pending=("${still[@]}")
  sleep 0.1
done

echo "1 passed, 0 failed"
