// Counts the corpus boards (lines "SIDE SEED BOARD [COUNT]") as reduction's
// first search does, each within a time limit, and prints per board the
// time, the count (with "+" when the limit struck) and whether it matches
// the recorded count; then, per side, how many finished within 1 s and
// 10 s. Usage: bench_count CORPUS [SECONDS PER BOARD] [SCHRODINGER LEVEL]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "zerone/engine/search.h"
#include "zerone/settings.h"
#include "zerone/solution_pick.h"
#include "zerone/zerone.h"

namespace {

struct Tally {
  int boards = 0, withinOne = 0, withinTen = 0, wrong = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: %s CORPUS [SECONDS PER BOARD] [SCHRODINGER LEVEL]\n", argv[0]);
    return 2;
  }
  std::ifstream corpus(argv[1]);
  if (!corpus) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  const zerone::Duration limit = (argc > 2 ? std::atol(argv[2]) : 10) * zerone::Second;
  if (argc > 3) zerone::SchrodingerLevel = std::atoi(argv[3]);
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
    const zerone::SolutionPick found = zerone::engine::countAndPick(std::move(*board), limit);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool finished = !zerone::IsTimeout(found.err);
    const std::string count = zerone::Decimal(found.count);
    Tally& tally = sides[side];
    ++tally.boards;
    tally.withinOne += finished && seconds < 1;
    tally.withinTen += finished && seconds < 10;
    const bool wrong = finished && !recorded.empty() && recorded != count;
    tally.wrong += wrong;
    std::printf("%d %4ld %8.3f s  %s%s%s\n", side, seed, seconds, count.c_str(), finished ? "" : "+",
                wrong ? ("  WRONG, recorded " + recorded).c_str() : "");
    std::fflush(stdout);
  }
  int wrong = 0;
  for (const auto& [side, tally] : sides) {
    std::printf("side %d: %d boards, %d counted within 1 s, %d within 10 s\n", side, tally.boards, tally.withinOne,
                tally.withinTen);
    wrong += tally.wrong;
  }
  return wrong ? 1 : 0;
}
