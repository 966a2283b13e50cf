#!/usr/bin/python3
"""Sparse boards for bench/sparse_table.sh: for each side, a random grid
(the tool's any-solution search on a few random digits) keeps 5, 10 or 20 %
of its digits, drawn at random, and the empty board. Fixed seed.
Usage: bench/make_sparse.py [seed [sides...]] > bench/puzzles/sparse.txt
(sides 20, 30, 40 and 64 unless given)"""
import random
import subprocess
import sys

rng = random.Random(int(sys.argv[1]) if len(sys.argv) > 1 else 2026)
tool = "build/bin/zerone"


def random_grid(side):
    while True:
        cells = ["."] * (side * side)
        for k in rng.sample(range(side * side), side):
            cells[k] = rng.choice("01")
        run = subprocess.run([tool, "--board", "".join(cells), "--out", "--x-sl", "1", "--x-timeout", "10s"],
                             capture_output=True, text=True)
        if run.returncode == 0:
            return run.stdout.strip().splitlines()[-1]


for side in [int(a) for a in sys.argv[2:]] or (20, 30, 40, 64):
    grid = random_grid(side)
    for share in (5, 10, 20):
        keep = set(rng.sample(range(side * side), side * side * share // 100))
        print("".join(c if k in keep else "." for k, c in enumerate(grid)))
    print("." * (side * side))
