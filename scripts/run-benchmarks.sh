#!/usr/bin/env bash
# Runs every benchmark executable in the given folder, then sets each one that
# has a bare-Box2D twin (bench_X and bench_X_box2d) against it.
set -euo pipefail
dir=${1:?benchmark folder}
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
shopt -s nullglob
for bench in "$dir"/bench_*; do
  name=$(basename "$bench")
  echo "== $name"
  # Only a pair keeps its rows: the CSV writer wants the same counters in
  # every row, which some other benchmarks do not have.
  keep=()
  if [[ -x ${bench%_box2d}_box2d ]]; then
    keep=(--benchmark_out="$results/$name.csv" --benchmark_out_format=csv)
  fi
  "$bench" --benchmark_min_time=0.2 "${keep[@]}"
done

# The mean frame and the median frame of a run: its "_mean" row when it
# repeats, else its only row.
frame_times() {
  awk -F, '
    /^name,/ { for (i = 1; i <= NF; i++) if ($i == "\"median_ms\"") median = i; next }
    /^"/ && (!found || $1 ~ /_mean"$/) { mean_ms = $3; median_ms = $median; found = ($1 ~ /_mean"$/) }
    END { print mean_ms, median_ms }' "$1"
}

echo "== against bare Box2D"
for twin in "$results"/*_box2d.csv; do
  ours=${twin%_box2d.csv}.csv
  [[ -f $ours ]] || continue
  read -r our_mean our_median <<<"$(frame_times "$ours")"
  read -r bare_mean bare_median <<<"$(frame_times "$twin")"
  awk -v name="$(basename "$ours" .csv)" -v om="$our_mean" -v bm="$bare_mean" -v od="$our_median" -v bd="$bare_median" \
    'BEGIN { printf "%-24s mean frame %.4f / %.4f ms = %.2fx   median frame %.4f / %.4f ms = %.2fx\n", name, om, bm, om / bm, od, bd, od / bd }'
done

# The worst pour frame: the "max" row of bench_pour_frame holds the worst of its 720 frames.
awk -F, '
  /^name,/ { for (i = 1; i <= NF; i++) if ($i == "\"worst_ms\"") worst = i; next }
  $1 ~ /_max"$/ { printf "%-24s worst of 720 frames %.4f / 0.0600 ms = %.2fx\n", "bench_pour_frame", $worst, $worst / 0.06 }' \
  "$results/bench_pour_frame.csv"

echo "== session_memory"
"$(dirname "$0")/../bench/session_memory.sh" "$dir/../bin/brimble"

echo "== screen figures against their goals"
"$(dirname "$0")/../bench/screen_goals.sh" "$dir" "$dir/../bin/brimble"
