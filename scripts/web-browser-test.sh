#!/usr/bin/env bash
# Builds the web game (scripts/web-build.sh: nothing is rebuilt that is up to date) and plays it
# in headless Chromium (web/test/browser-test.mjs): the menu's first frame, a click and a tap,
# a path into a camp, the saved game after a reload and a browser restart. Screenshots go to
# build/web/shots; the figures (load time, sizes, frame time) are printed as "figure:" lines.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh
cd web
node --test test/browser-test.mjs
