// Board reduction with a fixed seed: which board is thinned, what stays, the
// log lines, and uniqueness checked by brute force.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>

#include "boards.h"
#include "log_capture.h"
#include "reference/reference.h"
#include "setting_scope.h"
#include "zerone/solve/engine_answers.h"
#include "zerone/base/random.h"
#include "zerone/settings.h"
#include "zerone/solve/solution_sample.h"

namespace {

using namespace zerone;

int digitsOf(const Zerone& board) {
  int count = 0;
  for (char c : board.ToString()) count += c != '.';
  return count;
}

// The board agrees with the grid on every digit it holds.
bool agrees(const Zerone& board, const std::string& grid) {
  const std::string text = board.ToString();
  for (size_t k = 0; k < text.size(); ++k)
    if (text[k] != '.' && text[k] != grid[k]) return false;
  return true;
}

std::string leftLine(int digits) { return "[0]ReduceBoard: I have left " + std::to_string(digits) + " digits.\n"; }

TEST(ReduceBoard, SeveralSolutionsThinThePickedOne) {
  SeedRandom(1);
  Zerone board = FromString("1...01101...0101");
  std::optional<Zerone> reduced;
  const std::string log = CaptureLog(1, [&] { reduced = board.ReduceBoard(false, "0", 0, 0).first; });
  ASSERT_TRUE(reduced);
  const std::set<std::string> solutions = reference::AllSolutions(*reduced);
  ASSERT_EQ(solutions.size(), 1u);
  EXPECT_TRUE(agrees(FromString("1...01101...0101"), *solutions.begin()));
  EXPECT_EQ(board.ToString(), "1...01101...0101");  // the picked solution is thinned, not the board
  EXPECT_EQ(log.substr(0, log.find("[0]ReduceBoard: 0%")),
            "[0]ReduceBoard: Checking for all grid solutions...\n"
            "[0]ReduceBoard: 2 solution(s) found.\n"
            "[0]ReduceBoard: Warning: there are 2 solutions.\n"
            "[0]ReduceBoard: Picking one randomly.\n"
            "[0]ReduceBoard: Grid reduction...\n");
  EXPECT_TRUE(log.ends_with(leftLine(digitsOf(*reduced)))) << log;
  EXPECT_NE(log.find("[0]ReduceBoard: 93%\n"), std::string::npos);  // n = 16: every cell was a candidate
}

TEST(ReduceBoard, OneSolutionThinsTheBoardItself) {
  std::mt19937 rng(5);
  for (int round = 0; round < 20; ++round) {
    SeedRandom(round);
    Zerone board = BlankedValidGrid(rng, 6, 0.3);
    if (reference::AllSolutions(board).size() != 1) continue;
    const std::string given = board.ToString();
    auto [reduced, err] = board.ReduceBoard(false, "0", 0, 0);
    ASSERT_EQ(err, nullptr);
    EXPECT_EQ(reduced->ToString(), board.ToString());  // the caller's cells were thinned
    EXPECT_TRUE(agrees(*reduced, given));
    const std::string text = reduced->ToString();
    for (size_t k = 0; k < given.size(); ++k)
      if (given[k] == '.') {
        EXPECT_EQ(text[k], '.');
      }
    EXPECT_EQ(reference::AllSolutions(*reduced).size(), 1u) << given;
  }
}

// The first search keeps one solution as it counts: every solution must
// come out about as often, whatever the Schrödinger level.
TEST(ReduceBoard, FirstSearchPicksEverySolutionAlike) {
  std::mt19937 rng(8);
  Zerone board = BlankedValidGrid(rng, 6, 0.6);
  while (reference::AllSolutions(board).size() < 4 || reference::AllSolutions(board).size() > 8)
    board = BlankedValidGrid(rng, 6, 0.6);
  const std::set<std::string> solutions = reference::AllSolutions(board);
  for (int level : {0, 2}) {
    SettingScope scope(SchrodingerLevel, level);
    std::map<std::string, int> picked;
    const int samples = 400 * static_cast<int>(solutions.size());
    for (int k = 0; k < samples; ++k) {
      const SampledCount found = CountAndSample(board.Clone(), 0);
      ASSERT_EQ(found.count, solutions.size());
      ASSERT_EQ(found.err, nullptr);
      ++picked[found.sample->ToString()];
    }
    ASSERT_EQ(picked.size(), solutions.size());
    for (const auto& [grid, times] : picked) {
      EXPECT_TRUE(solutions.count(grid));
      EXPECT_GT(times, 300) << grid;  // 400 expected; far outside chance below 300 or above 500
      EXPECT_LT(times, 500) << grid;
    }
  }
}

// Over thousands of solutions, the picks fall in the first half of them, in
// reading order, half of the time.
TEST(ReduceBoard, FirstSearchPickIsUniformOverManySolutions) {
  const std::set<std::string> all = reference::AllSolutions(New(6));
  const std::string middle = *std::next(all.begin(), static_cast<long>(all.size() / 2));
  int firstHalf = 0;
  const int samples = 1000;
  for (int k = 0; k < samples; ++k) {
    const SampledCount found = CountAndSample(New(6), 0);
    ASSERT_EQ(found.count, 4140u);
    firstHalf += found.sample->ToString() < middle;
  }
  EXPECT_GT(firstHalf, 440);  // 500 expected, standard deviation about 16
  EXPECT_LT(firstHalf, 560);
}

TEST(ReduceBoard, NoSolutionReturnsTheSearchErrorUnchanged) {
  Zerone board = FromString("111." + std::string(12, '.'));
  std::pair<std::optional<Zerone>, Error> result;
  const std::string log = CaptureLog(1, [&] { result = board.ReduceBoard(false, "7", 0, 0); });
  EXPECT_FALSE(result.first);
  ASSERT_NE(result.second, nullptr);
  EXPECT_EQ(result.second->Error(), "the zerone looks wrong: line 0: 3+ same values 1");
  EXPECT_EQ(log,
            "[7]ReduceBoard: Checking for all grid solutions...\n"
            "[7]ReduceBoard: 0 solution(s) found.\n");
}

// The traced search (verbosity 2) gives up at its first failure below level
// 2, before any solution; the engine, failing less, might find solutions first.
TEST(ReduceBoard, FirstSearchTimingOutWithoutSolution) {
  std::pair<std::optional<Zerone>, Error> result;
  const std::string log = CaptureLog(2, [&] { result = New(24).ReduceBoard(false, "0", 1, 0); });
  EXPECT_FALSE(result.first);
  EXPECT_TRUE(IsTimeout(result.second));
  // The search's own "{level} Timeout, giving up" lines come in between.
  EXPECT_TRUE(log.starts_with("[0]ReduceBoard: Checking for all grid solutions...\n")) << log;
  EXPECT_TRUE(log.ends_with("\n[0]ReduceBoard: There was a timeout (0 resolution(s) found).\n")) << log;
}

// A first search that times out after several solutions hands over one of
// them, a complete grid: its own only solution, so each emptied digit needs
// only the question whether the other digit has a solution, never a count.
// Questions asked of the engine on this thread, by kind.
thread_local std::uint64_t existenceAsked = 0, countsAsked = 0;

TEST(ReduceBoard, PickedGridAfterATimeOutIsKnownUnique) {
  SeedRandom(4);
  engine::SetQuestionHook([](std::int64_t cap) {
    if (cap == 1) ++existenceAsked;
    else ++countsAsked;
  });
  std::pair<std::optional<Zerone>, Error> result;
  const std::string log = CaptureLog(1, [&] { result = New(16).ReduceBoard(false, "0", 1, 0); });
  const std::size_t timeout = log.find("[0]ReduceBoard: There was a timeout (");
  ASSERT_NE(timeout, std::string::npos) << log;
  ASSERT_EQ(log.find("(0 resolution(s)"), std::string::npos) << log;
  ASSERT_EQ(log.find("(1 resolution(s)"), std::string::npos) << log;
  ASSERT_TRUE(result.first);
  engine::SetQuestionHook(nullptr);
  EXPECT_EQ(countsAsked, 0u);
  EXPECT_EQ(existenceAsked, 256u);  // one for each digit of the grid
  EXPECT_EQ(engine::countSolutions(*result.first, 2, 0).first, 1);
}

TEST(ReduceBoard, SimpleModeLeavesABoardThatDeductionCompletes) {
  std::mt19937 rng(9);
  for (int round = 0; round < 10; ++round) {
    SeedRandom(round);
    Zerone grid = BlankedValidGrid(rng, 8, 0);
    auto [reduced, err] = grid.Clone().ReduceBoard(true, "0", 0, 0);
    ASSERT_EQ(err, nullptr);
    EXPECT_LT(digitsOf(*reduced), 64);
    Zerone solved = reduced->Clone();
    auto [complete, solveErr] = solved.TrySolveTrivial();
    EXPECT_TRUE(complete);
    EXPECT_EQ(solved.ToString(), grid.ToString());
  }
}

TEST(ReduceBoard, ProgressLinesOnACompleteGrid) {
  std::mt19937 rng(3);
  SeedRandom(3);
  Zerone grid = BlankedValidGrid(rng, 8, 0);
  std::optional<Zerone> reduced;
  const std::string log = CaptureLog(1, [&] { reduced = grid.ReduceBoard(false, "0", 0, 0).first; });
  std::string expected = "[0]ReduceBoard: 0%\n";
  int last = 0;
  for (int k = 2; k <= 64; ++k) {
    const int p = 100 * (k - 1) / 64;
    if (p > last) expected += "[0]ReduceBoard: " + std::to_string(p) + "%\n";
    last = std::max(last, p);
  }
  expected += leftLine(digitsOf(*reduced));
  EXPECT_EQ(log.substr(log.find("[0]ReduceBoard: 0%")), expected);
  EXPECT_EQ(reference::AllSolutions(*reduced).size(), 1u);
}

}  // namespace
