#!/usr/bin/env bash
# Runs every benchmark executable in the given folder.
set -euo pipefail
dir=${1:?benchmark folder}
shopt -s nullglob
for bench in "$dir"/bench_*; do
  echo "== $(basename "$bench")"
  "$bench" --benchmark_min_time=0.2
done
echo "== session_memory"
"$(dirname "$0")/../bench/session_memory.sh" "$dir/../bin/brimble"
