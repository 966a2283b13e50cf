// Trivial deduction: the fast version against the literal clone-per-trial
// reference, on the same fixed boards, sides 8 to 64.
#include <benchmark/benchmark.h>

#include "bench_boards.h"
#include "reference/reference.h"

namespace {

// Sparse boards: deduction tries every empty cell on each pass.
constexpr double kDensity = 0.15;
constexpr unsigned kSeed = 2026;

void BM_TrivialFast(benchmark::State& state) {
  const zerone::Zerone board = FixedRandomBoard(static_cast<int>(state.range(0)), kDensity, kSeed);
  for (auto _ : state) {
    // The copy is made inside the timed loop so that every iteration deduces from the same
    // starting board. Its cost is therefore part of the measured time.
    zerone::Zerone work = board.Clone();
    benchmark::DoNotOptimize(work.TrySolveTrivial());
  }
}

void BM_TrivialReference(benchmark::State& state) {
  const zerone::Zerone board = FixedRandomBoard(static_cast<int>(state.range(0)), kDensity, kSeed);
  // One clone per iteration here too, so the difference from the fast version comes from the
  // deduction itself.
  for (auto _ : state) benchmark::DoNotOptimize(reference::TrySolveTrivial(board.Clone()));
}

// Times the copy alone, to judge how much of the two deduction times is cloning.
void BM_Clone(benchmark::State& state) {
  const zerone::Zerone board = FixedRandomBoard(static_cast<int>(state.range(0)), kDensity, kSeed);
  for (auto _ : state) benchmark::DoNotOptimize(board.Clone());
}

void BM_Validate(benchmark::State& state) {
  const zerone::Zerone board = FixedRandomBoard(static_cast<int>(state.range(0)), kDensity, kSeed);
  // Works on the const board directly, so no copy enters this time.
  for (auto _ : state) benchmark::DoNotOptimize(board.Validate());
}

}  // namespace

// Each step doubles the side and so quadruples the cells, from 64 to 4096.
BENCHMARK(BM_TrivialFast)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrivialReference)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Clone)->Arg(8)->Arg(32)->Arg(64);
BENCHMARK(BM_Validate)->Arg(8)->Arg(32)->Arg(64);
