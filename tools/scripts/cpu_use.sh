#!/usr/bin/env bash
# How much of the machine the real game costs on each screen: starts the built game in
# a window under xvfb-run (no sound card needed), walks it through the opening, the
# title, play, the pause menu and play again (left alone, play reaches its piled-up
# ending in about 20 s) with real keys, and prints, for SECONDS of each screen, every
# thread's share of one core (user + system time from /proc) and the whole process's,
# then the whole process's share over the whole run, key presses included. GAME_OPTIONS
# go to the game (e.g. "--render-scale 3"); the virtual screen is 3840 x 2400, so
# windows at 3x fit. Builds nothing.
#   tools/scripts/cpu_use.sh [BUILD_DIR] [SECONDS] [GAME_OPTIONS]   (defaults: build, 10, none)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath "${1:-$top/build}")"
seconds="${2:-10}"
options="${3:-}"
game="$build/src/zubarino"
pack="$build/assets"

if [ "${CPU_USE_INSIDE:-}" != 1 ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "cpu_use: $tool is not installed" >&2; exit 1; }
  done
  [ -x "$game" ] || { echo "cpu_use: no game at $game (build the zubarino target)" >&2; exit 1; }
  [ -d "$pack/gra" ] || { echo "cpu_use: no asset pack at $pack (build the assets target)" >&2; exit 1; }
  CPU_USE_INSIDE=1 exec xvfb-run -a -s "-screen 0 3840x2400x24 -nolisten tcp" "$0" "$build" "$seconds" "$options"
fi

export SDL_AUDIODRIVER=dummy
# shellcheck disable=SC2086
(cd "$pack" && exec "$game" --no-settings $options) >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
[ -n "$wid" ] || { echo "cpu_use: the game showed no window" >&2; exit 1; }
ticks=$(getconf CLK_TCK)

# "tid ticks name" for each thread, then "all ticks process" for the whole process
# (which keeps the time of threads that have ended). Ticks are user + system time.
# Reads with shell built-ins only, so sampling takes next to no time.
sample() {
  local stat tid rest name
  for stat in /proc/"$pid"/task/*/stat; do
    tid="${stat%/stat}"
    tid="${tid##*/}"
    read -r rest <"$stat" 2>/dev/null || continue
    read -r name <"/proc/$pid/task/$tid/comm" 2>/dev/null || name="?"
    rest="${rest##*) }"
    read -r -a f <<<"$rest"
    echo "$tid $((f[11] + f[12])) $name"
  done
  read -r rest <"/proc/$pid/stat"
  rest="${rest##*) }"
  read -r -a f <<<"$rest"
  echo "all $((f[11] + f[12])) process"
}

now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

# The whole process's ticks now.
process_ticks() { sample | awk '$1 == "all" { print $2 }'; }

# Measures the screen the game shows now; $1 names it.
measure() {
  local before after t0 t1
  t0=$(now_us)
  before="$(sample)"
  sleep "$seconds"
  t1=$(now_us)
  after="$(sample)"
  echo "== $1 ($(((t1 - t0) / 1000)) ms)"
  awk -v ticks="$ticks" -v us=$((t1 - t0)) -v main="$pid" '
    NR == FNR { start[$1] = $2; next }
    {
      name = $3; for (i = 4; i <= NF; ++i) name = name " " $i
      if ($1 == main) name = name " (main)"
      share = ($2 - start[$1]) / ticks / (us / 1e6) * 100
      if ($1 == "all") total = sprintf("%-37s %6.1f %%", "whole process", share)
      else printf "%-8s %-28s %6.1f %%\n", $1, name, share
    }
    END { print total }' <(echo "$before") <(echo "$after")
}

key() { xdotool key --window "$wid" "$1" 2>/dev/null; }

sleep 1.5
run_start=$(now_us)
run_ticks=$(process_ticks)
measure opening
key Return
sleep 1.5
measure title
key Return
sleep 1.5
measure play
key Escape
sleep 1.5
measure "pause menu"
key Escape
sleep 1.5
measure "play again"
run_end=$(now_us)
echo "== whole run ($(((run_end - run_start) / 1000)) ms)"
awk -v ticks="$ticks" -v us=$((run_end - run_start)) -v spent=$(($(process_ticks) - run_ticks)) \
  'BEGIN { printf "%-37s %6.1f %%\n", "whole process", spent / ticks / (us / 1e6) * 100 }'
