// Propagation: clauses by two watched literals, then the line rules on every
// line touched since it was last looked at, until nothing more follows. A
// digit forced by the line rules alone is explained later, on demand
// (explain.cpp); one forced only because its line would copy a complete
// line is explained at once, as that is rare.
#include <bit>

#include "zerone/engine/learn/learner.h"
#include "zerone/rules/line_options.h"
#include "zerone/board/line_bits.h"

namespace zerone::engine::learn {

bool Learner::propagate() {
  for (;;) {
    if (!propagateClauses()) return false;
    if (lines_.settled())
      return !linesAsSet_ || (distinctAsSet(Direction::Row) && distinctAsSet(Direction::Column));
    const Direction direction = lines_.nextDirection();
    if (!processLine(direction, lines_.nextIndex(direction))) {
      lines_.markNoneDirty();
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

bool Learner::processLine(Direction direction, int index) {
  const LineVerdict verdict = lines_.examine(direction, index);
  if (verdict.plain.impossible()) {
    lineConflict(direction, index);
    return false;
  }
  const std::uint64_t defined = lines_.line(direction, index).defined();
  // The line's digits and the complete lines it would copy.
  const auto addDistinctReason = [&](std::vector<Lit>& out) {
    addLineCells(out, direction, index, defined);
    for (int t = 0; t < verdict.takenCount; ++t) addLineCells(out, direction, verdict.taken[t], lines_.full());
  };
  if (verdict.options.impossible()) {
    // Every completion the line rules allow copies a complete line.
    conflict_.clear();
    addDistinctReason(conflict_);
    return false;
  }
  const std::uint64_t empty = lines_.full() & ~defined;
  for (int digit = 0; digit < 2; ++digit) {
    const std::uint64_t other = digit ? verdict.options.canZero : verdict.options.canOne;
    const std::uint64_t plainOther = digit ? verdict.plain.canZero : verdict.plain.canOne;
    for (std::uint64_t forced = empty & ~other; forced; forced &= forced - 1) {
      const int k = std::countr_zero(forced);
      const int var = cellAt(direction, index, k);
      if (plainOther >> k & 1) {
        // Only distinctness forces it: explained at once, as that is rare.
        std::vector<Lit> cells;
        addDistinctReason(cells);
        Lit* reason = slot(var);
        reason[0] = litOf(var, digit);
        std::copy(cells.begin(), cells.end(), reason + 1);
        slotSize_[var] = static_cast<std::uint8_t>(cells.size() + 1);
        assign(litOf(var, digit), kSlotReason);
      } else {
        assign(litOf(var, digit), kLineReason, IndexOf(direction));
      }
    }
  }
  lines_.markLooked(direction, index);
  if (!lines_.isComplete(direction, index)) return true;
  const int copy = lines_.completed(direction, index);
  if (copy < 0) return true;
  conflict_.clear();
  addLineCells(conflict_, direction, index, lines_.full());
  addLineCells(conflict_, direction, copy, lines_.full());
  return false;
}

}  // namespace zerone::engine::learn
