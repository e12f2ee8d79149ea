#!/usr/bin/env bash
# Fetches the Debian source packages of the libraries the web build compiles for WebAssembly,
# through apt, from the archive this machine already uses: its deb entries are copied as
# deb-src into a private apt state, so the machine's own apt configuration is left alone.
#   web-fetch-sources.sh OUT_DIR
# Prints nothing new and fetches nothing when OUT_DIR already holds every source.
set -euo pipefail
OUT=$(realpath -m "${1:?usage: web-fetch-sources.sh OUT_DIR}")
# The build script names these folders: a point release that changes an upstream version stops
# the build here rather than halfway through it.
FOLDERS=(libsdl2-2.26.5+dfsg libsdl2-mixer-2.6.2+dfsg freetype-2.12.1+dfsg libpng1.6-1.6.39
         zlib-1.2.13.dfsg libjpeg-turbo-2.1.5 pugixml-1.13)
PACKAGES=(libsdl2 libsdl2-mixer freetype libpng1.6 zlib libjpeg-turbo pugixml)
have_all() {
  for folder in "${FOLDERS[@]}"; do
    [ -d "$OUT/$folder" ] || return 1
  done
}
have_all && exit 0

APT=$OUT/.apt
mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial" "$APT/etc"
# The security suite is left out: an archive may list newer source files than it holds.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && awk 'BEGIN { RS = ""; ORS = "\n\n" } !/-security/ { sub(/Types: deb/, "Types: deb-src"); print }' "$f"
done > "$APT/etc/src.sources"
{ cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } | grep '^deb ' \
  | grep -v -- '-security' | sed 's/^deb /deb-src /' > "$APT/etc/src.list" || true
opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$APT/etc"
      -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache")
# apt drops to its sandbox user for downloads; that user cannot write a private state of root's.
[ "$(id -u)" -eq 0 ] && opts+=(-o APT::Sandbox::User=root)
apt-get "${opts[@]}" update -qq
cd "$OUT"
for package in "${PACKAGES[@]}"; do
  apt-get "${opts[@]}" source -qq "$package" > /dev/null
done
for folder in "${FOLDERS[@]}"; do
  [ -d "$folder" ] || { echo "web-fetch-sources.sh: $folder did not arrive" >&2; exit 1; }
done
echo "Sources in $OUT"
