// The learner's trail: assigning a literal sets its cell in the board's
// lines (BoardLines, as the engine's); going back to a level undoes in
// reverse order.
#include <bit>

#include "zerone/engine/learn/learner.h"
#include "zerone/engine/learn/tuning.h"
#include "zerone/board/line_bits.h"

namespace zerone::engine::learn {

Learner::Learner(int size)
    : n_(size),
      cells_(size * size),
      slotStride_(static_cast<std::size_t>(explanationLiterals(size))),
      lines_(size),
      slots_(static_cast<std::size_t>(size) * size * slotStride_),
      slotSize_(static_cast<std::size_t>(size) * size),
      levelStamp_(static_cast<std::size_t>(size) * size + 2),  // one level per cell at most, and level 0
      maxLearned_(tuning::kFirstLearnedBound),
      model_(static_cast<std::size_t>(size) * size) {
  trail_.reserve(static_cast<std::size_t>(cells_));
  domains_.resize(static_cast<std::size_t>(2 * size));
  stood_.resize(static_cast<std::size_t>(cells_));
  for (int var = 0; var < cells_; ++var) heapInsert(growVariables());
}

int Learner::growVariables() {
  const int var = static_cast<int>(value_.size());
  value_.push_back(-1);
  level_.push_back(0);
  reason_.push_back(kDecision);
  reasonColumn_.push_back(0);
  trailPosition_.push_back(0);
  phase_.push_back(0);
  activity_.push_back(0);
  heapIndex_.push_back(-1);
  seen_.push_back(0);
  watches_.resize(watches_.size() + 2);
  return var;
}

void Learner::assign(Lit lit, int reason, int reasonLine) {
  const int var = varOf(lit), digit = digitOf(lit);
  value_[var] = static_cast<std::int8_t>(digit);
  level_[var] = decisionLevel();
  reason_[var] = reason;
  reasonColumn_[var] = static_cast<std::int8_t>(reasonLine == 1);
  trailPosition_[var] = static_cast<int>(trail_.size());
  trail_.push_back(lit);
  if (reason == kLineReason) {
    // The line as it stood, for explaining the digit later (explain.cpp).
    const Direction direction = reasonLine == 1 ? Direction::Column : Direction::Row;
    const LineBits& line = lines_.line(direction, reasonLine == 1 ? var % n_ : var / n_);
    stood_[var] = {line.zeros, line.ones};
  }
  if (var < cells_) {
    lines_.set(var / n_, var % n_, digit);
    changedLines_[0] |= std::uint64_t{1} << (var / n_);
    changedLines_[1] |= std::uint64_t{1} << (var % n_);
  }
}

void Learner::backtrack(int level) {
  if (level >= decisionLevel()) return;
  const auto keep = static_cast<std::size_t>(levelStarts_[level]);
  while (trail_.size() > keep) {
    const Lit lit = trail_.back();
    trail_.pop_back();
    const int var = varOf(lit);
    value_[var] = -1;
    if (var >= cells_) continue;
    phase_[var] = static_cast<std::int8_t>(digitOf(lit));
    if (!heapHas(var)) heapInsert(var);
    lines_.clear(var / n_, var % n_);
    changedLines_[0] |= std::uint64_t{1} << (var / n_);
    changedLines_[1] |= std::uint64_t{1} << (var % n_);
  }
  levelStarts_.resize(static_cast<std::size_t>(level));
  propagated_ = trail_.size();
  // The state kept was propagated to its fixpoint before the next level opened.
  lines_.markNoneDirty();
}

void Learner::pack(std::uint64_t* words) const {
  for (int w = 0; w < PackedWords(n_); ++w) words[w] = 0;
  for (int cell = 0; cell < cells_; ++cell)
    if (model_[cell]) words[cell / 64] |= std::uint64_t{1} << (cell % 64);
}

}  // namespace zerone::engine::learn
