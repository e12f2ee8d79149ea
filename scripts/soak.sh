#!/usr/bin/env bash
# A long soak of the autoplayer (not run by CI): GAMES games spread over the shipped stories,
# each stopped RESTARTS times and continued by a fresh process, in the ASan + UBSan build.
#
#   scripts/soak.sh [GAMES] [RESTARTS]        # defaults: 200 games, 2 restarts each
#
# Builds the asan preset's game, then prints one line a game, and at the end the games, actions,
# restarts, failures and the peak memory of a game's process. A failing game leaves its data
# folder and log under build/asan/soak/ and prints the command that replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-200}
restarts=${2:-2}
cmake --preset asan >/dev/null
cmake --build --preset asan -j "${JOBS:-3}" --target veyrun
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy
stories=(antecessor1 antecessor2 neanderthal1 neanderthal2)
out=build/asan/soak
rm -rf "$out"
mkdir -p "$out"
failures=0
actions=0
made=0
peak=0
for ((game = 0; game < games; game++)); do
  story=${stories[$((game % ${#stories[@]}))]}
  seed=$((1000 + game))
  data="$out/$story-$seed"
  if VEYRUN_DATA_DIR="$PWD/$data" build/asan/veyrun --autoplay --story "$story" --seed "$seed" \
       --restarts "$restarts" >"$data.log" 2>&1; then
    line=$(grep '^autoplay ' "$data.log" | tail -n 1)
    echo "$line"
    actions=$((actions + $(sed -n 's/.*: \([0-9]*\) actions,.*/\1/p' <<<"$line")))
    made=$((made + $(sed -n 's/.*, \([0-9]*\) restarts,.*/\1/p' <<<"$line")))
    mb=$(sed -n 's/.*peak \([0-9]*\) MB.*/\1/p' <<<"$line")
    ((mb > peak)) && peak=$mb
    # Leaks are reported by LeakSanitizer and fail the process; say so if any line slipped by.
    if grep -q 'LeakSanitizer\|runtime error' "$data.log"; then
      echo "  sanitizer report in $data.log"
      failures=$((failures + 1))
    else
      rm -rf "$data" "$data.log"
    fi
  else
    failures=$((failures + 1))
    echo "FAILED $story seed $seed (log $data.log):"
    grep -m 3 -v '^ ' "$data.log" | sed 's/^/  /'
  fi
done
echo "soak: $games games, $actions actions, $made restarts, $failures failures, peak $peak MB a process"
[ "$failures" -eq 0 ]
