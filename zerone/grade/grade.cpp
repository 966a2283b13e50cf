// The grading scale, the grade of a board, and steps in words.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "zerone/grade.h"
#include "zerone/grade/ladder.h"
#include "zerone/grade/techniques.h"
#include "zerone/search.h"

namespace zerone {

// Indexed by the enum's value, so the names have to stay in the order of Technique.
const char* TechniqueName(Technique technique) {
  static constexpr const char* kNames[] = {"pair",  "sandwich", "sign",     "half",  "sign-run", "count",
                                           "sign-count", "line", "distinct", "trial", "guess"};
  return kNames[static_cast<int>(technique)];
}

bool GradeLevel::guessing() const { return level == kGuessingLevel; }

const std::vector<GradeLevel>& GradeScale() {
  static const std::vector<GradeLevel> scale = {
      {1, "beginner", "pairs and sandwiches: two equal digits side by side or around a cell"},
      {2, "easy", "lines that hold half of a digit: the rest take the other"},
      {3, "medium", "counting: where the last digit of a kind in a line cannot go"},
      {4, "hard", "whole lines: what every completion of a line agrees on, and no copy of a complete line"},
      {5, "expert", "short trials: the other digit fails within a few steps"},
      {6, "guessing", "guessing: no technique of the ladder completes the board"},
  };
  return scale;
}

// Takes a level's name or its number, letter for letter: "hard" and "4" both give 4, "Hard" gives
// nothing.
std::optional<int> ParseGrade(const std::string& text) {
  for (const GradeLevel& level : GradeScale())
    if (text == level.name || text == std::to_string(level.level)) return level.level;
  return std::nullopt;
}

// Runs the ladder up to trials and takes the level of the hardest step it needed. Counting up to 2
// is enough to tell no solution, one and several apart.
std::pair<std::optional<Grading>, Error> GradeBoard(const Board& board) {
  if (board.width() > kMaxSide || board.height() > kMaxSide) return {std::nullopt, NewError("grading takes sides up to 64")};
  auto [solutions, err] = CountSolutions(board, 2, 0);
  if (err) return {std::nullopt, err};
  grade::Ladder ladder(LineBoard(board), Technique::Trial);
  // run() is called here, before complete() is asked below, and leaves the ladder's board filled
  // as far as it got.
  Grading grading{1, static_cast<int>(solutions), ladder.run(), std::nullopt};
  // A board can have no solution without breaking a rule yet, so broken may stay empty.
  if (solutions == 0) grading.broken = FindRuleBreak(board);
  for (const Step& step : grading.steps) grading.level = std::max(grading.level, grade::LevelOf(step.technique));
  // Overrides the level found from the steps: a ladder that stalls, or a board with no solution or
  // several, is graded as guessing however easy its steps were.
  if (!ladder.complete() || grading.solutions != 1) grading.level = kGuessingLevel;
  return {grading, nullptr};
}

std::pair<std::optional<Grading>, Error> GradeBoard(const Zerone& board) {
  if (board.Size > kMaxSide) return {std::nullopt, NewError("grading takes sides up to 64")};
  return GradeBoard(BoardOf(board));
}

namespace {

std::string at(Position p) { return PositionText(p); }

// "row 2" or "column 5": the line the step reads.
std::string lineOf(const Step& step) { return step.line ? LineText(*step.line) : "row " + std::to_string(step.cell.row); }

// The complete line a distinct step's line would copy.
std::string copiedLine(const Step& step) { return step.repeats ? LineText(*step.repeats) : "a complete line"; }

// Here other is the digit the step rules out at the cell, and the reasons are told in terms of it.
// The wording reads because and signs by index, so the step must carry its explanation.
std::string describe(const Step& step) {
  const std::string cell = at(step.cell), digit = std::to_string(step.digit),
                    other = std::to_string(1 - step.digit), takes = cell + " takes " + digit;
  switch (step.technique) {
    case Technique::Pair:
      return at(step.because[0]) + " and " + at(step.because[1]) + " hold " + other + ", so " + takes +
             ": three " + other + "s in a row are not allowed.";
    case Technique::Sandwich:
      return at(step.because[0]) + " and " + at(step.because[1]) + " hold " + other + ", so " + takes +
             " between them.";
    case Technique::Half:
      return lineOf(step) + " already holds half its cells of " + other + ", so " + takes + ".";
    case Technique::Count:
      return lineOf(step) + " needs one more " + other + "; a " + other + " at " + cell +
             " would leave three " + digit + "s in a row elsewhere, so " + takes + ".";
    case Technique::Line:
      return "Every valid completion of " + lineOf(step) + " puts " + digit + " at " + cell + ".";
    case Technique::Distinct:
      return "With " + other + " at " + cell + ", " + lineOf(step) + " would repeat " + copiedLine(step) + ", so " +
             takes + ".";
    case Technique::Trial:
      return "With " + other + " at " + cell + ", the rules reach a contradiction in " +
             std::to_string(step.trialSteps) + " step" + (step.trialSteps == 1 ? "" : "s") + ", so " + takes + ".";
    // With = the joined cell holds the same digit, with x the opposite: for a 1 at the cell, =
    // needs a 1 there and x a 0.
    case Technique::Sign: {
      const char sign = SignChar(step.signs.at(0).kind);
      return at(step.because.at(0)) + " holds " + (sign == '=' ? digit : other) + " and " + sign + " joins it to " +
             cell + ", so " + takes + ".";
    }
    case Technique::SignRun:
      return at(step.signs.at(0).first) + " and " + at(step.signs.at(0).second) + " are joined by =, and two " + other +
             "s there would make three in a row with " + at(step.because.at(0)) + ", so " + takes + ".";
    // An = pair takes two of the same digit at once, so room for one rules other out of both its
    // cells. An x pair takes exactly one, so enough of them use up the room and the cells outside
    // them get digit.
    case Technique::SignCount:
      if (step.signs.at(0).kind == SignKind::Equal)
        return lineOf(step) + " has room for at most one more " + other + ", and = joins " +
               at(step.signs[0].first) + " and " + at(step.signs[0].second) + ", so " + takes + ".";
      return "The x signs of " + lineOf(step) + " each take one " + other + ", all the " + other +
             "s it has room for, so " + takes + ".";
    case Technique::Guess:
      break;
  }
  return "No technique applies here; the solution holds " + digit + " at " + cell + ".";
}

}  // namespace

// A sentence can begin with lineOf's lower-case "row", hence the capital here. The cast keeps
// toupper's argument in the range it accepts.
std::string Describe(const Step& step) {
  std::string text = describe(step);
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace zerone
