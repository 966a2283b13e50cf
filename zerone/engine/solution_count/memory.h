// The counts the counter remembers: an open-addressed table from 128-bit
// digests of what remains below a node to its number of completions. It
// grows up to a bound and then replaces the smallest counts near a new
// one (the cheapest to count again), so its memory stays within one and a
// half times the bound (while it grows, the old table and the new one)
// whatever the board. Internal to the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "zerone/zerone.h"

namespace zerone::engine {

// Counts here saturate at Uint128's largest value.
class CountMemory {
 public:
  struct Key {  // high is never 0: a slot with high 0 is free
    std::uint64_t high, low;
  };
  struct Known {
    Uint128 count;
    bool probed;  // the node was probed (lookahead.h) before its guess
  };

  // What all the counters of one count may take together.
  static constexpr std::size_t kMaxBytes = std::size_t{512} << 20;

  // Sized for a board with this many empty cells (small boards need few
  // counts, and a small table is quick to make), growing up to maxBytes.
  CountMemory(int emptyCells, std::size_t maxBytes);

  std::optional<Known> find(const Key& key) const;
  void store(const Key& key, Known known);
  // The most memory the table has taken, with its copy while growing.
  std::size_t peakBytes() const { return peakBytes_; }

 private:
  struct Slot {
    std::uint64_t high = 0, low = 0;  // the key, with the probed flag in low's lowest bit
    Uint128 count = 0;
  };
  static constexpr std::size_t kProbes = 8;

  void grow();
  std::size_t home(const Key& key) const { return (key.low >> 1) & (slots_.size() - 1); }

  std::vector<Slot> slots_;
  std::size_t maxSlots_, used_ = 0, peakBytes_ = 0;
};

}  // namespace zerone::engine
