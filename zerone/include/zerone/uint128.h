// Counts of solutions and grids, which outgrow 64 bits on large boards.
#pragma once

#include <string>

namespace zerone {

__extension__ typedef unsigned __int128 Uint128;

// The count in decimal digits, as C++'s streams cannot print it.
std::string DecimalString(Uint128 count);

}  // namespace zerone
