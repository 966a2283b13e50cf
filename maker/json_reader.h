// Reads one JSON object from a line: its top-level fields, strings decoded
// and other values as written (numbers, true, false, null; arrays and
// objects kept as their text).
#pragma once

#include <map>
#include <optional>
#include <string>

namespace maker {

using JsonFields = std::map<std::string, std::string>;

// The fields, or none when the line is not one JSON object.
std::optional<JsonFields> ReadJsonObject(const std::string& line);

}  // namespace maker
