/*
 * Counts a board's solutions and picks one, through the engine where it serves, otherwise by
 * listing them all with the traced search.
 */
#include "zerone/solve/solution_pick.h"

#include "zerone/solve/engine_front.h"
#include "zerone/solutions.h"
#include "zerone/solve/search_front.h"
#include "zerone/traced/traced_search.h"

namespace zerone {

SolutionPick CountAndPick(Zerone board, Duration timeout) {
  if (EngineServes(board)) return EngineCountAndPick(board, timeout);
  SolutionList found;
  auto [unused, err] = TracedSearch(board, &found, timeout);
  SolutionPick result{found.size(), std::nullopt, err};
  // After a time-out the draw covers only the solutions found so far.
  if (!found.empty()) result.pick = found.Board(static_cast<std::size_t>(RandomInt64(static_cast<std::int64_t>(found.size()))));
  return result;
}

}  // namespace zerone
