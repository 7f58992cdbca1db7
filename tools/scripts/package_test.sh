#!/usr/bin/env bash
# Installs the built Debian package with apt-get (which pulls in its dependencies), runs
# the installed zubarino --version, plays a few seconds of the installed game under Xvfb
# with real keys (Enter past the opening, Enter to start, Space to throw) and checks a
# screenshot of play, then purges the package and checks that none of its files remain.
# Needs root (or sudo). Usage: tools/scripts/package_test.sh DIST_DIR
set -euo pipefail
dist="$(cd "${1:?usage: package_test.sh DIST_DIR}" && pwd)"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== apt-get install"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$dist"/zubarino_*.deb "$dist"/zubarino-data_*.deb \
  >"$work/apt.log" 2>&1 || { tail -n 20 "$work/apt.log" >&2; fail "the package did not install"; }
dpkg-query -L zubarino zubarino-data | sort -u >"$work/files.txt"

echo "== zubarino --version"
version="$(/usr/games/zubarino --version)"
echo "$version"
grep -q "$(dpkg-query -W -f='${Version}' zubarino)" <<<"$version" || fail "--version does not say the package's version"

echo "== a short game from the installed files under Xvfb"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
xvfb-run -a -s "-screen 0 1024x800x24" bash -c '
  set -u
  SDL_AUDIODRIVER=dummy /usr/games/zubarino >"$1/out.txt" 2>"$1/err.txt" &
  pid=$!
  wid=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  [ -n "$wid" ] || { echo "no window; stderr: $(cat "$1/err.txt")"; exit 1; }
  sleep 2; xdotool key --window "$wid" Return   # past the opening
  sleep 2; xdotool key --window "$wid" Return   # start
  sleep 2; xdotool key --window "$wid" space    # throw
  sleep 2
  import -window "$wid" "$1/play.png" || exit 1
  kill "$pid"; wait "$pid" 2>/dev/null
  exit 0
' _ "$work" || fail "the installed game did not play"
read -r width height colours mean < <(/usr/bin/convert "$work/play.png" -format '%w %h %k %[fx:int(255*mean)]\n' info:)
echo "play screenshot: ${width}x${height}, $colours colours, mean level $mean"
[ "$width" -lt "$height" ] || fail "the window does not have play's upright shape"
[ "$colours" -gt 100 ] && [ "$mean" -gt 20 ] || fail "the play screen looks empty"

echo "== apt-get purge"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq zubarino zubarino-data >"$work/apt.log" 2>&1 ||
  { tail -n 20 "$work/apt.log" >&2; fail "the package did not purge"; }
left=0
while read -r path; do
  # Shared folders such as /usr/share may stay; files and the game's own folders may not.
  if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == *zubarino* ]]; }; then
    echo "left behind: $path" >&2
    left=1
  fi
done <"$work/files.txt"
[ "$left" -eq 0 ] || fail "files of the package remain after purge"
echo "package test: passed"
