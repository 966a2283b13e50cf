// The rules of one even side as clauses of an incremental SAT solver
// (CaDiCaL), asked whether boards of that side have a solution, with the
// boards' digits as assumptions. What the solver learns answering one
// question is a consequence of the rules alone, so it holds for the next:
// a thinning pass asks hundreds of closely related questions. Kept beside
// the benchmarks, which measure the learning search against it.
#pragma once

#include <memory>
#include <optional>

#include "zerone/duration.h"
#include "zerone/zerone.h"

namespace CaDiCaL {
class Solver;
}

namespace zerone::engine {

class RuleSolver {
 public:
  // For boards of an even side from 4 to 64.
  explicit RuleSolver(int size);
  ~RuleSolver();
  RuleSolver(const RuleSolver&) = delete;
  RuleSolver& operator=(const RuleSolver&) = delete;

  // Whether the board, of the solver's side, has a solution; nothing when
  // the time limit (0: none) passed first.
  std::optional<bool> hasSolution(const Zerone& board, Duration timeout);

 private:
  int cellVariable(int row, int column) const { return row * size_ + column + 1; }
  int newVariable() { return ++variables_; }
  void clause(std::initializer_list<int> literals);
  void noThreeInARow(const int* line);
  void atMost(int k, const int* literals);
  void differ(const int* a, const int* b);

  std::unique_ptr<CaDiCaL::Solver> solver_;
  int size_;
  int variables_;
};

}  // namespace zerone::engine
