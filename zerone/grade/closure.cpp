/*
 * Fills in the digits that line deductions force, working from a queue of rows and columns held as
 * two bit masks. A line leaves the queue when it is read and returns when a digit lands in it, so
 * the loop runs until no line has news. The ladder is then asked for one step, which refills the
 * queue.
 */
#include "zerone/grade/closure.h"

#include "zerone/grade/techniques.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace zerone::grade {
namespace {

// The next line to close: the first goal's own lines first, since most
// digits follow from them at once.
LineId nextLine(const std::array<std::uint64_t, 2>& queued, std::optional<Position> goal) {
  if (goal && queued[0] >> goal->row & 1) return {Direction::Row, goal->row};
  if (goal && queued[1] >> goal->column & 1) return {Direction::Column, goal->column};
  if (queued[0]) return {Direction::Row, std::countr_zero(queued[0])};
  // Needs a non-empty queue: with both masks 0 this would give index 64.
  return {Direction::Column, std::countr_zero(queued[1])};
}

}  // namespace

Closed Close(LineBoard& board, Technique hardest, Goals goals, TrialMemo* memo) {
  // Distinct and trial steps are left to the ladder, so the line pass is capped at Line.
  const Technique inLine = Easier(hardest, Technique::Line);
  const std::optional<Position> goal = goals.first;
  // Lines to close, by direction.
  std::array<std::uint64_t, 2> queued{FullMask(board.count(Direction::Row)), FullMask(board.count(Direction::Column))};
  const auto set = [&](Position cell, int digit) {
    board.set(cell, digit);
    queued[0] |= std::uint64_t{1} << cell.row;
    queued[1] |= std::uint64_t{1} << cell.column;
  };
  const auto reached = [&] {
    return goal && board.at(*goal) >= 0 && (!goals.second || board.at(*goals.second) >= 0);
  };
  for (;;) {
    while (queued[0] | queued[1]) {
      const LineId line = nextLine(queued, goal);
      // Cleared before the digits are set, so that a digit placed in this line queues it again.
      queued[IndexOf(line.direction)] &= ~(std::uint64_t{1} << line.index);
      const std::array<std::uint64_t, 2> forced = LineForced(board, line, inLine);
      for (int digit : {0, 1})
        for (std::uint64_t rest = forced[digit]; rest; rest &= rest - 1)
          set(CellOf(line, std::countr_zero(rest)), digit);
      if (reached()) return Closed::Reached;
    }
    if (!Allows(hardest, Technique::Distinct)) break;
    Ladder stalled(board, hardest, false);
    stalled.useMemo(memo);
    const std::optional<Step> step = stalled.next();
    if (stalled.broken()) return Closed::Broken;
    if (!step) break;
    set(step->cell, step->digit);
    if (reached()) return Closed::Reached;
  }
  return board.emptyCells() == 0 ? Closed::Complete : Closed::Stuck;
}

}  // namespace zerone::grade
