/*
 * Keeps a partly filled board that a search can fill, test and roll back in place. Every digit
 * goes through assign, which writes it to the line masks and the trail together, so undoing pops
 * the trail and clears the same cells. Propagation takes waiting lines one at a time, and the
 * digits they force go through assign too, until no line waits or one fails.
 */
#include "zerone/engine/engine.h"

#include <bit>

#include "zerone/board/line_bits.h"

namespace zerone::engine {
namespace {

// Cell k of line `index` of that direction, on a board of side n, in
// reading order.
constexpr int cellOf(Direction direction, int index, int k, int n) {
  // With n = 6, index 2 and k 3 give cell 15 in a row and cell 20 in a column.
  return direction == Direction::Row ? index * n + k : k * n + index;
}

}  // namespace

Engine::Engine(const Zerone& board) : n_(board.Size), lines_(board.Size) {
  trail_.reserve(static_cast<std::size_t>(n_) * n_);
  for (int i = 0; i < n_; ++i)
    for (int j = 0; j < n_; ++j)
      if (const Cell& cell = board.Board[i][j]; cell.Defined) assign(i, j, cell.Value);
  // Every line, given digits or not: an empty line of odd length has no completion.
  lines_.markAllDirty();
}

bool Engine::isEmpty(int cell) const { return emptyOfRow(cell / n_) >> (cell % n_) & 1; }

// Reads the ones mask alone, so an empty cell gives 0 as well.
int Engine::digitAt(int cell) const { return static_cast<int>(onesOfRow(cell / n_) >> (cell % n_) & 1); }

void Engine::backtrack(int level) {
  if (level >= decisionLevel()) return;
  // Entry `level` is the trail length when level + 1 opened: with starts {5, 9}, going back to 1
  // keeps 9 cells, to 0 keeps 5.
  const auto keep = static_cast<std::size_t>(levelStarts_[level]);
  while (trail_.size() > keep) {
    lines_.clear(trail_.back().row, trail_.back().column);
    trail_.pop_back();
  }
  levelStarts_.resize(level);
  // Pending lines are dropped, so the level kept must have been propagated before the next one
  // opened.
  lines_.markNoneDirty();
}

bool Engine::propagate() {
  while (!lines_.settled()) {
    const Direction direction = lines_.nextDirection();
    if (!processLine(direction, lines_.nextIndex(direction))) {
      lines_.markNoneDirty();
      return false;
    }
  }
  return true;
}

bool Engine::processLine(Direction direction, int index) {
  const LineOptions options = lines_.examine(direction, index).options;
  if (options.impossible()) return false;
  const std::uint64_t empty = lines_.emptyOf(direction, index);
  const auto force = [&](int k, int digit) {
    direction == Direction::Row ? assign(index, k, digit) : assign(k, index, digit);
  };
  // Both loops use masks taken before any digit was forced, so the assignments cannot disturb
  // them.
  for (std::uint64_t forced = empty & ~options.canOne; forced; forced &= forced - 1) force(std::countr_zero(forced), 0);
  for (std::uint64_t forced = empty & ~options.canZero; forced; forced &= forced - 1) force(std::countr_zero(forced), 1);
  lines_.markLooked(direction, index);
  return !lines_.isComplete(direction, index) || lines_.completed(direction, index) < 0;
}

int Engine::firstEmpty(std::uint64_t rows) const {
  for (rows &= lines_.full(); rows; rows &= rows - 1) {
    const int row = std::countr_zero(rows);
    if (const std::uint64_t empty = emptyOfRow(row)) return row * n_ + std::countr_zero(empty);
  }
  return -1;
}

int Engine::branchCell() const {
  Direction direction = Direction::Row;
  // One more than any count, so the first line with an empty cell is taken; ties keep the earlier
  // line, rows before columns.
  int index = -1, bestCount = n_ + 1;
  for (const Direction d : kDirections)
    for (int k = 0; k < n_; ++k)
      if (const int count = lines_.emptyCount(d, k); count > 0 && count < bestCount) {
        bestCount = count;
        direction = d;
        index = k;
      }
  if (index < 0) return -1;
  int bestCell = -1, bestCross = n_ + 1;
  for (std::uint64_t empty = emptyOf(direction, index); empty; empty &= empty - 1) {
    const int k = std::countr_zero(empty);
    const int cross = lines_.emptyCount(Across(direction), k);
    if (cross < bestCross) {
      bestCross = cross;
      bestCell = cellOf(direction, index, k, n_);
    }
  }
  return bestCell;
}

void Engine::pack(std::uint64_t* words) const {
  for (int w = 0; w < PackedWords(n_); ++w) words[w] = 0;
  for (int row = 0; row < n_; ++row) {
    const std::uint64_t ones = onesOfRow(row);
    const int bit = row * n_;
    // With n_ = 10, row 6 starts at bit 60: 4 cells go in word 0, 6 in word 1. A row starting a
    // word fits in it, so no shift by 64 arises.
    words[bit / 64] |= ones << (bit % 64);
    // The row runs on into the next word.
    if (bit % 64 + n_ > 64) words[bit / 64 + 1] |= ones >> (64 - bit % 64);
  }
}

}  // namespace zerone::engine
