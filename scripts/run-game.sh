#!/usr/bin/env bash
# Builds the game (release) and runs it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target veyrun
exec ./build/release/veyrun "$@"
