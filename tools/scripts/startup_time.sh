#!/usr/bin/env bash
# How long the real game takes from its start to its window showing (the opening's
# first picture follows at once), with and without a settings file: starts the game
# RUNS times in each way under xvfb-run (no sound card needed), each run with a fresh
# XDG home of its own, and prints the median and the range in milliseconds. Builds
# nothing; compare two builds by running it on each.
#   tools/scripts/startup_time.sh [GAME] [PACK] [RUNS]
#   (defaults: build/src/zubarino, build/assets, 15)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
game="$(realpath "${1:-$top/build/src/zubarino}")"
pack="$(realpath "${2:-$top/build/assets}")"
runs="${3:-15}"

if [ "${STARTUP_TIME_INSIDE:-}" != 1 ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "startup_time: $tool is not installed" >&2; exit 1; }
  done
  [ -x "$game" ] || { echo "startup_time: no game at $game" >&2; exit 1; }
  [ -d "$pack/gra" ] || { echo "startup_time: no asset pack at $pack" >&2; exit 1; }
  STARTUP_TIME_INSIDE=1 exec xvfb-run -a -n $((200 + RANDOM % 600)) -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$game" "$pack" "$runs"
fi

export SDL_AUDIODRIVER=dummy
# The X server may still be starting when xvfb-run runs the script on a busy machine
# (the display number starts at random, away from other runs that pick the first free).
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
home="$(mktemp -d /tmp/zubarino-startup-XXXXXX)"
trap 'rm -rf "$home"' EXIT

# One start: milliseconds until a visible window of the game's process exists.
one() {
  local with="$1" run="$home/run" pid start end wid=""
  rm -rf "$run"
  mkdir -p "$run/config/zubarino"
  [ "$with" = with ] && printf 'music_volume = 80\nfilter = "nearest"\n[keys]\nthrow = "Z"\n' >"$run/config/zubarino/settings.toml"
  start=$(date +%s%N)
  (cd "$pack" && HOME="$run" XDG_CONFIG_HOME="$run/config" XDG_DATA_HOME="$run/data" exec "$game") >/dev/null 2>"$home/stderr" &
  pid=$!
  while [ -z "$wid" ]; do
    wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
    kill -0 "$pid" 2>/dev/null || { echo "startup_time: the game ended without a window:" >&2; cat "$home/stderr" >&2; exit 1; }
  done
  end=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo $(((end - start) / 1000000))
}

for with in without with; do
  times=$(for _ in $(seq "$runs"); do one "$with"; done | sort -n)
  median=$(echo "$times" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  echo "$with a settings file: median $median ms, from $(echo "$times" | head -1) to $(echo "$times" | tail -1) ms over $runs starts"
done
