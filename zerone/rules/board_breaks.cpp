// The rules a board of any rule set breaks: lines of one machine word each.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "zerone/board/line_bits.h"
#include "zerone/rule_break.h"
#include "zerone/rules/line_board.h"

namespace zerone {
namespace {

Position cellOf(bool inRow, int index, int k) { return inRow ? Position{index, k} : Position{k, index}; }

// Appends the breaks of one line in a fixed order: runs, then an excess of a digit, then a copy of
// an earlier line. FindRuleBreak takes the first entry of the list, so this order decides what it
// reports.
void lineBreaks(const LineBoard& lines, bool inRow, int index, std::vector<RuleBreak>& found) {
  const Direction direction = inRow ? Direction::Row : Direction::Column;
  const LineBits& line = lines.line(direction, index);
  const int n = lines.length(direction);
  // Each run of three or more, in the order they start, as on a classic board.
  std::vector<RuleBreak> runs;
  for (int digit = 0; digit < 2; ++digit) {
    const std::uint64_t own = line.of(digit);
    // Keeps only starts whose previous cell does not hold the digit, so a run over cells 2 to 5 is
    // listed once, from cell 2, with all four cells.
    for (std::uint64_t starts = RunsOfThree(own) & ~(own << 1); starts; starts &= starts - 1) {
      RuleBreak broken{Rule::ThreeInARow, inRow, index, -1, digit, {}};
      for (int k = std::countr_zero(starts); k < n && (own >> k & 1); ++k) broken.cells.push_back(cellOf(inRow, index, k));
      runs.push_back(std::move(broken));
    }
  }
  std::sort(runs.begin(), runs.end(), [](const RuleBreak& a, const RuleBreak& b) { return a.cells[0] < b.cells[0]; });
  found.insert(found.end(), runs.begin(), runs.end());
  for (int digit = 0; digit < 2; ++digit) {
    // Doubling avoids rounding: on a line of 10, five of a digit pass (10 <= 10) and six break the
    // rule (12 > 10).
    if (2 * std::popcount(line.of(digit)) <= n) continue;
    RuleBreak broken{Rule::TooMany, inRow, index, -1, digit, {}};
    for (std::uint64_t m = line.of(digit); m; m &= m - 1) broken.cells.push_back(cellOf(inRow, index, std::countr_zero(m)));
    found.push_back(std::move(broken));
  }
  if (!lines.distinct() || line.defined() != FullMask(n)) return;
  // Only earlier lines are compared, so a pair is reported once, at its later line. With rows 0, 1
  // and 2 equal, rows 1 and 2 both name row 0.
  for (int other = 0; other < index; ++other) {
    const LineBits& earlier = lines.line(direction, other);
    if (earlier.defined() != FullMask(n) || earlier.ones != line.ones) continue;
    RuleBreak broken{Rule::EqualLines, inRow, index, other, 0, {}};
    for (int k = 0; k < n; ++k) broken.cells.push_back(cellOf(inRow, index, k));
    found.push_back(std::move(broken));
    break;
  }
}

}  // namespace

std::vector<RuleBreak> FindRuleBreaks(const Board& board) {
  if (board.classicSquare()) return FindRuleBreaks(*ZeroneOf(board));
  const LineBoard lines(board);
  std::vector<RuleBreak> found;
  // Rows and columns alternate while both last; with 4 rows and 6 columns, columns 4 and 5 follow
  // on their own.
  for (int index = 0; index < std::max(board.width(), board.height()); ++index) {
    if (index < board.height()) lineBreaks(lines, true, index, found);
    if (index < board.width()) lineBreaks(lines, false, index, found);
  }
  for (const Sign& sign : board.signs()) {
    const int a = board.at(sign.first), b = board.at(sign.second);
    // A sign with an empty cell is not broken yet. Otherwise it holds when "the digits are equal"
    // and "the sign asks for equal" agree: 1 and 1 across an opposite sign give true and false, a
    // break.
    if (a < 0 || b < 0 || (a == b) == (sign.kind == SignKind::Equal)) continue;
    RuleBreak broken{Rule::Sign, sign.across(), sign.across() ? sign.first.row : sign.first.column, -1, a,
                     {sign.first, sign.second}};
    broken.sign = sign.kind;
    found.push_back(std::move(broken));
  }
  return found;
}

std::optional<RuleBreak> FindRuleBreak(const Board& board) {
  if (board.classicSquare()) return FindRuleBreak(*ZeroneOf(board));
  std::vector<RuleBreak> found = FindRuleBreaks(board);
  if (found.empty()) return std::nullopt;
  return found.front();
}

}  // namespace zerone
