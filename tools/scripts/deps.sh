# Debian packages the project builds, runs and tests with, and a function that installs
# the missing ones. Sourced by ./play and ./check.
ZUBARINO_PACKAGES=(
  # build
  g++ cmake make pkg-config
  # the game's platform layer
  libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev fonts-ipafont-gothic
  libfluidsynth-dev timgm6mb-soundfont libmpg123-dev libstb-dev libpng-dev
  # the shell around the game: settings file, command line and replay files
  libtomlplusplus-dev libcli11-dev zlib1g-dev
  # the default asset generator
  libcairo2-dev libmp3lame-dev libespeak-ng-dev espeak-ng-data
  # tests, benchmarks, fuzzing
  googletest libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev clang
  xvfb xauth xdotool imagemagick pulseaudio pulseaudio-utils lame sox openbox x11-utils
  # the Debian package and its checks
  dpkg-dev debhelper lintian appstream desktop-file-utils
)

zubarino_install_missing() {
  local missing=()
  for p in "${ZUBARINO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}
