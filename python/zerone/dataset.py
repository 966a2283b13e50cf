"""Data sets of binary puzzles for tests of reasoning, in the shape
reasoning suites use, and their scoring.

    config = zerone.DatasetConfig(size=1000, seed=7, sides=[6, 8], grades=["easy", "hard"])
    data = zerone.create_dataset(config)          # or create_dataset(size=1000, seed=7, ...)
    entry = data[0]                               # {"question", "answer", "metadata"}
    zerone.score_answer(model_reply, entry)       # 1.0 or 0.0

Entries are made when first asked for, each from the set's seed and its
own place alone: entry i is the same whatever the size. The sides and
grades take turns (entry i has the (i mod n)-th pair of the n), every pair
its own stream of puzzles, so that no puzzle comes twice in a set; a set
made with `exclude=` another holds none of that one's puzzles.

dataset(count, side, grade, seed) is the older list of entries of one side
and grade, kept as it was; PROMPT its prompt.
"""
import hashlib
import sys
import types
from dataclasses import dataclass, field, replace
from typing import Optional, Sequence

from . import _zerone
from ._args import whole as _whole
from .answers import read_grid, score_answer

__all__ = ["DatasetConfig", "Dataset", "create_dataset", "score_answer", "read_grid", "PROMPT", "dataset", "score"]

_RULES = {
    "classic": ("1. no row and no column holds three equal digits side by side;\n"
                "2. every row and every column holds as many 0s as 1s;\n"
                "3. no two rows are equal, and no two columns are equal."),
    "repeat": ("1. no row and no column holds three equal digits side by side;\n"
               "2. every row and every column holds as many 0s as 1s\n"
               "(rows and columns may repeat one another)."),
    "tango": ("1. no row and no column holds three equal digits side by side;\n"
              "2. every row and every column holds as many 0s as 1s;\n"
              "3. two cells joined by = hold the same digit, two joined by x different digits\n"
              "(rows and columns may repeat one another). A sign between two cells of a row stands between them;\n"
              "one on a line of its own between two rows stands under the upper cell it joins to the cell below."),
}

TEMPLATE = """Solve this binary puzzle. Fill every empty cell (shown as {empty}) with 0 or 1 so that:
{rules}
The puzzle has exactly one solution. Give the completed grid as your answer: {height} rows of {width} digits, one row a line, the digits separated by spaces{tags}. If you write more than one grid, the last one is scored.

{grid}
"""

# The prompt of dataset(), as it has always read.
PROMPT = """Solve this binary puzzle. Fill every empty cell (shown as .) with 0 or 1 so that:
1. no row and no column holds three equal digits side by side;
2. every row and every column holds as many 0s as 1s;
3. no two rows are equal, and no two columns are equal.
The puzzle has exactly one solution. Give the completed grid as your answer: {side} rows of {side} digits, one row a line, the digits separated by spaces.

{grid}
"""


@dataclass(frozen=True)
class DatasetConfig:
    """What a data set holds, checked when made.

    size: entries (0 to 2^53); seed: the set's seed (None: one drawn);
    sides: even sides from 4 to 64; grades: names or levels (1 to 6), each
    a side has (side 4 has no medium and no guessing puzzles); rules:
    "classic", "repeat" or "tango"; empty: the empty cell's symbol in
    questions; answer_tags: a pair such as ("<answer>", "</answer>") the
    question asks the grid to be written between; template: a question of
    one's own, with {rules}, {grid}, {width}, {height}, {empty} and {tags};
    exclude: a data set whose puzzles this one leaves out; steps: each
    entry's solving path in sentences, metadata["steps"], for worked
    solutions (graded on every core, about twice the time of the set).
    """
    size: int = 500
    seed: Optional[int] = None
    sides: Sequence[int] = (6,)
    grades: Sequence[object] = ("easy",)
    rules: str = "classic"
    empty: str = "."
    answer_tags: Optional[tuple] = None
    template: str = TEMPLATE
    exclude: Optional["Dataset"] = field(default=None, compare=False)
    steps: bool = False

    def __post_init__(self):
        set_ = object.__setattr__
        set_(self, "size", _whole("size", self.size, 0, _zerone.MOST_EXACT_IN_JSON))
        seed = self.seed
        if seed is None:
            import random

            seed = random.SystemRandom().getrandbits(53)
        set_(self, "seed", _whole("seed", seed, 0, _zerone.MOST_EXACT_IN_JSON))
        sides = [self.sides] if not isinstance(self.sides, (list, tuple)) and hasattr(self.sides, "__index__") else self.sides
        if isinstance(sides, (str, bytes)) or not hasattr(sides, "__iter__"):
            raise TypeError(f"sides must be a list of integers, not {type(self.sides).__name__}")
        sides = tuple(_whole("side", side, 4, 64) for side in sides)
        if not sides:
            raise ValueError("sides must name at least one side")
        for side in sides:
            if side % 2:
                raise ValueError(f"sides must be even, not {side}")
        grades = [self.grades] if isinstance(self.grades, (str, int)) else self.grades
        if not hasattr(grades, "__iter__"):
            raise TypeError(f"grades must be a list of grade names or levels, not {type(self.grades).__name__}")
        levels = []
        for grade in grades:
            if isinstance(grade, str):
                levels.append(_zerone.level(grade))
            else:
                levels.append(_whole("grade", grade, 1, 6))
        if not levels:
            raise ValueError("grades must name at least one grade")
        if not isinstance(self.rules, str):
            raise TypeError(f"rules must be a str, not {type(self.rules).__name__}")
        if self.rules not in _RULES:
            raise ValueError(f"rules must be classic, repeat or tango, not {self.rules!r}")
        for side in sides:
            for level in levels:
                if self.rules == "classic" and (missing := _zerone.grade_at_side(side, level)):
                    raise ValueError(missing)
        set_(self, "sides", sides)
        set_(self, "grades", tuple(_NAMES[level - 1] for level in levels))
        if not isinstance(self.empty, str) or len(self.empty) != 1 or self.empty in "01 \n":
            raise ValueError(f"empty must be one character other than 0, 1 and white space, not {self.empty!r}")
        if self.answer_tags is not None and (len(self.answer_tags) != 2 or
                                             not all(isinstance(tag, str) and tag for tag in self.answer_tags)):
            raise ValueError("answer_tags must be a pair of strings, such as ('<answer>', '</answer>')")
        if not isinstance(self.template, str) or "{grid}" not in self.template:
            raise ValueError("template must be a str holding {grid}")
        if not isinstance(self.steps, bool):
            raise TypeError(f"steps must be True or False, not {type(self.steps).__name__}")
        if self.exclude is not None and not isinstance(self.exclude, Dataset):
            raise TypeError(f"exclude must be a Dataset, not {type(self.exclude).__name__}")


_NAMES = ("beginner", "easy", "medium", "hard", "expert", "guessing")


def _stream_seed(seed, side, grade, rules):
    """A pair's own seed, below 2^53, from the set's."""
    digest = hashlib.blake2b(f"{seed}/{side}/{grade}/{rules}".encode(), digest_size=8).digest()
    return int.from_bytes(digest, "big") >> 11


class _Stream:
    """One side and grade's puzzles, made on every core in index order,
    the ones met before (or excluded) left out: made in chunks that double,
    from a few for one entry to thousands for a whole set; each with its
    solving path in sentences."""
    FIRST_CHUNK, LARGEST_CHUNK = 64, 8192

    def __init__(self, side, grade, rules, seed, excluded, most, steps):
        self.side, self.level, self.rules, self.seed = side, _zerone.level(grade), rules, seed
        self.excluded, self.most, self.steps = excluded, most, steps
        self.made, self.seen, self.next_index, self.chunk = [], set(), 0, self.FIRST_CHUNK

    def get(self, k):
        while len(self.made) <= k:
            # No more than the set can ask of this pair, but what is asked now.
            wanted = max(min(self.chunk, self.most - len(self.made)), k + 1 - len(self.made))
            first, end = self.next_index, self.next_index + wanted
            self.chunk = min(2 * self.chunk, max(self.FIRST_CHUNK, self.most), self.LARGEST_CHUNK)
            if self.rules == "classic":
                batch = _zerone.Batch(self.side, self.level, self.seed, end, (first, 1), _zerone.all_cores())
            else:
                batch = _zerone.Batch(self.side, self.level, self.seed, end, (first, 1), _zerone.all_cores(),
                                      self.rules, self.side, self.side)
            fresh = []
            try:
                for made in batch:
                    puzzle = made.get("board", made["puzzle"])
                    if puzzle in self.seen or puzzle in self.excluded:
                        continue
                    self.seen.add(puzzle)
                    fresh.append(made)
            finally:
                batch.close()
            if self.steps:
                for made, steps in zip(fresh, _zerone.steps_texts([made.get("board", made["puzzle"]) for made in fresh])):
                    made["steps"] = steps
            self.made.extend(fresh)
            self.next_index = end
        return self.made[k]


class Dataset:
    """A data set of puzzles (create_dataset): len(), indexing, slicing and
    iteration; each entry a dict {"question", "answer", "metadata"}."""

    def __init__(self, config):
        if not isinstance(config, DatasetConfig):
            raise TypeError(f"config must be a DatasetConfig, not {type(config).__name__}")
        self.config = config
        self._pairs = [(side, grade) for side in config.sides for grade in config.grades]
        excluded = set()
        if config.exclude is not None:
            excluded = {entry["metadata"].get("board") or entry["metadata"]["puzzle"] for entry in config.exclude}
        most = -(-config.size // len(self._pairs))  # the entries a pair has at most
        self._streams = [_Stream(side, grade, config.rules, _stream_seed(config.seed, side, grade, config.rules), excluded,
                                 most, config.steps) for side, grade in self._pairs]
        self._entries = {}

    def __len__(self):
        return self.config.size

    def __getitem__(self, index):
        if isinstance(index, slice):
            return [self[k] for k in range(*index.indices(len(self)))]
        index = _whole("index", index, -len(self), len(self) - 1)
        if index < 0:
            index += len(self)
        if index not in self._entries:
            self._entries[index] = self._entry(index)
        return self._entries[index]

    def __iter__(self):
        # Read whole, a set's puzzles are made in large chunks from the start.
        for stream in self._streams:
            stream.chunk = max(stream.chunk, min(stream.most, _Stream.LARGEST_CHUNK))
        for k in range(len(self)):
            yield self[k]

    def __repr__(self):
        return f"Dataset(size={len(self)}, seed={self.config.seed}, sides={list(self.config.sides)}, grades={list(self.config.grades)}, rules={self.config.rules!r})"

    def score_answer(self, answer, entry, **options):
        return score_answer(answer, entry, **options)

    def _entry(self, index):
        config = self.config
        pair = index % len(self._pairs)
        side, grade = self._pairs[pair]
        made = self._streams[pair].get(index // len(self._pairs))
        board = made.get("board")
        question_grid = _grid(board or made["puzzle"], side, config.empty)
        tags = ""
        if config.answer_tags:
            tags = f", between {config.answer_tags[0]} and {config.answer_tags[1]}"
        question = config.template.format(rules=_RULES[config.rules], grid=question_grid, width=side, height=side,
                                          empty=config.empty, tags=tags, side=side)
        answer = _grid(made["solution"], side, config.empty, signs=False)
        if config.answer_tags:
            answer = f"{config.answer_tags[0]}\n{answer}\n{config.answer_tags[1]}"
        metadata = {
            "id": f"zerone-{config.rules}-{config.seed}-{index}",
            "index": index, "seed": config.seed, "side": side, "width": side, "height": side, "rules": config.rules,
            "grade": made["grade"], "level": made["level"], "puzzle": made["puzzle"], "solution": made["solution"],
            "givens": made["givens"] if "givens" in made else len(made["puzzle"]) - made["puzzle"].count("."),
            "puzzle_seed": made["puzzle_seed"],
        }
        if board:
            metadata["board"] = board
        if config.steps:  # the solving path in the hints' words, for worked solutions
            metadata["steps"] = list(made["steps"])
        return {"question": question, "answer": answer, "metadata": metadata}


def _grid(board, side, empty=".", signs=True):
    """A board as the question shows it: a row a line, cells apart."""
    if ":" in board and signs:
        # The library's grid, its first line (the rule set's name) left out:
        # the question names the rules in words.
        grid = _zerone.grid_text(board).rstrip("\n").split("\n", 1)[1]
        return grid.replace(".", empty)
    cells = _zerone.read(board)["cells"]
    spaced, row = " ".join(cells), 2 * side
    text = "\n".join([spaced[at:at + row - 1] for at in range(0, len(spaced), row)])
    return text if empty == "." else text.replace(".", empty)


def create_dataset(config=None, /, **options):
    """A data set: create_dataset(DatasetConfig(...)), or create_dataset(size=, seed=, sides=, grades=, rules=, ...)."""
    if config is None:
        config = DatasetConfig(**options)
    elif options:
        config = replace(config, **options)
    return Dataset(config)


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
                "solution": made["solution"],
            },
        })
    return entries


def score(entry, answer_text, explain=False):
    """score_answer(answer_text, entry): the older order of the arguments."""
    return score_answer(answer_text, entry, explain=explain)


class _CallableModule(types.ModuleType):
    """zerone.dataset is this module (zerone.dataset.PROMPT) and, called,
    the function dataset() it has always been."""

    def __call__(self, count, side, grade, seed):
        return dataset(count, side, grade, seed)


sys.modules[__name__].__class__ = _CallableModule
