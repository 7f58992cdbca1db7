#!/usr/bin/env bash
# Builds the Debian package from the tracked files of this tree, in a fresh folder, and
# checks it: lintian on the .deb and the .changes (errors fail), appstreamcli on the
# metainfo and desktop-file-validate on the desktop entry it installs (any message
# fails). The package files land in the folder given (default: dist/).
# Usage: tools/scripts/package.sh [OUT_DIR]
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mkdir -p "${1:-$top/dist}" && cd "${1:-$top/dist}" && pwd)"

version="$(sed -n 's/^project(zubarino VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")"
logged="$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)"
if [ "$version" != "$logged" ]; then
  echo "package.sh: CMake says version $version, debian/changelog says $logged" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
src="$work/zubarino-$version"
mkdir -p "$src"
(cd "$top" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$src"

echo "== dpkg-buildpackage (zubarino $version)"
(cd "$src" && dpkg-buildpackage -us -uc -b -j"$(nproc)" >"$work/build.log" 2>&1) || {
  tail -n 40 "$work/build.log" >&2
  exit 1
}
deb="zubarino_${version}_$(dpkg --print-architecture).deb"
changes="zubarino_${version}_$(dpkg --print-architecture).changes"

echo "== lintian"
lintian --fail-on error --info "$work/$changes"

echo "== appstreamcli and desktop-file-validate"
root="$work/root"
for package in "$work"/*.deb; do dpkg-deb -x "$package" "$root"; done
appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml
for entry in "$root"/usr/share/applications/*.desktop; do
  said="$(desktop-file-validate "$entry" 2>&1)"
  [ -z "$said" ] || { echo "$said" >&2; exit 1; }
done

cp "$work"/*.deb "$work/$changes" "$work"/*.buildinfo "$out/"
echo "package: $out/$deb"
