#include "maker/catalogue.h"

#include <nlohmann/json.hpp>

namespace maker {
namespace {

using nlohmann::json;

using Fault = std::optional<std::string>;

Fault fieldFault(const char* name, const char* fault) { return std::string("field \"") + name + "\": " + fault; }

// Each reads the field into `to` when it is there; the fault when its type is wrong.
Fault read(const json& object, const char* name, std::optional<std::string>& to) {
  const auto field = object.find(name);
  if (field == object.end()) return std::nullopt;
  if (!field->is_string()) return fieldFault(name, "not a string");
  to = field->get<std::string>();
  return std::nullopt;
}

Fault read(const json& object, const char* name, std::optional<std::int64_t>& to) {
  const auto field = object.find(name);
  if (field == object.end()) return std::nullopt;
  if (!field->is_number_integer()) return fieldFault(name, "not a whole number");
  if (field->is_number_unsigned() && field->get<std::uint64_t>() > INT64_MAX) return fieldFault(name, "too large");
  to = field->get<std::int64_t>();
  return std::nullopt;
}

// A field only checked: a whole number from 0 (a seed may take all 64 bits).
Fault count(const json& object, const char* name) {
  const auto field = object.find(name);
  if (field == object.end()) return std::nullopt;
  if (!field->is_number_unsigned()) return fieldFault(name, "not a whole number from 0");
  return std::nullopt;
}

}  // namespace

std::variant<CatalogueLine, std::string> ReadCatalogueLine(const std::string& line) {
  // No exceptions: a line that is not JSON comes back discarded.
  const json object = json::parse(line, nullptr, false);
  if (object.is_discarded()) return std::string("not JSON");
  if (!object.is_object() || !object.contains("puzzle"))
    return std::string("not a puzzle (a JSON object with \"puzzle\")");
  CatalogueLine entry;
  std::optional<std::string> puzzle;
  for (const Fault& fault :
       {read(object, "puzzle", puzzle), read(object, "side", entry.side), read(object, "grade", entry.grade),
        read(object, "level", entry.level), read(object, "solution", entry.solution), read(object, "board", entry.board), count(object, "index"),
        count(object, "seed"), count(object, "givens")})
    if (fault) return *fault;
  entry.puzzle = *puzzle;
  return entry;
}

}  // namespace maker
