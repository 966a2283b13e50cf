// The counts the counter remembers: an open-addressed table from 128-bit
// digests of what remains below a node to its number of completions. It
// grows up to a bound and then replaces the smallest counts near a new
// one (the cheapest to count again), so its memory stays within kMaxBytes
// whatever the board. Internal to the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "zerone/random.h"

namespace zerone::engine {

using SolutionCount = Uint128;  // saturates at its largest value

class CountMemory {
 public:
  struct Key {  // high is never 0: a slot with high 0 is free
    std::uint64_t high, low;
  };
  struct Known {
    SolutionCount count;
    bool probed;  // the node was probed (lookahead.h) before its guess
  };

  static constexpr std::size_t kMaxBytes = std::size_t{512} << 20;

  std::optional<Known> find(const Key& key) const;
  void store(const Key& key, Known known);
  // The table's size now, and the largest it has been with its copy while
  // growing.
  std::size_t bytes() const { return slots_.size() * sizeof(Slot); }
  std::size_t peakBytes() const { return peakBytes_; }

 private:
  struct Slot {
    std::uint64_t high = 0, low = 0;  // the key, with the probed flag in low's lowest bit
    SolutionCount count = 0;
  };
  static constexpr std::size_t kProbes = 8;
  static constexpr std::size_t kMaxSlots = kMaxBytes / sizeof(Slot);

  void grow();
  std::size_t home(const Key& key) const { return (key.low >> 1) & (slots_.size() - 1); }

  std::vector<Slot> slots_;
  std::size_t used_ = 0, peakBytes_ = 0;
};

}  // namespace zerone::engine
