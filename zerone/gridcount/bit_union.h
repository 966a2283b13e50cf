// Counting the bits that a union of bit sets leaves clear, the inner loop
// of the grid counts, with the widest popcount the processor has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zerone {

// Words [begin, end) of a bit set.
struct WordRange {
  std::uint32_t begin, end;
};

// The bits clear in every one of `first` and the `count` sets of `others`,
// over the words of `ranges` (outside them, none are counted).
std::uint64_t CountClearInUnion(const std::uint64_t* first, const std::uint64_t* const* others, int count,
                                std::span<const WordRange> ranges);

}  // namespace zerone
