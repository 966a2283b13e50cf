// How hard a puzzle is for a person: a solver that works as people do, by
// named techniques from the easiest, its grade, hints, and puzzles built to
// a chosen grade, for boards of every rule set alike.
//
// The ladder, easiest first (docs/grading.md has an example of each):
//   beginner  pair, sandwich, sign   two equal digits beside or around a cell;
//                                    a sign beside a digit
//   easy      half, sign-run         a line that holds half of a digit; two
//                                    cells joined by = beside a digit
//   medium    count, sign-count      the last digit of a kind in a line; what
//                                    the signs take of a line's half
//   hard      line, distinct         every completion of one line agrees;
//                                    a completion may not copy a full line
//                                    (where lines must differ)
//   expert    trial                  the other digit fails within a few steps
//   guessing                         none of the above completes the board
// Boards of sides 2 to 64 are graded; larger ones fail with an error.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zerone/error.h"
#include "zerone/position.h"
#include "zerone/rule_break.h"
#include "zerone/board.h"
#include "zerone/zerone.h"

namespace zerone {

// The techniques in the order the ladder takes them (sign after sandwich,
// sign-run after half, sign-count after count); the sign techniques offer
// nothing on a board without signs.
enum class Technique : std::uint8_t { Pair, Sandwich, Sign, Half, SignRun, Count, SignCount, Line, Distinct, Trial, Guess };

// "pair", "sandwich", "sign", "half", "sign-run", "count", "sign-count",
// "line", "distinct", "trial", "guess".
const char* TechniqueName(Technique technique);

// One deduction: the cell it sets, its digit, the cells whose digits show
// it (on their own, whatever the rest of the board holds), and the line it
// is about, so that words in any language are made from the step alone.
struct Step {
  Technique technique;
  Position cell;
  int digit;
  std::vector<Position> because;
  int trialSteps = 0;  // for a trial: the deductions that led to the contradiction
  // For a trial: the other digit placed, each deduction it leads to, and
  // the line left with no valid completion at the end, in words.
  std::vector<Step> chain;
  std::string contradiction;
  std::vector<Sign> signs;  // the signs that show it, on boards with signs
  // The line the technique reads, through the cell (for a trial: the line
  // left with no valid completion; none for a guess), and, for a distinct
  // step, the complete parallel line that the other digit would repeat.
  std::optional<LineId> line;
  std::optional<LineId> repeats;
};

// A sentence for a person, as "[2,3] and [2,4] hold 1, so [2,5] takes 0: ...";
// a trial's chain is not in it (see Step::chain).
std::string Describe(const Step& step);

// One level of the grading scale.
struct GradeLevel {
  int level;          // 1 the easiest
  const char* name;   // "beginner", "easy", "medium", "hard", "expert", "guessing"
  const char* needs;  // what a puzzle of this level asks of its solver
  bool guessing() const;
};

// The scale, easiest first; the last level is "guessing".
const std::vector<GradeLevel>& GradeScale();
constexpr int kGuessingLevel = 6;

// The level named by its name ("hard") or its number ("3"), or none.
std::optional<int> ParseGrade(const std::string& text);

// A board graded: the level, the number of solutions (0, 1, or 2 for two or
// more), and the path the solver took, easiest technique first at each
// step. A board without exactly one solution cannot be completed without
// guessing, and is graded so.
struct Grading {
  int level;
  int solutions;
  std::vector<Step> steps;
  std::optional<RuleBreak> broken;  // a board that breaks a rule has no level of its own
};

// Grades a board of sides up to 64. Deterministic; the board is left as
// it is. The Zerone overload grades the classic square it views.
std::pair<std::optional<Grading>, Error> GradeBoard(const Board& board);
std::pair<std::optional<Grading>, Error> GradeBoard(const Zerone& board);

// What a hint says about a board in progress.
enum class HintKind { Mistake, Step, Solved, NoSolution, SeveralSolutions, Broken };

// "mistake", "step", "solved", "no-solution", "several-solutions", "broken".
const char* HintKindName(HintKind kind);

struct Hint {
  HintKind kind;
  std::vector<Position> mistakes;  // Mistake: the filled cells that differ from the solution
  std::optional<Step> step;        // Step: the next step from the board in progress
  std::optional<RuleBreak> broken; // Broken: the rule the puzzle breaks; Mistake: the one the digits break, if any
};

// The next hint for `progress`, the puzzle with digits a person filled in
// (a cell the person left empty keeps the puzzle's digit; its signs are
// not read). Fails when the sizes differ or exceed 64.
std::pair<std::optional<Hint>, Error> NextHint(const Board& puzzle, const Board& progress);
std::pair<std::optional<Hint>, Error> NextHint(const Zerone& puzzle, const Zerone& progress);

// A puzzle built to a grade, with its solution (which carries the
// puzzle's signs).
struct GradedPuzzle {
  Board puzzle;
  Board solution;
  int level;
};

// Builds a puzzle of width x height (even, 4 to 64) of the rule set and of
// exactly the level asked, with exactly one solution. Its randomness comes
// from `seed` alone: the same arguments give the same puzzle. Tango
// puzzles' clues are digits and signs (every sign the solution keeps is a
// candidate, and thinning takes out both); the others' digits alone. Fails
// on a size it cannot make, an unknown level, or when no puzzle of that
// level turned up within a bounded number of attempts (small sides have no
// puzzles of the hardest levels). `abandon`, when given, is asked between
// steps of the work (at least every few milliseconds); once it says true,
// the build stops and fails with "abandoned".
std::pair<std::optional<GradedPuzzle>, Error> MakePuzzle(int width, int height, RuleSetName rules, int level,
                                                         std::uint64_t seed, const std::function<bool()>& abandon = {});

// Whether puzzles of the level exist at the side of a classic square (an
// even side from 4): every level from side 6 on; side 4 has no medium
// puzzle and none that needs guessing. And the words that say so: "no
// puzzle of side 4 is graded medium (side 4 has beginner, easy, hard, expert)".
bool GradeAtSide(int side, int level);
std::string NoGradeAtSide(int side, int level);

// The seed of puzzle `index` of a batch made from `batchSeed`: puzzles of a
// batch depend on the batch's seed and their own index alone.
std::uint64_t PuzzleSeed(std::uint64_t batchSeed, std::uint64_t index);

}  // namespace zerone
