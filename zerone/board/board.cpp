// The board of every rule set: its cells, its signs, and its rules' names.
#include "zerone/board.h"

#include <algorithm>
#include <tuple>

namespace zerone {

char SignChar(SignKind kind) { return kind == SignKind::Equal ? '=' : 'x'; }

const char* RuleSetText(RuleSetName name) {
  switch (name) {
    case RuleSetName::Classic: return "classic";
    case RuleSetName::Repeat: return "repeat";
    case RuleSetName::Tango: return "tango";
  }
  return "";
}

// Matches only the exact lower-case names from RuleSetText; anything else gives nullopt.
std::optional<RuleSetName> ParseRuleSet(const std::string& text) {
  for (const RuleSetName name : {RuleSetName::Classic, RuleSetName::Repeat, RuleSetName::Tango})
    if (text == RuleSetText(name)) return name;
  return std::nullopt;
}

// Only Classic is remembered, as distinct_; Repeat and Tango start out alike, with each cell at -1
// for empty.
Board::Board(int width, int height, RuleSetName rules)
    : width_(width), height_(height), distinct_(rules == RuleSetName::Classic),
      cells_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), -1) {}

// Derived on each call, so a board made as Tango answers Repeat until its first sign is added, and
// a Classic board stays Classic even with signs.
RuleSetName Board::rules() const {
  if (distinct_) return RuleSetName::Classic;
  return signs_.empty() ? RuleSetName::Repeat : RuleSetName::Tango;
}

int Board::emptyCells() const { return static_cast<int>(std::count(cells_.begin(), cells_.end(), -1)); }

// Keeps signs_ sorted by cell pair, with at most one sign a pair; a refused sign leaves the board
// unchanged.
Error Board::addSign(const Sign& sign) {
  Sign put = sign;
  // The lower position goes first, so the neighbour test need only look right and down, and a sign
  // given as (0,1),(0,0) is stored as (0,0),(0,1).
  if (put.second < put.first) std::swap(put.first, put.second);
  const auto inside = [&](Position p) { return p.row >= 0 && p.row < height_ && p.column >= 0 && p.column < width_; };
  const bool neighbours = (put.first.row == put.second.row && put.first.column + 1 == put.second.column) ||
                          (put.first.column == put.second.column && put.first.row + 1 == put.second.row);
  if (!inside(put.first) || !inside(put.second) || !neighbours)
    return NewError("a sign joins two neighbouring cells of the board, not " + PositionText(sign.first) + " and " +
                    PositionText(sign.second));
  // The kind is left out of the order, so a sign on a pair already held is found here and replaced
  // by the newer one.
  const auto at = std::lower_bound(signs_.begin(), signs_.end(), put, [](const Sign& a, const Sign& b) {
    return std::tie(a.first, a.second) < std::tie(b.first, b.second);
  });
  if (at != signs_.end() && at->first == put.first && at->second == put.second) *at = put;
  else signs_.insert(at, put);
  return nullptr;
}

Board BoardOf(const Zerone& board) {
  Board ruled(board.Size, board.Size, RuleSetName::Classic);
  for (int r = 0; r < board.Size; ++r)
    for (int c = 0; c < board.Size; ++c)
      if (const Cell cell = board.Board[r][c]; cell.Defined) ruled.set({r, c}, cell.Value);
  return ruled;
}

// Gives nullopt for a board that classicSquare() turns down, since a Zerone has a single Size for
// both sides.
std::optional<Zerone> ZeroneOf(const Board& board) {
  if (!board.classicSquare()) return std::nullopt;
  Zerone zerone = New(board.width());
  for (int r = 0; r < board.height(); ++r)
    for (int c = 0; c < board.width(); ++c)
      if (const int digit = board.at({r, c}); digit >= 0)
        zerone.Board[r][c] = {true, static_cast<std::int8_t>(digit)};
  return zerone;
}

}  // namespace zerone
