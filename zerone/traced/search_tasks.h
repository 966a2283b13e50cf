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

#include <atomic>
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

// Tells a branch that nobody will take its report any more: the worker that
// started it on a thread has ended early. A branch's workers stop at their
// next step once this token, or that of any branch around it, is cancelled.
class CancelToken {
 public:
  explicit CancelToken(std::shared_ptr<const CancelToken> outer) : outer_(std::move(outer)) {}
  void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool cancelled() const {
    for (const CancelToken* token = this; token; token = token->outer_.get())
      if (token->cancelled_.load(std::memory_order_relaxed)) return true;
    return false;
  }

 private:
  std::atomic<bool> cancelled_{false};
  std::shared_ptr<const CancelToken> outer_;  // the branch this one runs in; null at the top
};

using Token = std::shared_ptr<const CancelToken>;

// A child worker: runs the child's search under the given token and returns its report.
using ChildTask = std::function<Error(const Token&)>;

// The two report channels of one worker, 0 and 1: the child that tries value
// v reports on channel v, exactly once.
class ReportChannels {
 public:
  // token: the worker's own, which children run on its thread share.
  explicit ReportChannels(Token token) : token_(std::move(token)) {}
  // Cancels the children on threads whose reports were not taken.
  ~ReportChannels();
  ReportChannels(const ReportChannels&) = delete;
  ReportChannels& operator=(const ReportChannels&) = delete;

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

  Token token_;
  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  std::shared_ptr<CancelToken> threadTokens_[2];  // of children on threads whose reports are not taken yet
  ChildTask deferred_[2];                         // to be run here when its report is wanted
};

// Runs a child on the current thread, or on a fresh one past kLevelsPerThread
// nested calls.
Error RunNested(const ChildTask& task, const Token& token);

}  // namespace zerone
