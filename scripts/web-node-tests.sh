#!/usr/bin/env bash
# Runs the test folders that need no GL and no game executable (the rules, the story loader, the
# saved game, the engine core and extras, the platform's files and sound, the shell's launcher
# and state report) compiled to WebAssembly, under node: the code the web game runs, on the C
# library and libc++ it runs on. They are built in the web build's own tree (the web-tests
# preset: the web preset plus the tests, so the engine and game compile once for both) and read
# the desktop build's asset tree, as the web game's packages do. Tests that need a second
# process, a thread or a sound device skip there and say why (tests/support/PlatformSkips.h).
# Prints each folder's counts; fails when a test fails or a folder does not run to its end.
#   web-node-tests.sh
set -euo pipefail
cd "$(dirname "$0")/.."
AREAS=(model story persistence engine extras platform shell)

# The same libraries and asset tree as scripts/web-build.sh: when it ran first, none of this
# rebuilds anything.
source scripts/web-prepare.sh

cmake --preset web-tests -DVEYRUN_TEST_ASSETS="$(realpath "$ASSETS")" > /dev/null
targets=()
for area in "${AREAS[@]}"; do
  targets+=("veyrun_${area}_tests")
done
cmake --build --preset web-tests --target "${targets[@]}"

# This emscripten's start-up code takes node's own fetch for a browser's; Debian's emscripten
# finds node-acorn where Debian's nodejs looks.
export NODE_OPTIONS=--no-experimental-fetch NODE_PATH=/usr/share/nodejs
logs=build/web/node-logs
mkdir -p "$logs"
failed=()
for area in "${AREAS[@]}"; do
  log=$logs/$area.log
  # Suites named *Child run only inside a process their parent test starts.
  status=0
  node "build/web/tests/veyrun_${area}_tests.js" --gtest_filter='-*Child.*' > "$log" 2>&1 ||
    status=$?
  passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\.$/\1/p' "$log")
  skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\{0,1\}, listed below:$/\1/p' "$log")
  # A run that stops before gtest's summary (a trap, an abort) prints no count: that fails too.
  if [ "$status" -ne 0 ] || [ -z "$passed" ]; then
    failed+=("$area")
    echo "web-node-tests: $area FAILED (exit status $status), log $log:" >&2
    grep -E '^\[  FAILED  \]|Failure|Aborted|RuntimeError' "$log" | head -n 40 >&2 || tail -n 40 "$log" >&2
    continue
  fi
  echo "web-node-tests: $area passed ${passed}, skipped ${skipped:-0}"
  grep -E '^\[  SKIPPED \] [A-Za-z0-9_./]+$' "$log" | sed 's/^\[  SKIPPED \]/  skipped/' || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "web-node-tests: failed in ${failed[*]}" >&2
  exit 1
fi
