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

#include "zerone/grade.h"

namespace common {

// A board's grade, as `grade --json` writes it (its steps too when asked).
// A board that breaks a rule gets the break instead of a level.
std::string GradingJson(const std::string& board, const zerone::Grading& grading, bool steps);

// One level of the grading scale, as `grade --scale --json` writes it.
std::string GradeLevelJson(const zerone::GradeLevel& level);

// A hint in words: the step, the mistakes, or what stands in the way.
std::string HintText(const zerone::Hint& hint);

// A hint, as `hint --json` writes it: its kind, cells and words.
std::string HintJson(const zerone::Hint& hint);

// One field of a record, for front ends that build their own objects
// (Python's dicts) rather than read JSON.
struct Field {
  // Made in place from its value (no variant moved about).
  template <class Value>
  Field(const char* fieldName, Value&& fieldValue) : name(fieldName), value(std::forward<Value>(fieldValue)) {}

  const char* name;
  std::variant<std::string, std::int64_t, std::uint64_t> value;
};

// The fields of PuzzleJson's object, in its order, without the steps.
std::vector<Field> PuzzleFields(std::uint64_t index, const zerone::GradedPuzzle& made,
                                std::optional<std::uint64_t> batchSeed, std::uint64_t puzzleSeed);

// Puzzle `index` of a batch made from `batchSeed` (none when it was made
// alone from `puzzleSeed`), as `make --json` writes it; with `steps` the
// solving path is graded afresh and included.
std::string PuzzleJson(std::uint64_t index, const zerone::GradedPuzzle& made, std::optional<std::uint64_t> batchSeed,
                       std::uint64_t puzzleSeed, bool steps);

}  // namespace common
