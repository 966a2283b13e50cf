// Stopping a search from outside, for front ends that let a person
// interrupt the work (Ctrl-C in Python): while a CancelScope lives on a
// thread, every search that thread starts (TrySolveRecurse,
// CollectSolutions, CountSolutions, HasSolution and the searches of
// ReduceBoard) ends as at its time limit, with the error "timeout", soon
// after the flag is set. The search reads the flag where it reads its
// clock, on any of its threads.
#pragma once

#include <atomic>

namespace zerone {

class CancelScope {
 public:
  explicit CancelScope(const std::atomic<bool>& cancel);
  ~CancelScope();
  CancelScope(const CancelScope&) = delete;
  CancelScope& operator=(const CancelScope&) = delete;

 private:
  const std::atomic<bool>* outer_;  // the scope this one hides, restored at its end
};

// The flag of the innermost scope on this thread, or null.
const std::atomic<bool>* CurrentCancel();

}  // namespace zerone
