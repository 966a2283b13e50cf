// The search calls: the traced search when its steps are to be logged
// (Verbosity 2 and above) or the side is beyond the engine's, the engine
// otherwise. Both give the same outcomes.
#include <vector>

#include "zerone/engine/engine.h"
#include "zerone/engine/search.h"
#include "zerone/base/random.h"
#include "zerone/settings.h"
#include "zerone/solve/solution_pick.h"
#include "zerone/solve/solution_questions.h"
#include "zerone/solutions.h"
#include "zerone/traced/traced_search.h"
#include "zerone/zerone.h"

namespace zerone {
namespace {

// The engine serves when no trace is asked for and the side suits it.
bool engineFits(const Zerone& board) {
  return Verbosity <= 1 && board.Size >= 2 && board.Size <= engine::kMaxSide;
}

std::pair<std::optional<Zerone>, Error> search(Zerone board, SolutionList* all, Duration timeout,
                                               std::size_t bytesPerSolution) {
  if (!engineFits(board)) return TracedSearch(board, all, timeout);
  return engine::search(board, all, timeout, bytesPerSolution);
}

// What a solution handed back as a board costs: its cells, their shared
// block's header, and the handle, besides the packed grid while collecting.
std::size_t bytesAsBoard(int side) {
  return SolutionList::BytesPerGrid(side) + static_cast<std::size_t>(side) * side + 32 + sizeof(Zerone);
}

}  // namespace

std::pair<std::optional<Zerone>, Error> Zerone::TrySolveRecurse(std::vector<Zerone>* allSolutions,
                                                                Duration timeout) {
  if (!allSolutions) return search(*this, nullptr, timeout, 0);
  SolutionList found;
  auto [single, err] = search(*this, &found, timeout, bytesAsBoard(Size));
  allSolutions->reserve(allSolutions->size() + found.size());
  for (std::size_t i = 0; i < found.size(); ++i) allSolutions->push_back(found.Board(i));
  if (err) return {single, err};
  if (!allSolutions->empty()) return {allSolutions->front(), nullptr};
  return {single, nullptr};
}

Error Zerone::CollectSolutions(SolutionList& solutions, Duration timeout) {
  return search(*this, &solutions, timeout, SolutionList::BytesPerGrid(Size)).second;
}

std::pair<std::int64_t, Error> SolutionQuestions::Count(const Zerone& board, std::int64_t cap, Duration timeout) {
  if (cap <= 0) return {0, nullptr};
  if (engineFits(board)) return engine_.countSolutions(board, cap, timeout);
  SolutionList found;
  auto [unused, err] = TracedSearch(board.Clone(), &found, timeout);
  const auto count = std::min(static_cast<std::int64_t>(found.size()), cap);
  return {count, IsTimeout(err) ? err : nullptr};
}

std::pair<bool, Error> SolutionQuestions::Exists(const Zerone& board, Duration timeout) {
  if (engineFits(board)) {
    auto [count, err] = engine_.countSolutions(board, 1, timeout);
    return {count > 0, err};
  }
  auto [solution, err] = TracedSearch(board.Clone(), nullptr, timeout);
  return {solution.has_value(), IsTimeout(err) ? err : nullptr};
}

std::pair<std::int64_t, Error> Zerone::CountSolutions(std::int64_t cap, Duration timeout) const {
  return SolutionQuestions().Count(*this, cap, timeout);
}

std::pair<bool, Error> Zerone::HasSolution(Duration timeout) const { return SolutionQuestions().Exists(*this, timeout); }

SolutionPick CountAndPick(Zerone board, Duration timeout) {
  if (engineFits(board)) return engine::countAndPick(board, timeout);
  SolutionList found;
  auto [unused, err] = TracedSearch(board, &found, timeout);
  SolutionPick result{found.size(), std::nullopt, err};
  if (!found.empty()) result.pick = found.Board(static_cast<std::size_t>(RandomInt64(static_cast<std::int64_t>(found.size()))));
  return result;
}

}  // namespace zerone
