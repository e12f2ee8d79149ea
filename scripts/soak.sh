#!/usr/bin/env bash
# A long soak of the autoplayer (not run by CI): GAMES games spread over the shipped stories,
# each stopped RESTARTS times and continued by a fresh process, in the ASan + UBSan build,
# PARALLEL games at a time.
#
#   scripts/soak.sh [GAMES] [RESTARTS] [PARALLEL]     # defaults: 200 games, 2 restarts, 4
#
# Builds the asan preset's game, prints one line a game, and at the end the games, actions,
# restarts, failures and the peak memory of one game's processes. A failing game keeps its data
# folder and log under build/asan/soak/; its line gives the command that replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-200}
restarts=${2:-2}
parallel=${3:-4}
cmake --preset asan >/dev/null
cmake --build --preset asan -j "${JOBS:-3}" --target veyrun >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy
export SOAK_OUT=build/asan/soak SOAK_RESTARTS=$restarts
rm -rf "$SOAK_OUT"
mkdir -p "$SOAK_OUT"

# One game: its line, or FAILED with the first lines of what it printed.
play() {
  local game=$1
  local stories=(antecessor1 antecessor2 neanderthal1 neanderthal2)
  local story=${stories[$((game % 4))]}
  local seed=$((1000 + game))
  local data="$SOAK_OUT/$story-$seed"
  if VEYRUN_DATA_DIR="$PWD/$data" build/asan/veyrun --autoplay --story "$story" --seed "$seed" \
       --restarts "$SOAK_RESTARTS" >"$data.log" 2>&1 &&
     ! grep -q 'LeakSanitizer\|runtime error\|AddressSanitizer' "$data.log"; then
    grep '^autoplay ' "$data.log" | tail -n 1
    rm -rf "$data" "$data.log"
  else
    echo "FAILED $story seed $seed (log $data.log): $(grep -m 2 -v '^ ' "$data.log" | tr '\n' ' ')"
  fi
}
export -f play
seq 0 $((games - 1)) | xargs -P "$parallel" -I{} bash -c 'play {}' | tee "$SOAK_OUT/lines.txt"

lines="$SOAK_OUT/lines.txt"
actions=$(sed -n 's/.*: \([0-9]*\) actions,.*/\1/p' "$lines" | paste -sd+ | bc)
made=$(sed -n 's/.*, \([0-9]*\) restarts,.*/\1/p' "$lines" | paste -sd+ | bc)
peak=$(sed -n 's/.*peak \([0-9]*\) MB.*/\1/p' "$lines" | sort -n | tail -n 1)
failures=$(grep -c '^FAILED' "$lines" || true)
echo "soak: $games games, ${actions:-0} actions, ${made:-0} restarts, $failures failures," \
     "peak ${peak:-0} MB a process"
[ "$failures" -eq 0 ]
