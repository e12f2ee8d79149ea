#!/usr/bin/env bash
# Checks the formatting of every C++ source, builds and runs the whole test suite, then the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

# Formatting first: it takes seconds and names the file and line that differ from .clang-format.
find . \( -path ./build -o -path './build-*' -o -path ./.git \) -prune -o \
  \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror

cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

# With a display, SDL's audio start-up also talks to the session bus (a different path, with
# its own allocations): run the audio tests once more on a virtual display, in both builds, so
# a desktop machine passes the suite as CI does.
display_file=$(mktemp)
Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
# errexit applies inside the trap too: an Xvfb already stopped must not fail the run.
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
if [ ! -s "$display_file" ]; then
  echo "Xvfb did not start" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$display_file")" ctest --preset debug -R 'SdlAudioBackend|AudioPlayer'
DISPLAY=":$(head -n 1 "$display_file")" ctest --preset asan -R 'SdlAudioBackend|AudioPlayer'
kill "$xvfb_pid" 2>/dev/null || true

# Every parser of outside input, fuzzed briefly on its seed corpus after its regression inputs.
bash scripts/fuzz.sh 30

# The web build: the same rules and engine compiled to WebAssembly, under node and in a browser.
bash scripts/test-web.sh
