// Grades, hints and made puzzles for boards of any rule set.
#include <algorithm>
#include <variant>

#include "zerone/base/seeded_random.h"
#include "zerone/grade.h"
#include "zerone/grade/ruled_ladder.h"
#include "zerone/ruled/ruled_search.h"
#include "zerone/search.h"

namespace zerone {
namespace {

using grade::RuledLadder;

// The ladder and the closure hold a line's cells in one 64-bit mask, so a longer side has no room
// there.
bool inRange(const Board& board) { return board.width() <= kMaxSide && board.height() <= kMaxSide; }

// Failed guesses the grid search may undo, and puzzles a build may try.
constexpr int kGridBacktracks = 1000;
// Counting attempts instead of time keeps the outcome of a seed the same on a slow machine and a
// fast one.
constexpr int kAttempts = 60;

// The last technique the solver may use for a puzzle of `level`.
Technique hardestFor(int level) {
  // Read by level from 1 to 5, each entry allowing everything before it in the ruled order: level
  // 2 stops at SignRun, so it also has Pair, Sandwich, Sign and Half. Guessing has no entry, so
  // stillSolved must settle that level before it asks.
  constexpr Technique kHardest[] = {Technique::Sign, Technique::SignRun, Technique::SignCount, Technique::Distinct,
                                    Technique::Trial};
  return kHardest[level - 1];
}

// A clue of a puzzle in making: a cell's digit, or a sign.
using Clue = std::variant<Position, Sign>;

// Whether the puzzle without the clue just taken out is still one the
// solver limited to the level completes (or, for guessing, still unique).
bool stillSolved(const Board& puzzle, const Clue& taken, int level) {
  // The count may stop at two: a second solution already shows that the clue has to stay.
  if (level == kGuessingLevel) return CountSolutions(puzzle, 2, 0).first == 1;
  RuledLines lines(puzzle);
  // The board with the clue was solved: deriving the clue's cells again
  // (a sign says nothing once both its cells hold digits) solves this one.
  std::vector<Position> goals;
  // The goals let the closure stop early. A sign whose two cells both hold digits goes at once,
  // since RuledClose finds its goals met before it makes any deduction.
  if (const Position* cell = std::get_if<Position>(&taken)) goals = {*cell};
  else goals = {std::get<Sign>(taken).first, std::get<Sign>(taken).second};
  const grade::Closed closed = grade::RuledClose(lines, hardestFor(level), goals);
  return closed == grade::Closed::Reached || closed == grade::Closed::Complete;
}

// Starts from the full grid, for Tango with a sign between every two neighbours, and tries to take
// out each clue once, in random order. The puzzle at hand stays one that the limited solver
// completes (for guessing, one with a single solution), and stillSolved relies on that when it
// looks at the taken clue alone.
std::optional<Board> thin(const Board& solution, RuleSetName rules, int level, SeededRandom& random,
                               const std::function<bool()>& abandon) {
  Board puzzle = solution;
  std::vector<Clue> clues;
  for (int row = 0; row < solution.height(); ++row)
    for (int column = 0; column < solution.width(); ++column) clues.emplace_back(Position{row, column});
  if (rules == RuleSetName::Tango)
    for (int row = 0; row < solution.height(); ++row)
      for (int column = 0; column < solution.width(); ++column) {
        const int digit = solution.at({row, column});
        // Looking only right and down meets each pair of neighbours once: a 6x6 grid gives 36
        // cells and 30 + 30 signs, 96 clues in all.
        for (const Position next : {Position{row, column + 1}, Position{row + 1, column}}) {
          if (next.row >= solution.height() || next.column >= solution.width()) continue;
          const Sign sign{{row, column}, next, digit == solution.at(next) ? SignKind::Equal : SignKind::Opposite};
          puzzle.addSign(sign);
          clues.emplace_back(sign);
        }
      }
  // Swaps each place, from the last down, with a random one at or before it. The draws come from
  // the caller's stream, so a change in their number or order changes the puzzle that a seed
  // gives.
  for (int k = static_cast<int>(clues.size()) - 1; k > 0; --k) std::swap(clues[k], clues[random.below(k + 1)]);
  for (const Clue& clue : clues) {
    if (abandon && abandon()) return std::nullopt;
    Board without = puzzle;
    if (const Position* cell = std::get_if<Position>(&clue)) {
      without.clear(*cell);
    } else {
      const Sign& sign = std::get<Sign>(clue);
      // A sign leaves the puzzle only on its own turn, so the search finds it.
      const auto at = std::find(without.signs().begin(), without.signs().end(), sign);
      without.removeSign(static_cast<std::size_t>(at - without.signs().begin()));
    }
    if (stillSolved(without, clue, level)) puzzle = std::move(without);
  }
  return puzzle;
}

}  // namespace

// The level is that of the hardest step the ladder took, and 1 when it needed none. A board the
// ladder cannot finish, or one without exactly one solution, gets the guessing level whatever its
// steps were. The count stops at two, so 2 in the result means several.
std::pair<std::optional<Grading>, Error> GradeBoard(const Board& board) {
  if (std::optional<Zerone> classic = ZeroneOf(board)) return GradeBoard(*classic);
  if (!inRange(board)) return {std::nullopt, NewError("grading takes sides up to 64")};
  auto [solutions, err] = CountSolutions(board, 2, 0);
  if (err) return {std::nullopt, err};
  RuledLadder ladder(board, Technique::Trial);
  Grading grading{1, static_cast<int>(solutions), ladder.run(), std::nullopt};
  if (solutions == 0) grading.broken = FindRuleBreak(board);
  for (const Step& step : grading.steps) grading.level = std::max(grading.level, grade::LevelOf(step.technique));
  if (!ladder.complete() || grading.solutions != 1) grading.level = kGuessingLevel;
  return {grading, nullptr};
}

// The puzzle must prove to have exactly one solution before the progress is judged, because both
// the mistakes and the guess of last resort are read off that solution.
std::pair<std::optional<Hint>, Error> NextHint(const Board& puzzle, const Board& progress) {
  if (puzzle.width() != progress.width() || puzzle.height() != progress.height())
    return {std::nullopt, NewError("the puzzle and the board differ in size")};
  if (puzzle.classicSquare()) {
    Zerone cells = New(progress.width());
    for (int r = 0; r < progress.height(); ++r)
      for (int c = 0; c < progress.width(); ++c)
        if (const int digit = progress.at({r, c}); digit >= 0) cells.Board[r][c] = {true, static_cast<std::int8_t>(digit)};
    return NextHint(*ZeroneOf(puzzle), cells);
  }
  if (!inRange(puzzle)) return {std::nullopt, NewError("hints take sides up to 64")};
  std::vector<Board> solutions;
  auto [count, err] = CountSolutions(puzzle, 2, 0, &solutions);
  if (err) return {std::nullopt, err};
  if (count == 0) {
    std::optional<RuleBreak> broken = FindRuleBreak(puzzle);
    return {Hint{broken ? HintKind::Broken : HintKind::NoSolution, {}, std::nullopt, std::move(broken)}, nullptr};
  }
  if (count > 1) return {Hint{HintKind::SeveralSolutions, {}, std::nullopt, std::nullopt}, nullptr};
  const Board& solution = solutions.front();
  Board board = puzzle;
  Hint hint{HintKind::Step, {}, std::nullopt, std::nullopt};
  for (int row = 0; row < board.height(); ++row)
    for (int column = 0; column < board.width(); ++column) {
      // The puzzle's own digits win: progress only fills cells the puzzle leaves empty, so a clue
      // altered in it is passed over.
      if (const int filled = progress.at({row, column}); filled >= 0 && board.at({row, column}) < 0)
        board.set({row, column}, filled);
      if (const int digit = board.at({row, column}); digit >= 0 && digit != solution.at({row, column}))
        hint.mistakes.push_back({row, column});
    }
  // The ladder would reason from a wrong digit as if it were right, so mistakes are returned in
  // place of a step. The broken rule may be absent, since a wrong digit need not break one yet.
  if (!hint.mistakes.empty()) {
    hint.kind = HintKind::Mistake;
    hint.broken = FindRuleBreak(board);
  } else if (board.emptyCells() == 0) {
    hint.kind = HintKind::Solved;
  } else if (!(hint.step = RuledLadder(board, Technique::Trial).next())) {
    // No technique applies, so the first empty cell, by rows, gets its digit from the solution.
    for (int row = 0; row < board.height() && !hint.step; ++row)
      for (int column = 0; column < board.width() && !hint.step; ++column)
        if (board.at({row, column}) < 0)
          hint.step = Step{Technique::Guess, {row, column}, solution.at({row, column}), {}, 0, {}, {}, {}, std::nullopt, std::nullopt};
  }
  return {hint, nullptr};
}

std::pair<std::optional<RuledPuzzle>, Error> MakeRuledPuzzle(int width, int height, RuleSetName rules, int level,
                                                             std::uint64_t seed, const std::function<bool()>& abandon) {
  const auto side = [](int s) { return s % 2 == 0 && s >= 4 && s <= kMaxSide; };
  if (!side(width) || !side(height)) return {std::nullopt, NewError("graded puzzles take even sides from 4 to 64")};
  if (level < 1 || level > kGuessingLevel) return {std::nullopt, NewError("unknown grade")};
  if (rules == RuleSetName::Classic && width == height) {
    auto [made, err] = MakeGradedPuzzle(width, level, seed, abandon);
    if (err) return {std::nullopt, err};
    return {RuledPuzzle{BoardOf(made->puzzle), BoardOf(made->solution), made->level}, nullptr};
  }
  SeededRandom random(seed);
  // Tango draws its grids under Repeat: thin reads the signs off the finished grid, so they do not
  // limit which grid can come up.
  const Board empty(width, height, rules == RuleSetName::Classic ? RuleSetName::Classic : RuleSetName::Repeat);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (abandon && abandon()) return {std::nullopt, NewError("abandoned")};
    const std::optional<RuledLines> grid = ruled::RandomSolution(RuledLines(empty), random, kGridBacktracks);
    // A failed grid uses up an attempt, and the next one goes on from where the random stream
    // stands.
    if (!grid) continue;
    Board solution = grid->toBoard(empty);
    std::optional<Board> puzzle = thin(solution, rules, level, random, abandon);
    if (!puzzle) return {std::nullopt, NewError("abandoned")};
    auto [grading, err] = GradeBoard(*puzzle);
    if (err) return {std::nullopt, err};
    // Thinning bounds the level only from above: a puzzle asked at level 4 may turn out to need
    // nothing beyond level 2, and is dropped here.
    if (grading->solutions != 1 || grading->level != level) continue;
    // The solution carries the puzzle's signs, so that it reads as the same board.
    for (const Sign& sign : puzzle->signs()) solution.addSign(sign);
    return {RuledPuzzle{std::move(*puzzle), std::move(solution), level}, nullptr};
  }
  return {std::nullopt, NewError("no puzzle of grade " + std::string(GradeScale()[level - 1].name) + " turned up at " +
                                 std::to_string(width) + "x" + std::to_string(height))};
}

}  // namespace zerone
