// The rows and columns of a board of side 2 to 64 as bit masks, with what
// the line rules read of them: the empty cells each line has left, which
// lines are complete or nearly so, and which propagation must look at
// again. One state under the walks, the counter and the learning search, so
// that each line rule is written once. Internal to the library.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "zerone/board/direction.h"
#include "zerone/board/line_bits.h"
#include "zerone/rules/line_options.h"

namespace zerone::engine {

// What the line rules leave open in one line.
struct LineVerdict {
  LineOptions plain;             // by the rules of the line alone
  LineOptions options;           // besides, no copy of a complete line
  int taken[kMaxCopyableLines];  // the complete lines it could copy, each once
  int takenCount = 0;
};

class BoardLines {
 public:
  explicit BoardLines(int size);

  int size() const { return n_; }
  std::uint64_t full() const { return full_; }  // mask of a whole line
  const LineBits& line(Direction direction, int index) const { return lines_[IndexOf(direction)][index]; }
  std::uint64_t emptyOf(Direction direction, int index) const { return full_ & ~line(direction, index).defined(); }
  int emptyCount(Direction direction, int index) const { return emptyCount_[IndexOf(direction)][index]; }
  bool isComplete(Direction direction, int index) const { return completeLines_[IndexOf(direction)] >> index & 1; }

  // Puts digit in the empty cell; both its lines are to be looked at.
  void set(int row, int column, int digit) {
    setCell(Direction::Row, row, column, digit);
    setCell(Direction::Column, column, row, digit);
  }
  // Empties the cell; what the lines owed propagation is the caller's to drop.
  void clear(int row, int column) {
    clearCell(Direction::Row, row, column);
    clearCell(Direction::Column, column, row);
  }

  // Lines changed since they were last looked at, rows first.
  bool settled() const { return (dirty_[0] | dirty_[1]) == 0; }
  Direction nextDirection() const { return dirty_[0] ? Direction::Row : Direction::Column; }
  int nextIndex(Direction direction) const { return std::countr_zero(dirty_[IndexOf(direction)]); }
  void markAllDirty() { dirty_[0] = dirty_[1] = full_; }
  void markNoneDirty() { dirty_[0] = dirty_[1] = 0; }
  // What the verdict forces leaves it as it is: the line needs no new look.
  void markLooked(Direction direction, int index) { dirty_[IndexOf(direction)] &= ~(std::uint64_t{1} << index); }

  // The options of a line: by its own rules, and without the copies of the
  // complete lines it agrees with when it has few empty cells left.
  LineVerdict examine(Direction direction, int index) const {
    const LineBits& bits = line(direction, index);
    LineVerdict verdict;
    verdict.plain = verdict.options = lineOptions(bits.zeros, bits.ones, n_);
    if (!verdict.plain.impossible() && (fewEmptyLines_[IndexOf(direction)] >> index & 1))
      ruleOutCopies(direction, index, verdict);
    return verdict;
  }

  // The line has just been completed: the index of another complete line
  // equal to it, or -1. Lines with few empty cells that agree with it are
  // to be looked at again.
  int completed(Direction direction, int index);

 private:
  void setCell(Direction direction, int index, int place, int digit) {
    const int d = IndexOf(direction);
    LineBits& line = lines_[d][index];
    (digit ? line.ones : line.zeros) |= std::uint64_t{1} << place;
    const std::uint64_t bit = std::uint64_t{1} << index;
    switch (--emptyCount_[d][index]) {
      case kFewEmpty: fewEmptyLines_[d] |= bit; break;
      case 0:
        fewEmptyLines_[d] &= ~bit;
        completeLines_[d] |= bit;
        break;
    }
    dirty_[d] |= bit;
  }
  void clearCell(Direction direction, int index, int place) {
    const int d = IndexOf(direction);
    LineBits& line = lines_[d][index];
    const std::uint64_t others = ~(std::uint64_t{1} << place);
    line.zeros &= others;
    line.ones &= others;
    const std::uint64_t bit = std::uint64_t{1} << index;
    switch (++emptyCount_[d][index]) {
      case 1:
        completeLines_[d] &= ~bit;
        fewEmptyLines_[d] |= bit;
        break;
      case kFewEmpty + 1: fewEmptyLines_[d] &= ~bit; break;
    }
  }
  void ruleOutCopies(Direction direction, int index, LineVerdict& verdict) const;
  int copyableLines(Direction direction, int index, int* taken) const;

  int n_;
  std::uint64_t full_;
  std::array<std::array<LineBits, kMaxSide>, 2> lines_{};            // rows, then columns (by Direction)
  std::array<std::array<std::uint8_t, kMaxSide>, 2> emptyCount_{};  // per line, its empty cells
  std::uint64_t completeLines_[2] = {0, 0};  // per direction: lines without an empty cell
  std::uint64_t fewEmptyLines_[2] = {0, 0};  // per direction: lines with 1 to kFewEmpty empty cells
  std::uint64_t dirty_[2] = {0, 0};          // per direction: lines that propagation must look at
};

}  // namespace zerone::engine
