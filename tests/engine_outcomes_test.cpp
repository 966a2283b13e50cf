// The engine against the traced search on thousands of random boards: the
// same outcomes (every solution, one solution, counts, the errors) at each
// Schrödinger level.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <string>

#include "boards.h"
#include "log_capture.h"
#include "reference/reference.h"
#include "setting_scope.h"
#include "zerone/engine/lookahead.h"
#include "zerone/solve/engine_answers.h"
#include "zerone/solve/engine_front.h"
#include "zerone/settings.h"
#include "zerone/solutions.h"
#include "zerone/traced/traced_search.h"

namespace {

using namespace zerone;

std::set<std::string> stringsOf(const SolutionList& list) {
  std::set<std::string> out;
  for (size_t i = 0; i < list.size(); ++i) out.insert(list.String(i));
  return out;
}

// Sides 4 to 12, odd ones too: blanked valid grids (one, few or many
// solutions), the same with one digit flipped (often none), and random
// digits (mostly broken or without solution). Densities keep the traced
// search quick.
Zerone comparisonBoard(std::mt19937& rng, int round) {
  const int n = 4 + static_cast<int>(rng() % 9);
  const double spread = (rng() % 100) / 100.0;
  const int even = n + n % 2;
  const double blanked = even <= 6 ? 0.4 + 0.55 * spread : even == 8 ? 0.4 + 0.3 * spread : 0.3 + 0.25 * spread;
  switch (round % 4) {
    case 0: return BlankedValidGrid(rng, even, blanked);
    case 1: {
      Zerone board = BlankedValidGrid(rng, even, blanked);
      Cell& cell = board.Board.data()[rng() % (even * even)];
      cell = {true, static_cast<std::int8_t>(cell.Defined ? 1 - cell.Value : rng() % 2)};
      return board;
    }
    default: return RandomBoard(rng, n, n <= 6 ? 0.1 + 0.3 * spread : 0.4 + 0.2 * spread);
  }
}

TEST(Engine, GivesTheTracedSearchOutcomesOnRandomBoards) {
  std::mt19937 rng(2026);
  int deadEnd = 0, broken = 0, unique = 0, several = 0;
  for (int round = 0; round < 2000; ++round) {
    const Zerone board = comparisonBoard(rng, round);
    SCOPED_TRACE(board.ToString());

    // Every solution, at each Schrödinger level in turn.
    {
      SettingScope level(SchrodingerLevel, round % 4);
      Zerone tracedBoard = board.Clone(), engineBoard = board.Clone();
      SolutionList traced, engine;
      const Error tracedErr = TracedSearch(tracedBoard, &traced, 0).second;
      const Error engineErr = EngineSearch(engineBoard, &engine, 0, SolutionList::BytesPerGrid(board.Size)).second;
      ASSERT_EQ(stringsOf(engine), stringsOf(traced));
      ASSERT_EQ(engine.size(), traced.size()) << "a grid listed twice";
      ASSERT_EQ(ErrorText(engineErr), ErrorText(tracedErr));
      if (round % 4 == 0) {
        ASSERT_EQ(engineBoard.ToString(), tracedBoard.ToString()) << "the first level's cells";
      }
      deadEnd += ErrorText(tracedErr) == "dead end";
      broken += tracedErr && ErrorText(tracedErr) != "dead end";
      unique += traced.size() == 1;
      several += traced.size() > 1;
    }
    // One solution without split: the smallest, the same error, the same cells at level 0.
    {
      Zerone tracedBoard = board.Clone(), engineBoard = board.Clone();
      auto [tracedSolution, tracedErr] = TracedSearch(tracedBoard, nullptr, 0);
      auto [engineSolution, engineErr] = EngineSearch(engineBoard, nullptr, 0, 0);
      ASSERT_EQ(engineSolution.has_value(), tracedSolution.has_value());
      if (engineSolution) {
        ASSERT_EQ(engineSolution->ToString(), tracedSolution->ToString());
      }
      ASSERT_EQ(ErrorText(engineErr), ErrorText(tracedErr));
      ASSERT_EQ(engineBoard.ToString(), tracedBoard.ToString()) << "the first level's cells";
    }
    // One solution with split: any solution, the same error.
    {
      SettingScope level(SchrodingerLevel, 1 + round % 3);
      auto [tracedSolution, tracedErr] = TracedSearch(board.Clone(), nullptr, 0);
      auto [engineSolution, engineErr] = EngineSearch(board.Clone(), nullptr, 0, 0);
      ASSERT_EQ(ErrorText(engineErr), ErrorText(tracedErr));
      ASSERT_EQ(engineSolution.has_value(), tracedSolution.has_value());
      if (engineSolution) {
        ASSERT_TRUE(engineSolution->Validate().first);
      }
    }
  }
  // The mix reaches every kind of outcome.
  EXPECT_GT(deadEnd, 0);
  EXPECT_GT(broken, 100);
  EXPECT_GT(unique, 100);
  EXPECT_GT(several, 100);
}

}  // namespace
