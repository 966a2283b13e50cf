// The rule checker's line tests, on the strided view of cells and on lines
// of masks, with the checker's whole-board verdict on masks. Internal to
// the library.
#pragma once

#include <utility>
#include <vector>

#include "zerone/board/line.h"
#include "zerone/board/line_bits.h"
#include "zerone/error.h"
#include "zerone/zerone.h"

namespace zerone {

// The outcome of testing one line against the two line rules.
struct LineCheck {
  bool complete;  // every cell examined holds a digit
  int errorType;  // ErrorNone, ErrorThreeSame or ErrorTooMany
  int cellValue;  // the digit concerned by the error
};

// One pass over the line: the first run of three in index order, else an
// excess of 0s, else an excess of 1s. Allocates nothing.
LineCheck ScanLine(Line line);

// The board's rows and columns as masks; the side must be at most 64.
struct BoardMasks {
  explicit BoardMasks(const Zerone& board);
  void set(int row, int column, int digit);

  int size;
  std::vector<CountedLine> rows, columns;
};

// ScanLine on a mask line of n cells.
LineCheck ScanMasks(const CountedLine& line, int n);

// Validate on masks: the same verdict as Zerone::Validate.
std::pair<bool, Error> ValidateMasks(const BoardMasks& masks);

// The checker's line test on a list of cells: the complete flag, and a
// validationError without index when a line rule breaks.
std::pair<bool, Error> checkRange(const std::vector<Cell>& cells);

}  // namespace zerone
