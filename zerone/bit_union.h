// Counting the bits that a union of bit sets leaves clear, the inner loop
// of the grid counts, with the widest popcount the processor has.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zerone {

// The bits clear in every one of `first` and the `count` sets of `others`,
// over `words` words each.
std::uint64_t CountClearInUnion(const std::uint64_t* first, const std::uint64_t* const* others, int count,
                                std::size_t words);

}  // namespace zerone
