// Hints for a board in progress: mistakes first, then the solver's next step.
#include "zerone/grade.h"
#include "zerone/grade/ladder.h"
#include "zerone/search.h"

namespace zerone {

// The names follow the order of HintKind's values.
const char* HintKindName(HintKind kind) {
  static constexpr const char* kNames[] = {"mistake", "step", "solved", "no-solution", "several-solutions", "broken"};
  return kNames[static_cast<int>(kind)];
}

// Judges the puzzle before the person's board: without exactly one solution there is nothing to
// compare with, so it returns early. After that come mistakes, a full board, the ladder's step and
// last a cell from the solution.
std::pair<std::optional<Hint>, Error> NextHint(const Board& puzzle, const Board& progress) {
  if (puzzle.width() != progress.width() || puzzle.height() != progress.height())
    return {std::nullopt, NewError("the puzzle and the board differ in size")};
  if (puzzle.width() > kMaxSide || puzzle.height() > kMaxSide) return {std::nullopt, NewError("hints take sides up to 64")};
  auto [count, err] = CountSolutions(puzzle, 2, 0);
  if (err) return {std::nullopt, err};
  if (count == 0) {
    std::optional<RuleBreak> broken = FindRuleBreak(puzzle);
    // Braced members are evaluated from left to right, so broken is tested for the kind before it
    // is moved from.
    return {Hint{broken ? HintKind::Broken : HintKind::NoSolution, {}, std::nullopt, std::move(broken)}, nullptr};
  }
  if (count > 1) return {Hint{HintKind::SeveralSolutions, {}, std::nullopt, std::nullopt}, nullptr};
  auto [solution, solveErr] = Solve(puzzle, 0);
  if (solveErr) return {std::nullopt, solveErr};

  // The person's digits over the puzzle's givens.
  Board board = puzzle;
  Hint hint{HintKind::Step, {}, std::nullopt, std::nullopt};
  for (int row = 0; row < board.height(); ++row)
    for (int column = 0; column < board.width(); ++column) {
      if (const int filled = progress.at({row, column}); filled >= 0) board.set({row, column}, filled);
      // The solution is the only one, so a digit that differs from it is wrong even if it breaks
      // no rule yet. Empty cells read below 0 and are passed over.
      if (const int digit = board.at({row, column}); digit >= 0 && digit != solution->at({row, column}))
        hint.mistakes.push_back({row, column});
    }
  if (!hint.mistakes.empty()) {
    hint.kind = HintKind::Mistake;
    // With the rule the person's digits break, if they break one.
    hint.broken = FindRuleBreak(board);
  } else if (board.emptyCells() == 0) {
    // No cell is empty and none differs from the solution, so the board is the solution.
    hint.kind = HintKind::Solved;
  } else if (!(hint.step = grade::Ladder(LineBoard(board), Technique::Trial).next())) {
    // Beyond the ladder: the first empty cell, from the solution.
    for (int row = 0; row < board.height() && !hint.step; ++row)
      for (int column = 0; column < board.width() && !hint.step; ++column)
        if (board.at({row, column}) < 0)
          hint.step = Step{Technique::Guess,        {row, column}, solution->at({row, column}), {}, 0, {}, {}, {},
                           std::nullopt, std::nullopt};
  }
  return {hint, nullptr};
}

// Checks the side before converting, so an oversized board is refused without building a Board
// from it.
std::pair<std::optional<Hint>, Error> NextHint(const Zerone& puzzle, const Zerone& progress) {
  if (puzzle.Size != progress.Size) return {std::nullopt, NewError("the puzzle and the board differ in size")};
  if (puzzle.Size > kMaxSide) return {std::nullopt, NewError("hints take sides up to 64")};
  return NextHint(BoardOf(puzzle), BoardOf(progress));
}

}  // namespace zerone
