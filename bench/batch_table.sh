#!/usr/bin/env bash
# Batches, shards and books, whole process, in one run:
#  1. a batch of 200 puzzles of side 14 at hard (the middle grade) on all
#     cores against Unruly's 200 of its normal difficulty; 50 of side 30
#     against Unruly's time for 50, from UNRULY30 puzzles (default 3, as it
#     takes seconds each at that side);
#  2. four shards of a batch, each run alone with the same threads as the
#     whole batch: the slowest against a quarter of the whole batch's time;
#  3. a book of 100 puzzles: seconds and bytes;
#  4. the peak memory of a batch of 10,000 puzzles of side 10.
# Usage: bench/batch_table.sh
set -euo pipefail
cd "$(dirname "$0")/.."
maker=build/bin/zerone-maker
unruly=/usr/games/sgt-unruly
[ -x "$maker" ] || bash scripts/build.sh >/dev/null
[ -x "$unruly" ] || bash scripts/setup.sh >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unruly30=${UNRULY30:-3}

source bench/lib.sh
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

echo "== batches on $(nproc) cores"
z=$(seconds "$maker" make --side 14 --grade hard --count 200 --seed 1 --json)
u=$(seconds "$unruly" --generate 200 14x14udn)
echo "side 14, 200 puzzles: zerone ${z}s, unruly ${u}s, ratio $(ratio "$z" "$u")"
z=$(seconds "$maker" make --side 30 --grade hard --count 50 --seed 1 --json)
u=$(seconds "$unruly" --generate "$unruly30" 30x30udn)
u50=$(awk -v t="$u" -v n="$unruly30" 'BEGIN { print t / n * 50 }')
echo "side 30, 50 puzzles: zerone ${z}s, unruly ${u50}s (from $unruly30), ratio $(ratio "$z" "$u50")"

echo "== four shards of 2000 puzzles of side 14, each alone"
whole=$(seconds "$maker" make --side 14 --grade hard --count 2000 --seed 3 --json)
cp "$tmp/out" "$tmp/whole"
slowest=0
: >"$tmp/merged"
for k in 0 1 2 3; do
  t=$(seconds "$maker" make --side 14 --grade hard --count 2000 --seed 3 --json --shard "$k/4")
  cat "$tmp/out" >>"$tmp/merged"
  slowest=$(awk -v a="$slowest" -v b="$t" 'BEGIN { print (b > a) ? b : a }')
done
sort -t: -k2 -n "$tmp/merged" | cmp -s - "$tmp/whole" && same=yes || same=NO
echo "whole ${whole}s; slowest shard ${slowest}s, $(ratio "$slowest" "$(awk -v w="$whole" 'BEGIN { print w / 4 }')") of a quarter; merge equal: $same"

echo "== a book of 100 puzzles (sides 10, 14, 20)"
{
  "$maker" make --side 10 --grade medium --count 50 --seed 4 --json
  "$maker" make --side 14 --grade hard --count 30 --seed 4 --json
  "$maker" make --side 20 --grade easy --count 20 --seed 4 --json
} >"$tmp/catalogue"
t=$(seconds "$maker" book "$tmp/catalogue" --out "$tmp/book.pdf" --sort grade)
echo "${t}s, $(stat -c %s "$tmp/book.pdf") bytes, $(pdfinfo "$tmp/book.pdf" | awk '/^Pages/ { print $2 }') pages, qpdf: $(qpdf --check "$tmp/book.pdf" >/dev/null && echo clean)"

echo "== memory of 10,000 puzzles of side 10"
/usr/bin/time -f "%M KiB peak, %e s" "$maker" make --side 10 --grade hard --count 10000 --seed 5 --json 2>&1 >/dev/null | tail -n 1
