#include "zerone/engine/engine.h"

#include <bit>

#include "zerone/line.h"

namespace zerone::engine {
namespace {

// Cell k of line `index` of that direction, on a board of side n, in
// reading order.
constexpr int cellOf(Direction direction, int index, int k, int n) {
  return direction == Direction::Row ? index * n + k : k * n + index;
}

}  // namespace

Engine::Engine(const Zerone& board) : n_(board.Size), full_(FullMask(board.Size)) {
  trail_.reserve(static_cast<std::size_t>(n_) * n_);
  emptyCount_.fill(static_cast<std::uint8_t>(n_));
  if (n_ <= kFewEmpty) fewEmptyLines_[0] = fewEmptyLines_[1] = full_;
  for (int i = 0; i < n_; ++i)
    for (int j = 0; j < n_; ++j)
      if (const Cell& cell = board.Board[i][j]; cell.Defined) assign(i, j, cell.Value);
  // Every line, given digits or not: an empty line of odd length has no completion.
  dirty_[0] = dirty_[1] = full_;
}

bool Engine::isEmpty(int cell) const { return emptyOfRow(cell / n_) >> (cell % n_) & 1; }

int Engine::digitAt(int cell) const { return static_cast<int>(onesOfRow(cell / n_) >> (cell % n_) & 1); }

void Engine::assign(int row, int column, int digit) {
  setCell(Direction::Row, row, column, digit);
  setCell(Direction::Column, column, row, digit);
  trail_.push_back({static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column)});
}

void Engine::setCell(Direction direction, int index, int place, int digit) {
  const int d = IndexOf(direction);
  Line& line = lines_[d][index];
  (digit ? line.ones : line.zeros) |= std::uint64_t{1} << place;
  countDown(direction, index);
  dirty_[d] |= std::uint64_t{1} << index;
}

void Engine::clearCell(Direction direction, int index, int place) {
  Line& line = lines_[IndexOf(direction)][index];
  const std::uint64_t others = ~(std::uint64_t{1} << place);
  line.zeros &= others;
  line.ones &= others;
  countUp(direction, index);
}

void Engine::countDown(Direction direction, int index) {
  const int d = IndexOf(direction);
  const std::uint64_t bit = std::uint64_t{1} << index;
  switch (--emptyCount_[d * n_ + index]) {
    case kFewEmpty: fewEmptyLines_[d] |= bit; break;
    case 0:
      fewEmptyLines_[d] &= ~bit;
      completeLines_[d] |= bit;
      break;
  }
}

void Engine::countUp(Direction direction, int index) {
  const int d = IndexOf(direction);
  const std::uint64_t bit = std::uint64_t{1} << index;
  switch (++emptyCount_[d * n_ + index]) {
    case 1:
      completeLines_[d] &= ~bit;
      fewEmptyLines_[d] |= bit;
      break;
    case kFewEmpty + 1: fewEmptyLines_[d] &= ~bit; break;
  }
}

void Engine::backtrack(int level) {
  if (level >= decisionLevel()) return;
  const auto keep = static_cast<std::size_t>(levelStarts_[level]);
  while (trail_.size() > keep) {
    const int row = trail_.back().row, column = trail_.back().column;
    trail_.pop_back();
    clearCell(Direction::Row, row, column);
    clearCell(Direction::Column, column, row);
  }
  levelStarts_.resize(level);
  dirty_[0] = dirty_[1] = 0;
}

bool Engine::propagate() {
  while (dirty_[0] | dirty_[1]) {
    const Direction direction = dirty_[0] ? Direction::Row : Direction::Column;
    if (!processLine(direction, std::countr_zero(dirty_[IndexOf(direction)]))) {
      dirty_[0] = dirty_[1] = 0;
      return false;
    }
  }
  return true;
}

bool Engine::processLine(Direction direction, int index) {
  const int d = IndexOf(direction);
  const std::uint64_t self = std::uint64_t{1} << index;
  const Line line = lines_[d][index];
  LineOptions options = lineOptions(line.zeros, line.ones, n_);
  if (fewEmptyLines_[d] & self) options = distinctOptions(direction, index, options);
  if (options.impossible()) return false;
  const std::uint64_t empty = emptyOf(line);
  const auto force = [&](int k, int digit) {
    direction == Direction::Row ? assign(index, k, digit) : assign(k, index, digit);
  };
  for (std::uint64_t forced = empty & ~options.canOne; forced; forced &= forced - 1) force(std::countr_zero(forced), 0);
  for (std::uint64_t forced = empty & ~options.canZero; forced; forced &= forced - 1) force(std::countr_zero(forced), 1);
  // What the options force leaves them as they are: the line is done.
  dirty_[d] &= ~self;
  return !(completeLines_[d] & self) || completed(direction, index);
}

// Complete lines of a direction must differ. A line with few empty cells
// that agrees with complete lines wherever it holds a digit must not be
// completed into one of them.
LineOptions Engine::distinctOptions(Direction direction, int index, LineOptions options) const {
  const Lines& lines = lines_[IndexOf(direction)];
  const Line& line = lines[index];
  const std::uint64_t defined = line.zeros | line.ones;
  std::uint64_t taken[kMaxSide];
  int takenCount = 0;
  for (std::uint64_t others = completeLines_[IndexOf(direction)]; others; others &= others - 1) {
    const std::uint64_t model = lines[std::countr_zero(others)].ones;
    if (((model ^ line.ones) & defined) == 0) taken[takenCount++] = model;
  }
  if (takenCount == 0 || options.impossible()) return options;
  return distinctLineOptions(line.zeros, line.ones, n_, taken, takenCount);
}

// The line has just been completed: it must differ from the other complete
// lines, and lines with few empty cells that agree with it must look again.
bool Engine::completed(Direction direction, int index) {
  const int d = IndexOf(direction);
  const Lines& lines = lines_[d];
  const std::uint64_t ones = lines[index].ones;
  for (std::uint64_t others = completeLines_[d] & ~(std::uint64_t{1} << index); others; others &= others - 1)
    if (lines[std::countr_zero(others)].ones == ones) return false;
  for (std::uint64_t few = fewEmptyLines_[d]; few; few &= few - 1) {
    const int other = std::countr_zero(few);
    const Line& line = lines[other];
    if (((ones ^ line.ones) & (line.zeros | line.ones)) == 0) dirty_[d] |= std::uint64_t{1} << other;
  }
  return true;
}

int Engine::firstEmpty(std::uint64_t rows) const {
  for (rows &= full_; rows; rows &= rows - 1) {
    const int row = std::countr_zero(rows);
    if (const std::uint64_t empty = emptyOfRow(row)) return row * n_ + std::countr_zero(empty);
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
  const Direction direction = bestLine < n_ ? Direction::Row : Direction::Column;
  const int index = bestLine % n_, across = direction == Direction::Row ? n_ : 0;
  int bestCell = -1, bestCross = n_ + 1;
  for (std::uint64_t empty = emptyOf(direction, index); empty; empty &= empty - 1) {
    const int k = std::countr_zero(empty);
    const int cross = emptyCount_[across + k];
    if (cross < bestCross) {
      bestCross = cross;
      bestCell = cellOf(direction, index, k, n_);
    }
  }
  return bestCell;
}

void Engine::pack(std::uint64_t* words) const {
  for (int w = 0; w < packedWords(n_); ++w) words[w] = 0;
  for (int row = 0; row < n_; ++row) {
    const std::uint64_t ones = onesOfRow(row);
    const int bit = row * n_;
    words[bit / 64] |= ones << (bit % 64);
    // The row runs on into the next word.
    if (bit % 64 + n_ > 64) words[bit / 64 + 1] |= ones >> (64 - bit % 64);
  }
}

}  // namespace zerone::engine
