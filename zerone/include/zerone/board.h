// The board of every rule set, one value: width x height cells, whether
// its lines must differ, and signs between neighbouring cells, "=" (the
// two hold the same digit) or "x" (they differ). Named rule sets:
//   classic  lines distinct, no signs (square or not; the square one is the
//            Zerone board)
//   repeat   lines may repeat (Unruly's default)
//   tango    lines may repeat, signs (LinkedIn's Tango)
// Its text forms are in <zerone/board_forms.h>.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zerone/error.h"
#include "zerone/position.h"
#include "zerone/zerone.h"

namespace zerone {

// The largest side of a board that is graded, searched by rule set or made
// (a line is one machine word); sides are even from 2, but for classic
// squares, which the string form takes at any side.
constexpr int kMaxSide = 64;

enum class SignKind : std::uint8_t { Equal, Opposite };

// '=' or 'x'.
char SignChar(SignKind kind);

// A sign between two orthogonal neighbours; `second` is right of or below
// `first`.
struct Sign {
  Position first, second;
  SignKind kind;
  bool across() const { return first.row == second.row; }  // along a row
  friend bool operator==(const Sign&, const Sign&) = default;
};

// The named rule sets.
enum class RuleSetName : std::uint8_t { Classic, Repeat, Tango };

// "classic", "repeat", "tango"; and back, or none.
const char* RuleSetText(RuleSetName name);
std::optional<RuleSetName> ParseRuleSet(const std::string& text);

class Board {
 public:
  Board() = default;
  // Every cell empty, no signs; lines distinct only for classic.
  Board(int width, int height, RuleSetName rules);

  int width() const { return width_; }
  int height() const { return height_; }
  bool distinct() const { return distinct_; }
  bool square() const { return width_ == height_; }
  // Square, distinct and without signs: a Zerone board.
  bool classicSquare() const { return square() && distinct_ && signs_.empty(); }
  // The rule set's name: classic with distinct lines, tango with signs, else repeat.
  RuleSetName rules() const;

  // -1 for an empty cell, else its digit.
  int at(Position p) const { return cells_[static_cast<std::size_t>(p.row * width_ + p.column)]; }
  void set(Position p, int digit) { cells_[static_cast<std::size_t>(p.row * width_ + p.column)] = static_cast<std::int8_t>(digit); }
  void clear(Position p) { set(p, -1); }
  int emptyCells() const;

  // Sorted by position; at most one between two cells.
  const std::vector<Sign>& signs() const { return signs_; }
  // Puts the sign (replacing one between the same cells); fails on cells
  // that are not neighbours on the board.
  Error addSign(const Sign& sign);
  void removeSign(std::size_t index) { signs_.erase(signs_.begin() + static_cast<std::ptrdiff_t>(index)); }
  void setDistinct(bool distinct) { distinct_ = distinct; }

  friend bool operator==(const Board&, const Board&) = default;

 private:
  int width_ = 0, height_ = 0;
  bool distinct_ = true;
  std::vector<Sign> signs_;
  std::vector<std::int8_t> cells_;
};

// The Zerone board as a board of the classic rules, and back for a
// classic square board; none for another.
Board BoardOf(const Zerone& board);
std::optional<Zerone> ZeroneOf(const Board& board);

}  // namespace zerone
