// Depth-first walks over the engine's search tree, alone or on several
// threads that hand each other unexplored branches. Internal to the library.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "zerone/duration.h"
#include "zerone/engine/engine.h"
#include "zerone/base/deadline.h"

namespace zerone::engine {

// Why a search ended before its tree was exhausted.
enum class StopReason : int { None, Enough, Timeout, MemoryFull };

// What every walker of one search shares: the time limit and the stop signal.
class SearchControl {
 public:
  explicit SearchControl(Duration timeout) : deadline_(Deadline::Starting(timeout)) {}
  explicit SearchControl(Deadline deadline) : deadline_(deadline) {}

  // Guesses made by the walkers so far, for measurements.
  std::uint64_t nodes() const { return nodes_.load(std::memory_order_relaxed); }
  void addNodes(std::uint64_t nodes) { nodes_.fetch_add(nodes, std::memory_order_relaxed); }

  const Deadline& deadline() const { return deadline_; }

  bool stopped() const { return reason_.load(std::memory_order_relaxed) != StopReason::None; }
  StopReason reason() const { return reason_.load(std::memory_order_acquire); }
  // Ends every walker of the search; true for the first caller only.
  bool stop(StopReason reason);

  // Called where a value guessed at decision level `level` (counted after the
  // guess) turned out wrong: reads the clock where FailureReadsClock says.
  bool timedOut(int level);

  // Whether the time limit has passed, reading the clock; the first to see
  // it stops the search and logs it as worker `worker`.
  bool expired(int worker);

 private:
  Deadline deadline_;
  std::atomic<StopReason> reason_{StopReason::None};
  std::atomic<std::uint64_t> nodes_{0};
};

// The rule for loops that can run long whatever their depth (the learning
// search's conflicts, probes and questions): the clock is read once every
// kWorkPerClockRead units of work, so that no loop runs far past its limit,
// while a search that is over in a few milliseconds never reads it. Each
// searcher keeps its own.
class WorkClock {
 public:
  static constexpr std::uint64_t kWorkPerClockRead = 1024;
  // Work that propagates the whole board once (a probe) counts as one unit
  // for every kCellsPerUnit cells, at least one, so that probing reads the
  // clock every few milliseconds at any side (every 114 probes at side 64).
  static constexpr int kCellsPerUnit = 512;
  static constexpr std::uint64_t boardPassUnits(int cells) {
    return 1 + static_cast<std::uint64_t>(cells / kCellsPerUnit);
  }

  // Counts units of work; true when the search is to stop: stopped
  // already, or, when the clock is due, out of time.
  bool spend(SearchControl& control, std::uint64_t units = 1) {
    work_ += units;
    if (work_ < kWorkPerClockRead) return control.stopped();
    work_ = 0;
    return control.expired(0) || control.stopped();
  }

 private:
  std::uint64_t work_ = 0;
};

// Receives the complete grids that a walker reaches.
class SolutionSink {
 public:
  virtual ~SolutionSink() = default;
  // False ends the walk; the sink then stops the search through its control.
  virtual bool found(const Engine& engine) = 0;
};

// Recent contradictions and solutions of a search, halved now and then so
// that they tell of the part of the tree it is in: probing (lookahead.h)
// pays where a search mostly fails, and costs more than it saves where it
// mostly finds solutions.
class RecentEvents {
 public:
  void failed() { note(failures_); }
  void solved() { note(solutions_); }
  bool probing() const { return solutions_ * 4 < failures_ + 64; }

 private:
  void note(std::uint32_t& events) {
    ++events;
    if (failures_ + solutions_ > 4096) {
      failures_ /= 2;
      solutions_ /= 2;
    }
  }
  std::uint32_t failures_ = 0, solutions_ = 0;
};

struct Decision {
  std::uint16_t cell;
  std::uint8_t digit;
};
using Path = std::vector<Decision>;

class WorkPool;

// One thread's depth-first walk. While contradictions outnumber solutions,
// each node is probed first (lookahead.h) and the best cell is guessed;
// elsewhere a cell of the line with the fewest empty cells (branchCell).
class Walker {
 public:
  Walker(Engine& engine, SearchControl& control, SolutionSink& sink, WorkPool* pool)
      : engine_(engine), control_(control), sink_(sink), pool_(pool) {}

  // Replays the path from the engine's current state, then explores every
  // branch below it, unless the search is stopped. The engine must be
  // propagated; it is left at the level it had.
  void run(const Path& path);

 private:
  struct Frame {
    std::uint16_t cell;
    std::uint8_t digit;
    bool open;  // the other digit is still to be tried here
  };

  bool guess(int cell, int digit, bool open);
  bool failed();
  bool nextBranch();
  void shareWork();
  int depth() const { return base_ + static_cast<int>(frames_.size()); }

  Engine& engine_;
  SearchControl& control_;
  SolutionSink& sink_;
  WorkPool* pool_;
  int base_ = 0;               // the engine's level when the walk began; the walk works one above
  WorkClock clock_;             // reads the time limit during lookahead
  std::vector<Frame> frames_;  // one per decision above base_
  std::uint64_t nodes_ = 0;    // guesses of this walk
  RecentEvents events_;
};

// Walks the whole tree below root (propagated) on up to `threads` threads.
// Each thread works on its own copy of root and reports to sinkFor(thread),
// thread 0 being the caller's. Threads beyond the caller's start only once
// the walk has proved long, and every one has ended when this returns.
void explore(const Engine& root, SearchControl& control, int threads,
             const std::function<SolutionSink&(int thread)>& sinkFor);

// Threads for a search at the given Schrödinger level: 2 to the level, at
// most one per processor and kMaxThreads.
int threadsForLevel(int schrodingerLevel);

constexpr int kMaxThreads = 64;

}  // namespace zerone::engine
