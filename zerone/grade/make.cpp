// Puzzles built to a grade: a random grid, then thinning that keeps a digit
// out only while the solver limited to the grade still completes the board.
// A puzzle that comes out easier than asked is started again, from the
// next grid of the same random stream.
#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "zerone/grade.h"
#include "zerone/grade/closure.h"
#include "zerone/grade/ladder.h"
#include "zerone/base/seeded_random.h"
#include "zerone/solve/solution_questions.h"

namespace zerone {
namespace {

using grade::HumanBoard;
using grade::Ladder;

// Guesses the grid search may undo before it starts again, and puzzles a
// build may try before it gives up. Work, not time, is bounded, so that a
// seed gives the same puzzle everywhere. The levels a side has turn up
// within a few dozen attempts but for the rarest (side 6's guessing
// puzzles, one attempt in 26; side 4's expert ones): enough attempts that
// no batch ever meets a failure.
constexpr int kGridBacktracks = 1000;
constexpr int kAttempts = 5000;
// Side 4's 144 expert puzzles turn up once in about 8,000 attempts, of a
// few microseconds each.
constexpr int kSide4ExpertAttempts = 400000;

// A random empty cell.
Position randomEmptyCell(const HumanBoard& board, SeededRandom& random) {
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

// A random complete grid: random digits in random cells, each followed by
// every line deduction, undoing a guess that breaks the board; none once
// `abandon` says so.
std::optional<HumanBoard> randomGrid(int side, SeededRandom& random, const std::function<bool()>& abandon) {
  struct Guess {
    HumanBoard before;
    Position cell;
    int other;  // the digit still to try there, or -1
  };
  // Kept from grid to grid.
  thread_local std::vector<Guess> guesses;
  for (;;) {
    guesses.clear();
    HumanBoard board(New(side));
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
}

// The last technique the solver may use for a puzzle of `level`.
Technique hardestFor(int level) {
  constexpr Technique kHardest[] = {Technique::Sandwich, Technique::Half, Technique::Count, Technique::Distinct,
                                    Technique::Trial};
  return kHardest[level - 1];
}

// Whether the solver limited to `hardest` derives `goal` on `board`; the
// board with the goal was solvable, so then it solves this one too.
bool derives(HumanBoard board, Position goal, Technique hardest, grade::TrialMemo& memo) {
  return grade::Close(board, hardest, goal, &memo) == grade::Closed::Reached;
}

// The solution thinned to a puzzle of `level`; none once `abandon` says so.
std::optional<Zerone> thin(const Zerone& solution, int level, SeededRandom& random,
                           const std::function<bool()>& abandon) {
  const int side = solution.Size;
  std::vector<Position> order;
  for (int row = 0; row < side; ++row)
    for (int column = 0; column < side; ++column) order.push_back({row, column});
  for (int k = static_cast<int>(order.size()) - 1; k > 0; --k) std::swap(order[k], order[random.below(k + 1)]);

  Zerone puzzle = solution.Clone();
  HumanBoard board(puzzle);  // the same, for the solver
  grade::TrialMemo memo(side);  // every board here agrees with the solution
  SolutionQuestions questions;  // for needs-guessing thinning: one learner for the pass
  for (Position cell : order) {
    if (abandon && abandon()) return std::nullopt;
    Cell& given = puzzle.Board[cell.row][cell.column];
    given.Defined = false;
    board.clear(cell);
    const bool out = level == kGuessingLevel ? questions.StaysUnique(puzzle, cell.row * side + cell.column, given.Value, 0)
                                             : derives(board, cell, hardestFor(level), memo);
    given.Defined = !out;
    if (!out) board.set(cell, given.Value);
  }
  return puzzle;
}

}  // namespace

std::pair<std::optional<GradedPuzzle>, Error> MakeGradedPuzzle(int side, int level, std::uint64_t seed,
                                                               const std::function<bool()>& abandon) {
  if (side % 2 != 0 || side < 4 || side > kMaxSide)
    return {std::nullopt, NewError("graded puzzles take even sides from 4 to 64")};
  if (level < 1 || level > kGuessingLevel) return {std::nullopt, NewError("unknown grade")};
  if (!GradeAtSide(side, level)) return {std::nullopt, NewError(NoGradeAtSide(side, level))};
  SeededRandom random(seed);
  const int attempts = side == 4 && level == 5 ? kSide4ExpertAttempts : kAttempts;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const std::optional<HumanBoard> grid = randomGrid(side, random, abandon);
    if (!grid) return {std::nullopt, NewError("abandoned")};
    const Zerone solution = grid->toZerone();
    const std::optional<Zerone> puzzle = thin(solution, level, random, abandon);
    if (!puzzle) return {std::nullopt, NewError("abandoned")};
    auto [grading, err] = GradeBoard(*puzzle);
    if (err) return {std::nullopt, err};
    if (grading->solutions == 1 && grading->level == level) return {GradedPuzzle{*puzzle, solution, level}, nullptr};
  }
  return {std::nullopt, NewError("no puzzle of grade " + std::string(GradeScale()[level - 1].name) + " turned up at side " +
                                 std::to_string(side))};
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
