// The human-style solver, grades, hints and graded puzzles.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "boards.h"
#include "zerone/grade.h"
#include "zerone/solutions.h"

namespace {

using zerone::Position;
using zerone::Step;
using zerone::Technique;
using zerone::Zerone;

std::string empty(int cells) { return std::string(static_cast<std::size_t>(cells), '.'); }

// Each technique first applies where no easier one does, on a board built
// to need it.
TEST(Ladder, EachTechniqueOnAFixtureThatNeedsItAndNoEasierOne) {
  struct Case {
    std::string board;
    Technique technique;
    Position cell;
    int digit;
  } cases[] = {
      {"11" + empty(34), Technique::Pair, {0, 2}, 0},
      {"1.1" + empty(33), Technique::Sandwich, {0, 1}, 0},
      {"1101.." + empty(30), Technique::Half, {0, 4}, 0},
      // One 0 left in "0..1.0": at [0,1] it would leave 1s at 2, 3 and 4.
      {"0..1.0" + empty(30), Technique::Count, {0, 1}, 1},
      // "1...0..1": a 1 at [0,1] leaves three 0s somewhere, whatever follows.
      {"1...0..1" + empty(56), Technique::Line, {0, 1}, 0},
      // Row 3 "10...0" with 0 at [3,2] can only be row 0 again.
      {"100110" + empty(12) + "10...0" + empty(12), Technique::Distinct, {3, 2}, 1},
      {"110..0.010.1010110..1..0..0..1001101", Technique::Trial, {0, 3}, 0},
  };
  for (const Case& c : cases) {
    auto [grading, err] = zerone::GradeBoard(FromString(c.board));
    ASSERT_EQ(err, nullptr);
    ASSERT_FALSE(grading->steps.empty()) << c.board;
    const Step& first = grading->steps.front();
    EXPECT_EQ(first.technique, c.technique) << c.board;
    EXPECT_EQ(first.cell, c.cell) << c.board;
    EXPECT_EQ(first.digit, c.digit) << c.board;
  }
}

// A distinct step names the line it would repeat; a trial gives its chain,
// which ends in a line no valid grid completes.
TEST(Ladder, DistinctNamesItsLineAndATrialItsChain) {
  const std::string rows = "100110" + empty(12) + "10...0" + empty(12);
  auto [distinct, err] = zerone::GradeBoard(FromString(rows));
  ASSERT_EQ(err, nullptr);
  EXPECT_EQ(zerone::Describe(distinct->steps.front()), "With 0 at [3,2], row 3 would repeat row 0, so [3,2] takes 1.");
  // The same board turned over its diagonal: the step speaks of columns,
  // though its reasons hold cells of every row.
  std::string columns(36, '.');
  for (int k = 0; k < 36; ++k) columns[static_cast<std::size_t>(k % 6 * 6 + k / 6)] = rows[static_cast<std::size_t>(k)];
  auto [turned, turnedErr] = zerone::GradeBoard(FromString(columns));
  ASSERT_EQ(turnedErr, nullptr);
  const Step& onColumn = turned->steps.front();
  EXPECT_EQ(zerone::Describe(onColumn), "With 0 at [2,3], column 3 would repeat column 0, so [2,3] takes 1.");
  EXPECT_EQ(onColumn.line, (zerone::LineId{zerone::Direction::Column, 3}));
  EXPECT_EQ(onColumn.repeats, (zerone::LineId{zerone::Direction::Column, 0}));

  const std::string text = "110..0.010.1010110..1..0..0..1001101";
  auto [trial, trialErr] = zerone::GradeBoard(FromString(text));
  ASSERT_EQ(trialErr, nullptr);
  const Step& step = trial->steps.front();
  ASSERT_EQ(step.technique, Technique::Trial);
  EXPECT_EQ(static_cast<int>(step.chain.size()), step.trialSteps);
  // The board the chain leaves: the other digit, then each link's digit.
  std::string board = text;
  board[static_cast<std::size_t>(step.cell.row * 6 + step.cell.column)] = static_cast<char>('1' - step.digit);
  for (const Step& link : step.chain) board[static_cast<std::size_t>(link.cell.row * 6 + link.cell.column)] = static_cast<char>('0' + link.digit);
  const bool inRow = step.contradiction.starts_with("row ");
  const int index = std::stoi(step.contradiction.substr(inRow ? 4 : 7));
  EXPECT_EQ(step.contradiction, (inRow ? "row " : "column ") + std::to_string(index) + " has no valid completion");
  zerone::SolutionList grids;
  ASSERT_EQ(zerone::New(6).CollectSolutions(grids, 0), nullptr);
  for (std::size_t g = 0; g < grids.size(); ++g) {
    const std::string grid = grids.String(g);
    bool agrees = true;
    for (int k = 0; k < 6; ++k) {
      const std::size_t cell = static_cast<std::size_t>(inRow ? index * 6 + k : k * 6 + index);
      agrees &= board[cell] == '.' || board[cell] == grid[cell];
    }
    EXPECT_FALSE(agrees) << grid << " completes " << step.contradiction;
  }
}

// Every valid grid of a side, for brute-force checks.
std::vector<std::string> everyGrid(int side) {
  zerone::SolutionList grids;
  EXPECT_EQ(zerone::New(side).CollectSolutions(grids, 0), nullptr);
  std::vector<std::string> all;
  for (std::size_t i = 0; i < grids.size(); ++i) all.push_back(grids.String(i));
  return all;
}

// The boards whose steps the brute-force check reads: graded puzzles of
// every level, and random boards with many solutions.
std::vector<Zerone> stepBoards(int side) {
  std::vector<Zerone> boards;
  for (int level = 1; level <= zerone::kGuessingLevel; ++level)
    for (std::uint64_t seed = 1; seed <= 4; ++seed)
      if (auto [made, err] = MakeSquare(side, level, seed); made) boards.push_back(made->puzzle);
  std::mt19937 rng(7);
  for (int k = 0; k < 40; ++k) boards.push_back(BlankedValidGrid(rng, side, 0.6 + 0.01 * k));
  return boards;
}

// A step's reasons alone imply its digit: every valid grid that agrees with
// the board on the cells named holds the step's digit in its cell.
TEST(Ladder, EveryStepsReasonsImplyItsDigit) {
  for (int side : {4, 6}) {
    const std::vector<std::string> grids = everyGrid(side);
    int checked[static_cast<int>(Technique::Guess) + 1] = {};
    for (const Zerone& board : stepBoards(side)) {
      auto [grading, err] = zerone::GradeBoard(board);
      ASSERT_EQ(err, nullptr);
      std::string now = board.ToString();
      for (const Step& step : grading->steps) {
        const auto at = [side](Position p) { return static_cast<std::size_t>(p.row * side + p.column); };
        for (const Position& reason : step.because) ASSERT_NE(now[at(reason)], '.') << "a reason is an empty cell";
        for (const std::string& grid : grids) {
          bool agrees = true;
          for (const Position& reason : step.because) agrees &= grid[at(reason)] == now[at(reason)];
          if (agrees) {
            ASSERT_EQ(grid[at(step.cell)], '0' + step.digit)
                << board.ToString() << ": " << zerone::Describe(step) << " fails on " << grid;
          }
        }
        // A trial's chain, link by link, is sound as well: on the board the
        // chain has made so far (the other digit first), each link's
        // reasons imply its digit.
        std::string chained = now;
        chained[at(step.cell)] = static_cast<char>('1' - step.digit);
        for (const Step& link : step.chain) {
          for (const std::string& grid : grids) {
            bool agrees = true;
            for (const Position& reason : link.because) agrees &= grid[at(reason)] == chained[at(reason)];
            if (agrees) {
              ASSERT_EQ(grid[at(link.cell)], '0' + link.digit)
                  << zerone::Describe(link) << " in the chain of " << zerone::Describe(step);
            }
          }
          chained[at(link.cell)] = static_cast<char>('0' + link.digit);
        }
        now[at(step.cell)] = static_cast<char>('0' + step.digit);
        ++checked[static_cast<int>(step.technique)];
      }
    }
    if (side != 6) continue;
    for (Technique t : {Technique::Pair, Technique::Sandwich, Technique::Half, Technique::Count, Technique::Distinct,
                        Technique::Trial})
      EXPECT_GT(checked[static_cast<int>(t)], 0) << zerone::TechniqueName(t) << " never checked";
  }
}

TEST(GradeBoard, CompleteBoardsAndBoardsWithoutOneSolution) {
  struct Case {
    std::string board;
    int level, solutions;
  } cases[] = {
      {"0101101001101001", 1, 1},  // complete: nothing to do
      {"1.0...........10", 6, 2},  // several solutions: no way but guessing
      {"111.............", 6, 0},  // breaks a rule
  };
  for (const Case& c : cases) {
    auto [grading, err] = zerone::GradeBoard(FromString(c.board));
    ASSERT_EQ(err, nullptr);
    EXPECT_EQ(grading->level, c.level) << c.board;
    EXPECT_EQ(grading->solutions, c.solutions) << c.board;
  }
  EXPECT_NE(zerone::GradeBoard(zerone::New(66)).second, nullptr);
}

TEST(GradeScale, NamesAndNumbers) {
  ASSERT_EQ(zerone::GradeScale().size(), std::size_t{zerone::kGuessingLevel});
  EXPECT_TRUE(zerone::GradeScale().back().guessing());
  EXPECT_EQ(zerone::ParseGrade("beginner"), 1);
  EXPECT_EQ(zerone::ParseGrade("hard"), 4);
  EXPECT_EQ(zerone::ParseGrade("5"), 5);
  EXPECT_EQ(zerone::ParseGrade("guessing"), 6);
  EXPECT_EQ(zerone::ParseGrade("needs guessing"), std::nullopt);  // no spaces in the names
  EXPECT_EQ(zerone::ParseGrade("7"), std::nullopt);
  EXPECT_EQ(zerone::ParseGrade("Hard"), std::nullopt);
}

// The graded puzzles of sides 6 to 14, made once for the tests below.
struct Made {
  int side, level;
  SquarePuzzle puzzle;
};

const std::vector<Made>& madePuzzles() {
  static const std::vector<Made> made = [] {
    std::vector<Made> all;
    for (int side = 6; side <= 14; side += 2)
      for (int level = 1; level <= zerone::kGuessingLevel; ++level) {
        auto [puzzle, err] = MakeSquare(side, level, 1000 + side);
        EXPECT_EQ(err, nullptr) << side << " " << level;
        if (puzzle) all.push_back({side, level, *puzzle});
      }
    return all;
  }();
  return made;
}

TEST(MakePuzzle, UniqueOfTheGradeAskedAndReproducible) {
  ASSERT_EQ(madePuzzles().size(), 30u);
  for (const Made& m : madePuzzles()) {
    const Zerone& puzzle = m.puzzle.puzzle;
    const std::string text = puzzle.ToString(), solution = m.puzzle.solution.ToString();
    EXPECT_EQ(puzzle.Size, m.side);
    EXPECT_EQ(puzzle.CountSolutions(2, 0).first, 1) << text;
    auto [solved, err] = puzzle.Clone().TrySolveRecurse(nullptr, 0);
    ASSERT_EQ(err, nullptr);
    EXPECT_EQ(solved->ToString(), solution);
    EXPECT_EQ(zerone::GradeBoard(puzzle).first->level, m.level) << text;
    EXPECT_EQ(m.puzzle.level, m.level);
  }
  // The seed alone decides.
  const Made& some = madePuzzles()[7];
  auto [again, err] = MakeSquare(some.side, some.level, 1000 + some.side);
  EXPECT_EQ(again->puzzle.ToString(), some.puzzle.puzzle.ToString());
  EXPECT_NE(MakeSquare(some.side, some.level, 1).first->puzzle.ToString(),
            some.puzzle.puzzle.ToString());
}

// A level holds what its techniques say: beginner puzzles are solved by
// pairs and sandwiches alone, easy ones need a half line.
TEST(MakePuzzle, TheTwoEasiestLevelsApart) {
  for (const Made& m : madePuzzles()) {
    if (m.level > 2) continue;
    auto [grading, err] = zerone::GradeBoard(m.puzzle.puzzle);
    ASSERT_EQ(err, nullptr);
    bool half = false;
    for (const Step& step : grading->steps) {
      EXPECT_LE(static_cast<int>(step.technique), static_cast<int>(Technique::Half)) << m.puzzle.puzzle.ToString();
      half |= step.technique == Technique::Half;
    }
    EXPECT_EQ(half, m.level == 2) << m.puzzle.puzzle.ToString();
  }
}

TEST(MakePuzzle, RefusesWhatItCannotMake) {
  for (auto [side, level] : {std::pair{5, 1}, {2, 1}, {66, 1}, {8, 0}, {8, 7}, {4, 3}, {4, 6}})
    EXPECT_NE(MakeSquare(side, level, 1).second, nullptr) << side << " " << level;
  EXPECT_EQ(MakeSquare(4, 3, 1).second->Error(),
            "no puzzle of side 4 is graded medium (side 4 has beginner, easy, hard, expert)");
  // Side 4's rarest level and side 6's: made all the same, seed after seed.
  for (auto [side, level] : {std::pair{4, 5}, {6, 6}})
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      auto [made, err] = MakeSquare(side, level, seed);
      ASSERT_EQ(err, nullptr) << side << " " << level << " " << seed;
      EXPECT_EQ(zerone::GradeBoard(made->puzzle).first->level, level);
    }
  for (int level = 1; level <= 6; ++level) EXPECT_TRUE(zerone::GradeAtSide(6, level));
}

// Hint after hint, each applied, solves the puzzle; only a puzzle that
// needs guessing gets a hint beyond the ladder.
TEST(NextHint, HintsAppliedOneAfterAnotherSolveEveryGradedPuzzle) {
  for (const Made& m : madePuzzles()) {
    const Zerone& puzzle = m.puzzle.puzzle;
    Zerone board = puzzle.Clone();
    int guesses = 0;
    for (int hints = 0;; ++hints) {
      ASSERT_LE(hints, m.side * m.side);
      auto [hint, err] = zerone::NextHint(puzzle, board);
      ASSERT_EQ(err, nullptr);
      if (hint->kind == zerone::HintKind::Solved) break;
      ASSERT_EQ(hint->kind, zerone::HintKind::Step);
      const Step& step = *hint->step;
      ASSERT_EQ(step.digit, m.puzzle.solution.Board[step.cell.row][step.cell.column].Value);
      guesses += step.technique == Technique::Guess;
      board.Board[step.cell.row][step.cell.column] = {true, static_cast<std::int8_t>(step.digit)};
    }
    EXPECT_EQ(guesses > 0, m.level == zerone::kGuessingLevel) << puzzle.ToString();
  }
}

TEST(NextHint, MistakesFirstAndPuzzlesWithoutOneSolution) {
  const Made& m = madePuzzles()[12];
  const Zerone& puzzle = m.puzzle.puzzle;
  // Two wrong digits in empty cells, one right one.
  Zerone board = puzzle.Clone();
  std::vector<Position> wrong;
  for (int k = 0; k < m.side * m.side && wrong.size() < 3; ++k) {
    zerone::Cell& cell = board.Board[k / m.side][k % m.side];
    if (cell.Defined) continue;
    const int right = m.puzzle.solution.Board[k / m.side][k % m.side].Value;
    cell = {true, static_cast<std::int8_t>(wrong.size() == 1 ? right : 1 - right)};
    wrong.push_back({k / m.side, k % m.side});
  }
  wrong.erase(wrong.begin() + 1);
  auto [hint, err] = zerone::NextHint(puzzle, board);
  ASSERT_EQ(err, nullptr);
  EXPECT_EQ(hint->kind, zerone::HintKind::Mistake);
  EXPECT_EQ(hint->mistakes, wrong);

  EXPECT_EQ(zerone::NextHint(m.puzzle.solution, m.puzzle.solution).first->kind, zerone::HintKind::Solved);
  const Zerone several = FromString("1.0...........10"), none = FromString("111.............");
  EXPECT_EQ(zerone::NextHint(several, several).first->kind, zerone::HintKind::SeveralSolutions);
  EXPECT_EQ(zerone::NextHint(none, none).first->kind, zerone::HintKind::Broken);
  const Zerone impossible = FromString("..100....0.0110.");  // keeps every rule, yet no grid completes it
  EXPECT_EQ(zerone::NextHint(impossible, impossible).first->kind, zerone::HintKind::NoSolution);
  EXPECT_NE(zerone::NextHint(several, zerone::New(6)).second, nullptr);  // sides differ
}

}  // namespace
