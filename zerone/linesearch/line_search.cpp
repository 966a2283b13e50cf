/*
 * Solves boards held as line masks by alternating deduction and guessing. A Dirty set names the
 * lines whose options may have changed: settle takes them one at a time, and place writes each
 * forced digit and marks further lines, until none is left or a rule breaks. Walk then guesses a
 * cell on a copy of the board and settles that copy from the guess's marks alone. Each entry point
 * starts with every line marked and compares the lines already complete, because place looks for
 * copies only when it sets a digit.
 */
#include "zerone/linesearch/line_search.h"

#include <bit>

namespace zerone::linesearch {
namespace {

using Mask = std::uint64_t;

// Lines to look at again, by direction.
struct Dirty {
  Mask lines[2] = {0, 0};
  bool any() const { return (lines[0] | lines[1]) != 0; }
};

// Sets the digit and marks what it changes: both lines through the cell,
// and, when a line is complete and lines must differ, the lines of its
// direction that may copy it.
bool place(LineBoard& board, Position p, int digit, Dirty& dirty) {
  board.set(p, digit);
  dirty.lines[0] |= Mask{1} << p.row;
  dirty.lines[1] |= Mask{1} << p.column;
  if (!board.distinct()) return true;
  for (const Direction d : kDirections) {
    const int index = d == Direction::Row ? p.row : p.column;
    if (!board.complete(d, index)) continue;
    if (board.repeats(d, index)) return false;
    // LineBoard::options compares a line with the complete ones only when at most kFewEmpty of its
    // cells are empty, so marking emptier lines here would bring no new deduction.
    for (int other = 0; other < board.count(d); ++other)
      if (std::popcount(board.empty(d, other)) <= kFewEmpty) dirty.lines[IndexOf(d)] |= Mask{1} << other;
  }
  return true;
}

bool settle(LineBoard& board, Dirty& dirty) {
  while (dirty.any()) {
    const Direction d = dirty.lines[0] ? Direction::Row : Direction::Column;
    const int index = std::countr_zero(dirty.lines[IndexOf(d)]);
    // Cleared before the line is read, so that a mark place puts on this same line survives and
    // the line is looked at again.
    dirty.lines[IndexOf(d)] &= dirty.lines[IndexOf(d)] - 1;
    const Mask empty = board.empty(d, index);
    const LineOptions options = board.options(d, index);
    if (options.impossible()) return false;
    for (int digit = 0; digit < 2; ++digit) {
      const Mask forced = empty & (digit ? options.canOne & ~options.canZero : options.canZero & ~options.canOne);
      for (Mask rest = forced; rest; rest &= rest - 1) {
        const int k = std::countr_zero(rest);
        const Position p = d == Direction::Row ? Position{index, k} : Position{k, index};
        if (!place(board, p, digit, dirty)) return false;
      }
    }
  }
  return true;
}

// The cell to guess: the first empty one of a line with the fewest empty
// cells, where a guess decides most.
Position branchCell(const LineBoard& board) {
  // One more than a line can have empty, so the first unfinished line wins; ties keep the earlier
  // line, rows before columns. The board must have an empty cell, which run checks before it
  // calls.
  int best = kMaxSide + 1;
  Position cell{0, 0};
  for (const Direction d : kDirections)
    for (int index = 0; index < board.count(d); ++index) {
      const Mask empty = board.empty(d, index);
      const int n = std::popcount(empty);
      if (n == 0 || n >= best) continue;
      best = n;
      const int k = std::countr_zero(empty);
      cell = d == Direction::Row ? Position{index, k} : Position{k, index};
    }
  return cell;
}

struct Walk {
  std::int64_t cap;
  const Deadline& deadline;
  std::vector<LineBoard>* solutions;
  SeededRandom* random;
  std::int64_t backtracksLeft;  // negative: no bound
  std::int64_t count = 0;
  std::int64_t nodes = 0;
  bool stopped = false;   // the deadline passed, or the budget ran out
  bool timedOut = false;  // the deadline passed

  void run(LineBoard& board, Dirty dirty) {
    if (!settle(board, dirty)) return;
    if (board.emptyCells() == 0) {
      if (solutions) solutions->push_back(board);
      ++count;
      return;
    }
    if ((++nodes & 255) == 0 && deadline.passed()) {
      stopped = timedOut = true;
      return;
    }
    const Position cell = branchCell(board);
    const int first = random ? random->below(2) : 0;
    for (const int digit : {first, 1 - first}) {
      // The guess goes on a copy, so a failed branch needs no undoing and the second digit starts
      // from the same settled board.
      LineBoard next = board;
      Dirty marks;
      if (place(next, cell, digit, marks)) run(next, marks);
      if (stopped || count >= cap) return;
      // Reached when a digit's branch ends without filling the cap. A budget of 1000 survives 1000
      // such returns and stops the walk at the next.
      if (backtracksLeft >= 0 && --backtracksLeft < 0) {
        stopped = true;
        return;
      }
    }
  }
};

Dirty everyLine(const LineBoard& board) {
  Dirty dirty;
  dirty.lines[0] = FullMask(board.height());
  dirty.lines[1] = FullMask(board.width());
  return dirty;
}

bool completeLinesDiffer(const LineBoard& board) {
  for (const Direction d : kDirections)
    for (int index = 0; index < board.count(d); ++index)
      if (board.repeats(d, index)) return false;
  return true;
}

}  // namespace

// When false, the digits placed before the contradiction stay on the board.
bool Propagate(LineBoard& lines) {
  Dirty dirty = everyLine(lines);
  return completeLinesDiffer(lines) && settle(lines, dirty);
}

Counted CountSolutions(const LineBoard& start, std::int64_t cap, const Deadline& deadline,
                       std::vector<LineBoard>* solutions) {
  Walk walk{cap, deadline, solutions, nullptr, -1};
  LineBoard board = start;
  if (completeLinesDiffer(board)) walk.run(board, everyLine(board));
  return {walk.count, walk.timedOut};
}

Found FindSolution(const LineBoard& start, const Deadline& deadline) {
  if (!completeLinesDiffer(start)) return {};
  std::int64_t budget = 1000;
  // Round 0 tries 0 first; later rounds seed the random digits with their own number, which keeps
  // the result repeatable. Budgets run 1000, 2000, 4000 and so on.
  for (std::uint64_t round = 0;; ++round, budget *= 2) {
    std::vector<LineBoard> found;
    SeededRandom random(round);
    Walk walk{1, deadline, &found, round == 0 ? nullptr : &random, budget};
    LineBoard board = start;
    walk.run(board, everyLine(board));
    if (!found.empty()) return {found.front(), false};
    if (walk.timedOut) return {std::nullopt, true};
    if (!walk.stopped) return {};  // the whole search: no solution
  }
}

}  // namespace zerone::linesearch
