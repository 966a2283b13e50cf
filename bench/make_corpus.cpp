// Writes the boards that construction attempts hand to their first search
// (the exact count of reduction), made by the construction itself: for each
// seed, the random generator is seeded, the board filled as an attempt
// fills it (55 % of the cells left empty), and digits emptied as an attempt
// empties them while the board has no solution (62 % at most). The first
// board with solutions is written: "SIDE SEED BOARD", one line each, for
// COUNT attempts that get so far (one that gives up writes nothing).
// Usage: make_corpus SIDE FIRST_SEED COUNT
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "zerone/solve/engine_answers.h"
#include "zerone/construct/fill.h"
#include "zerone/base/random.h"
#include "zerone/zerone.h"

namespace {

constexpr int kMinRatio = 55, kMaxRatio = 62;  // the tool's defaults

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SIDE FIRST_SEED COUNT\n", argv[0]);
    return 2;
  }
  const int side = std::atoi(argv[1]);
  const long first = std::atol(argv[2]), count = std::atol(argv[3]);
  const int cells = side * side, step = std::max(cells / 150, 1);
  for (long seed = first, written = 0; written < count; ++seed) {
    zerone::SeedRandom(static_cast<std::uint64_t>(seed));
    std::optional<zerone::Zerone> board = zerone::FillRandomBoard(side, kMinRatio, "0");
    if (!board) continue;
    int empty = 0;
    for (char c : board->ToString()) empty += c == '.';
    // A board without solutions is counted at once, sampling nothing from the
    // generator; the existence question asks the same without counting.
    while (100 * empty / cells <= kMaxRatio) {
      if (zerone::engine::countSolutions(*board, 1, 0).first > 0) {
        std::printf("%d %ld %s\n", side, seed, board->ToString().c_str());
        std::fflush(stdout);
        ++written;
        break;
      }
      board->removeRandomCell(step);
      empty += step;
    }
  }
}
