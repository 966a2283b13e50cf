// A row or a column of a board seen through a stride, so that every line
// rule is written once for both directions. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "zerone/zerone.h"

namespace zerone {

struct Line {
  Cell* first;
  std::ptrdiff_t stride;  // 1 for a row, Size for a column
  int size;

  Cell& operator[](int i) const { return first[i * stride]; }
};

inline Line RowOf(const Zerone& board, int row) { return {board.Board[row], 1, board.Size}; }
inline Line ColumnOf(const Zerone& board, int column) { return {board.Board.data() + column, board.Size, board.Size}; }

// The outcome of testing one line against the two line rules.
struct LineVerdict {
  bool complete;  // every cell examined holds a digit
  int errorType;  // ErrorNone, ErrorThreeSame or ErrorTooMany
  int cellValue;  // the digit concerned by the error
};

// One pass over the line: the first run of three in index order, else an
// excess of 0s, else an excess of 1s. Allocates nothing.
LineVerdict ScanLine(Line line);

// Lines of at most 64 cells as bit masks: bit i of `defined` is set when cell
// i holds a digit, bit i of `ones` when that digit is 1. The digit counts are
// kept beside them.
//
//   line    0 1 . 1 0 .     defined 0b011011   (bit 0 is cell 0)
//                           ones    0b001010   zeros 2, ones 2
struct MaskLine {
  std::uint64_t defined = 0, ones = 0;
  int count[2] = {0, 0};
};

constexpr int kMaskSideLimit = 64;

// The mask of a whole line of n cells (n at most 64).
constexpr std::uint64_t FullMask(int n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

// Bit i is set where three cells of `digits` start at cell i: i, i+1, i+2.
constexpr std::uint64_t RunsOfThree(std::uint64_t digits) { return digits & digits >> 1 & digits >> 2; }

// The board's rows and columns as masks; the side must be at most 64.
struct BoardMasks {
  explicit BoardMasks(const Zerone& board);
  void set(int row, int column, int digit);

  int size;
  std::vector<MaskLine> rows, columns;
};

// ScanLine on a mask line of n cells.
LineVerdict ScanMasks(const MaskLine& line, int n);

// Validate on masks: the same verdict as Zerone::Validate.
std::pair<bool, Error> ValidateMasks(const BoardMasks& masks);

// The checker's line test on a list of cells: the complete flag, and a
// validationError without index when a line rule breaks.
std::pair<bool, Error> checkRange(const std::vector<Cell>& cells);

}  // namespace zerone
