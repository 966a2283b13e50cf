// The bits a union of sets leaves clear, against a plain count, for lengths
// around the four or eight words the vector unit takes at once, over whole sets and
// over ranges of their words.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

#include "zerone/gridcount/bit_union.h"

namespace {

using zerone::WordRange;

TEST(BitUnion, CountsTheBitsEverySetLeavesClearInTheRanges) {
  std::mt19937_64 rng(3);
  for (std::uint32_t words = 1; words <= 19; ++words)
    for (int count = 0; count <= 3; ++count) {
      // Sparse sets, so that the union leaves bits clear to count.
      const auto sparse = [&] { return rng() & rng() & rng(); };
      std::vector<std::uint64_t> first(words);
      std::vector<std::vector<std::uint64_t>> others(count, std::vector<std::uint64_t>(words));
      std::vector<const std::uint64_t*> pointers;
      for (auto& word : first) word = sparse();
      for (auto& set : others) {
        for (auto& word : set) word = sparse();
        pointers.push_back(set.data());
      }
      const std::vector<std::vector<WordRange>> cases = {
          {{0, words}},
          {{0, words / 3}, {words / 2, words}},  // a gap, and an empty range when words < 3
          {{words - 1, words}},
      };
      for (const auto& ranges : cases) {
        std::uint64_t expected = 0;
        for (const WordRange range : ranges)
          for (std::size_t w = range.begin; w < range.end; ++w) {
            std::uint64_t union_ = first[w];
            for (const auto& set : others) union_ |= set[w];
            expected += static_cast<std::uint64_t>(std::popcount(~union_));
          }
        EXPECT_EQ(zerone::CountClearInUnion(first.data(), pointers.data(), count, ranges), expected)
            << words << " words, " << count << " sets, " << ranges.size() << " ranges";
      }
    }
}

}  // namespace
