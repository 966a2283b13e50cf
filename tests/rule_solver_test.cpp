// The SAT encoding that reduction asks its hardest questions: the same answers
// as the engine, question after question on one solver, whatever the limit.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "boards.h"
#include "zerone/engine/rule_solver.h"

namespace {

using namespace zerone;

TEST(RuleSolver, AnswersAsTheEngineDoes) {
  std::mt19937 rng(20261217);
  const Duration limits[] = {0, std::numeric_limits<Duration>::max()};
  for (int n : {4, 6, 8, 10}) {
    engine::RuleSolver solver(n);
    for (int round = 0; round < 60; ++round) {
      const Zerone board = round % 2 ? RandomBoard(rng, n, 0.25) : BlankedValidGrid(rng, n, 0.6);
      const auto [expected, err] = board.HasSolution(0);
      ASSERT_EQ(err, nullptr);
      EXPECT_EQ(solver.hasSolution(board, limits[round % 2]), std::optional<bool>(expected)) << board.ToString();
    }
  }
}

}  // namespace
