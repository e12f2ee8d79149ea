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

# Every parser of outside input, fuzzed briefly on its seed corpus after its regression inputs.
bash scripts/fuzz.sh 30
