// A board drawn for a terminal, labelled by row and column as the hints
// name cells ([row,column]), with the puzzle's givens, the person's digits,
// the cell of a hint, the cells that show it and the mistakes each drawn
// their own way: by marks around the digit, told apart without colour,
// and in colour besides where the terminal has it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "zerone/grade.h"
#include "zerone/board.h"

namespace maker {

struct BoardMarks {
  std::optional<zerone::Step> step;       // its cell shows its digit in [ ], its reasons stand in ( )
  std::vector<zerone::Position> mistakes; // in ! !
};

// The board over the puzzle (its givens bold in colour, the person's digits
// with a ' after them), one row a line under the column labels (signs are
// not drawn: the hint's words name those that show it), no wider
// than `width` columns: three characters a cell where they fit, else two
// (the digit and its mark), else one, with a note, never wrapped.
std::string DrawBoard(const zerone::Board& puzzle, const zerone::Board& board, const BoardMarks& marks, bool colour,
                      int width);

// The terminal's width in columns: its own, else $COLUMNS, else 80.
int TerminalWidth();

// Whether standard output is a terminal, and whether that terminal has colour.
bool OutputIsTerminal();
bool TerminalHasColour();

}  // namespace maker
