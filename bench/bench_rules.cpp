// The other rule sets: grading and making a Tango 6x6 at each level, making
// a 20x20 repeat puzzle, and solving the empty 64x64 boards without signs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "zerone/grade.h"
#include "zerone/board.h"
#include "zerone/board_forms.h"
#include "zerone/search.h"

namespace {

// Tango puzzles of a level, made once.
const std::vector<zerone::Board>& tangoPuzzles(int level) {
  // The level is the index itself, so slot 0 stays empty for the levels 1 to 5 asked for below.
  // Being static, the puzzles survive the repeated calls the benchmark library makes while it
  // settles on an iteration count.
  static std::vector<std::vector<zerone::Board>> made(6);
  std::vector<zerone::Board>& puzzles = made[static_cast<std::size_t>(level)];
  for (std::uint64_t seed = 1; puzzles.size() < 20; ++seed)
    puzzles.push_back(zerone::MakePuzzle(6, 6, zerone::RuleSetName::Tango, level, seed).first->puzzle);
  return puzzles;
}

void BM_GradeTango6(benchmark::State& state) {
  const std::vector<zerone::Board>& puzzles = tangoPuzzles(static_cast<int>(state.range(0)));
  std::size_t k = 0;
  // The index wraps around the 20 puzzles, so the mean covers them in turn instead of resting on
  // one board.
  for (auto _ : state) benchmark::DoNotOptimize(zerone::GradeBoard(puzzles[k++ % puzzles.size()]));
}
BENCHMARK(BM_GradeTango6)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

void BM_MakeTango6(benchmark::State& state) {
  // Every call starts again at seed 1 and each iteration takes the next, so two runs with equal
  // iteration counts time the same puzzles.
  std::uint64_t seed = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        zerone::MakePuzzle(6, 6, zerone::RuleSetName::Tango, static_cast<int>(state.range(0)), ++seed));
}
BENCHMARK(BM_MakeTango6)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

void BM_MakeRepeat20(benchmark::State& state) {
  std::uint64_t seed = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        zerone::MakePuzzle(20, 20, zerone::RuleSetName::Repeat, static_cast<int>(state.range(0)), ++seed));
}
BENCHMARK(BM_MakeRepeat20)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_SolveEmpty64(benchmark::State& state) {
  const std::string rules = state.range(0) ? "classic" : "repeat";
  // The board text needs 64 * 62 = 3968 dots, one per cell. It is read before the loop, so only
  // the solving is timed.
  const zerone::Board empty =
      zerone::ReadBoard(rules + ":64x62:" + std::string(64 * 62, '.')).first.value();
  for (auto _ : state) benchmark::DoNotOptimize(zerone::Solve(empty, 0));
  state.SetLabel(rules + " 64x62");
}
BENCHMARK(BM_SolveEmpty64)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
