// The first phase of a construction attempt: a board filled with random
// digits. Internal to the library; benchmarks replay it.
#pragma once

#include <optional>

#include "zerone/zerone.h"

namespace zerone {

// Random digits placed in random empty cells of an empty board, each kept
// only while the board stays valid and deduction meets no contradiction,
// until at most minRatio percent of the cells are empty. None when more
// digits are refused than the board has cells twice over.
std::optional<Zerone> FillRandomBoard(int size, int minRatio, const char* tag);

}  // namespace zerone
