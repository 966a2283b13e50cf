// Boards of the other rule sets: their forms, the rules they break, their
// solutions against plain enumeration, grades and made puzzles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "sanitized.h"
#include "zerone/grade.h"
#include "zerone/rule_break.h"
#include "zerone/board.h"
#include "zerone/board_forms.h"
#include "zerone/search.h"

namespace {

using zerone::Position;
using zerone::Board;
using zerone::RuleSetName;
using zerone::SignKind;

// A failed read marks the test as failed but still returns a default board, so the caller goes on
// without touching an empty optional.
Board Read(const std::string& text) {
  auto [board, err] = zerone::ReadBoard(text);
  EXPECT_EQ(err, nullptr) << zerone::ErrorText(err) << " for " << text;
  return board.value_or(Board());
}

// Every solution, by plain enumeration: rows one after the other, each a
// balanced row without three in a row, columns checked as they grow, signs
// once both cells hold a digit, and distinct lines at the end.
class Enumeration {
 public:
  // Lists the row patterns that the rules allow whatever the givens, as bit masks with column k in
  // bit k. For width 4, 6 of the 16 masks are balanced, and none of them has three in a row. The
  // loop doubles with each column, so this suits small widths only.
  explicit Enumeration(const Board& board) : board_(board), rows_(static_cast<std::size_t>(board.height())) {
    const int w = board.width();
    for (std::uint32_t row = 0; row < (1u << w); ++row) {
      bool fits = std::popcount(row) * 2 == w;
      for (int k = 0; fits && k + 2 < w; ++k) {
        // The three bits from column k on: 0 means three 0s in a row and 7 means three 1s.
        const unsigned three = row >> k & 7;
        fits = three != 0 && three != 7;
      }
      if (fits) candidates_.push_back(row);
    }
  }

  // Clearing first lets it be called again. Old contents of rows_ do no harm, because extend sets
  // a row before anything reads it.
  std::set<std::string> solutions() {
    found_.clear();
    extend(0);
    return found_;
  }

 private:
  // Meaningful only for rows already placed on the current path; the rows below may hold leftovers
  // of an earlier branch.
  int digit(int r, int c) const { return rows_[static_cast<std::size_t>(r)] >> c & 1; }

  bool rowFits(int r, std::uint32_t row) const {
    for (int c = 0; c < board_.width(); ++c) {
      // A negative value marks an empty cell, which accepts either digit.
      const int given = board_.at({r, c});
      if (given >= 0 && given != static_cast<int>(row >> c & 1)) return false;
    }
    return true;
  }

  // Checks rows 0 to `last` after row `last` was placed, so that a bad start is dropped before
  // deeper rows are tried.
  bool columnsFit(int last) const {
    const int h = board_.height();
    for (int c = 0; c < board_.width(); ++c) {
      int ones = 0;
      for (int r = 0; r <= last; ++r) ones += digit(r, c);
      // Neither digit may pass half the height. With height 6 a fourth 1 fails, as 8 > 6. Once the
      // column is full, both limits together force exactly three of each.
      if (2 * ones > h || 2 * (last + 1 - ones) > h) return false;
      // Only the three cells ending at `last` are new; higher runs were checked when their own
      // last row was placed.
      if (last >= 2 && digit(last, c) == digit(last - 1, c) && digit(last, c) == digit(last - 2, c)) return false;
    }
    for (const zerone::Sign& sign : board_.signs()) {
      // A sign waits until its second cell is placed. This relies on the second cell never being
      // above the first, so that the first is placed by then.
      if (sign.second.row > last) continue;
      const bool same = digit(sign.first.row, sign.first.column) == digit(sign.second.row, sign.second.column);
      // An equal sign needs equal digits and the other kind needs different ones, so the sign
      // breaks when the two truths differ.
      if (same != (sign.kind == SignKind::Equal)) return false;
    }
    return true;
  }

  // Repeated lines collapse in a set, so a set smaller than the number of lines means two are
  // equal. Rows are compared with rows and columns with columns, which also works when their
  // lengths differ.
  bool linesDiffer() const {
    const int h = board_.height(), w = board_.width();
    std::set<std::uint32_t> rows(rows_.begin(), rows_.end());
    if (static_cast<int>(rows.size()) != h) return false;
    std::set<std::uint64_t> columns;
    for (int c = 0; c < w; ++c) {
      std::uint64_t column = 0;
      // Packs the column into one word with row r in bit r, so two columns are equal exactly when
      // their words are.
      for (int r = 0; r < h; ++r) column |= std::uint64_t(digit(r, c)) << r;
      columns.insert(column);
    }
    return static_cast<int>(columns.size()) == w;
  }

  // Depth-first search over rows: r is the next row to fill, and rows 0 to r - 1 already fit.
  // Nothing has to be undone on the way back, since the next candidate overwrites row r.
  void extend(int r) {
    if (r == board_.height()) {
      // Equal lines can only be judged on a full grid, and only for boards that forbid them.
      if (board_.distinct() && !linesDiffer()) return;
      std::string text;
      for (int row = 0; row < board_.height(); ++row)
        for (int c = 0; c < board_.width(); ++c) text += static_cast<char>('0' + digit(row, c));
      found_.insert(text);
      return;
    }
    for (const std::uint32_t row : candidates_) {
      if (!rowFits(r, row)) continue;
      rows_[static_cast<std::size_t>(r)] = row;
      if (columnsFit(r)) extend(r + 1);
    }
  }

  // Kept by reference, so the board must outlive the enumeration.
  const Board& board_;
  std::vector<std::uint32_t> rows_;
  std::vector<std::uint32_t> candidates_;
  std::set<std::string> found_;
};

// A board of the rule set with random digits and, for tango, random signs.
Board RandomRuled(std::mt19937& rng, int width, int height, RuleSetName rules, double digits, double signs) {
  // Digits and signs are placed without a look at the rules, so the result may have no solution.
  // CountsMatchEnumeration needs such boards too.
  Board board(width, height, rules);
  std::bernoulli_distribution digit(digits), sign(signs), coin(0.5);
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      if (digit(rng)) board.set({r, c}, coin(rng));
      if (rules != RuleSetName::Tango) continue;
      // Drawn once per cell, so the signs to the right of a cell and below it are of the same kind
      // when both are placed.
      const SignKind kind = coin(rng) ? SignKind::Equal : SignKind::Opposite;
      if (c + 1 < width && sign(rng)) board.addSign({{r, c}, {r, c + 1}, kind});
      if (r + 1 < height && sign(rng)) board.addSign({{r, c}, {r + 1, c}, kind});
    }
  return board;
}

TEST(RuleSetForms, EachFormReadsBackToTheSameBoard) {
  const Board tango = Read("tango:6x6:1.........0.........................:0,1=0,2/3,3x4,3/5,4=5,5");
  EXPECT_EQ(tango.rules(), RuleSetName::Tango);
  EXPECT_FALSE(tango.distinct());
  EXPECT_EQ(tango.signs().size(), 3u);
  EXPECT_EQ(tango.at({0, 0}), 1);
  EXPECT_EQ(tango.at({1, 4}), 0);
  EXPECT_EQ(zerone::OneLineText(tango), "tango:6x6:1.........0.........................:0,1=0,2/3,3x4,3/5,4=5,5");
  // A sign within a row stands between its two cells, while one between rows gets a line of its
  // own under the upper cell. Cells take two characters each, so the x of 3,3x4,3 follows six
  // spaces, under column 3.
  const std::string grid = zerone::GridText(tango);
  EXPECT_EQ(grid,
            "tango\n"
            "1 .=. . . .\n"
            ". . . . 0 .\n"
            ". . . . . .\n"
            ". . . . . .\n"
            "      x\n"
            ". . . . . .\n"
            ". . . . .=.\n");
  EXPECT_EQ(Read(grid), tango);
  // Without the first line, signs make a tango board all the same.
  EXPECT_EQ(Read(grid.substr(grid.find('\n') + 1)), tango);

  Board rectangle(8, 6, RuleSetName::Repeat);
  rectangle.set({0, 0}, 1);
  rectangle.set({5, 7}, 0);
  auto [id, err] = zerone::UnrulyId(rectangle);
  ASSERT_EQ(err, nullptr);
  EXPECT_EQ(id, "8x6:Azva");
  EXPECT_EQ(Read(id), rectangle);
  EXPECT_EQ(Read(zerone::OneLineText(rectangle)), rectangle);
  EXPECT_EQ(Read(zerone::GridText(rectangle)), rectangle);
  // Forbidding equal lines turns the board into a classic one: its ID gains a u, and the typed
  // classic grid below compares equal to it.
  rectangle.setDistinct(true);
  EXPECT_EQ(zerone::UnrulyId(rectangle).first, "8x6u:Azva");
  EXPECT_EQ(Read("8x6u:Azva"), rectangle);
  // A classic rectangle typed as a grid needs no first line.
  EXPECT_EQ(Read("1 . . . . . . .\n. . . . . . . .\n. . . . . . . .\n. . . . . . . .\n. . . . . . . .\n. . . . . . . 0\n"),
            rectangle);

  // Square classic boards read as ever.
  EXPECT_TRUE(Read("1...............").classicSquare());
  EXPECT_TRUE(Read("4x4u:Ap").classicSquare());
  EXPECT_EQ(zerone::ErrorText(zerone::ReadBoard("1..0..............").second), "bad string length");
}

TEST(RuleSetForms, BadTextSaysWhatIsWrong) {
  // Line numbers in the messages start at 1 and count the line with the rule set's name. The size
  // is tested at both ends and for an odd height. In the 4x1 case the sign line also stands below
  // the last row, but the size is what gets reported.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tango:6x5:" + std::string(30, '.'), "a board of 6x5: width and height are even, from 2 to 64"},
      {"tango:4x4:" + std::string(15, '.'), "a board of 4x4 has 16 cells, not 15"},
      {"tango:4x4:" + std::string(16, '.') + ":0,0=1,1", "a sign joins two neighbouring cells of the board, not [0,0] and [1,1]"},
      {"tango:4x4:" + std::string(16, '.') + ":0,0?0,1", "a sign reads ROW,COLUMN=ROW,COLUMN or ROW,COLUMNxROW,COLUMN, not \"0,0?0,1\""},
      {"repeat:4by4:" + std::string(16, '.'), "a board in one line reads RULES:WIDTHxHEIGHT:CELLS[:SIGNS]"},
      {"tango\n. . . .\n. . . .\n. .=. .\n= . . .\n", "line 5: a sign stands between two cells"},
      {"tango\n. . . .\n  x\n", "a board of 4x1: width and height are even, from 2 to 64"},
      {"tango\n. . . .\n. . . .\n x\n. . . .\n. . . .\n", "line 4: a sign stands under no cell"},
      {"tango\n. . . .\n. . . .\n    =\n", "line 4: signs below the last row"},
      {"70x2:a", "a board of 70x2: width and height are even, from 2 to 64"},
  };
  for (const auto& [text, message] : cases) {
    auto [board, err] = zerone::ReadBoard(text);
    EXPECT_FALSE(board) << text;
    EXPECT_EQ(zerone::ErrorText(err), message) << text;
  }
}

TEST(RuleSetRules, BreaksOfSignsAndLines) {
  // Row 2 joins [2,3] and [2,4] by = but holds 0 and 1; rows 0 and 1 repeat,
  // which only classic boards forbid.
  const std::string cells = "010101" "010101" "...01." "......" "......" "......";
  Board tango = Read("tango:6x6:" + cells + ":2,3=2,4");
  std::vector<zerone::RuleBreak> breaks = zerone::FindRuleBreaks(tango);
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_EQ(breaks[0].rule, zerone::Rule::Sign);
  EXPECT_EQ(zerone::RuleName(breaks[0].rule), std::string("sign"));
  EXPECT_EQ(zerone::DescribeBreak(breaks[0]), "[2,3] and [2,4] are joined by =, but hold 0 and 1.");
  EXPECT_EQ(breaks[0].cells, (std::vector<Position>{{2, 3}, {2, 4}}));

  // The same cells with another sign: [2,3] and [2,4] are no longer joined, so their digits are
  // fine, and only the x between two 0s is broken.
  Board apart = Read("tango:6x6:" + cells + ":0,0x1,0");
  breaks = zerone::FindRuleBreaks(apart);
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_EQ(zerone::DescribeBreak(breaks[0]), "[0,0] and [1,0] are joined by x, but hold 0 and 0.");

  Board classic = Read("classic:6x6:" + cells);
  breaks = zerone::FindRuleBreaks(classic);
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_EQ(breaks[0].rule, zerone::Rule::EqualLines);

  // A rectangle's lines: rows of 8, columns of 4.
  Board wide = Read("repeat:8x4:11100000" "........" "1......." "1.......");
  breaks = zerone::FindRuleBreaks(wide);
  // Row 0 has three 1s, within its half of 4, but five 0s, so it breaks the run rule twice and the
  // count rule once. Column 0 holds 1, blank, 1, 1: three of four cells are over half, yet no
  // three stand together.
  ASSERT_EQ(breaks.size(), 4u);
  EXPECT_EQ(zerone::DescribeBreak(breaks[0]), "Row 0 holds three 1s in a row: [0,0], [0,1] and [0,2].");
  EXPECT_EQ(zerone::DescribeBreak(breaks[1]), "Row 0 holds three 0s in a row: [0,3], [0,4], [0,5], [0,6] and [0,7].");
  EXPECT_EQ(zerone::DescribeBreak(breaks[2]), "Row 0 holds more than half its cells of 0: [0,3], [0,4], [0,5], [0,6] and [0,7].");
  EXPECT_EQ(zerone::DescribeBreak(breaks[3]), "Column 0 holds more than half its cells of 1: [0,0], [2,0] and [3,0].");
}

TEST(RuleSetSolving, CountsMatchEnumeration) {
  std::mt19937 rng(48);
  struct Shape {
    int width, height;
    RuleSetName rules;
    double digits, signs;
  };
  // Width, height, rules, then the chance of a digit in a cell and of a sign on a pair. The shapes
  // of 48 cells or more get the most digits, which keeps down the number of solutions to
  // enumerate.
  const std::vector<Shape> shapes = {
      {4, 4, RuleSetName::Repeat, 0, 0},    {6, 4, RuleSetName::Classic, 0.1, 0}, {4, 6, RuleSetName::Repeat, 0.1, 0},
      {6, 6, RuleSetName::Tango, 0.1, 0.1}, {6, 6, RuleSetName::Tango, 0, 0.25},  {8, 6, RuleSetName::Classic, 0.3, 0},
      {6, 8, RuleSetName::Repeat, 0.3, 0},  {8, 8, RuleSetName::Tango, 0.25, 0.2}, {6, 6, RuleSetName::Classic, 0.15, 0},
  };
  int unique = 0, none = 0;
  for (const Shape& shape : shapes)
    for (int k = 0; k < testing_scale::Scaled(12, 3); ++k) {
      const Board board = RandomRuled(rng, shape.width, shape.height, shape.rules, shape.digits, shape.signs);
      const std::set<std::string> expected = Enumeration(board).solutions();
      std::vector<Board> found;
      // The cap of 1048576 has to stay above the number of solutions of these boards, or the count
      // would be cut short and differ from the enumeration.
      auto [count, err] = zerone::CountSolutions(board, 1 << 20, 0, &found);
      ASSERT_EQ(err, nullptr);
      ASSERT_EQ(count, static_cast<std::int64_t>(expected.size())) << zerone::OneLineText(board);
      // The count already equals the enumeration's, so a solution reported twice would leave this
      // set too small and fail the comparison.
      std::set<std::string> got;
      for (const Board& solution : found) got.insert(zerone::CellsText(solution));
      EXPECT_EQ(got, expected) << zerone::OneLineText(board);
      // With a cap of 2 the count stops there: a board with five solutions gives 2, one with a
      // single solution still gives 1.
      EXPECT_EQ(zerone::CountSolutions(board, 2, 0).first, std::min<std::int64_t>(2, count));
      auto [one, solveErr] = zerone::Solve(board, 0);
      EXPECT_EQ(one.has_value(), count > 0);
      if (one) {
        EXPECT_TRUE(expected.contains(zerone::CellsText(*one)));
      }
      unique += count == 1;
      none += count == 0;
    }
  // Made puzzles: one solution, the maker's.
  for (const auto& [width, height, rules] : std::vector<std::tuple<int, int, RuleSetName>>{
           {6, 6, RuleSetName::Tango}, {6, 4, RuleSetName::Classic}, {4, 6, RuleSetName::Repeat}, {8, 6, RuleSetName::Tango}}) {
    // The last two arguments are the level and the seed. Comparing with a set of one text checks
    // both that the solution is unique and that it is the maker's.
    auto [made, err] = zerone::MakePuzzle(width, height, rules, 2, 11);
    ASSERT_EQ(err, nullptr) << zerone::ErrorText(err);
    EXPECT_EQ(Enumeration(made->puzzle).solutions(), std::set<std::string>{zerone::CellsText(made->solution)});
    ++unique;
  }
  // The random table holds boards without a solution too.
  EXPECT_GT(none, 0);
  EXPECT_GT(unique, 0);
}

TEST(RuleSetSolving, LargeBoardsSolve) {
  // Two rows fewer than columns keeps both sides even but unequal. Enumeration is out of reach at
  // this size, so the solution is checked by having no empty cell and no broken rule.
  const int side = testing_scale::Scaled(64, 32);
  for (const std::string& rules : {std::string("repeat"), std::string("classic")}) {
    const Board empty = Read(rules + ":" + std::to_string(side) + "x" + std::to_string(side - 2) + ":" +
                                  std::string(static_cast<std::size_t>(side * (side - 2)), '.'));
    auto [solution, err] = zerone::Solve(empty, 0);
    ASSERT_EQ(err, nullptr);
    ASSERT_TRUE(solution);
    EXPECT_EQ(solution->emptyCells(), 0);
    EXPECT_TRUE(zerone::FindRuleBreaks(*solution).empty()) << rules;
  }
}

TEST(RuleSetGrading, TangoPuzzlesAreMadeToEveryEasyGradeAndSolvedStepByStep) {
  // Collects the techniques of the twelve puzzles together; one puzzle need not use both sign
  // techniques, but the whole group must.
  std::set<zerone::Technique> seen;
  for (int level = 1; level <= 4; ++level)
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      auto [made, err] = zerone::MakePuzzle(6, 6, RuleSetName::Tango, level, seed);
      ASSERT_EQ(err, nullptr) << zerone::ErrorText(err);
      const Board& puzzle = made->puzzle;
      EXPECT_EQ(puzzle.rules(), RuleSetName::Tango);
      EXPECT_EQ(zerone::CountSolutions(puzzle, 2, 0).first, 1);
      // The same arguments must make the same puzzle again, so a seed is enough to reproduce one.
      EXPECT_EQ(zerone::MakePuzzle(6, 6, RuleSetName::Tango, level, seed).first->puzzle, puzzle);
      EXPECT_TRUE(zerone::FindRuleBreaks(made->solution).empty());
      auto [grading, gradeErr] = zerone::GradeBoard(puzzle);
      ASSERT_EQ(gradeErr, nullptr);
      // The grader has to agree with the level that the maker was asked for.
      EXPECT_EQ(grading->level, level);
      // Every step sets the solution's digit, and says why in words.
      for (const zerone::Step& step : grading->steps) {
        EXPECT_EQ(step.digit, made->solution.at(step.cell)) << zerone::Describe(step);
        EXPECT_FALSE(zerone::Describe(step).empty());
        seen.insert(step.technique);
      }
    }
  EXPECT_TRUE(seen.contains(zerone::Technique::Sign));
  EXPECT_TRUE(seen.contains(zerone::Technique::SignRun));
}

TEST(RuleSetGrading, SignStepsNameTheirSignsAndCells) {
  // These boards are nearly empty and have many solutions, yet grading still lists the steps it
  // can make. at(0) throws if there are none, rather than reading past the end.
  const auto firstStep = [](const std::string& text) { return zerone::GradeBoard(Read(text)).first->steps.at(0); };
  const std::string empty(35, '.');
  zerone::Step step = firstStep("tango:6x6:1" + empty + ":0,0=0,1");
  EXPECT_EQ(zerone::Describe(step), "[0,0] holds 1 and = joins it to [0,1], so [0,1] takes 1.");
  EXPECT_EQ(step.signs, (std::vector<zerone::Sign>{{{0, 0}, {0, 1}, SignKind::Equal}}));
  EXPECT_EQ(step.because, (std::vector<Position>{{0, 0}}));
  // The pair [0,2] and [0,3] must be equal, and 1s would continue the 1 at [0,1] into a run of
  // three, so both take 0. The reason lists only the cell that holds a digit.
  step = firstStep("tango:6x6:.1" + std::string(34, '.') + ":0,2=0,3");
  EXPECT_EQ(step.technique, zerone::Technique::SignRun);
  EXPECT_EQ(zerone::Describe(step),
            "[0,2] and [0,3] are joined by =, and two 1s there would make three in a row with [0,1], so [0,2] takes 0.");
  EXPECT_EQ(step.because, (std::vector<Position>{{0, 1}}));
}

// Classic squares read and graded through the one board and the one
// ladder keep the grade and every step (technique, cell, digit and the
// cells that show it) that the classic ladder gave them before the rule
// sets shared it (tests/classic_grades.txt), at every level.
TEST(RuleSetGrading, ClassicSquareBoardsKeepTheirGradeAndSteps) {
  std::ifstream file(ZERONE_TEST_DATA "/classic_grades.txt");
  ASSERT_TRUE(file) << "tests/classic_grades.txt";
  std::string line;
  std::set<int> levels;
  // Appended piece by piece: a literal before a temporary string makes
  // GCC 12 warn (-Wrestrict, its bug 105329).
  const auto stepText = [](const zerone::Step& step) {
    // Gives the technique, row,column=digit and then the cells that show it, in the step's own
    // order. The text must match the file's lines character for character.
    std::ostringstream text;
    text << zerone::TechniqueName(step.technique) << ' ' << step.cell.row << ',' << step.cell.column << '=' << step.digit;
    for (const Position p : step.because) text << ' ' << p.row << ',' << p.column;
    return text.str();
  };
  // Each record is a line with puzzle and level, then one line per step, up to a blank line or the
  // end of the file. The inner loop reads on in the same stream, so the outer one always resumes
  // after a whole record.
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream head(line);
    std::string puzzle;
    int level = 0;
    head >> puzzle >> level;
    std::vector<std::string> expected;
    while (std::getline(file, line) && !line.empty()) expected.push_back(line);
    // In the one-line form, which the classic ladder never read.
    const std::string side = std::to_string(static_cast<int>(std::lround(std::sqrt(puzzle.size()))));
    // The side comes from the puzzle's length, so 36 cells give "classic:6x6:" and then the cells.
    std::string oneLine = "classic:";
    oneLine.append(side).append("x").append(side).append(":").append(puzzle);
    auto [grading, err] = zerone::GradeBoard(Read(oneLine));
    ASSERT_EQ(err, nullptr) << puzzle;
    EXPECT_EQ(grading->level, level) << puzzle;
    std::vector<std::string> steps;
    for (const zerone::Step& step : grading->steps) steps.push_back(stepText(step));
    EXPECT_EQ(steps, expected) << puzzle;
    levels.insert(level);
  }
  // Fails if the file lacks a level, and also if it holds no puzzles, when the loop above would
  // have checked nothing.
  EXPECT_EQ(levels, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(RuleSetMaking, RectanglesAndRepeatingLines) {
  for (const auto& [width, height, rules] : std::vector<std::tuple<int, int, RuleSetName>>{
           {8, 6, RuleSetName::Repeat}, {6, 10, RuleSetName::Classic}, {10, 10, RuleSetName::Repeat}}) {
    auto [made, err] = zerone::MakePuzzle(width, height, rules, 3, 7);
    ASSERT_EQ(err, nullptr) << zerone::ErrorText(err);
    EXPECT_EQ(made->puzzle.width(), width);
    EXPECT_EQ(made->puzzle.height(), height);
    EXPECT_EQ(made->puzzle.rules(), rules);
    // Signs belong to tango, so puzzles of the other two rule sets must come without them.
    EXPECT_TRUE(made->puzzle.signs().empty());
    EXPECT_EQ(zerone::CountSolutions(made->puzzle, 2, 0).first, 1);
    EXPECT_EQ(zerone::GradeBoard(made->puzzle).first->level, 3);
  }
  // The height of 7 is odd, so an error comes back instead of a puzzle. Graded puzzles start at
  // side 4, although ReadBoard takes sides from 2.
  EXPECT_EQ(zerone::ErrorText(zerone::MakePuzzle(6, 7, RuleSetName::Repeat, 1, 1).second),
            "graded puzzles take even sides from 4 to 64");
}

}  // namespace
