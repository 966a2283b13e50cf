// A row or a column of a board seen through a stride, so that every line
// rule is written once for both directions. Internal to the library.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "zerone/zerone.h"

namespace zerone {

struct Line {
  Cell* first;
  std::ptrdiff_t stride;  // 1 for a row, Size for a column
  int size;

  Cell& operator[](int i) const { return first[i * stride]; }
};

inline Line RowOf(const Zerone& board, int row) { return {board.Board[row], 1, board.Size}; }
inline Line ColumnOf(const Zerone& board, int column) { return {board.Board.data() + column, board.Size, board.Size}; }

// The outcome of testing one line against the two line rules.
struct LineVerdict {
  bool complete;  // every cell examined holds a digit
  int errorType;  // ErrorNone, ErrorThreeSame or ErrorTooMany
  int cellValue;  // the digit concerned by the error
};

// One pass over the line: the first run of three in index order, else an
// excess of 0s, else an excess of 1s. Allocates nothing.
LineVerdict ScanLine(Line line);

// The checker's line test on a list of cells: the complete flag, and a
// validationError without index when a line rule breaks.
std::pair<bool, Error> checkRange(const std::vector<Cell>& cells);

}  // namespace zerone
