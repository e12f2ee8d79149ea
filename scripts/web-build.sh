#!/usr/bin/env bash
# Builds the web game into build/web/public, the site a host serves: the wasm libraries from
# Debian's sources (once; they are kept in $VEYRUN_WEB_CACHE, by default ~/.cache/veyrun-web),
# the game with the web preset into build/web/site, the asset packages beside it, then the
# hashed, compressed site with its manifest, icons and service worker (web/site.mjs). The pictures and sounds come from the desktop build's own asset tree
# ($VEYRUN_WEB_ASSETS, by default build/debug/assets, built here when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-prepare.sh
cmake --preset web > /dev/null
cmake --build --preset web
bash scripts/web-package-assets.sh "$ASSETS" build/web/site
node web/site.mjs build/web/site build/web/public
