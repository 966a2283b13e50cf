/*
 * Unpacks a bit-packed grid by way of a one-element SolutionList, and scans a board for its first
 * undefined cell.
 */
#include "zerone/board/packed_grid.h"

#include "zerone/solutions.h"

namespace zerone {

Zerone BoardOf(const PackedGrid& grid, int side) {
  SolutionList one;
  one.AppendPacked(side, grid.data());
  return one.Board(0);
}

int FirstEmptyCell(const Zerone& board) {
  const Cell* cells = board.Board.data();
  for (int k = 0, n = board.Size * board.Size; k < n; ++k)
    if (!cells[k].Defined) return k;
  return -1;
}

}  // namespace zerone
