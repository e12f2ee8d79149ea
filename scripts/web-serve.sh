#!/usr/bin/env bash
# Builds the web game and serves it on this machine only: open the printed address in a
# browser. PORT (default 8765) picks another port.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh
PORT=${PORT:-8765}
echo "Serving the game on http://127.0.0.1:$PORT/ (Ctrl-C stops)"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory build/web/site
