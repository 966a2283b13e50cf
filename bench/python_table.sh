#!/usr/bin/env bash
# The Python module beside zerone-maker, in one run: a batch of side-10
# puzzles made through Python (dicts, on all cores) and a data set of them
# against `zerone-maker make --json` writing them to a file, their ratios;
# single calls on 10x10 boards in microseconds (check, grade, solve of a
# hard puzzle, count of a unique one, score_answer beside a plain-Python
# checker of the same answer); and two make calls in two Python threads
# against one (the GIL released).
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
  "/usr/bin/python3 -c 'import zerone; [p for p in zerone.make(10, \"hard\", $count, seed=1)]'" \
  "/usr/bin/python3 -c 'import zerone; list(zerone.create_dataset(size=$count, seed=1, sides=[10], grades=[\"hard\"]))'" \
  >/dev/null
python3 - "$tmp/make.json" "$count" <<'PY'
import json, sys
native, python, data = (r["median"] for r in json.load(open(sys.argv[1]))["results"])
print(f"{sys.argv[2]} 10x10 hard: zerone-maker --json to a file {native:.2f} s, Python make {python:.2f} s "
      f"(ratio {python / native:.3f}), a data set {data:.2f} s (ratio {data / native:.3f}) (median of runs)")
PY
/usr/bin/python3 - <<'PY'
import threading, time, timeit, zerone
board = zerone.solve("." * 100)
entry = zerone.create_dataset(size=1, seed=1, sides=[10], grades=["hard"])[0]
puzzle, answer = entry["metadata"]["puzzle"], entry["answer"]


def plain_checker(answer, puzzle, side):
    """A suite's own checker of the same answer, in plain Python."""
    rows = [line.split() for line in answer.strip().split("\n")]
    if len(rows) != side or any(len(r) != side for r in rows):
        return 0.0
    grid = "".join("".join(r) for r in rows)
    if any(p != "." and p != g for p, g in zip(puzzle, grid)):
        return 0.0
    columns = ["".join(grid[r * side + c] for r in range(side)) for c in range(side)]
    lines = ["".join(r) for r in rows] + columns
    if any("000" in line or "111" in line or 2 * line.count("1") != side for line in lines):
        return 0.0
    return 1.0 if len(set(lines[:side])) == side and len(set(columns)) == side else 0.0


calls = [("check", lambda: zerone.check(board)), ("grade", lambda: zerone.grade(board)),
         ("solve (hard)", lambda: zerone.solve(puzzle)), ("count (unique)", lambda: zerone.count(puzzle)),
         ("score_answer", lambda: zerone.score_answer(answer, entry)),
         ("plain-Python checker", lambda: plain_checker(answer, puzzle, 10))]
times = {}
for name, call in calls:
    n = 200000 if name == "check" else 20000
    times[name] = min(timeit.repeat(call, number=n, repeat=5)) / n
    print(f"{name} of a 10x10 board: {times[name] * 1e6:.2f} us a call (best of 5 runs of {n})")
print(f"score_answer / plain-Python checker: {times['score_answer'] / times['plain-Python checker']:.2f}")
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
