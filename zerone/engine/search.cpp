// The traced search's outcomes, reached by the engine's walks.
//
// The traced search deduces in the caller's board first (its level 0), and
// its outcome follows from which solutions exist:
// - all solutions: every one, "dead end" when there is none;
// - one solution at Schrödinger level 1 or more: any one, or "dead end";
// - one solution at level 0: the smallest in reading order, since deduction
//   loses none and 0 is tried before 1 on the first empty cell. Without a
//   solution, level 0 puts 1 in its first empty cell after every failed 0
//   and deduces again, until deduction finds a broken rule: that is the error.
// Deduction breaking a rule at level 0 ends each of them with its error.
#include "zerone/engine/search.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "zerone/engine/solution_count/counter.h"
#include "zerone/engine/engine.h"
#include "zerone/engine/learn/portfolio.h"
#include "zerone/engine/learn/queries.h"
#include "zerone/engine/walk.h"
#include "zerone/gridcount/grid_draw.h"
#include "zerone/log.h"
#include "zerone/base/random.h"
#include "zerone/settings.h"

namespace zerone::engine {
namespace {

using Grid = std::vector<std::uint64_t>;  // a packed grid

Grid packed(const Engine& engine) {
  Grid grid(packedWords(engine.size()));
  engine.pack(grid.data());
  return grid;
}

bool bitAt(const Grid& grid, int cell) { return grid[cell / 64] >> (cell % 64) & 1; }

Zerone boardOf(const Grid& grid, int size) {
  SolutionList one;
  one.AppendPacked(size, grid.data());
  return one.Board(0);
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
  std::optional<Grid> first;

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
    std::uint64_t words[packedWords(kMaxSide)];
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
  std::vector<Grid> few;
  const std::int64_t cap = learn::kMaxLearnedCount;
  learn::Portfolio learners(board.Size, threads);
  const std::int64_t count = learners.countUpTo(board, cap, control, nullptr, &few);
  const auto bytes = static_cast<std::int64_t>(bytesPerSolution) * count;
  if (control.stopped() || (count < cap && bytes <= SolutionMemoryLimit.load())) {
    for (const Grid& grid : few) all.AppendPacked(board.Size, grid.data());
    return;
  }
  SolutionBudget budget(SolutionMemoryLimit.load(), bytesPerSolution);
  std::vector<std::unique_ptr<CollectSink>> sinks;
  for (int t = 0; t < threads; ++t) sinks.push_back(std::make_unique<CollectSink>(control, budget));
  explore(root, control, threads, [&](int t) -> SolutionSink& { return *sinks[t]; });
  for (auto& sink : sinks) all.Splice(std::move(sink->list));
}

// Meeting in the middle counts mostly empty boards of small sides far
// faster than the counter does; there it races `count` (today's counter,
// run on this thread), and the first exact count wins: its result, when it
// is the halves'. The halves give up once `count` is done or the time limit
// has passed, so a count that the limit stops is the counter's. They take
// every core: a sparse side-12 board's count takes minutes on one, within
// the build limit only on several.
template <typename Count>
std::optional<GridDraw> raceByHalves(const Zerone& board, int emptyCells, SearchControl& control, bool draw,
                                     Count count) {
  constexpr int kEmptyPercentForHalves = 60;
  if (board.Size > kMaxGridCountSide || emptyCells < board.Size * board.Size * kEmptyPercentForHalves / 100) {
    count();
    return std::nullopt;
  }
  std::optional<GridDraw> byHalves;
  std::atomic<bool> counterDone{false};
  std::jthread halves([&] {
    const auto abandon = [&] {
      return counterDone.load() ||
             (control.timeout() > 0 && WallClockNanos() - control.startTime() >= control.timeout());
    };
    const GridDrawOptions options{.threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()))};
    byHalves = draw ? CountAndDrawGrids(board, abandon, options) : CountGridsUnlessAbandoned(board, abandon, options);
    if (byHalves) control.stop(StopReason::Enough);
  });
  count();
  counterDone = true;
  halves.join();
  return byHalves;
}

std::string byteSize(std::int64_t bytes) {
  const char* units[] = {"B", "KiB", "MiB", "GiB", "TiB"};
  double value = static_cast<double>(bytes);
  int unit = 0;
  for (; value >= 1024 && unit < 4; ++unit) value /= 1024;
  return Sprintf("%.1f %s", value, units[unit]);
}

// The first empty cell of the board in reading order; -1 when there is none.
int firstEmptyCell(const Zerone& board) {
  const Cell* cells = board.Board.data();
  for (int k = 0, n = board.Size * board.Size; k < n; ++k)
    if (!cells[k].Defined) return k;
  return -1;
}

// Level 0 of the traced search without Schrödinger split, after its first
// deduction: while the first empty cell cannot hold 0 in the solution (or
// there is none), it holds 1 and deduction runs again.
std::pair<std::optional<Zerone>, Error> replayFirstLevel(Zerone board, const std::optional<Grid>& solution) {
  Cell* cells = board.Board.data();
  for (;;) {
    const int cell = firstEmptyCell(board);
    if (solution && !bitAt(*solution, cell)) return {boardOf(*solution, board.Size), nullptr};
    cells[cell] = {true, 1};
    auto [complete, err] = board.TrySolveTrivial();
    if (err) return {std::nullopt, err};
    if (complete) return {board, nullptr};
  }
}

}  // namespace

std::pair<std::optional<Zerone>, Error> search(Zerone board, SolutionList* all, Duration timeout,
                                               std::size_t bytesPerSolution) {
  SearchControl control(timeout);
  auto [complete, err] = board.TrySolveTrivial();
  if (err) return {std::nullopt, err};
  if (complete) {
    if (all) all->Append(board);
    return {board, nullptr};
  }

  Engine root(board);
  const bool solvable = root.propagate();
  const int threads = threadsForLevel(SchrodingerLevel);

  if (all) {
    SolutionList found;
    if (solvable) collectSolutions(board, root, control, threads, bytesPerSolution, found);
    const std::size_t count = found.size();
    // The first level's guess keeps the digit that every solution holds there.
    const int guessed = firstEmptyCell(board);
    if (control.reason() == StopReason::None) {
      bool seen[2] = {count == 0, false};
      for (std::size_t i = 0; i < count && !(seen[0] && seen[1]); ++i) seen[found.Digit(i, guessed)] = true;
      if (seen[0] != seen[1]) board.Board.data()[guessed] = {true, static_cast<std::int8_t>(seen[1])};
    }
    all->Splice(std::move(found));
    const StopReason reason = control.reason();
    if (reason == StopReason::MemoryFull)
      Logf("The list of solutions is incomplete: it holds %zu solutions, as many as the memory limit of %s allows.",
           count, byteSize(SolutionMemoryLimit.load()).c_str());
    if (count == 0) return {std::nullopt, NewError(reason == StopReason::Timeout ? "timeout" : "dead end")};
    Zerone last = all->Board(all->size() - 1);
    if (reason == StopReason::Timeout) return {last, NewError("timeout")};
    if (reason == StopReason::MemoryFull) return {last, NewError("solution memory limit reached")};
    return {last, nullptr};
  }

  const bool anyWillDo = SchrodingerLevel > 0;
  std::optional<Grid> solution;
  if (solvable && anyWillDo) {
    learn::Portfolio learners(board.Size, threads);
    Grid found;
    if (learners.countUpTo(board, 1, control, &found) > 0) solution = std::move(found);
  } else if (solvable) {
    solution = learn::findSmallest(board, control);
  }
  if (control.reason() == StopReason::Timeout) return {std::nullopt, NewError("timeout")};
  if (anyWillDo) {
    if (!solution) return {std::nullopt, NewError("dead end")};
    return {boardOf(*solution, board.Size), nullptr};
  }
  return replayFirstLevel(board, solution);
}

SolutionPick countAndPick(Zerone board, Duration timeout) {
  SearchControl control(timeout);
  auto [complete, err] = board.TrySolveTrivial();
  if (err) return {0, std::nullopt, err};
  if (complete) return {1, board, nullptr};
  Engine root(board);
  SolutionPick result;
  RowDigits rows{};
  bool counted = true;
  if (root.propagate()) {
    // Racing sweeps pays where counts take long; on small boards starting
    // the threads would cost more than counting.
    constexpr int kEmptyCellsToRace = 100;
    const int empty = board.Size * board.Size - root.assigned();
    const int lanes = empty >= kEmptyCellsToRace ? threadsForLevel(SchrodingerLevel) : 1;
    const std::optional<GridDraw> byHalves = raceByHalves(board, empty, control, true, [&] {
      result.count = countOnLanes(root, control, lanes, rows, counted);
    });
    if (byHalves) {
      result.count = byHalves->count;
      result.pick = byHalves->grid;
      counted = true;
    }
  }
  if (result.count > 0 && !result.pick) {
    result.pick = New(board.Size);
    for (int row = 0; row < board.Size; ++row)
      for (int column = 0; column < board.Size; ++column)
        result.pick->Board[row][column] = {true, static_cast<std::int8_t>(rows[row] >> column & 1)};
  }
  if (!counted) result.err = NewError("timeout");
  else if (result.count == 0) result.err = NewError("dead end");
  return result;
}

CountQuestions& countQuestionsAsked() {
  thread_local CountQuestions asked;
  return asked;
}

std::pair<std::int64_t, Error> countSolutions(const Zerone& board, std::int64_t cap, Duration timeout) {
  return Questions().countSolutions(board, cap, timeout);
}

Questions::Questions() = default;
Questions::~Questions() = default;

std::pair<std::int64_t, Error> Questions::countSolutions(const Zerone& board, std::int64_t cap, Duration timeout) {
  if (cap <= 0) return {0, nullptr};
  ++(cap == 1 ? countQuestionsAsked().existence : countQuestionsAsked().counts);
  SearchControl control(timeout);
  if (cap <= learn::kMaxLearnedCount) {
    const int lanes = threadsForLevel(SchrodingerLevel);
    if (!learners_ || learners_->side() != board.Size || learners_->lanes() != lanes)
      learners_ = std::make_unique<learn::Portfolio>(board.Size, lanes);
    const std::int64_t count = learners_->countUpTo(board, cap, control);
    return {count, control.reason() == StopReason::Timeout ? NewError("timeout") : nullptr};
  }
  Engine root(board);
  if (!root.propagate()) return {0, nullptr};
  CountSink sink(control, cap);
  const std::optional<GridDraw> byHalves =
      raceByHalves(board, board.Size * board.Size - root.assigned(), control, false, [&] {
        explore(root, control, threadsForLevel(SchrodingerLevel), [&](int) -> SolutionSink& { return sink; });
      });
  if (byHalves) return {static_cast<std::int64_t>(std::min<Uint128>(byHalves->count, static_cast<Uint128>(cap))), nullptr};
  if (control.reason() == StopReason::Timeout) return {sink.count(), NewError("timeout")};
  return {sink.count(), nullptr};
}

}  // namespace zerone::engine
