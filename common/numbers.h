// The numbers front ends read from people (whole numbers, shares of a
// batch or a count, thread counts, sizes in bytes) and the one set of
// bounds they all keep.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace common {

// The largest integer that every JSON reader keeps exact: 2^53 - 1. Seeds,
// counts, indices and a batch's shares stay at most this, since they are
// written as JSON.
constexpr std::uint64_t kMostExactInJson = (std::uint64_t{1} << 53) - 1;
// The most shares a grid count is cut into.
constexpr std::uint64_t kMostGridShards = std::uint64_t{1} << 30;
// Threads a command runs on, at most.
constexpr unsigned kMostThreads = 1024;

// Share `index` of `count` (index below count).
struct Shard {
  std::uint64_t index = 0, count = 1;
};

// Each parser leaves its value and returns an empty text, or returns the
// fault in words, naming the option `name` ("--seed") as given.

// A whole number from 0 to `most`.
std::string ParseWhole(const std::string& name, const std::string& text, std::uint64_t most, std::uint64_t& number);

// "K/N", N from 1 to `most` and K below N.
std::string ParseShard(const std::string& name, const std::string& text, std::uint64_t most, Shard& shard);

// A thread count from 1 to kMostThreads.
std::string ParseThreads(const std::string& name, const std::string& text, unsigned& threads);

// Every core, at least 1 and at most kMostThreads.
unsigned AllCores();

// A size in bytes written with a binary unit: "512M", "1.5G", "64KiB",
// "2T"; none for anything else (a bare number included, which would be
// too easily taken for mebibytes).
std::optional<std::uint64_t> ParseSize(const std::string& text);

}  // namespace common
