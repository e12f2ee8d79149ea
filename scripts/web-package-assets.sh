#!/usr/bin/env bash
# Packs the built asset tree for the web page in two packages, so that a phone shows the menu
# after a small download:
#   first.data  what the main menu shows and plays, and the small files every scene reads
#               (stories, texts, shaders, particles, the font); loaded before the game starts
#   rest.data   the camp and activity pictures, voices and ambiences; loaded while the menu
#               is on the screen (web/index.html), before any touch can leave the menu
# The engine's review scenes (sample/) stay out.
#   web-package-assets.sh ASSET_DIR SITE_DIR
set -euo pipefail
ASSETS=$(realpath "${1:?usage: web-package-assets.sh ASSET_DIR SITE_DIR}")
SITE=$(realpath -m "${2:?usage: web-package-assets.sh ASSET_DIR SITE_DIR}")
[ -d "$ASSETS/gui" ] || { echo "web-package-assets.sh: $ASSETS holds no built pictures" >&2; exit 1; }
STAGE=$SITE/.stage
rm -rf "$STAGE"
mkdir -p "$STAGE/first" "$STAGE/rest"

package_of() {
  case "$1" in
    sample/*) echo none ;;
    gui/menu-*|gui/sprites/star.png) echo first ;;
    gui/*|audio/voices/*|audio/background/*) echo rest ;;
    *) echo first ;;
  esac
}

(cd "$ASSETS" && find . -type f -printf '%P\n') | while read -r file; do
  package=$(package_of "$file")
  [ "$package" = none ] && continue
  mkdir -p "$STAGE/$package/$(dirname "$file")"
  cp "$ASSETS/$file" "$STAGE/$package/$file"
done
for package in first rest; do
  python3 /usr/share/emscripten/tools/file_packager.py "$SITE/$package.data" \
    --preload "$STAGE/$package@/assets" --js-output="$SITE/$package.js" 2>&1 |
    { grep -v 'Remember to build the main file with' || true; }
done
rm -rf "$STAGE"
du -h "$SITE/first.data" "$SITE/rest.data"
