#!/usr/bin/env bash
# Builds the web game (scripts/web-build.sh: nothing is rebuilt that is up to date) and plays it
# in headless Chromium as a phone (web/test/browser-test.mjs): the menu's first frame, sound from
# a finger, a click and a tap, a path into a camp over a dropped download, the saved game after
# a reload, a reload right after an action and a browser restart, an offline reload, the page's
# installability, the landscape card and a second tab. Screenshots go to build/web/shots; the
# figures (load time, sizes, frame time, heap) are printed as "figure:" lines.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh
cd web
node --test test/browser-test.mjs
