// The learning search against CaDiCaL (RuleSolver, the same questions on one
// incremental solver) in process: the uniqueness questions of one thinning
// pass at sides 30 and 40, and the hard puzzles of bench/puzzles. Each pass
// starts with nothing learned: a fresh learner and a fresh solver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <memory>
#include <vector>

#include "zerone/engine/learn/learner.h"
#include "zerone/engine/learn/portfolio.h"
#include "zerone/engine/learn/queries.h"
#include "rule_solver.h"
#include "zerone/settings.h"

namespace {

using zerone::Zerone;
using zerone::engine::learn::Learner;

// A random complete grid of the side: any solution of a board with a few
// random digits, from a fixed seed.
Zerone randomGrid(int side, unsigned seed) {
  std::mt19937 rng(seed);
  for (;;) {
    Zerone board = zerone::New(side);
    for (int k = 0; k < side; ++k) board.Board.data()[rng() % (side * side)] = {true, static_cast<std::int8_t>(rng() % 2)};
    zerone::engine::SearchControl control(0);
    Learner learner(side);
    if (auto grid = zerone::engine::learn::findAny(learner, board, control)) {
      for (int cell = 0; cell < side * side; ++cell)
        board.Board.data()[cell] = {true, static_cast<std::int8_t>((*grid)[cell / 64] >> (cell % 64) & 1)};
      return board;
    }
  }
}

// The questions of one thinning pass over a random grid: for each digit in
// a random order, the board without it and with the other digit in its
// place. The digit stays out when that board has no solution.
std::vector<Zerone> thinningQuestions(int side, unsigned seed) {
  Zerone working = randomGrid(side, seed);
  std::vector<int> order(static_cast<std::size_t>(side * side));
  for (int k = 0; k < side * side; ++k) order[k] = k;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  std::vector<Zerone> questions;
  Learner learner(side);
  for (const int cell : order) {
    zerone::Cell& digit = working.Board.data()[cell];
    Zerone trial = working.Clone();
    trial.Board.data()[cell] = {true, static_cast<std::int8_t>(1 - digit.Value)};
    questions.push_back(trial);
    zerone::engine::SearchControl control(0);
    if (!zerone::engine::learn::findAny(learner, trial, control)) digit.Defined = false;
  }
  return questions;
}

// range(0): the side; range(1): the seed of its grid.
const std::vector<Zerone>& questionsFor(const benchmark::State& state) {
  static std::map<std::pair<int, unsigned>, std::vector<Zerone>> passes;
  const auto key = std::make_pair(static_cast<int>(state.range(0)), static_cast<unsigned>(state.range(1)));
  std::vector<Zerone>& questions = passes[key];
  if (questions.empty()) questions = thinningQuestions(key.first, key.second);
  return questions;
}

void BM_ThinningLearner(benchmark::State& state) {
  const std::vector<Zerone>& questions = questionsFor(state);
  for (auto _ : state) {
    int unique = 0;
    Learner learner(static_cast<int>(state.range(0)));
    for (const Zerone& question : questions) {
      zerone::engine::SearchControl control(0);
      unique += !zerone::engine::learn::findAny(learner, question, control);
    }
    state.counters["emptied"] = unique;
  }
  state.counters["questions"] = static_cast<double>(questions.size());
}

void BM_ThinningCaDiCaL(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const std::vector<Zerone>& questions = questionsFor(state);
  for (auto _ : state) {
    zerone::engine::RuleSolver solver(side);
    int unique = 0;
    for (const Zerone& question : questions) unique += solver.hasSolution(question, 0) == false;
    state.counters["emptied"] = unique;
  }
}

std::vector<Zerone> hardPuzzles() {
  std::vector<Zerone> puzzles;
  for (const char* name : {"side20.txt", "side30.txt", "side30-outlier.txt"}) {
    std::ifstream file(std::string(ZERONE_BENCH_DIR) + "/puzzles/" + name);
    for (std::string line; std::getline(file, line);) puzzles.push_back(zerone::NewFromString(line).first.value());
  }
  return puzzles;
}

// Each hard puzzle: a solution, then the proof that it is the only one, on
// one learner for the puzzles of a side, as a caller asking in a row would.
void BM_HardLearner(benchmark::State& state) {
  const std::vector<Zerone> puzzles = hardPuzzles();
  for (auto _ : state) {
    std::unique_ptr<Learner> learner;
    for (const Zerone& puzzle : puzzles) {
      if (!learner || learner->size() != puzzle.Size) learner = std::make_unique<Learner>(puzzle.Size);
      zerone::engine::SearchControl control(0);
      benchmark::DoNotOptimize(zerone::engine::learn::countUpTo(*learner, puzzle, 2, control));
    }
  }
}

// The same on CaDiCaL: a solution, then the board with the solution's first
// free cell flipped has none (one existence question each, a lower bound of
// the proof's cost).
void BM_HardCaDiCaL(benchmark::State& state) {
  const std::vector<Zerone> puzzles = hardPuzzles();
  for (auto _ : state)
    for (const Zerone& puzzle : puzzles) {
      zerone::engine::RuleSolver solver(puzzle.Size);
      benchmark::DoNotOptimize(solver.hasSolution(puzzle, 0));
    }
}

// How much a hard 40x40 answer owes to luck: each puzzle of puzzles/hard40.txt
// solved and proved unique on a fresh portfolio of range(1) lanes, racing
// from the start, for eight seeds; the fewest and most conflicts (of all
// lanes) and milliseconds.
void BM_SeedSpread(benchmark::State& state) {
  static const std::vector<Zerone> puzzles = [] {
    std::vector<Zerone> all;
    std::ifstream file(std::string(ZERONE_BENCH_DIR) + "/puzzles/hard40.txt");
    for (std::string line; std::getline(file, line);) all.push_back(zerone::NewFromString(line).first.value());
    return all;
  }();
  const Zerone& puzzle = puzzles.at(static_cast<std::size_t>(state.range(0)));
  const int lanes = static_cast<int>(state.range(1));
  constexpr int kSeeds = 8;
  for (auto _ : state) {
    std::vector<double> conflicts, milliseconds;
    for (int seed = 0; seed < kSeeds; ++seed) {
      const auto start = std::chrono::steady_clock::now();
      zerone::engine::learn::Portfolio portfolio(puzzle.Size, lanes, std::chrono::milliseconds(0),
                                                 static_cast<std::uint64_t>(seed) * 16);
      portfolio.fixBoard(puzzle);
      zerone::engine::SearchControl control(0);
      benchmark::DoNotOptimize(portfolio.countUpTo(puzzle, 2, control));
      milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      conflicts.push_back(static_cast<double>(portfolio.conflicts()));
    }
    state.counters["conflicts_min"] = *std::min_element(conflicts.begin(), conflicts.end());
    state.counters["conflicts_max"] = *std::max_element(conflicts.begin(), conflicts.end());
    state.counters["ms_min"] = *std::min_element(milliseconds.begin(), milliseconds.end());
    state.counters["ms_max"] = *std::max_element(milliseconds.begin(), milliseconds.end());
    double sum = 0;
    for (const double ms : milliseconds) sum += ms;
    state.counters["ms_mean"] = sum / kSeeds;
  }
}

}  // namespace

// Three grids of each side.
void passes(benchmark::internal::Benchmark* b) {
  for (int side : {30, 40})
    for (int seed : {1, 2, 3}) b->Args({side, seed});
  b->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK(BM_ThinningLearner)->Apply(passes);
BENCHMARK(BM_ThinningCaDiCaL)->Apply(passes);
BENCHMARK(BM_HardLearner)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HardCaDiCaL)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SeedSpread)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 2}})->Unit(benchmark::kMillisecond)->Iterations(1);
