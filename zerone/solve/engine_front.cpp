/*
 * Turns the engine's raw answers into the outcomes the traced search gives. Each entry point first
 * runs deduction on the board it is handed and stops there if a rule breaks or the board fills up;
 * only a board left open reaches the engine. The boards are passed by value, yet writes to their
 * cells reach the caller's board, so the digits written here are part of the result.
 */
#include "zerone/solve/engine_front.h"

#include "zerone/board/packed_grid.h"
#include "zerone/engine/depth_first_walk.h"
#include "zerone/log.h"
#include "zerone/settings.h"

namespace zerone {
namespace {

using engine::SearchControl;
using engine::StopReason;

// Divides by 1024 until the value is below it or TiB is reached: 1536 becomes 1.5 KiB.
std::string byteSize(std::int64_t bytes) {
  const char* units[] = {"B", "KiB", "MiB", "GiB", "TiB"};
  double value = static_cast<double>(bytes);
  int unit = 0;
  for (; value >= 1024 && unit < 4; ++unit) value /= 1024;
  return Sprintf("%.1f %s", value, units[unit]);
}

// Level 0 of the traced search without Schrödinger split, after its first
// deduction: while the first empty cell cannot hold 0 in the solution (or
// there is none), it holds 1 and deduction runs again.
std::pair<std::optional<Zerone>, Error> replayFirstLevel(Zerone board, const std::optional<PackedGrid>& solution) {
  // Each round fills at least one cell, so the loop ends in a returned solution, a full board or a
  // broken rule.
  Cell* cells = board.Board.data();
  for (;;) {
    const int cell = FirstEmptyCell(board);
    if (solution && !DigitAt(*solution, cell)) return {BoardOf(*solution, board.Size), nullptr};
    cells[cell] = {true, 1};
    auto [complete, err] = board.TrySolveTrivial();
    if (err) return {std::nullopt, err};
    if (complete) return {board, nullptr};
  }
}

// Every solution, as the traced search lists them and ends.
std::pair<std::optional<Zerone>, Error> collect(Zerone board, SolutionList& all, SearchControl& control,
                                                std::size_t bytesPerSolution) {
  SolutionList found;
  const StopReason reason = engine::collectAll(board, found, control, bytesPerSolution);
  const std::size_t count = found.size();
  // The first level's guess keeps the digit that every solution holds there.
  if (reason == StopReason::None) {
    // Only a complete list can show that all solutions agree on a digit. Three solutions that all
    // hold 1 here leave only seen[1] set, so 1 is written; if both digits occur, the cell stays
    // empty.
    const int guessed = FirstEmptyCell(board);
    bool seen[2] = {count == 0, false};
    for (std::size_t i = 0; i < count && !(seen[0] && seen[1]); ++i) seen[found.Digit(i, guessed)] = true;
    if (seen[0] != seen[1]) board.Board.data()[guessed] = {true, static_cast<std::int8_t>(seen[1])};
  }
  // The count was taken earlier because this moves the solutions out of found.
  all.Splice(std::move(found));
  if (reason == StopReason::MemoryFull)
    Logf("The list of solutions is incomplete: it holds %zu solutions, as many as the memory limit of %s allows.",
         count, byteSize(SolutionMemoryLimit.load()).c_str());
  if (count == 0) return {std::nullopt, NewError(reason == StopReason::Timeout ? "timeout" : "dead end")};
  Zerone last = all.Board(all.size() - 1);
  if (reason == StopReason::Timeout) return {last, NewError("timeout")};
  if (reason == StopReason::MemoryFull) return {last, NewError("solution memory limit reached")};
  return {last, nullptr};
}

}  // namespace

Error StopError(StopReason reason) { return reason == StopReason::Timeout ? NewError("timeout") : nullptr; }

std::pair<std::optional<Zerone>, Error> EngineSearch(Zerone board, SolutionList* all, Duration timeout,
                                                     std::size_t bytesPerSolution) {
  SearchControl control(timeout);
  auto [complete, err] = board.TrySolveTrivial();
  if (err) return {std::nullopt, err};
  if (complete) {
    if (all) all->Append(board);
    return {board, nullptr};
  }
  if (all) return collect(board, *all, control, bytesPerSolution);

  const bool anyWillDo = SchrodingerLevel > 0;
  const std::optional<PackedGrid> solution = engine::findOne(board, !anyWillDo, control);
  // Checked before the missing solution is read as a dead end, since a search cut short proves
  // nothing.
  if (control.reason() == StopReason::Timeout) return {std::nullopt, NewError("timeout")};
  if (anyWillDo) {
    if (!solution) return {std::nullopt, NewError("dead end")};
    return {BoardOf(*solution, board.Size), nullptr};
  }
  // Also called without a solution, to obtain the error that deduction ends with.
  return replayFirstLevel(board, solution);
}

SampledCount EngineCountAndSample(Zerone board, Duration timeout) {
  SearchControl control(timeout);
  auto [complete, err] = board.TrySolveTrivial();
  if (err) return {0, std::nullopt, err};
  if (complete) return {1, board, nullptr};
  SampledCount result = engine::countAndSample(board, control);
  // An error already set, such as a time-out, is kept.
  if (!result.err && result.count == 0) result.err = NewError("dead end");
  return result;
}

}  // namespace zerone
