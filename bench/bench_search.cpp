// Search: the engine against the traced search on the same boards, one
// solution and all of them, with the engine's guesses per second; and the
// engine alone on the hard puzzles of bench/puzzles.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "zerone/engine/engine.h"
#include "zerone/engine/depth_first_walk.h"
#include "zerone/settings.h"
#include "zerone/solutions.h"
#include "zerone/traced/traced_search.h"

namespace {

using zerone::Zerone;

// Puzzles built once by the tool, one per side, each with a unique solution.
const char* puzzle(int side) {
  switch (side) {
    case 8: return ".0....0....1.........1..1......11...1......11...........1.1..10.";
    case 10: return ".0.......0........0.1......1...01..00....0...........1...1.........10.1.1.............0.0.......0..0";
    default: return "";
  }
}

Zerone boardFor(int side) {
  return side < 0 ? zerone::New(-side) : zerone::NewFromString(puzzle(side)).first.value();
}

// range(0): the side of a puzzle above, or minus the side of an empty board.
void BM_EngineAll(benchmark::State& state) {
  const Zerone board = boardFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zerone::SolutionList list;
    benchmark::DoNotOptimize(board.Clone().CollectSolutions(list, 0));
    state.counters["solutions"] = static_cast<double>(list.size());
  }
}

void BM_TracedAll(benchmark::State& state) {
  const Zerone board = boardFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zerone::SolutionList list;
    benchmark::DoNotOptimize(zerone::TracedSearch(board.Clone(), &list, 0));
  }
}

void BM_EngineOne(benchmark::State& state) {
  const Zerone board = boardFor(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(board.Clone().TrySolveRecurse(nullptr, 0));
}

void BM_TracedOne(benchmark::State& state) {
  const Zerone board = boardFor(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(zerone::TracedSearch(board.Clone(), nullptr, 0));
}

// Every grid of an empty board through the engine's walk alone, counting
// guesses: the engine's raw rate.
void BM_EngineWalkRate(benchmark::State& state) {
  using namespace zerone::engine;
  struct Count : SolutionSink {
    bool found(const Engine&) override { return true; }
  } sink;
  Engine root(zerone::New(static_cast<int>(state.range(0))));
  root.propagate();
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    SearchControl control(0);
    explore(root, control, 1, [&](int) -> SolutionSink& { return sink; });
    nodes += control.nodes();
  }
  state.counters["guesses/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

// The hard puzzles: is each one unique (a count to 2)?
void BM_EngineHardUnique(benchmark::State& state) {
  std::ifstream in(std::string(ZERONE_BENCH_DIR "/puzzles/side") + std::to_string(state.range(0)) + ".txt");
  std::vector<Zerone> puzzles;
  for (std::string line; std::getline(in, line);) puzzles.push_back(zerone::NewFromString(line).first.value());
  for (auto _ : state)
    for (const Zerone& p : puzzles) benchmark::DoNotOptimize(p.CountSolutions(2, 0));
  state.counters["puzzles"] = static_cast<double>(puzzles.size());
}

}  // namespace

BENCHMARK(BM_EngineOne)->Arg(8)->Arg(10)->Arg(-8)->Arg(-12)->Arg(-16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TracedOne)->Arg(8)->Arg(10)->Arg(-8)->Arg(-12)->Arg(-16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineAll)->Arg(8)->Arg(10)->Arg(-6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TracedAll)->Arg(8)->Arg(10)->Arg(-6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineWalkRate)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineHardUnique)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);
