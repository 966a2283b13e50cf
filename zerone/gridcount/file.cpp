// Filing the lower halves by their columns' 1s and their row at the cut,
// a large group kept as sets of its halves.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "zerone/base/std_compat.h"
#include "zerone/gridcount/half_walk.h"

namespace zerone::gridcount {

// Threads take the lower halves by their row at the cut, whose keys no
// other thread files.
void GridCounter::fileLowerHalves() {
  std::mutex merging;
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i; (i = next++) < lowerCuts_.size();) {
      // Groups gather in a map of this thread's own, so the walk takes no lock; only the finished
      // groups of one row at the cut are moved into the shared tables below.
      std::unordered_map<std::uint64_t, LowerGroup> filed;
      // Added to the shared tally a batch at a time: an atomic add a half
      // would pass its cache line between the threads for every half.
      std::size_t halvesHere = 0;
      const auto every = [](std::uint64_t) -> std::optional<std::uint32_t> { return 0; };
      enumerate(lowerOrder_, lowerCuts_[i], lowerShare_, every, [&](const Half& half, std::uint32_t) {
        if (++halvesHere % kHalvesPerTally == 0 &&
            filedBytes_.fetch_add(kHalvesPerTally * sizeof(Kept), std::memory_order_relaxed) +
                    kHalvesPerTally * sizeof(Kept) >
                memoryLimit_) {
          halted_ = true;
          return;
        }
        filed[keyOf(half.ones, lowerCuts_[i])].halves.push_back(half.kept);
      });
      // What the batches left out: of 10000 halves, 8192 were tallied in two batches and 1808
      // remain. makeSets may return a negative difference wrapped modulo 2^64, which the unsigned
      // additions undo.
      std::size_t bytes = halvesHere % kHalvesPerTally * sizeof(Kept);
      for (auto& [key, group] : filed) bytes += makeSets(group);
      if (filedBytes_.fetch_add(bytes) + bytes > memoryLimit_) halted_ = true;
      const std::lock_guard lock(merging);
      for (auto& [key, group] : filed) {
        // An unordered_map keeps its elements in place when it grows, so the pointers put in
        // onesGroups_ stay valid while later groups are added.
        const LowerGroup& kept = lower_.emplace(key, std::move(group)).first->second;
        // The shift drops the row at the cut and leaves the 1s. New 1s get the next index of
        // onesGroups_, so its size is read before their list is added.
        const auto [number, added] = onesNumbers_.insert(key >> 10, static_cast<std::uint32_t>(onesGroups_.size()));
        if (added) onesGroups_.emplace_back();
        onesGroups_[number].push_back({lowerCuts_[i], &kept});
      }
    }
  };
  std::vector<compat::jthread> helpers;
  for (int t = 1; t < threads_; ++t) helpers.emplace_back(work);
  work();
}

std::size_t GridCounter::makeSets(LowerGroup& group) const {
  group.size = group.halves.size();
  if (group.size < paths_.setsFrom) return 0;
  group.words = (group.size + 63) / 64;
  // The sort comes first because a half's place here becomes its bit in the sets, and equal runs
  // must be adjacent to form one range: runs 5, 5, 9 give [0, 2) and [2, 3).
  std::sort(group.halves.begin(), group.halves.end(),
            [](const Kept& a, const Kept& b) { return a.runs < b.runs; });
  for (std::uint32_t i = 0; i < group.size; ++i)
    if (i == 0 || group.halves[i].runs != group.halves[i - 1].runs)
      group.byRuns.push_back({group.halves[i].runs, i, i + 1});
    else
      group.byRuns.back().end = i + 1;
  if (sampling_) {
    group.orders.reserve(group.size * static_cast<std::size_t>(h_));
    for (const Kept& lower : group.halves)
      group.orders.insert(group.orders.end(), lower.order.begin(), lower.order.begin() + h_);
  }
  group.rowSet.assign(rows_.size(), LowerGroup::kNoSet);
  int features = rowFeatures();
  for (const Kept& lower : group.halves)
    for (int k = 0; k < h_; ++k)
      if (std::uint16_t& feature = group.rowSet[lower.order[k]]; feature == LowerGroup::kNoSet)
        feature = static_cast<std::uint16_t>(features++);
  group.sets.assign(group.words * static_cast<std::size_t>(features), 0);
  const auto set = [&](int feature, std::size_t i) {
    // Each feature has group.words words in a row: in a group of two words, half 70 is bit 6 of
    // the feature's second word.
    group.sets[static_cast<std::size_t>(feature) * group.words + i / 64] |= std::uint64_t{1} << (i % 64);
  };
  for (std::size_t i = 0; i < group.size; ++i) {
    const Kept& lower = group.halves[i];
    for (int k = 0; k < h_; ++k) set(group.rowSet[lower.order[k]], i);
    for (int w = 0; w < kPairWords; ++w)
      for (std::uint64_t pairs = lower.equalColumns[w]; pairs; pairs &= pairs - 1)
        set(pairFeature(64 * w + std::countr_zero(pairs)), i);
  }
  // Swapping with an empty vector gives the memory back, which clear() would not; from here on the
  // sets, ranges and orders stand for the halves.
  std::vector<Kept>().swap(group.halves);
  return (group.sets.size() * sizeof(std::uint64_t) + group.rowSet.size() * sizeof(std::uint16_t) +
          group.byRuns.size() * sizeof(RunsRange) + group.orders.size() * sizeof(std::uint16_t)) -
         group.size * sizeof(Kept);
}

}  // namespace zerone::gridcount
