// Each way the grid counter matches halves, reached directly on the same
// boards: lower halves one by one, kept as sets of one word in registers,
// as sets through the general walk, and upper halves matched in parts.
// Counts and samples must agree with plain enumeration whichever way runs.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "boards.h"
#include "reference/reference.h"
#include "zerone/gridcount/grid_counter.h"

namespace {

using namespace zerone;
using gridcount::GridCounter;
using gridcount::MatchPaths;

struct Path {
  const char* name;
  MatchPaths paths;
};

const Path kPaths[] = {
    {"one by one", {.setsFrom = ~std::size_t{0}, .oneWordInRegisters = true, .upperRoom = 0}},
    {"sets, one word in registers", {.setsFrom = 1, .oneWordInRegisters = true, .upperRoom = 0}},
    {"sets, every group walked", {.setsFrom = 1, .oneWordInRegisters = false, .upperRoom = 0}},
    {"upper halves in parts", {.setsFrom = 8, .oneWordInRegisters = true, .upperRoom = 1}},
    {"parts and sets walked", {.setsFrom = 1, .oneWordInRegisters = false, .upperRoom = 3}},
};

std::vector<Zerone> boards() {
  std::mt19937 rng(38);
  std::vector<Zerone> list = {New(4), New(6)};
  for (int k = 0; k < 8; ++k) list.push_back(BlankedValidGrid(rng, 6, 0.75 + 0.02 * k));
  for (int k = 0; k < 4; ++k) list.push_back(BlankedValidGrid(rng, 8, 0.6 + 0.03 * k));
  return list;
}

GridCountOptions whole() {
  GridCountOptions options;
  options.memoryLimit = std::size_t{1} << 30;
  return options;
}

TEST(GridCountPaths, EveryWayCountsAsPlainEnumeration) {
  for (const Zerone& board : boards()) {
    const auto expected = static_cast<Uint128>(reference::AllSolutions(board).size());
    for (const Path& path : kPaths) {
      GridCounter counter(board, whole(), false, {}, path.paths);
      const std::optional<Uint128> count = counter.run();
      ASSERT_TRUE(count) << path.name;
      EXPECT_EQ(DecimalString(*count), DecimalString(expected)) << path.name << " " << board.ToString();
    }
  }
  // Side 8 empty: many large groups, whose sets take several words.
  for (const Path& path : kPaths) {
    GridCounter counter(New(8), whole(), false, {}, path.paths);
    EXPECT_EQ(DecimalString(counter.run().value_or(0)), "4111116") << path.name;
  }
}

// Sampling walks the matches again, every pair once: numbered 0 to count - 1,
// the grids sampled are every grid of the board, each once.
TEST(GridCountPaths, EveryWaySamplesEachGridOnce) {
  for (const Zerone& board : boards()) {
    const std::set<std::string> all = reference::AllSolutions(board);
    if (all.size() > 500) continue;
    for (const Path& path : kPaths) {
      GridCounter counter(board, whole(), true, {}, path.paths);
      const std::optional<Uint128> count = counter.run();
      ASSERT_TRUE(count) << path.name;
      ASSERT_EQ(*count, all.size()) << path.name;
      std::set<std::string> sampled;
      for (std::size_t index = 0; index < all.size(); ++index) sampled.insert(counter.sample(index).ToString());
      EXPECT_EQ(sampled, all) << path.name << " " << board.ToString();
    }
  }
}

}  // namespace
