// End to end, at sides 20 and 30: puzzles from --new and --reduce have
// exactly one solution and no digit that could go, as an independent SAT
// solver (the cadical program) sees them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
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

  // Solves with the extra clauses; the solution as a string, or nothing.
  std::optional<std::string> solve(const std::vector<std::vector<int>>& extra) const {
    char path[] = "/tmp/zerone-cnf-XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    close(fd);
    {
      std::ofstream out(path);
      out << "p cnf " << variables_ << ' ' << clauses_.size() + extra.size() << '\n';
      for (const auto* list : {&clauses_, &extra})
        for (const auto& clause : *list) {
          for (int literal : clause) out << literal << ' ';
          out << "0\n";
        }
    }
    const std::string command = std::string("cadical -q ") + path;
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    pclose(pipe);
    std::remove(path);
    EXPECT_NE(output.find("s "), std::string::npos) << "cadical gave no answer";
    if (output.find("s SATISFIABLE") == std::string::npos) return std::nullopt;
    std::string grid(static_cast<size_t>(n_ * n_), '0');
    std::istringstream values(output);
    for (std::string token; values >> token;) {
      if (token == "v" || token == "s" || token == "SATISFIABLE") continue;
      const int literal = std::stoi(token);
      if (literal > 0 && literal <= n_ * n_) grid[literal - 1] = '1';
    }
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

  int n_;
  int variables_;
  std::vector<std::vector<int>> clauses_;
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
  const Cnf cnf(n);
  const std::vector<int> units = digitsOf(cnf, puzzle, n);
  std::vector<std::vector<int>> extra;
  for (int unit : units) extra.push_back({unit});
  const std::optional<std::string> solution = cnf.solve(extra);
  ASSERT_TRUE(solution) << "no solution: " << puzzle;
  std::vector<int> other;
  for (int k = 0; k < n * n; ++k) other.push_back((*solution)[k] == '1' ? -(k + 1) : k + 1);
  extra.push_back(other);
  EXPECT_FALSE(cnf.solve(extra)) << "a second solution: " << puzzle;
  for (size_t u = 0; u < units.size(); ++u) {
    std::vector<std::vector<int>> flipped;
    for (size_t v = 0; v < units.size(); ++v) flipped.push_back({v == u ? -units[v] : units[v]});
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
    const Cnf cnf(side);
    std::vector<std::vector<int>> given;
    for (int unit : digitsOf(cnf, lastLine(made.out), side)) given.push_back({unit});
    const std::optional<std::string> grid = cnf.solve(given);
    ASSERT_TRUE(grid);
    // A third of the cells, then ten more at a time until a second solution appears.
    std::string board = *grid;
    for (size_t k = 0; k < board.size(); k += 3) board[k] = '.';
    for (size_t next = 1;; next += 30) {
      std::vector<std::vector<int>> units;
      for (int unit : digitsOf(cnf, board, side)) units.push_back({unit});
      std::vector<int> other;
      for (int k = 0; k < side * side; ++k) other.push_back((*grid)[k] == '1' ? -(k + 1) : k + 1);
      units.push_back(other);
      if (cnf.solve(units)) break;
      ASSERT_LT(next, board.size());
      for (size_t k = next; k < std::min(board.size(), next + 30); k += 3) board[k] = '.';
    }

    const ToolRun run = RunTool({"--reduce", "--board", board, "--out"}, 900);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string puzzle = lastLine(run.out);
    expectUniqueAndMinimal(puzzle, side);
    // The puzzle's solution is one of the board's.
    std::vector<std::vector<int>> both;
    for (int unit : digitsOf(cnf, board, side)) both.push_back({unit});
    for (int unit : digitsOf(cnf, puzzle, side)) both.push_back({unit});
    EXPECT_TRUE(cnf.solve(both)) << puzzle;
  }
}

}  // namespace
