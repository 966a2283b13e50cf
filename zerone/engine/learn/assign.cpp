// The learner's trail: assigning a literal keeps the lines' masks and counts
// as the engine does; going back to a level undoes in reverse order.
#include <bit>

#include "zerone/engine/learn/learner.h"
#include "zerone/engine/learn/tuning.h"
#include "zerone/line.h"

namespace zerone::engine::learn {

Learner::Learner(int size)
    : n_(size),
      cells_(size * size),
      full_(FullMask(size)),
      slotStride_(static_cast<std::size_t>(explanationLiterals(size))),
      slots_(static_cast<std::size_t>(size) * size * slotStride_),
      slotSize_(static_cast<std::size_t>(size) * size),
      levelStamp_(static_cast<std::size_t>(size) * size + 2),  // one level per cell at most, and level 0
      maxLearned_(tuning::kFirstLearnedBound),
      model_(static_cast<std::size_t>(size) * size) {
  for (int direction = 0; direction < 2; ++direction) {
    emptyCount_[direction].fill(static_cast<std::uint8_t>(n_));
    if (n_ <= kFewEmpty) fewEmpty_[direction] = full_;
  }
  trail_.reserve(static_cast<std::size_t>(cells_));
  for (int var = 0; var < cells_; ++var) heapInsert(growVariables());
  // Every line, empty or not: an empty line of odd length has no completion.
  dirty_[0] = dirty_[1] = full_;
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
  if (var >= cells_) return;
  const int row = var / n_, column = var % n_;
  const int index[2] = {row, column}, place[2] = {column, row};
  for (int direction = 0; direction < 2; ++direction) {
    Line& line = lines_[direction][index[direction]];
    (digit ? line.ones : line.zeros) |= std::uint64_t{1} << place[direction];
    const std::uint64_t bit = std::uint64_t{1} << index[direction];
    switch (--emptyCount_[direction][index[direction]]) {
      case kFewEmpty: fewEmpty_[direction] |= bit; break;
      case 0:
        fewEmpty_[direction] &= ~bit;
        complete_[direction] |= bit;
        break;
    }
    dirty_[direction] |= bit;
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
    const int row = var / n_, column = var % n_;
    const int index[2] = {row, column}, place[2] = {column, row};
    for (int direction = 0; direction < 2; ++direction) {
      Line& line = lines_[direction][index[direction]];
      const std::uint64_t cell = ~(std::uint64_t{1} << place[direction]);
      line.zeros &= cell;
      line.ones &= cell;
      const std::uint64_t bit = std::uint64_t{1} << index[direction];
      switch (++emptyCount_[direction][index[direction]]) {
        case 1:
          complete_[direction] &= ~bit;
          fewEmpty_[direction] |= bit;
          break;
        case kFewEmpty + 1: fewEmpty_[direction] &= ~bit; break;
      }
    }
  }
  levelStarts_.resize(static_cast<std::size_t>(level));
  propagated_ = trail_.size();
  // The state kept was propagated to its fixpoint before the next level opened.
  dirty_[0] = dirty_[1] = 0;
}

void Learner::pack(std::uint64_t* words) const {
  for (int w = 0; w < packedWords(n_); ++w) words[w] = 0;
  for (int cell = 0; cell < cells_; ++cell)
    if (model_[cell]) words[cell / 64] |= std::uint64_t{1} << (cell % 64);
}

}  // namespace zerone::engine::learn
