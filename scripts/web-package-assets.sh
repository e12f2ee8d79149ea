#!/usr/bin/env bash
# Packs the built asset tree for the web page, so that a phone shows the menu after a small
# download and a story waits only for its own files:
#   first.data      what the main menu shows and plays, and the small files every scene reads
#                   (stories, texts, shaders, particles, the font); loaded before the game starts
#   menumusic.data  the menu's music, asked for once the first frame is drawn
#   huntmusic.data  the hunt's music, asked for once a story's files are in
#   camp.data       the camp and activity pictures and sounds every story shares
#   SPECIES.data    a species' camps, figures, animals and voices (antecessor, neanderthal)
#   STORY.data      what one story alone shows (its ending picture, its own animals)
# A story needs camp + its species + itself before it opens, and the hunt's music soon after;
# packages.json says which (web/site.mjs reads it).
# The engine's review scenes (sample/) stay out, and so do the ETC1 copies of the pictures
# (NAME.pkm, NAME.alpha.pkm): most browsers cannot take them (no WebGL ETC1 outside Android),
# and beside the PNGs they would double a story's download and the memory its files hold.
#   web-package-assets.sh ASSET_DIR SITE_DIR
set -euo pipefail
ASSETS=$(realpath "${1:?usage: web-package-assets.sh ASSET_DIR SITE_DIR}")
SITE=$(realpath -m "${2:?usage: web-package-assets.sh ASSET_DIR SITE_DIR}")
[ -d "$ASSETS/gui" ] || { echo "web-package-assets.sh: $ASSETS holds no built pictures" >&2; exit 1; }
STAGE=$SITE/.stage
rm -rf "$STAGE"
mkdir -p "$STAGE"

package_of() {
  case "$1" in
    sample/*|*.pkm) echo none ;;
    gui/menu-*|gui/sprites/star.png) echo first ;;
    audio/music/espiritu.mp3) echo menumusic ;;
    audio/music/lacaza.mp3) echo huntmusic ;;
    # One story's own: its ending, and the turtle only the first shore has.
    gui/sprites/ending_*) name=${1##*/ending_}; echo "${name%.*}" ;;
    gui/sprites/turtle.png) echo antecessor1 ;;
    # A species' own animals and landscapes, named by the species or only seen by it.
    gui/sprites/megaloceros.png) echo antecessor ;;
    gui/sprites/mammoth.png|gui/sprites/woollyRhino.png|*whitePlains*) echo neanderthal ;;
    *_antecessor_*|*_antecessor.*) echo antecessor ;;
    *_neanderthal_*|*_neanderthal.*) echo neanderthal ;;
    # The menu's own sounds (taps, fire, crickets, the animals calling) come with it.
    audio/tap_*|audio/campFire_menu.mp3|audio/grillo_real.mp3|audio/llop_*|audio/oliba_*) echo first ;;
    gui/*|audio/*) echo camp ;;
    *) echo first ;;
  esac
}

(cd "$ASSETS" && find . -type f -printf '%P\n' | sort) | while read -r file; do
  package=$(package_of "$file")
  [ "$package" = none ] && continue
  mkdir -p "$STAGE/$package/$(dirname "$file")"
  cp "$ASSETS/$file" "$STAGE/$package/$file"
done
rm -f "$SITE"/*.data "$SITE"/*.data.js
packages=()
for folder in "$STAGE"/*/; do
  package=$(basename "$folder")
  packages+=("$package")
  python3 /usr/share/emscripten/tools/file_packager.py "$SITE/$package.data" \
    --preload "$STAGE/$package@/assets" --js-output="$SITE/$package.data.js" 2>&1 |
    { grep -v 'Remember to build the main file with' || true; }
done

# Which packages each story needs, from the stories' own species.
{
  echo '{'
  echo "  \"packages\": [$(printf '"%s",' "${packages[@]}" | sed 's/,$//')],"
  echo '  "stories": {'
  first=1
  for story in "$ASSETS"/stories/*.xml; do
    id=$(sed -n 's/.*<story id="\([^"]*\)" species="\([^"]*\)".*/\1/p' "$story")
    species=$(sed -n 's/.*<story id="\([^"]*\)" species="\([^"]*\)".*/\2/p' "$story")
    [ -n "$id" ] || continue
    need=("\"camp\"")
    [ -d "$STAGE/$species" ] && need+=("\"$species\"")
    [ -d "$STAGE/$id" ] && need+=("\"$id\"")
    [ $first -eq 1 ] || echo ','
    first=0
    printf '    "%s": {"need": [%s], "later": ["huntmusic"]}' "$id" "$(IFS=,; echo "${need[*]}")"
  done
  echo
  echo '  }'
  echo '}'
} > "$SITE/packages.json"
rm -rf "$STAGE"
du -h "$SITE"/*.data
