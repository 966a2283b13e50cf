// The engine's own calls: counting, existence, the time limit, the memory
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
  const Zerone complete = FromString("1001011010100101");
  EXPECT_EQ(complete.CountSolutions(2, 0).first, 1);
  EXPECT_EQ(New(1).CountSolutions(2, 0).first, 0);
  EXPECT_EQ(New(65).CountSolutions(0, 0).first, 0);
}

// The clock is read where a guess fails at depth 3 or more: a board that
// propagation settles never times out, however small the limit.
TEST(Engine, TimeLimitNeedsADeepFailure) {
  const Zerone puzzle = FromString(".0....0....1.........1..1......11...1......11...........1.1..10.");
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
