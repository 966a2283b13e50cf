#!/usr/bin/env bash
# The web player's library in headless Chromium beside the native library,
# in one run: the first playable puzzle, new 10x10 and 20x20 hard puzzles,
# hints at 20x20, and a batch of hard puzzles made and graded by both
# (zerone-maker on one thread; the same puzzles, checked), with the ratio;
# then the bytes the page loads.
# Usage: bench/web_table.sh [side, default 10] [batch size, default 3000]
set -euo pipefail
cd "$(dirname "$0")/.."
side=${1:-10}
batch=${2:-3000}
maker=build/bin/zerone-maker
[ -x "$maker" ] && [ -f build/web/zerone.js ] || bash scripts/build.sh >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
source bench/lib.sh

node bench/web_bench.mjs "$PWD/build/web" "$side" "$batch" >"$tmp/web.json"
native_make=$(seconds "$maker" make --side "$side" --grade hard --count "$batch" --seed 1 --threads 1 --json)
cp "$tmp/out" "$tmp/made.jsonl"
python3 -c 'import json, sys
for line in open(sys.argv[1]): print(json.loads(line)["puzzle"])' "$tmp/made.jsonl" >"$tmp/puzzles"
native_grade=$(seconds "$maker" grade --json <"$tmp/puzzles")

python3 - "$tmp/web.json" "$tmp/made.jsonl" "$native_make" "$native_grade" "$batch" "$side" <<'PY'
import json, sys
web = json.load(open(sys.argv[1]))
native = [json.loads(line)["puzzle"] for line in open(sys.argv[2])]
make, grade, batch, side = float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5]), sys.argv[6]
assert web["batchPuzzles"] == native, "the browser made other puzzles than zerone-maker"
print(f"first playable 10x10 puzzle: {web['firstPuzzleMs']} ms (median of 5 page loads)")
for key, name in [("new10hardMs", "new 10x10 hard"), ("new20hardMs", "new 20x20 hard")]:
    print(f"{name}: median {web[key]['median']:.1f} ms, slowest {web[key]['max']:.1f} ms")
h = web["hint20Ms"]
print(f"hint at 20x20 ({h['hints']} hints to the end): median {h['median']:.2f} ms, slowest {h['max']:.2f} ms")
print(f"make {batch} {side}x{side} hard: WebAssembly {web['batchMakeS']:.2f} s, native {make:.2f} s, "
      f"WebAssembly at {make / web['batchMakeS']:.2f} of native speed")
print(f"grade them: WebAssembly {web['batchGradeS']:.2f} s, native {grade:.2f} s (whole process), "
      f"WebAssembly at {grade / web['batchGradeS']:.2f} of native speed")
PY
echo "page loads (bytes): $(cd build/web && wc -c index.html player.css game.js board.js player.js zerone.js | tail -1 | awk '{ print $1 }')"
