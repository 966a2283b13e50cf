// Questions as solves under assumptions: the board's digits, and for the
// smallest solution the cells fixed so far in reading order; counting adds
// one temporary clause per solution found that rules it out.
#include "zerone/engine/learn/queries.h"

#include "zerone/engine/learn/learner.h"

namespace zerone::engine::learn {
namespace {

std::vector<Lit> digitsOf(const Zerone& board) {
  std::vector<Lit> digits;
  const Cell* cells = board.Board.data();
  for (int cell = 0, n = board.Size * board.Size; cell < n; ++cell)
    if (cells[cell].Defined) digits.push_back(litOf(cell, cells[cell].Value ? 1 : 0));
  return digits;
}

PackedGrid modelOf(const Learner& learner) {
  PackedGrid grid(PackedWords(learner.size()));
  learner.pack(grid.data());
  return grid;
}

}  // namespace

std::optional<PackedGrid> findAny(Learner& learner, const Zerone& board, SearchControl& control) {
  if (learner.solve(digitsOf(board), control) != Answer::Sat) return std::nullopt;
  return modelOf(learner);
}

// Unless the first solution is the only one, cells are fixed in reading
// order, each to 0 when some solution agrees with
// the cells fixed so far and has 0 there. The last solution found (the
// witness) answers for every cell where it holds 0, and the facts' own
// consequences for the cells they imply; the others are asked. The board's
// digits and the fixed cells are facts of a learner of this board alone,
// so that its learned clauses leave them out.
std::optional<PackedGrid> findSmallest(const Zerone& board, SearchControl& control) {
  Learner learner(board.Size);
  for (const Lit digit : digitsOf(board))
    if (!learner.addFact(digit)) return std::nullopt;
  // A unique solution is the smallest: one blocked question, where a puzzle
  // would otherwise ask about every cell where it holds 1.
  PackedGrid witness;
  const std::int64_t count = countUpTo(learner, board, 2, control, &witness);
  if (control.stopped() || count == 0) return std::nullopt;
  if (count == 1) return witness;
  // The cells asked fix the smallest solution's rows above them, and the
  // lines left must differ from those and from one another: where that
  // decides, only reasoning on the lines as a set answers fast (on the
  // empty 64x64 board, a question of 440,000 conflicts took 60).
  learner.reasonOnLinesAsSet(true);
  const auto witnessDigit = [&](int cell) { return static_cast<int>(witness[cell / 64] >> (cell % 64) & 1); };
  for (int cell = 0, n = board.Size * board.Size; cell < n; ++cell) {
    if (learner.factDigit(cell) >= 0) continue;
    // Up to one question a cell: each counts as work, however quick.
    if (learner.spend(control)) return std::nullopt;
    if (witnessDigit(cell) == 1) {
      const Lit zero = litOf(cell, 0);
      const Answer answer = learner.solve({&zero, 1}, control);
      if (answer == Answer::Stopped) return std::nullopt;
      if (answer == Answer::Sat) witness = modelOf(learner);
    }
    learner.addFact(litOf(cell, witnessDigit(cell)));  // the witness agrees with every fact
  }
  return witness;
}

std::int64_t countUpTo(Learner& learner, const Zerone& board, std::int64_t cap, SearchControl& control, PackedGrid* first,
                       std::vector<PackedGrid>* found) {
  std::vector<Lit> assumptions = digitsOf(board);
  std::int64_t count = 0;
  int selector = -1;
  while (count < cap && learner.solve(assumptions, control) == Answer::Sat) {
    if (count++ == 0 && first) *first = modelOf(learner);
    if (found) found->push_back(modelOf(learner));
    // The assumptions and the search's decisions imply the solution: no
    // other agrees with all of them.
    const std::vector<Lit>& decisions = learner.decisions();
    if (count == cap || decisions.empty()) break;
    std::vector<Lit> block;
    for (const Lit decision : decisions) block.push_back(decision ^ 1);
    if (selector < 0) {
      selector = learner.newSelector();
      assumptions.push_back(litOf(selector, 1));
    }
    learner.addClause(selector, block);
  }
  if (selector >= 0) learner.dropSelector(selector);
  return count;
}

}  // namespace zerone::engine::learn
