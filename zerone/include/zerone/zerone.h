// The binary puzzle board: a square grid of cells that hold 0, 1 or nothing.
// A complete, correct grid has no three equal adjacent digits in any line,
// as many 0s as 1s in every line (at most half of either), and no two equal
// rows and no two equal columns.
//
// A Zerone is a light handle: copies share the same cells, so an operation
// handed a board by value writes into the caller's board. Only New,
// NewFromString and Clone create fresh storage.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "zerone/duration.h"
#include "zerone/error.h"
#include "zerone/uint128.h"

namespace zerone {

class SolutionList;

// One byte per cell, so that boards, clones and stored solutions stay small.
// Trivial, so that a grid is created zeroed (every cell empty, Value 0) and
// cloned with one memcpy; Cell{} is an empty cell.
struct Cell {
  bool Defined : 1;      // the cell holds a digit
  std::int8_t Value : 7; // 0 or 1, read only when Defined; an emptied cell may keep its old digit
};
static_assert(sizeof(Cell) == 1 && std::is_trivial_v<Cell>);

// Shared row-major cell storage: Board[i][j] is the cell of row i, column j.
// Kept in one block so that Clone and Copy are a single allocation and copy.
class Grid {
 public:
  Grid() = default;
  // size × size empty cells; with `uninitialized`, cells the caller will overwrite.
  explicit Grid(int size, bool uninitialized = false);
  Cell* operator[](int row) const { return cells_.get() + static_cast<std::ptrdiff_t>(row) * size_; }
  Cell* data() const { return cells_.get(); }

 private:
  std::shared_ptr<Cell[]> cells_;
  int size_ = 0;
};

class Zerone {
 public:
  int Size = 0;  // the side length
  Grid Board;    // Size rows of Size cells

  // Board model and text forms.
  std::string ToString() const;  // one character per cell, row after row: "0", "1" or "."
  void DumpString() const;       // ToString and a newline on standard output
  void DumpBoard() const;        // an empty line, then each row as "%d " or ". " per cell
  Zerone Clone() const;          // deep copy in fresh storage
  std::vector<Cell> GetColumn(int column) const;           // copies of the column's cells
  std::vector<Cell*> GetLinePointers(int row) const;       // the row's own cells
  std::vector<Cell*> GetColumnPointers(int column) const;  // the column's own cells

  // Rule checking. CheckLine and CheckColumn test one line for runs of three
  // and for more than half of one digit; their errors carry no index.
  Error CheckLine(int row) const;
  Error CheckColumn(int column) const;
  // Tests rows and columns in the order row 0, column 0, row 1, ... and
  // reports the first violation, duplicates at the later of the two lines.
  // The flag is true exactly when every cell holds a digit and no rule breaks.
  std::pair<bool, Error> Validate() const;

  // Trivial deduction, in place.
  // Fills row l, then column c, when one digit already fills half the line.
  void FillLineColumn(int l, int c);
  // The digit of a defined cell; for an empty one the forced digit, or -1
  // when both digits pass a trial on row l and column c.
  int guessPos(int l, int c) const;
  // One pass in reading order; true when it set a cell.
  bool trySolveTrivialPass();
  // Passes until nothing changes, then Validate. An error wraps the broken
  // rule with "the zerone looks wrong"; cells set stay set either way.
  std::pair<bool, Error> TrySolveTrivial();

  // Recursive search. Without a list: one solution, at Schrödinger level 0
  // the smallest in reading order (0 before 1). With one: every solution is
  // appended after the boards the list already holds, and the result is the
  // list's first board. The caller's cells receive what the first level
  // deduces. A positive timeout bounds the search; it then fails with an
  // error whose root cause is "timeout". Without a solution the error is the
  // broken rule that deduction met, or "dead end". A collection that would
  // pass SolutionMemoryLimit stops with the solutions found so far, a log
  // line, and the error "solution memory limit reached".
  std::pair<std::optional<Zerone>, Error> TrySolveRecurse(std::vector<Zerone>* allSolutions, Duration timeout);

  // TrySolveRecurse with a list, kept packed one bit per cell: for lists of
  // millions. The list must be empty or hold grids of this board's side.
  Error CollectSolutions(SolutionList& solutions, Duration timeout);

  // The number of solutions, counting no further than cap: a cap of 2 tells
  // whether a puzzle is unique. A board that breaks a rule has 0. The only
  // error is a time-out, returned with the count reached. The board is left
  // as it is. Like TrySolveRecurse, it logs the traced search's steps when
  // Verbosity is 2 or more.
  std::pair<std::int64_t, Error> CountSolutions(std::int64_t cap, Duration timeout) const;

  // Whether the board has a solution; the only error is a time-out. The
  // board is left as it is.
  std::pair<bool, Error> HasSolution(Duration timeout) const;

  // Thins a solvable board into a puzzle with a unique solution: picks one
  // solution when there are several, then empties digits in random order
  // while the solution stays unique (with simple: while trivial deduction
  // completes it). Fails only when no solution was found.
  std::pair<std::optional<Zerone>, Error> ReduceBoard(bool simple, const std::string& label,
                                                      Duration buildBoardTimeout, Duration reduceBoardTimeout);

  // Empties n random digits (or all of them when there are fewer).
  void removeRandomCell(int n);
};

// A board of side size, every cell empty.
Zerone New(int size);

// Reads the string form: "0"/"O", "1"/"I" and "." row after row. Fails with
// "bad string length" unless the length is a square of at least 4, then with
// "invalid char in string".
std::pair<std::optional<Zerone>, Error> NewFromString(const std::string& text);

// Copies every cell of source into destination; "sizes do not match" when the
// sides differ, leaving destination untouched.
Error Copy(const Zerone& source, const Zerone& destination);

// Writes one row of the console dump to standard output.
void dumpRange(const std::vector<Cell>& row);

}  // namespace zerone
