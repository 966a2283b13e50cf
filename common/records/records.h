// The JSON objects zerone-maker writes a line each, which the web player's
// module and the Python module return as they are: one writer, so that a
// catalogue or a grade reads the same whichever front end made it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/records/json.h"
#include "zerone/grade.h"
#include "zerone/board.h"

namespace common {

// A board's grade, as `grade --json` writes it (its steps too when asked),
// with its solution when it has exactly one. A board that breaks a rule
// gets the break instead of a level.
std::string GradingJson(const std::string& board, const zerone::Grading& grading, bool steps,
                        const std::string& solution = "");

// A board of any rule set graded and written as above: a classic square
// board by its cells, the others by their one-line form, with the solution
// when there is exactly one.
std::pair<std::string, zerone::Error> GradeRecord(const zerone::Board& board, bool steps);

// One level of the grading scale, as `grade --scale --json` writes it.
std::string GradeLevelJson(const zerone::GradeLevel& level);

// A hint in words: the step, the mistakes, or what stands in the way.
std::string HintText(const zerone::Hint& hint);

// A hint, as `hint --json` writes it: its kind, cells and words.
std::string HintJson(const zerone::Hint& hint);

// How a made puzzle is written: as a classic square's (its side, and
// `puzzle` and `solution` in the string form), or with its rules: its
// width and height (and side when square), rules, whether lines are
// distinct, its signs as `equal` and `opposite` pairs of cells, and the
// whole board's one-line form in `board`; `puzzle` and `solution` are the
// cells alone.
enum class PuzzleLayout { Square, WithRules };

// The fields of PuzzleJson's object, in its order, without the steps.
std::vector<Field> PuzzleFields(std::uint64_t index, const zerone::GradedPuzzle& made,
                                std::optional<std::uint64_t> batchSeed, std::uint64_t puzzleSeed, PuzzleLayout layout);

// A rule broken, as grade, hint and check write it: its rule, line, the
// digit or the line it repeats, its cells and words.
std::vector<Field> BreakFields(const zerone::RuleBreak& broken);
std::string BreakJson(const zerone::RuleBreak& broken);

// A board checked: {"board", "complete", "broken": [every rule break]}.
std::string CheckJson(const zerone::Zerone& board);
std::string CheckJson(const zerone::Board& board);

// A count of grids, as `count --json` writes it.
std::string CountJson(const zerone::Zerone& board, zerone::Uint128 count, double seconds, std::int64_t memory);
// The same for a board of another rule set: its "width", "height" and
// one-line form in "board".
std::string CountJson(const zerone::Board& board, zerone::Uint128 count, double seconds, std::int64_t memory);

// One puzzle of a site's catalogue, numbered as in the book, its fields in
// the site's order.
std::string SiteEntryJson(std::uint64_t index, const zerone::Zerone& puzzle, const std::string& grade, int level,
                          const zerone::Zerone& solution);
// The same for a board of any rule set: a classic square one as above,
// the others with their "board" (the one-line form), "width", "height" and
// "rules" besides.
std::string SiteEntryJson(std::uint64_t index, const zerone::Board& puzzle, const std::string& grade, int level,
                          const zerone::Board& solution);

// Puzzle `index` of a batch made from `batchSeed` (none when it was made
// alone from `puzzleSeed`), as `make --json` writes it; with `steps` the
// solving path is graded afresh and included.
std::string PuzzleJson(std::uint64_t index, const zerone::GradedPuzzle& made, std::optional<std::uint64_t> batchSeed,
                       std::uint64_t puzzleSeed, bool steps, PuzzleLayout layout);

}  // namespace common
