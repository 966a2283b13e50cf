// The traced search: deduction at every level, then a guess on the first
// empty cell, each value tried in a child search on a clone. Workers below
// the Schrödinger level try both values at once; deeper ones one after the
// other. Every step can be logged; the engine gives the same outcomes faster.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

#include "zerone/base/deadline.h"
#include "zerone/log.h"
#include "zerone/position.h"
#include "zerone/settings.h"
#include "zerone/traced/search_tasks.h"
#include "zerone/traced/traced_search.h"

namespace zerone {
namespace {

// A complete grid packed one bit per cell, row after row: for complete grids
// as exact a key as the string form, and an eighth of its size, so that a
// collection of millions of solutions costs little more than the grids.
std::string packGrid(const Zerone& board) {
  const size_t cells = static_cast<size_t>(board.Size) * board.Size;
  std::string key((cells + 7) / 8, '\0');
  const Cell* cell = board.Board.data();
  for (size_t k = 0; k < cells; ++k)
    if (cell[k].Value) key[k / 8] = static_cast<char>(key[k / 8] | 1 << (k % 8));
  return key;
}

// Part of the collection of every solution, with a lock of its own: parallel
// workers that store millions of solutions would otherwise queue on one lock.
struct alignas(64) SolutionShard {
  std::mutex mutex;
  std::unordered_set<std::string> keys;  // packed grids: a grid reached twice is held once
};

constexpr size_t kSolutionShards = 16;

// State shared by every worker of one call; it lives as long as the last of
// them, which may be after the call has returned.
struct SearchState : std::enable_shared_from_this<SearchState> {
  alignas(64) std::mutex solutionsMux;                 // guards singleSolution
  std::optional<Zerone> singleSolution;                // the solution stored last, when one is wanted
  std::array<SolutionShard, kSolutionShards> solutionMap;  // every solution, when all are wanted
  alignas(64) bool globalSearch = false;               // all solutions wanted
  Deadline deadline;

  void store(const Zerone& board) {
    if (!globalSearch) {
      std::lock_guard lock(solutionsMux);
      singleSolution = board;
      return;
    }
    std::string key = packGrid(board);
    SolutionShard& shard = solutionMap[std::hash<std::string>{}(key) % kSolutionShards];
    std::lock_guard lock(shard.mutex);
    shard.keys.insert(std::move(key));
  }
};

std::optional<Position> firstEmpty(const Zerone& board) {
  for (int i = 0; i < board.Size; ++i)
    for (int j = 0; j < board.Size; ++j)
      if (!board.Board[i][j].Defined) return Position{i, j};
  return std::nullopt;
}

Error recurseSolve(SearchState* state, int level, Zerone board, const Token& token);

// Children share the state by plain pointer: a reference count touched for
// every node by every thread would make the threads wait on each other. A
// child on a thread of its own keeps the state alive (ReportChannels::start).
ChildTask childSearch(SearchState* state, int level, Zerone board) {
  return [state, level, board](const Token& token) { return recurseSolve(state, level, board, token); };
}

Error finalValidation(SearchState& state, Zerone& board) {
  auto [complete, err] = board.Validate();
  if (err) {
    if (Verbosity > 1) Logf("The zerone looks wrong -  %s", err->Error().c_str());
    return Wrap(err, "the zerone looks wrong");
  }
  if (complete) {
    if (Verbosity > 1) Log("The zerone is correct and complete");
    state.store(board);
  }
  return nullptr;
}

// One worker: reports (returns) null when a solution was stored by it or
// below it, otherwise the reason for failure.
Error recurseSolve(SearchState* state, int level, Zerone board, const Token& token) {
  const bool schrodinger = level < SchrodingerLevel;
  const int awaited = schrodinger ? 2 : 1;  // reports taken per turn
  const bool global = state->globalSearch;
  ReportChannels channels(token);

  for (;;) {
    // Nobody takes this branch's report any more: what it would report is dropped.
    if (token && token->cancelled()) return NewError("abandoned");
    auto [complete, err] = board.TrySolveTrivial();
    if (err) return err;
    if (complete) {
      if (Verbosity > 1) Logf("{%d} The zerone is correct and complete.", level);
      state->store(board);
      return nullptr;
    }
    if (Verbosity > 2) Logf("{%d} Trivial resolution did not complete.", level);

    const std::optional<Position> guess = firstEmpty(board);
    if (!guess) return finalValidation(*state, board);
    const auto [row, column] = *guess;
    if (Verbosity > 2) Logf("{%d} GUESS - Trying values for [%d,%d]", level, row, column);
    int failed = 0;
    bool failure = false;

    for (int turn = 0; turn < 2; ++turn) {
      for (int v : {0, 1}) {
        if (!schrodinger && v != turn) continue;
        Zerone child = board.Clone();
        child.Board[row][column] = {true, static_cast<std::int8_t>(v)};
        channels.start(v, childSearch(state, level + 1, child), schrodinger,
                       schrodinger ? state->shared_from_this() : nullptr);
      }
      for (int k = 0; k < awaited; ++k) {
        if (schrodinger && Verbosity > 1)
          Logf("{%d} Schrodinger waiting for result #%d for cell [%d,%d]", level, k, row, column);
        auto [v, report] = channels.next();
        if (schrodinger && Verbosity > 1)
          Logf("{%d} Schrodinger result #%d/2 for cell [%d,%d]=%d - err=%s", level, k + 1, row, column, v,
               ErrorText(report).c_str());

        // An outstanding child is left to finish on its own: its report is dropped.
        if (!report) {
          if (global) continue;
          return nullptr;
        }
        if (FailureReadsClock(level) && state->deadline.passed() &&
            !IsTimeout(report)) {
          if (Verbosity > 0) Logf("{%d} Timeout, giving up", level);
          return NewError("timeout");
        }
        if (IsTimeout(report)) {
          if (Verbosity > 1) Logf("{%d} Timeout propagation", level);
          return report;
        }
        ++failed;
        if (Verbosity > 2) {
          Logf("{%d} Bad outcome (%s)", level, report->Error().c_str());
          Logf("{%d} GUESS was wrong - Setting [%d,%d] to %d", level, row, column, 1 - v);
        }
        board.Board[row][column] = {true, static_cast<std::int8_t>(1 - v)};
        failure = true;
      }
      if ((failure && !global) || schrodinger) break;
    }
    if (Verbosity > 2) Logf("{%d} End of cycle.\n\n", level);

    if (failed == 2) return NewError("dead end");
    if (schrodinger || global || failed == 0) return finalValidation(*state, board);
    // Value 0 failed and the cell holds 1: deduce and guess again on this level.
    if (Verbosity > 2) {
      board.DumpBoard();
      std::fputs("\n", stdout);
    }
  }
}

}  // namespace

std::pair<std::optional<Zerone>, Error> TracedSearch(Zerone board, SolutionList* all, Duration timeout) {
  auto state = std::make_shared<SearchState>();
  state->globalSearch = all != nullptr;
  state->deadline = Deadline::Starting(timeout);

  const Error err = RunNested(childSearch(state.get(), 0, board), nullptr);

  std::optional<Zerone> single;
  {
    std::lock_guard lock(state->solutionsMux);
    single = state->singleSolution;
  }
  if (all) {
    const std::size_t wordsPerGrid = SolutionList::BytesPerGrid(board.Size) / sizeof(std::uint64_t);
    std::vector<std::uint64_t> words(wordsPerGrid);
    for (SolutionShard& shard : state->solutionMap) {
      std::lock_guard lock(shard.mutex);
      // Emptied as it goes, so that a large collection is not held twice.
      while (!shard.keys.empty()) {
        const std::string key = std::move(shard.keys.extract(shard.keys.begin()).value());
        std::fill(words.begin(), words.end(), 0);
        for (std::size_t b = 0; b < key.size(); ++b)
          words[b / 8] |= std::uint64_t{static_cast<unsigned char>(key[b])} << (b % 8 * 8);
        all->AppendPacked(board.Size, words.data());
      }
    }
    // Collecting every solution, any one of those found stands for the last stored.
    if (!all->empty()) single = all->Board(all->size() - 1);
  }
  return {single, err};
}

}  // namespace zerone
