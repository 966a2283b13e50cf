#!/usr/bin/env bash
# Puzzle construction, whole process: for each side and worker count, the
# median time of `zerone --new` (hyperfine) and the median share of given
# cells in the puzzles it printed.
# Usage: bench/build_table.sh [runs] [sides...]   (defaults: 9 runs; 6 8 10 14 16 20)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
shift || true
sides=("${@:-6 8 10 14 16 20}")
read -r -a sides <<<"${sides[*]}"
bin=build/bin/zerone
[ -x "$bin" ] || bash scripts/build.sh >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '| side | workers | median time (s) | median given cells |\n|---|---|---|---|\n'
for side in "${sides[@]}"; do
  for workers in 1 2; do
    hyperfine --runs "$runs" --warmup 1 --style none --export-json "$tmp/h.json" \
      "$bin --new $side --workers $workers --out" >/dev/null 2>&1
    time=$(grep -o '"median": *[0-9.e-]*' "$tmp/h.json" | head -1 | grep -o '[0-9.e-]*$')
    for ((k = 0; k < runs; k++)); do
      "$bin" --new "$side" --workers "$workers" --out 2>/dev/null | tail -1 |
        awk '{ n = length($0); g = n - gsub(/\./, ""); printf "%.3f\n", g / n }'
    done >"$tmp/shares"
    printf '| %d | %d | %.3f | %.1f %% |\n' "$side" "$workers" "$time" "$(median <"$tmp/shares" | awk '{ print $1 * 100 }')"
  done
done
