#include "zerone/engine/depth_first_walk.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "zerone/engine/lookahead.h"
#include "zerone/log.h"
#include "zerone/settings.h"
#include "zerone/base/deadline.h"

namespace zerone::engine {

// Walkers share work through one pool: a thread that runs out of work waits
// in it, and busy walkers, seeing that, hand it the shallowest branch they
// have not entered yet (the largest piece they can give).
class WorkPool {
 public:
  WorkPool(SearchControl& control, int helpers, std::function<void(int thread)> helperMain)
      : control_(control), helpers_(helpers), helperMain_(std::move(helperMain)) {}

  ~WorkPool() {
    for (std::thread& thread : threads_) thread.join();
  }

  // Starts the helper threads, once; the walk has proved long enough to share.
  void startHelpers() {
    if (started_.load(std::memory_order_relaxed) || started_.exchange(true)) return;
    for (int t = 1; t <= helpers_; ++t) {
      try {
        threads_.emplace_back(helperMain_, t);
      } catch (const std::system_error&) {
        break;  // no more threads to be had: the others share the work
      }
    }
  }

  // Waits for a branch to explore; false once the search is over.
  bool take(Path& path) {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (control_.stopped() || (tasks_.empty() && busy_ == 0)) {
        ready_.notify_all();
        return false;
      }
      if (!tasks_.empty()) {
        path = std::move(tasks_.back());
        tasks_.pop_back();
        ++busy_;
        updateHunger();
        return true;
      }
      ++waiting_;
      updateHunger();
      ready_.wait(lock);
      --waiting_;
      updateHunger();
    }
  }

  // The branch that take gave is explored.
  void done() {
    std::lock_guard lock(mutex_);
    if (--busy_ == 0 && tasks_.empty()) ready_.notify_all();
  }

  void give(Path path) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(path));
    updateHunger();
    ready_.notify_one();
  }

  // Some thread waits for work and none is queued.
  bool hungry() const { return hungry_.load(std::memory_order_relaxed); }

  // Lets waiting threads see that the search was stopped.
  void wake() {
    std::lock_guard lock(mutex_);
    ready_.notify_all();
  }

 private:
  void updateHunger() { hungry_.store(waiting_ > 0 && tasks_.empty(), std::memory_order_relaxed); }

  SearchControl& control_;
  const int helpers_;
  std::function<void(int)> helperMain_;
  std::vector<std::thread> threads_;
  std::atomic<bool> started_{false};
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<Path> tasks_;  // branches waiting for a thread
  int busy_ = 0;             // branches being explored
  int waiting_ = 0;          // threads waiting for one
  std::atomic<bool> hungry_{false};
};

namespace {

// A walk that has run this many nodes starts the helper threads: shorter
// ones are over before threads would pay for themselves.
constexpr std::uint64_t kNodesBeforeHelpers = 512;

}  // namespace

bool SearchControl::stop(StopReason reason) {
  StopReason none = StopReason::None;
  return reason_.compare_exchange_strong(none, reason, std::memory_order_acq_rel);
}

bool SearchControl::timedOut(int level) {
  const int worker = level - 1;
  return FailureReadsClock(worker) && expired(worker);
}

bool SearchControl::expired(int worker) {
  if (!deadline_.passed()) return false;
  if (stop(StopReason::Timeout) && Verbosity > 0) Logf("{%d} Timeout, giving up", worker);
  return true;
}

bool Walker::guess(int cell, int digit, bool open) {
  ++nodes_;
  frames_.push_back({static_cast<std::uint16_t>(cell), static_cast<std::uint8_t>(digit), open});
  engine_.decide(cell, digit);
  return engine_.propagate() || failed();
}

// The guess of the deepest frame turned out wrong: the clock may be read.
bool Walker::failed() {
  events_.failed();
  control_.timedOut(depth());
  return false;
}

bool Walker::nextBranch() {
  while (!frames_.empty() && !control_.stopped()) {
    const Frame frame = frames_.back();
    frames_.pop_back();
    engine_.backtrack(base_ + 1 + static_cast<int>(frames_.size()));
    if (frame.open && guess(frame.cell, frame.digit ^ 1, false)) return true;
  }
  return false;
}

void Walker::shareWork() {
  if (nodes_ >= kNodesBeforeHelpers) pool_->startHelpers();
  if (!pool_->hungry()) return;
  const auto open = std::find_if(frames_.begin(), frames_.end(), [](const Frame& f) { return f.open; });
  if (open == frames_.end()) return;
  Path path;
  path.reserve(static_cast<std::size_t>(open - frames_.begin()) + 1);
  for (auto frame = frames_.begin(); frame != open; ++frame) path.push_back({frame->cell, frame->digit});
  path.push_back({open->cell, static_cast<std::uint8_t>(open->digit ^ 1)});
  open->open = false;
  pool_->give(std::move(path));
}

void Walker::run(const Path& path) {
  base_ = engine_.decisionLevel();
  engine_.openLevel();  // what the walk assigns at its root goes with it
  frames_.clear();
  nodes_ = 0;
  bool going = true;
  for (const Decision& decision : path)
    if (!(going = guess(decision.cell, decision.digit, false))) break;
  if (!going) going = nextBranch();
  while (going && !control_.stopped()) {
    int cell = -1;
    if (!engine_.complete() && events_.probing()) {
      const LookaheadResult result = lookahead(engine_, ~std::uint64_t{0}, &clock_, &control_);
      if (!result.consistent) {
        going = failed() || nextBranch();
        continue;
      }
      cell = result.branchCell;
    }
    if (engine_.complete()) {
      events_.solved();
      if (!sink_.found(engine_)) break;
      going = nextBranch();
      continue;
    }
    if (pool_) shareWork();
    if (cell < 0) cell = engine_.branchCell();
    going = guess(cell, 0, true) || nextBranch();
  }
  engine_.backtrack(base_);
  control_.addNodes(nodes_);
  if (pool_ && control_.stopped()) pool_->wake();
}

void explore(const Engine& root, SearchControl& control, int threads,
             const std::function<SolutionSink&(int thread)>& sinkFor) {
  if (threads <= 1) {
    Engine engine = root;
    Walker(engine, control, sinkFor(0), nullptr).run({});
    return;
  }
  std::function<void(int)> work;
  WorkPool pool(control, threads - 1, [&work](int thread) { work(thread); });
  work = [&](int thread) {
    Engine engine = root;
    Walker walker(engine, control, sinkFor(thread), &pool);
    Path path;
    while (pool.take(path)) {
      walker.run(path);
      pool.done();
    }
  };
  pool.give({});
  work(0);
}  // the pool joins its helpers here

int threadsForLevel(int schrodingerLevel) {
  if (schrodingerLevel <= 0) return 1;
  // More walkers than processors would only take turns.
  const int processors = std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
  return std::min({processors, kMaxThreads, schrodingerLevel >= 6 ? kMaxThreads : 1 << schrodingerLevel});
}

}  // namespace zerone::engine
