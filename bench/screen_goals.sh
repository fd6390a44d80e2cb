#!/usr/bin/env bash
# The screen figures that have goals, each on one line with its goal: the
# level grid of a 40-level category opened the first time and again (null
# renderer), the idle main menu's frame logic, and a headless start of the
# whole game process to the first frame in which the main menu takes a tap
# (the frame bench_startup counts to; the best of five runs).
set -euo pipefail
dir=${1:?benchmark folder}
game=$(realpath "${2:?the brimble executable}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
  "$dir/$1" --benchmark_filter="$2" --benchmark_out="$work/$1.json" --benchmark_out_format=json >/dev/null 2>&1
}
counter() {
  jq -r --arg name "$2" --arg counter "$3" '.benchmarks[] | select(.name == $name) | .[$counter]' "$work/$1.json"
}
line() {
  awk -v what="$1" -v value="$2" -v unit="$3" -v goal="$4" \
    'BEGIN { printf "%-40s %8.2f %s (goal %s %s)\n", what, value, unit, goal, unit }'
}

run bench_level_grid 'BM_OpenLevelGrid/0/'
# The first opening is the worst: it decodes the pictures; later ones find them kept.
line "level grid first opening" "$(counter bench_level_grid BM_OpenLevelGrid/0/iterations:30 worst_ms)" ms 20
line "level grid reopen (median)" "$(counter bench_level_grid BM_OpenLevelGrid/0/iterations:30 median_ms)" ms 2

run bench_main_menu 'BM_MainMenuLogic'
menu_ms=$(counter bench_main_menu BM_MainMenuLogic/iterations:300 median_ms)
line "idle main menu frame logic (median)" "$(awk -v ms="$menu_ms" 'BEGIN { print ms * 1000 }')" µs 5

run bench_startup 'BM_StartupToMenu/'
frames=$(counter bench_startup BM_StartupToMenu/iterations:5 frames)
best=
for _ in 1 2 3 4 5; do
  rm -rf "$work/data"
  mkdir -p "$work/data"
  start=$(date +%s%N)
  (cd "$work" && "$game" --headless --data-dir "$work/data" --frames "${frames%.*}" >/dev/null 2>&1)
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  if [[ -z $best || $ms -lt $best ]]; then best=$ms; fi
done
line "start to a tappable menu, whole process" "$best" ms 35
