// A per-thread cache of what a computation gives for a line's digits: a
// search or a solver meets the same line states again and again, and a hit
// costs a fraction of the computation. One entry a slot, found by a
// multiplicative hash of the line's two masks; a newer line takes the slot
// of an older one. Lines of one length at a time: another length empties
// the cache. Internal to the library.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zerone {

template <typename Value, int kBits = 14>
class LineCache {
 public:
  // The value for the line of n cells whose 0s and 1s are these masks,
  // computed by `compute` when it is not at hand.
  template <typename Compute>
  const Value& get(std::uint64_t zeros, std::uint64_t ones, int n, Compute compute) {
    if (n != n_) {
      std::fill(entries_.begin(), entries_.end(), Entry{});
      n_ = n;
    }
    Entry& entry = entries_[slot(zeros, ones)];
    if (entry.zeros != zeros || entry.ones != ones) entry = {zeros, ones, compute()};
    return entry.value;
  }

 private:
  // No line matches a free entry: no cell holds both digits.
  static constexpr std::uint64_t kFree = ~std::uint64_t{0};
  struct Entry {
    std::uint64_t zeros = kFree, ones = kFree;
    Value value{};
  };
  static std::size_t slot(std::uint64_t zeros, std::uint64_t ones) {
    const std::uint64_t mixed = (zeros * 0x9E3779B97F4A7C15u) ^ (ones * 0xC2B2AE3D27D4EB4Fu);
    return static_cast<std::size_t>(mixed >> (64 - kBits));
  }
  int n_ = 0;
  std::vector<Entry> entries_ = std::vector<Entry>(std::size_t{1} << kBits);
};

}  // namespace zerone
