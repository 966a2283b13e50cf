// Trivial deduction: the trial semantics, the traces, and agreement with the
// literal clone-per-trial version on many random boards.
#include <gtest/gtest.h>

#include <random>

#include "boards.h"
#include "setting_scope.h"
#include "reference/reference.h"
#include "zerone/settings.h"

namespace {

using namespace zerone;

TEST(TrySolveTrivial, SetsForcedCellsAndLogsThemAboveThree) {
  SettingScope verbose(Verbosity, 4);
  Zerone board = FromString("00.." + std::string(12, '.'));
  Zerone handle = board;
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  auto [complete, err] = board.TrySolveTrivial();
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(complete);
  EXPECT_EQ(err, nullptr);
  EXPECT_EQ(handle.ToString(), "0011" + std::string(12, '.'));  // written into the caller's cells
  const auto setting2 = log.find("Trivial: Setting [0,2] to 1\n");
  const auto setting3 = log.find("Trivial: Setting [0,3] to 1\n");
  const auto ongoing = log.find("Trivial resolution - ongoing\n");
  const auto stuck = log.find("Trivial resolution - stuck\n");
  ASSERT_NE(stuck, std::string::npos) << log;
  EXPECT_LT(setting2, setting3);
  EXPECT_LT(setting3, ongoing);
  EXPECT_LT(ongoing, stuck);
  EXPECT_EQ(out, "\n0 0 1 1 \n. . . . \n. . . . \n. . . . \n\n");
}

TEST(TrySolveTrivial, WritesNothingAtVerbosityThree) {
  SettingScope verbose(Verbosity, 3);
  Zerone board = FromString("00.." + std::string(12, '.'));
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  board.TrySolveTrivial();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(TrySolveTrivial, Cases) {
  struct Case {
    const char* comment;
    std::string board;
    std::string after;
    bool complete;
    std::string error;
  } cases[] = {
      {"the fill makes a run: only column 1 is forced", "0...10" + std::string(30, '.'),
       "01..10" + std::string(30, '.'), false, ""},
      {"complete and correct", "1001011010100101", "1001011010100101", true, ""},
      {"nothing defined", std::string(16, '.'), std::string(16, '.'), false, ""},
      {"both digits fail: 1 is set untried", "11.1" + std::string(12, '.'), "1111" + std::string(12, '.'), false,
       "the zerone looks wrong: line 0: 3+ same values 1"},
      {"solved by deduction", "100101101010.101", "1001011010100101", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    Zerone board = FromString(c.board);
    auto [complete, err] = board.TrySolveTrivial();
    EXPECT_EQ(board.ToString(), c.after);
    EXPECT_EQ(complete, c.complete);
    EXPECT_EQ(err ? err->Error() : "", c.error);
  }
}

TEST(GuessPos, TriesOnlyTheRowAndColumnOfTheCell) {
  // A 0 at [0,0] fills row 0 with 1s in columns 1 and 3, which gives column 1
  // a run of three 1s; column 1 is not tested, so both digits pass.
  Zerone board = FromString("..0." ".1.." ".1.." "....");
  EXPECT_EQ(board.guessPos(0, 0), -1);
  EXPECT_EQ(board.guessPos(0, 2), 0);  // defined: its digit
  EXPECT_EQ(board.ToString(), "..0..1...1......");
}

TEST(FillLineColumn, FillsOnlyAtExactlyHalf) {
  Zerone board = FromString("0.0." "...." "0..." "....");
  board.FillLineColumn(0, 0);
  EXPECT_EQ(board.ToString(), "0101" "1..." "0..." "1...");
  Zerone over = FromString("000." + std::string(12, '.'));
  over.FillLineColumn(0, 3);
  EXPECT_EQ(over.ToString(), "000." + std::string(12, '.'));
}

// The fast deduction must agree with the literal one cell for cell and error
// for error, on random boards and on valid grids with cells blanked.
TEST(TrySolveTrivial, AgreesWithLiteralVersionOnRandomBoards) {
  std::mt19937 rng(20261217);
  std::uniform_real_distribution<double> share(0.05, 0.6);
  int solved = 0, broken = 0;
  for (int round = 0; round < 3000; ++round) {
    const int n = 2 + static_cast<int>(rng() % 11);
    Zerone board = round % 2 == 0 || n % 2 == 1 ? RandomBoard(rng, n, share(rng)) : BlankedValidGrid(rng, n, share(rng) + 0.3);
    Zerone fast = board.Clone(), literal = board.Clone();
    auto [fastComplete, fastErr] = fast.TrySolveTrivial();
    auto [literalComplete, literalErr] = reference::TrySolveTrivial(literal);
    ASSERT_EQ(fast.ToString(), literal.ToString()) << board.ToString();
    ASSERT_EQ(fastComplete, literalComplete) << board.ToString();
    ASSERT_EQ(ErrorText(fastErr), ErrorText(literalErr)) << board.ToString();
    solved += fastComplete;
    broken += fastErr != nullptr;
  }
  // Both kinds of outcome were exercised.
  EXPECT_GT(solved, 100);
  EXPECT_GT(broken, 100);
}

// Sides around the 64-cell line masks: the last side they serve, and sides
// beyond, where lines are scanned cell by cell.
TEST(TrySolveTrivial, AgreesWithLiteralVersionAroundSide64) {
  std::mt19937 rng(64);
  for (int n : {63, 64, 65, 70}) {
    for (double density : {0.1, 0.3}) {
      Zerone board = RandomBoard(rng, n, density);
      Zerone fast = board.Clone(), literal = board.Clone();
      auto [fastComplete, fastErr] = fast.TrySolveTrivial();
      auto [literalComplete, literalErr] = reference::TrySolveTrivial(literal);
      EXPECT_EQ(fast.ToString(), literal.ToString()) << n;
      EXPECT_EQ(ErrorText(fastErr), ErrorText(literalErr)) << n;
    }
  }
}

}  // namespace
