/*
 * Answers how many solutions a board has, whether one exists, and whether a digit can be removed
 * without losing uniqueness. The uniqueness test rests on the existence test, which on the engine
 * is a count capped at 1.
 */
#include "zerone/solve/solution_questions.h"

#include <algorithm>

#include "zerone/search.h"
#include "zerone/solutions.h"
#include "zerone/solve/engine_front.h"
#include "zerone/solve/search_front.h"
#include "zerone/traced/traced_search.h"

namespace zerone {

std::pair<std::int64_t, Error> SolutionQuestions::Count(const Zerone& board, std::int64_t cap, Duration timeout) {
  if (cap <= 0) return {0, nullptr};
  if (EngineServes(board)) {
    auto [count, reason] = engine_.countSolutions(board, cap, timeout);
    return {count, StopError(reason)};
  }
  SolutionList found;
  auto [unused, err] = TracedSearch(board.Clone(), &found, timeout);
  // The traced search knows no cap, so it is applied afterwards: 10 found with cap 2 gives 2.
  const auto count = std::min(static_cast<std::int64_t>(found.size()), cap);
  // Errors other than a time-out only say that no solution exists, which the count already tells.
  return {count, IsTimeout(err) ? err : nullptr};
}

std::pair<bool, Error> SolutionQuestions::Exists(const Zerone& board, Duration timeout) {
  if (EngineServes(board)) {
    auto [count, reason] = engine_.countSolutions(board, 1, timeout);
    return {count > 0, StopError(reason)};
  }
  auto [solution, err] = TracedSearch(board.Clone(), nullptr, timeout);
  return {solution.has_value(), IsTimeout(err) ? err : nullptr};
}

std::pair<std::int64_t, Error> Zerone::CountSolutions(std::int64_t cap, Duration timeout) const {
  return SolutionQuestions().Count(*this, cap, timeout);
}

std::pair<bool, Error> Zerone::HasSolution(Duration timeout) const { return SolutionQuestions().Exists(*this, timeout); }

bool SolutionQuestions::StaysUnique(const Zerone& board, int k, int digit, Duration timeout) {
  // A clone keeps the trial digit out of the caller's board.
  Zerone other = board.Clone();
  other.Board.data()[k] = {true, static_cast<std::int8_t>(1 - digit)};
  auto [found, err] = Exists(other, timeout);
  return !err && !found;
}

bool SolutionQuestions::StaysUnique(const Board& board, Position cell, int digit) {
  // Row 2, column 3 at width 6 becomes cell 15 in reading order.
  if (std::optional<Zerone> square = ZeroneOf(board))
    return StaysUnique(*square, cell.row * board.width() + cell.column, digit, 0);
  Board other = board;
  other.set(cell, 1 - digit);
  return CountSolutions(other, 1, 0).first == 0;
}

}  // namespace zerone
