#!/usr/bin/env bash
# Counting every grid (zerone-maker count), whole process: the empty boards
# of sides 2 to MAX with their times and memory; sparse boards of sides 10,
# 12 and 14 (5, 10 and 20 % of a grid's digits, bench/make_sparse.py with
# seed 2026, each stopped after LIMIT seconds, 300 unless set);
# and the empty board of side 10 in SHARDS shares, one after another on one
# thread each, their total CPU time beside the whole count's on one thread.
# Usage: bench/count_table.sh [MAX (10)] [SHARDS (64)]
set -euo pipefail
cd "$(dirname "$0")/.."
max=${1:-10}
shards=${2:-64}
bin=build/bin/zerone-maker
[ -x "$bin" ] || bash scripts/build.sh >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# "count seconds user-seconds peak-KiB" of one count.
measure() {
  /usr/bin/time -f '%e %U %M' -o "$tmp/time" "$bin" count --quiet "$@" >"$tmp/count"
  echo "$(cat "$tmp/count") $(cat "$tmp/time")"
}

printf '| side | grids | seconds (2 threads) | peak memory (MiB) |\n|---|---|---|---|\n'
for side in $(seq 2 2 "$max"); do
  read -r count wall _ peak <<<"$(measure --side "$side" --threads 2)"
  printf '| %d | %s | %.3f | %.0f |\n' "$side" "$count" "$wall" "$((peak / 1024))"
done

# Sparse boards of sides 10, 12 and 14, each stopped after LIMIT seconds.
limit=${LIMIT:-300}
printf '\n| sparse board | side | givens | grids | seconds (2 threads) |\n|---|---|---|---|---|\n'
python3 bench/make_sparse.py 2026 10 12 14 | grep -v '^\.*$' >"$tmp/sparse"
while read -r board; do
  side=$(python3 -c "import math, sys; print(math.isqrt(len(sys.argv[1])))" "$board")
  givens=$(tr -d '.\n' <<<"$board" | wc -c)
  if timeout "$limit" /usr/bin/time -f '%e %U %M' -o "$tmp/time" "$bin" count --quiet --threads 2 "$board" \
      >"$tmp/count" 2>"$tmp/err"; then
    printf '| %s | %d | %d | %s | %.2f |\n' "${board:0:20}..." "$side" "$givens" "$(cat "$tmp/count")" \
      "$(cut -d' ' -f1 "$tmp/time")"
  else
    printf '| %s | %d | %d | %s | |\n' "${board:0:20}..." "$side" "$givens" \
      "$( [ -s "$tmp/err" ] && head -c 60 "$tmp/err" || echo "over $limit s")"
  fi
done <"$tmp/sparse"

read -r whole _ wholeCpu _ <<<"$(measure --side 10 --threads 1)"
sum=0 cpu=0 slowest=0
for k in $(seq 0 $((shards - 1))); do
  read -r part wall user _ <<<"$(measure --side 10 --threads 1 --shard "$k/$shards")"
  sum=$(python3 -c "print($sum + $part)")
  cpu=$(awk -v a="$cpu" -v b="$user" 'BEGIN { print a + b }')
  slowest=$(awk -v a="$slowest" -v b="$wall" 'BEGIN { print (b > a) ? b : a }')
done
printf '\nside 10 in %d shards: sum %s (whole %s), CPU %.1f s against %.1f s unsharded (%.2fx), slowest shard %.1f s\n' \
  "$shards" "$sum" "$whole" "$cpu" "$wholeCpu" "$(awk -v a="$cpu" -v b="$wholeCpu" 'BEGIN { print a / b }')" "$slowest"
