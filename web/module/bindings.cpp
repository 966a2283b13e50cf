// The library's calls for JavaScript: each takes boards in any form people
// have them and answers with one JSON object, the very line zerone-maker
// writes for the same question; a failure is {"error": "..."}. The answer
// stays valid until the next call, long enough for the glue to copy it.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

#include "common/records/json.h"
#include "common/records/records.h"
#include "zerone/board_forms.h"
#include "zerone/duration.h"
#include "zerone/grade.h"
#include "zerone/board.h"
#include "zerone/search.h"

namespace {

std::string answer;

const char* reply(std::string json) {
  answer = std::move(json);
  return answer.c_str();
}

const char* failure(const zerone::Error& err) { return reply(common::JsonObject().field("error", err->Error()).str()); }

// A search for the player's pasted boards: bounded, so that the page never hangs.
constexpr zerone::Duration kSolveTimeout = 10 * zerone::Second;

}  // namespace

extern "C" {

// The grading scale, as `grade --scale --json` writes it, in a list.
EMSCRIPTEN_KEEPALIVE const char* zerone_scale() {
  std::string list = "[";
  for (const zerone::GradeLevel& level : zerone::GradeScale()) {
    if (list.size() > 1) list += ',';
    list += common::GradeLevelJson(level);
  }
  return reply(list + "]");
}

// {"board", "side", "width", "height", "rules", "cells", "equal", "opposite"}:
// the board read from any form ReadBoard takes; "board" is its cells
// for a classic square board, else its one-line form.
EMSCRIPTEN_KEEPALIVE const char* zerone_read(const char* text) {
  auto [board, err] = zerone::ReadBoard(text);
  if (err) return failure(err);
  std::vector<zerone::Sign> equal, opposite;
  for (const zerone::Sign& sign : board->signs()) (sign.kind == zerone::SignKind::Equal ? equal : opposite).push_back(sign);
  return reply(common::JsonObject()
                   .field("board", zerone::BoardText(*board))
                   .field("side", board->width())
                   .field("width", board->width())
                   .field("height", board->height())
                   .field("rules", zerone::RuleSetText(board->rules()))
                   .field("cells", zerone::CellsText(*board))
                   .field("equal", equal)
                   .field("opposite", opposite)
                   .str());
}

// Puzzle `index` of the batch `make --rules R --width W --height H --grade L
// --seed X` makes, as its line; with no rules named, that of `make --side S
// --grade L --seed X`. JavaScript's numbers hold whole numbers exactly below
// 2^53.
EMSCRIPTEN_KEEPALIVE const char* zerone_make(const char* rulesText, int width, int height, int level, double seed,
                                             double index) {
  const bool named = *rulesText != '\0';
  const std::optional<zerone::RuleSetName> rules = zerone::ParseRuleSet(named ? rulesText : "classic");
  if (!rules) return failure(zerone::NewError("unknown rule set"));
  const auto batchSeed = static_cast<std::uint64_t>(seed), number = static_cast<std::uint64_t>(index);
  const std::uint64_t puzzleSeed = zerone::PuzzleSeed(batchSeed, number);
  auto [made, err] = zerone::MakePuzzle(width, height, *rules, level, puzzleSeed);
  if (err) return failure(err);
  const common::PuzzleLayout layout = named ? common::PuzzleLayout::WithRules : common::PuzzleLayout::Square;
  return reply(common::PuzzleJson(number, *made, batchSeed, puzzleSeed, false, layout));
}

// The board read from `text` with `cells` in place of its own, as answers
// write it: a board in progress, for the calls above.
EMSCRIPTEN_KEEPALIVE const char* zerone_with_cells(const char* text, const char* cells) {
  auto [board, err] = zerone::ReadBoard(text);
  if (err) return failure(err);
  auto [with, cellsErr] = zerone::WithCells(*board, cells);
  if (cellsErr) return failure(cellsErr);
  return reply(common::JsonObject().field("board", zerone::BoardText(*with)).str());
}

EMSCRIPTEN_KEEPALIVE const char* zerone_grade(const char* text, int steps) {
  auto [board, err] = zerone::ReadBoard(text);
  if (err) return failure(err);
  auto [record, gradeErr] = common::GradeRecord(*board, steps != 0);
  if (gradeErr) return failure(gradeErr);
  return reply(record);
}

EMSCRIPTEN_KEEPALIVE const char* zerone_hint(const char* puzzleText, const char* progressText) {
  auto [puzzle, err] = zerone::ReadBoard(puzzleText);
  if (err) return failure(err);
  auto [progress, progressErr] = zerone::ReadBoard(progressText);
  if (progressErr) return failure(progressErr);
  auto [hint, hintErr] = zerone::NextHint(*puzzle, *progress);
  if (hintErr) return failure(hintErr);
  return reply(common::HintJson(*hint));
}

// {"board", "complete", "broken": [every rule break, located]}.
EMSCRIPTEN_KEEPALIVE const char* zerone_check(const char* text) {
  auto [board, err] = zerone::ReadBoard(text);
  if (err) return failure(err);
  return reply(common::CheckJson(*board));
}

// {"board", "solutions": 0, 1 or 2 for several, "solution"}: the first solution, when there is one.
EMSCRIPTEN_KEEPALIVE const char* zerone_solve(const char* text) {
  auto [board, err] = zerone::ReadBoard(text);
  if (err) return failure(err);
  auto [count, countErr] = zerone::CountSolutions(*board, 2, kSolveTimeout);
  if (countErr) return failure(countErr);
  common::JsonObject object;
  object.field("board", zerone::BoardText(*board)).field("solutions", static_cast<std::int64_t>(count));
  if (count > 0) {
    auto [solution, solveErr] = zerone::Solve(*board, kSolveTimeout);
    if (solveErr) return failure(solveErr);
    if (solution) object.field("solution", zerone::CellsText(*solution));
  }
  return reply(object.str());
}

}  // extern "C"
