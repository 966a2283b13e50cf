// A small generator whose sequence depends on its seed alone (SplitMix64),
// so that a puzzle made from a seed is made again identically anywhere.
// Internal to the library.
#pragma once

#include <cstdint>

namespace zerone {

class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = state_ += 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // Uniform in [0, k), k at least 1: samples above the last whole multiple of
  // k are sampled again.
  int below(int k) {
    const std::uint64_t bound = static_cast<std::uint64_t>(k);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t sample;
    do sample = next();
    while (sample >= limit);
    return static_cast<int>(sample % bound);
  }

 private:
  std::uint64_t state_;
};

}  // namespace zerone
