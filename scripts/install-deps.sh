#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache lld git python3 clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libopenal-dev libbox2d-dev nlohmann-json3-dev libstb-dev libturbojpeg0-dev
  libcurl4-openssl-dev libcpp-httplib-dev libzip-dev zipcmp zipmerge ziptool
  libcli11-dev libcairo2-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev jq
  libgl1-mesa-dri libegl1 libgles2 libegl-mesa0
  fonts-dejavu-core fonts-wqy-microhei
)
# --web adds the browser build's toolchain, a browser to test it in, the font
# subsetter, sox for the music and apt-get source's unpacker.
if [ "${1:-}" = "--web" ]; then
  PACKAGES=(emscripten chromium python3-fonttools sox libsox-fmt-base dpkg-dev)
fi
# --fuzz adds clang with its libFuzzer and sanitizer runtimes.
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES=(clang libclang-rt-14-dev)
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
