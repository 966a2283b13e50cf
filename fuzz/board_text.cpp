// Any text as a board: reading it, checking it, deducing on it, and on small
// boards the engine against the traced search: the same solutions, the same
// one solution, the same error text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "zerone/solve/engine_answers.h"
#include "zerone/solve/engine_front.h"
#include "zerone/solutions.h"
#include "zerone/traced/traced_search.h"
#include "zerone/zerone.h"

namespace {

using namespace zerone;

// The traced search, which runs beside the engine, lists every solution one
// step at a time: boards up to side 6 with at most this many empty cells keep
// it quick enough for fuzzing (the empty 6x6 board has 4140 solutions; the
// tests compare such boards).
constexpr int kComparedSide = 6;
constexpr std::size_t kComparedEmptyCells = 24;

void check(bool holds) {
  if (!holds) std::abort();
}

std::set<std::string> stringsOf(const SolutionList& list) {
  std::set<std::string> out;
  for (size_t i = 0; i < list.size(); ++i) out.insert(list.String(i));
  return out;
}

void compareSearches(const Zerone& board) {
  {
    SolutionList traced, engine;
    const Error tracedErr = TracedSearch(board.Clone(), &traced, 0).second;
    const Error engineErr = EngineSearch(board.Clone(), &engine, 0, SolutionList::BytesPerGrid(board.Size)).second;
    check(stringsOf(traced) == stringsOf(engine) && traced.size() == engine.size());
    check(ErrorText(tracedErr) == ErrorText(engineErr));
  }
  auto [tracedSolution, tracedErr] = TracedSearch(board.Clone(), nullptr, 0);
  auto [engineSolution, engineErr] = EngineSearch(board.Clone(), nullptr, 0, 0);
  check(tracedSolution.has_value() == engineSolution.has_value());
  if (tracedSolution) {
    check(tracedSolution->ToString() == engineSolution->ToString());
    check(engineSolution->Validate().first);
  }
  check(ErrorText(tracedErr) == ErrorText(engineErr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto [board, err] = NewFromString(text);
  if (err) {
    const std::string message = err->Error();
    check(!board && (message == "bad string length" || message == "invalid char in string"));
    return 0;
  }
  check(board && board->Size * board->Size == static_cast<int>(text.size()));
  check(board->ToString().size() == text.size());

  const auto [complete, invalid] = board->Validate();
  check(!(complete && invalid));

  Zerone deduced = board->Clone();
  const auto [solved, broken] = deduced.TrySolveTrivial();
  const auto [deducedComplete, deducedInvalid] = deduced.Validate();
  check(solved == deducedComplete && (broken != nullptr) == (deducedInvalid != nullptr));
  // Deduction only fills cells: what was given stays.
  const std::string before = board->ToString(), after = deduced.ToString();
  for (size_t k = 0; k < before.size(); ++k) check(before[k] == '.' || before[k] == after[k]);

  const auto empty = static_cast<std::size_t>(std::count(before.begin(), before.end(), '.'));
  if (board->Size <= kComparedSide && empty <= kComparedEmptyCells) compareSearches(*board);
  return 0;
}
