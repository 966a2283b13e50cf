// How the search's workers map onto threads. Internal to the library.
//
// A worker that tries one value at a time waits on its single child, so the
// child runs on the worker's own thread, as a call. Workers that try both
// values at once start their children on threads of their own, as long as the
// process-wide budget allows; beyond it a child runs on the waiting worker's
// thread when its report is wanted. Chains of nested guesses move to a fresh
// thread every kLevelsPerThread levels, so no stack overflows however deep
// the chain.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "zerone/error.h"

namespace zerone {

// Child searches that run at once, process-wide, whatever the Schrödinger level.
constexpr int kMaxParallelChildren = 64;

// Nested guesses run on one thread before the chain moves to a new thread.
constexpr int kLevelsPerThread = 256;

// A child worker: runs the child's search and returns its report.
using ChildTask = std::function<Error()>;

// The two report channels of one worker, 0 and 1: the child that tries value
// v reports on channel v, exactly once.
class ReportChannels {
 public:
  // Starts the child for value v: on a thread of its own when parallel and the
  // budget allows, otherwise when its report is wanted, on the caller's thread.
  // A thread holds keepAlive (what the task refers to) until the task ends.
  void start(int v, ChildTask task, bool parallel, const std::shared_ptr<const void>& keepAlive);

  // Waits for the next report, from whichever child offers one first.
  // Returns the channel and the report.
  std::pair<int, Error> next();

 private:
  // Shared with the child threads, which may outlive this worker.
  struct Mailbox {
    std::mutex mutex;
    std::condition_variable ready;
    std::optional<Error> report[2];
  };

  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  bool onThread_[2] = {false, false};  // started on a thread, report not taken yet
  ChildTask deferred_[2];              // to be run here when its report is wanted
};

// Runs a child on the current thread, or on a fresh one past kLevelsPerThread
// nested calls.
Error RunNested(const ChildTask& task);

}  // namespace zerone
