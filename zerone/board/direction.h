// A line's direction, as a value that indexes what is kept per direction
// (rows first), so that each line rule is written once for both. Shared by
// the engine and the human-style solver. Internal to the library.
#pragma once

#include "zerone/position.h"

namespace zerone {

constexpr Direction kDirections[] = {Direction::Row, Direction::Column};

constexpr Direction Across(Direction d) { return d == Direction::Row ? Direction::Column : Direction::Row; }

constexpr int IndexOf(Direction d) { return static_cast<int>(d); }

}  // namespace zerone
