// Puzzles built to a grade: a random grid, then thinning that keeps a digit
// out only while the solver limited to the grade still completes the board.
// A puzzle that comes out easier than asked is started again, from the
// next grid of the same random stream.
#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

#include "zerone/grade.h"
#include "zerone/grade/ladder.h"
#include "zerone/grade/seeded_random.h"

namespace zerone {
namespace {

using grade::HumanBoard;
using grade::LineForced;
using grade::Ladder;
using grade::SeededRandom;

// Guesses the grid search may undo before it starts again, and puzzles a
// build may try before it gives up on a level its side does not have. Work,
// not time, is bounded, so that a seed gives the same puzzle everywhere.
constexpr int kGridBacktracks = 1000;
constexpr int kAttempts = 60;

// A random complete grid: random digits in random cells, each followed by
// every line deduction, undoing a guess that breaks the board.
HumanBoard randomGrid(int side, SeededRandom& random) {
  struct Guess {
    Ladder before;
    Position cell;
    int other;  // the digit still to try there, or -1
  };
  // Kept from grid to grid: a guess holds a whole ladder.
  thread_local std::vector<Guess> guesses;
  for (;;) {
    guesses.clear();
    Ladder ladder(HumanBoard(New(side)), Technique::Distinct, false);
    for (int backtracks = 0; backtracks <= kGridBacktracks;) {
      ladder.run();
      if (!ladder.broken()) {
        if (ladder.complete()) return ladder.board();
        const HumanBoard& current = ladder.board();
        int pick = random.below(current.emptyCells());
        Position cell{0, 0};
        for (int k = 0; k < side * side; ++k)
          if (current.at({k / side, k % side}) < 0 && pick-- == 0) cell = {k / side, k % side};
        const int digit = random.below(2);
        guesses.push_back({ladder, cell, 1 - digit});
        ladder.apply({Technique::Guess, cell, digit, {}});
        continue;
      }
      while (!guesses.empty() && guesses.back().other < 0) guesses.pop_back();
      if (guesses.empty()) break;
      ++backtracks;
      Guess& last = guesses.back();
      ladder = last.before;
      ladder.apply({Technique::Guess, last.cell, last.other, {}});
      last.other = -1;
    }
  }
}

// The last technique the solver may use for a puzzle of `level`.
Technique hardestFor(int level) {
  constexpr Technique kHardest[] = {Technique::Half, Technique::Count, Technique::Distinct, Technique::Trial};
  return kHardest[level - 1];
}

// The next line to close: the goal's own lines first, since most digits
// follow from them at once.
grade::LineId nextLine(const std::array<std::uint64_t, 2>& queued, Position goal) {
  using grade::Direction;
  if (queued[0] >> goal.row & 1) return {Direction::Row, goal.row};
  if (queued[1] >> goal.column & 1) return {Direction::Column, goal.column};
  if (queued[0]) return {Direction::Row, std::countr_zero(queued[0])};
  return {Direction::Column, std::countr_zero(queued[1])};
}

// Whether the solver limited to `hardest` derives `goal` on `board`; the
// board with the goal was solvable, so then it solves this one too. The
// techniques being sound and each monotone (a digit more never takes a
// deduction away), the order of the steps does not matter here: lines are
// closed all at once from a queue, and the ladder is asked only where they
// stall, for a distinct-lines step or a trial.
bool derives(HumanBoard board, Position goal, Technique hardest, grade::TrialMemo& memo) {
  const Technique inLine = std::min(hardest, Technique::Line);
  std::array<std::uint64_t, 2> queued{board.full(), board.full()};  // lines to close, by direction
  const auto set = [&](Position cell, int digit) {
    board.set(cell, digit);
    queued[0] |= std::uint64_t{1} << cell.row;
    queued[1] |= std::uint64_t{1} << cell.column;
  };
  for (;;) {
    while (queued[0] | queued[1]) {
      const grade::LineId line = nextLine(queued, goal);
      queued[static_cast<int>(line.direction)] &= ~(std::uint64_t{1} << line.index);
      const std::array<std::uint64_t, 2> forced = LineForced(board, line, inLine);
      for (int digit : {0, 1})
        for (std::uint64_t rest = forced[digit]; rest; rest &= rest - 1)
          set(grade::CellOf(line, std::countr_zero(rest)), digit);
      if (board.at(goal) >= 0) return true;
    }
    if (hardest < Technique::Distinct) return false;
    Ladder stalled(board, hardest, false);
    stalled.useMemo(&memo);
    const std::optional<Step> step = stalled.next();
    if (!step) return false;
    set(step->cell, step->digit);
    if (board.at(goal) >= 0) return true;
  }
}

// Whether the board, in which `cell` (whose digit was `digit`) was just
// emptied, still has one solution: none with the other digit there.
bool staysUnique(const Zerone& board, Position cell, int digit) {
  Zerone other = board.Clone();
  other.Board[cell.row][cell.column] = {true, static_cast<std::int8_t>(1 - digit)};
  auto [found, err] = other.HasSolution(0);
  return !err && !found;
}

Zerone thin(const Zerone& solution, int level, SeededRandom& random) {
  const int side = solution.Size;
  std::vector<Position> order;
  for (int row = 0; row < side; ++row)
    for (int column = 0; column < side; ++column) order.push_back({row, column});
  for (int k = static_cast<int>(order.size()) - 1; k > 0; --k) std::swap(order[k], order[random.below(k + 1)]);

  Zerone puzzle = solution.Clone();
  HumanBoard board(puzzle);  // the same, for the solver
  grade::TrialMemo memo(side);  // every board here agrees with the solution
  for (Position cell : order) {
    Cell& given = puzzle.Board[cell.row][cell.column];
    given.Defined = false;
    board.clear(cell);
    const bool out = level == kGuessingLevel ? staysUnique(puzzle, cell, given.Value)
                                             : derives(board, cell, hardestFor(level), memo);
    given.Defined = !out;
    if (!out) board.set(cell, given.Value);
  }
  return puzzle;
}

}  // namespace

std::pair<std::optional<GradedPuzzle>, Error> MakeGradedPuzzle(int side, int level, std::uint64_t seed) {
  if (side % 2 != 0 || side < 4 || side > kMaskSideLimit)
    return {std::nullopt, NewError("graded puzzles take even sides from 4 to 64")};
  if (level < 1 || level > kGuessingLevel) return {std::nullopt, NewError("unknown grade")};
  SeededRandom random(seed);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const Zerone solution = randomGrid(side, random).toZerone();
    Zerone puzzle = thin(solution, level, random);
    auto [grading, err] = GradeBoard(puzzle);
    if (err) return {std::nullopt, err};
    if (grading->solutions == 1 && grading->level == level) return {GradedPuzzle{puzzle, solution, level}, nullptr};
  }
  return {std::nullopt, NewError("no puzzle of grade " + std::string(GradeScale()[level - 1].name) + " turned up at side " +
                                 std::to_string(side))};
}

std::uint64_t PuzzleSeed(std::uint64_t batchSeed, std::uint64_t index) {
  SeededRandom mix(batchSeed ^ (index * 0xD1B54A32D192ED03u));
  return mix.next();
}

}  // namespace zerone
