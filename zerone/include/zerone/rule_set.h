// The puzzle's rule sets, as a value beside the board: a board of width x
// height cells (both even), whether its lines must differ, and signs between
// neighbouring cells, "=" (the two hold the same digit) or "x" (they
// differ). Named sets:
//   classic  lines distinct, no signs (the Zerone board, square or not)
//   repeat   lines may repeat (Unruly's default)
//   tango    lines may repeat, signs (LinkedIn's Tango)
//
// Text forms (docs/rule-sets.md has examples):
//   one line  RULES:WxH:CELLS[:SIGNS], as "tango:6x6:1.........0:0,1=0,2/3,3x4,3",
//             cells in reading order ('.', '0', '1'), each sign as its two
//             cells, the second right of or below the first, joined by "="
//             or "x", signs apart by "/"
//   grid      an optional first line naming the rules, then a row a line with
//             the cells apart by a space, "=" or "x" (a sign between them),
//             and between two rows, where signs join them, a line with "="
//             or "x" under the cell above
//   Unruly    "8x6:desc" (lines may repeat), "8x6u:desc" (distinct)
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

// The sides a ruled board takes: even, 2 to 64 (a line is one machine word).
constexpr int kMostRuledSide = 64;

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

class RuledBoard {
 public:
  RuledBoard() = default;
  // Every cell empty, no signs; lines distinct only for classic.
  RuledBoard(int width, int height, RuleSetName rules);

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

  friend bool operator==(const RuledBoard&, const RuledBoard&) = default;

 private:
  int width_ = 0, height_ = 0;
  bool distinct_ = true;
  std::vector<Sign> signs_;
  std::vector<std::int8_t> cells_;
};

// The Zerone board as a ruled board (classic), and back for a classic
// square board; none for another.
RuledBoard RuledOf(const Zerone& board);
std::optional<Zerone> ZeroneOf(const RuledBoard& board);

// A board in any form: every form ReadBoard takes (a classic square board),
// the one-line form, the grid form and Unruly IDs of any shape, with or
// without "u". Fails with one line saying what is wrong and where.
std::pair<std::optional<RuledBoard>, Error> ReadRuledBoard(const std::string& text);

// The cells alone in reading order: '.', '0', '1'.
std::string CellsText(const RuledBoard& board);
// "tango:6x6:CELLS:0,1=0,2/3,3x4,3" (no ":SIGNS" without signs).
std::string OneLineText(const RuledBoard& board);
// The grid form: the rules' name on the first line, then the rows and the
// lines of signs between them.
std::string RuledGridText(const RuledBoard& board);
// "8x6:desc" or "8x6u:desc"; fails for a board with signs, which Unruly
// does not have.
std::pair<std::string, Error> RuledUnrulyId(const RuledBoard& board);

}  // namespace zerone
