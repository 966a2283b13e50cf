// Boards in the forms people have them: the string form (a '-' for an
// empty cell too), the grid that zerone prints (a row a line, digits and
// dots with or without spaces between them), and Unruly's game IDs.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zerone/error.h"
#include "zerone/zerone.h"

namespace zerone {

// A board read from any of the forms above; surrounding white space and
// blank lines are ignored. An Unruly ID ("10x10u:desc") must be square and
// ask for unique rows and columns (the "u"): without it, Unruly allows equal
// rows, which the binary puzzle does not. Fails with one line saying what
// is wrong and where.
std::pair<std::optional<Zerone>, Error> ReadBoard(const std::string& text);

// A stream of boards, read line by line: a board a line, or a grid of rows
// with spaces between the cells (as zerone prints it), ended by a blank
// line, a line of another form or its last row (as many rows as cells in a
// row), with the lines of signs between rows of a ruled board's grid; a
// grid after a first line naming its rules ("tango") ends at a blank line.
// Each board comes out as soon as its last line is in, with where it
// stood: "line 3", "lines 4-9". Lines are numbered from 1.
class BoardStream {
 public:
  struct Board {
    std::string text;   // for ReadBoard
    std::string where;  // "line 3", "lines 4-9"
  };
  // The boards that the next line ends: none, one, or two (a grid that a
  // line of another form ends, then that line's board).
  std::vector<Board> add(const std::string& line);
  // The board left open at the end of the stream, if any.
  std::optional<Board> finish();

 private:
  std::string grid_;
  int rows_ = 0, gridStart_ = 0, number_ = 0, lastLine_ = 0;
  bool headed_ = false;  // the grid began with the name of its rules
};

// The grid that zerone prints: a row a line, each cell "0 ", "1 " or ". ".
std::string GridText(const Zerone& board);

// The board as an Unruly game ID with unique rows and columns, as Unruly
// writes them: "6x6u:ADDBDHDcg".
std::string UnrulyGameId(const Zerone& board);

}  // namespace zerone
