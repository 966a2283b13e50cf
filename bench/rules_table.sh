#!/usr/bin/env bash
# The other rule sets beside Unruly, whole process, side by side in one
# hyperfine run each: a Tango 6x6 made by zerone-maker (each level below
# guessing) against `sgt-unruly --generate 1 6x6dn`, and a 20x20 repeat
# puzzle against `sgt-unruly --generate 1 20x20dn`; a new seed each run.
# Then the library's own timings (bench_rules): grading and making a Tango
# 6x6, making a 20x20 repeat puzzle, solving empty 64x62 boards.
# Usage: bench/rules_table.sh [runs, default 40]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-40}
maker=build/bin/zerone-maker
unruly=/usr/games/sgt-unruly
[ -x "$maker" ] && [ -x build/bin/bench_rules ] || bash scripts/build.sh >/dev/null
[ -x "$unruly" ] || bash scripts/setup.sh >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Without --seed, make draws one: a new puzzle each run.
seeded() { echo "$maker make $1 --quiet"; }
hyperfine -N -w 5 -r "$runs" --style none --export-markdown "$tmp/tango.md" \
  -n unruly-6x6dn "$unruly --generate 1 6x6dn" \
  -n tango-6-beginner "$(seeded '--rules tango --side 6 --grade beginner')" \
  -n tango-6-easy "$(seeded '--rules tango --side 6 --grade easy')" \
  -n tango-6-medium "$(seeded '--rules tango --side 6 --grade medium')" \
  -n tango-6-hard "$(seeded '--rules tango --side 6 --grade hard')" \
  -n tango-6-expert "$(seeded '--rules tango --side 6 --grade expert')" >/dev/null
cat "$tmp/tango.md"
hyperfine -N -w 5 -r "$runs" --style none --export-markdown "$tmp/repeat.md" \
  -n unruly-20x20dn "$unruly --generate 1 20x20dn" \
  -n repeat-20-easy "$(seeded '--rules repeat --side 20 --grade easy')" \
  -n repeat-20-medium "$(seeded '--rules repeat --side 20 --grade medium')" \
  -n repeat-20-hard "$(seeded '--rules repeat --side 20 --grade hard')" >/dev/null
cat "$tmp/repeat.md"
build/bin/bench_rules --benchmark_min_time=0.5
