#!/usr/bin/env bash
# Builds the game (release) and runs it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target veyrun
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # No screen to open a window on: play the opening offscreen and leave a picture of the menu.
  echo "No display: rendering the main menu offscreen to build/release/main-menu.png"
  exec ./build/release/veyrun --screenshot build/release/main-menu.png --frames 720
fi
exec ./build/release/veyrun "$@"
