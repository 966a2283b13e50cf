from typing import Any, Iterator, Literal, Sequence, overload

from . import dataset as dataset
from .answers import read_grid as read_grid, score_answer as score_answer
from .dataset import Dataset as Dataset, DatasetConfig as DatasetConfig, create_dataset as create_dataset, score as score

__version__: str
GRADES: tuple[str, ...]
RULE_SETS: tuple[str, ...]
__all__ = ["check", "solve", "count", "grade", "hint", "make", "count_grids", "pretty", "create_dataset",
           "DatasetConfig", "Dataset", "score_answer", "read_grid", "dataset", "score", "GRADES", "RULE_SETS",
           "__version__"]

_Shard = str | tuple[int, int]
# A str in any form the library reads, bytes, a list of rows, or a 2-D numpy array.
_Board = str | bytes | Sequence[Sequence[Any]] | Any

def check(board: _Board) -> list[dict[str, Any]]: ...
@overload
def solve(board: _Board, all: Literal[False] = ..., timeout: float | None = ..., limit: None = ...,
          as_array: Literal[False] = ...) -> str: ...
@overload
def solve(board: _Board, all: Literal[True], timeout: float | None = ..., limit: int | None = ...,
          as_array: Literal[False] = ...) -> list[str]: ...
@overload
def solve(board: _Board, all: bool = ..., timeout: float | None = ..., limit: int | None = ...,
          as_array: bool = ...) -> Any: ...
def count(board: _Board, timeout: float | None = ...) -> int: ...
def grade(board: _Board, steps: bool = ..., timeout: float | None = ...) -> dict[str, Any]: ...
def hint(puzzle: _Board, board: _Board, timeout: float | None = ...) -> dict[str, Any]: ...
def make(side: int | None, grade: str | int, count: int, seed: int | None = ..., threads: int | None = ...,
         shard: _Shard | None = ..., rules: str | None = ..., width: int | None = ...,
         height: int | None = ...) -> Iterator[dict[str, Any]]: ...
def count_grids(side: int, shard: _Shard | None = ...) -> int: ...
def pretty(board: _Board, width: int | None = ...) -> str: ...
