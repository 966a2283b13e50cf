/*
 * Counts solutions and samples one, on the engine or from the traced search's full list, whose
 * memory grows with the number found.
 */
#include "zerone/solve/solution_sample.h"

#include "zerone/base/random.h"
#include "zerone/solve/engine_front.h"
#include "zerone/solutions.h"
#include "zerone/solve/search_front.h"
#include "zerone/traced/traced_search.h"

namespace zerone {

SampledCount CountAndSample(Zerone board, Duration timeout) {
  if (EngineServes(board)) return EngineCountAndSample(board, timeout);
  SolutionList found;
  auto [unused, err] = TracedSearch(board, &found, timeout);
  SampledCount result{found.size(), std::nullopt, err};
  // With an empty list the sample stays unset, and no index is drawn.
  if (!found.empty()) result.sample = found.Board(static_cast<std::size_t>(RandomInt64(static_cast<std::int64_t>(found.size()))));
  return result;
}

}  // namespace zerone
