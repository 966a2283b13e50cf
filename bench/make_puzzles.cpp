// Writes minimal puzzles for the search benchmarks: a random complete grid,
// then every digit in random order is emptied when the other digit in its
// cell leaves the board without solution. The result has one solution and
// no digit that could go, unless the question for a digit ran past the time
// limit (the digit then stays; such digits are counted on standard error).
// Usage: make_puzzles SIDE COUNT SEED [SECONDS PER QUESTION]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#include "zerone/engine/engine.h"
#include "zerone/zerone.h"

namespace {

using zerone::engine::Engine;

// A random complete grid: random digits in random cells, each followed by
// propagation; a contradiction starts over.
zerone::Zerone randomGrid(int side, std::mt19937_64& rng) {
  for (;;) {
    Engine engine(zerone::New(side));
    bool alive = engine.propagate();
    while (alive && !engine.complete()) {
      std::vector<int> empty;
      for (int cell = 0; cell < side * side; ++cell)
        if (engine.isEmpty(cell)) empty.push_back(cell);
      const int cell = empty[rng() % empty.size()];
      const int digit = static_cast<int>(rng() % 2);
      const int level = engine.decisionLevel();
      engine.decide(cell, digit);
      if (engine.propagate()) continue;
      engine.backtrack(level);
      engine.decide(cell, 1 - digit);
      alive = engine.propagate();
    }
    if (!alive) continue;
    zerone::Zerone grid = zerone::New(side);
    for (int cell = 0; cell < side * side; ++cell)
      grid.Board.data()[cell] = {true, static_cast<std::int8_t>(engine.digitAt(cell))};
    return grid;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s SIDE COUNT SEED [SECONDS PER QUESTION]\n", argv[0]);
    return 2;
  }
  const int side = std::atoi(argv[1]), count = std::atoi(argv[2]);
  std::mt19937_64 rng(std::strtoull(argv[3], nullptr, 10));
  const zerone::Duration limit = argc == 5 ? std::atoi(argv[4]) * zerone::Second : 0;
  for (int made = 0; made < count; ++made) {
    zerone::Zerone puzzle = randomGrid(side, rng);
    std::vector<int> order(side * side);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    zerone::Cell* cells = puzzle.Board.data();
    int undecided = 0;
    for (int cell : order) {
      const zerone::Cell kept = cells[cell];
      cells[cell] = {true, static_cast<std::int8_t>(1 - kept.Value)};
      const auto [other, err] = puzzle.HasSolution(limit);
      cells[cell] = kept;
      if (!other && !err) cells[cell].Defined = false;
      undecided += err != nullptr;
    }
    if (undecided) std::fprintf(stderr, "puzzle %d: %d digits kept after a time-out\n", made + 1, undecided);
    std::printf("%s\n", puzzle.ToString().c_str());
    std::fflush(stdout);
  }
}
