#!/usr/bin/env bash
# Hard puzzles, whole process: zerone's default mode and --all against
# CaDiCaL on a CNF of the same puzzle (one solve; then the same CNF with the
# found solution excluded, which proves it unique), side by side in one run.
# Usage: bench/search_table.sh [runs] [puzzle files...]
#   (defaults: 5 runs; bench/puzzles/side20.txt bench/puzzles/side30.txt)
#   ZERONE_ARGS="--x-sl 1" adds options to zerone's runs.
#   ZERONE_BIN=path runs another build of zerone (a before and after).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
shift || true
files=("${@:-bench/puzzles/side20.txt bench/puzzles/side30.txt}")
read -r -a files <<<"${files[*]}"
bin=${ZERONE_BIN:-build/bin/zerone}
extra=${ZERONE_ARGS:-}
sat=../shared/tools/takuzu_sat.py
[ -x "$bin" ] || bash scripts/build.sh >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Mean seconds of one command over the runs.
timed() {
  hyperfine -N -i --runs "$runs" --warmup 1 --style none --export-json "$tmp/h.json" "$1" >/dev/null 2>&1
  grep -o '"mean": *[0-9.e-]*' "$tmp/h.json" | head -1 | grep -o '[0-9.e-]*$'
}

printf '| puzzle | givens | zerone default (ms) | zerone --all (ms) | CaDiCaL solve (ms) | CaDiCaL solve + exclude (ms) |\n|---|---|---|---|---|---|\n'
for file in "${files[@]}"; do
  k=0
  while read -r puzzle; do
    k=$((k + 1))
    side=$(awk -v n="${#puzzle}" 'BEGIN { print int(sqrt(n) + 0.5) }')
    name="$side-$k"
    solution=$("$bin" --board "$puzzle" --out 2>/dev/null | tail -1)
    python3 "$sat" --cnf "$tmp/$name.cnf" "$puzzle"
    python3 "$sat" --cnf "$tmp/$name-x.cnf" --block "$solution" "$puzzle"
    one=$(timed "$bin --board $puzzle --out $extra")
    all=$(timed "$bin --board $puzzle --all --out $extra")
    solve=$(timed "cadical -q $tmp/$name.cnf")
    exclude=$(timed "cadical -q $tmp/$name-x.cnf")
    givens=$(printf '%s' "$puzzle" | tr -d '.' | wc -c)
    awk -v n="$name" -v g="$givens" -v a="$one" -v b="$all" -v c="$solve" -v d="$exclude" \
      'BEGIN { printf "| %s | %d | %.1f | %.1f | %.1f | %.1f |\n", n, g, a * 1000, b * 1000, c * 1000, (c + d) * 1000 }'
  done <"$file"
done | tee "$tmp/rows"
awk -F'|' '{ split($2, p, "-"); s = p[1] + 0; one[s] += $4; all[s] += $5; solve[s] += $6; both[s] += $7; if ($4 > max1[s]) max1[s] = $4; if ($5 > maxa[s]) maxa[s] = $5 }
  END { for (s in one) printf "side %s: default %.1f ms (max %.1f), CaDiCaL solve %.1f ms, ratio %.3f; --all %.1f ms (max %.1f), CaDiCaL both %.1f ms, ratio %.3f\n",
        s, one[s], max1[s], solve[s], one[s] / solve[s], all[s], maxa[s], both[s], all[s] / both[s] }' "$tmp/rows"
