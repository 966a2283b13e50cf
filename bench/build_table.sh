#!/usr/bin/env bash
# Puzzle construction, whole process, side by side with Unruly's generator
# (sgt-puzzles, hardest level, unique rows and columns): for each side, the
# runs of `zerone --new` with 1 and 2 workers and of Unruly take turns, and
# the table gives the median and 90th percentile (nearest rank) of their
# times and the median share of given cells in the puzzles they printed.
# A run longer than the cap is stopped and counted at the cap (marked).
# Usage: bench/build_table.sh [runs] [sides...]   (defaults: 9 runs; 20 30 40)
# Environment: CAP seconds per run (default 900); UNRULY_MAX, the largest
# side Unruly runs at (default 30: it takes minutes beyond, and the target
# at side 40 compares with its side 30); WORKERS, the worker counts of
# zerone's runs (default "1 2"); ZERONE_ARGS, further options for zerone
# (for example "--x-build-timeout 10s").
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
shift || true
sides=("${@:-20 30 40}")
read -r -a sides <<<"${sides[*]}"
cap=${CAP:-900}
unrulyMax=${UNRULY_MAX:-30}
read -r -a workers <<<"${WORKERS:-1 2}"
read -r -a zeroneArgs <<<"${ZERONE_ARGS:-}"
bin=build/bin/zerone
unruly=/usr/games/sgt-unruly
[ -x "$bin" ] || bash scripts/build.sh >/dev/null
[ -x "$unruly" ] || bash scripts/setup.sh >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

source bench/lib.sh
p90() { sort -g | awk '{ v[NR] = $1 } END { k = int(0.9 * NR); if (k < 0.9 * NR) k++; print v[k] }'; }

# Share of givens in zerone's string form (last line of --out).
zeroneShare() { tail -1 | share; }

# Share of givens in an Unruly game id "WxHu:desc": a letter a-y / A-Y skips
# that many cells and then places a digit; z / Z skips 25 cells.
unrulyShare() {
  awk '{
    split($0, parts, ":"); split(parts[1], dims, "x"); s = dims[1] * dims[2]
    pos = 0; given = 0
    for (i = 1; i <= length(parts[2]); i++) {
      c = substr(parts[2], i, 1)
      k = index("abcdefghijklmnopqrstuvwxyz", c); if (k == 0) k = index("ABCDEFGHIJKLMNOPQRSTUVWXYZ", c)
      if (k == 26) { pos += 25; continue }
      pos += k - 1; if (pos < s) given++; pos++
    }
    printf "%.3f\n", given / s }'
}

# Runs a command with the cap; appends its time to $1.times and its share
# (from the filter in $2) to $1.shares.
timed() {
  local name=$1 filter=$2
  shift 2
  local start end status=0
  start=$(date +%s.%N)
  timeout "$cap" "$@" >"$tmp/out" 2>/dev/null || status=$?
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }' >>"$tmp/$name.times"
  if [ "$status" = 124 ]; then echo "$name" >>"$tmp/capped"; else $filter <"$tmp/out" >>"$tmp/$name.shares"; fi
}

printf '| side | generator | median time (s) | 90th percentile (s) | median given cells | runs stopped at %d s |\n' "$cap"
printf '|---|---|---|---|---|---|\n'
for side in "${sides[@]}"; do
  rm -f "$tmp"/*.times "$tmp"/*.shares "$tmp/capped"
  touch "$tmp/capped"
  for ((k = 0; k < runs; k++)); do
    for w in "${workers[@]}"; do
      timed "zerone-$w" zeroneShare "$bin" --new "$side" --workers "$w" --out "${zeroneArgs[@]}"
    done
    if ((side <= unrulyMax)); then timed "unruly" unrulyShare "$unruly" --generate 1 "${side}x${side}udn"; fi
  done
  for name in zerone-1 zerone-2 unruly; do
    [ -s "$tmp/$name.times" ] || continue
    label=$([ "$name" = unruly ] && echo "Unruly" || echo "zerone, ${name#zerone-} worker(s)")
    share=$([ -s "$tmp/$name.shares" ] && median <"$tmp/$name.shares" | awk '{ printf "%.1f %%", $1 * 100 }' || echo "-")
    printf '| %d | %s | %.2f | %.2f | %s | %d |\n' "$side" "$label" \
      "$(median <"$tmp/$name.times")" "$(p90 <"$tmp/$name.times")" "$share" "$(grep -c "^$name\$" "$tmp/capped" || true)"
  done
done
