// Propagation: clauses by two watched literals, then the line rules on every
// line touched since it was last looked at, until nothing more follows. A
// digit forced by the line rules alone is explained later, on demand
// (explain.cpp); one forced only because its line would copy a complete
// line is explained at once, as that is rare.
#include <bit>

#include "zerone/engine/learn/learner.h"
#include "zerone/engine/line_logic.h"
#include "zerone/line.h"

namespace zerone::engine::learn {

bool Learner::propagate() {
  for (;;) {
    if (!propagateClauses()) return false;
    if ((dirty_[0] | dirty_[1]) == 0) return true;
    const int direction = dirty_[0] ? 0 : 1;
    if (!processLine(direction, std::countr_zero(dirty_[direction]))) {
      dirty_[0] = dirty_[1] = 0;
      return false;
    }
  }
}

bool Learner::propagateClauses() {
  while (propagated_ < trail_.size()) {
    const Lit p = trail_[propagated_++];
    const Lit falseLit = p ^ 1;
    std::vector<Watch>& watches = watches_[p];
    std::size_t keep = 0, w = 0;
    while (w < watches.size()) {
      const Watch watch = watches[w++];
      if (isTrue(watch.blocker)) {
        watches[keep++] = watch;
        continue;
      }
      Lit* lits = literals(watch.clause);
      if (lits[0] == falseLit) std::swap(lits[0], lits[1]);
      const Watch kept{watch.clause, lits[0]};
      if (lits[0] != watch.blocker && isTrue(lits[0])) {
        watches[keep++] = kept;
        continue;
      }
      // Watch a literal that is not false instead, if there is one.
      const int size = clauseSize(watch.clause);
      int k = 2;
      while (k < size && isFalse(lits[k])) ++k;
      if (k < size) {
        std::swap(lits[1], lits[k]);
        watches_[lits[1] ^ 1].push_back(kept);
        continue;
      }
      watches[keep++] = kept;
      if (isFalse(lits[0])) {
        conflict_.assign(lits, lits + size);
        while (w < watches.size()) watches[keep++] = watches[w++];
        watches.resize(keep);
        return false;
      }
      assign(lits[0], watch.clause);
    }
    watches.resize(keep);
  }
  return true;
}

bool Learner::processLine(int direction, int index) {
  const std::uint64_t self = std::uint64_t{1} << index;
  const Line line = lines_[direction][index];
  const LineOptions plain = lineOptions(line.zeros, line.ones, n_);
  if (plain.impossible()) {
    lineConflict(direction, index);
    return false;
  }
  LineOptions options = plain;
  int taken[kMaxCopyableLines];
  int takenCount = 0;
  if (fewEmpty_[direction] & self) {
    takenCount = copyableLines(direction, index, taken);
    if (takenCount > 0) {
      std::uint64_t models[kMaxCopyableLines];
      for (int t = 0; t < takenCount; ++t) models[t] = lines_[direction][taken[t]].ones;
      options = distinctLineOptions(line.zeros, line.ones, n_, models, takenCount);
    }
  }
  const std::uint64_t defined = line.zeros | line.ones;
  if (options.impossible()) {
    // Every completion the line rules allow copies a complete line.
    conflict_.clear();
    addLineCells(conflict_, direction, index, defined);
    for (int t = 0; t < takenCount; ++t) addLineCells(conflict_, direction, taken[t], full_);
    return false;
  }
  const std::uint64_t empty = full_ & ~defined;
  for (int digit = 0; digit < 2; ++digit) {
    const std::uint64_t other = digit ? options.canZero : options.canOne;
    const std::uint64_t plainOther = digit ? plain.canZero : plain.canOne;
    for (std::uint64_t forced = empty & ~other; forced; forced &= forced - 1) {
      const int k = std::countr_zero(forced);
      const int var = cellAt(direction, index, k);
      if (plainOther >> k & 1) {
        // Only distinctness forces it: the line's digits and the lines it would copy.
        Lit* reason = slot(var);
        std::vector<Lit> cells;
        addLineCells(cells, direction, index, defined);
        for (int t = 0; t < takenCount; ++t) addLineCells(cells, direction, taken[t], full_);
        reason[0] = litOf(var, digit);
        std::copy(cells.begin(), cells.end(), reason + 1);
        slotSize_[var] = static_cast<std::uint8_t>(cells.size() + 1);
        assign(litOf(var, digit), kSlotReason);
      } else {
        assign(litOf(var, digit), kLineReason, direction);
      }
    }
  }
  // What the options force leaves them as they are: the line is done.
  dirty_[direction] &= ~self;
  return !(complete_[direction] & self) || completed(direction, index);
}

// The line has just been completed: it must differ from the other complete
// lines, and lines with few empty cells that agree with it must look again.
bool Learner::completed(int direction, int index) {
  const auto& lines = lines_[direction];
  const std::uint64_t ones = lines[index].ones;
  for (std::uint64_t others = complete_[direction] & ~(std::uint64_t{1} << index); others; others &= others - 1) {
    const int other = std::countr_zero(others);
    if (lines[other].ones != ones) continue;
    conflict_.clear();
    addLineCells(conflict_, direction, index, full_);
    addLineCells(conflict_, direction, other, full_);
    return false;
  }
  for (std::uint64_t few = fewEmpty_[direction]; few; few &= few - 1) {
    const int other = std::countr_zero(few);
    const Line& line = lines[other];
    if (((ones ^ line.ones) & (line.zeros | line.ones)) == 0) dirty_[direction] |= std::uint64_t{1} << other;
  }
  return true;
}

}  // namespace zerone::engine::learn
