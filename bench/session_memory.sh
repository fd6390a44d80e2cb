#!/usr/bin/env bash
# Peak resident memory of the game headless: its start, with and without a
# closing picture, and a scripted half hour of play (scripts/session.txt),
# with its screenshots and without them. Prints seconds of wall time and the
# maximum resident set size that /usr/bin/time reports for each run.
set -euo pipefail
game=$(realpath "${1:?the brimble executable}")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Interstitials are paced by the wall clock, which a headless run outpaces:
# without them the session taps the same screens on every machine.
measure() {
  local name=$1
  shift
  rm -rf "$work/data"
  mkdir -p "$work/data"
  echo '{"ads":{"interstitial":{"fillRate":0}}}' >"$work/data/services.json"
  (cd "$work" && /usr/bin/time -f "%e %M" -o "$work/time" "$game" --headless --data-dir "$work/data" "$@" \
    >/dev/null 2>"$work/err") || { cat "$work/err" >&2; exit 1; }
  read -r seconds kilobytes <"$work/time"
  printf '%-32s %8s s %8.1f MB peak RSS\n' "$name" "$seconds" "$(awk -v kb="$kilobytes" 'BEGIN { print kb / 1024 }')"
}

grep -v '^screenshot' "$here/scripts/session.txt" >"$work/session-no-pictures.txt"
measure "start" --frames 150
measure "start, closing screenshot" --frames 150 --screenshot start.png
measure "session, no screenshots" --script "$work/session-no-pictures.txt"
measure "session, screenshots" --script "$here/scripts/session.txt"
