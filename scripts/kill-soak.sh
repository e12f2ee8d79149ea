#!/usr/bin/env bash
# Kills games at random moments and checks every continue against the last save (not run by CI):
# KILLS games spread over the shipped stories, each killed with SIGKILL at a random moment of its
# play (the debug build, headless), PARALLEL at a time. After each kill:
#   1. the store the game left must open whole, and continuing from it must restore exactly the
#      last save (tests/soak/KilledGameTest.cpp, in a fresh process);
#   2. the game itself continues from it ("continue" in the menu), must arrive at the camp with
#      that state, and must play on to the story's end.
#
#   scripts/kill-soak.sh [KILLS] [PARALLEL]     # defaults: 500 kills, 4
#
# Prints one line a kill and a summary; a failing kill keeps its data folder and log under
# build/debug/kill-soak/.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-500}
parallel=${2:-4}
cmake --preset debug >/dev/null
cmake --build --preset debug -j "${JOBS:-6}" --target veyrun veyrun_soak_tests >/dev/null
export SDL_AUDIODRIVER=dummy
export VEYRUN_ASSETS=$PWD/build/debug/assets
export KILL_OUT=build/debug/kill-soak
rm -rf "$KILL_OUT"
mkdir -p "$KILL_OUT"

# One kill: "ok <story> <seed> <when> <what was on disk>", or FAILED with the reason.
kill_one() {
  local game=$1
  local stories=(antecessor1 antecessor2 neanderthal1 neanderthal2)
  local story=${stories[$((game % 4))]}
  local seed=$((3000 + game))
  local data="$PWD/$KILL_OUT/$story-$seed"
  local log="$data.log"
  mkdir -p "$data"
  # A moment from 0 to 3 s of wall time: a whole game takes 2 to 4 s here.
  local delay
  delay=$(awk -v s="$seed" 'BEGIN { srand(s); printf "%.3f", rand() * 3.0 }')
  VEYRUN_DATA_DIR="$data" build/debug/veyrun --autoplay --story "$story" --seed "$seed" \
    >"$log" 2>&1 &
  local pid=$!
  sleep "$delay"
  local how=killed
  if ! kill -KILL "$pid" 2>/dev/null; then
    how=ended
  fi
  wait "$pid" 2>/dev/null || true
  local state="$data.state"
  if ! VEYRUN_KILLED_DATA="$data" VEYRUN_KILLED_STATE="$state" VEYRUN_DATA_DIR="$data.check" \
       build/debug/tests/veyrun_soak_tests --gtest_filter=KilledGameChild.* >>"$log" 2>&1; then
    echo "FAILED $story seed $seed at ${delay}s: the continue differs from the last save (log $log)"
    return
  fi
  if [ "$(cat "$state")" = "none" ]; then
    echo "ok $story $seed $how ${delay}s no-game"
    rm -rf "$data" "$data.check" "$log" "$state"
    return
  fi
  local part="$data.part"
  printf 'continuing 1\nstopAfterActions -1\nexpectedState %s\n' "$(cat "$state")" >"$part"
  if VEYRUN_DATA_DIR="$data" build/debug/veyrun --autoplay --story "$story" --seed "$seed" \
       --autoplay-part "$part" >>"$log" 2>&1 && grep -q '^end finished' "$part"; then
    echo "ok $story $seed $how ${delay}s continued-to-the-end"
    rm -rf "$data" "$data.check" "$log" "$state" "$part"
  elif grep -q 'goes round in circles' "$log"; then
    echo "policy $story $seed $how ${delay}s: the autoplayer went round in circles (log $log)"
  else
    echo "FAILED $story seed $seed at ${delay}s: the continued game did not play on (log $log)"
  fi
}
export -f kill_one
seq 0 $((kills - 1)) | xargs -P "$parallel" -I{} bash -c 'kill_one {}' | tee "$KILL_OUT/lines.txt"

lines="$KILL_OUT/lines.txt"
count() { grep -c "$1" "$lines" || true; }
echo "kill-soak: $kills games, $(count ' killed ') killed mid-game, $(count ' ended ') ended first," \
     "$(count 'continued-to-the-end') continued to the end, $(count 'no-game') with no game to" \
     "continue, $(count '^policy') autoplayer loops, $(count '^FAILED') failures"
[ "$(count '^FAILED')" -eq 0 ]
