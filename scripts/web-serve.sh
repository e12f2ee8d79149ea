#!/usr/bin/env bash
# Builds the web game and serves it on this machine only, as a real host should (web/serve.mjs:
# hashed files kept for good, index.html and sw.js asked again every visit, the .br/.gz copies
# sent to browsers that take them): open the printed address in a browser. PORT (default 8765)
# picks another port.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh
exec node web/serve.mjs build/web/public "${PORT:-8765}"
