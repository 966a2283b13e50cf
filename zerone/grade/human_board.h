// The board as the human-style solver reads it: every row and column as
// two bit masks, so that a line's digits are at hand in either direction.
// Plain values, cheap to copy for a trial. Internal to the library.
//
//   row 2:  0 1 . 1 0 .     zeros 0b010001   ones 0b001010   (bit k is cell k)
#pragma once

#include <array>
#include <cstdint>

#include "zerone/board/direction.h"
#include "zerone/grade.h"
#include "zerone/board/line_bits.h"
#include "zerone/zerone.h"

namespace zerone::grade {

class HumanBoard {
 public:
  explicit HumanBoard(const Zerone& board);
  HumanBoard(const HumanBoard& other) { *this = other; }
  HumanBoard& operator=(const HumanBoard& other);

  int size() const { return size_; }
  std::uint64_t full() const { return FullMask(size_); }
  const CountedLine& line(LineId id) const { return lines_[IndexOf(id.direction)][id.index]; }
  std::uint64_t empty(LineId id) const { return full() & ~line(id).defined(); }
  bool complete(LineId id) const { return completeLines(id.direction) >> id.index & 1; }
  // Bit i set when line i of the direction is complete.
  std::uint64_t completeLines(Direction direction) const { return complete_[IndexOf(direction)]; }
  // -1 for an empty cell.
  int at(Position p) const;
  int emptyCells() const { return emptyCells_; }

  // Sets an empty cell; a cell that holds a digit keeps it.
  void set(Position p, int digit);
  // Empties a cell.
  void clear(Position p);

  // The solver's board back as a Zerone of the same side.
  Zerone toZerone() const;

 private:
  int size_;
  int emptyCells_;
  std::array<std::array<CountedLine, kMaxSide>, 2> lines_;  // [direction][index], the first size_ in use
  std::array<std::uint64_t, 2> complete_{};                        // [direction]
};

}  // namespace zerone::grade
