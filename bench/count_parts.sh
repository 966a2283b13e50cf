#!/usr/bin/env bash
# Counts the empty board of side SIDE in N shards, a part at a time, with
# GNU parallel (JOBS at once, THREADS threads each), and keeps each shard's count
# in bench/notes/count-SIDE-in-N.txt ("shard count seconds peak-KiB"). A
# shard already there is not counted again, so parts can run on different
# days or machines; once all N are there the total is printed.
# Usage: bench/count_parts.sh SIDE N [FIRST [LAST]] (JOBS=2 and THREADS=1 unless set)
set -euo pipefail
cd "$(dirname "$0")/.."
side=$1 shards=$2 first=${3:-0} last=${4:-$(($2 - 1))}
bin=$PWD/build/bin/zerone-maker
[ -x "$bin" ] || bash scripts/build.sh >/dev/null
notes=bench/notes/count-$side-in-$shards.txt
[ -s "$notes" ] || echo "# shard count seconds peak-KiB" >"$notes"
# A shard's count depends on how the counter deals out the work, not on how
# fast it counts: parts add up only when they were dealt alike. So the
# quickest shard already noted is counted again first, and must agree.
if noted=$(grep -v '^#' "$notes" | sort -k3 -g | head -1) && [ -n "$noted" ]; then
  read -r shard count _ <<<"$noted"
  again=$("$bin" count --side "$side" --shard "$shard/$shards" --threads 1 --quiet)
  if [ "$again" != "$count" ]; then
    echo "shard $shard now counts $again, not $count as noted: this counter deals out the work" \
      "differently; move $notes aside to start again" >&2
    exit 1
  fi
fi

one() {
  local shard=$1 tmp
  tmp=$(mktemp)
  # One line a shard, written whole, so that parallel jobs never interleave;
  # none for a shard that failed, which the next run counts again.
  if /usr/bin/time -f '%e %M' -o "$tmp" "$bin" count --side "$side" --shard "$shard/$shards" --threads "$threads" \
    --quiet >"$tmp.count"; then
    echo "$shard $(cat "$tmp.count") $(cat "$tmp")" >>"$notes"
  fi
  rm -f "$tmp" "$tmp.count"
}
export -f one
threads=${THREADS:-1}
export bin side shards notes threads

# The shards of the range not yet counted (grep finding none is no failure).
seq "$first" "$last" | { grep -vxFf <(grep -v '^#' "$notes" | cut -d' ' -f1) || true; } | parallel --will-cite -j "${JOBS:-2}" one

python3 - "$notes" "$shards" <<'PY'
import sys
counts = {}
lines = [line.split() for line in open(sys.argv[1]) if not line.startswith("#")]
for shard, count, *_ in lines:
    counts[int(shard)] = int(count)
shards = int(sys.argv[2])
cpu = sum(float(line[2]) for line in lines)
print(f"{len(counts)} of {shards} shards, {cpu / 3600:.2f} hours of shard time so far")
if len(counts) == shards:
    print("total", sum(counts.values()))
PY
