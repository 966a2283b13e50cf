// The engine's board, for sides 2 to 64: every row and column as two bit
// masks (BoardLines), a trail of assigned cells with the decision levels
// marked, and propagation of the rules to a fixpoint. State that lives across the nodes
// of a search is changed and restored, never cloned. Internal to the library.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "zerone/board/direction.h"
#include "zerone/board/packed_grid.h"
#include "zerone/engine/board_lines.h"
#include "zerone/zerone.h"

namespace zerone::engine {

// Cells are numbered in reading order: cell = row * size + column.
class Engine {
 public:
  // The board's digits, assigned at level 0 without propagation. The side
  // must be between 2 and kMaxSide.
  explicit Engine(const Zerone& board);

  int size() const { return n_; }
  int decisionLevel() const { return static_cast<int>(levelStarts_.size()); }
  bool complete() const { return static_cast<int>(trail_.size()) == n_ * n_; }
  bool isEmpty(int cell) const;
  int digitAt(int cell) const;  // of an assigned cell

  // Applies the line rules until nothing more follows: a digit that no valid
  // completion of a line puts in a cell is ruled out there, and no two
  // complete lines of a direction may be equal (a line with few empty cells
  // has its completions that copy a complete line ruled out).
  // False on a contradiction; the pending work is then dropped.
  bool propagate();

  // Opens a new decision level, where assignments are undone together.
  void openLevel() { levelStarts_.push_back(static_cast<int>(trail_.size())); }

  // Opens a new decision level and puts digit in the empty cell.
  void decide(int cell, int digit) {
    openLevel();
    imply(cell, digit);
  }

  // Puts digit in the empty cell at the current level, as what follows from
  // what is there already.
  void imply(int cell, int digit) { assign(cell / n_, cell % n_, digit); }

  // Cells assigned so far.
  int assigned() const { return static_cast<int>(trail_.size()); }

  // Undoes every assignment made above `level`.
  void backtrack(int level);

  // The first empty cell in reading order, among the given rows (a bit
  // mask); -1 when there is none.
  int firstEmpty(std::uint64_t rows = ~std::uint64_t{0}) const;

  // An empty cell where a guess closes the tree soon: in the line with the
  // fewest empty cells, the one whose crossing line has the fewest.
  int branchCell() const;

  // Cells of a line holding 1; cells of a row or column that are empty.
  std::uint64_t onesOf(Direction direction, int index) const { return lines_.line(direction, index).ones; }
  std::uint64_t emptyOf(Direction direction, int index) const { return lines_.emptyOf(direction, index); }
  std::uint64_t onesOfRow(int row) const { return onesOf(Direction::Row, row); }
  std::uint64_t onesOfColumn(int column) const { return onesOf(Direction::Column, column); }
  std::uint64_t emptyOfRow(int row) const { return emptyOf(Direction::Row, row); }
  std::uint64_t emptyOfColumn(int column) const { return emptyOf(Direction::Column, column); }
  // Whether two lines of a direction hold different digits in some cell, so
  // that they can never become equal.
  bool linesDiffer(Direction direction, int a, int b) const {
    const LineBits &x = lines_.line(direction, a), &y = lines_.line(direction, b);
    return ((x.zeros & y.ones) | (x.ones & y.zeros)) != 0;
  }
  bool rowsDiffer(int a, int b) const { return linesDiffer(Direction::Row, a, b); }
  bool columnsDiffer(int a, int b) const { return linesDiffer(Direction::Column, a, b); }

  // The grid, one bit per cell in reading order (bit k of word k / 64); the
  // board must be complete. words must hold PackedWords(size) words.
  void pack(std::uint64_t* words) const;

 private:
  void assign(int row, int column, int digit) {
    lines_.set(row, column, digit);
    trail_.push_back({static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column)});
  }
  bool processLine(Direction direction, int index);

  int n_;
  BoardLines lines_;                          // the digits, by rows and by columns
  struct Assigned {
    std::uint8_t row, column;
  };
  std::vector<Assigned> trail_;               // assigned cells, oldest first
  std::vector<int> levelStarts_;              // trail length when each decision level opened
};

}  // namespace zerone::engine
