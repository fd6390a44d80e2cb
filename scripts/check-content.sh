#!/usr/bin/env bash
# Checks the shipped content with the developer tools that exist in the build.
# The level check pours every level on the real stage, so it runs in parts
# side by side, one per core (at most four).
set -euo pipefail
bin=${1:?tool folder}
[ -x "$bin/brimble-levels" ] || exit 0
parts=$(nproc)
[ "$parts" -gt 4 ] && parts=4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
pids=()
for k in $(seq 1 "$parts"); do
  "$bin/brimble-levels" check --assets assets --part "$k/$parts" >"$out/$k.txt" 2>"$out/$k.err" &
  pids+=($!)
done
status=0
for k in $(seq 1 "$parts"); do
  wait "${pids[$((k - 1))]}" || status=1
  # Content faults are the same in every part: print them once.
  if [ "$k" -eq 1 ]; then cat "$out/$k.txt"; else grep -v -e '^note:' -e ' level tables, ' "$out/$k.txt" | grep -v -x -F -f "$out/1.txt" || true; fi
  grep -v '^visible fill: [0-9]* of ' "$out/$k.err" >&2 || true
done
exit $status
