// Counts the corpus boards (lines "SIDE SEED BOARD [COUNT]") as reduction's
// first search does, each within a time limit, and prints per board the
// time, the count (with "+" when the limit struck; the recorded count
// after it when they differ) and the peak memory of its remembered counts;
// then, per side, how many finished within 1 s and 10 s, and the largest
// of those peaks. With LANES above 1 the lanes race (count/counter.h) and the
// memory is not shown. Usage: bench_count CORPUS [SECONDS PER BOARD] [LANES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "zerone/grid_count.h"
#include "zerone/engine/solution_count/solution_counter.h"
#include "zerone/solve/solution_sample.h"
#include "zerone/zerone.h"

namespace {

struct Tally {
  int boards = 0, withinOne = 0, withinTen = 0, wrong = 0;
  double peak = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: %s CORPUS [SECONDS PER BOARD] [LANES]\n", argv[0]);
    return 2;
  }
  std::ifstream corpus(argv[1]);
  if (!corpus) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  const zerone::Duration limit = (argc > 2 ? std::atol(argv[2]) : 10) * zerone::Second;
  const int lanes = argc > 3 ? std::atoi(argv[3]) : 1;
  std::map<int, Tally> sides;
  std::string line;
  while (std::getline(corpus, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int side = 0;
    long seed = 0;
    std::string text, recorded;
    fields >> side >> seed >> text >> recorded;
    auto [board, err] = zerone::NewFromString(text);
    if (err) {
      std::fprintf(stderr, "bad board for seed %ld: %s\n", seed, err->Error().c_str());
      return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    zerone::engine::SearchControl control(limit);
    zerone::engine::Engine root(*board);
    zerone::engine::Counter counter(root, control);
    zerone::engine::RowDigits pick{};
    bool finished = true;
    zerone::Uint128 total = 0;
    if (root.propagate()) {
      if (lanes > 1) {
        total = zerone::engine::countOnLanes(root, control, lanes, pick, finished);
      } else {
        total = counter.run(pick);
        finished = counter.complete();
      }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string count = zerone::DecimalString(total);
    const double mebibytes = lanes > 1 ? 0 : static_cast<double>(counter.peakMemoryBytes()) / (1 << 20);
    Tally& tally = sides[side];
    ++tally.boards;
    tally.withinOne += finished && seconds < 1;
    tally.withinTen += finished && seconds < 10;
    const bool wrong = finished && !recorded.empty() && recorded != count;
    tally.wrong += wrong;
    tally.peak = std::max(tally.peak, mebibytes);
    std::printf("%d %4ld %8.3f s %7.1f MiB  %s%s%s\n", side, seed, seconds, mebibytes, count.c_str(),
                finished ? "" : "+", wrong ? ("  WRONG, recorded " + recorded).c_str() : "");
    std::fflush(stdout);
  }
  int wrong = 0;
  for (const auto& [side, tally] : sides) {
    std::printf("side %d: %d boards, %d counted within 1 s, %d within 10 s; peak memory %.1f MiB\n", side,
                tally.boards, tally.withinOne, tally.withinTen, tally.peak);
    wrong += tally.wrong;
  }
  return wrong ? 1 : 0;
}
