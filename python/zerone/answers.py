"""Grids read from what people and models write, and answers scored.

read_grid() finds the last grid of the board's size in a reply: rows of
0s and 1s a line each, with or without spaces, commas, bars or brackets
between the digits; rows labelled ("Row 1:", "R1:", "1.", "1)"), bulleted
("-", "*") or in bold; a Markdown table, with or without a column of row
labels; a LaTeX matrix (bmatrix, pmatrix, array); a JSON-escaped string or
literal "\\n" escapes; the letters O and I, or X and O, for 0 and 1;
full-width digits; rows apart by "/"; cells as "R1C1=0"; and failing all
of those, a run of as many digits as the board has cells.
"""
import json
import re
import unicodedata

from . import _zerone
from ._args import text as _text

# Between the digits of a row.
_SEPARATORS = re.compile(r"[\s,;|`'\"\[\](){}]+")
# A row's label, bullet or emphasis, before its digits.
_LABEL = re.compile(
    r"^\s*(?:[-*+•>]\s+)?(?:\*\*|__)?\s*(?:(?:row|line|r|rij|zeile|ligne)\s*\d+\s*[:.)=-]?|\d+\s*[:.)]|\(\d+\))?\s*(?:\*\*|__)?",
    re.IGNORECASE)
_CELL = re.compile(r"R\s*(\d+)\s*C\s*(\d+)\s*[=:]\s*([01])", re.IGNORECASE)
_LATEX = re.compile(r"\\(?:begin|end)\{[a-z*]*\}(?:\{[^}]*\})?|\\left|\\right|\\[,;!]|\$")
_LETTERS = str.maketrans("OoIiXx", "001111")
_EMPTY = str.maketrans({c: "." for c in "_?*-"})


def read_grid(answer, width, height, empty_cells=False):
    """The last grid of `height` rows of `width` cells in the text, as a
    string of its cells row after row; None when there is none. With
    `empty_cells`, cells written ".", "_" or "?" are read as empty (".")."""
    answer = _text("answer", answer)
    found = _plain(answer, width, height)
    if found is not None:
        return found
    return _anywhere(_normalised(answer), width, height, empty_cells)


def _plain(answer, width, height):
    """The layout the prompt asks for, read fast: the last grid when no
    other digits follow it."""
    rows, last, end, at = [], None, 0, 0
    for line in answer.split("\n"):
        at += len(line) + 1
        cells = line.replace(" ", "")
        if len(cells) == width and not cells.strip("01"):
            rows.append(cells)
            if len(rows) >= height:
                last, end = rows[-height:], at
            continue
        rows = []
    if last is None:
        return None
    rest = answer[end:]
    if rest.count("0") + rest.count("1") >= width:
        return None  # something else follows: read the whole reply
    return "".join(last)


def _normalised(answer):
    stripped = answer.strip()
    if len(stripped) > 1 and stripped[0] == '"' and stripped[-1] == '"':
        try:
            decoded = json.loads(stripped)
            if isinstance(decoded, str):
                answer = decoded
        except ValueError:
            pass
    if "\\n" in answer:
        answer = answer.replace("\\r", "").replace("\\n", "\n").replace("\\t", " ")
    answer = unicodedata.normalize("NFKC", answer)
    # LaTeX: a row per "\\", cells apart by "&".
    if "\\\\" in answer or "&" in answer:
        answer = _LATEX.sub(" ", answer.replace("\\\\", "\n").replace("&", " "))
    return answer.replace("**", "").replace("__", "")


def _row(line, width, empty_cells):
    """A line's cells when it is a row of the grid, else None."""
    if "|" in line:  # a table: its cells, a label column left out
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) == width + 1:
            cells = cells[1:]
        line = " ".join(cells)
    line = _LABEL.sub("", line, count=1)
    cells = _SEPARATORS.sub("", line)
    if len(cells) != width:
        return None
    if not cells.strip("01"):
        return cells
    if not cells.strip("OoIiXx01"):
        return cells.translate(_LETTERS)
    if empty_cells and not cells.strip("01._?*-"):
        return cells.translate(_EMPTY)
    return None


def _anywhere(answer, width, height, empty_cells):
    candidates = []  # (where it ends, cells)
    lines = [piece for line in answer.split("\n") for piece in (line.split("/") if "/" in line else [line])]
    rows = []
    for number, line in enumerate(lines):
        row = _row(line, width, empty_cells)
        if row is None:
            rows = []
            continue
        rows.append(row)
        if len(rows) >= height:
            candidates.append((number, "".join(rows[-height:])))
    # Cells one by one, "R1C1=0".
    cells = {}
    for match in _CELL.finditer(answer):
        cells[(int(match.group(1)), int(match.group(2)))] = (match.group(3), match.end())
    if len(cells) >= width * height:
        try:
            grid = "".join(cells[(r, c)][0] for r in range(1, height + 1) for c in range(1, width + 1))
            last = max(end for _, end in cells.values())
            candidates.append((answer.count("\n", 0, last), grid))
        except KeyError:
            pass
    if candidates:
        return max(candidates, key=lambda found: found[0])[1]
    # A run of digits, the rows run together.
    runs = re.findall(r"(?<![01])[01]{%d}(?![01])" % (width * height), _SEPARATORS.sub("", answer))
    return runs[-1] if runs else None


def _size(metadata):
    side = metadata.get("side")
    return metadata.get("width", side), metadata.get("height", side)


def score_answer(answer, entry, partial=False, explain=False):
    """The score of an answer to a data set's entry: 1.0 when the last grid
    in it keeps the puzzle's givens and obeys every rule (any valid grid;
    distinct rows and columns too where the rules ask), else 0.0; 0.0 for
    None, an empty answer or one without a grid.

    With partial=True, a grid with empty cells (".", "_" or "?") scores the
    share of the puzzle's empty cells it fills as the solution does, 0.0
    when its digits break a rule. With explain=True, a pair (score, reason
    in words).
    """
    def verdict(value, reason):
        return (value, reason) if explain else value

    if answer is None:
        return verdict(0.0, "no answer")
    answer = _text("answer", answer)
    if not answer.strip():
        return verdict(0.0, "an empty answer")
    metadata = entry["metadata"]
    width, height = _size(metadata)
    puzzle = metadata["puzzle"]
    grid = read_grid(answer, width, height, empty_cells=partial)
    if grid is None:
        return verdict(0.0, f"no grid of {height} rows of {width} cells (0 or 1) in the answer")
    # The answer's cells read with the puzzle's rules and signs.
    reason = _zerone.verdict(grid, puzzle, metadata.get("board") or puzzle)
    if reason:
        return verdict(0.0, reason)
    if "." not in grid:
        return verdict(1.0, "solved")
    solution = metadata["solution"]
    empty = [k for k, given in enumerate(puzzle) if given == "."]
    right = sum(1 for k in empty if grid[k] == solution[k])
    return verdict(right / len(empty) if empty else 1.0, f"{right} of {len(empty)} empty cells filled as the solution has them")
