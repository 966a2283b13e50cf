"""zerone: the binary puzzle, from Python.

A board is a string in the string form: one character per cell, row after
row, "0", "1" or "." for an empty cell ("1.0...........10"); the grid
zerone prints and Unruly game IDs are read too. Grades, hints and made
puzzles are dicts with the fields of zerone-maker's JSON lines, so that a
catalogue made here is the one zerone-maker makes.

Errors are exceptions: ValueError with the library's message for a bad
board or argument, TimeoutError for a search past its time limit. The
library works with the GIL released, and Ctrl-C stops it within moments.
"""
import json as _json
import random as _random

from . import _zerone
from .dataset import dataset, score

__all__ = ["check", "solve", "count", "grade", "hint", "make", "count_grids", "dataset", "score"]

# The bounds the extension keeps: seeds, counts and a batch's shares stay
# exact in any JSON reader.
_MOST_EXACT_IN_JSON = _zerone.MOST_EXACT_IN_JSON
_MOST_GRID_SHARDS = _zerone.MOST_GRID_SHARDS
_MOST_THREADS = _zerone.MOST_THREADS


def check(board):
    """The rules the board breaks, located: a list of dicts, empty when none.

    Each holds "rule" ("three-in-a-row", "too-many" or "equal-lines"),
    "row" or "column" (the line, from 0), "digit" (or "repeats": the earlier
    line it equals), "cells" ((row, column) pairs) and "text", in line
    order: each run of three or more equal digits, each digit over half a
    line, each complete line that repeats an earlier one.
    """
    return _zerone.check(board)


def solve(board, all=False, timeout=None):
    """A solution of the board as a string; with all=True, every solution.

    Raises ValueError when the board breaks a rule or has no solution (with
    all=True the list is then empty), TimeoutError once `timeout` seconds
    have gone, MemoryError when every solution would not fit in memory.
    """
    return _zerone.solve(board, all, timeout)


def count(board):
    """The exact number of solutions of the board (an int)."""
    return _zerone.count(board)


def grade(board, steps=False):
    """The board's grade, as `zerone-maker grade --json [--steps]` gives it.

    A dict with "board", "grade", "level", "guessing" and "solutions" (0, 1,
    or 2 for several), and with steps=True the solving path, "steps"; a
    board that breaks a rule has "broken" instead of a grade.
    """
    return _json.loads(_zerone.grade(board, steps))


def hint(puzzle, board):
    """The next hint on a board in progress, as `zerone-maker hint --json`.

    A dict with "kind" ("step", "mistake", "solved", "no-solution",
    "several-solutions" or "broken") and "text"; a step has "technique",
    "cell", "digit" and "because", mistakes their "cells".
    """
    return _json.loads(_zerone.hint(puzzle, board))


def _whole(name, value, least, most):
    if isinstance(value, bool) or not isinstance(value, int):
        raise ValueError(f"{name} must be a whole number, not {value!r}")
    if not least <= value <= most:
        raise ValueError(f"{name} {value} is out of range ({least} to {most})")
    return value


def _shard(shard, most):
    if shard is None:
        return (0, 1)
    if isinstance(shard, str):
        k, sep, n = shard.partition("/")
        if not sep or not k.isdigit() or not n.isdigit():
            raise ValueError(f'shard must be "K/N" or (K, N), not {shard!r}')
        shard = (int(k), int(n))
    k, n = shard
    _whole("shard count", n, 1, most)
    _whole("shard", k, 0, n - 1)
    return (k, n)


def make(side, grade, count, seed=None, threads=None, shard=None, rules=None, width=None, height=None):
    """Puzzles of a grade, as `zerone-maker make --json` makes them.

    An iterator of `count` dicts (their shard's share with shard="K/N" or
    (K, N)) in index order, each with "index", "side", "grade", "level",
    "puzzle", "solution", "seed", "givens", "puzzle_seed" and "solutions":
    the same puzzles as zerone-maker's for the same arguments, whatever the
    threads (all cores by default). Without a seed one is drawn, below 2^53.
    The puzzles are made on threads of their own, a few ahead of the reader.

    With `rules` ("classic", "repeat" or "tango") or `width` and `height`
    (side=None then), the puzzles of `make --rules R --width W --height H`,
    whose dicts carry "width", "height", "rules", "distinct", "equal",
    "opposite" (signs as pairs of cells) and "board" (the one-line form).
    """
    level = _zerone.level(str(grade))
    ruled = rules is not None or width is not None or height is not None
    if ruled:
        if (width is None) != (height is None):
            raise ValueError("width and height go together")
        if width is None:
            width = height = side
        elif side is not None:
            raise ValueError("side goes without width and height")
        _whole("width", width, 4, 64)
        _whole("height", height, 4, 64)
        if width % 2 or height % 2:
            raise ValueError("width and height must be even")
        side = width
    _whole("side", side, 4, 64)
    _whole("count", count, 0, _MOST_EXACT_IN_JSON)
    if seed is None:
        seed = _random.SystemRandom().getrandbits(53)
    _whole("seed", seed, 0, _MOST_EXACT_IN_JSON)
    threads = _zerone.all_cores() if threads is None else _whole("threads", threads, 1, _MOST_THREADS)
    if ruled:
        batch = _zerone.Batch(side, level, seed, count, _shard(shard, _MOST_EXACT_IN_JSON), threads,
                              str(rules or "classic"), width, height)
    else:
        batch = _zerone.Batch(side, level, seed, count, _shard(shard, _MOST_EXACT_IN_JSON), threads)
    try:
        yield from batch
    finally:
        batch.close()


def count_grids(side, shard=None):
    """The number of valid grids of a side up to 14 (an int), or of one shard.

    The counts of shards (0, N) to (N - 1, N) add up to the whole; an empty
    side 12 needs shards to fit in memory.
    """
    _whole("side", side, 0, 14)
    return _zerone.count_grids(side, None if shard is None else _shard(shard, _MOST_GRID_SHARDS))
