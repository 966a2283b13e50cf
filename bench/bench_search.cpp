// Recursive search: one solution and all solutions on fixed puzzles, at
// Schrödinger levels 0 and 2.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_boards.h"
#include "zerone/settings.h"

namespace {

// Puzzles built once by the tool, one per side, each with a unique solution.
const char* puzzle(int side) {
  switch (side) {
    case 8: return ".0....0....1.........1..1......11...1......11...........1.1..10.";
    case 10: return ".0.......0........0.1......1...01..00....0...........1...1.........10.1.1.............0.0.......0..0";
    default: return "";
  }
}

void BM_SearchOneEmpty(benchmark::State& state) {
  zerone::SchrodingerLevel = static_cast<int>(state.range(1));
  const zerone::Zerone board = zerone::New(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(board.Clone().TrySolveRecurse(nullptr, 0));
  zerone::SchrodingerLevel = 0;
}

void BM_SearchAllEmpty(benchmark::State& state) {
  zerone::SchrodingerLevel = static_cast<int>(state.range(1));
  const zerone::Zerone board = zerone::New(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<zerone::Zerone> solutions;
    board.Clone().TrySolveRecurse(&solutions, 0);
    state.counters["solutions"] = static_cast<double>(solutions.size());
  }
  zerone::SchrodingerLevel = 0;
}

void BM_SearchAllPuzzle(benchmark::State& state) {
  zerone::SchrodingerLevel = static_cast<int>(state.range(1));
  const zerone::Zerone board = zerone::NewFromString(puzzle(static_cast<int>(state.range(0)))).first.value();
  for (auto _ : state) {
    std::vector<zerone::Zerone> solutions;
    benchmark::DoNotOptimize(board.Clone().TrySolveRecurse(&solutions, 0));
  }
  zerone::SchrodingerLevel = 0;
}

}  // namespace

BENCHMARK(BM_SearchOneEmpty)->Args({8, 0})->Args({12, 0})->Args({16, 0})->Args({16, 2})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchAllEmpty)->Args({6, 0})->Args({6, 2})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchAllPuzzle)->Args({8, 0})->Args({10, 0})->Args({10, 2})->Unit(benchmark::kMillisecond)->UseRealTime();
