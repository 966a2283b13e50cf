"""Data sets as reasoning suites use them, and the scoring of what models
write: every layout of a correct answer read, every wrong one refused."""
import json
import os
import subprocess
import sys

import pytest

import zerone

SOLUTION = "101010001101110100011010100101010011"  # make --side 6 --grade easy --seed 3
PUZZLE = ".....0...1....01.0.11.1........1..1."
ROWS = [SOLUTION[r * 6:(r + 1) * 6] for r in range(6)]


def entry(puzzle=PUZZLE, side=6, solution=SOLUTION):
    return {"question": "", "answer": "", "metadata": {"side": side, "puzzle": puzzle, "solution": solution}}


def spaced(row, sep=" "):
    return sep.join(row)


LAYOUTS = {
    "plain": "\n".join(spaced(r) for r in ROWS),
    "words around, no spaces": "Let me think.\nThe grid:\n" + "\n".join(ROWS) + "\nDone.",
    "row labels": "\n".join(f"Row {k + 1}: {spaced(r)}" for k, r in enumerate(ROWS)),
    "numbered": "\n".join(f"{k + 1}. {spaced(r)}" for k, r in enumerate(ROWS)),
    "bulleted": "\n".join(f"- {spaced(r)}" for r in ROWS),
    "bold": "\n".join(f"**{spaced(r)}**" for r in ROWS),
    "bold labels": "\n".join(f"**Row {k + 1}:** {spaced(r)}" for k, r in enumerate(ROWS)),
    "table": "| | C1 | C2 | C3 | C4 | C5 | C6 |\n|---|---|---|---|---|---|---|\n" +
             "\n".join(f"| R{k + 1} | " + " | ".join(r) + " |" for k, r in enumerate(ROWS)),
    "table, no labels": "\n".join("| " + " | ".join(r) + " |" for r in ROWS),
    "bmatrix": "$$\\begin{bmatrix}\n" + " \\\\\n".join(" & ".join(r) for r in ROWS) + "\n\\end{bmatrix}$$",
    "escaped newlines": "\\n".join(spaced(r) for r in ROWS),
    "a JSON string": json.dumps("\n".join(spaced(r) for r in ROWS)),
    "O and I": "\n".join(spaced(r.replace("0", "O").replace("1", "I")) for r in ROWS),
    "X and O": "\n".join(spaced(r.replace("0", "O").replace("1", "X")) for r in ROWS),
    "full-width digits": "\n".join(spaced(r.replace("0", "０").replace("1", "１")) for r in ROWS),
    "rows apart by /": "/".join(ROWS),
    "cells": ", ".join(f"R{k // 6 + 1}C{k % 6 + 1}={d}" for k, d in enumerate(SOLUTION)),
    "commas and brackets": "[" + ",\n".join("[" + ", ".join(r) + "]" for r in ROWS) + "]",
    "the string form": "The answer is " + SOLUTION,
    "a wrong grid first": "\n".join("0 1 0 1 0 1" for _ in ROWS) + "\n\nNo, this:\n" + "\n".join(spaced(r) for r in ROWS),
}


@pytest.mark.parametrize("layout", LAYOUTS)
def test_every_layout_of_a_right_answer_scores_1(layout):
    answer = LAYOUTS[layout]
    assert zerone.read_grid(answer, 6, 6) == SOLUTION, layout
    assert zerone.score_answer(answer, entry()) == 1.0
    assert zerone.score_answer(answer.encode(), entry()) == 1.0


FREE = "." * 16  # no givens: any valid 4x4 grid solves it


@pytest.mark.parametrize("puzzle, answer, reason", [
    (FREE, "0001\n0110\n1010\n1101", "three 0s in a row"),
    (FREE, "0101\n1001\n0110\n1011", "Row 3 holds more than half"),
    (FREE, "0101\n1010\n0101\n1010", "Row 2 repeats row 0"),  # balanced, no three alike, two rows equal
    (PUZZLE, "\n".join(ROWS[:5]), "no grid of 6 rows"),
    (PUZZLE, "0" + SOLUTION[1:5] + "1" + SOLUTION[6:], "[0,5] is a given 0, but the answer has 1"),
    (PUZZLE, "I cannot solve this.", "no grid"),
])
def test_wrong_answers_score_0_and_say_why(puzzle, answer, reason):
    side = 4 if puzzle == FREE else 6
    value, why = zerone.score_answer(answer, entry(puzzle, side, "0" * side * side), explain=True)
    assert value == 0.0 and reason in why, why


def test_no_answer_partial_credit_and_the_older_call():
    for nothing in (None, "", "   \n"):
        assert zerone.score_answer(nothing, entry()) == 0.0
    free = {k for k, c in enumerate(PUZZLE) if c == "."}
    half = "".join(SOLUTION[k] if k not in free or k % 2 else "." for k in range(36))
    value, why = zerone.score_answer(zerone.pretty(half), entry(), partial=True, explain=True)
    filled = sum(1 for k in free if k % 2)
    assert value == pytest.approx(filled / len(free)) and f"{filled} of {len(free)}" in why
    assert zerone.score_answer(zerone.pretty(half), entry()) == 0.0  # without partial credit: not a grid
    broken = "111" + half[3:]  # its digits break a rule: nothing
    assert zerone.score_answer(zerone.pretty(broken), entry(FREE * 0 + "." * 36), partial=True) == 0.0
    assert zerone.score(entry(), SOLUTION) == 1.0  # score(entry, answer), as it was
    with pytest.raises(TypeError, match="answer must be a str"):
        zerone.score_answer(42, entry())


def test_a_data_set_is_lazy_reproducible_mixed_and_without_repeats():
    config = zerone.DatasetConfig(size=60, seed=5, sides=[4, 6], grades=["easy", "hard"], steps=True)
    data = zerone.create_dataset(config)
    assert len(data) == 60
    entries = list(data)
    assert [(e["metadata"]["side"], e["metadata"]["grade"]) for e in entries[:4]] == \
        [(4, "easy"), (4, "hard"), (6, "easy"), (6, "hard")]
    # Entry i is the same whatever the size, and made on its own.
    assert zerone.create_dataset(size=1000, seed=5, sides=[4, 6], grades=["easy", "hard"], steps=True)[59] == entries[59]
    assert "steps" not in zerone.create_dataset(size=1, seed=5)[0]["metadata"]  # asked for, being slower
    assert data[-1] == entries[-1] and data[10:12] == entries[10:12]
    puzzles = [e["metadata"]["puzzle"] for e in entries]
    assert len(set(puzzles)) == 60  # side 4 has few puzzles: repeats are left out
    assert len({e["metadata"]["id"] for e in entries}) == 60
    for e in entries:
        metadata = e["metadata"]
        assert {"side", "grade", "level", "puzzle", "solution", "index", "seed", "steps"} <= set(metadata)
        assert zerone.score_answer(e["answer"], e) == 1.0
        assert zerone.solve(metadata["puzzle"]) == metadata["solution"]
        assert metadata["steps"] and all(isinstance(step, str) for step in metadata["steps"])
    # Another set that leaves out this one's puzzles.
    other = zerone.create_dataset(size=30, seed=6, sides=[4], grades=["easy"], exclude=data)
    assert not {e["metadata"]["puzzle"] for e in other} & set(puzzles)


def test_questions_say_what_counts_and_change_as_asked():
    data = zerone.create_dataset(size=2, seed=1, sides=[6], grades=["medium"], empty="_",
                                 answer_tags=("<answer>", "</answer>"))
    question, answer = data[0]["question"], data[0]["answer"]
    assert "the last one is scored" in question and "between <answer> and </answer>" in question
    assert "_" in question and "." not in question.split("\n\n")[1]
    assert answer.startswith("<answer>\n") and zerone.score_answer(answer, data[0]) == 1.0
    own = zerone.create_dataset(size=1, seed=1, template="Puzzle:\n{grid}\nRules:\n{rules}\n")
    assert own[0]["question"].startswith("Puzzle:\n")
    tango = zerone.create_dataset(size=2, seed=1, sides=[6], grades=["easy"], rules="tango")
    assert zerone.score_answer(tango[0]["answer"], tango[0]) == 1.0
    shown = tango[0]["question"].split("\n\n")[1]  # the grid, with its signs between the cells
    assert "=" in shown or "x" in shown, shown
    assert "joined by =" in tango[0]["question"] and "may repeat" in tango[0]["question"]


@pytest.mark.parametrize("options, error, words", [
    (dict(size=-1), ValueError, "size must be from 0"),
    (dict(size="10"), TypeError, "size must be an integer"),
    (dict(seed=1.5), TypeError, "seed must be an integer"),
    (dict(sides=[7]), ValueError, "sides must be even"),
    (dict(sides=[6], grades=["tricky"]), ValueError, "unknown grade"),
    (dict(sides=[4], grades=["guessing"]), ValueError, "no puzzle of side 4 is graded guessing"),
    (dict(rules="sudoku"), ValueError, "rules must be classic, repeat or tango"),
    (dict(empty="0"), ValueError, "empty must be one character"),
    (dict(answer_tags=("<a>",)), ValueError, "answer_tags must be a pair"),
    (dict(template="no grid"), ValueError, "template must be a str holding {grid}"),
])
def test_the_config_is_checked_when_made(options, error, words):
    with pytest.raises(error, match=words):
        zerone.DatasetConfig(**options)


def test_numpy_and_python_integer_types():
    np = pytest.importorskip("numpy")
    made = next(zerone.make(np.int64(6), "hard", 1, seed=np.uint32(1)))
    assert made == next(zerone.make(6, "hard", 1, seed=1))
    board = np.array([[int(c) if c != "." else -1 for c in PUZZLE[r * 6:(r + 1) * 6]] for r in range(6)])
    assert zerone.solve(board) == SOLUTION
    assert zerone.solve(np.array([list(PUZZLE[r * 6:(r + 1) * 6]) for r in range(6)])) == SOLUTION
    solved = zerone.solve(board, as_array=True)
    assert solved.shape == (6, 6) and "".join(map(str, solved.flatten())) == SOLUTION
    assert zerone.check(solved) == [] and zerone.count([[c for c in PUZZLE[r * 6:(r + 1) * 6]] for r in range(6)]) == 1
    for bad, error in [(np.zeros((2, 2, 2)), ValueError), ([[0, 2], [1, 0]], ValueError), (3.5, TypeError)]:
        with pytest.raises(error):
            zerone.solve(bad)


@pytest.mark.parametrize("call, error, words", [
    (lambda: zerone.make("6", "hard", 1), TypeError, "side must be an integer"),
    (lambda: zerone.make(6, "hard", 1, shard=5), TypeError, "shard must be"),
    (lambda: zerone.make(4, "medium", 1), ValueError, "no puzzle of side 4 is graded medium"),
    (lambda: zerone.make(6, "hard", 1.0), TypeError, "count must be an integer"),
    (lambda: zerone.solve("." * 100, all=True), MemoryError, "solutions, more than"),
    (lambda: zerone.solve("." * 36, limit=2), ValueError, "limit goes with all=True"),
    (lambda: zerone.count("." * 144, timeout=0.3), TimeoutError, ""),
    (lambda: zerone.grade(PUZZLE, timeout=0), ValueError, "timeout must be a positive"),
    (lambda: zerone.count(PUZZLE, timeout=-1), ValueError, "timeout must be a positive"),
    # Too large for memory in one call: said with the shards it needs (by
    # the machine's memory; 128 on one of 64 GB).
    (lambda: zerone.count_grids(12), ValueError, r"count it in more shards: \d+ shards or more \(shard=\(K, \d+\)"),
])
def test_arguments_and_bounds(call, error, words):
    with pytest.raises(error, match=words):
        call()


def test_bounded_answers():
    assert len(zerone.solve("." * 100, all=True, limit=7)) == 7
    assert zerone.grade("." * 9)["solutions"] == 0 and "grade" not in zerone.grade("." * 9)
    assert zerone.__version__.count(".") == 2
    assert "guessing" in zerone.__doc__ and "tango" in zerone.__doc__


def test_a_suite_uses_it_from_a_fresh_process():
    script = """
import zerone
data = zerone.create_dataset(size=3, seed=11, sides=[6], grades=["easy"])
scores = [zerone.score_answer(answer, entry) for entry, answer in zip(data, [data[0]["answer"], None, "nothing"])]
print(scores, len(data), data[2]["metadata"]["index"])
"""
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, env=os.environ)
    assert run.returncode == 0 and run.stdout == "[1.0, 0.0, 0.0] 3 2\n", run.stderr


def test_the_stubs_match_the_code():
    pytest.importorskip("mypy")
    where = os.path.dirname(os.path.dirname(zerone.__file__))
    env = {**os.environ, "MYPYPATH": where}
    run = subprocess.run([sys.executable, "-m", "mypy.stubtest", "zerone"], capture_output=True, text=True, env=env, cwd=where)
    assert run.returncode == 0, run.stdout + run.stderr
    usage = "import zerone\nd = zerone.create_dataset(size=1, seed=1)\nx: float = zerone.score_answer(None, d[0])\n" \
            "s: str = zerone.solve('1.0...........1.')\n"
    run = subprocess.run([sys.executable, "-m", "mypy", "-c", usage], capture_output=True, text=True, env=env, cwd=where)
    assert run.returncode == 0, run.stdout + run.stderr
