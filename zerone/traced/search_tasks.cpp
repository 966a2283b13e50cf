/*
 * Runs child searches either on detached threads, which post to a shared mailbox, or on the thread
 * that asks for the report. A worker calls start for its children and then next once per report it
 * wants; destroying the channels cancels thread children not yet taken.
 */
#include "zerone/traced/search_tasks.h"

#include <atomic>
#include <system_error>
#include <thread>

namespace zerone {
namespace {

std::atomic<int> parallelChildren{0};
thread_local int nestedLevels = 0;

bool reserveParallelChild() {
  int running = parallelChildren.load();
  while (running < kMaxParallelChildren)
    if (parallelChildren.compare_exchange_weak(running, running + 1)) return true;
  return false;
}

}  // namespace

Error RunNested(const ChildTask& task, const Token& token) {
  if (nestedLevels < kLevelsPerThread) {
    ++nestedLevels;
    Error report = task(token);
    --nestedLevels;
    return report;
  }
  Error report;
  // The new thread's own nestedLevels starts at 0. Joining at once keeps the captured references
  // valid.
  std::thread([&] { report = task(token); }).join();  // a fresh stack for the rest of the chain
  return report;
}

ReportChannels::~ReportChannels() {
  for (auto& token : threadTokens_)
    if (token) token->cancel();
}

void ReportChannels::start(int v, ChildTask task, bool parallel, const std::shared_ptr<const void>& keepAlive) {
  if (parallel && reserveParallelChild()) {
    try {
      auto token = std::make_shared<CancelToken>(token_);
      std::thread([mailbox = mailbox_, v, task = std::move(task), keepAlive, token] {
        Error report = task(token);
        // Released before the report is posted, so whoever receives the report finds the slot
        // free.
        parallelChildren.fetch_sub(1);
        std::lock_guard lock(mailbox->mutex);
        mailbox->report[v] = std::move(report);
        mailbox->ready.notify_all();
      }).detach();
      threadTokens_[v] = std::move(token);
      return;
    } catch (const std::system_error&) {
      parallelChildren.fetch_sub(1);  // no thread to be had: run it here instead
    }
  }
  deferred_[v] = std::move(task);
}

std::pair<int, Error> ReportChannels::next() {
  std::unique_lock lock(mailbox_->mutex);
  for (;;) {
    for (int v : {0, 1}) {
      if (threadTokens_[v] && mailbox_->report[v]) {
        threadTokens_[v] = nullptr;
        return {v, std::move(*mailbox_->report[v])};
      }
    }
    // Deferred children wait until no thread report is ready; channel 0 goes first.
    for (int v : {0, 1}) {
      if (deferred_[v]) {
        ChildTask task = std::move(deferred_[v]);
        deferred_[v] = nullptr;
        // Unlocked so that a child thread can post its report while this one runs.
        lock.unlock();
        return {v, RunNested(task, token_)};
      }
    }
    // With no child outstanding this would wait forever.
    mailbox_->ready.wait(lock);
  }
}

}  // namespace zerone
