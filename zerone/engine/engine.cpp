#include "zerone/engine/engine.h"

#include <bit>

#include "zerone/line.h"

namespace zerone::engine {

Engine::Engine(const Zerone& board) : n_(board.Size), full_(FullMask(board.Size)) {
  trail_.reserve(static_cast<std::size_t>(n_) * n_);
  emptyCount_.fill(static_cast<std::uint8_t>(n_));
  if (n_ <= kFewEmpty) fewEmptyLines_[0] = fewEmptyLines_[1] = full_;
  for (int i = 0; i < n_; ++i)
    for (int j = 0; j < n_; ++j)
      if (const Cell& cell = board.Board[i][j]; cell.Defined) assign(i, j, cell.Value);
  // Every line, given digits or not: an empty line of odd length has no completion.
  dirtyRows_ = dirtyColumns_ = full_;
}

bool Engine::isEmpty(int cell) const { return emptyOf(rows_[cell / n_]) >> (cell % n_) & 1; }

int Engine::digitAt(int cell) const { return static_cast<int>(rows_[cell / n_].ones >> (cell % n_) & 1); }

void Engine::assign(int row, int column, int digit) {
  const std::uint64_t rowBit = std::uint64_t{1} << column, columnBit = std::uint64_t{1} << row;
  if (digit) {
    rows_[row].ones |= rowBit;
    columns_[column].ones |= columnBit;
  } else {
    rows_[row].zeros |= rowBit;
    columns_[column].zeros |= columnBit;
  }
  trail_.push_back({static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column)});
  countDown(0, row);
  countDown(1, column);
  dirtyRows_ |= columnBit;
  dirtyColumns_ |= rowBit;
}

void Engine::countDown(int direction, int index) {
  const std::uint64_t bit = std::uint64_t{1} << index;
  switch (--emptyCount_[direction * n_ + index]) {
    case kFewEmpty: fewEmptyLines_[direction] |= bit; break;
    case 0:
      fewEmptyLines_[direction] &= ~bit;
      completeLines_[direction] |= bit;
      break;
  }
}

void Engine::countUp(int direction, int index) {
  const std::uint64_t bit = std::uint64_t{1} << index;
  switch (++emptyCount_[direction * n_ + index]) {
    case 1:
      completeLines_[direction] &= ~bit;
      fewEmptyLines_[direction] |= bit;
      break;
    case kFewEmpty + 1: fewEmptyLines_[direction] &= ~bit; break;
  }
}

void Engine::backtrack(int level) {
  if (level >= decisionLevel()) return;
  const auto keep = static_cast<std::size_t>(levelStarts_[level]);
  while (trail_.size() > keep) {
    const int row = trail_.back().row, column = trail_.back().column;
    trail_.pop_back();
    const std::uint64_t rowBit = std::uint64_t{1} << column, columnBit = std::uint64_t{1} << row;
    rows_[row].zeros &= ~rowBit;
    rows_[row].ones &= ~rowBit;
    columns_[column].zeros &= ~columnBit;
    columns_[column].ones &= ~columnBit;
    countUp(0, row);
    countUp(1, column);
  }
  levelStarts_.resize(level);
  dirtyRows_ = dirtyColumns_ = 0;
}

bool Engine::propagate() {
  while (dirtyRows_ | dirtyColumns_) {
    const bool isRow = dirtyRows_ != 0;
    const int index = std::countr_zero(isRow ? dirtyRows_ : dirtyColumns_);
    if (!processLine(isRow, index)) {
      dirtyRows_ = dirtyColumns_ = 0;
      return false;
    }
  }
  return true;
}

bool Engine::processLine(bool isRow, int index) {
  const int direction = isRow ? 0 : 1;
  const std::uint64_t self = std::uint64_t{1} << index;
  const Line line = isRow ? rows_[index] : columns_[index];
  LineOptions options = lineOptions(line.zeros, line.ones, n_);
  if (fewEmptyLines_[direction] & self) options = distinctOptions(isRow, index, options);
  if (options.impossible()) return false;
  const std::uint64_t empty = emptyOf(line);
  for (std::uint64_t forced = empty & ~options.canOne; forced; forced &= forced - 1) {
    const int k = std::countr_zero(forced);
    isRow ? assign(index, k, 0) : assign(k, index, 0);
  }
  for (std::uint64_t forced = empty & ~options.canZero; forced; forced &= forced - 1) {
    const int k = std::countr_zero(forced);
    isRow ? assign(index, k, 1) : assign(k, index, 1);
  }
  // What the options force leaves them as they are: the line is done.
  (isRow ? dirtyRows_ : dirtyColumns_) &= ~self;
  return !(completeLines_[direction] & self) || completed(isRow, index);
}

// Complete lines of a direction must differ. A line with few empty cells
// that agrees with complete lines wherever it holds a digit must not be
// completed into one of them.
LineOptions Engine::distinctOptions(bool isRow, int index, LineOptions options) const {
  const std::array<Line, kMaxSide>& lines = isRow ? rows_ : columns_;
  const Line& line = lines[index];
  const std::uint64_t defined = line.zeros | line.ones;
  std::uint64_t taken[kMaxSide];
  int takenCount = 0;
  for (std::uint64_t others = completeLines_[isRow ? 0 : 1]; others; others &= others - 1) {
    const std::uint64_t model = lines[std::countr_zero(others)].ones;
    if (((model ^ line.ones) & defined) == 0) taken[takenCount++] = model;
  }
  if (takenCount == 0 || options.impossible()) return options;
  return distinctLineOptions(line.zeros, line.ones, n_, taken, takenCount);
}

// The line has just been completed: it must differ from the other complete
// lines, and lines with few empty cells that agree with it must look again.
bool Engine::completed(bool isRow, int index) {
  const std::array<Line, kMaxSide>& lines = isRow ? rows_ : columns_;
  const int direction = isRow ? 0 : 1;
  const std::uint64_t ones = lines[index].ones;
  for (std::uint64_t others = completeLines_[direction] & ~(std::uint64_t{1} << index); others; others &= others - 1)
    if (lines[std::countr_zero(others)].ones == ones) return false;
  for (std::uint64_t few = fewEmptyLines_[direction]; few; few &= few - 1) {
    const int other = std::countr_zero(few);
    const Line& line = lines[other];
    if (((ones ^ line.ones) & (line.zeros | line.ones)) == 0) (isRow ? dirtyRows_ : dirtyColumns_) |= std::uint64_t{1} << other;
  }
  return true;
}

int Engine::firstEmpty(std::uint64_t rows) const {
  for (rows &= full_; rows; rows &= rows - 1) {
    const int row = std::countr_zero(rows);
    if (const std::uint64_t empty = emptyOf(rows_[row])) return row * n_ + std::countr_zero(empty);
  }
  return -1;
}

int Engine::branchCell() const {
  int bestLine = -1, bestCount = n_ + 1;
  for (int k = 0; k < 2 * n_; ++k) {
    const int count = emptyCount_[k];
    if (count > 0 && count < bestCount) {
      bestCount = count;
      bestLine = k;
    }
  }
  if (bestLine < 0) return -1;
  const bool isRow = bestLine < n_;
  const int index = isRow ? bestLine : bestLine - n_;
  int bestCell = -1, bestCross = n_ + 1;
  for (std::uint64_t empty = emptyOf(isRow ? rows_[index] : columns_[index]); empty; empty &= empty - 1) {
    const int k = std::countr_zero(empty);
    const int cross = emptyCount_[isRow ? n_ + k : k];
    if (cross < bestCross) {
      bestCross = cross;
      bestCell = isRow ? index * n_ + k : k * n_ + index;
    }
  }
  return bestCell;
}

void Engine::pack(std::uint64_t* words) const {
  for (int w = 0; w < packedWords(n_); ++w) words[w] = 0;
  for (int row = 0; row < n_; ++row) {
    const std::uint64_t ones = rows_[row].ones;
    const int bit = row * n_;
    words[bit / 64] |= ones << (bit % 64);
    // The row runs on into the next word.
    if (bit % 64 + n_ > 64) words[bit / 64 + 1] |= ones >> (64 - bit % 64);
  }
}

}  // namespace zerone::engine
