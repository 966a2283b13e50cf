/*
 * Turns gradings, hints, rule breaks, checks, counts and made puzzles into one-line JSON objects,
 * and hints into sentences as well. Fields appear in the order they are added, so the order of the
 * calls is the output format. Rule breaks and made puzzles first become lists of Field, which
 * front ends can take as they are and which BreakJson and PuzzleJson write out as JSON. CheckJson
 * and SiteEntryJson pass classic square boards on to their Zerone overloads, so both board types
 * read the same. Nothing is shared between calls: each builds its own object.
 */
#include "common/records/records.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/records/json.h"
#include "zerone/board_forms.h"
#include "zerone/search.h"

namespace common {
namespace {

std::string cellList(const std::vector<zerone::Position>& cells) {
  std::string list;
  for (const zerone::Position& cell : cells) {
    // The list has no opening bracket, so the test is for empty, not for a size above one as in
    // the JSON lists.
    if (!list.empty()) list += ' ';
    list += zerone::PositionText(cell);
  }
  return list;
}

}  // namespace

std::string GradingJson(const std::string& board, const zerone::Grading& grading, bool steps,
                        const std::string& solution) {
  // A broken board has no level: it cannot be solved at all.
  if (grading.broken)
    return JsonObject().field("board", board).raw("broken", BreakJson(*grading.broken)).field("solutions", 0).str();
  // Levels count from 1 and the scale from 0: level 3 reads entry 2. The broken case has to return
  // before this, so that its level is never used as an index.
  const zerone::GradeLevel& level = zerone::GradeScale()[grading.level - 1];
  JsonObject object;
  object.field("board", board)
      .field("grade", level.name)
      .field("level", level.level)
      .field("guessing", level.guessing())
      .field("solutions", grading.solutions);
  // An empty solution means none is known, and the field is left out rather than written empty.
  if (grading.solutions == 1 && !solution.empty()) object.field("solution", solution);
  if (steps) object.raw("steps", StepsJson(grading.steps));
  return object.str();
}

// Grades the board, recovers its solution when there is exactly one, and leaves the writing to
// GradingJson. On an error the text is empty and the error is passed on.
std::pair<std::string, zerone::Error> GradeRecord(const zerone::Board& board, bool steps) {
  auto [grading, err] = zerone::GradeBoard(board);
  if (err) return {"", err};
  std::string solution;
  if (grading->solutions == 1) {
    // The solver's steps complete the board unless it needs guessing: then
    // the search finds the one solution.
    zerone::Board solved = board;
    // The steps fill a copy, because the board as given is still needed for the search and for the
    // record.
    for (const zerone::Step& step : grading->steps) solved.set(step.cell, step.digit);
    if (solved.emptyCells() == 0) solution = zerone::CellsText(solved);
    else if (auto [found, solveErr] = zerone::Solve(board, 0); found) solution = zerone::CellsText(*found);
  }
  return {GradingJson(zerone::BoardText(board), *grading, steps, solution), nullptr};
}

std::string GradeLevelJson(const zerone::GradeLevel& level) {
  return JsonObject()
      .field("level", level.level)
      .field("grade", level.name)
      .field("guessing", level.guessing())
      .field("needs", level.needs)
      .str();
}

// The kind decides which optional parts are read: Step needs hint.step set and Broken needs
// hint.broken, as both are dereferenced unchecked. Only a Mistake may come with or without a
// break, which then adds a second sentence.
std::string HintText(const zerone::Hint& hint) {
  switch (hint.kind) {
    case zerone::HintKind::Mistake: {
      std::string text = "Check " + cellList(hint.mistakes) + ": ";
      text += hint.mistakes.size() == 1 ? "this digit differs" : "these digits differ";
      text += " from the solution.";
      if (hint.broken) {
        text += ' ';
        text += zerone::DescribeBreak(*hint.broken);
      }
      return text;
    }
    case zerone::HintKind::Step:
      return zerone::Describe(*hint.step);
    case zerone::HintKind::Solved:
      return "Solved.";
    case zerone::HintKind::NoSolution:
      return "The puzzle has no solution.";
    case zerone::HintKind::SeveralSolutions:
      return "The puzzle has several solutions.";
    case zerone::HintKind::Broken:
      return zerone::DescribeBreak(*hint.broken);
  }
  // Reached only by a value that no case names. Without a default label, compilers can warn when a
  // new kind is added and not handled.
  return {};
}

std::string HintJson(const zerone::Hint& hint) {
  JsonObject object;
  object.field("kind", zerone::HintKindName(hint.kind));
  if (hint.kind == zerone::HintKind::Mistake) object.field("cells", hint.mistakes);
  // The break and the step are written whenever they are present, whatever the kind, so a Mistake
  // that also breaks a rule carries both "cells" and "broken".
  if (hint.broken) object.raw("broken", BreakJson(*hint.broken));
  if (hint.step) StepFields(object, *hint.step);
  return object.field("text", HintText(hint)).str();
}

std::vector<Field> BreakFields(const zerone::RuleBreak& broken) {
  std::vector<Field> fields;
  // Six is the most a break can have: rule, line, repeats or digit, cells, sign and text. Raise it
  // with any new field, or the vector will move its elements as it grows.
  fields.reserve(6);
  // The explicit std::string and std::int64_t here and below name the variant's alternative
  // outright, instead of leaving the choice to conversions.
  fields.emplace_back("rule", std::string(zerone::RuleName(broken.rule)));
  fields.emplace_back(broken.inRow ? "row" : "column", std::int64_t{broken.index});
  // A negative other means no line is repeated. Zero is a real line, so the test must let it
  // through: other 0 gives "repeats": 0, and -1 gives the digit instead.
  if (broken.other >= 0) fields.emplace_back("repeats", std::int64_t{broken.other});
  else fields.emplace_back("digit", std::int64_t{broken.digit});
  fields.emplace_back("cells", broken.cells);
  if (broken.rule == zerone::Rule::Sign) fields.emplace_back("sign", std::string(1, zerone::SignChar(broken.sign)));
  fields.emplace_back("text", zerone::DescribeBreak(broken));
  return fields;
}

std::string BreakJson(const zerone::RuleBreak& broken) {
  JsonObject object;
  for (const Field& field : BreakFields(broken)) object.field(field);
  return object.str();
}

namespace {

// {"board", "complete", "broken": [each break]}.
std::string checkJson(const std::string& board, bool complete, const std::vector<zerone::RuleBreak>& breaks) {
  std::string broken = "[";
  for (const zerone::RuleBreak& found : breaks) {
    if (broken.size() > 1) broken += ',';
    broken += BreakJson(found);
  }
  broken += ']';
  return JsonObject().field("board", board).field("complete", complete).raw("broken", broken).str();
}

}  // namespace

std::string CheckJson(const zerone::Zerone& board) {
  const std::string digits = board.ToString();
  // Complete means only that no cell is empty; a full board that breaks rules is complete and
  // still lists its breaks.
  return checkJson(digits, digits.find('.') == std::string::npos, zerone::FindRuleBreaks(board));
}

std::string CheckJson(const zerone::Board& board) {
  // The result of ZeroneOf is dereferenced at once, which relies on the classicSquare test before
  // it.
  if (board.classicSquare()) return CheckJson(*zerone::ZeroneOf(board));
  return checkJson(zerone::BoardText(board), board.emptyCells() == 0, zerone::FindRuleBreaks(board));
}

std::string CountJson(const zerone::Zerone& board, zerone::Uint128 count, double seconds, std::int64_t memory) {
  char secondsText[32];
  // Rounded to milliseconds, 1.23456 becoming 1.235, and added raw so that it stays a JSON number.
  // The 128-bit count goes in as a string, since many readers keep integers exact only up to 2^53.
  std::snprintf(secondsText, sizeof secondsText, "%.3f", seconds);
  return JsonObject()
      .field("side", board.Size)
      .field("board", board.ToString())
      .field("count", zerone::DecimalString(count))
      .raw("seconds", secondsText)
      .field("memory", memory)
      .str();
}

std::string CountJson(const zerone::Board& board, zerone::Uint128 count, double seconds, std::int64_t memory) {
  char secondsText[32];
  std::snprintf(secondsText, sizeof secondsText, "%.3f", seconds);
  return JsonObject()
      .field("width", board.width())
      .field("height", board.height())
      .field("board", zerone::OneLineText(board))
      .field("count", zerone::DecimalString(count))
      .raw("seconds", secondsText)
      .field("memory", memory)
      .str();
}

// The fields are in alphabetical order, here and in the overload below; a new one belongs at its
// place in that order.
std::string SiteEntryJson(std::uint64_t index, const zerone::Zerone& puzzle, const std::string& grade, int level,
                          const zerone::Zerone& solution) {
  return JsonObject()
      .field("grade", grade)
      .raw("index", std::to_string(index))
      .field("level", level)
      .field("puzzle", puzzle.ToString())
      .field("side", puzzle.Size)
      .field("solution", solution.ToString())
      .str();
}

std::string SiteEntryJson(std::uint64_t index, const zerone::Board& puzzle, const std::string& grade, int level,
                          const zerone::Board& solution) {
  // Only the puzzle is tested, so the solution must be a board of the same kind for its own
  // conversion to hold.
  if (puzzle.classicSquare())
    return SiteEntryJson(index, *zerone::ZeroneOf(puzzle), grade, level, *zerone::ZeroneOf(solution));
  JsonObject entry;
  entry.field("board", zerone::OneLineText(puzzle))
      .field("grade", grade)
      .field("height", puzzle.height())
      .raw("index", std::to_string(index))
      .field("level", level)
      .field("puzzle", zerone::CellsText(puzzle))
      .field("rules", zerone::RuleSetText(puzzle.rules()));
  // A side is a square's, as everywhere: a rectangle has its width and height.
  if (puzzle.square()) entry.field("side", puzzle.width());
  return entry.field("solution", zerone::CellsText(solution)).field("width", puzzle.width()).str();
}

namespace {

std::vector<Field> squareFields(std::uint64_t index, const zerone::GradedPuzzle& made,
                                std::optional<std::uint64_t> batchSeed, std::uint64_t puzzleSeed) {
  const zerone::GradeLevel& grade = zerone::GradeScale()[made.level - 1];
  std::string puzzle = zerone::CellsText(made.puzzle);
  // Counts on one character per cell: 64 characters with 40 dots leave 24 givens. It must come
  // before the puzzle text is moved into its field.
  const auto givens = static_cast<std::int64_t>(puzzle.size() - std::count(puzzle.begin(), puzzle.end(), '.'));
  // Each built in place: moving the variants about trips GCC 12's
  // uninitialized-use warning under the sanitizers.
  std::vector<Field> fields;
  // Ten counts the optional seed too, so no growth moves the fields already built.
  fields.reserve(10);
  fields.emplace_back("index", index);
  fields.emplace_back("side", std::int64_t{made.puzzle.width()});
  fields.emplace_back("grade", std::string(grade.name));
  fields.emplace_back("level", std::int64_t{grade.level});
  fields.emplace_back("puzzle", std::move(puzzle));
  fields.emplace_back("solution", zerone::CellsText(made.solution));
  if (batchSeed) fields.emplace_back("seed", *batchSeed);
  // As a string: a puzzle's seed takes all 64 bits, past what JSON
  // readers keep exact.
  fields.emplace_back("givens", givens);
  fields.emplace_back("puzzle_seed", std::to_string(puzzleSeed));
  // A constant, not a count: the caller must pass a puzzle known to have one solution.
  fields.emplace_back("solutions", std::int64_t{1});
  return fields;
}

std::vector<Field> fieldsWithRules(std::uint64_t index, const zerone::GradedPuzzle& made,
                                   std::optional<std::uint64_t> batchSeed, std::uint64_t puzzleSeed) {
  const zerone::GradeLevel& grade = zerone::GradeScale()[made.level - 1];
  const zerone::Board& puzzle = made.puzzle;
  std::vector<zerone::Sign> equal, opposite;
  // Each list keeps the board's order of signs. Both are written even when empty, as [], so
  // readers can rely on finding them.
  for (const zerone::Sign& sign : puzzle.signs()) (sign.kind == zerone::SignKind::Equal ? equal : opposite).push_back(sign);
  std::vector<Field> fields;
  fields.reserve(17);
  fields.emplace_back("index", index);
  fields.emplace_back("width", std::int64_t{puzzle.width()});
  fields.emplace_back("height", std::int64_t{puzzle.height()});
  if (puzzle.square()) fields.emplace_back("side", std::int64_t{puzzle.width()});
  fields.emplace_back("rules", std::string(zerone::RuleSetText(puzzle.rules())));
  fields.emplace_back("distinct", puzzle.distinct());
  fields.emplace_back("grade", std::string(grade.name));
  fields.emplace_back("level", std::int64_t{grade.level});
  fields.emplace_back("puzzle", zerone::CellsText(puzzle));
  fields.emplace_back("solution", zerone::CellsText(made.solution));
  fields.emplace_back("equal", std::move(equal));
  fields.emplace_back("opposite", std::move(opposite));
  fields.emplace_back("board", zerone::OneLineText(puzzle));
  if (batchSeed) fields.emplace_back("seed", *batchSeed);
  // An 8x6 board with 30 empty cells has 48 - 30 = 18 givens.
  fields.emplace_back("givens", std::int64_t{puzzle.width() * puzzle.height() - puzzle.emptyCells()});
  fields.emplace_back("puzzle_seed", std::to_string(puzzleSeed));
  fields.emplace_back("solutions", std::int64_t{1});
  return fields;
}

}  // namespace

std::vector<Field> PuzzleFields(std::uint64_t index, const zerone::GradedPuzzle& made,
                                std::optional<std::uint64_t> batchSeed, std::uint64_t puzzleSeed, PuzzleLayout layout) {
  // The layout asked for decides, not the board's shape: a rectangle written as Square would show
  // only its width, as "side".
  return layout == PuzzleLayout::Square ? squareFields(index, made, batchSeed, puzzleSeed)
                                        : fieldsWithRules(index, made, batchSeed, puzzleSeed);
}

std::string PuzzleJson(std::uint64_t index, const zerone::GradedPuzzle& made, std::optional<std::uint64_t> batchSeed,
                       std::uint64_t puzzleSeed, bool steps, PuzzleLayout layout) {
  JsonObject object;
  for (const Field& field : PuzzleFields(index, made, batchSeed, puzzleSeed, layout)) object.field(field);
  if (steps) {
    std::vector<zerone::Step> path;
    // GradedPuzzle's steps are not consulted; the puzzle is graded again, which costs time for
    // each puzzle written. If grading fails, path stays empty and "steps" is written as [].
    if (auto [grading, err] = zerone::GradeBoard(made.puzzle); grading) path = std::move(grading->steps);
    object.raw("steps", StepsJson(path));
  }
  return object.str();
}

}  // namespace common
