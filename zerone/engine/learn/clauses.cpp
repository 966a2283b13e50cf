// The clause database: learned clauses, kept while they are good (few
// distinct levels, lbd) or recently active, and forgotten by the worse half
// once there are maxLearned_ of them; the bound grows slowly (tuning.h),
// so the database's memory stays flat however many questions are asked.
// Temporary clauses and what is learned from them go with their selector.
#include <algorithm>

#include "zerone/base/std_compat.h"
#include "zerone/engine/learn/learner.h"
#include "zerone/engine/learn/tuning.h"

namespace zerone::engine::learn {

int Learner::storeClause(std::span<const Lit> lits, int clauseFlags) {
  const int clause = static_cast<int>(arena_.size());
  arena_.push_back(static_cast<int>(lits.size()));
  arena_.push_back(clauseFlags);
  arena_.push_back(compat::bit_cast<int>(0.0f));
  arena_.insert(arena_.end(), lits.begin(), lits.end());
  const Lit* stored = literals(clause);
  watches_[stored[0] ^ 1].push_back({clause, stored[1]});
  watches_[stored[1] ^ 1].push_back({clause, stored[0]});
  return clause;
}

// A clause that is the reason of an assigned literal must stay.
bool Learner::locked(int clause) {
  const Lit first = literals(clause)[0];
  return reason_[varOf(first)] == clause && isTrue(first);
}

void Learner::learn() {
  if (learnt_.size() == 1) {
    assign(learnt_[0], kDecision);  // at level 0: a fact of the rules
    if (pool_ && varOf(learnt_[0]) < cells_) pool_->add(lane_, learnt_);
    return;
  }
  ++stamp_;
  int lbd = 0;
  bool selector = false;
  for (const Lit lit : learnt_) {
    const int var = varOf(lit);
    selector |= var >= cells_;
    std::uint64_t& mark = levelStamp_[level_[var]];
    if (mark != stamp_) {
      mark = stamp_;
      ++lbd;
    }
  }
  if (pool_ && !selector && learnt_.size() <= ClausePool::kMaxSharedSize) pool_->add(lane_, learnt_);
  const int clause = storeClause(learnt_, std::min(lbd, kLbdMask) | kLearned | (selector ? kSelector : 0));
  setActivity(clause, clauseIncrement_);
  learnts_.push_back(clause);
  assign(learnt_[0], clause);
  clauseIncrement_ /= tuning::kClauseDecay;
  if (learnts_.size() >= maxLearned_ || arena_.size() > tuning::kMaxArenaWords) forget();
}

void Learner::bumpClause(int clause) {
  if (!(flags(clause) & kLearned)) return;
  setActivity(clause, activity(clause) + clauseIncrement_);
  if (activity(clause) > tuning::kClauseActivityLimit) {
    for (const int learned : learnts_) setActivity(learned, activity(learned) * tuning::kClauseActivityRescale);
    clauseIncrement_ *= tuning::kClauseActivityRescale;
  }
}

void Learner::forget() {
  // Glue clauses first, long ones last, and by activity within.
  const auto rank = [&](int clause) {
    const int lbd = flags(clause) & kLbdMask;
    return lbd <= tuning::kGlueLevels ? 0 : clauseSize(clause) <= tuning::kShortClauseLines * n_ ? 1 : 2;
  };
  std::sort(learnts_.begin(), learnts_.end(), [&](int a, int b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return activity(a) > activity(b);
  });
  const std::size_t keep = learnts_.size() / 2;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < learnts_.size(); ++i) {
    const int clause = learnts_[i];
    if (i < keep || locked(clause)) learnts_[kept++] = clause;
    else flags(clause) |= kDeleted;
  }
  learnts_.resize(kept);
  maxLearned_ = std::min(maxLearned_ + tuning::kLearnedBoundStep, tuning::kMaxLearned);
  compact();
}

// Moves the clauses that are not deleted to the front of the arena, and
// watches and reasons with them.
void Learner::compact() {
  // Clauses only move towards the front, so the arena is compacted in place
  // and keeps its memory: no fresh pages to fault in at each forgetting.
  std::vector<int>& moved = movedTo_;
  moved.assign(arena_.size(), -1);
  std::size_t kept = 0;
  for (std::size_t clause = 0; clause < arena_.size();) {
    const std::size_t next = clause + kHeaderWords + static_cast<std::size_t>(arena_[clause]);
    if (!(arena_[clause + 1] & kDeleted)) {
      moved[clause] = static_cast<int>(kept);
      std::copy(arena_.begin() + static_cast<std::ptrdiff_t>(clause), arena_.begin() + static_cast<std::ptrdiff_t>(next),
                arena_.begin() + static_cast<std::ptrdiff_t>(kept));
      kept += next - clause;
    }
    clause = next;
  }
  arena_.resize(kept);
  for (int& clause : learnts_) clause = moved[clause];
  for (const Lit lit : trail_)
    if (int& reason = reason_[varOf(lit)]; reason >= 0) reason = moved[reason];
  for (auto& watches : watches_) watches.clear();
  for (std::size_t clause = 0; clause < arena_.size(); clause += kHeaderWords + static_cast<std::size_t>(arena_[clause])) {
    const Lit* lits = literals(static_cast<int>(clause));
    watches_[lits[0] ^ 1].push_back({static_cast<int>(clause), lits[1]});
    watches_[lits[1] ^ 1].push_back({static_cast<int>(clause), lits[0]});
  }
}

// A clause another learner of the side learned: what level 0 makes false
// is left out; a clause left with one literal is a fact.
bool Learner::importClause(std::span<const Lit> shared) {
  learnt_.clear();
  for (const Lit lit : shared) {
    if (isTrue(lit)) return true;
    if (!isFalse(lit)) learnt_.push_back(lit);
  }
  if (learnt_.empty()) return false;
  if (learnt_.size() == 1) {
    assign(learnt_[0], kDecision);
    return propagate();
  }
  const int clause = storeClause(learnt_, std::min(static_cast<int>(learnt_.size()), kLbdMask) | kLearned);
  setActivity(clause, clauseIncrement_);
  learnts_.push_back(clause);
  return true;
}

int Learner::newSelector() {
  while (!freeSelectors_.empty()) {
    const int var = freeSelectors_.back();
    freeSelectors_.pop_back();
    if (unassigned(var)) return var;
  }
  return growVariables();
}

void Learner::addClause(int selector, std::span<const Lit> lits) {
  backtrack(0);
  learnt_.assign(1, litOf(selector, 0));
  learnt_.insert(learnt_.end(), lits.begin(), lits.end());
  // Watch literals that are not false, so that the clause wakes when it should.
  std::stable_partition(learnt_.begin(), learnt_.end(), [&](Lit lit) { return !isFalse(lit); });
  storeClause(learnt_, kSelector);
}

void Learner::dropSelector(int selector) {
  backtrack(0);
  for (std::size_t clause = 0; clause < arena_.size(); clause += kHeaderWords + static_cast<std::size_t>(arena_[clause])) {
    if (!(arena_[clause + 1] & kSelector)) continue;
    const Lit* lits = literals(static_cast<int>(clause));
    if (std::any_of(lits, lits + arena_[clause], [&](Lit lit) { return varOf(lit) == selector; }))
      arena_[clause + 1] |= kDeleted;
  }
  std::erase_if(learnts_, [&](int clause) { return flags(clause) & kDeleted; });
  compact();
  freeSelectors_.push_back(selector);
}

}  // namespace zerone::engine::learn
