// Unruly's description of a board's digits, read and written in one place
// for the one reader and its writer: each letter skips that many
// empty cells (a = 0 to y = 24) and places a digit after them, lower case
// 0, upper case 1; z and Z skip 25 cells and place nothing. A digit placed
// past the last cell only ends the description. Internal to the library.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "zerone/error.h"

namespace zerone {

// Calls put(k, digit) for each digit of a board of `cells` cells; the
// error says what is wrong with the description.
Error ReadUnrulyDescription(std::string_view description, int cells, const std::function<void(int, int)>& put);

// The description of `cells` cells, digitAt(k) -1 for an empty one.
std::string UnrulyDescription(int cells, const std::function<int(int)>& digitAt);

}  // namespace zerone
