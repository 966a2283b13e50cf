// Boards in the forms people have them, read by one reader and written by
// one writer per form:
//   one line  RULES:WxH:CELLS[:SIGNS], as "tango:6x6:1.........0:0,1=0,2/3,3x4,3",
//             cells in reading order ('.', '0', '1'), each sign as its two
//             cells, the second right of or below the first, joined by "="
//             or "x", signs apart by "/" (docs/rule-sets.md has examples)
//   grid      an optional first line naming the rules, then a row a line with
//             the cells apart by a space, "=" or "x" (a sign between them),
//             and between two rows, where signs join them, a line with "="
//             or "x" under the cell above; without the rules' name, a grid
//             with signs is tango's, one without is classic's
//   string    a classic square board's cells row after row: "0"/"O", "1"/"I",
//             "." or "-" (zerone's own form), and the grid zerone prints
//   Unruly    "8x6:desc" (lines may repeat), "8x6u:desc" (distinct)
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zerone/board.h"
#include "zerone/error.h"
#include "zerone/zerone.h"

namespace zerone {

// A board of any rule set read from any of the forms above; surrounding
// white space and blank lines are ignored. Fails with one line saying what
// is wrong and where.
std::pair<std::optional<Board>, Error> ReadBoard(const std::string& text);

// The board with other cells, read as the one-line form reads them ('.',
// '0', '1' in reading order), its rules and signs kept; fails on the wrong
// number of cells or a character that is none of these.
std::pair<std::optional<Board>, Error> WithCells(const Board& board, const std::string& cells);

// The cells alone in reading order: '.', '0', '1'.
std::string CellsText(const Board& board);
// The board as answers write it: a classic square's string form (its
// cells), any other board's one-line form.
std::string BoardText(const Board& board);
// "tango:6x6:CELLS:0,1=0,2/3,3x4,3" (no ":SIGNS" without signs).
std::string OneLineText(const Board& board);
// The grid form: the rules' name on the first line, then the rows and the
// lines of signs between them.
std::string GridText(const Board& board);
// "8x6:desc" or "8x6u:desc"; fails for a board with signs, which Unruly
// does not have.
std::pair<std::string, Error> UnrulyId(const Board& board);

// A stream of boards, read line by line: a board a line, or a grid of rows
// with spaces between the cells (as zerone prints it), ended by a blank
// line, a line of another form or its last row (as many rows as cells in a
// row), with the lines of signs between rows of a grid with signs; a
// grid after a first line naming its rules ("tango") ends at a blank line.
// Each board comes out as soon as its last line is in, with where it
// stood: "line 3", "lines 4-9". Lines are numbered from 1.
class BoardStream {
 public:
  struct Entry {
    std::string text;   // for ReadBoard
    std::string where;  // "line 3", "lines 4-9"
  };
  // The boards that the next line ends: none, one, or two (a grid that a
  // line of another form ends, then that line's board).
  std::vector<Entry> add(const std::string& line);
  // The board left open at the end of the stream, if any.
  std::optional<Entry> finish();

 private:
  std::string grid_;
  int rows_ = 0, gridStart_ = 0, number_ = 0, lastLine_ = 0;
  bool headed_ = false;  // the grid began with the name of its rules
};

// The grid that zerone prints: a row a line, each cell "0 ", "1 " or ". ".
std::string PrintedGrid(const Zerone& board);

}  // namespace zerone
