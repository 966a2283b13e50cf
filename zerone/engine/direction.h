// A line's direction, as a value that indexes what the engine keeps per
// direction (rows first), so that each line rule is written once for both.
// Internal to the library.
#pragma once

namespace zerone::engine {

enum class Direction : int { Row = 0, Column = 1 };

constexpr Direction kDirections[] = {Direction::Row, Direction::Column};

constexpr int indexOf(Direction direction) { return static_cast<int>(direction); }

// Cell `k` of line `index` of that direction, on a board of side n, in
// reading order.
constexpr int cellOf(Direction direction, int index, int k, int n) {
  return direction == Direction::Row ? index * n + k : k * n + index;
}

}  // namespace zerone::engine
