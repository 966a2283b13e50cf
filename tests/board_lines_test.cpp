// The board's lines: a line with few empty cells may not be completed into
// a copy of a complete line, and only valid complete lines count as ones it
// could copy, each once (the learning search's reasons are sized by that).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zerone/engine/board_lines.h"

namespace {

using zerone::Direction;
using zerone::engine::BoardLines;
using zerone::engine::LineVerdict;

// Rows of a 6x6 board ('.' empty), set cell by cell.
BoardLines withRows(const std::vector<std::string>& rows) {
  BoardLines lines(6);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < 6; ++c)
      if (rows[r][c] != '.') lines.set(r, c, rows[r][c] - '0');
  return lines;
}

TEST(BoardLines, ALineMayNotCopyAValidCompleteLineEachCountedOnce) {
  struct Case {
    const char* why;
    std::vector<std::string> complete;  // rows 0 on; the last row is "1001.."
    int taken;
    std::uint64_t canOne;  // of the last row, after copies are ruled out
  } const cases[] = {
      {"no complete row agrees", {"011001"}, 0, 0b111001},
      {"one copy ruled out", {"100110"}, 1, 0b101001},
      {"the same copy twice counts once", {"100110", "100110"}, 1, 0b101001},
      {"both completions taken", {"100110", "100101"}, 2, 0},
      {"unbalanced or broken rows are no copies", {"100100", "100111"}, 0, 0b111001},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows = c.complete;
    rows.push_back("1001..");
    const int last = static_cast<int>(rows.size()) - 1;
    BoardLines lines = withRows(rows);
    const LineVerdict verdict = lines.examine(Direction::Row, last);
    EXPECT_EQ(verdict.takenCount, c.taken) << c.why;
    EXPECT_EQ(verdict.plain.canOne, 0b111001u) << c.why;
    EXPECT_EQ(verdict.options.canOne, c.canOne) << c.why;
  }
}

TEST(BoardLines, ACompletedLineNamesItsCopyAndClearingUndoesIt) {
  BoardLines lines = withRows({"100110", "10011."});
  EXPECT_EQ(lines.emptyCount(Direction::Row, 1), 1);
  lines.set(1, 5, 0);
  ASSERT_TRUE(lines.isComplete(Direction::Row, 1));
  EXPECT_EQ(lines.completed(Direction::Row, 1), 0);
  lines.clear(1, 5);
  lines.set(1, 5, 1);
  EXPECT_EQ(lines.completed(Direction::Row, 1), -1);
  EXPECT_EQ(lines.emptyCount(Direction::Column, 5), 4);
}

}  // namespace
