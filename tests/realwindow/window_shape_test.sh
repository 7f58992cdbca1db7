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
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
for tool in openbox xdotool xprop import; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
magick=/usr/bin/convert
[ -d "$assets/gra" ] || fail "no asset pack in $assets"

work="$(mktemp -d)"
pid=""
wm_pid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

screen_w=1280
screen_h=900
exec 3< <(Xvfb -displayfd 1 -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "SKIP: Xvfb did not start"; exit 77; }
export DISPLAY=":$display"
export SDL_AUDIODRIVER=dummy
# The game saves the window sizes the player gives it: into this test's own folders.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_PICTURES_DIR="$work/pictures"

# The window manager is up once it has named its check window on the root.
HOME="$work" openbox --sm-disable >"$work/openbox.txt" 2>&1 &
wm_pid=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  tries=$((tries + 1))
  [ $tries -lt 100 ] || fail "openbox did not start: $(cat "$work/openbox.txt")"
  sleep 0.1
done

(cd "$assets" && exec "$game") >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
[ -n "$wid" ] || fail "no window appeared; stderr: $(cat "$work/err.txt")"

now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

# "W H w h x y" of a screenshot: its size and the box around its pixels that are not
# black.
measure() {
  local size
  size=$($magick "$1" -fuzz 6% -fill white +opaque black -bordercolor black -border 1 -format '%w %h %@' info:)
  [[ $size =~ ^([0-9]+)\ ([0-9]+)\ ([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  local m=("${BASH_REMATCH[@]}")
  echo "$((m[1] - 2)) $((m[2] - 2)) ${m[3]} ${m[4]} $((m[5] - 1)) $((m[6] - 1))"
}
# a / b rounded to the nearest whole number.
div() { echo $(((2 * $1 + $2) / (2 * $2))); }
# "w h x y" of the largest rectangle of shape $1 x $2 that fits in $3 x $4, centred.
fitted() {
  local sw=$1 sh=$2 aw=$3 ah=$4 w h
  if [ $((aw * sh)) -le $((ah * sw)) ]; then
    w=$aw h=$(div $((aw * sh)) "$sw")
  else
    h=$ah w=$(div $((ah * sw)) "$sh")
  fi
  echo "$w $h $(((aw - w) / 2)) $(((ah - h) / 2))"
}
# "w h x y" $1 as it is measured: whole, or as "w x bottom" when $2 is "sides and
# bottom" (a picture whose top rows may be black).
edges() {
  local r
  read -ra r <<<"$1"
  if [ "$2" = "sides and bottom" ]; then echo "${r[0]} ${r[2]} $((r[1] + r[3]))"; else echo "$1"; fi
}
# Succeeds when two lists of numbers lie within two of each other.
close_to() {
  local a b i
  read -ra a <<<"$1"
  read -ra b <<<"$2"
  [ ${#a[@]} -eq ${#b[@]} ] || return 1
  for i in "${!a[@]}"; do
    [ $((a[i] - b[i])) -le 2 ] && [ $((b[i] - a[i])) -le 2 ] || return 1
  done
}

# Checks, for up to 5 s, that $1 (the window id or "root") shows an area of $3 x $4
# with the picture of shape $5 x $6 fitted in it, lit to its edges and black around
# it; $2 names the moment. With $7 = "sides and bottom", the top edge of the lit part
# is not measured.
expect_shape() {
  local source=$1 moment=$2 aw=$3 ah=$4 part=${7:-whole} want got="" seen="" deadline
  want=$(fitted "$5" "$6" "$aw" "$ah")
  deadline=$(($(now_us) + 5000000))
  while :; do
    if import -window "$source" "$work/shot.png" 2>/dev/null && seen=$(measure "$work/shot.png"); then
      got=${seen#* * }
      [ "${seen%" $got"}" = "$aw $ah" ] && close_to "$(edges "$got" "$part")" "$(edges "$want" "$part")" && break
    fi
    [ "$(now_us)" -lt $deadline ] || fail "$moment: area and lit part (W H w h x y) $seen; expected $aw $ah $want"
    sleep 0.2
  done
  sleep 0.3  # the shape holds, not just passes by
  if ! import -window "$source" "$work/shot.png" 2>/dev/null || ! seen=$(measure "$work/shot.png"); then
    fail "$moment: no screenshot"
  fi
  got=${seen#* * }
  close_to "$(edges "$got" "$part")" "$(edges "$want" "$part")" || fail "$moment: the lit part (w h x y) became $got; expected $want"
  echo "ok: $moment: area $aw x $ah, lit part (w h x y) $got, picture $want"
}

alt_enter() { xdotool key --window "$wid" alt+Return; }

# The opening fills its picture; the title's sky and its logo, which comes and goes,
# may leave the top black.
title_lit="sides and bottom"
sleep 1
expect_shape "$wid" "opening at its own size" 640 480 640 480
xdotool windowsize --sync "$wid" 1200 600
expect_shape "$wid" "opening in a 1200 x 600 window" 1200 600 640 480
sleep 1  # the opening takes Enter from its 31st frame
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

kill -0 "$pid" 2>/dev/null || fail "the game ended early; stderr: $(cat "$work/err.txt")"
xdotool key --window "$wid" alt+F4 2>/dev/null
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "still running 5 s after Alt+F4"
wait "$pid"
code=$?
pid=""
[ $code -eq 0 ] || fail "exit code $code after Alt+F4; stderr: $(cat "$work/err.txt")"
echo "1 passed, 0 failed"
