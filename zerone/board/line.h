// A row or a column of a board seen through a stride, so that every line
// rule is written once for both directions. Internal to the library.
#pragma once

#include <cstddef>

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

}  // namespace zerone
