"""The Python module against the library's own programs: each call's main
path and errors, make equal to zerone-maker make, score on right, wrong
and malformed answers, the GIL released and Ctrl-C honoured.

Run with ZERONE_MAKER set to the built zerone-maker, build/python on the path."""
import json
import os
import signal
import subprocess
import sys
import threading
import time

import pytest

import zerone

MAKER = os.environ["ZERONE_MAKER"]
EASY = ".....0...1....01.0.11.1........1..1."  # make --side 6 --grade easy --seed 3
EASY_SOLUTION = "101010001101110100011010100101010011"
SEVERAL = "1.0...........10"  # ten solutions


def maker(*args):
    return subprocess.run([MAKER, *args], check=True, capture_output=True, text=True).stdout


def maker_json(*args):
    return [json.loads(line) for line in maker(*args).splitlines()]


@pytest.mark.parametrize("board, rules", [
    (EASY_SOLUTION, []),
    ("111.............", [("three-in-a-row", "row", 0), ("too-many", "row", 0)]),
    # Rows 0 and 2 alike, 1 and 3; and so the columns.
    ("0101101001011010", [("equal-lines", "row", 2), ("equal-lines", "column", 2), ("equal-lines", "row", 3),
                          ("equal-lines", "column", 3)]),
])
def test_check_locates_every_break(board, rules):
    found = zerone.check(board)
    assert [(b["rule"], "row" if "row" in b else "column", b.get("row", b.get("column"))) for b in found] == rules
    if rules:
        # Cells as grade and hint give them: [row, column] lists.
        assert all(isinstance(cell, list) and len(cell) == 2 for cell in found[0]["cells"])
        assert found[0]["text"].startswith("Row ")


def test_a_grid_wider_than_64_is_checked_and_scored_as_broken():
    ones = "1" * 66 * 66
    # Every line a run and an excess of 1s; every line after the first a repeat.
    assert len(zerone.check(ones)) == 2 * (2 * 66 + 65)
    assert zerone.score(entry("." * 66 * 66, 66), grid(ones, 66)) == 0.0


def test_solve():
    solution = zerone.solve(EASY)
    assert solution == EASY_SOLUTION
    every = zerone.solve(SEVERAL, all=True)
    assert len(every) == len(set(every)) == 10 and all(zerone.check(s) == [] for s in every)
    assert zerone.solve("..100....0.0110.", all=True) == []
    with pytest.raises(ValueError, match="no solution"):
        zerone.solve("..100....0.0110.")
    with pytest.raises(ValueError, match="breaks a rule: Row 0 holds three 1s"):
        zerone.solve("111.............")
    with pytest.raises(ValueError, match="bad string length"):
        zerone.solve("1.0")
    with pytest.raises(TimeoutError):
        zerone.solve("." * 400, all=True, timeout=0.2)


def test_count():
    assert zerone.count(SEVERAL) == 10
    assert zerone.count(EASY) == 1
    assert zerone.count("111.............") == 0
    assert zerone.count_grids(8) == int(maker("count", "--side", "8")) == 4111116
    assert sum(zerone.count_grids(8, shard=(k, 3)) for k in range(3)) == 4111116
    assert zerone.count_grids(6, shard="1/2") + zerone.count_grids(6, shard="0/2") == zerone.count_grids(6)
    with pytest.raises(ValueError):
        zerone.count_grids(16)


def test_grade_and_hint_are_zerone_makers():
    for board in [EASY, SEVERAL, "111.............", "6x6u:ADDBDHDcg"]:
        assert zerone.grade(board, steps=True) == maker_json("grade", "--json", "--steps", board)[0]
    progress = "0" + EASY[1:]  # a wrong digit
    for board in [EASY, progress, EASY_SOLUTION]:
        assert zerone.hint(EASY, board) == maker_json("hint", "--json", "--puzzle", EASY, "--board", board)[0]
    with pytest.raises(ValueError, match="invalid char"):
        zerone.grade("1.0x............")


def test_make_is_zerone_makers():
    args = ["--side", "8", "--grade", "medium", "--count", "7", "--seed", "11"]
    assert list(zerone.make(8, "medium", 7, seed=11)) == maker_json("make", *args, "--json")
    assert list(zerone.make(8, 3, 7, seed=11, threads=2, shard="1/3")) == maker_json("make", *args, "--shard", "1/3", "--json")
    drawn = list(zerone.make(6, "easy", 2))
    assert drawn[0]["seed"] == drawn[1]["seed"] < 2**53
    for bad in [dict(grade="tricky"), dict(side=7), dict(count=-1), dict(seed=2**53), dict(threads=0), dict(shard="3/3")]:
        with pytest.raises(ValueError):
            list(zerone.make(**{**dict(side=6, grade="easy", count=1), **bad}))


def entry(puzzle=None, side=6):
    """The first entry of a data set; or one of a puzzle without givens."""
    if puzzle is None:
        return zerone.dataset(1, 6, "easy", 3)[0]
    return {"question": "", "answer": "", "metadata": {"side": side, "puzzle": puzzle}}


def test_rule_sets_are_zerone_makers():
    made = list(zerone.make(6, "easy", 3, seed=4, rules="tango", threads=2))
    # Signs as pairs of (row, column) tuples, which JSON writes as lists.
    assert json.loads(json.dumps(made)) == maker_json("make", "--rules", "tango", "--side", "6", "--grade", "easy", "--count", "3",
                              "--seed", "4", "--json")
    for puzzle in made:
        assert puzzle["rules"] == "tango" and puzzle["distinct"] is False
        assert zerone.grade(puzzle["board"]) == maker_json("grade", "--json", puzzle["board"])[0]
        assert zerone.solve(puzzle["board"]) == puzzle["solution"] == zerone.grade(puzzle["board"])["solution"]
        assert zerone.count(puzzle["board"]) == 1
        assert zerone.check(puzzle["board"]) == []
    # A classic square in the one-line form that make writes for it.
    classic = next(zerone.make(6, "easy", 1, seed=4, rules="classic"))
    assert classic["board"].startswith("classic:6x6:")
    assert zerone.count(classic["board"]) == 1 and zerone.check(classic["board"]) == []
    assert zerone.solve(classic["board"]) == classic["solution"]
    rectangle = next(zerone.make(None, "medium", 1, seed=2, rules="repeat", width=8, height=6))
    assert (rectangle["width"], rectangle["height"], "side" in rectangle) == (8, 6, False)
    assert zerone.solve(rectangle["board"], all=True) == [rectangle["solution"]]
    broken = zerone.check("tango:4x4:.01.............:0,1=0,2")
    assert [(b["rule"], b["text"]) for b in broken] == [("sign", "[0,1] and [0,2] are joined by =, but hold 0 and 1.")]
    with pytest.raises(ValueError, match="rules must be classic, repeat or tango"):
        next(zerone.make(6, "easy", 1, seed=1, rules="sudoku"))
    with pytest.raises(ValueError, match="width and height go together"):
        next(zerone.make(None, "easy", 1, seed=1, width=8))


def test_dataset():
    entries = zerone.dataset(3, 6, "easy", 3)
    assert [e["metadata"]["index"] for e in entries] == [0, 1, 2]
    first = entries[0]
    assert first["metadata"] == {"side": 6, "grade": "easy", "level": 2, "seed": 3, "index": 0, "givens": 10, "puzzle": EASY,
                                 "solution": EASY_SOLUTION}
    assert zerone.dataset.PROMPT.startswith("Solve this binary puzzle.")  # the module, callable as ever
    assert ". . . . . 0" in first["question"] and "no two rows are equal" in first["question"]
    assert first["answer"].splitlines()[0] == "1 0 1 0 1 0"
    assert zerone.score(first, first["answer"]) == 1.0


def grid(board, side=6, sep=" "):
    return "\n".join(sep.join(board[r * side:(r + 1) * side]) for r in range(side))


def with_digits(board, changes):
    cells = list(board)
    for k, digit in changes.items():
        cells[k] = digit
    return "".join(cells)


FREE = "." * 16  # a side-4 puzzle without givens: any valid grid solves it


@pytest.mark.parametrize("puzzle, answer, expected, reason", [
    (None, grid(EASY_SOLUTION), 1.0, "solved"),
    (None, "Thinking...\n" + grid(EASY_SOLUTION, sep="") + "\nThat is all.", 1.0, "solved"),  # no spaces, words around
    (None, grid("0" * 36) + "\n\nOn second thought:\n" + grid(EASY_SOLUTION), 1.0, "solved"),  # the last grid counts
    (None, "The answer is " + EASY_SOLUTION, 1.0, "solved"),  # the string form
    (FREE, grid("0011010110101100", 4), 1.0, "solved"),  # any valid grid
    (FREE, grid("0001011010101101", 4), 0.0, "three 0s in a row"),
    (FREE, grid("0101100101101011", 4), 0.0, "Row 3 holds more than half"),  # three 1s of four, none three in a row
    (FREE, grid("0101101001011010", 4), 0.0, "Row 2 repeats row 0"),  # balanced, no three alike, yet two equal rows
    (None, grid(with_digits(EASY_SOLUTION, {5: "1", 11: "0"})), 0.0, "[0,5] is a given 0, but the answer has 1"),
    (None, "no grid here", 0.0, "no grid of 6 rows"),
    (None, grid(EASY_SOLUTION)[:-2], 0.0, "no grid of 6 rows"),  # cut short
])
def test_score(puzzle, answer, expected, reason):
    side = 4 if puzzle else 6
    value, why = zerone.score(entry(puzzle, side), answer, explain=True)
    assert value == expected and reason in why, why
    assert zerone.score(entry(puzzle, side), answer) == expected


def test_the_gil_is_released_while_puzzles_are_made():
    done = threading.Event()
    def work():
        list(zerone.make(20, "hard", 20, seed=1, threads=1))
        done.set()
    thread = threading.Thread(target=work)
    thread.start()
    turns = 0
    while not done.is_set():  # Python runs here while the library works there
        turns += 1
        time.sleep(0.001)
    thread.join()
    assert turns > 10


@pytest.mark.parametrize("call", [
    "zerone.count_grids(12, shard=(0, 256))",
    "zerone.solve('.' * 400, all=True)",
    "zerone.count('.' * 196)",
    "list(zerone.make(20, 'expert', 100000, threads=2))",
])
def test_ctrl_c_stops_the_work_within_moments(call):
    script = f"import zerone, sys; print('go', flush=True); {call}"
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                             env=os.environ)
    assert child.stdout.readline() == "go\n"
    time.sleep(0.5)
    child.send_signal(signal.SIGINT)
    started = time.monotonic()
    out, err = child.communicate(timeout=30)
    assert time.monotonic() - started < 1.5
    assert "KeyboardInterrupt" in err and out == ""
