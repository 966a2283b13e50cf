// A board of any rule set as its rows and columns, each as bit masks with
// its counts and the signs that lie along it: the one state under the rule
// breaks, the rule sets' search and the human-style solver. Plain values,
// cheap to copy for a trial (only the lines in use are copied). Internal to
// the library.
//
//   row 1:  0 = . . x . 1     zeros 0b000001  ones 0b100000
//                             equal 0b000001  opposite 0b001000
//   (bit k of a sign mask: a sign between cells k and k+1 of the line)
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "zerone/board.h"
#include "zerone/board/direction.h"
#include "zerone/board/line_bits.h"
#include "zerone/rules/line_options.h"
#include "zerone/zerone.h"

namespace zerone {

// The signs along one line. Trivial, so that a board's lines cost nothing
// to set up until used: make them with {} for none.
struct LineSigns {
  std::uint64_t equal, opposite;
  std::uint64_t any() const { return equal | opposite; }
};

// What the line's rules and its signs leave open in a line of n cells (2 to
// 64): for every cell, the digits some valid completion that keeps every
// sign puts there; both empty when none exists.
LineOptions signedLineOptions(std::uint64_t zeros, std::uint64_t ones, int n, LineSigns signs);

// What the line's own rules leave open, and its signs where it has any.
inline LineOptions LineRuleOptions(const CountedLine& line, int n, const LineSigns& signs) {
  return signs.any() ? signedLineOptions(line.zeros, line.ones, n, signs) : lineOptions(line.zeros, line.ones, n);
}

class LineBoard {
  static constexpr LineSigns kNoSigns{0, 0};

 public:
  explicit LineBoard(const Board& board);
  explicit LineBoard(const Zerone& board);
  LineBoard(const LineBoard& other) { *this = other; }
  LineBoard& operator=(const LineBoard& other);
  ~LineBoard() = default;

  int width() const { return width_; }
  int height() const { return height_; }
  bool distinct() const { return distinct_; }
  bool hasSigns() const { return signs_ != nullptr; }
  // Cells in a line of the direction (a row has width cells), and lines of it.
  int length(Direction d) const { return length_[IndexOf(d)]; }
  int count(Direction d) const { return length_[1 - IndexOf(d)]; }
  std::uint64_t full(Direction d) const { return full_[IndexOf(d)]; }

  const CountedLine& line(Direction d, int index) const { return lines_[IndexOf(d)][index]; }
  const CountedLine& line(LineId id) const { return line(id.direction, id.index); }
  std::uint64_t empty(Direction d, int index) const { return full(d) & ~line(d, index).defined(); }
  std::uint64_t empty(LineId id) const { return empty(id.direction, id.index); }
  bool complete(Direction d, int index) const { return complete_[IndexOf(d)] >> index & 1; }
  bool complete(LineId id) const { return complete(id.direction, id.index); }
  // Bit i set when line i of the direction is complete.
  std::uint64_t completeLines(Direction d) const { return complete_[IndexOf(d)]; }
  const LineSigns& signs(Direction d, int index) const { return signs_ ? (*signs_)[IndexOf(d)][index] : kNoSigns; }
  const LineSigns& signs(LineId id) const { return signs(id.direction, id.index); }

  // -1 for an empty cell.
  int at(Position p) const { return DigitAt(lines_[0][p.row], p.column); }
  int emptyCells() const { return emptyCells_; }
  // Sets an empty cell; a cell that holds a digit keeps it.
  void set(Position p, int digit);
  // Empties a cell.
  void clear(Position p);

  // What the line's own rules and signs leave open, and, where lines must
  // differ, without copies of complete lines once it has few empty cells.
  LineOptions options(Direction d, int index) const;
  // Whether a complete line equals another complete line of its direction.
  bool repeats(Direction d, int index) const;

  // The board's digits on a copy of `like`, which has this board's size.
  Board toBoard(const Board& like) const;
  // A square board's digits as a Zerone.
  Zerone toZerone() const;

 private:
  int width_, height_;
  bool distinct_;
  int emptyCells_;
  std::array<int, 2> length_;          // [direction]: cells in a line, asked at every step
  std::array<std::uint64_t, 2> full_;  // [direction]: the mask of a whole line
  std::array<std::array<CountedLine, kMaxSide>, 2> lines_;  // [direction][index], the first count(d) in use
  std::array<std::uint64_t, 2> complete_{};                 // [direction]
  // [direction][index]: a board's signs never change, so its copies (a
  // trial's) share them; none on a board without signs, which keeps the
  // state small to copy.
  using SignLines = std::array<std::array<LineSigns, kMaxSide>, 2>;
  std::shared_ptr<const SignLines> signs_;
};

}  // namespace zerone
