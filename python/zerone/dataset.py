"""Data sets of binary puzzles for tests of reasoning, and their scoring.

dataset() makes entries {"question", "answer", "metadata"}: the question a
prompt in one template (the rules, then the puzzle as a grid, a row a line,
"." for an empty cell), the answer the solution in the same layout, the
metadata the puzzle's side, grade, level, seed, index, givens and string
form. score() accepts any grid that keeps the givens and obeys every rule,
distinct rows and columns included: the puzzles have one solution, but the
check does not lean on it.
"""
import re

from . import _zerone

PROMPT = """Solve this binary puzzle. Fill every empty cell (shown as .) with 0 or 1 so that:
1. no row and no column holds three equal digits side by side;
2. every row and every column holds as many 0s as 1s;
3. no two rows are equal, and no two columns are equal.
The puzzle has exactly one solution. Give the completed grid as your answer: {side} rows of {side} digits, one row a line, the digits separated by spaces.

{grid}
"""


def _grid(board, side):
    return "\n".join(" ".join(board[row * side:(row + 1) * side]) for row in range(side))


def dataset(count, side, grade, seed):
    """`count` entries of puzzles of `side` and `grade`, made from `seed`.

    The puzzles are those of `zerone-maker make --side SIDE --grade GRADE
    --seed SEED --count COUNT`, in index order: the same seed gives the same
    data set.
    """
    from . import make

    entries = []
    for made in make(side, grade, count, seed=seed):
        entries.append({
            "question": PROMPT.format(side=side, grid=_grid(made["puzzle"], side)),
            "answer": _grid(made["solution"], side),
            "metadata": {
                "side": made["side"], "grade": made["grade"], "level": made["level"], "seed": made["seed"],
                "index": made["index"], "givens": made["givens"], "puzzle": made["puzzle"],
            },
        })
    return entries


_SEPARATORS = re.compile(r"[\s,;|`'\"\[\]()]+")


def _read_grid(text, side):
    """The last grid of `side` rows of `side` digits in the text, as a string; or None.

    A row is a line of 0s and 1s alone, with or without spaces (or commas,
    bars, brackets) between them; failing rows, a run of side * side digits.
    """
    rows = [_SEPARATORS.sub("", line) for line in text.splitlines()]
    found, run = None, []
    for row in rows + [""]:
        if len(row) == side and set(row) <= {"0", "1"}:
            run.append(row)
            continue
        if len(run) >= side:
            found = "".join(run[-side:])
        run = []
    if found is not None:
        return found
    whole = re.findall(r"(?<![01])[01]{%d}(?![01])" % (side * side), _SEPARATORS.sub("", text))
    return whole[-1] if whole else None


def score(entry, answer_text, explain=False):
    """1.0 when the answer's grid keeps the puzzle's givens and obeys every rule, else 0.0.

    The grid read is the last one in the text. With explain=True, a pair
    (score, reason): why it failed, or "solved".
    """
    metadata = entry["metadata"]
    puzzle, side = metadata["puzzle"], metadata["side"]

    def verdict(value, reason):
        return (value, reason) if explain else value

    grid = _read_grid(answer_text, side)
    if grid is None:
        return verdict(0.0, f"no grid of {side} rows of {side} digits (0 or 1) in the answer")
    for k, (given, digit) in enumerate(zip(puzzle, grid)):
        if given != "." and given != digit:
            return verdict(0.0, f"[{k // side},{k % side}] is a given {given}, but the answer has {digit}")
    broken = _zerone.check(grid)
    if broken:
        return verdict(0.0, broken[0]["text"])
    return verdict(1.0, "solved")
