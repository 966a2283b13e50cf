// The digits the techniques derive, without the order a person would take:
// for questions that need only the outcome, as building a puzzle does.
// Internal to the library.
#pragma once

#include <optional>

#include "zerone/grade.h"
#include "zerone/rules/line_board.h"
#include "zerone/grade/ladder.h"

namespace zerone::grade {

enum class Closed { Stuck, Complete, Reached, Broken };

// Sets every digit that the techniques up to `hardest` derive on the board.
// Each technique is sound and monotone (a digit more never takes a
// deduction away), so the order does not matter: lines are closed all at
// once from a queue, and the ladder is asked only where they stall, for a
// distinct-lines step or a trial. Stops early, Reached, once every goal
// holds a digit (a sign's two cells, or one cell). A contradiction shows
// where the ladder is asked (Distinct and above), as Broken.
struct Goals {
  std::optional<Position> first, second;
};
Closed Close(LineBoard& board, Technique hardest, Goals goals = {}, TrialMemo* memo = nullptr);

}  // namespace zerone::grade
