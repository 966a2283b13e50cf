// A ruled board's rows and columns as bit masks, with the signs that lie
// along each line, and what a line's rules leave open when signs join its
// cells. One state under the rule breaks, the ruled search and the grader
// of ruled boards; plain values, cheap to copy for a trial. Internal to the
// library.
//
//   row 1:  0 = . . x . 1     zeros 0b000001  ones 0b100000
//                             equal 0b000001  opposite 0b001000
//   (bit k of a sign mask: a sign between cells k and k+1 of the line)
#pragma once

#include <array>
#include <cstdint>

#include "zerone/board/direction.h"
#include "zerone/board/line_bits.h"
#include "zerone/board.h"
#include "zerone/rules/line_options.h"

namespace zerone {

// The signs along one line.
struct LineSigns {
  std::uint64_t equal = 0, opposite = 0;
  std::uint64_t any() const { return equal | opposite; }
};

// What the line's rules and its signs leave open in a line of n cells (2 to
// 64): for every cell, the digits some valid completion that keeps every
// sign puts there; both empty when none exists.
LineOptions signedLineOptions(std::uint64_t zeros, std::uint64_t ones, int n, LineSigns signs);

class RuledLines {
 public:
  explicit RuledLines(const Board& board);

  int width() const { return width_; }
  int height() const { return height_; }
  bool distinct() const { return distinct_; }
  // Cells in a line of the direction (a row has width cells), and lines of it.
  int length(Direction d) const { return d == Direction::Row ? width_ : height_; }
  int count(Direction d) const { return d == Direction::Row ? height_ : width_; }
  std::uint64_t full(Direction d) const { return FullMask(length(d)); }

  const CountedLine& line(Direction d, int index) const { return lines_[IndexOf(d)][index]; }
  std::uint64_t empty(Direction d, int index) const { return full(d) & ~line(d, index).defined(); }
  bool complete(Direction d, int index) const { return line(d, index).defined() == full(d); }
  const LineSigns& signs(Direction d, int index) const { return signs_[IndexOf(d)][index]; }
  bool hasSigns() const { return hasSigns_; }

  int at(Position p) const;
  int emptyCells() const { return emptyCells_; }
  void set(Position p, int digit);  // an empty cell; one that holds a digit keeps it
  void clear(Position p);

  // What the line's own rules and signs leave open, and, where lines must
  // differ, without copies of complete lines once it has few empty cells.
  LineOptions options(Direction d, int index) const;
  // Whether a complete line equals another complete line of its direction.
  bool repeats(Direction d, int index) const;

  Board toBoard(const Board& like) const;

 private:
  int width_, height_;
  bool distinct_, hasSigns_;
  int emptyCells_;
  std::array<std::array<CountedLine, kMaxSide>, 2> lines_{};  // [direction][index]
  std::array<std::array<LineSigns, kMaxSide>, 2> signs_{};
};

}  // namespace zerone
