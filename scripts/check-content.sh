#!/usr/bin/env bash
# Checks the shipped content with the developer tools that exist in the build.
set -euo pipefail
bin=${1:?tool folder}
if [ -x "$bin/brimble-levels" ]; then
  "$bin/brimble-levels" check --assets assets
fi
