// A cell of a board by its row and column, numbered from 0.
#pragma once

#include <compare>
#include <string>

namespace zerone {

struct Position {
  int row, column;
  friend bool operator==(const Position&, const Position&) = default;
  friend auto operator<=>(const Position&, const Position&) = default;
};

// A cell as messages and JSON write it: "[4,1]".
std::string PositionText(Position cell);

}  // namespace zerone
