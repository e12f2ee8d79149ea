#!/usr/bin/env bash
# The web build's checks, run by scripts/test.sh after the desktop suite (whose asset tree they
# read): the game-logic test folders as WebAssembly under node, then the browser test of the
# built page.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-node-tests.sh
bash scripts/web-browser-test.sh
