// Learners racing on one question answer as one learner does: exact counts,
// real and distinct solutions, and a time-out that says so.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "boards.h"
#include "zerone/duration.h"
#include "zerone/engine/learn/learner.h"
#include "zerone/engine/learn/portfolio.h"
#include "zerone/grade.h"

namespace {

using namespace zerone;

bool solves(const PackedGrid& grid, const Zerone& board) {
  Zerone solution = New(board.Size);
  for (int cell = 0; cell < board.Size * board.Size; ++cell) {
    const int digit = static_cast<int>(grid[cell / 64] >> (cell % 64) & 1);
    const Cell& given = board.Board.data()[cell];
    if (given.Defined && given.Value != digit) return false;
    solution.Board.data()[cell] = {true, static_cast<std::int8_t>(digit)};
  }
  return solution.Validate().first;
}

// The grid with each digit blanked with probability `blanked`.
Zerone blankedCopy(const Zerone& grid, double blanked, std::mt19937& rng) {
  Zerone board = grid.Clone();
  std::bernoulli_distribution blank(blanked);
  for (int cell = 0; cell < grid.Size * grid.Size; ++cell)
    if (blank(rng)) board.Board.data()[cell].Defined = false;
  return board;
}

// Boards of one side: a puzzle that needs guessing (its uniqueness proof
// lasts long enough for the other lanes to join), the same with a digit
// flipped, its solution with many cells blanked (several solutions), and
// with one wrong digit.
std::vector<Zerone> boardsOfSide(int side, std::mt19937& rng) {
  auto [made, err] = MakeSquare(side, kGuessingLevel, 2026);
  EXPECT_EQ(err, nullptr);
  Zerone flipped = made->puzzle.Clone();
  for (Cell* cell = flipped.Board.data();; ++cell)
    if (cell->Defined) {
      cell->Value = static_cast<std::int8_t>(1 - cell->Value);
      break;
    }
  Zerone broken = blankedCopy(made->solution, 0.2, rng);
  Cell& wrong = broken.Board[side / 2][side / 2];
  wrong = {true, static_cast<std::int8_t>(1 - made->solution.Board[side / 2][side / 2].Value)};
  return {made->puzzle, flipped, blankedCopy(made->solution, 0.5, rng), blankedCopy(made->solution, 0.9, rng), broken};
}

TEST(Portfolio, CountsAndFindsAsOneLearnerDoes) {
  std::mt19937 rng(1218);
  for (const int side : {20, 30}) {
    const std::vector<Zerone> boards = boardsOfSide(side, rng);
    engine::learn::Learner alone(side);
    for (const int lanes : {2, 4}) {
      // The others join at once, so that every question is raced.
      engine::learn::Portfolio racing(side, lanes, std::chrono::milliseconds(0));
      ASSERT_EQ(racing.lanes(), lanes);
      for (const Zerone& board : boards) {
        SCOPED_TRACE(std::to_string(lanes) + " lanes: " + board.ToString());
        for (const std::int64_t cap : {1, 2, 64}) {
          engine::SearchControl once(0), raced(0);
          const std::int64_t expected = engine::learn::countUpTo(alone, board, cap, once);
          PackedGrid first;
          std::vector<PackedGrid> found;
          ASSERT_EQ(racing.countUpTo(board, cap, raced, &first, &found), expected) << "cap " << cap;
          EXPECT_EQ(raced.reason(), engine::StopReason::None);
          ASSERT_EQ(found.size(), static_cast<std::size_t>(expected));
          std::set<PackedGrid> distinct(found.begin(), found.end());
          EXPECT_EQ(distinct.size(), found.size());
          for (const PackedGrid& grid : found) ASSERT_TRUE(solves(grid, board));
          if (expected > 0) {
            EXPECT_EQ(first, found.front());
          }
        }
      }
    }
  }
}

TEST(Portfolio, TimeOutStopsTheRaceAndKeepsRealSolutions) {
  const std::int64_t longAgo = WallClockNanos() - Second;
  engine::learn::Portfolio racing(40, 2, std::chrono::milliseconds(0));
  engine::SearchControl spent(Deadline{1, longAgo});
  std::vector<PackedGrid> found;
  const Zerone empty = New(40);
  const std::int64_t count = racing.countUpTo(empty, 64, spent, nullptr, &found);
  EXPECT_EQ(spent.reason(), engine::StopReason::Timeout);
  EXPECT_LT(count, 64);
  ASSERT_EQ(found.size(), static_cast<std::size_t>(count));
  for (const PackedGrid& grid : found) EXPECT_TRUE(solves(grid, empty));

  // The portfolio answers the next question in full.
  engine::SearchControl unlimited(0);
  EXPECT_EQ(racing.countUpTo(empty, 3, unlimited), 3);
  EXPECT_EQ(unlimited.reason(), engine::StopReason::None);
}

}  // namespace
