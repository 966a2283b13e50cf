/*
 * Builds the boards that tests start from: read from text, filled at random, cut from a valid
 * grid, or made as a puzzle with its solution. The random builders draw from the caller's
 * generator, so the boards depend on its seed and on the order of the calls. Valid grids are
 * checked by the reference rules rather than the library's own.
 */
#include "boards.h"

#include "zerone/board.h"
#include "zerone/grade.h"

#include <gtest/gtest.h>


#include "reference/reference.h"

using zerone::Zerone;

Zerone FromString(const std::string& text) {
  auto [board, err] = zerone::NewFromString(text);
  EXPECT_EQ(err, nullptr) << text;
  // A refused text fails the test without stopping it, and the caller goes on with a board of side
  // 0.
  return board.value_or(zerone::New(0));
}

Zerone RandomBoard(std::mt19937& rng, int n, double density) {
  Zerone board = zerone::New(n);
  std::bernoulli_distribution defined(density);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (defined(rng)) board.Board[i][j] = {true, static_cast<std::int8_t>(rng() % 2)};
  return board;
}

namespace {

// Fills the grid cell by cell with random digits, backtracking on any broken
// rule; gives up after `budget` steps so that a bad start is retried.
bool fill(std::string& grid, int at, std::mt19937& rng, int& budget) {
  if (at == static_cast<int>(grid.size())) return true;
  if (--budget < 0) return false;
  const char first = rng() % 2 ? '1' : '0';
  for (char digit : {first, static_cast<char>('0' + '1' - first)}) {
    grid[at] = digit;
    // The check passes grids with empty cells, so a broken rule cuts the search at the digit that
    // causes it.
    if (reference::ObeysRules(grid) && fill(grid, at + 1, rng, budget)) return true;
  }
  // Emptied again so that the caller's next digit is not judged against a leftover one.
  grid[at] = '.';
  return false;
}

}  // namespace

Zerone BlankedValidGrid(std::mt19937& rng, int n, double blanked) {
  std::string grid(n * n, '.');
  // Ends only on success, so n must be a side that has a valid grid. Each retry gets a fresh
  // budget, 720 steps for side 6, while rng runs on and gives other digits.
  for (int budget = 20 * n * n; !fill(grid, 0, rng, budget); budget = 20 * n * n) grid.assign(n * n, '.');
  std::bernoulli_distribution empty(blanked);
  for (char& c : grid)
    if (empty(rng)) c = '.';
  return FromString(grid);
}

std::pair<std::optional<SquarePuzzle>, zerone::Error> MakeSquare(int side, int level, std::uint64_t seed) {
  auto [made, err] = zerone::MakePuzzle(side, side, zerone::RuleSetName::Classic, level, seed);
  if (err) return {std::nullopt, err};
  return {SquarePuzzle{*zerone::ZeroneOf(made->puzzle), *zerone::ZeroneOf(made->solution), made->level}, nullptr};
}
