#!/usr/bin/env bash
# Every screen at every shape (not run by CI, which runs a sample): each shipped story autoplayed
# with the layout inspector at 1080x1920, 1080x2340 and 1536x2048, in English and in Spanish
# (chosen in the menu's settings, as a player does), drawn offscreen through Mesa.
#
#   scripts/layout-sweep.sh [PARALLEL] [SEED]      # defaults: 3 games at a time, seed 2
#
# Builds the debug preset's game and prints one line a game: "ok", or FAILED and the layout
# faults it met, scene by scene (FILE:scene, node path, what is wrong). Each game's pictures and
# its full log stay under build/debug/layout-sweep/STORY-SHAPE-LANGUAGE/. Exits 1 when any game
# met a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
parallel=${1:-3}
export SWEEP_SEED=${2:-2}
cmake --preset debug >/dev/null
cmake --build --preset debug -j "${JOBS:-6}" --target veyrun >/dev/null
export SDL_AUDIODRIVER=dummy
export SWEEP_OUT=build/debug/layout-sweep
rm -rf "$SWEEP_OUT"
mkdir -p "$SWEEP_OUT"
# A copy of the game, so that a build during the sweep changes no game under way.
cp build/debug/veyrun "$SWEEP_OUT/veyrun"
export VEYRUN_ASSETS=$PWD/build/debug/assets

# One game: "ok", or FAILED with what the inspector found.
play() {
  local story=$1 shape=$2 language=$3
  local run=$SWEEP_OUT/$story-$shape-$language
  mkdir -p "$run"
  if VEYRUN_DATA_DIR=$run/data "$SWEEP_OUT/veyrun" --autoplay --story "$story" --seed "$SWEEP_SEED" \
      --offscreen --size "$shape" --language "$language" --inspect --shots "$run/shots" \
      >"$run/log.txt" 2>&1; then
    echo "ok      $story $shape $language"
  else
    echo "FAILED  $story $shape $language (log: $run/log.txt)"
    # The faults, without the state and the scene's tree that follow them.
    sed -n '1,/^choice:\|^state:/p' "$run/log.txt" | grep -v '^choice:\|^state:' | sed 's/^/        /'
  fi
}
for story in antecessor1 antecessor2 neanderthal1 neanderthal2; do
  for shape in 1080x1920 1080x2340 1536x2048; do
    for language in en es; do
      # At most PARALLEL games at a time; each prints its lines whole when it ends.
      while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n || true
      done
      play "$story" "$shape" "$language" >"$SWEEP_OUT/$story-$shape-$language.txt" &
    done
  done
done
wait || true
cat "$SWEEP_OUT"/*.txt | tee "$SWEEP_OUT/summary.txt"
! grep -q '^FAILED' "$SWEEP_OUT/summary.txt"
