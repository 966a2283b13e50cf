#!/usr/bin/env bash
# Grades beside Unruly, whole process, in one run:
#  1. Unruly's own puzzles (trivial, easy, normal) graded by zerone-maker:
#     the levels' median and spread per side and difficulty;
#  2. zerone --new puzzles graded: how many of each level per side;
#  3. zerone-maker make at each level below "guessing", a batch made
#     one puzzle after another, against Unruly's generator making a batch at
#     its nearest difficulty (trivial for beginner and easy, easy for
#     medium, normal above): seconds a puzzle, their ratio, and the mean share of givens;
#  4. grading one 30x30 puzzle of each level: median milliseconds.
# Usage: bench/grade_table.sh [runs per cell, default 9] [sides...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
shift || true
sides=("${@:-10 14 20 30}")
read -r -a sides <<<"${sides[*]}"
maker=build/bin/zerone-maker
zerone=build/bin/zerone
unruly=/usr/games/sgt-unruly
[ -x "$maker" ] || bash scripts/build.sh >/dev/null
[ -x "$unruly" ] || bash scripts/setup.sh >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

source bench/lib.sh
levels() { python3 -c 'import sys, json; print(" ".join(str(json.loads(l)["level"]) for l in sys.stdin))'; }

echo "== Unruly's puzzles graded (20 a cell): levels, median"
for side in "${sides[@]}"; do
  for difficulty in t e n; do
    ((side <= 20)) || continue
    got=$("$unruly" --generate 20 "${side}x${side}ud$difficulty" | python3 bench/unruly_boards.py |
      "$maker" grade --json | levels)
    echo "side $side $difficulty: $(tr ' ' '\n' <<<"$got" | sort | uniq -c | awk '{ printf "%d:%d ", $2, $1 }')median $(tr ' ' '\n' <<<"$got" | median)"
  done
done

echo "== zerone --new graded ($runs a side): level:count"
for side in "${sides[@]}"; do
  for ((k = 0; k < runs; k++)); do "$zerone" --new "$side" --out 2>/dev/null | tail -n 1; done >"$tmp/new"
  echo "side $side: $("$maker" grade --json <"$tmp/new" | levels | tr ' ' '\n' | sort | uniq -c | awk '{ printf "%d:%d ", $2, $1 }')"
done

echo "== make against Unruly, $runs puzzles one after another: seconds a puzzle, ratio, share of givens"
nearest=(x t t e n n)
for side in "${sides[@]}"; do
  for level in 1 2 3 4 5; do
    difficulty=${nearest[$level]}
    # Unruly takes seconds a puzzle at side 30: three of them there.
    count=$runs
    ((side <= 20)) || count=$((runs < 3 ? runs : 3))
    z=$(seconds "$maker" make --side "$side" --grade "$level" --count "$runs" --seed 1 --json)
    zg=$(python3 -c 'import sys, json; L = [json.loads(l) for l in sys.stdin]; print(sum(o["givens"] / o["side"] ** 2 for o in L) / len(L))' <"$tmp/out")
    u=$(seconds "$unruly" --generate "$count" "${side}x${side}ud$difficulty")
    ug=$(python3 bench/unruly_boards.py <"$tmp/out" | share | awk '{ s += $1 } END { print s / NR }')
    z=$(awk -v t="$z" -v n="$runs" 'BEGIN { print t / n }'); u=$(awk -v t="$u" -v n="$count" 'BEGIN { print t / n }')
    printf 'side %2d level %d vs %s: zerone %.4f s, unruly %.4f s, ratio %.3f; givens %.3f vs %.3f\n' \
      "$side" "$level" "$difficulty" "$z" "$u" "$(awk -v z="$z" -v u="$u" 'BEGIN { print z / u }')" "$zg" "$ug"
  done
done

echo "== grading a 30x30 puzzle: median ms of $runs runs"
for level in 1 2 3 4 5 6; do
  puzzle=$("$maker" make --side 30 --grade "$level" --seed 1 | sed -n 2p)
  : >"$tmp/g.t"
  for ((k = 0; k < runs; k++)); do seconds "$maker" grade "$puzzle" >>"$tmp/g.t"; done
  printf 'level %d: %.1f ms\n' "$level" "$(median <"$tmp/g.t" | awk '{ print $1 * 1000 }')"
done
