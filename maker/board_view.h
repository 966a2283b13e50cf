// A board drawn for a terminal, with the cell of a hint and the cells that
// show it marked: in colour where the terminal has it, with brackets
// otherwise.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "zerone/grade.h"
#include "zerone/zerone.h"

namespace maker {

// The board, one row a line; `cell` shows `digit` in [ ], the cells of
// `because` stand in ( ), or, with colour, stand out in colour instead.
std::string DrawBoard(const zerone::Zerone& board, const std::optional<zerone::Step>& step, bool colour);

// The board as zerone prints it: a row a line, each cell "0 ", "1 " or ". ".
std::string GridText(const zerone::Zerone& board);

// Whether standard output is a terminal, and whether that terminal has colour.
bool OutputIsTerminal();
bool TerminalHasColour();

}  // namespace maker
