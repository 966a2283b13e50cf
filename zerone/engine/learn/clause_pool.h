// Short learned clauses passed between learners racing on the same
// questions: each learner adds what it learns that holds for every board of
// the side (no selector in it), and takes what the others added since it
// last took. Internal to the library.
#pragma once

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <span>
#include <vector>

namespace zerone::engine::learn {

using Lit = int;

class ClausePool {
 public:
  // Clauses of at most so many literals are shared: short ones prune most
  // and cost the others least to keep.
  static constexpr std::size_t kMaxSharedSize = 8;
  // And no more than so many between two clears, which bounds its memory.
  static constexpr std::size_t kMaxClauses = std::size_t{1} << 16;

  explicit ClausePool(int lanes) : taken_(static_cast<std::size_t>(lanes), 0) {}

  void add(int lane, std::span<const Lit> clause) {
    std::lock_guard lock(mutex_);
    if (clauses_.size() < kMaxClauses) clauses_.push_back({lane, std::vector<Lit>(clause.begin(), clause.end())});
  }

  // Calls use(clause) for each clause that another lane added since this
  // lane last took.
  template <typename Use>
  void take(int lane, Use use) {
    std::vector<std::vector<Lit>> fresh;
    {
      std::lock_guard lock(mutex_);
      for (std::size_t& k = taken_[static_cast<std::size_t>(lane)]; k < clauses_.size(); ++k)
        if (clauses_[k].lane != lane) fresh.push_back(clauses_[k].literals);
    }
    for (const std::vector<Lit>& clause : fresh) use(std::span<const Lit>(clause));
  }

  // Empties the pool, between questions, when no lane is searching.
  void clear() {
    std::lock_guard lock(mutex_);
    clauses_.clear();
    std::fill(taken_.begin(), taken_.end(), 0);
  }

 private:
  struct Shared {
    int lane;
    std::vector<Lit> literals;
  };
  std::mutex mutex_;
  std::vector<Shared> clauses_;
  std::vector<std::size_t> taken_;  // per lane: clauses_ looked at
};

}  // namespace zerone::engine::learn
