// The search loop. Level 0 holds what the rules alone imply; level 1 the
// assumptions (a board's digits) and what follows from them; each level
// above, one decision. A conflict at level 1 or below answers "no solution
// with these assumptions"; a deeper one is analysed, learned from and
// jumped back from. Restarts follow the Luby sequence and go back to level 1.
#include "zerone/engine/learn/learner.h"
#include "zerone/engine/learn/tuning.h"

namespace zerone::engine::learn {
namespace {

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

// Failed-literal probing at the assumption level: each empty cell is tried
// with each digit; a digit whose propagation fails is analysed as any
// conflict, so that the other digit follows at level 1 (or below) with a
// learned reason. Hard questions, which a search without it answers by the
// same dead ends in branch after branch, often fall to it. Unsat when the
// assumptions are found to leave no solution.
Answer Learner::probe(SearchControl& control) {
  const std::uint64_t probeUnits = WorkClock::boardPassUnits(cells_);
  for (int cell = 0; cell < cells_; ++cell)
    for (int digit = 0; digit < 2 && unassigned(cell); ++digit) {
      if (clock_.spend(control, probeUnits)) return Answer::Stopped;
      openLevel();
      assign(litOf(cell, digit), kDecision);
      if (propagate()) {
        backtrack(kAssumptionLevel);
        continue;
      }
      ++conflicts_;
      // A conflict of the lines as a set can be met late, below the probe.
      if (decisionLevel() <= kAssumptionLevel) return Answer::Unsat;
      backtrack(analyze());
      learn();
      if (decisionLevel() == 0 && (!propagate() || !assume(probeAssumptions_))) return Answer::Unsat;
      if (!propagate()) return Answer::Unsat;
    }
  return Answer::Sat;
}

// The clauses other learners shared since the last restart, added at level
// 0, then the assumptions again.
bool Learner::takeShared(std::span<const Lit> assumptions) {
  backtrack(0);
  bool consistent = true;
  pool_->take(lane_, [&](std::span<const Lit> clause) { consistent = consistent && importClause(clause); });
  if (!consistent || !propagate()) {
    unsatisfiable_ = true;
    return false;
  }
  return assume(assumptions);
}

bool Learner::restartDue() {
  if (conflicts_ < restartAt_) return false;
  restartAt_ = conflicts_ + tuning::kRestartUnit * luby(++lubyIndex_);
  return true;
}

Answer Learner::solve(std::span<const Lit> assumptions, SearchControl& control) {
  if (!setAssumptions(assumptions)) return Answer::Unsat;
  lubyIndex_ = 1;
  restartAt_ = conflicts_ + tuning::kRestartUnit;
  probeAssumptions_ = assumptions;
  bool probed = false;
  for (;;) {
    if (!propagate()) {
      ++conflicts_;
      if (decisionLevel() <= kAssumptionLevel) {
        unsatisfiable_ = decisionLevel() == 0;
        return Answer::Unsat;
      }
      // The walks' rule: the clock is read where a guess this deep fails;
      // and, whatever the depth, every so many conflicts.
      if (control.timedOut(decisionLevel() - kAssumptionLevel) || clock_.spend(control)) return Answer::Stopped;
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
      if (pool_ && !takeShared(assumptions)) return Answer::Unsat;
      if (!probed) {
        probed = true;
        const Answer probing = probe(control);
        if (probing == Answer::Stopped) return probing;
        if (probing == Answer::Unsat) {
          unsatisfiable_ = decisionLevel() == 0;
          return Answer::Unsat;
        }
      }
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
