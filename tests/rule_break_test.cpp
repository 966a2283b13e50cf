// The rules a board breaks, each located: every break on a board, the
// first the checker meets, and boards of any side the reader takes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "boards.h"
#include "zerone/rule_break.h"

namespace {

using namespace zerone;

// Every break on a board, once each, in line order, beside the first one
// that FindRuleBreak reports.
TEST(FindRuleBreaks, EveryBreakOnceWithItsCells) {
  // Row 0 holds a run of four 1s (and too many); column 3 holds three 0s;
  // rows 4 and 5 are complete and equal.
  const Zerone board = FromString(
      "1111.."
      "...0.."
      "...0.."
      "...0.."
      "010110"
      "010110");
  const std::vector<RuleBreak> found = FindRuleBreaks(board);
  std::vector<std::string> described;
  for (const RuleBreak& broken : found) described.push_back(DescribeBreak(broken));
  const std::vector<std::string> want = {
      "Row 0 holds three 1s in a row: [0,0], [0,1], [0,2] and [0,3].",
      "Row 0 holds more than half its cells of 1: [0,0], [0,1], [0,2] and [0,3].",
      "Column 3 holds three 0s in a row: [1,3], [2,3] and [3,3].",
      "Row 5 repeats row 4.",
  };
  EXPECT_EQ(described, want);
  ASSERT_EQ(found.size(), want.size());
  EXPECT_EQ(found[3].cells.size(), 6u);
  EXPECT_EQ(found[3].other, 4);
  EXPECT_EQ(FindRuleBreak(board)->rule, found[0].rule);
  EXPECT_TRUE(FindRuleBreaks(FromString("0011010111001010")).empty());
}

// Above 64 cells a line takes several words of line bits: a run across a
// word's edge, counts over words, and equal lines are still found. A grid
// of 1s breaks every line (with no run of 1s hidden).
TEST(FindRuleBreaks, BoardsWiderThanOneWord) {
  const Zerone ones = FromString(std::string(66 * 66, '1'));
  const std::vector<RuleBreak> found = FindRuleBreaks(ones);
  // Per line: one run, too many 1s; from the second line of each
  // direction on, a repeat of line 0.
  EXPECT_EQ(found.size(), 2u * (2 * 66 + 65));
  EXPECT_EQ(found[0].cells.size(), 66u);

  Zerone board = New(130);
  for (const int k : {62, 63, 64, 65}) board.Board[5][k] = {true, 0};
  const std::vector<RuleBreak> run = FindRuleBreaks(board);
  ASSERT_EQ(run.size(), 1u);
  EXPECT_EQ(DescribeBreak(run[0]), "Row 5 holds three 0s in a row: [5,62], [5,63], [5,64] and [5,65].");
}

// On random boards of every kind of side, the breaks are none exactly when
// the checker passes the board, and the first is the rule and line that the
// checker reports first.
TEST(FindRuleBreaks, AgreesWithTheChecker) {
  std::mt19937 rng(46);
  for (const int side : {4, 6, 10, 64, 66, 70}) {
    for (int trial = 0; trial < 200; ++trial) {
      const Zerone board = RandomBoard(rng, side, trial % 2 ? 0.3 : 0.9);
      const std::vector<RuleBreak> all = FindRuleBreaks(board);
      const std::optional<RuleBreak> first = FindRuleBreak(board);
      ASSERT_EQ(all.empty(), !first.has_value()) << board.ToString();
      if (!first) continue;
      const auto same = [&](const RuleBreak& b) {
        return b.rule == first->rule && b.inRow == first->inRow && b.index == first->index;
      };
      ASSERT_TRUE(std::any_of(all.begin(), all.end(), same)) << board.ToString();
    }
  }
}

}  // namespace
