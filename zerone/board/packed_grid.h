// A complete grid packed one bit per cell in reading order, bit k of word
// k / 64 the digit of cell k: what the engine's and the learning search's
// answers hand back. Internal to the library.
#pragma once

#include <cstdint>
#include <vector>

#include "zerone/zerone.h"

namespace zerone {

using PackedGrid = std::vector<std::uint64_t>;

// The words a grid of this side takes.
constexpr int PackedWords(int side) { return (side * side + 63) / 64; }

// The digit of cell k (in reading order).
inline int DigitAt(const PackedGrid& grid, int cell) { return static_cast<int>(grid[cell / 64] >> (cell % 64) & 1); }

// The grid as a board of cells of its own.
Zerone BoardOf(const PackedGrid& grid, int side);

// The first empty cell of the board in reading order; -1 when there is none.
int FirstEmptyCell(const Zerone& board);

}  // namespace zerone
