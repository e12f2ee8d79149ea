# Sourced by the web scripts (not run on its own): the packages, the wasm libraries built from
# Debian's sources (once; kept in $VEYRUN_WEB_CACHE, by default ~/.cache/veyrun-web) and the
# desktop build's asset tree the web build packs and its tests read ($VEYRUN_WEB_ASSETS, by
# default build/debug/assets, built here when missing). Leaves VEYRUN_WEB_DEPS exported and
# ASSETS set; a second run rebuilds nothing.
bash scripts/web-install-deps.sh
CACHE=${VEYRUN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veyrun-web}
bash scripts/web-fetch-sources.sh "$CACHE/src"
bash scripts/web-build-deps.sh "$CACHE/src" "$CACHE/deps"
export VEYRUN_WEB_DEPS=$CACHE/deps

ASSETS=${VEYRUN_WEB_ASSETS:-build/debug/assets}
if [ ! -d "$ASSETS/gui" ] && [ -z "${VEYRUN_WEB_ASSETS:-}" ]; then
  cmake --preset debug > /dev/null
  cmake --build --preset debug --target veyrun_assets veyrun_art veyrun_audio
fi
