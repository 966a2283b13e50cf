// Counting every grid by meeting in the middle: the known counts of empty
// boards, sparse and broken boards against plain enumeration, and shards
// that add up to the whole whatever the threads.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "boards.h"
#include "reference/reference.h"
#include "zerone/grid_count.h"
#include "zerone/gridcount/grid_sample.h"

namespace {

using namespace zerone;

Uint128 countOf(const Zerone& board, const GridCountOptions& options = {}) {
  auto [count, err] = CountGrids(board, options);
  EXPECT_EQ(err, nullptr) << board.ToString();
  return count;
}

GridCountOptions share(int shard, int shards, int threads = 1) {
  GridCountOptions options;
  options.shard = shard;
  options.shards = shards;
  options.threads = threads;
  return options;
}

TEST(GridCount, EmptyBoardsAsTheKnownSequence) {
  struct Case {
    int side;
    Uint128 grids;
  } const cases[] = {{2, 2}, {3, 0}, {4, 72}, {5, 0}, {6, 4140}, {8, 4111116}};
  for (const Case& c : cases) EXPECT_EQ(DecimalString(countOf(New(c.side))), DecimalString(c.grids)) << c.side;
}

TEST(GridCount, SparseBoardsAsPlainEnumeration) {
  std::mt19937 rng(28);
  for (int round = 0; round < 44; ++round) {
    const int side = round < 40 ? 6 : 8;
    // Mostly blanked grids; a few random digits, often broken, at side 6.
    const Zerone board = round % 4 == 3 && side == 6 ? RandomBoard(rng, side, 0.1)
                                                     : BlankedValidGrid(rng, side, 0.8 + 0.15 * (rng() % 100) / 100.0);
    const std::string text = board.ToString();
    EXPECT_EQ(countOf(board), static_cast<Uint128>(reference::AllSolutions(board).size())) << text;
    EXPECT_EQ(board.ToString(), text) << "the board is left alone";
  }
}

// Sides 12 and 14, whose halves fit once a board gives enough digits,
// against the search's counter.
TEST(GridCount, LargeSidesAsTheSearchCounts) {
  std::mt19937 rng(14);
  for (const int side : {12, 12, 14, 14}) {
    const Zerone board = BlankedValidGrid(rng, side, 0.6);
    const auto [solutions, err] = board.CountSolutions(std::int64_t{1} << 40, 0);
    ASSERT_EQ(err, nullptr);
    EXPECT_GT(solutions, 1000) << "boards with room to count";
    EXPECT_EQ(countOf(board), static_cast<Uint128>(solutions)) << board.ToString();
  }
}

// The board's digits all lie above the cut: its lower halves, some 750,
// would not fit 1500 bytes, nor would either half of its columns (218 and
// 61), but its upper halves (25) do, and the board is counted upside down.
TEST(GridCount, TurnedToFitTheMemory) {
  const Zerone board = FromString("....1..0.1.1..0..0..................");
  GridCountOptions small;
  small.memoryLimit = 1500;
  const auto [count, err] = CountGrids(board, small);
  ASSERT_EQ(err, nullptr);
  EXPECT_EQ(count, static_cast<Uint128>(reference::AllSolutions(board).size()));
}

TEST(GridCount, ShardsAddUpToTheWholeWhateverTheThreads) {
  std::mt19937 rng(7);
  for (const Zerone& board : {New(8), BlankedValidGrid(rng, 8, 0.85)}) {
    const Uint128 whole = countOf(board);
    for (const int shards : {3, 8, 64}) {
      Uint128 sum = 0;
      for (int shard = 0; shard < shards; ++shard) {
        const Uint128 one = countOf(board, share(shard, shards));
        EXPECT_EQ(countOf(board, share(shard, shards, 3)), one) << shard << "/" << shards;
        EXPECT_LT(one, whole) << "a shard counts its share only";
        sum += one;
      }
      EXPECT_EQ(sum, whole) << board.ToString() << " in " << shards;
    }
  }
}

TEST(GridCount, ProgressRisesToTheEnd) {
  std::vector<double> seen;
  countOf(New(8), {.threads = 2, .progress = [&](double done) { seen.push_back(done); }, .abandon = {}});
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.front(), 0);
  EXPECT_EQ(seen.back(), 1.0);
}

// Samples of many grids: each valid, keeping the board's digits, and each
// grid as often as the others (the chi-square statistic within six standard
// deviations of its mean). The empty board samples through the symmetries;
// the last board, with too little memory for its upper halves at once,
// matches them in parts, and with less still, for its lower halves too
// whichever way it is cut, is counted in shards.
TEST(GridSample, EveryGridAlike) {
  std::mt19937 rng(11);
  std::vector<std::pair<Zerone, GridSampleOptions>> boards = {{New(4), {}}};
  while (boards.size() < 3) {
    const Zerone board = BlankedValidGrid(rng, 6, 0.75);
    const std::size_t solutions = reference::AllSolutions(board).size();
    if (solutions >= 10 && solutions <= 80) boards.emplace_back(board, GridSampleOptions{});
  }
  const Zerone tight = FromString("....1..0.1.1..0..0..................");
  boards.emplace_back(tight, GridSampleOptions{.memoryLimit = 1500});
  boards.emplace_back(tight, GridSampleOptions{.memoryLimit = 300});
  ASSERT_NE(CountGrids(tight, {.memoryLimit = 300, .progress = {}, .abandon = {}}).second, nullptr) << "whole, it does not fit";
  for (const auto& [board, options] : boards) {
    const auto solutions = reference::AllSolutions(board);
    const int perGrid = options.memoryLimit == 0 ? 60 : 20, count = static_cast<int>(solutions.size());
    std::map<std::string, int> sampled;
    for (int k = 0; k < perGrid * count; ++k) {
      const std::optional<SampledCount> sample = CountAndSampleGrids(board, {}, options);
      ASSERT_TRUE(sample && sample->sample);
      ASSERT_EQ(sample->count, static_cast<Uint128>(count));
      ASSERT_TRUE(solutions.count(sample->sample->ToString())) << sample->sample->ToString() << " from " << board.ToString();
      ++sampled[sample->sample->ToString()];
    }
    EXPECT_EQ(sampled.size(), solutions.size());
    double chiSquare = 0;
    for (const auto& [grid, times] : sampled) chiSquare += (times - perGrid) * (times - perGrid) / static_cast<double>(perGrid);
    EXPECT_LT(chiSquare, (count - 1) + 6 * std::sqrt(2.0 * (count - 1))) << board.ToString();
  }
}

// At side 8 most grids lie in groups of lower halves kept as sets and
// reordered when filed: a sample there must still name the halves it counted.
TEST(GridSample, ValidGridsFromLargeGroups) {
  std::mt19937 rng(5);
  std::vector<Zerone> boards = {New(8)};
  while (boards.size() < 2)
    if (Zerone board = BlankedValidGrid(rng, 8, 0.85); countOf(board) >= 100000) boards.push_back(board);
  for (const Zerone& board : boards) {
    std::set<std::string> sampled;
    for (int k = 0; k < 40; ++k) {
      const std::optional<SampledCount> sample = CountAndSampleGrids(board, {});
      ASSERT_TRUE(sample && sample->sample);
      const Zerone& grid = *sample->sample;
      for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
          ASSERT_TRUE(grid.Board[r][c].Defined);
          if (board.Board[r][c].Defined) {
            ASSERT_EQ(grid.Board[r][c].Value, board.Board[r][c].Value);
          }
        }
      const auto [valid, err] = grid.Validate();
      ASSERT_TRUE(valid) << grid.ToString() << (err ? ": " + err->Error() : "");
      sampled.insert(grid.ToString());
    }
    // Among thousands of grids, forty samples almost never repeat one.
    EXPECT_GE(sampled.size(), 38u) << board.ToString();
  }
}

TEST(GridSample, NoneWhenAbandonedOrOutOfReach) {
  EXPECT_FALSE(CountAndSampleGrids(New(8), [] { return true; }));
  EXPECT_FALSE(CountAndSampleGrids(New(kMaxGridCountSide + 2), {}));
  const std::optional<SampledCount> none = CountAndSampleGrids(FromString("111............."), {});
  ASSERT_TRUE(none);
  EXPECT_EQ(none->count, 0u);
  EXPECT_FALSE(none->sample);
}

TEST(GridCount, RefusesWhatItCannotCount) {
  GridCountOptions small;
  small.memoryLimit = 1 << 20;
  const auto [count, err] = CountGrids(New(10), small);
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(ErrorText(err), "the count of the board would take more than 1 MiB; count it in more shards");
  EXPECT_EQ(count, 0u);
  EXPECT_NE(CountGrids(New(kMaxGridCountSide + 2)).second, nullptr);
  EXPECT_NE(CountGrids(New(4), share(2, 2)).second, nullptr);
  EXPECT_NE(CountGrids(New(4), share(-1, 2)).second, nullptr);
  EXPECT_NE(CountGrids(New(4), share(0, 0)).second, nullptr);
}

}  // namespace
