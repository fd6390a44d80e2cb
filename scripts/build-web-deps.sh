#!/usr/bin/env bash
# Builds the libraries the browser build links, from Debian's own source
# packages, into a WebAssembly prefix: build/web-deps/prefix. Each library is
# built once (a stamp per library); a second run does nothing.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
DEPS="${WEB_DEPS_DIR:-$ROOT/build/web-deps}"
PREFIX="$DEPS/prefix"
SRC="$DEPS/src"
STAMPS="$DEPS/stamps"
LOGS="$DEPS/logs"
JOBS="${JOBS:-$(nproc)}"
mkdir -p "$PREFIX" "$SRC" "$STAMPS" "$LOGS"

# shellcheck source=scripts/web-env.sh
source "$ROOT/scripts/web-env.sh"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

# Debian source packages, in build order (each folder is NAME-VERSION).
LIBRARIES=(zlib libpng1.6 libzip libjpeg-turbo freetype harfbuzz libsdl2 libsdl2-ttf box2d)

fetch_sources() {
  local wanted=()
  for pkg in "${LIBRARIES[@]}"; do
    [ -f "$STAMPS/$pkg" ] && continue
    compgen -G "$SRC/$pkg-[0-9]*/" >/dev/null || wanted+=("$pkg")
  done
  [ ${#wanted[@]} -eq 0 ] && return 0
  echo "web deps: fetching sources of ${wanted[*]}"
  local list=/etc/apt/sources.list.d/brimble-web-src.sources
  $SUDO tee "$list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  # The source entry is only for this download.
  trap '$SUDO rm -f /etc/apt/sources.list.d/brimble-web-src.sources' EXIT
  $SUDO apt-get update -qq
  (cd "$SRC" && apt-get source -qq "${wanted[@]}" >"$LOGS/apt-source.log" 2>&1) ||
    { cat "$LOGS/apt-source.log"; exit 1; }
  $SUDO rm -f "$list"
  $SUDO apt-get update -qq
  trap - EXIT
}

source_dir() {
  compgen -G "$SRC/$1-[0-9]*/" | head -n1
}

# cmake_library NAME [cmake options...]
cmake_library() {
  local name="$1"
  shift
  local dir
  dir="$(source_dir "$name")"
  rm -rf "$DEPS/work/$name"
  emcmake cmake -S "$dir" -B "$DEPS/work/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$WEB_NODE" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@"
  cmake --build "$DEPS/work/$name" -j "$JOBS"
  cmake --install "$DEPS/work/$name"
}

build_zlib() {
  # zlib's CMake script does not run on Debian's trimmed tarball.
  local dir
  dir="$(source_dir zlib)"
  (cd "$dir" && emconfigure ./configure --static --prefix="$PREFIX" && emmake make -j "$JOBS" && emmake make install)
}

build_library() {
  case "$1" in
    zlib) build_zlib ;;
    libzip)
      cmake_library libzip -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
        -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
        -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
      ;;
    libpng1.6)
      cmake_library libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
        -DZLIB_ROOT="$PREFIX"
      ;;
    libjpeg-turbo) cmake_library libjpeg-turbo -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=ON ;;
    freetype)
      cmake_library freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
      ;;
    harfbuzz)
      cmake_library harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
        -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
      ;;
    libsdl2)
      cmake_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
      ;;
    libsdl2-ttf)
      cmake_library libsdl2-ttf -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
      ;;
    box2d) cmake_library box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF ;;
  esac
}

# Header-only libraries come from the native packages; stb's decoders are
# compiled here, as Debian ships them only as a shared library.
link_headers() {
  mkdir -p "$PREFIX/include"
  for dir in nlohmann CLI stb; do
    ln -sfn "/usr/include/$dir" "$PREFIX/include/$dir"
  done
}

build_stb() {
  local work="$DEPS/work/stb"
  mkdir -p "$work"
  cat >"$work/stb.c" <<'EOF_STB'
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_vorbis.h>
EOF_STB
  emcc -O2 -I/usr/include/stb -c "$work/stb.c" -o "$work/stb.o"
  emar rcs "$PREFIX/lib/libstb.a" "$work/stb.o"
}

link_headers
fetch_sources
for pkg in "${LIBRARIES[@]}"; do
  [ -f "$STAMPS/$pkg" ] && continue
  echo "web deps: building $pkg"
  if ! build_library "$pkg" >"$LOGS/$pkg.log" 2>&1; then
    tail -n 40 "$LOGS/$pkg.log"
    echo "web deps: $pkg failed (full log: $LOGS/$pkg.log)" >&2
    exit 1
  fi
  touch "$STAMPS/$pkg"
done
if [ ! -f "$STAMPS/stb" ]; then
  echo "web deps: building stb"
  build_stb >"$LOGS/stb.log" 2>&1 || { cat "$LOGS/stb.log"; exit 1; }
  touch "$STAMPS/stb"
fi
