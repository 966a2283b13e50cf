// Board reduction: one random greedy pass that empties every digit whose
// absence keeps the solution unique.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "zerone/grid_count.h"
#include "zerone/log.h"
#include "zerone/base/random.h"
#include "zerone/settings.h"
#include "zerone/solve/solution_sample.h"
#include "zerone/solve/solution_questions.h"
#include "zerone/zerone.h"

namespace zerone {
namespace {

// Whether the board, in which `cell` was just emptied, still has exactly one
// solution. `knownUnique` says the board had exactly one before; then every
// other solution must hold the other digit in that cell, so the question is
// whether the board with that digit has any solution. The learning search
// answers it, keeping what it learns for the pass's next questions
// (`questions`, one for the pass). A time-out leaves the question open, so
// the digit stays.
bool staysUnique(const Zerone& board, const Cell& cell, bool simple, bool knownUnique, Duration timeout,
                 SolutionQuestions& questions) {
  Zerone trial = board.Clone();
  if (simple) {
    auto [complete, err] = trial.TrySolveTrivial();
    return !err && complete;
  }
  if (knownUnique) return questions.StaysUnique(board, static_cast<int>(&cell - board.Board.data()), cell.Value, timeout);
  auto [count, err] = questions.Count(trial, 2, timeout);
  return !err && count == 1;
}

}  // namespace

std::pair<std::optional<Zerone>, Error> Zerone::ReduceBoard(bool simple, const std::string& label,
                                                            Duration buildBoardTimeout, Duration reduceBoardTimeout) {
  const char* tag = label.c_str();
  if (Verbosity > 0) Logf("[%s]ReduceBoard: Checking for all grid solutions...", tag);
  // Only the number of solutions and one of them sampled at random are
  // needed, so the search keeps no list.
  const SampledCount found = CountAndSample(Clone(), buildBoardTimeout);
  const Uint128 count = found.count;
  const std::string counted = DecimalString(count);
  const bool timedOut = IsTimeout(found.err);
  if (timedOut) {
    if (Verbosity > 0) Logf("[%s]ReduceBoard: There was a timeout (%s resolution(s) found).", tag, counted.c_str());
    if (count == 0) return {std::nullopt, found.err};
    if (Verbosity > 0) Logf("[%s]ReduceBoard: Going on anyway...", tag);
  }
  if (Verbosity > 0) Logf("[%s]ReduceBoard: %s solution(s) found.", tag, counted.c_str());
  if (count == 0) return {std::nullopt, found.err};

  Zerone working = *this;
  if (count > 1) {
    working = *found.sample;
    if (Verbosity > 0) {
      Logf("[%s]ReduceBoard: Warning: there are %s solutions.", tag, counted.c_str());
      Logf("[%s]ReduceBoard: Picking one randomly.", tag);
    }
  }
  if (Verbosity > 1) {
    working.DumpBoard();
    std::fputs("\n", stdout);
  }
  // After a complete first search the working board has exactly one solution,
  // and so has a picked grid, however the search ended; every digit that
  // stays out keeps it so. Only a time-out with one solution found leaves
  // the given board, whose other solutions are unknown.
  const bool knownUnique = !timedOut || count > 1;

  if (Verbosity > 0) Logf("[%s]ReduceBoard: Grid reduction...", tag);
  std::vector<Cell*> candidates;
  candidates.reserve(static_cast<size_t>(Size) * Size);
  for (int i = 0; i < Size; ++i)
    for (int j = 0; j < Size; ++j)
      if (working.Board[i][j].Defined) candidates.push_back(&working.Board[i][j]);
  const int n = static_cast<int>(candidates.size());
  int kept = 0, lastPercentage = 0;
  SolutionQuestions questions;
  if (Verbosity > 0) Logf("[%s]ReduceBoard: %d%%", tag, 0);

  for (int r = n; r > 0; --r) {
    const int i = RandomInt(r);
    Cell& cell = *candidates[i];
    cell.Defined = false;
    if (!staysUnique(working, cell, simple, knownUnique, reduceBoardTimeout, questions)) {
      if (Verbosity > 1) Logf("[%s]ReduceBoard: Backing out", tag);
      cell.Defined = true;
      ++kept;
    }
    candidates.erase(candidates.begin() + i);
    if (Verbosity > 0) {
      const int percentage = static_cast<int>(100LL * (n - r) / n);
      if (percentage > lastPercentage) {
        Logf("[%s]ReduceBoard: %d%%", tag, percentage);
        lastPercentage = percentage;
      }
    }
  }
  if (Verbosity > 0) Logf("[%s]ReduceBoard: I have left %d digits.", tag, kept);
  return {working, nullptr};
}

}  // namespace zerone
