#!/usr/bin/env bash
# Books and drawn files at the sizes publishers make, whole process, side
# by side in one hyperfine run: a book of 10,000 puzzles (sides 6 to 10,
# three grades) on A4 and on 6x9 in volumes of 300 pages, and the same
# catalogue drawn as 10,000 SVG and PNG files at 300 dpi on every core;
# then the peak memory of a book of 100,000 puzzles.
# Usage: bench/book_table.sh [runs, default 5]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
maker=build/bin/zerone-maker
[ -x "$maker" ] || bash scripts/build.sh >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

catalogue() {  # puzzles a thousand at a time, of three sides and grades
  local thousands=$1 seed=$2
  for _ in $(seq "$thousands"); do
    "$maker" make --json --side 8 --grade easy --count 400 --seed $((seed++)) --quiet
    "$maker" make --json --side 10 --grade medium --count 300 --seed $((seed++)) --quiet
    "$maker" make --json --side 6 --grade hard --count 300 --seed $((seed++)) --quiet
  done
}
catalogue 10 1 >"$tmp/10k.jsonl"
catalogue 100 100 >"$tmp/100k.jsonl"

hyperfine -N -w 1 -r "$runs" --style none --export-markdown "$tmp/book.md" \
  --prepare true --prepare true --prepare "rm -rf $tmp/svg" --prepare "rm -rf $tmp/png" \
  -n book-10000-a4 "$maker book $tmp/10k.jsonl --out $tmp/a4.pdf --quiet --allow-duplicates" \
  -n book-10000-6x9-volumes "$maker book $tmp/10k.jsonl --out $tmp/v.pdf --paper 6x9 --volume-pages 300 --quiet --allow-duplicates" \
  -n draw-10000-svg "$maker draw $tmp/10k.jsonl --out $tmp/svg --format svg --quiet --allow-duplicates" \
  -n draw-10000-png "$maker draw $tmp/10k.jsonl --out $tmp/png --format png --quiet --allow-duplicates" \
  >/dev/null
cat "$tmp/book.md"
echo
/usr/bin/time -f "book of 100,000 puzzles: %e s, peak memory %M KiB" \
  "$maker" book "$tmp/100k.jsonl" --out "$tmp/100k.pdf" --quiet --allow-duplicates
