#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; does nothing when all are
# there already, so it is safe to run any number of times.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ pkg-config python3 clang-format
  # libraries
  libpugixml-dev libsdl2-dev libsdl2-mixer-dev libegl-dev libgles-dev libegl-mesa0
  libgl1-mesa-dri libpng-dev libjpeg-dev libfreetype-dev libcli11-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev clang-14 libclang-rt-14-dev xvfb
  # art and sound generation
  librsvg2-bin fonts-cabinsketch fonts-dejavu-extra sox libsox-fmt-mp3 espeak-ng lame
)
if [ -f "$(dirname "$0")/extra-packages.txt" ]; then
  while read -r package; do
    case "$package" in ""|\#*) ;; *) PACKAGES+=("$package") ;; esac
  done < "$(dirname "$0")/extra-packages.txt"
fi

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# A fresh machine may have no package lists yet.
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
