#!/usr/bin/env bash
# The Python module beside zerone-maker, in one run: a batch of side-10
# puzzles made through Python (dicts, on all cores) against `zerone-maker
# make --json` writing them to a file, their ratio; the overhead of one
# call (check of a 10x10 board, in microseconds); and two make calls in two
# Python threads against one (the GIL released).
# Usage: bench/python_table.sh [puzzles, default 10000] [runs, default 5]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10000}
runs=${2:-5}
[ -f build/python/zerone/__init__.py ] || bash scripts/build.sh >/dev/null
export PYTHONPATH=$PWD/build/python
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

hyperfine --style basic --runs "$runs" --export-json "$tmp/make.json" \
  "build/bin/zerone-maker make --side 10 --grade hard --count $count --seed 1 --json --quiet > $tmp/made.jsonl" \
  "/usr/bin/python3 -c 'import zerone; [p for p in zerone.make(10, \"hard\", $count, seed=1)]'" >/dev/null
python3 - "$tmp/make.json" "$count" <<'PY'
import json, sys
native, python = (r["median"] for r in json.load(open(sys.argv[1]))["results"])
print(f"make {sys.argv[2]} 10x10 hard: zerone-maker --json to a file {native:.2f} s, Python {python:.2f} s, "
      f"ratio {python / native:.3f} (median of runs)")
PY
/usr/bin/python3 - <<'PY'
import threading, time, timeit, zerone
board = zerone.solve("." * 100)
for name, call in [("check", lambda: zerone.check(board)), ("grade", lambda: zerone.grade(board))]:
    n = 200000 if name == "check" else 20000
    best = min(timeit.repeat(call, number=n, repeat=5)) / n
    print(f"{name} of a 10x10 board: {best * 1e6:.2f} us a call (best of 5 runs of {n})")
def batch():
    for _ in zerone.make(16, "hard", 200, seed=2, threads=1):
        pass
start = time.perf_counter(); batch(); one = time.perf_counter() - start
threads = [threading.Thread(target=batch) for _ in range(2)]
start = time.perf_counter()
for t in threads: t.start()
for t in threads: t.join()
two = time.perf_counter() - start
print(f"make of 200 16x16 hard on one thread: one call {one:.2f} s, two calls in two Python threads {two:.2f} s ({two / one:.2f} of one)")
PY
