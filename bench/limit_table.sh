#!/usr/bin/env bash
# How far past its time limit a search runs, whole process: every board of
# the benchmark sets (the sparse and empty boards, the hard puzzles, the
# corpus's first-search boards) in default mode, with --all, and at
# --x-sl 1, each with --x-timeout LIMIT; the largest overrun per set and
# mode, and the runs that passed the limit by more than 100 ms. With --all
# the solutions are printed once the search has ended, about a million
# grids of side 30 for a second of search, which takes seconds more; the
# run ends at its first line of output (a closed pipe), so that the table
# shows the search's own overrun.
# Usage: bench/limit_table.sh [LIMIT, default 1s]
set -euo pipefail
cd "$(dirname "$0")/.."
limit=${1:-1s}
bin=build/bin/zerone
[ -x "$bin" ] || bash scripts/build.sh >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Wall-clock seconds of a run, its output dropped (--all may print much).
elapsed() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
limitSeconds=$(awk -v t="$limit" 'BEGIN { v = t + 0; if (t ~ /ms$/) v /= 1000; print v }')

grep -v '^#' bench/corpus.txt | awk '{ print $3 }' >"$tmp/corpus.txt"
echo "| set | mode | boards | largest overrun (s) | over 100 ms |"
echo "|---|---|---|---|---|"
for set in bench/puzzles/sparse.txt bench/puzzles/side20.txt bench/puzzles/side30.txt "$tmp/corpus.txt"; do
  for mode in "" "--all" "--x-sl 1"; do
    worst=0 over=0 boards=0
    while read -r board; do
      [ -n "$board" ] || continue
      if [ "$mode" = --all ]; then
        took=$(elapsed sh -c "\"$bin\" --board $board --x-timeout $limit --all | head -c 1")
      else
        # shellcheck disable=SC2086
        took=$(elapsed "$bin" --board "$board" --x-timeout "$limit" $mode)
      fi
      boards=$((boards + 1))
      overrun=$(awk -v a="$took" -v l="$limitSeconds" 'BEGIN { d = a - l; print (d > 0) ? d : 0 }')
      worst=$(awk -v a="$worst" -v b="$overrun" 'BEGIN { print (b > a) ? b : a }')
      over=$((over + $(awk -v d="$overrun" 'BEGIN { print (d > 0.1) ? 1 : 0 }')))
    done <"$set"
    echo "| $(basename "$set") | ${mode:-default} | $boards | $worst | $over |"
  done
done
