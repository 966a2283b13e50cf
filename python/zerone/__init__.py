"""zerone: the binary puzzle, from Python.

A board is a string in the string form: one character per cell, row after
row, "0", "1" or "." for an empty cell ("1.0...........10"); the grid
zerone prints, Unruly game IDs and the one-line form of the other rule sets
("tango:6x6:CELLS:SIGNS") are read too, and so are lists of rows and 2-D
numpy arrays (of 0, 1 and -1 for an empty cell, or of "0", "1", ".").
Grades, hints and made puzzles are dicts with the fields of zerone-maker's
JSON lines, so that a catalogue made here is the one zerone-maker makes.

Grades, easiest first: beginner, easy, medium, hard, expert, guessing
(levels 1 to 6; side 4 has no medium and no guessing puzzles). Rule sets:
classic (rows and columns distinct), repeat (they may repeat), tango (signs
= and x between cells).

Data sets for reasoning benchmarks: create_dataset(), DatasetConfig and
score_answer(answer, entry) (see zerone.dataset).

Errors are exceptions: TypeError for an argument of the wrong type,
ValueError with the library's message for a bad board or value,
TimeoutError once `timeout` seconds have gone, MemoryError for more than
memory holds. The library works with the GIL released, and Ctrl-C stops
any call within moments.
"""
import json as _json
import random as _random

from . import _zerone
from . import dataset
from ._args import seconds as _seconds, whole as _whole
from ._boards import as_array as _as_array, board_text as _board, pretty
from .answers import read_grid, score_answer
from .dataset import Dataset, DatasetConfig, create_dataset, score

__version__ = _zerone.VERSION
GRADES = ("beginner", "easy", "medium", "hard", "expert", "guessing")
RULE_SETS = ("classic", "repeat", "tango")

__all__ = ["check", "solve", "count", "grade", "hint", "make", "count_grids", "pretty", "create_dataset",
           "DatasetConfig", "Dataset", "score_answer", "read_grid", "dataset", "score", "GRADES", "RULE_SETS",
           "__version__"]

# The bounds the extension keeps: seeds, counts and a batch's shares stay
# exact in any JSON reader.
_MOST_EXACT_IN_JSON = _zerone.MOST_EXACT_IN_JSON
_MOST_GRID_SHARDS = _zerone.MOST_GRID_SHARDS
_MOST_THREADS = _zerone.MOST_THREADS
# The most solutions solve(all=True) lists unless told.
_MOST_LISTED = 1 << 20


def _width(text):
    """A board's width, for answers given back as arrays."""
    return _zerone.read(text)["width"]


def check(board):
    """The rules the board breaks, located: a list of dicts, empty when none.

    Each holds "rule" ("three-in-a-row", "too-many", "equal-lines" or
    "sign"), "row" or "column" (the line, from 0), "digit" (or "repeats":
    the earlier line it equals), "cells" ([row, column] pairs, as grade and
    hint give them) and "text", in line order.
    """
    found = _zerone.check(_board(board))
    for broken in found:
        broken["cells"] = [list(cell) for cell in broken["cells"]]
    return found


def solve(board, all=False, timeout=None, limit=None, as_array=False):
    """A solution of the board as a string; with all=True, a list of every
    solution (at most `limit` of them, when given).

    Raises ValueError when the board breaks a rule or has no solution (with
    all=True the list is then empty), TimeoutError once `timeout` seconds
    have gone, MemoryError when more solutions than memory holds (or than
    2^20 without a limit) would be listed. With as_array=True, numpy arrays
    (int8, rows by columns).
    """
    text = _board(board)
    timeout = _seconds("timeout", timeout)
    if limit is not None:
        limit = _whole("limit", limit, 1, _MOST_LISTED)
        if not all:
            raise ValueError("limit goes with all=True")
    found = _zerone.solve(text, bool(all), timeout, limit)
    if not as_array:
        return found
    width = _width(text)
    return [_as_array(s, width) for s in found] if all else _as_array(found, width)


def count(board, timeout=None):
    """The exact number of solutions of the board (an int), within
    `timeout` seconds when given (TimeoutError then)."""
    return _zerone.count(_board(board), _seconds("timeout", timeout))


def grade(board, steps=False, timeout=None):
    """The board's grade, as `zerone-maker grade --json [--steps]` gives it.

    A dict with "board", "grade", "level", "guessing" and "solutions" (0, 1,
    or 2 for several), and with steps=True the solving path, "steps"; a
    board that breaks a rule has "broken" instead of a grade, and one without
    a solution no grade; one with several is graded guessing, as
    zerone-maker grades it.
    """
    graded = _json.loads(_zerone.grade(_board(board), bool(steps), _seconds("timeout", timeout)))
    if graded["solutions"] == 0:  # nothing to solve, so nothing to grade (zerone-maker says guessing)
        for name in ("grade", "level", "guessing"):
            graded.pop(name, None)
    return graded


def hint(puzzle, board, timeout=None):
    """The next hint on a board in progress, as `zerone-maker hint --json`.

    A dict with "kind" ("step", "mistake", "solved", "no-solution",
    "several-solutions" or "broken") and "text"; a step has "technique",
    "cell", "digit", "because" and its line ("row" or "column", from 0;
    a distinct step also "repeats", the line it would copy), mistakes
    their "cells".
    """
    return _json.loads(_zerone.hint(_board(puzzle, "puzzle"), _board(board), _seconds("timeout", timeout)))


def _shard(shard, most):
    if shard is None:
        return (0, 1)
    if isinstance(shard, str):
        k, sep, n = shard.partition("/")
        if not sep or not k.isdigit() or not n.isdigit():
            raise ValueError(f'shard must be "K/N" or (K, N), not {shard!r}')
        shard = (int(k), int(n))
    if not isinstance(shard, (tuple, list)) or len(shard) != 2:
        raise TypeError(f'shard must be "K/N" or a pair (K, N), not {type(shard).__name__}')
    k, n = shard
    n = _whole("shard count", n, 1, most)
    k = _whole("shard", k, 0, n - 1)
    return (k, n)


def make(side, grade, count, seed=None, threads=None, shard=None, rules=None, width=None, height=None):
    """Puzzles of a grade, as `zerone-maker make --json` makes them.

    An iterator of `count` dicts (their shard's share with shard="K/N" or
    (K, N)) in index order, each with "index", "side", "grade", "level",
    "puzzle", "solution", "seed", "givens", "puzzle_seed" and "solutions":
    the same puzzles as zerone-maker's for the same arguments, whatever the
    threads (all cores by default). Without a seed one is drawn, below 2^53.
    The puzzles are made on threads of their own, a few ahead of the reader.
    The arguments are checked at the call; a grade the side has not is
    refused then.

    With `rules` ("classic", "repeat" or "tango") or `width` and `height`
    (side=None then), the puzzles of `make --rules R --width W --height H`,
    whose dicts carry "width", "height", "rules", "distinct", "equal",
    "opposite" (signs as pairs of cells) and "board" (the one-line form).
    """
    if isinstance(grade, bool) or not isinstance(grade, str) and not hasattr(grade, "__index__"):
        raise TypeError(f"grade must be a grade's name or level, not {type(grade).__name__}")
    level = _zerone.level(grade) if isinstance(grade, str) else _whole("grade", grade, 1, 6)
    ruled = rules is not None or width is not None or height is not None
    if rules is not None and not isinstance(rules, str):
        raise TypeError(f"rules must be a str, not {type(rules).__name__}")
    if ruled:
        if (width is None) != (height is None):
            raise ValueError("width and height go together")
        if width is None:
            width = height = side
        elif side is not None:
            raise ValueError("side goes without width and height")
        width, height = _whole("width", width, 4, 64), _whole("height", height, 4, 64)
        if width % 2 or height % 2:
            raise ValueError("width and height must be even")
        side = width
    side = _whole("side", side, 4, 64)
    if side % 2:
        raise ValueError(f"side must be even, not {side}")
    if not ruled and (missing := _zerone.grade_at_side(side, level)):
        raise ValueError(missing)
    count = _whole("count", count, 0, _MOST_EXACT_IN_JSON)
    if seed is None:
        seed = _random.SystemRandom().getrandbits(53)
    seed = _whole("seed", seed, 0, _MOST_EXACT_IN_JSON)
    threads = _zerone.all_cores() if threads is None else _whole("threads", threads, 1, _MOST_THREADS)
    shard = _shard(shard, _MOST_EXACT_IN_JSON)
    if ruled:
        batch = _zerone.Batch(side, level, seed, count, shard, threads, str(rules or "classic"), width, height)
    else:
        batch = _zerone.Batch(side, level, seed, count, shard, threads)
    return _puzzles(batch)


def _puzzles(batch):
    try:
        yield from batch
    finally:
        batch.close()


def count_grids(side, shard=None):
    """The number of valid grids of a side up to 14 (an int), or of one shard.

    The counts of shards (0, N) to (N - 1, N) add up to the whole; an empty
    side 12 needs shards to fit in memory.
    """
    side = _whole("side", side, 0, 14)
    return _zerone.count_grids(side, None if shard is None else _shard(shard, _MOST_GRID_SHARDS))
