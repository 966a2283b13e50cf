// Recursive search, checked against brute force on many small boards, and
// its edge cases: lists that already hold boards, broken boards, the time
// limit, and every Schrödinger level.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <random>
#include <thread>
#include <set>

#include "boards.h"
#include "log_capture.h"
#include "setting_scope.h"
#include "reference/reference.h"
#include "zerone/cancel.h"
#include "zerone/log.h"
#include "zerone/settings.h"
#include "zerone/solutions.h"
#include "zerone/traced/traced_search.h"
#include "sanitized.h"

namespace {

using namespace zerone;

std::set<std::string> stringsOf(const std::vector<Zerone>& boards) {
  std::set<std::string> out;
  for (const Zerone& b : boards) out.insert(b.ToString());
  return out;
}

// Random boards of sides 4 to 8: mostly sparse, some from valid grids, some
// with broken rules.
Zerone randomSearchBoard(std::mt19937& rng, int round) {
  const int n = 4 + 2 * static_cast<int>(rng() % 3);
  if (round % 3 == 0) return BlankedValidGrid(rng, n, 0.5 + 0.4 * (rng() % 100) / 100.0);
  return RandomBoard(rng, n, n == 8 ? 0.35 + 0.2 * (rng() % 100) / 100.0 : 0.1 + 0.3 * (rng() % 100) / 100.0);
}

TEST(TrySolveRecurse, FindsEverySolutionAtEachSchrodingerLevel) {
  std::mt19937 rng(7);
  // Under a sanitizer, a quarter of the boards: the same paths, on every thread.
  const int rounds = testing_scale::Scaled(100, 25);
  for (int level : {0, 1, 2, 3}) {
    SettingScope scope(SchrodingerLevel, level);
    int several = 0, none = 0;
    for (int round = 0; round < rounds; ++round) {
      Zerone board = randomSearchBoard(rng, round);
      const std::set<std::string> expected = reference::AllSolutions(board);
      std::vector<Zerone> found;
      auto [first, err] = board.Clone().TrySolveRecurse(&found, 0);
      ASSERT_EQ(found.size(), stringsOf(found).size()) << "a grid stored twice";
      ASSERT_EQ(stringsOf(found), expected) << board.ToString() << " level " << level;
      if (expected.empty()) {
        ASSERT_NE(err, nullptr) << board.ToString();
        const std::string text = err->Error();
        EXPECT_TRUE(text == "dead end" || text.rfind("the zerone looks wrong: ", 0) == 0) << text;
        ++none;
      } else {
        ASSERT_EQ(err, nullptr) << board.ToString();
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(first->ToString(), found.front().ToString());
        several += expected.size() > 1;
      }
    }
    EXPECT_GT(several, rounds / 5);
    EXPECT_GT(none, rounds / 5);
  }
}

// Value 0 is tried first at the first empty cell, and deduction never loses a
// solution, so one worker at a time finds the smallest solution in reading order.
TEST(TrySolveRecurse, FindsTheFirstSolutionInReadingOrderAtLevelZero) {
  std::mt19937 rng(11);
  for (int round = 0; round < 200; ++round) {
    Zerone board = randomSearchBoard(rng, round);
    const std::set<std::string> expected = reference::AllSolutions(board);
    auto [solution, err] = board.Clone().TrySolveRecurse(nullptr, 0);
    if (expected.empty()) {
      EXPECT_NE(err, nullptr) << board.ToString();
      EXPECT_FALSE(solution.has_value());
    } else {
      ASSERT_EQ(err, nullptr) << board.ToString();
      ASSERT_TRUE(solution.has_value());
      EXPECT_EQ(solution->ToString(), *expected.begin()) << board.ToString();
    }
  }
}

TEST(TrySolveRecurse, FindsOneOfTheSolutionsInParallel) {
  SettingScope scope(SchrodingerLevel, 2);
  std::mt19937 rng(13);
  for (int round = 0; round < 100; ++round) {
    Zerone board = randomSearchBoard(rng, round);
    const std::set<std::string> expected = reference::AllSolutions(board);
    auto [solution, err] = board.Clone().TrySolveRecurse(nullptr, 0);
    EXPECT_EQ(solution.has_value(), !expected.empty());
    if (solution) EXPECT_TRUE(expected.count(solution->ToString())) << board.ToString();
    else EXPECT_NE(err, nullptr);
  }
}

TEST(TrySolveRecurse, BoardCompletedByDeduction) {
  Zerone board = FromString("100101101010.101");
  std::vector<Zerone> list;
  auto [first, err] = board.TrySolveRecurse(&list, 0);
  EXPECT_EQ(err, nullptr);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].ToString(), "1001011010100101");
  EXPECT_EQ(first->ToString(), "1001011010100101");
  EXPECT_EQ(board.ToString(), "1001011010100101");  // level 0 works in the caller's cells
}

TEST(TrySolveRecurse, BrokenBoardLeavesTheListAlone) {
  std::vector<Zerone> list = {FromString("....")};
  auto [first, err] = FromString("111." + std::string(12, '.')).TrySolveRecurse(&list, 0);
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Error(), "the zerone looks wrong: line 0: 3+ same values 1");
  EXPECT_FALSE(first.has_value());
  EXPECT_EQ(list.size(), 1u);
}

TEST(TrySolveRecurse, NewSolutionsFollowTheBoardsAlreadyListed) {
  const Zerone old = FromString("1111");
  std::vector<Zerone> list = {old};
  // Rows 1 and 3 are fixed; rows 0 and 2 are 1001 and 1010 in either order.
  auto [first, err] = FromString("1..." "0110" "1..." "0101").TrySolveRecurse(&list, 0);
  EXPECT_EQ(err, nullptr);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].ToString(), "1111");
  EXPECT_EQ(first->ToString(), "1111");
  EXPECT_EQ(stringsOf({list[1], list[2]}), (std::set<std::string>{"1001011010100101", "1010011010010101"}));
}

TEST(TrySolveRecurse, CallerBoardKeepsWhatLevelZeroDeduced) {
  Zerone board = FromString("00" + std::string(34, '.'));
  board.TrySolveRecurse(nullptr, 0);
  EXPECT_TRUE(board.Board[0][2].Defined);
  EXPECT_EQ(board.Board[0][2].Value, 1);
}

// The deepest level that had a failed value reported to it, read from the
// search's trace.
int deepestFailure(const Zerone& board) {
  std::vector<Zerone> list;
  const std::string log = CaptureLog(3, [&] { board.Clone().TrySolveRecurse(&list, 0); });
  int deepest = -1;
  for (int level = 0; level < 40; ++level)
    if (log.find(Sprintf("{%d} Bad outcome", level)) != std::string::npos) deepest = level;
  return deepest;
}

// The traced search tests the limit only when a failed value is reported to
// a worker of level 3 or more: with failures up to level 2 even a limit of
// 1ns cannot trigger; with one at level 3 it does.
TEST(TracedSearch, TimeLimitIsTestedFromLevelThreeOnly) {
  std::mt19937 rng(17);
  bool shallowSeen = false, deepSeen = false;
  for (int round = 0; round < 2000 && !(shallowSeen && deepSeen); ++round) {
    Zerone board = RandomBoard(rng, 6, 0.15);
    const int deepest = deepestFailure(board);
    SolutionList list;
    auto [first, err] = TracedSearch(board.Clone(), &list, 1);
    if (deepest == 2) {
      shallowSeen = true;
      EXPECT_FALSE(IsTimeout(err)) << board.ToString();
      std::set<std::string> found;
      for (size_t i = 0; i < list.size(); ++i) found.insert(list.String(i));
      EXPECT_EQ(found, reference::AllSolutions(board));
    } else if (deepest >= 3) {
      deepSeen = true;
      EXPECT_TRUE(IsTimeout(err)) << board.ToString();
    }
  }
  EXPECT_TRUE(shallowSeen && deepSeen);
}

TEST(TrySolveRecurse, TimesOutOnALargeBoard) {
  for (int level : {0, 3}) {
    SettingScope scope(SchrodingerLevel, level);
    std::vector<Zerone> list;
    auto [first, err] = New(24).TrySolveRecurse(&list, 50 * Millisecond);
    ASSERT_NE(err, nullptr);
    EXPECT_TRUE(IsTimeout(err)) << err->Error();
    for (const Zerone& solution : list) EXPECT_TRUE(solution.Validate().first);
  }
}

// A flag set from outside ends the searches started under its scope as
// their time limit would, on the engine and the traced search alike, at
// every Schrodinger level; outside the scope nothing is stopped.
TEST(CancelScope, StopsSearchesAsATimeLimitWould) {
  const Zerone puzzle = FromString("1.0...........10");
  // The engine, at two Schrodinger levels, then the traced search.
  for (int run = 0; run < 3; ++run) {
    SettingScope scope(SchrodingerLevel, run == 1 ? 3 : 0);
    std::atomic<bool> cancel{false};
    {
      const CancelScope cancelling(cancel);
      std::jthread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel = true;
      });
      const auto started = std::chrono::steady_clock::now();
      Error err;
      if (run < 2) {
        err = New(20).CountSolutions(std::numeric_limits<std::int64_t>::max(), 0).second;
      } else {
        SolutionList list;
        err = TracedSearch(New(20), &list, 0).second;
      }
      EXPECT_TRUE(IsTimeout(err)) << ErrorText(err);
      EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
      EXPECT_EQ(puzzle.CountSolutions(100, 0).second, nullptr) << "a search that never fails deep is never stopped";
    }
    EXPECT_EQ(New(6).CountSolutions(100000, 0).first, 4140) << "outside the scope the flag is not read";
  }
}

// A chain of guesses as deep as the empty cells allow must neither exhaust
// threads nor overflow a stack.
TEST(TrySolveRecurse, DeepChainsOnAnEmptySide64Board) {
  auto [solution, err] = New(64).TrySolveRecurse(nullptr, 2 * Second);
  if (err) EXPECT_TRUE(IsTimeout(err)) << err->Error();
  else EXPECT_TRUE(solution->Validate().first);
}

TEST(TrySolveRecurse, LargeSchrodingerLevelsStayBounded) {
  for (int level : {20, 40}) {
    SettingScope scope(SchrodingerLevel, level);
    std::vector<Zerone> list;
    auto [first, err] = New(6).TrySolveRecurse(&list, 0);
    EXPECT_EQ(err, nullptr);
    EXPECT_EQ(list.size(), reference::AllSolutions(New(6)).size());
  }
}

}  // namespace
