#!/usr/bin/env bash
# The store under a full disk and under two instances of the game (not run by CI), with the
# debug build, headless:
#   full disk: ROUNDS games whose data folder sits on a 16 KB tmpfs (run as root; otherwise a
#     file-size limit of 8 KB stands in for it), each killed at a random moment once its saves
#     fail; the store left must open whole and continue into the last save that succeeded.
#   two instances: ROUNDS pairs of games started together on one data folder; one writes, the
#     other says so and writes nothing.
#
#   scripts/store-trials.sh [ROUNDS]     # default 30
set -uo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-30}
cmake --preset debug >/dev/null
cmake --build --preset debug -j "${JOBS:-6}" --target veyrun veyrun_soak_tests >/dev/null
export SDL_AUDIODRIVER=dummy
export VEYRUN_ASSETS=$PWD/build/debug/assets
out=$PWD/build/debug/store-trials
rm -rf "$out"
mkdir -p "$out"
stories=(antecessor1 antecessor2 neanderthal1 neanderthal2)
failures=0

small=$out/small
mkdir -p "$small"
limit=""
if ! mount -t tmpfs -o size=16k tmpfs "$small" 2>/dev/null; then
  limit="ulimit -f 8;"
fi
full_told=0
for r in $(seq 1 "$rounds"); do
  story=${stories[$((r % 4))]}
  data=$small/game
  rm -rf "$data"
  bash -c "$limit VEYRUN_DATA_DIR='$data' exec build/debug/veyrun --autoplay --story $story \
           --seed $((500 + r))" >"$out/full.log" 2>&1 &
  pid=$!
  sleep "$(awk -v s="$r" 'BEGIN { srand(s); printf "%.2f", 1 + rand() * 2 }')"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  grep -q "KeyValueStore::flush - error" "$out/full.log" && full_told=$((full_told + 1))
  if ! VEYRUN_KILLED_DATA="$data" VEYRUN_KILLED_STATE="$out/full.state" \
       VEYRUN_DATA_DIR="$out/check" build/debug/tests/veyrun_soak_tests \
       --gtest_filter=KilledGameChild.* >>"$out/full-check.log" 2>&1; then
    echo "FAILED full disk round $r ($story): the store left does not continue into its last save"
    failures=$((failures + 1))
  fi
done
[ -z "$limit" ] && umount "$small"
echo "full disk: $rounds games killed on a full disk, $full_told with failing saves logged," \
     "$((rounds - failures)) continued into their last good save"

two_ok=0
for r in $(seq 1 "$rounds"); do
  data=$out/two-$r
  VEYRUN_DATA_DIR="$data" build/debug/veyrun --autoplay --story antecessor2 --seed $((100 + r)) \
    >"$data.a.log" 2>&1 &
  a=$!
  VEYRUN_DATA_DIR="$data" build/debug/veyrun --autoplay --story neanderthal2 --seed $((200 + r)) \
    >"$data.b.log" 2>&1 &
  b=$!
  wait $a
  wait $b
  told_a=$(grep -c "in use by another instance" "$data.a.log")
  told_b=$(grep -c "in use by another instance" "$data.b.log")
  # The one told is the reader: no key of its story may be on disk.
  reader=neanderthal2
  [ "$told_a" -gt 0 ] && reader=antecessor2
  keys=$(grep -c "<key>${reader}_" "$data/store.plist")
  if [ $((told_a + told_b)) -eq 1 ] && [ "$keys" -eq 0 ] && ! ls "$data" | grep -q corrupt; then
    two_ok=$((two_ok + 1))
  else
    echo "FAILED two instances round $r: told $told_a/$told_b, $keys keys of the reader's story"
    failures=$((failures + 1))
  fi
done
echo "two instances: $rounds rounds, $two_ok with one writer, the other told and writing nothing"
[ "$failures" -eq 0 ]
