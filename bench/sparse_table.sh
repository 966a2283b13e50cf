#!/usr/bin/env bash
# Sparse and empty boards, whole process: the default mode (the smallest
# solution in reading order) on each board of bench/puzzles/sparse.txt
# (bench/make_sparse.py), with the mean of the runs.
# Usage: bench/sparse_table.sh [runs]   (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
bin=build/bin/zerone
[ -x "$bin" ] || bash scripts/build.sh >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '| side | givens | zerone default (ms) |\n|---|---|---|\n'
while read -r board; do
  side=$(awk -v n="${#board}" 'BEGIN { print int(sqrt(n) + 0.5) }')
  givens=$(printf '%s' "$board" | tr -d '.' | wc -c)
  hyperfine -N -i --runs "$runs" --style none --export-json "$tmp/h.json" "$bin --board $board --out" >/dev/null 2>&1
  mean=$(grep -o '"mean": *[0-9.e-]*' "$tmp/h.json" | head -1 | grep -o '[0-9.e-]*$')
  awk -v s="$side" -v g="$givens" -v m="$mean" 'BEGIN { printf "| %d | %d | %.1f |\n", s, g, m * 1000 }'
done <bench/puzzles/sparse.txt
