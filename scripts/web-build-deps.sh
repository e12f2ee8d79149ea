#!/usr/bin/env bash
# Builds the libraries the engine links (SDL2, SDL2_mixer, FreeType, libpng, zlib, libjpeg-turbo,
# pugixml) for WebAssembly from the unpacked Debian sources (web-fetch-sources.sh) into one
# prefix, with Debian's emscripten. Needs no network. A prefix built by this same script with the
# same compiler is kept: the second build of the game rebuilds nothing here.
#   web-build-deps.sh SRC_DIR PREFIX
set -euo pipefail
S=$(realpath "${1:?usage: web-build-deps.sh SRC_DIR PREFIX}")
P=$(realpath -m "${2:?usage: web-build-deps.sh SRC_DIR PREFIX}")
B=$P/.build
# The compiler's whole answer is read (head would close the pipe under it: a broken pipe error).
compiler=$(emcc --version)
stamp="$(sha256sum "$0" | cut -d' ' -f1) ${compiler%%$'\n'*}"
if [ "$(cat "$P/.stamp" 2>/dev/null)" = "$stamp" ]; then
  exit 0
fi
rm -rf "$P"
mkdir -p "$B" "$P/lib/pkgconfig" "$P/include"
# Debian's emscripten finds node-acorn where Debian's nodejs looks; another node must be told.
export NODE_PATH=/usr/share/nodejs
# This emscripten's start-up code mistakes node's own fetch for a browser's.
export NODE_OPTIONS=--no-experimental-fetch
# emcmake would run try_run programs with node --experimental-wasm-threads, a flag newer node
# rejects (exit 9): libjpeg-turbo would then read sizeof(size_t) as 9.
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)")
cmake_lib() {
  local name=$1 src=$2
  shift 2
  { emcmake cmake "${common[@]}" -S "$src" -B "$B/$name" "$@" && cmake --build "$B/$name" &&
    cmake --install "$B/$name"; } > "$B/$name.log" 2>&1 ||
    { echo "web-build-deps.sh: $name failed, see $B/$name.log" >&2; tail -n 20 "$B/$name.log" >&2; return 1; }
  echo "Built $name"
}
wait_all() {
  local failed=0 pid
  for pid in "$@"; do
    wait "$pid" || failed=1
  done
  return $failed
}

# zlib: its CMake always adds a shared library, which the web cannot link; compile the sources.
# Copied, so that zconf.h (with unistd.h switched on, as ./configure would) is the one found.
mkdir -p "$B/zlib"
cp "$S"/zlib-1.2.13.dfsg/*.[ch] "$B/zlib/"
sed -i 's/^#ifdef HAVE_UNISTD_H.*/#if 1/' "$B/zlib/zconf.h"
for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
         inftrees trees uncompr zutil; do
  emcc -O2 -c "$B/zlib/$f.c" -o "$B/zlib/$f.o"
done
emar rcs "$P/lib/libz.a" "$B"/zlib/*.o
cp "$B/zlib/zlib.h" "$B/zlib/zconf.h" "$P/include/"
printf 'prefix=%s\nName: zlib\nDescription: zlib\nVersion: 1.2.13\nLibs: -L${prefix}/lib -lz\nCflags: -I${prefix}/include\n' \
  "$P" > "$P/lib/pkgconfig/zlib.pc"
echo "Built zlib"
zlib_args=(-DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include")

# SDL2 without threads: the game runs on the browser's main thread.
cmake_lib sdl2 "$S/libsdl2-2.26.5+dfsg" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF &
pids=($!)
cmake_lib libpng "$S/libpng1.6-1.6.39" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  "${zlib_args[@]}" &
pids+=($!)
cmake_lib jpeg "$S/libjpeg-turbo-2.1.5" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF &
pids+=($!)
# FreeType must use this zlib: its bundled copy exports the same symbols.
cmake_lib freetype "$S/freetype-2.12.1+dfsg" -DFT_REQUIRE_ZLIB=ON "${zlib_args[@]}" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
pids+=($!)
cmake_lib pugixml "$S/pugixml-1.13" -DPUGIXML_BUILD_TESTS=OFF &
pids+=($!)
wait_all "${pids[@]}"
# SDL2_mixer decodes MP3 (dr_mp3) and OGG (stb_vorbis) with the copies it ships.
cmake_lib mixer "$S/libsdl2-mixer-2.6.2+dfsg" -DSDL2_DIR="$P/lib/cmake/SDL2" \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_DEPS_SHARED=OFF
# A static SDL2_mixer installs no .pc; and "-lSDL2_mixer" would make emcc fetch its own port,
# so the file is named.
printf 'prefix=%s\nName: SDL2_mixer\nDescription: SDL2_mixer\nVersion: 2.6.2\nRequires: sdl2\nLibs: ${prefix}/lib/libSDL2_mixer.a\nCflags: -I${prefix}/include/SDL2\n' \
  "$P" > "$P/lib/pkgconfig/SDL2_mixer.pc"
rm -rf "$B"
echo "$stamp" > "$P/.stamp"
echo "Libraries in $P"
