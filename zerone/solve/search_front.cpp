// The search calls: the traced search when its steps are to be logged
// (Verbosity 2 and above) or the side is beyond the engine's, the engine
// otherwise. Both give the same outcomes.
#include "zerone/solve/search_front.h"

#include <vector>

#include "zerone/engine/engine.h"
#include "zerone/solve/engine_front.h"
#include "zerone/settings.h"
#include "zerone/solutions.h"
#include "zerone/traced/traced_search.h"
#include "zerone/zerone.h"

namespace zerone {

bool EngineServes(const Zerone& board) { return Verbosity <= 1 && board.Size >= 2 && board.Size <= kMaxSide; }

std::pair<std::optional<Zerone>, Error> Search(Zerone board, SolutionList* all, Duration timeout,
                                               std::size_t bytesPerSolution) {
  if (!EngineServes(board)) return TracedSearch(board, all, timeout);
  return EngineSearch(board, all, timeout, bytesPerSolution);
}

namespace {

// What a solution handed back as a board costs: its cells, their shared
// block's header, and the handle, besides the packed grid while collecting.
std::size_t bytesAsBoard(int side) {
  return SolutionList::BytesPerGrid(side) + static_cast<std::size_t>(side) * side + 32 + sizeof(Zerone);
}

}  // namespace

std::pair<std::optional<Zerone>, Error> Zerone::TrySolveRecurse(std::vector<Zerone>* allSolutions,
                                                                Duration timeout) {
  if (!allSolutions) return Search(*this, nullptr, timeout, 0);
  SolutionList found;
  auto [single, err] = Search(*this, &found, timeout, bytesAsBoard(Size));
  allSolutions->reserve(allSolutions->size() + found.size());
  for (std::size_t i = 0; i < found.size(); ++i) allSolutions->push_back(found.Board(i));
  if (err) return {single, err};
  if (!allSolutions->empty()) return {allSolutions->front(), nullptr};
  return {single, nullptr};
}

Error Zerone::CollectSolutions(SolutionList& solutions, Duration timeout) {
  return Search(*this, &solutions, timeout, SolutionList::BytesPerGrid(Size)).second;
}

}  // namespace zerone
