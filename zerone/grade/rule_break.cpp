// Which rule a board breaks, with the cells that show it, for people: the
// checker says only the line.
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "zerone/grade.h"
#include "zerone/rules/validation_error.h"

namespace zerone {
namespace {

// Turns rule violations on a board into records of the rule, line, digit and cells, and those
// records into English sentences. One search starts from the validator's error and finds the cells
// behind that single break; the other ignores the validator and scans the whole board with bit
// masks. Both address cells as a line plus an offset, so the same code serves rows and columns,
// and positions become row and column only when stored or read. The records then feed the text
// functions.
Position cellOf(bool inRow, int index, int k) { return inRow ? Position{index, k} : Position{k, index}; }

const Cell& at(const Zerone& board, bool inRow, int index, int k) {
  const Position p = cellOf(inRow, index, k);
  return board.Board[p.row][p.column];
}

std::string lineName(bool inRow, int index, bool capital) {
  std::string name = inRow ? (capital ? "Row " : "row ") : (capital ? "Column " : "column ");
  name += std::to_string(index);
  return name;
}

// "[0,0], [0,1] and [0,2]"
std::string listed(const std::vector<Position>& cells) {
  std::string text;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    // The last cell gets " and " and the earlier ones a comma; a single cell gets no separator.
    if (k > 0) text += k + 1 == cells.size() ? " and " : ", ";
    text += PositionText(cells[k]);
  }
  return text;
}

}  // namespace

// Indexes the table by the enumerator's value, so the names must stay in the order in which the
// enum declares its rules.
const char* RuleName(RuleBreak::Rule rule) {
  static constexpr const char* kNames[] = {"three-in-a-row", "too-many", "equal-lines"};
  return kNames[static_cast<int>(rule)];
}

// Gives nullopt when the root cause of the error is not a validationError, or is of a type the
// switch does not handle.
std::optional<RuleBreak> FindRuleBreak(const Zerone& board) {
  auto [complete, err] = board.Validate();
  const auto* found = dynamic_cast<const validationError*>(RootCause(err).get());
  if (!found) return std::nullopt;
  // A line number in the error means a row; without one the column number is taken. The rule is
  // provisional, and the cases below replace it where needed.
  RuleBreak broken{RuleBreak::Rule::ThreeInARow, found->LineNumber.has_value(),
                   found->LineNumber.value_or(found->ColumnNumber.value_or(0)), -1, found->CellValue.value_or(0), {}};
  const int n = board.Size;
  // An empty cell holds neither digit, so it ends a run and is not counted.
  const auto holds = [&](int line, int k, int digit) {
    const Cell& cell = at(board, broken.inRow, line, k);
    return cell.Defined && cell.Value == digit;
  };
  switch (found->ErrorType) {
    case ErrorThreeSame:
      // Stops at the first three cells, even where the run is longer.
      for (int k = 0; k + 2 < n && broken.cells.empty(); ++k)
        if (holds(broken.index, k, broken.digit) && holds(broken.index, k + 1, broken.digit) &&
            holds(broken.index, k + 2, broken.digit))
          for (int j = k; j < k + 3; ++j) broken.cells.push_back(cellOf(broken.inRow, broken.index, j));
      break;
    case ErrorTooMany:
      broken.rule = RuleBreak::Rule::TooMany;
      for (int k = 0; k < n; ++k)
        if (holds(broken.index, k, broken.digit)) broken.cells.push_back(cellOf(broken.inRow, broken.index, k));
      break;
    case ErrorDuplicate:
      broken.rule = RuleBreak::Rule::EqualLines;
      // Looks only at earlier lines and keeps the first that matches in every cell, with no empty
      // cell in either.
      for (int other = 0; other < broken.index && broken.other < 0; ++other) {
        bool same = true;
        for (int k = 0; k < n && same; ++k) {
          const Cell& a = at(board, broken.inRow, other, k);
          same = a.Defined && holds(broken.index, k, a.Value);
        }
        if (same) broken.other = other;
      }
      for (int k = 0; k < n; ++k) broken.cells.push_back(cellOf(broken.inRow, broken.index, k));
      break;
    default:
      return std::nullopt;
  }
  return broken;
}

// Results come by index, the row before the column, and within a line runs first, then excess
// digits, then equality.
std::vector<RuleBreak> FindRuleBreaks(const Zerone& board) {
  const int n = board.Size;
  if (n > 64) return {};  // no board of the library is that large
  // Each line's digits as masks, [line][digit], bit k the line's cell k.
  std::array<std::uint64_t, 2> rows[64] = {}, columns[64] = {};
  for (int row = 0; row < n; ++row)
    for (int column = 0; column < n; ++column)
      if (const Cell& cell = board.Board[row][column]; cell.Defined) {
        rows[row][cell.Value] |= std::uint64_t{1} << column;
        columns[column][cell.Value] |= std::uint64_t{1} << row;
      }
  // Shifting a 64-bit value by 64 is undefined, so that side has its own case.
  const std::uint64_t full = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
  std::vector<RuleBreak> found;
  for (int index = 0; index < n; ++index) {
    for (const bool inRow : {true, false}) {
      const auto& lines = inRow ? rows : columns;
      const std::array<std::uint64_t, 2>& line = lines[index];
      // Each run of three or more equal digits, whole, along the line: a
      // run starts where a digit starts three in a row, and goes on as far
      // as the digit does.
      const std::uint64_t threes[2] = {line[0] & line[0] >> 1 & line[0] >> 2, line[1] & line[1] >> 1 & line[1] >> 2};
      for (std::uint64_t starts = threes[0] | threes[1]; starts != 0;) {
        const int start = std::countr_zero(starts);
        const int digit = threes[1] >> start & 1 ? 1 : 0;
        int end = start;
        while (end < n && (line[digit] >> end & 1)) ++end;
        RuleBreak broken{RuleBreak::Rule::ThreeInARow, inRow, index, -1, digit, {}};
        for (int k = start; k < end; ++k) broken.cells.push_back(cellOf(inRow, index, k));
        found.push_back(std::move(broken));
        // Drops every start inside the run just reported. With 1s in cells 0 to 3, starts is 0b11
        // and end is 4, so both bits go and one break of four cells results.
        starts &= end >= 64 ? 0 : ~std::uint64_t{0} << end;
      }
      for (int digit = 0; digit < 2; ++digit) {
        // Doubling avoids rounding: on side 6, three of a digit pass (6 <= 6) and four do not.
        if (2 * std::popcount(line[digit]) <= n) continue;
        RuleBreak broken{RuleBreak::Rule::TooMany, inRow, index, -1, digit, {}};
        for (std::uint64_t m = line[digit]; m != 0; m &= m - 1) broken.cells.push_back(cellOf(inRow, index, std::countr_zero(m)));
        found.push_back(std::move(broken));
      }
      // Only lines without empty cells are compared, so equal masks of 1s imply equal 0s.
      if ((line[0] | line[1]) != full) continue;
      for (int other = 0; other < index; ++other) {
        if (lines[other][1] != line[1] || (lines[other][0] | lines[other][1]) != full) continue;
        RuleBreak broken{RuleBreak::Rule::EqualLines, inRow, index, other, 0, {}};
        for (int k = 0; k < n; ++k) broken.cells.push_back(cellOf(inRow, index, k));
        found.push_back(std::move(broken));
        break;
      }
    }
  }
  return found;
}

std::string DescribeBreak(const RuleBreak& broken) {
  const std::string line = lineName(broken.inRow, broken.index, true), digit = std::to_string(broken.digit);
  switch (broken.rule) {
    case RuleBreak::Rule::ThreeInARow:
      return line + " holds three " + digit + "s in a row: " + listed(broken.cells) + ".";
    case RuleBreak::Rule::TooMany:
      return line + " holds more than half its cells of " + digit + ": " + listed(broken.cells) + ".";
    case RuleBreak::Rule::EqualLines:
      return line + " repeats " + lineName(broken.inRow, broken.other, false) + ".";
  }
  return {};
}

}  // namespace zerone
