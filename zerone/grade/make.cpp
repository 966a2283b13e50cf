// Puzzles of every rule set built to a grade: a random grid, then thinning
// that keeps a clue (a digit, or a sign) out only while the solver limited
// to the grade still completes the board.
// A puzzle that comes out easier than asked is started again, from the
// next grid of the same random stream.
#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "zerone/grade.h"
#include "zerone/grade/closure.h"
#include "zerone/grade/ladder.h"
#include "zerone/grade/techniques.h"
#include "zerone/search.h"
#include "zerone/base/seeded_random.h"
#include "zerone/solve/solution_questions.h"

namespace zerone {
namespace {


// Guesses the grid search may undo before it starts again, and puzzles a
// build may try before it gives up. Work, not time, is bounded, so that a
// seed gives the same puzzle everywhere. The levels a side has turn up
// within a few dozen attempts but for the rarest (side 6's guessing
// puzzles, one attempt in 26; side 4's expert ones): enough attempts that
// no batch ever meets a failure.
constexpr int kGridBacktracks = 1000;
constexpr int kAttempts = 5000;
// Rectangles and the other rule sets, whose levels by size are not known:
// as many attempts as turn up every level they have.
constexpr int kOtherAttempts = 1000;
// Side 4's 144 expert puzzles turn up once in about 8,000 attempts, of a
// few microseconds each.
constexpr int kSide4ExpertAttempts = 400000;

// A random empty cell.
Position randomEmptyCell(const LineBoard& board, SeededRandom& random) {
  int pick = random.below(board.emptyCells());
  for (int row = 0;; ++row) {
    std::uint64_t empty = board.empty({Direction::Row, row});
    if (const int here = std::popcount(empty); pick >= here) {
      pick -= here;
      continue;
    }
    for (; pick > 0; --pick) empty &= empty - 1;
    return {row, std::countr_zero(empty)};
  }
}

// A random complete grid of the board's shape and rules: random digits in
// random cells, each followed by every line deduction, undoing a guess
// that breaks the board; none once `abandon` says so. A classic square
// always has grids, so it starts again until one turns up; another shape
// may have none (a classic 4x64 board), so it is given one start.
std::optional<LineBoard> randomGrid(const Board& empty, SeededRandom& random, const std::function<bool()>& abandon) {
  struct Guess {
    LineBoard before;
    Position cell;
    int other;  // the digit still to try there, or -1
  };
  // Kept from grid to grid.
  thread_local std::vector<Guess> guesses;
  const bool retry = empty.classicSquare();
  for (bool first = true; first || retry; first = false) {
    guesses.clear();
    LineBoard board(empty);
    for (int backtracks = 0; backtracks <= kGridBacktracks;) {
      if (abandon && abandon()) return std::nullopt;
      const grade::Closed closed = grade::Close(board, Technique::Distinct);
      if (closed == grade::Closed::Complete) return board;
      if (closed == grade::Closed::Stuck) {
        const Position cell = randomEmptyCell(board, random);
        const int digit = random.below(2);
        guesses.push_back({board, cell, 1 - digit});
        board.set(cell, digit);
        continue;
      }
      while (!guesses.empty() && guesses.back().other < 0) guesses.pop_back();
      if (guesses.empty()) break;
      ++backtracks;
      Guess& last = guesses.back();
      board = last.before;
      board.set(last.cell, last.other);
      last.other = -1;
    }
  }
  return std::nullopt;
}

// A clue of a puzzle in making: a cell's digit, or a sign.
using Clue = std::variant<Position, Sign>;

// The solution's clues in a random order: its cells, and for Tango every
// sign between neighbours, which `solution` then carries.
std::vector<Clue> shuffledClues(Board& solution, RuleSetName rules, SeededRandom& random) {
  std::vector<Clue> clues;
  for (int row = 0; row < solution.height(); ++row)
    for (int column = 0; column < solution.width(); ++column) clues.emplace_back(Position{row, column});
  if (rules == RuleSetName::Tango)
    for (int row = 0; row < solution.height(); ++row)
      for (int column = 0; column < solution.width(); ++column) {
        const int digit = solution.at({row, column});
        for (const Position next : {Position{row, column + 1}, Position{row + 1, column}}) {
          if (next.row >= solution.height() || next.column >= solution.width()) continue;
          const Sign sign{{row, column}, next, digit == solution.at(next) ? SignKind::Equal : SignKind::Opposite};
          solution.addSign(sign);
          clues.emplace_back(sign);
        }
      }
  for (int k = static_cast<int>(clues.size()) - 1; k > 0; --k) std::swap(clues[k], clues[random.below(k + 1)]);
  return clues;
}

// The solution thinned to a puzzle of `level`: a clue stays out only while
// the solver limited to the level derives it again (for guessing, while the
// solution stays unique); none once `abandon` says so.
std::optional<Board> thin(const Board& solution, const std::vector<Clue>& clues, int level,
                          const std::function<bool()>& abandon) {
  Board puzzle = solution;
  LineBoard board(puzzle);  // the same, for the solver
  grade::TrialMemo memo(solution.width(), solution.height());  // every board here agrees with the solution
  SolutionQuestions questions;  // for needs-guessing thinning: one learner for the pass
  for (const Clue& clue : clues) {
    if (abandon && abandon()) return std::nullopt;
    if (const Position* cell = std::get_if<Position>(&clue)) {
      const int digit = puzzle.at(*cell);
      puzzle.clear(*cell);
      board.clear(*cell);
      LineBoard trial = board;
      const bool out = level == kGuessingLevel
                           ? questions.StaysUnique(puzzle, *cell, digit)
                           : grade::Close(trial, grade::HardestFor(level), {*cell, std::nullopt}, &memo) ==
                                 grade::Closed::Reached;
      if (!out) {
        puzzle.set(*cell, digit);
        board.set(*cell, digit);
      }
      continue;
    }
    // A sign says nothing once both its cells hold digits: the board
    // without it is solved when the solver derives them again.
    const Sign& sign = std::get<Sign>(clue);
    Board without = puzzle;
    const auto at = std::find(without.signs().begin(), without.signs().end(), sign);
    without.removeSign(static_cast<std::size_t>(at - without.signs().begin()));
    LineBoard trial(without);
    const bool out = level == kGuessingLevel
                         ? CountSolutions(without, 2, 0).first == 1
                         : grade::Close(trial, grade::HardestFor(level), {sign.first, sign.second}, &memo) ==
                               grade::Closed::Reached;
    if (out) {
      puzzle = std::move(without);
      board = LineBoard(puzzle);
    }
  }
  return puzzle;
}

// Whether the rules and shape make classic squares, whose sides say which
// levels they have.
bool classicSquare(int width, int height, RuleSetName rules) { return rules == RuleSetName::Classic && width == height; }

}  // namespace

std::pair<std::optional<GradedPuzzle>, Error> MakePuzzle(int width, int height, RuleSetName rules, int level,
                                                         std::uint64_t seed, const std::function<bool()>& abandon) {
  const auto side = [](int s) { return s % 2 == 0 && s >= 4 && s <= kMaxSide; };
  if (!side(width) || !side(height)) return {std::nullopt, NewError("graded puzzles take even sides from 4 to 64")};
  if (level < 1 || level > kGuessingLevel) return {std::nullopt, NewError("unknown grade")};
  const bool square = classicSquare(width, height, rules);
  if (square && !GradeAtSide(width, level)) return {std::nullopt, NewError(NoGradeAtSide(width, level))};
  SeededRandom random(seed);
  const int attempts = !square ? kOtherAttempts : width == 4 && level == 5 ? kSide4ExpertAttempts : kAttempts;
  // Tango's grids are those of lines that may repeat; its signs come from them.
  const Board empty(width, height, rules == RuleSetName::Classic ? RuleSetName::Classic : RuleSetName::Repeat);
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (abandon && abandon()) return {std::nullopt, NewError("abandoned")};
    const std::optional<LineBoard> grid = randomGrid(empty, random, abandon);
    if (!grid) continue;
    Board solution = grid->toBoard(empty);
    const std::vector<Clue> clues = shuffledClues(solution, rules, random);
    const std::optional<Board> puzzle = thin(solution, clues, level, abandon);
    if (!puzzle) return {std::nullopt, NewError("abandoned")};
    auto [grading, err] = GradeBoard(*puzzle);
    if (err) return {std::nullopt, err};
    if (grading->solutions != 1 || grading->level != level) continue;
    // The solution carries the signs the puzzle kept, so that it reads as the same board.
    Board answer = grid->toBoard(*puzzle);
    return {GradedPuzzle{*puzzle, std::move(answer), level}, nullptr};
  }
  const std::string where = square ? "side " + std::to_string(width) : std::to_string(width) + "x" + std::to_string(height);
  return {std::nullopt, NewError("no puzzle of grade " + std::string(GradeScale()[level - 1].name) + " turned up at " + where)};
}

bool GradeAtSide(int side, int level) {
  // Found by grading every 4x4 board: none is medium, none needs guessing.
  return side != 4 || (level != 3 && level != kGuessingLevel);
}

std::string NoGradeAtSide(int side, int level) {
  std::string has;
  for (const GradeLevel& other : GradeScale())
    if (GradeAtSide(side, other.level)) has += std::string(has.empty() ? "" : ", ") + other.name;
  return "no puzzle of side " + std::to_string(side) + " is graded " + GradeScale()[level - 1].name + " (side " +
         std::to_string(side) + " has " + has + ")";
}

std::uint64_t PuzzleSeed(std::uint64_t batchSeed, std::uint64_t index) {
  SeededRandom mix(batchSeed ^ (index * 0xD1B54A32D192ED03u));
  return mix.next();
}

}  // namespace zerone
