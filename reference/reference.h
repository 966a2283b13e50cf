// Reference versions of the hot algorithms: written for plain correctness,
// independent of the fast code where possible, slow on purpose.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "zerone/zerone.h"

namespace reference {

// Trivial deduction exactly as described: every trial clones the whole board,
// fills the row and the column, and checks them with the library's checker.
std::pair<bool, zerone::Error> TrySolveTrivial(zerone::Zerone board);

// Validation exactly as described: rows and columns in the order row 0,
// column 0, row 1, ..., each a list of cells (columns copied with GetColumn),
// complete lines remembered as texts.
std::pair<bool, zerone::Error> Validate(const zerone::Zerone& board);

// Whether a grid in string form obeys the rules, by its own plain checker:
// no run of three, at most half of a digit per line and, for complete lines,
// no two equal rows or columns.
bool ObeysRules(const std::string& grid);

// Every completion of the board that obeys the rules, by brute force.
// Meant for sides up to 8.
std::set<std::string> AllSolutions(const zerone::Zerone& board);

// The number of solutions of the board, counting no further than limit.
int CountSolutions(const zerone::Zerone& board, int limit);

}  // namespace reference
