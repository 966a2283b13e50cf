/*
 * Counts, over given ranges of words, the positions that are 0 in every one of several bit sets.
 * The loop exists in a portable form and in forms for particular x86-64 instruction sets, which
 * all return the same number; the first call picks one by what the processor supports and later
 * calls reuse it. Each form ORs the sets a word or a vector at a time, negates the union and adds
 * up its 1s, so the union is never written to memory.
 */
#include "zerone/gridcount/bit_union.h"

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
      // Sets 0011 and 0101 unite to 0111, which leaves 61 bits of the word clear. All 64 bits
      // count, so where a set ends inside a word, the bits past its end must be 1 in some set or
      // they are counted too.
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
      // With 3 words left the mask is 0b111. Full vectors are told apart first because a shift by
      // 32 or more would be undefined.
      const auto lanes = static_cast<__mmask8>(left >= 8 ? 0xff : (1u << left) - 1);
      // Lanes masked off are not read, so a range may end at the last word of its array.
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

// Four words at a time where the vector unit has no popcount of its own:
// bits counted a nibble at a time through a table in a register.
[[gnu::target("avx2")]] std::uint64_t countAvx2(const std::uint64_t* first, const std::uint64_t* const* others,
                                                 int count, std::span<const WordRange> ranges) {
  // The table stands twice because the shuffle looks up each 128-bit half in its own half of the
  // register.
  const __m256i nibbleBits = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,  //
                                              0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
  const __m256i lowNibbles = _mm256_set1_epi8(0x0f), allOnes = _mm256_set1_epi64x(-1);
  const __m256i laneIndex = _mm256_setr_epi64x(0, 1, 2, 3);
  __m256i clear = _mm256_setzero_si256();
  for (const WordRange range : ranges)
    for (std::size_t w = range.begin; w < range.end; w += 4) {
      // Signed, as the lane comparison below is.
      const auto left = static_cast<long long>(range.end - w);
      __m256i union_;
      if (left >= 4) {
        union_ = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + w));
        for (int k = 0; k < count; ++k)
          union_ = _mm256_or_si256(union_, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(others[k] + w)));
      } else {
        // With 3 words left, lanes 0 to 2 are on, since 3 > 2 but not 3 > 3.
        const __m256i lanes = _mm256_cmpgt_epi64(_mm256_set1_epi64x(left), laneIndex);
        const auto* words = reinterpret_cast<const long long*>(first + w);
        union_ = _mm256_maskload_epi64(words, lanes);
        for (int k = 0; k < count; ++k)
          union_ = _mm256_or_si256(union_,
                                   _mm256_maskload_epi64(reinterpret_cast<const long long*>(others[k] + w), lanes));
        // Lanes past the end count nothing: all ones before negation.
        union_ = _mm256_or_si256(union_, _mm256_andnot_si256(lanes, allOnes));
      }
      const __m256i bits = _mm256_xor_si256(union_, allOnes);
      // The 16-bit shift drags in bits of the neighbouring byte, which the mask drops. Byte 0xB7
      // gives 3 for 7 and 3 for B, so 6.
      const __m256i perByte =
          _mm256_add_epi8(_mm256_shuffle_epi8(nibbleBits, _mm256_and_si256(bits, lowNibbles)),
                          _mm256_shuffle_epi8(nibbleBits, _mm256_and_si256(_mm256_srli_epi16(bits, 4), lowNibbles)));
      // Sums the eight byte counts of each word into its 64-bit lane at every step, before bytes
      // of up to 8 could add up past 255.
      clear = _mm256_add_epi64(clear, _mm256_sad_epu8(perByte, _mm256_setzero_si256()));
    }
  std::uint64_t perLane[4];
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(perLane), clear);
  return perLane[0] + perLane[1] + perLane[2] + perLane[3];
}

// The same with the processor's popcount instruction, not a library call.
[[gnu::target("popcnt")]] std::uint64_t countPopcnt(const std::uint64_t* first, const std::uint64_t* const* others,
                                                     int count, std::span<const WordRange> ranges) {
  // Inlined here, the shared loop is compiled for this function's target, so its popcount can
  // become the instruction.
  return countNarrow(first, others, count, ranges);
}
#endif

using Counter = std::uint64_t (*)(const std::uint64_t*, const std::uint64_t* const*, int,
                                  std::span<const WordRange>);

// Chosen on first use rather than by the loader (as target_clones would):
// resolvers that run before the sanitizers' runtime crash under them.
Counter chosenCounter() {
#if defined(__x86_64__)
  // Widest first; countWide needs both features, and the first alone does not imply the second.
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq")) return countWide;
  if (__builtin_cpu_supports("avx2")) return countAvx2;
  if (__builtin_cpu_supports("popcnt")) return countPopcnt;
#endif
  return countNarrow;
}

}  // namespace

std::uint64_t CountClearInUnion(const std::uint64_t* first, const std::uint64_t* const* others, int count,
                                std::span<const WordRange> ranges) {
  // Initialized once even if several threads make the first call together.
  static const Counter counter = chosenCounter();
  return counter(first, others, count, ranges);
}

}  // namespace zerone
