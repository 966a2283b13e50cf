// The engine's answers: every solution, one solution, a count with one
// solution sampled, and counts up to a cap, each with why it stopped. Here
// the engine's searches race: the walks, the learners, the solution counter
// and the grid counter. The traced search's outcomes are made of these
// answers in engine_front.cpp.
#include "zerone/solve/engine_answers.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "zerone/base/random.h"
#include "zerone/base/std_compat.h"
#include "zerone/engine/depth_first_walk.h"
#include "zerone/engine/engine.h"
#include "zerone/engine/learn/portfolio.h"
#include "zerone/engine/learn/queries.h"
#include "zerone/engine/solution_count/solution_counter.h"
#include "zerone/gridcount/grid_sample.h"
#include "zerone/gridcount/turn.h"
#include "zerone/log.h"
#include "zerone/settings.h"

namespace zerone::engine {
namespace {


PackedGrid packed(const Engine& engine) {
  PackedGrid grid(PackedWords(engine.size()));
  engine.pack(grid.data());
  return grid;
}

// Counts grids, ending the search at the cap, and keeps the first.
class CountSink : public SolutionSink {
 public:
  CountSink(SearchControl& control, std::int64_t cap) : control_(control), cap_(cap) {}
  bool found(const Engine& engine) override {
    const std::int64_t before = count_.fetch_add(1, std::memory_order_relaxed);
    if (before == 0) first = packed(engine);  // one thread only; read once the walk is over
    if (before + 1 < cap_) return true;
    control_.stop(StopReason::Enough);
    return false;
  }
  std::int64_t count() const { return std::min(count_.load(), cap_); }
  std::optional<PackedGrid> first;

 private:
  SearchControl& control_;
  const std::int64_t cap_;
  std::atomic<std::int64_t> count_{0};
};

// Room for solutions under the memory limit, shared by the threads of one
// search and taken in blocks so that they seldom meet.
class SolutionBudget {
 public:
  SolutionBudget(std::int64_t bytes, std::size_t bytesPerSolution)
      : left_(std::max<std::int64_t>(bytes, 0) / static_cast<std::int64_t>(std::max<std::size_t>(bytesPerSolution, 1))) {}
  // Up to `wanted` more solutions; 0 when the limit is reached.
  std::int64_t take(std::int64_t wanted) {
    std::int64_t left = left_.load(std::memory_order_relaxed);
    while (left > 0 && !left_.compare_exchange_weak(left, left - std::min(left, wanted))) {
    }
    return std::min(std::max<std::int64_t>(left, 0), wanted);
  }

 private:
  std::atomic<std::int64_t> left_;
};

// One thread's share of a collection of every solution.
class CollectSink : public SolutionSink {
 public:
  CollectSink(SearchControl& control, SolutionBudget& budget) : control_(control), budget_(budget) {}
  bool found(const Engine& engine) override {
    if (room_ == 0 && (room_ = budget_.take(kBlock)) == 0) {
      control_.stop(StopReason::MemoryFull);
      return false;
    }
    --room_;
    std::uint64_t words[PackedWords(kMaxSide)];
    engine.pack(words);
    list.AppendPacked(engine.size(), words);
    return true;
  }
  SolutionList list;

 private:
  static constexpr std::int64_t kBlock = 1024;
  SearchControl& control_;
  SolutionBudget& budget_;
  std::int64_t room_ = 0;
};

// Every solution: the learning search lists boards with few (most hard
// puzzles, whose walks would prove the same dead ends again and again), and
// hands the others to the walks.
void collectSolutions(const Zerone& board, const Engine& root, SearchControl& control, int threads,
                      std::size_t bytesPerSolution, SolutionList& all) {
  std::vector<PackedGrid> few;
  const std::int64_t cap = learn::kMaxLearnedCount;
  learn::Portfolio learners(board.Size, threads);
  if (!learners.fixBoard(board)) return;
  const std::int64_t count = learners.countUpTo(board, cap, control, nullptr, &few);
  const auto bytes = static_cast<std::int64_t>(bytesPerSolution) * count;
  if (control.stopped() || (count < cap && bytes <= SolutionMemoryLimit.load())) {
    for (const PackedGrid& grid : few) all.AppendPacked(board.Size, grid.data());
    return;
  }
  SolutionBudget budget(SolutionMemoryLimit.load(), bytesPerSolution);
  std::vector<std::unique_ptr<CollectSink>> sinks;
  for (int t = 0; t < threads; ++t) sinks.push_back(std::make_unique<CollectSink>(control, budget));
  explore(root, control, threads, [&](int t) -> SolutionSink& { return *sinks[t]; });
  for (auto& sink : sinks) all.Splice(std::move(sink->list));
}

// Meeting in the middle counts mostly empty boards of small sides far
// faster than the counter does; there it races `count` (the solution
// counter, run on this thread), and the first exact count wins: its result, when it
// is the halves'. The halves give up once `count` is done or the time limit
// has passed, so a count that the limit stops is the counter's. They take
// every core: a sparse side-12 board's count takes minutes on one, within
// the build limit only on several. `count` is given the memory its counter
// may take. Racing, the two keep within one budget for the whole process
// (RaceMemoryLimit: 1 GiB, less on a small machine): the halves' limit is
// the budget, as it bounds an estimate of what they file (a sample keeps
// more: 0.8 GiB on the empty side 10), and the counter takes a sixteenth
// (its table peaks at one and a half times that while it grows), enough
// for the sparse boards it wins on.
template <typename Count>
std::optional<SampledCount> raceByHalves(const Zerone& board, int emptyCells, SearchControl& control, bool sample,
                                         Count count) {
  constexpr int kEmptyPercentForHalves = 60;
  if (board.Size > kMaxGridCountSide || emptyCells < board.Size * board.Size * kEmptyPercentForHalves / 100) {
    count(CountMemory::kMaxBytes);
    return std::nullopt;
  }
  const std::size_t budget = gridcount::RaceMemoryLimit();
  std::optional<SampledCount> byHalves;
  std::atomic<bool> counterDone{false};
  compat::jthread halves([&] {
    const auto abandon = [&] {
      return counterDone.load() || control.deadline().passed();
    };
    const GridSampleOptions options{.threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency())),
                                    .memoryLimit = budget};
    byHalves = sample ? CountAndSampleGrids(board, abandon, options) : CountGridsUnlessAbandoned(board, abandon, options);
    if (byHalves) control.stop(StopReason::Enough);
  });
  count(budget / 16);
  counterDone = true;
  halves.join();
  return byHalves;
}

}  // namespace

StopReason collectAll(const Zerone& board, SolutionList& found, SearchControl& control,
                      std::size_t bytesPerSolution) {
  Engine root(board);
  if (root.propagate())
    collectSolutions(board, root, control, threadsForLevel(SchrodingerLevel), bytesPerSolution, found);
  return control.reason();
}

std::optional<PackedGrid> findOne(const Zerone& board, bool smallest, SearchControl& control) {
  Engine root(board);
  if (!root.propagate()) return std::nullopt;
  if (smallest) return learn::findSmallest(board, control);
  learn::Portfolio learners(board.Size, threadsForLevel(SchrodingerLevel));
  if (!learners.fixBoard(board)) return std::nullopt;
  PackedGrid found;
  if (learners.countUpTo(board, 1, control, &found) > 0) return found;
  return std::nullopt;
}

SampledCount countAndSample(const Zerone& board, SearchControl& control) {
  Engine root(board);
  SampledCount result;
  RowDigits rows{};
  bool whole = true;
  if (root.propagate()) {
    // Racing sweeps pays where counts take long; on small boards starting
    // the threads would cost more than counting.
    constexpr int kEmptyCellsToRace = 100;
    const int empty = board.Size * board.Size - root.assigned();
    const int lanes = empty >= kEmptyCellsToRace ? threadsForLevel(SchrodingerLevel) : 1;
    const std::optional<SampledCount> byHalves = raceByHalves(board, empty, control, true, [&](std::size_t memory) {
      result.count = countOnLanes(root, control, lanes, rows, whole, memory);
    });
    if (byHalves) {
      result = *byHalves;
      whole = true;
    }
  }
  if (result.count > 0 && !result.sample) {
    result.sample = New(board.Size);
    for (int row = 0; row < board.Size; ++row)
      for (int column = 0; column < board.Size; ++column)
        result.sample->Board[row][column] = {true, static_cast<std::int8_t>(rows[row] >> column & 1)};
  }
  if (!whole) result.err = NewError("timeout");
  return result;
}

namespace {
thread_local QuestionHook questionAsked = nullptr;
}  // namespace

void SetQuestionHook(QuestionHook hook) { questionAsked = hook; }

std::pair<std::int64_t, StopReason> countSolutions(const Zerone& board, std::int64_t cap, Duration timeout) {
  return Questions().countSolutions(board, cap, timeout);
}

Questions::Questions() = default;
Questions::~Questions() = default;

std::pair<std::int64_t, StopReason> Questions::countSolutions(const Zerone& board, std::int64_t cap, Duration timeout) {
  if (cap <= 0) return {0, StopReason::None};
  if (questionAsked) questionAsked(cap);
  SearchControl control(timeout);
  if (cap <= learn::kMaxLearnedCount) {
    const int lanes = threadsForLevel(SchrodingerLevel);
    if (!learners_ || learners_->side() != board.Size || learners_->lanes() != lanes)
      learners_ = std::make_unique<learn::Portfolio>(board.Size, lanes);
    const std::int64_t count = learners_->countUpTo(board, cap, control);
    return {count, control.reason() == StopReason::Timeout ? StopReason::Timeout : StopReason::None};
  }
  Engine root(board);
  if (!root.propagate()) return {0, StopReason::None};
  CountSink sink(control, cap);
  const std::optional<SampledCount> byHalves =
      raceByHalves(board, board.Size * board.Size - root.assigned(), control, false, [&](std::size_t) {
        explore(root, control, threadsForLevel(SchrodingerLevel), [&](int) -> SolutionSink& { return sink; });
      });
  if (byHalves) return {static_cast<std::int64_t>(std::min<Uint128>(byHalves->count, static_cast<Uint128>(cap))), StopReason::None};
  return {sink.count(), control.reason() == StopReason::Timeout ? StopReason::Timeout : StopReason::None};
}

}  // namespace zerone::engine
