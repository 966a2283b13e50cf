/*
 * Keeps each digit twice, in its row and in its column, along with the number of empty cells and a
 * mask of complete lines. set and clear change all of these together, so at can read the row
 * alone. Lines from size_ on are neither cleared nor copied.
 */
#include "zerone/grade/human_board.h"

#include <algorithm>

namespace zerone::grade {

HumanBoard::HumanBoard(const Zerone& board) : size_(board.Size), emptyCells_(board.Size * board.Size) {
  // The lines are emptied first because set reads the cell before it writes.
  for (auto& direction : lines_) std::fill_n(direction.begin(), size_, CountedLine{});
  for (int i = 0; i < size_; ++i)
    for (int j = 0; j < size_; ++j)
      if (const Cell& cell = board.Board[i][j]; cell.Defined) set({i, j}, cell.Value);
}

HumanBoard& HumanBoard::operator=(const HumanBoard& other) {
  size_ = other.size_;
  emptyCells_ = other.emptyCells_;
  complete_ = other.complete_;
  for (int d = 0; d < 2; ++d) std::copy_n(other.lines_[d].begin(), size_, lines_[d].begin());
  return *this;
}

int HumanBoard::at(Position p) const { return DigitAt(lines_[0][p.row], p.column); }

void HumanBoard::set(Position p, int digit) {
  if (at(p) >= 0) return;
  --emptyCells_;
  CountedLine& row = lines_[0][p.row];
  CountedLine& column = lines_[1][p.column];
  PutDigit(row, column, p.row, p.column, digit);
  // Complete means full, not valid: on side 6, four 0s and two 1s also set the bit.
  if (row.count[0] + row.count[1] == size_) complete_[0] |= std::uint64_t{1} << p.row;
  if (column.count[0] + column.count[1] == size_) complete_[1] |= std::uint64_t{1} << p.column;
}

void HumanBoard::clear(Position p) {
  const int digit = at(p);
  if (digit < 0) return;
  ++emptyCells_;
  TakeDigit(lines_[0][p.row], lines_[1][p.column], p.row, p.column, digit);
  // A line that has just lost a digit cannot be complete, so both bits go without a count.
  complete_[0] &= ~(std::uint64_t{1} << p.row);
  complete_[1] &= ~(std::uint64_t{1} << p.column);
}

Zerone HumanBoard::toZerone() const {
  Zerone board = New(size_);
  for (int i = 0; i < size_; ++i)
    for (int j = 0; j < size_; ++j)
      if (const int digit = at({i, j}); digit >= 0) board.Board[i][j] = {true, static_cast<std::int8_t>(digit)};
  return board;
}

}  // namespace zerone::grade
