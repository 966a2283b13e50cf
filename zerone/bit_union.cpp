#include "zerone/bit_union.h"

#include <bit>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zerone {
namespace {

inline std::uint64_t countNarrow(const std::uint64_t* first, const std::uint64_t* const* others, int count,
                                 std::span<const WordRange> ranges) {
  std::uint64_t clear = 0;
  for (const WordRange range : ranges)
    for (std::size_t w = range.begin; w < range.end; ++w) {
      std::uint64_t union_ = first[w];
      for (int k = 0; k < count; ++k) union_ |= others[k][w];
      clear += static_cast<std::uint64_t>(std::popcount(~union_));
    }
  return clear;
}

#if defined(__x86_64__)
// Eight words at a time, counted in the vector unit.
[[gnu::target("avx512f,avx512vpopcntdq")]] std::uint64_t countWide(const std::uint64_t* first,
                                                                    const std::uint64_t* const* others, int count,
                                                                    std::span<const WordRange> ranges) {
  __m512i clear = _mm512_setzero_si512();
  for (const WordRange range : ranges)
    for (std::size_t w = range.begin; w < range.end; w += 8) {
      const std::size_t left = range.end - w;
      const auto lanes = static_cast<__mmask8>(left >= 8 ? 0xff : (1u << left) - 1);
      __m512i union_ = _mm512_maskz_loadu_epi64(lanes, first + w);
      for (int k = 0; k < count; ++k)
        union_ = _mm512_or_si512(union_, _mm512_maskz_loadu_epi64(lanes, others[k] + w));
      // Lanes past the end count nothing: all ones before negation.
      union_ = _mm512_mask_mov_epi64(_mm512_set1_epi64(-1), lanes, union_);
      clear = _mm512_add_epi64(clear, _mm512_popcnt_epi64(_mm512_xor_si512(union_, _mm512_set1_epi64(-1))));
    }
  std::uint64_t perLane[8];
  _mm512_storeu_si512(perLane, clear);
  std::uint64_t total = 0;
  for (const std::uint64_t lane : perLane) total += lane;
  return total;
}

// The same with the processor's popcount instruction, not a library call.
[[gnu::target("popcnt")]] std::uint64_t countPopcnt(const std::uint64_t* first, const std::uint64_t* const* others,
                                                     int count, std::span<const WordRange> ranges) {
  return countNarrow(first, others, count, ranges);
}
#endif

using Counter = std::uint64_t (*)(const std::uint64_t*, const std::uint64_t* const*, int,
                                  std::span<const WordRange>);

// Chosen on first use rather than by the loader (as target_clones would):
// resolvers that run before the sanitizers' runtime crash under them.
Counter chosenCounter() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq")) return countWide;
  if (__builtin_cpu_supports("popcnt")) return countPopcnt;
#endif
  return countNarrow;
}

}  // namespace

std::uint64_t CountClearInUnion(const std::uint64_t* first, const std::uint64_t* const* others, int count,
                                std::span<const WordRange> ranges) {
  static const Counter counter = chosenCounter();
  return counter(first, others, count, ranges);
}

}  // namespace zerone
