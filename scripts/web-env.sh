# Sourced by the web build's scripts: an emscripten set-up that works on
# Debian 12's packaged toolchain.
#  - The packaged cache is read-only and frozen: use a writable copy.
#  - That cache carries an SDL2 CMake config adding -sUSE_SDL=2 (a port that
#    downloads); the copy drops it, so SDL2 is found only in our prefix.
#  - Node 20 rejects --experimental-wasm-threads, and its built-in fetch
#    breaks the 3.1.6 loader: CMake's emulator runs node without both.
WEB_DEPS_DIR="${WEB_DEPS_DIR:-$ROOT/build/web-deps}"
WEB_EM_CACHE="$WEB_DEPS_DIR/em-cache"
WEB_NODE="$WEB_DEPS_DIR/node-no-fetch"
mkdir -p "$WEB_DEPS_DIR"

if [ ! -f "$WEB_EM_CACHE/.copied" ]; then
  echo "web deps: copying emscripten's cache"
  rm -rf "$WEB_EM_CACHE"
  cp -a /usr/share/emscripten/cache "$WEB_EM_CACHE"
  chmod -R u+w "$WEB_EM_CACHE"
  rm -rf "$WEB_EM_CACHE/sysroot/lib/cmake/SDL2" "$WEB_EM_CACHE/cache.lock"
  touch "$WEB_EM_CACHE/.copied"
fi

export EM_CONFIG="$WEB_DEPS_DIR/emscripten-config"
if [ ! -f "$EM_CONFIG" ]; then
  sed -e 's/^FROZEN_CACHE = True.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$EM_CONFIG"
  printf "\nCACHE = '%s'\n" "$WEB_EM_CACHE" >>"$EM_CONFIG"
fi

if [ ! -x "$WEB_NODE" ]; then
  printf '#!/bin/sh\nexec node --no-experimental-fetch "$@"\n' >"$WEB_NODE"
  chmod +x "$WEB_NODE"
fi

# Optimised links run emscripten's JS tools, which need Debian's node modules.
export NODE_PATH=/usr/share/nodejs
