// Conflict analysis: resolve the conflict with the reasons of the current
// level's literals, latest first, until one literal of that level is left
// (the first unique implication point); then drop the literals that the
// others imply (recursive minimisation). Literals of level 0 hold for every
// board and are left out; those of the assumption level stay in the clause,
// so that it holds whatever the board.
#include <algorithm>

#include "zerone/engine/learn/learner.h"

namespace zerone::engine::learn {

int Learner::analyze() {
  learnt_.assign(1, 0);
  int pathCount = 0;
  Lit p = -1;
  std::size_t index = trail_.size();
  std::span<const Lit> reason = conflict_;
  for (;;) {
    for (const Lit q : reason.subspan(p < 0 ? 0 : 1)) {
      const int var = varOf(q);
      if (seen_[var] || level_[var] == 0) continue;
      seen_[var] = 1;
      bump(var);
      if (level_[var] >= decisionLevel()) ++pathCount;
      else learnt_.push_back(q);
    }
    do p = trail_[--index];
    while (!seen_[varOf(p)]);
    seen_[varOf(p)] = 0;
    if (--pathCount == 0) break;
    if (reason_[varOf(p)] >= 0) bumpClause(reason_[varOf(p)]);
    reason = reasonOf(varOf(p));
  }
  learnt_[0] = p ^ 1;

  analyzeClear_.assign(learnt_.begin(), learnt_.end());
  std::uint32_t levels = 0;
  for (std::size_t i = 1; i < learnt_.size(); ++i) levels |= levelBit(varOf(learnt_[i]));
  const auto end = std::remove_if(learnt_.begin() + 1, learnt_.end(), [&](Lit lit) {
    return reason_[varOf(lit)] != kDecision && redundant(lit, levels);
  });
  learnt_.erase(end, learnt_.end());
  for (const Lit lit : analyzeClear_) seen_[varOf(lit)] = 0;

  if (learnt_.size() == 1) return 0;
  std::size_t deepest = 1;
  for (std::size_t i = 2; i < learnt_.size(); ++i)
    if (level_[varOf(learnt_[i])] > level_[varOf(learnt_[deepest])]) deepest = i;
  std::swap(learnt_[1], learnt_[deepest]);
  return level_[varOf(learnt_[1])];
}

// Whether the false literal follows from the others of the clause: every
// path back through the reasons ends in a marked literal or level 0.
// `levels` has a bit for each level of the clause; a path that reaches a
// level outside it cannot end in the clause.
bool Learner::redundant(Lit lit, std::uint32_t levels) {
  analyzeStack_.assign(1, lit);
  const std::size_t top = analyzeClear_.size();
  while (!analyzeStack_.empty()) {
    const int var = varOf(analyzeStack_.back());
    analyzeStack_.pop_back();
    const std::span<const Lit> reason = reasonOf(var);
    for (const Lit q : reason.subspan(1)) {
      const int other = varOf(q);
      if (seen_[other] || level_[other] == 0) continue;
      if (reason_[other] == kDecision || !(levelBit(other) & levels)) {
        for (std::size_t k = top; k < analyzeClear_.size(); ++k) seen_[varOf(analyzeClear_[k])] = 0;
        analyzeClear_.resize(top);
        return false;
      }
      seen_[other] = 1;
      analyzeStack_.push_back(q);
      analyzeClear_.push_back(q);
    }
  }
  return true;
}

}  // namespace zerone::engine::learn
