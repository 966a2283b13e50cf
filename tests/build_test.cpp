// Random construction with fixed seeds: argument checks, the fill phase and
// its limit, time-outs, and uniqueness of what comes out.
#include <gtest/gtest.h>

#include "boards.h"
#include "log_capture.h"
#include "reference/reference.h"
#include "zerone/build.h"
#include "zerone/base/random.h"

namespace {

using namespace zerone;

TEST(NewRandomZerone, RefusesItsArguments) {
  struct Case {
    int size, minRatio, maxRatio;
    const char* error;
  } cases[] = {
      {3, 55, 62, "board size should be an even value"},
      {-3, 55, 62, "board size should be an even value"},
      {2, 55, 62, "board size is too small"},
      {0, 55, 62, "board size is too small"},
      {-2, 55, 62, "board size is too small"},
      {4098, 55, 62, "board size is too large"},  // instead of running out of memory
      {8, 10, 30, "minRatio/maxRatio incorrect"},  // the minimum is 40 by then
      {8, 70, 60, "minRatio/maxRatio incorrect"},
      {8, 100, 120, "minRatio/maxRatio incorrect"},  // nothing would ever be placed
  };
  for (const auto& c : cases) {
    std::pair<std::optional<Zerone>, Error> result;
    const std::string log =
        CaptureLog(2, [&] { result = NewRandomZerone(c.size, false, "0", 0, 0, c.minRatio, c.maxRatio); });
    EXPECT_FALSE(result.first);
    ASSERT_NE(result.second, nullptr);
    EXPECT_EQ(result.second->Error(), c.error);
    EXPECT_EQ(log, "");
  }
}

TEST(NewRandomZerone, BuildsUniquePuzzles) {
  for (int seed = 0; seed < 6; ++seed) {
    SeedRandom(seed);
    const int size = 4 + 2 * (seed % 3);
    auto [board, err] = NewRandomZerone(size, seed % 2 == 1, "0", 0, 0, 55, 62);
    ASSERT_EQ(err, nullptr);
    EXPECT_EQ(board->Size, size);
    EXPECT_EQ(reference::AllSolutions(*board).size(), 1u) << board->ToString();
  }
}

TEST(NewRandomZerone, RatiosAreAdjusted) {
  SeedRandom(1);
  // minRatio 10 becomes 40: filling stops at 25 of 64 cells empty (39 %).
  const std::string log = CaptureLog(1, [] { EXPECT_TRUE(NewRandomZerone(8, false, "3", 0, 0, 10, 45).first); });
  EXPECT_TRUE(log.starts_with("[3]NewRandomZerone: Filling new board (8x8)...\n"
                              "[3]NewRandomZerone: Empty cells: 25 (39%)\n"))
      << log;
  SeedRandom(2);
  EXPECT_TRUE(NewRandomZerone(6, false, "0", 0, 0, 55, 150).first);  // 150 is taken as 99
}

// Side 6 at 40 %: filling stops at 14 empty cells. An attempt gives up after
// the 73rd rejected digit, with a line written at every verbosity.
TEST(newRandomZerone, GivesUpFillingAfterTwiceTheCellsRejected) {
  const buildZeroneOptions options{6, 40, 99, false, 0, 0};
  int gaveUp = 0, filled = 0;
  for (int seed = 0; seed < 5000 && !(gaveUp && filled); ++seed) {
    SeedRandom(seed);
    std::pair<std::optional<Zerone>, Error> result;
    const std::string log = CaptureLog(2, [&] { result = newRandomZerone("0", options); });
    int rejected = 0;
    for (size_t at = 0; (at = log.find("Could not set cell value to", at)) != std::string::npos; ++at) ++rejected;
    if (result.second && result.second->Error() == "could not fill up board") {
      ++gaveUp;
      EXPECT_EQ(rejected, 73);
      EXPECT_TRUE(log.ends_with("[0]NewRandomZerone: Could not fill up board!\n"));
      const std::string quiet = CaptureLog(0, [&] {
        SeedRandom(seed);
        newRandomZerone("0", options);
      });
      EXPECT_EQ(quiet, "[0]NewRandomZerone: Could not fill up board!\n");
    } else {
      ++filled;
      EXPECT_LE(rejected, 72);
      EXPECT_NE(log.find("[0]NewRandomZerone: Empty cells: 14 (38%)\n"), std::string::npos) << log;
    }
  }
  EXPECT_GT(gaveUp, 0);
  EXPECT_GT(filled, 0);
}

// At verbosity 2 the traced search runs, and with a limit of 1ns it gives up
// at its first failure below level 2, before any solution.
TEST(newRandomZerone, TimeOutOfTheFirstSearchEndsTheAttempt) {
  SeedRandom(4);
  const buildZeroneOptions options{24, 55, 62, false, 1, 0};
  std::pair<std::optional<Zerone>, Error> result;
  const std::string log = CaptureLog(2, [&] { result = newRandomZerone("0", options); });
  ASSERT_NE(result.second, nullptr);
  EXPECT_EQ(result.second->Error(), "could not use current board");
  // Abandoned search branches may log their own time-outs in between.
  const size_t timeout = log.find("[0]ReduceBoard: There was a timeout (0 resolution(s) found).\n");
  const size_t restart = log.find("[0]NewRandomZerone: Couldn't use this board, restarting from scratch...\n");
  ASSERT_NE(timeout, std::string::npos) << log;
  ASSERT_NE(restart, std::string::npos) << log;
  EXPECT_LT(timeout, restart);
  EXPECT_EQ(log.find("Could not use this grid", timeout), std::string::npos);  // no digit removed after it
}

TEST(removeRandomCell, EmptiesDistinctDigits) {
  struct Case {
    int n, digitsLeft;
  } cases[] = {{0, 10}, {3, 7}, {10, 0}, {50, 0}};
  for (const auto& c : cases) {
    Zerone board = FromString("1001011010......");
    board.removeRandomCell(c.n);
    int left = 0;
    for (char ch : board.ToString()) left += ch != '.';
    EXPECT_EQ(left, c.digitsLeft) << c.n;
  }
}

}  // namespace
