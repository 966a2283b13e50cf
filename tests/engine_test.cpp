// The engine against the traced search on thousands of random boards, and
// the engine's own calls: counting, existence, the time limit, the memory
// bound and its threads.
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

TEST(Engine, CountsAndTellsExistenceLikeBruteForce) {
  std::mt19937 rng(5);
  for (int round = 0; round < 300; ++round) {
    const Zerone board = round % 2 ? BlankedValidGrid(rng, 4 + 2 * (round % 3), 0.5 + 0.4 * (rng() % 100) / 100.0)
                                   : RandomBoard(rng, 4 + round % 5, 0.1 + 0.3 * (rng() % 100) / 100.0);
    const std::string before = board.ToString();
    for (std::int64_t cap : {1, 2, 5}) {
      SettingScope level(SchrodingerLevel, round % 3);
      auto [count, err] = board.CountSolutions(cap, 0);
      EXPECT_EQ(err, nullptr);
      EXPECT_EQ(count, reference::CountSolutions(board, static_cast<int>(cap))) << before << " cap " << cap;
    }
    auto [exists, err] = board.HasSolution(0);
    EXPECT_EQ(exists, reference::CountSolutions(board, 1) == 1) << before;
    EXPECT_EQ(board.ToString(), before) << "the board is left alone";
  }
}

TEST(Engine, CountsBeyondItsSidesThroughTheTracedSearch) {
  const Zerone complete = Board("1001011010100101");
  EXPECT_EQ(complete.CountSolutions(2, 0).first, 1);
  EXPECT_EQ(New(1).CountSolutions(2, 0).first, 0);
  EXPECT_EQ(New(65).CountSolutions(0, 0).first, 0);
}

// The clock is read where a guess fails at depth 3 or more: a board that
// propagation settles never times out, however small the limit.
TEST(Engine, TimeLimitNeedsADeepFailure) {
  const Zerone puzzle = Board(".0....0....1.........1..1......11...1......11...........1.1..10.");
  for (int level : {0, 2}) {
    SettingScope scope(SchrodingerLevel, level);
    auto [solution, err] = puzzle.Clone().TrySolveRecurse(nullptr, 1);
    EXPECT_EQ(err, nullptr);
    EXPECT_TRUE(solution.has_value());
    EXPECT_EQ(puzzle.CountSolutions(2, 1).second, nullptr);
  }
  for (int level : {0, 2}) {
    SettingScope scope(SchrodingerLevel, level);
    SolutionList list;
    const Error err = New(10).CollectSolutions(list, Millisecond);
    ASSERT_TRUE(IsTimeout(err)) << ErrorText(err);
    for (size_t i = 0; i < list.size(); i += 97) EXPECT_TRUE(list.Board(i).Validate().first);
  }
}

// A lookahead at side 64 probes thousands of cells without a failure to
// read the clock at: with a clock it reads it as it goes, and stops early.
TEST(Engine, LookaheadReadsTheClockAsItProbes) {
  engine::Engine empty(New(64));
  ASSERT_TRUE(empty.propagate());
  engine::SearchControl spent(Deadline{1, WallClockNanos() - Second});
  engine::WorkClock clock;
  const engine::LookaheadResult stopped = engine::lookahead(empty, ~std::uint64_t{0}, &clock, &spent);
  EXPECT_EQ(spent.reason(), engine::StopReason::Timeout);
  EXPECT_TRUE(stopped.consistent);
  EXPECT_EQ(stopped.branchCell, -1);

  // Without one it runs to the end and names the cell to guess.
  engine::Engine small(New(10));
  ASSERT_TRUE(small.propagate());
  EXPECT_GE(engine::lookahead(small).branchCell, 0);
}

TEST(Engine, CollectionStopsAtTheMemoryLimit) {
  std::atomic<std::int64_t>& limit = SolutionMemoryLimit;
  const std::int64_t saved = limit.exchange(100 * 8);  // room for 100 grids of side 6
  SolutionList list;
  Error err;
  const std::string log = CaptureLog(0, [&] { err = New(6).CollectSolutions(list, 0); });
  limit = saved;
  EXPECT_EQ(ErrorText(err), "solution memory limit reached");
  EXPECT_EQ(list.size(), 100u);
  EXPECT_EQ(log,
            "The list of solutions is incomplete: it holds 100 solutions, as many as the memory limit of 800.0 B "
            "allows.\n");
  for (size_t i = 0; i < list.size(); ++i) EXPECT_TRUE(list.Board(i).Validate().first);
}

int threadsOfThisProcess() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  return -1;
}

// Threads that share a search end with it: the first solution, a time-out
// or the end of the tree leaves no branch running.
TEST(Engine, ParallelBranchesEndWithTheSearch) {
  SettingScope scope(SchrodingerLevel, 4);
  // A first parallel search, so that threads of the runtime's own (a
  // sanitizer's) are there before counting.
  ASSERT_EQ(New(16).CountSolutions(1000, 0).first, 1000);
  const int before = threadsOfThisProcess();
  auto [solution, err] = New(20).TrySolveRecurse(nullptr, 0);
  EXPECT_TRUE(solution.has_value());
  SolutionList list;
  EXPECT_TRUE(IsTimeout(New(12).CollectSolutions(list, 20 * Millisecond)));
  EXPECT_EQ(New(6).CollectSolutions(list = SolutionList(), 0), nullptr);
  EXPECT_EQ(list.size(), 4140u);
  EXPECT_EQ(threadsOfThisProcess(), before);
}

TEST(SolutionList, KeepsGridsAcrossChunksAndSplices) {
  std::mt19937 rng(3);
  SolutionList all, part;
  std::vector<std::string> expected;
  for (int i = 0; i < 2500; ++i) {
    const Zerone grid = BlankedValidGrid(rng, 6, 0);
    (i < 1500 ? all : part).Append(grid);
    expected.push_back(grid.ToString());
  }
  all.Splice(std::move(part));
  ASSERT_EQ(all.size(), expected.size());
  EXPECT_TRUE(part.empty());
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(all.String(i), expected[i]) << i;
    ASSERT_EQ(all.Board(i).ToString(), expected[i]) << i;
  }
}

}  // namespace
