#include "zerone/position.h"

namespace zerone {

std::string PositionText(Position cell) {
  // Appended piece by piece: a literal put before a temporary string makes
  // GCC 12 warn (-Wrestrict, its bug 105329).
  std::string text = "[";
  text += std::to_string(cell.row);
  text += ',';
  text += std::to_string(cell.column);
  text += ']';
  return text;
}

std::string LineText(LineId line) {
  return (line.direction == Direction::Row ? "row " : "column ") + std::to_string(line.index);
}

}  // namespace zerone
