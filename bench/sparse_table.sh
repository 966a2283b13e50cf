#!/usr/bin/env bash
# Sparse and empty boards, whole process: the default mode (the smallest
# solution in reading order) on each board of bench/puzzles/sparse.txt
# (bench/make_sparse.py), with the mean of the runs.
# Usage: bench/sparse_table.sh [runs]   (default 3)
#   EMPTY=1 adds the empty board of every even side from 20 to 64.
#   ZERONE_BEFORE=path adds a column for another build (a before and after).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
bin=build/bin/zerone
before=${ZERONE_BEFORE:-}
[ -x "$bin" ] || bash scripts/build.sh >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp bench/puzzles/sparse.txt "$tmp/boards"
if [ "${EMPTY:-0}" = 1 ]; then
  for side in $(seq 20 2 64); do
    case $side in 20 | 30 | 40 | 64) continue ;; esac
    printf "%$((side * side))s\n" '' | tr ' ' '.' >>"$tmp/boards"
  done
fi

# Mean milliseconds of one command over the runs.
timed() {
  hyperfine -N -i --runs "$runs" --style none --export-json "$tmp/h.json" "$1" >/dev/null 2>&1
  grep -o '"mean": *[0-9.e-]*' "$tmp/h.json" | head -1 | grep -o '[0-9.e-]*$' | awk '{ printf "%.1f", $1 * 1000 }'
}

if [ -n "$before" ]; then
  printf '| side | givens | before (ms) | zerone default (ms) |\n|---|---|---|---|\n'
else
  printf '| side | givens | zerone default (ms) |\n|---|---|---|\n'
fi
while read -r board; do
  side=$(awk -v n="${#board}" 'BEGIN { print int(sqrt(n) + 0.5) }')
  givens=$(printf '%s' "$board" | tr -d '.' | wc -c)
  if [ -n "$before" ]; then
    printf '| %d | %d | %s | %s |\n' "$side" "$givens" "$(timed "$before --board $board --out")" "$(timed "$bin --board $board --out")"
  else
    printf '| %d | %d | %s |\n' "$side" "$givens" "$(timed "$bin --board $board --out")"
  fi
done <"$tmp/boards"
