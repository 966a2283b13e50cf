// The search loop. Level 0 holds what the rules alone imply; level 1 the
// assumptions (a board's digits) and what follows from them; each level
// above, one decision. A conflict at level 1 or below answers "no solution
// with these assumptions"; a deeper one is analysed, learned from and
// jumped back from. Restarts follow the Luby sequence and go back to level 1.
#include "zerone/engine/learn/learner.h"

namespace zerone::engine::learn {
namespace {

constexpr std::uint64_t kRestartUnit = 64;  // conflicts

// 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, ... for i = 1, 2, ...
std::uint64_t luby(std::uint64_t i) {
  for (std::uint64_t k = 1;; ++k) {
    const std::uint64_t full = (std::uint64_t{1} << k) - 1;
    if (i == full) return std::uint64_t{1} << (k - 1);
    if (i < full) return luby(i - (full >> 1));
  }
}

}  // namespace

bool Learner::assume(std::span<const Lit> assumptions) {
  openLevel();
  for (const Lit lit : assumptions) {
    if (isTrue(lit)) continue;
    if (isFalse(lit)) return false;
    assign(lit, kDecision);
  }
  return propagate();
}

bool Learner::setAssumptions(std::span<const Lit> assumptions) {
  backtrack(0);
  if (unsatisfiable_ || !propagate()) {
    unsatisfiable_ = true;
    return false;
  }
  return assume(assumptions);
}

bool Learner::addFact(Lit lit) {
  backtrack(0);
  if (unsatisfiable_ || isFalse(lit)) return !(unsatisfiable_ = true);
  if (!isTrue(lit)) assign(lit, kDecision);
  if (!propagate()) unsatisfiable_ = true;
  return !unsatisfiable_;
}

bool Learner::restartDue() {
  if (conflicts_ < restartAt_) return false;
  restartAt_ = conflicts_ + kRestartUnit * luby(++lubyIndex_);
  return true;
}

Answer Learner::solve(std::span<const Lit> assumptions, SearchControl& control) {
  if (!setAssumptions(assumptions)) return Answer::Unsat;
  lubyIndex_ = 1;
  restartAt_ = conflicts_ + kRestartUnit;
  for (;;) {
    if (!propagate()) {
      ++conflicts_;
      if (decisionLevel() <= kAssumptionLevel) {
        unsatisfiable_ = decisionLevel() == 0;
        return Answer::Unsat;
      }
      // The walks' rule: the clock is read where a guess this deep fails.
      if (control.timedOut(decisionLevel() - kAssumptionLevel)) return Answer::Stopped;
      backtrack(analyze());
      learn();
      decay();
      if (decisionLevel() == 0) {
        // A new fact of the rules: the assumptions go on top of it again.
        if (!propagate()) {
          unsatisfiable_ = true;
          return Answer::Unsat;
        }
        if (!assume(assumptions)) return Answer::Unsat;
      }
      continue;
    }
    if (control.stopped()) return Answer::Stopped;
    if (restartDue()) {
      backtrack(kAssumptionLevel);
      continue;
    }
    const Lit decision = pickBranch();
    if (decision < 0) break;
    openLevel();
    assign(decision, kDecision);
  }
  for (int cell = 0; cell < cells_; ++cell) model_[cell] = value_[cell];
  modelDecisions_.clear();
  for (int level = kAssumptionLevel + 1; level <= decisionLevel(); ++level)
    modelDecisions_.push_back(trail_[static_cast<std::size_t>(levelStarts_[level - 1])]);
  return Answer::Sat;
}

}  // namespace zerone::engine::learn
