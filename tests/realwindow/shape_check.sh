# The shape checks of the real-window tests, sourced by them: an X display with a
# window manager, the game started in it, and screenshots measured for the lit
# rectangle of the picture and the black bars around it. Expects $game and $assets.
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
# shellcheck source=opening_wait.sh
. "$(dirname "$0")/opening_wait.sh"
for tool in openbox xdotool xprop import; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
magick=/usr/bin/convert
[ -d "$assets/gra" ] || fail "no asset pack in $assets"

now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

work="$(mktemp -d)"
pid=""
wm_pid=""
xvfb_pid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb with a screen of $1 x $2 and openbox on it; exits 77 (skipped) when no X
# server can be started here.
start_display() {
  screen_w=$1
  screen_h=$2
  exec 3< <(Xvfb -displayfd 1 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp 2>/dev/null)
  xvfb_pid=$!
  read -r -t 60 display <&3 || { echo "SKIP: Xvfb did not start"; exit 77; }
  export DISPLAY=":$display"
  export SDL_AUDIODRIVER=dummy
  # The game saves the window sizes the player gives it: into this test's own folders.
  export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_PICTURES_DIR="$work/pictures"
  # The window manager is up once it has named its check window on the root.
  HOME="$work" openbox --sm-disable >"$work/openbox.txt" 2>&1 &
  wm_pid=$!
  local deadline=$(($(now_us) + 60000000))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    [ "$(now_us)" -lt $deadline ] || fail "openbox did not start: $(cat "$work/openbox.txt")"
    sleep 0.1
  done
}

# Ends the display and its window manager, for a game that is to start in a display of
# its own: a window searched for in a display where another game's window was just
# destroyed may be that window (xdotool then fails on it with BadWindow).
stop_display() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  wm_pid=""
  xvfb_pid=""
}

# Starts the game in the pack with the options given; $wid is its window.
start_game() {
  (cd "$assets" && exec "$game" "$@") >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  [ -n "$wid" ] || fail "no window appeared; stderr: $(cat "$work/err.txt")"
}

# Presses Enter through the opening and the title until the window is $1 pixels high,
# the height of play's window (the screens before it may take a while to load; Enter
# in play does nothing).
enter_play() {
  local deadline=$(($(now_us) + 90000000))
  while :; do
    xdotool key --window "$wid" Return
    sleep 0.7
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$HEIGHT" -eq "$1" ] && return
    [ "$(now_us)" -lt $deadline ] || fail "play did not start; the window is ${WIDTH} x ${HEIGHT}"
  done
}

# Closes the game with Alt+F4 and checks it ends at once with exit code 0.
close_game() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended early; stderr: $(cat "$work/err.txt")"
  xdotool key --window "$wid" alt+F4 2>/dev/null
  local deadline=$(($(now_us) + 30000000))
  while kill -0 "$pid" 2>/dev/null && [ "$(now_us)" -lt $deadline ]; do sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "still running 30 s after Alt+F4"
  wait "$pid"
  local code=$?
  pid=""
  [ $code -eq 0 ] || fail "exit code $code after Alt+F4; stderr: $(cat "$work/err.txt")"
}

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

# Checks, for up to a minute, that $1 (the window id or "root") shows an area of $3 x $4
# with the picture of shape $5 x $6 fitted in it, lit to its edges and black around
# it; $2 names the moment. With $7 = "sides and bottom", the top edge of the lit part
# is not measured.
expect_shape() {
  local source=$1 moment=$2 aw=$3 ah=$4 part=${7:-whole} want got="" seen="" deadline
  want=$(fitted "$5" "$6" "$aw" "$ah")
  deadline=$(($(now_us) + 60000000))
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

