// What the line rules leave open in one line: against every completion of
// every partial line up to 10 cells (the lookup table) and of sampled lines
// of 11 to 14 (the cache); at every length to 64, the options and the plain
// completion test agree cell by cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

#include "zerone/rules/line_options.h"
#include "zerone/board/line_bits.h"

namespace {

using namespace zerone;

std::vector<std::uint64_t> validLines(int n) {
  std::vector<std::uint64_t> lines;
  if (n % 2 != 0) return lines;
  const std::uint64_t full = FullMask(n);
  for (std::uint64_t ones = 0; ones <= full; ++ones)
    if (std::popcount(ones) * 2 == n && !RunsOfThree(ones) && !RunsOfThree(full & ~ones)) lines.push_back(ones);
  return lines;
}

LineOptions bruteForce(std::uint64_t zeros, std::uint64_t ones, int n, const std::vector<std::uint64_t>& lines) {
  LineOptions options{0, 0};
  for (const std::uint64_t line : lines)
    if ((line & zeros) == 0 && (ones & ~line) == 0) {
      options.canOne |= line;
      options.canZero |= FullMask(n) & ~line;
    }
  return options;
}

void expectAsBruteForce(std::uint64_t zeros, std::uint64_t ones, int n, const std::vector<std::uint64_t>& lines) {
  const LineOptions expected = bruteForce(zeros, ones, n, lines);
  const LineOptions got = lineOptions(zeros, ones, n);
  ASSERT_EQ(got.canZero, expected.canZero) << n << ": " << zeros << " " << ones;
  ASSERT_EQ(got.canOne, expected.canOne) << n << ": " << zeros << " " << ones;
  ASSERT_EQ(hasCompletion(zeros, ones, n), !expected.impossible()) << n << ": " << zeros << " " << ones;
}

// Calls visit(zeros, ones) for every partial line of n cells: the lines
// numbered in base 3 (0 empty, 1 zero, 2 one).
template <typename Visit>
void forEveryPartialLine(int n, Visit visit) {
  std::uint64_t states = 1;
  for (int k = 0; k < n; ++k) states *= 3;
  for (std::uint64_t code = 0; code < states; ++code) {
    std::uint64_t zeros = 0, ones = 0, digits = code;
    for (int k = 0; k < n; ++k, digits /= 3) {
      if (digits % 3 == 1) zeros |= std::uint64_t{1} << k;
      if (digits % 3 == 2) ones |= std::uint64_t{1} << k;
    }
    visit(zeros, ones);
  }
}

TEST(LineLogic, EveryPartialLineUpTo10CellsAsItsCompletionsSay) {
  for (int n = 1; n <= 10; ++n) {
    const std::vector<std::uint64_t> lines = validLines(n);
    forEveryPartialLine(n, [&](std::uint64_t zeros, std::uint64_t ones) { expectAsBruteForce(zeros, ones, n, lines); });
  }
}

TEST(LineLogic, SampledLinesOf11To14CellsAsTheirCompletionsSay) {
  std::mt19937_64 rng(1218);
  for (int n = 11; n <= 14; ++n) {
    const std::vector<std::uint64_t> lines = validLines(n);
    std::uniform_int_distribution<int> cells(0, 2);
    for (int sample = 0; sample < 20000; ++sample) {
      // Sparse lines as often as crowded ones.
      const double density = (sample % 10) / 10.0;
      std::uint64_t zeros = 0, ones = 0;
      for (int k = 0; k < n; ++k)
        if (std::bernoulli_distribution(density)(rng)) (cells(rng) % 2 ? ones : zeros) |= std::uint64_t{1} << k;
      expectAsBruteForce(zeros, ones, n, lines);
    }
  }
}

TEST(LineLogic, OptionsAndTheCompletionTestAgreeAtEveryLength) {
  std::mt19937_64 rng(64);
  for (int n = 11; n <= 64; ++n)
    for (int sample = 0; sample < 300; ++sample) {
      const double density = (sample % 10) / 10.0;
      std::uint64_t zeros = 0, ones = 0;
      for (int k = 0; k < n; ++k)
        if (std::bernoulli_distribution(density)(rng)) (rng() % 2 ? ones : zeros) |= std::uint64_t{1} << k;
      const LineOptions options = lineOptions(zeros, ones, n);
      ASSERT_EQ(hasCompletion(zeros, ones, n), !options.impossible()) << n << ": " << zeros << " " << ones;
      // A digit is an option exactly where putting it there leaves a completion.
      const std::uint64_t empty = FullMask(n) & ~(zeros | ones);
      for (std::uint64_t rest = empty; rest && !options.impossible(); rest &= rest - 1) {
        const std::uint64_t bit = rest & -rest;
        ASSERT_EQ(hasCompletion(zeros | bit, ones, n), (options.canZero & bit) != 0) << n;
        ASSERT_EQ(hasCompletion(zeros, ones | bit, n), (options.canOne & bit) != 0) << n;
      }
    }
}

}  // namespace

// The completions themselves, the bound on them and the balance's slack:
// against every valid line for every partial line up to 10 cells; at every
// length to 64, each completion valid, none twice, and none when the
// completion test says so.
TEST(LineLogic, CompletionsCountAndSlackAsEveryValidLineSays) {
  for (int n = 2; n <= 10; n += 2) {
    const std::vector<std::uint64_t> lines = validLines(n);
    forEveryPartialLine(n, [&](std::uint64_t zeros, std::uint64_t ones) {
      std::vector<std::uint64_t> expected;
      for (const std::uint64_t line : lines)
        if ((line & zeros) == 0 && (ones & ~line) == 0) expected.push_back(line);
      std::vector<std::uint64_t> got(lines.size() + 1);
      const int count = lineCompletions(zeros, ones, n, static_cast<int>(got.size()), got.data());
      got.resize(static_cast<std::size_t>(count));
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got, expected) << n << ": " << zeros << " " << ones;
      std::vector<std::uint64_t> first(2);
      ASSERT_EQ(lineCompletions(zeros, ones, n, 1, first.data()), std::min<int>(count, 2)) << n;
      ASSERT_EQ(balanceSlack(zeros, ones, n) < 0, expected.empty()) << n << ": " << zeros << " " << ones;
    });
  }
  // A line that needs every 1 its empty cells can hold has no slack.
  EXPECT_EQ(balanceSlack(0b000000, 0b000000, 6), 1);  // 2 to 4 ones fit six empty cells
  EXPECT_EQ(balanceSlack(0b010101, 0b000000, 6), 0);  // 0.0.0. holds three at most
}

TEST(LineLogic, CompletionsAreValidAtEveryLength) {
  std::mt19937_64 rng(65);
  for (int n = 12; n <= 64; n += 2)
    for (int sample = 0; sample < 200; ++sample) {
      // Mostly crowded lines, where completions are few.
      const double density = 0.5 + (sample % 10) / 20.0;
      std::uint64_t zeros = 0, ones = 0;
      for (int k = 0; k < n; ++k)
        if (std::bernoulli_distribution(density)(rng)) (rng() % 2 ? ones : zeros) |= std::uint64_t{1} << k;
      std::vector<std::uint64_t> got(101);
      const int count = lineCompletions(zeros, ones, n, 100, got.data());
      got.resize(static_cast<std::size_t>(std::min(count, 100)));
      for (const std::uint64_t line : got) {
        ASSERT_EQ(line & zeros, 0u);
        ASSERT_EQ(line & ones, ones);
        ASSERT_EQ(std::popcount(line) * 2, n);
        ASSERT_EQ(RunsOfThree(line) | RunsOfThree(FullMask(n) & ~line), 0u);
      }
      ASSERT_TRUE(std::adjacent_find(got.begin(), got.end()) == got.end());
      ASSERT_EQ(hasCompletion(zeros, ones, n), count > 0);
    }
}

// A reason's digits, narrowed with the frontiers kept, against dropping
// each digit and asking the completion test of the whole line again: the
// same digits at every length, for every centre.
TEST(LineLogic, NarrowedDigitsAsTheWholeLineSays) {
  std::mt19937_64 rng(66);
  int narrowed = 0;
  for (int n = 4; n <= 64; n += 2)
    for (int sample = 0; sample < 400; ++sample) {
      std::uint64_t zeros = 0, ones = 0;
      const double density = 0.3 + (sample % 7) / 10.0;
      for (int k = 0; k < n; ++k)
        if (std::bernoulli_distribution(density)(rng)) (rng() % 2 ? ones : zeros) |= std::uint64_t{1} << k;
      if (hasCompletion(zeros, ones, n)) continue;
      const int centre = static_cast<int>(rng() % static_cast<unsigned>(n + 1)) - 1;
      const std::uint64_t pinned = centre >= 0 ? std::uint64_t{1} << centre : 0;
      std::uint64_t z = zeros, o = ones;
      for (int distance = n; distance > 0; --distance)
        for (const int k : {centre - distance, centre + distance}) {
          if (k < 0 || k >= n) continue;
          const std::uint64_t bit = std::uint64_t{1} << k;
          if (((z | o) & bit & ~pinned) != 0 && !hasCompletion(z & ~bit, o & ~bit, n)) {
            z &= ~bit;
            o &= ~bit;
          }
        }
      ASSERT_EQ(digitsWithoutCompletion(zeros, ones, n, centre, pinned), z | o) << n << ": " << zeros << " " << ones << " " << centre;
      ++narrowed;
    }
  EXPECT_GT(narrowed, 3000);
}
