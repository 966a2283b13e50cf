// The rules a board can break, and each break located for people: the one
// model of a rule break, under the checker's messages, the grader, hints
// and every front end's answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "zerone/position.h"
#include "zerone/board.h"
#include "zerone/zerone.h"

namespace zerone {

// The values are the checker's validationError::ErrorType kinds
// (ErrorDuplicate, ErrorTooMany, ErrorThreeSame); a broken sign is met on
// boards with signs alone.
enum class Rule { EqualLines = 1, TooMany = 2, ThreeInARow = 3, Sign = 4 };

// "three-in-a-row", "too-many", "equal-lines", "sign".
const char* RuleName(Rule rule);

// A rule a board breaks, and where.
struct RuleBreak {
  using Rule = zerone::Rule;    // the same enumeration, by the name programs once used
  Rule rule;
  bool inRow;                   // the line is a row, or a column
  int index;                    // the line
  int other = -1;               // EqualLines: the earlier line it repeats
  int digit = 0;                // ThreeInARow, TooMany: the digit
  std::vector<Position> cells;  // the cells that show it (Sign: the two it joins)
  SignKind sign = SignKind::Equal;  // Sign: the sign broken
};

// The first rule the checker finds broken, rows and columns in turn
// (row 0, column 0, row 1, ...); none when the board keeps every rule.
std::optional<RuleBreak> FindRuleBreak(const Zerone& board);

// Every rule the board breaks, rows and columns in turn as above: each run
// of three or more equal digits (its cells all), each digit that fills
// more than half a line (its cells), and each complete line that repeats
// an earlier one (the earliest; the line's cells). Empty exactly when the
// board keeps every rule, whatever its side.
std::vector<RuleBreak> FindRuleBreaks(const Zerone& board);

// The same for a board of any rule set: the lines' breaks as above (rows
// and columns in turn up to the longer side; equal lines only where lines
// must differ), then each sign whose two cells break it, in the signs'
// order. Boards of sides up to 64.
std::vector<RuleBreak> FindRuleBreaks(const Board& board);
std::optional<RuleBreak> FindRuleBreak(const Board& board);

// The break in words: "Row 0 holds three 1s in a row: [0,0], [0,1] and [0,2].",
// "[2,3] and [2,4] are joined by =, but hold 0 and 1."
std::string DescribeBreak(const RuleBreak& broken);

}  // namespace zerone
