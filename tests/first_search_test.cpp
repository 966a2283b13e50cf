// Reduction's first search: the number of solutions, counted by groups and
// remembered remainders, against plain enumeration; the pick sampled on the
// way; its error and its time limit.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>

#include "boards.h"
#include "zerone/grid_count.h"
#include "zerone/engine/solution_count/solution_counter.h"
#include "zerone/solve/engine_answers.h"
#include "zerone/solve/solution_sample.h"
#include "zerone/traced/traced_search.h"

namespace {

using namespace zerone;

bool agrees(const Zerone& solution, const Zerone& board) {
  for (int i = 0; i < board.Size; ++i)
    for (int j = 0; j < board.Size; ++j)
      if (board.Board[i][j].Defined && solution.Board[i][j].Value != board.Board[i][j].Value) return false;
  return true;
}

// Sides 4 to 12, odd ones too, at every density: groups split off and
// remainders repeat on the sparse ones, dead ends abound on the others.
Zerone countingBoard(std::mt19937& rng, int round) {
  const int n = 4 + static_cast<int>(rng() % 9);
  const double spread = (rng() % 100) / 100.0;
  if (round % 3 == 2) return RandomBoard(rng, n, 0.2 + 0.4 * spread);
  const int even = n + n % 2;
  Zerone board = BlankedValidGrid(rng, even, even <= 8 ? 0.3 + 0.6 * spread : 0.3 + 0.35 * spread);
  if (round % 3 == 1) {
    Cell& cell = board.Board.data()[rng() % (even * even)];
    cell = {true, static_cast<std::int8_t>(cell.Defined ? 1 - cell.Value : rng() % 2)};
  }
  return board;
}

TEST(FirstSearch, CountsLikeEnumerationAndPicksASolution) {
  std::mt19937 rng(21);
  int several = 0, none = 0;
  for (int round = 0; round < 600; ++round) {
    const Zerone board = countingBoard(rng, round);
    const std::string given = board.ToString();
    // Enumeration stops at this cap; boards with more are left out.
    constexpr std::int64_t kCap = 40000;
    const auto [enumerated, unused] = engine::countSolutions(board, kCap, 0);
    if (enumerated == kCap) continue;
    const SampledCount found = CountAndSample(board.Clone(), 0);
    ASSERT_EQ(found.count, static_cast<Uint128>(enumerated)) << given;
    if (enumerated == 0) {
      ++none;
      EXPECT_FALSE(found.sample.has_value());
      ASSERT_NE(found.err, nullptr);
      continue;
    }
    several += enumerated > 1;
    EXPECT_EQ(found.err, nullptr) << given;
    ASSERT_TRUE(found.sample.has_value()) << given;
    const auto [complete, err] = found.sample->Validate();
    EXPECT_TRUE(complete && err == nullptr) << given << " picked " << found.sample->ToString();
    EXPECT_TRUE(agrees(*found.sample, board)) << given << " picked " << found.sample->ToString();
  }
  EXPECT_GT(several, 150);
  EXPECT_GT(none, 100);
}

// Without a solution, the error is the one the search with a list gives.
TEST(FirstSearch, GivesTheSearchErrorWithoutSolution) {
  std::mt19937 rng(4);
  int compared = 0;
  for (int round = 0; compared < 150; ++round) {
    const Zerone board = RandomBoard(rng, 4 + round % 5, 0.15 + 0.3 * (rng() % 100) / 100.0);
    SolutionList all;
    const auto [unused, expected] = TracedSearch(board.Clone(), &all, 0);
    if (!all.empty()) continue;
    ++compared;
    const SampledCount found = CountAndSample(board.Clone(), 0);
    EXPECT_EQ(found.count, 0u);
    ASSERT_NE(found.err, nullptr);
    EXPECT_EQ(found.err->Error(), expected->Error()) << board.ToString();
  }
}

// Every solution comes out about as often, on boards whose counts combine
// groups and remembered remainders (side 10, about half empty).
TEST(FirstSearch, PicksEverySolutionAlike) {
  std::mt19937 rng(17);
  int boards = 0;
  while (boards < 4) {
    const Zerone board = BlankedValidGrid(rng, 10, 0.45);
    const auto [count, unused] = engine::countSolutions(board, 13, 0);
    if (count < 5 || count > 12) continue;
    ++boards;
    std::map<std::string, int> picked;
    const int samples = 400 * static_cast<int>(count);
    for (int k = 0; k < samples; ++k) ++picked[CountAndSample(board.Clone(), 0).sample->ToString()];
    EXPECT_EQ(picked.size(), static_cast<std::size_t>(count));
    for (const auto& [grid, times] : picked) {
      EXPECT_GT(times, 300) << grid;  // 400 expected; far outside chance below 300 or above 500
      EXPECT_LT(times, 500) << grid;
    }
  }
}

// Pairs of lines that agree wherever both hold a digit: their count depends
// on whether they end equal, which the remembered remainders must tell.
Zerone boardWithTyingLines(std::mt19937& rng) {
  const int n = 8 + 2 * static_cast<int>(rng() % 2);
  Zerone board = BlankedValidGrid(rng, n, 0.45);
  for (int pair = 0; pair < 3; ++pair) {
    const int a = static_cast<int>(rng() % n), b = static_cast<int>(rng() % n);
    const bool rows = rng() % 2;
    for (int k = 0; k < n; ++k) {
      Cell& x = rows ? board.Board[a][k] : board.Board[k][a];
      Cell& y = rows ? board.Board[b][k] : board.Board[k][b];
      if (x.Defined && y.Defined && x.Value != y.Value) x = y = Cell{};
    }
  }
  return board;
}

TEST(FirstSearch, CountsLikeEnumerationWhereLinesMayTie) {
  std::mt19937 rng(33);
  int counted = 0;
  for (int round = 0; counted < 150; ++round) {
    const Zerone board = boardWithTyingLines(rng);
    constexpr std::int64_t kCap = 20000;
    const auto [enumerated, unused] = engine::countSolutions(board, kCap, 0);
    if (enumerated == kCap || enumerated < 2) continue;
    ++counted;
    const SampledCount found = CountAndSample(board.Clone(), 0);
    ASSERT_EQ(found.count, static_cast<Uint128>(enumerated)) << board.ToString();
    EXPECT_TRUE(found.sample && found.sample->Validate().first && agrees(*found.sample, board)) << board.ToString();
  }
}

// A count stopped by its time limit (read every 256 nodes, so a limit of
// 1 ns stops every run at the same node) picks among exactly the solutions
// it counted, each as often: the picks' chi-square statistic stays within
// six standard deviations of its mean.
TEST(FirstSearch, PickAfterATimeOutIsUniformAmongTheCounted) {
  std::mt19937 rng(5);
  int boards = 0;
  for (int round = 0; boards < 2 && round < 2000; ++round) {
    const Zerone board = BlankedValidGrid(rng, 8, 0.7);
    const SampledCount first = CountAndSample(board.Clone(), 1);
    if (!IsTimeout(first.err) || first.count < 50 || first.count > 150) continue;
    ++boards;
    const int count = static_cast<int>(first.count), perSolution = 40;
    std::map<std::string, int> picked;
    for (int k = 0; k < perSolution * count; ++k) {
      const SampledCount found = CountAndSample(board.Clone(), 1);
      ASSERT_EQ(found.count, first.count);
      ASSERT_TRUE(found.sample && found.sample->Validate().first && agrees(*found.sample, board));
      ++picked[found.sample->ToString()];
    }
    EXPECT_EQ(picked.size(), static_cast<std::size_t>(count));
    double chiSquare = 0;
    for (const auto& [grid, times] : picked) chiSquare += (times - perSolution) * (times - perSolution) / double{perSolution};
    EXPECT_LT(chiSquare, (count - 1) + 6 * std::sqrt(2.0 * (count - 1))) << board.ToString();
  }
  EXPECT_EQ(boards, 2);
}

// Lanes race with different sweeps; whichever wins, the count is exact and
// its pick uniform.
SampledCount countOnLanes(const Zerone& board, int lanes, Duration timeout = 0) {
  engine::SearchControl control(timeout);
  engine::Engine root(board);
  SampledCount result;
  if (!root.propagate()) return result;
  engine::RowDigits rows{};
  bool complete = false;
  result.count = engine::countOnLanes(root, control, lanes, rows, complete);
  if (!complete) result.err = NewError("timeout");
  if (result.count == 0) return result;
  result.sample = New(board.Size);
  for (int row = 0; row < board.Size; ++row)
    for (int column = 0; column < board.Size; ++column)
      result.sample->Board[row][column] = {true, static_cast<std::int8_t>(rows[row] >> column & 1)};
  return result;
}

TEST(FirstSearchLanes, CountLikeEnumeration) {
  std::mt19937 rng(41);
  for (int round = 0; round < 120; ++round) {
    const Zerone board = countingBoard(rng, round);
    constexpr std::int64_t kCap = 40000;
    const auto [enumerated, unused] = engine::countSolutions(board, kCap, 0);
    if (enumerated == kCap) continue;
    const SampledCount found = countOnLanes(board, 2 + round % 3);
    ASSERT_EQ(found.count, static_cast<Uint128>(enumerated)) << board.ToString();
    EXPECT_EQ(found.err, nullptr);
    if (enumerated > 0) {
      EXPECT_TRUE(found.sample && found.sample->Validate().first && agrees(*found.sample, board)) << board.ToString();
    }
  }
}

TEST(FirstSearchLanes, PickEverySolutionAlike) {
  std::mt19937 rng(17);
  Zerone board = BlankedValidGrid(rng, 10, 0.45);
  while (engine::countSolutions(board, 13, 0).first < 6 || engine::countSolutions(board, 13, 0).first > 12)
    board = BlankedValidGrid(rng, 10, 0.45);
  const int count = static_cast<int>(engine::countSolutions(board, 13, 0).first);
  std::map<std::string, int> picked;
  for (int k = 0; k < 400 * count; ++k) ++picked[countOnLanes(board, 2).sample->ToString()];
  EXPECT_EQ(picked.size(), static_cast<std::size_t>(count));
  for (const auto& [grid, times] : picked) {
    EXPECT_GT(times, 300) << grid;  // 400 expected; far outside chance below 300 or above 500
    EXPECT_LT(times, 500) << grid;
  }
}

TEST(FirstSearchLanes, TimeLimitKeepsWhatTheBestLaneCounted) {
  const SampledCount found = countOnLanes(New(30), 2, Millisecond);
  ASSERT_NE(found.err, nullptr);
  EXPECT_EQ(found.sample.has_value(), found.count > 0);
  if (found.sample) {
    EXPECT_TRUE(found.sample->Validate().first);
  }
}

// With a memory of a few slots, counts are replaced all the time and the
// pick counts again what it misses: counts stay exact, picks uniform.
TEST(FirstSearch, ExactAndUniformWhenTheMemoryOverflows) {
  std::mt19937 rng(12);
  const auto countWith = [](const Zerone& board, std::size_t memoryBound, engine::RowDigits& pick) {
    engine::Engine root(board);
    engine::SearchControl control(0);
    return root.propagate() ? engine::Counter(root, control, {}, memoryBound).run(pick) : 0;
  };
  int boards = 0;
  while (boards < 2) {
    const Zerone board = BlankedValidGrid(rng, 10, 0.55);
    engine::RowDigits pick{};
    const Uint128 expected = countWith(board, engine::CountMemory::kMaxBytes, pick);
    ASSERT_EQ(countWith(board, 0, pick), expected) << board.ToString();
    if (expected < 5 || expected > 12) continue;
    ++boards;
    const int count = static_cast<int>(expected);
    std::map<std::string, int> picked;
    for (int k = 0; k < 400 * count; ++k) {
      countWith(board, 0, pick);
      std::string rows;
      for (int row = 0; row < 10; ++row) rows += std::to_string(pick[row]) + ' ';
      ++picked[rows];
    }
    EXPECT_EQ(picked.size(), static_cast<std::size_t>(count));
    for (const auto& [rows, times] : picked) {
      EXPECT_GT(times, 300) << rows;  // 400 expected; far outside chance below 300 or above 500
      EXPECT_LT(times, 500) << rows;
    }
  }
}

TEST(FirstSearch, TimeLimitKeepsWhatWasCounted) {
  const SampledCount found = CountAndSample(New(30), Millisecond);
  ASSERT_NE(found.err, nullptr);
  EXPECT_EQ(found.err->Error(), "timeout");
  EXPECT_EQ(found.sample.has_value(), found.count > 0);
  if (found.sample) {
    EXPECT_TRUE(found.sample->Validate().first);
  }
}

// Mostly empty boards of small sides are counted by meeting in the middle,
// racing the counter: the empty 8x8 board (which the counter alone takes
// seconds over) and a side-10 board with a tenth of a grid's digits (which
// it could not finish in minutes) are counted exactly, by reduction's first
// search, whose pick keeps the board's digits, and by CountSolutions, to its
// cap.
TEST(FirstSearch, MostlyEmptySmallBoardsCountByHalves) {
  const struct {
    std::string board;
    Uint128 count;
  } cases[] = {
      {std::string(64, '.'), 4111116},
      {".........1................1.....1...........01..1.0..............0...............0.............0....",
       73320951},
  };
  for (const auto& c : cases) {
    const Zerone board = FromString(c.board);
    const SampledCount found = CountAndSample(board.Clone(), 0);
    EXPECT_EQ(found.err, nullptr);
    EXPECT_EQ(DecimalString(found.count), DecimalString(c.count));
    ASSERT_TRUE(found.sample);
    EXPECT_TRUE(found.sample->Validate().first && agrees(*found.sample, board)) << found.sample->ToString();
    for (const std::int64_t cap : {std::int64_t{1} << 40, std::int64_t{1000000}}) {
      const auto [count, err] = board.CountSolutions(cap, 0);
      EXPECT_EQ(err, nullptr);
      EXPECT_EQ(count, std::min(cap, static_cast<std::int64_t>(c.count))) << cap;
    }
  }
}

TEST(FirstSearch, CountsPrintBeyond64Bits) {
  EXPECT_EQ(DecimalString(0), "0");
  EXPECT_EQ(DecimalString(1234567), "1234567");
  EXPECT_EQ(DecimalString(Uint128{1} << 64), "18446744073709551616");
  EXPECT_EQ(DecimalString(~Uint128{0}), "340282366920938463463374607431768211455");
}

}  // namespace
