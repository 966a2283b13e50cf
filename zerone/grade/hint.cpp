// Hints for a board in progress: mistakes first, then the solver's next step.
#include "zerone/grade.h"
#include "zerone/grade/ladder.h"

namespace zerone {

const char* HintKindName(HintKind kind) {
  static constexpr const char* kNames[] = {"mistake", "step", "solved", "no-solution", "several-solutions", "broken"};
  return kNames[static_cast<int>(kind)];
}

std::pair<std::optional<Hint>, Error> NextHint(const Zerone& puzzle, const Zerone& progress) {
  if (puzzle.Size != progress.Size) return {std::nullopt, NewError("the puzzle and the board differ in size")};
  if (puzzle.Size > kMaxSide) return {std::nullopt, NewError("hints take sides up to 64")};
  auto [count, err] = puzzle.CountSolutions(2, 0);
  if (err) return {std::nullopt, err};
  if (count == 0) {
    std::optional<RuleBreak> broken = FindRuleBreak(puzzle);
    return {Hint{broken ? HintKind::Broken : HintKind::NoSolution, {}, std::nullopt, std::move(broken)}, nullptr};
  }
  if (count > 1) return {Hint{HintKind::SeveralSolutions, {}, std::nullopt, std::nullopt}, nullptr};
  auto [solution, solveErr] = puzzle.Clone().TrySolveRecurse(nullptr, 0);
  if (solveErr) return {std::nullopt, solveErr};

  // The person's digits over the puzzle's givens.
  Zerone board = puzzle.Clone();
  Hint hint{HintKind::Step, {}, std::nullopt, std::nullopt};
  bool complete = true;
  for (int row = 0; row < board.Size; ++row)
    for (int column = 0; column < board.Size; ++column) {
      Cell& cell = board.Board[row][column];
      if (const Cell& filled = progress.Board[row][column]; filled.Defined) cell = filled;
      complete &= cell.Defined;
      if (cell.Defined && cell.Value != solution->Board[row][column].Value) hint.mistakes.push_back({row, column});
    }
  if (!hint.mistakes.empty()) {
    hint.kind = HintKind::Mistake;
    // With the rule the person's digits break, if they break one.
    hint.broken = FindRuleBreak(board);
  }
  else if (complete) hint.kind = HintKind::Solved;
  else if (!(hint.step = grade::Ladder(grade::HumanBoard(board), Technique::Trial).next())) {
    // Beyond the ladder: the first empty cell, from the solution.
    for (int row = 0; row < board.Size && !hint.step; ++row)
      for (int column = 0; column < board.Size && !hint.step; ++column)
        if (!board.Board[row][column].Defined)
          hint.step = Step{Technique::Guess, {row, column}, solution->Board[row][column].Value, {}, 0, {}, {}, {}, std::nullopt, std::nullopt};
  }
  return {hint, nullptr};
}

}  // namespace zerone
