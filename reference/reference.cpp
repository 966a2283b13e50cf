/*
 * Solves, checks and counts boards the slow way, in two groups. TrySolveTrivial and Validate work
 * on Zerone cells and lean on the library's line rules. AllSolutions and CountSolutions work on
 * grid strings, where '.' is empty: they check the start with ObeysRules, then search fills one
 * shared string in place.
 */
#include "reference/reference.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "zerone/rules/line_rules.h"
#include "zerone/rules/validation_error.h"

namespace reference {

using zerone::Zerone;

namespace {

// Returns the digit the cell must hold, or -1 when neither trial fails. 0 is tried first, so a
// cell where both digits would fail gets 1.
int guessPosLiteral(const Zerone& board, int l, int c) {
  const zerone::Cell& cell = board.Board[l][c];
  if (cell.Defined) return cell.Value;
  Zerone trial = board.Clone();
  trial.Board[l][c] = {true, 0};
  trial.FillLineColumn(l, c);
  if (trial.CheckLine(l) || trial.CheckColumn(c)) return 1;
  // Undoes the first trial, whose filled cells would otherwise leak into the second.
  zerone::Copy(board, trial);
  trial.Board[l][c] = {true, 1};
  trial.FillLineColumn(l, c);
  if (trial.CheckLine(l) || trial.CheckColumn(c)) return 0;
  return -1;
}

// The line of cells k, k + step, ... (n of them) of a grid string.
std::string lineOf(const std::string& grid, int start, int step, int n) {
  // Column 2 of a side-4 grid has start 2 and step 4: indices 2, 6, 10, 14.
  std::string line;
  for (int i = 0; i < n; ++i) line.push_back(grid[start + i * step]);
  return line;
}

bool lineObeys(const std::string& line) {
  const int n = static_cast<int>(line.size());
  for (int i = 0; i + 2 < n; ++i)
    if (line[i] != '.' && line[i] == line[i + 1] && line[i] == line[i + 2]) return false;
  int zeros = 0, ones = 0;
  for (char c : line) {
    zeros += c == '0';
    ones += c == '1';
  }
  // Upper bounds suit unfinished lines too. With odd n the half rounds down, so a full line of 5
  // fails: one digit occurs at least 3 times.
  return zeros <= n / 2 && ones <= n / 2;
}

// Depth-first over the empty cells in reading order, pruning on the line
// rules of the cell's row and column; stops once found holds limit grids.
void search(std::string& grid, int n, size_t at, std::set<std::string>& found, size_t limit) {
  while (at < grid.size() && grid[at] != '.') ++at;
  // Pruning ignores equal rows and columns, so the full grid is checked once more.
  if (at == grid.size()) {
    if (ObeysRules(grid)) found.insert(grid);
    return;
  }
  const int row = static_cast<int>(at) / n, column = static_cast<int>(at) % n;
  for (char digit : {'0', '1'}) {
    if (found.size() >= limit) break;
    grid[at] = digit;
    if (lineObeys(lineOf(grid, row * n, 1, n)) && lineObeys(lineOf(grid, column, n, n)))
      search(grid, n, at + 1, found, limit);
  }
  // Empties the cell again for the caller's next digit; a leftover digit would be skipped as if
  // given.
  grid[at] = '.';
}

}  // namespace

// Works on its own copy. A placed digit counts at once for later cells, and passes repeat until
// one places nothing. False with a null error means merely unfinished.
std::pair<bool, zerone::Error> TrySolveTrivial(Zerone board) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < board.Size; ++i) {
      for (int j = 0; j < board.Size; ++j) {
        if (board.Board[i][j].Defined) continue;
        const int digit = guessPosLiteral(board, i, j);
        if (digit < 0) continue;
        board.Board[i][j] = {true, static_cast<std::int8_t>(digit)};
        changed = true;
      }
    }
  }
  auto [complete, err] = board.Validate();
  if (err) return {false, zerone::Wrap(err, "the zerone looks wrong")};
  return {complete, nullptr};
}

std::pair<bool, zerone::Error> Validate(const Zerone& board) {
  bool complete = true;
  std::set<std::string> seen[2];  // rows, columns
  for (int i = 0; i < board.Size; ++i) {
    for (int direction : {0, 1}) {
      std::vector<zerone::Cell> cells;
      if (direction == 0) cells.assign(board.Board[i], board.Board[i] + board.Size);
      else cells = board.GetColumn(i);
      auto [lineComplete, err] = zerone::checkRange(cells);
      auto violation = std::make_shared<zerone::validationError>();
      (direction == 0 ? violation->LineNumber : violation->ColumnNumber) = i;
      // checkRange sees only the cells, so its type and value are copied into a violation that
      // knows the row or column.
      if (err) {
        auto* cause = dynamic_cast<const zerone::validationError*>(err.get());
        violation->ErrorType = cause->ErrorType;
        violation->CellValue = cause->CellValue;
        return {false, violation};
      }
      // Unfinished lines may still differ, so only complete ones are compared, rows with rows and
      // columns with columns.
      if (lineComplete) {
        std::string text;
        for (const zerone::Cell& cell : cells) text.push_back(static_cast<char>('0' + cell.Value));
        if (!seen[direction].insert(text).second) {
          violation->ErrorType = zerone::ErrorDuplicate;
          return {false, violation};
        }
      }
      complete = complete && lineComplete;
    }
  }
  return {complete, nullptr};
}

bool ObeysRules(const std::string& grid) {
  // Expects a square length: 16 characters give side 4.
  const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(grid.size()))));
  std::set<std::string> rows, columns;
  for (int i = 0; i < n; ++i) {
    const std::string row = lineOf(grid, i * n, 1, n), column = lineOf(grid, i, n, n);
    if (!lineObeys(row) || !lineObeys(column)) return false;
    if (row.find('.') == std::string::npos && !rows.insert(row).second) return false;
    if (column.find('.') == std::string::npos && !columns.insert(column).second) return false;
  }
  return true;
}

// Rejecting a broken start here saves a search that could find nothing.
std::set<std::string> AllSolutions(const Zerone& board) {
  std::set<std::string> found;
  std::string grid = board.ToString();
  if (ObeysRules(grid)) search(grid, board.Size, 0, found, SIZE_MAX);
  return found;
}

// A limit of 2 is enough to tell one solution from several.
int CountSolutions(const Zerone& board, int limit) {
  std::set<std::string> found;
  std::string grid = board.ToString();
  if (ObeysRules(grid)) search(grid, board.Size, 0, found, static_cast<size_t>(limit));
  return static_cast<int>(found.size());
}

}  // namespace reference
