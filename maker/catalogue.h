// A catalogue is JSON lines, one puzzle an object, as `make --json` writes
// them: "puzzle" (the string form, or the cells of a board of another rule
// set, whose "board" is then its one-line form) is required; "board",
// "side", "grade", "level", "solution", "index", "seed" and "givens" are
// optional and, when given, must have their types; other fields are kept
// for others to read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace maker {

struct CatalogueLine {
  std::string puzzle;
  std::optional<std::string> solution, grade, board;
  std::optional<std::int64_t> side, level;
};

// The line's fields, or the fault in one phrase, naming the field when one
// is at fault ("field \"side\": not a whole number").
std::variant<CatalogueLine, std::string> ReadCatalogueLine(const std::string& line);

}  // namespace maker
