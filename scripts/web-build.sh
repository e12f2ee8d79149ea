#!/usr/bin/env bash
# Builds the web game into build/web/site: the wasm libraries from Debian's sources (once; they
# are kept in $VEYRUN_WEB_CACHE, by default ~/.cache/veyrun-web), the game with the web preset,
# and the asset packages. The pictures and sounds come from the desktop build's own asset tree
# ($VEYRUN_WEB_ASSETS, by default build/debug/assets, built here when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-install-deps.sh
CACHE=${VEYRUN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veyrun-web}
bash scripts/web-fetch-sources.sh "$CACHE/src"
bash scripts/web-build-deps.sh "$CACHE/src" "$CACHE/deps"
export VEYRUN_WEB_DEPS=$CACHE/deps

ASSETS=${VEYRUN_WEB_ASSETS:-build/debug/assets}
if [ ! -d "$ASSETS/gui" ] && [ -z "${VEYRUN_WEB_ASSETS:-}" ]; then
  cmake --preset debug > /dev/null
  cmake --build --preset debug --target veyrun_assets veyrun_art veyrun_audio
fi
cmake --preset web > /dev/null
cmake --build --preset web
bash scripts/web-package-assets.sh "$ASSETS" build/web/site
