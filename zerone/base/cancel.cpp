#include "zerone/cancel.h"

namespace zerone {
namespace {

// Behind functions: an extern thread_local is unreliable across the
// library's users and sanitizers.
const std::atomic<bool>*& current() {
  thread_local const std::atomic<bool>* cancel = nullptr;
  return cancel;
}

}  // namespace

CancelScope::CancelScope(const std::atomic<bool>& cancel) : outer_(current()) { current() = &cancel; }
CancelScope::~CancelScope() { current() = outer_; }

const std::atomic<bool>* CurrentCancel() { return current(); }

}  // namespace zerone
