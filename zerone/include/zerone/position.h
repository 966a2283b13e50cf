// A cell of a board by its row and column, and a line by its direction
// and index, numbered from 0.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace zerone {

struct Position {
  int row, column;
  friend bool operator==(const Position&, const Position&) = default;
  friend auto operator<=>(const Position&, const Position&) = default;
};

// A cell as messages and JSON write it: "[4,1]".
std::string PositionText(Position cell);

// A line's direction; what is kept per direction keeps rows first.
enum class Direction : std::uint8_t { Row, Column };

// A row or a column.
struct LineId {
  Direction direction;
  int index;
  friend bool operator==(const LineId&, const LineId&) = default;
};

// "row 3" or "column 5".
std::string LineText(LineId line);

// The position of cell k of a line.
constexpr Position CellOf(LineId line, int k) {
  return line.direction == Direction::Row ? Position{line.index, k} : Position{k, line.index};
}

}  // namespace zerone
