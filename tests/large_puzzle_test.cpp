// End to end, at sides 20 and 30: puzzles from --new and --reduce have
// exactly one solution and no digit that could go, as an independent SAT
// solver (CaDiCaL, in process) sees them. One solver holds the rules and
// answers every question under assumptions, so that what it learns of the
// rules serves them all.
#include <gtest/gtest.h>

#include <cadical.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run_tool.h"

namespace {

// The rules of a side as CNF, written here on their own: each line's number
// of 1s by a full counter (t[i][j]: at least j ones among the first i cells).
class Cnf {
 public:
  explicit Cnf(int n) : n_(n), variables_(n * n) {
    for (int direction = 0; direction < 2; ++direction) {
      std::vector<std::vector<int>> lines(n);
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) lines[i].push_back(direction == 0 ? cell(i, j) : cell(j, i));
      for (int i = 0; i < n; ++i) {
        for (int k = 0; k + 2 < n; ++k) {
          add({lines[i][k], lines[i][k + 1], lines[i][k + 2]});
          add({-lines[i][k], -lines[i][k + 1], -lines[i][k + 2]});
        }
        exactlyHalf(lines[i]);
        for (int other = i + 1; other < n; ++other) {
          std::vector<int> someCell;
          for (int k = 0; k < n; ++k) {
            const int d = ++variables_;
            add({-d, lines[i][k], lines[other][k]});
            add({-d, -lines[i][k], -lines[other][k]});
            someCell.push_back(d);
          }
          add(someCell);
        }
      }
    }
  }
  int cell(int row, int column) const { return row * n_ + column + 1; }
  void add(const std::vector<int>& clause) { clauses_.push_back(clause); }

  // Solves with the unit clauses and, when given, one more clause; the
  // solution as a string, or nothing.
  std::optional<std::string> solve(const std::vector<int>& units, const std::vector<int>& clause = {}) {
    if (!solver_) {
      solver_ = std::make_unique<CaDiCaL::Solver>();
      for (const auto& base : clauses_) addClause(base);
    }
    for (int unit : units) solver_->assume(unit);
    int guard = 0;
    if (!clause.empty()) {
      // The clause holds only under a fresh guard, given up afterwards.
      guard = ++variables_;
      std::vector<int> guarded = clause;
      guarded.push_back(-guard);
      addClause(guarded);
      solver_->assume(guard);
    }
    const int result = solver_->solve();
    std::optional<std::string> grid;
    if (result == 10) {
      grid.emplace(static_cast<size_t>(n_ * n_), '0');
      for (int k = 0; k < n_ * n_; ++k)
        if (solver_->val(k + 1) > 0) (*grid)[static_cast<size_t>(k)] = '1';
    }
    EXPECT_TRUE(result == 10 || result == 20) << "CaDiCaL gave no answer";
    if (guard) addClause({-guard});
    return grid;
  }

 private:
  void exactlyHalf(const std::vector<int>& line) {
    const int k = n_ / 2;
    std::vector<std::vector<int>> t(n_ + 1, std::vector<int>(k + 2));
    for (auto& row : t)
      for (int& v : row) v = ++variables_;
    add({t[0][0]});
    for (int j = 1; j <= k + 1; ++j) add({-t[0][j]});
    for (int i = 1; i <= n_; ++i) {
      add({t[i][0]});
      for (int j = 1; j <= k + 1; ++j) {
        add({-t[i - 1][j], t[i][j]});
        add({-t[i - 1][j - 1], -line[i - 1], t[i][j]});
        add({-t[i][j], t[i - 1][j], t[i - 1][j - 1]});
        add({-t[i][j], t[i - 1][j], line[i - 1]});
      }
    }
    add({t[n_][k]});
    add({-t[n_][k + 1]});
  }

  void addClause(const std::vector<int>& clause) {
    for (int literal : clause) solver_->add(literal);
    solver_->add(0);
  }

  int n_;
  int variables_;
  std::vector<std::vector<int>> clauses_;  // the rules
  std::unique_ptr<CaDiCaL::Solver> solver_;
};

std::vector<int> digitsOf(const Cnf& cnf, const std::string& board, int n) {
  std::vector<int> units;
  for (int k = 0; k < n * n; ++k)
    if (board[k] != '.') units.push_back(board[k] == '1' ? cnf.cell(k / n, k % n) : -cnf.cell(k / n, k % n));
  return units;
}

// Exactly one solution, and emptying any digit lets another in: with the
// other digit in its place the board is still solvable.
void expectUniqueAndMinimal(const std::string& puzzle, int n) {
  ASSERT_EQ(puzzle.size(), static_cast<size_t>(n * n)) << puzzle;
  Cnf cnf(n);
  const std::vector<int> units = digitsOf(cnf, puzzle, n);
  const std::optional<std::string> solution = cnf.solve(units);
  ASSERT_TRUE(solution) << "no solution: " << puzzle;
  std::vector<int> other;
  for (int k = 0; k < n * n; ++k) other.push_back((*solution)[k] == '1' ? -(k + 1) : k + 1);
  EXPECT_FALSE(cnf.solve(units, other)) << "a second solution: " << puzzle;
  for (size_t u = 0; u < units.size(); ++u) {
    std::vector<int> flipped = units;
    flipped[u] = -flipped[u];
    EXPECT_TRUE(cnf.solve(flipped)) << "digit " << u << " could go: " << puzzle;
  }
}

std::string lastLine(const std::string& out) {
  const size_t end = out.find_last_not_of('\n');
  const size_t start = out.rfind('\n', end);
  return out.substr(start + 1, end - start);
}

// A first search that cannot count every solution within the build limit
// picks among those it counted: the puzzle must be as good either way.
// The limit also keeps the rare board whose count takes minutes from
// slowing the tests down.
TEST(LargePuzzles, NewPuzzlesAreUniqueAndMinimal) {
  for (const auto& [side, workers] : {std::pair{20, "1"}, {30, "2"}}) {
    const ToolRun run =
        RunTool({"--new", std::to_string(side), "--workers", workers, "--x-build-timeout", "20s", "--out"}, 900);
    ASSERT_EQ(run.status, 0) << run.err;
    expectUniqueAndMinimal(lastLine(run.out), side);
  }
}

// A solution of a new puzzle with about a third of its cells emptied has
// several solutions; reduction thins one of them into a puzzle of its own.
TEST(LargePuzzles, ReductionOfABoardWithSeveralSolutionsIsUniqueAndMinimal) {
  for (int side : {20, 30}) {
    const ToolRun made = RunTool({"--new", std::to_string(side), "--x-build-timeout", "20s", "--out"}, 900);
    ASSERT_EQ(made.status, 0) << made.err;
    Cnf cnf(side);
    const std::optional<std::string> grid = cnf.solve(digitsOf(cnf, lastLine(made.out), side));
    ASSERT_TRUE(grid);
    // A third of the cells, then ten more at a time until a second solution appears.
    std::string board = *grid;
    for (size_t k = 0; k < board.size(); k += 3) board[k] = '.';
    std::vector<int> other;
    for (int k = 0; k < side * side; ++k) other.push_back((*grid)[k] == '1' ? -(k + 1) : k + 1);
    for (size_t next = 1;; next += 30) {
      if (cnf.solve(digitsOf(cnf, board, side), other)) break;
      ASSERT_LT(next, board.size());
      for (size_t k = next; k < std::min(board.size(), next + 30); k += 3) board[k] = '.';
    }

    const ToolRun run = RunTool({"--reduce", "--board", board, "--out"}, 900);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string puzzle = lastLine(run.out);
    expectUniqueAndMinimal(puzzle, side);
    // The puzzle's solution is one of the board's.
    std::vector<int> both = digitsOf(cnf, board, side);
    for (int unit : digitsOf(cnf, puzzle, side)) both.push_back(unit);
    EXPECT_TRUE(cnf.solve(both)) << puzzle;
  }
}

}  // namespace
