/*
 * Turns the rules of a board into clauses once, in the constructor, and then answers each question
 * by assuming the board's digits and solving. A cell's variable is true for the digit 1, and
 * helper variables for counting and comparing lines are numbered after the cells. Assumptions last
 * for one solve only, so nothing has to be undone between boards.
 */
#include "rule_solver.h"

#include <cadical.hpp>

#include <limits>
#include <vector>

namespace zerone::engine {
namespace {

class Deadline : public CaDiCaL::Terminator {
 public:
  // A timeout of zero or less leaves end_ at 0, which terminate() takes as no deadline.
  explicit Deadline(Duration timeout) {
    const std::int64_t now = WallClockNanos();
    // A limit beyond the clock's range is no limit.
    if (timeout > 0 && timeout <= std::numeric_limits<std::int64_t>::max() - now) end_ = now + timeout;
  }
  bool terminate() override { return end_ > 0 && WallClockNanos() > end_; }

 private:
  std::int64_t end_ = 0;
};

}  // namespace

// Counting starts at size * size so that newVariable() never hands out a cell's number: at side 4
// the cells are 1 to 16 and the first helper is 17.
RuleSolver::RuleSolver(int size)
    : solver_(std::make_unique<CaDiCaL::Solver>()), size_(size), variables_(size * size) {
  const int n = size;
  std::vector<int> rows(static_cast<std::size_t>(n * n)), columns(rows.size());
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      rows[i * n + j] = cellVariable(i, j);
      // Columns are stored transposed, so that both kinds of line are contiguous and share the
      // code below.
      columns[j * n + i] = cellVariable(i, j);
    }
  for (const std::vector<int>* lines : {&rows, &columns}) {
    for (int i = 0; i < n; ++i) {
      const int* line = lines->data() + i * n;
      noThreeInARow(line);
      std::vector<int> zeros(line, line + n);
      for (int& literal : zeros) literal = -literal;
      atMost(n / 2, line);
      // At most half ones and at most half zeros together force exactly half of each on an even
      // side.
      atMost(n / 2, zeros.data());
      for (int other = i + 1; other < n; ++other) differ(line, lines->data() + other * n);
    }
  }
}

RuleSolver::~RuleSolver() = default;

std::optional<bool> RuleSolver::hasSolution(const Zerone& board, Duration timeout) {
  for (int i = 0; i < size_; ++i)
    for (int j = 0; j < size_; ++j)
      if (const Cell& cell = board.Board[i][j]; cell.Defined) solver_->assume(cell.Value ? cellVariable(i, j) : -cellVariable(i, j));
  Deadline deadline(timeout);
  solver_->connect_terminator(&deadline);
  const int result = solver_->solve();
  solver_->disconnect_terminator();
  // The solver returns 10 for satisfiable and 20 for unsatisfiable; another result means it
  // stopped undecided.
  if (result == 10) return true;
  if (result == 20) return false;
  return std::nullopt;
}

void RuleSolver::clause(std::initializer_list<int> literals) {
  for (int literal : literals) solver_->add(literal);
  solver_->add(0);
}

void RuleSolver::noThreeInARow(const int* line) {
  for (int k = 0; k + 2 < size_; ++k) {
    clause({line[k], line[k + 1], line[k + 2]});
    clause({-line[k], -line[k + 1], -line[k + 2]});
  }
}

// At most k of the literals hold: a sequential counter, where s[i][j]
// means that at least j + 1 of the first i + 1 literals hold.
void RuleSolver::atMost(int k, const int* literals) {
  const int m = size_;
  std::vector<int> previous(static_cast<std::size_t>(k)), current(previous.size());
  for (int& s : previous) s = newVariable();
  clause({-literals[0], previous[0]});
  // One literal alone cannot make a count of two or more.
  for (int j = 1; j < k; ++j) clause({-previous[j]});
  for (int i = 1; i < m - 1; ++i) {
    for (int& s : current) s = newVariable();
    clause({-literals[i], current[0]});
    clause({-previous[0], current[0]});
    for (int j = 1; j < k; ++j) {
      clause({-literals[i], -previous[j - 1], current[j]});
      clause({-previous[j], current[j]});
    }
    // Once k earlier literals hold, this one must be false. With k = 2 and the first two true,
    // previous[1] is forced and the third is refused.
    clause({-literals[i], -previous[k - 1]});
    previous.swap(current);
  }
  clause({-literals[m - 1], -previous[k - 1]});
}

// The two lines hold different digits in some cell.
void RuleSolver::differ(const int* a, const int* b) {
  // A helper that is true forces its cells to differ; the closing clause demands at least one such
  // helper.
  std::vector<int> somewhere;
  for (int k = 0; k < size_; ++k) {
    const int differs = newVariable();
    clause({-differs, a[k], b[k]});
    clause({-differs, -a[k], -b[k]});
    somewhere.push_back(differs);
  }
  for (int differs : somewhere) solver_->add(differs);
  solver_->add(0);
}

}  // namespace zerone::engine
