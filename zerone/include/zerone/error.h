// Error values: a message, optionally wrapping a cause. A null Error means
// success, so every fallible operation returns one beside its result.
#pragma once

#include <memory>
#include <string>

namespace zerone {

class ErrorValue {
 public:
  virtual ~ErrorValue() = default;
  // The full text: for a wrapping error, "message: cause".
  virtual std::string Error() const = 0;
  // The wrapped cause, or null.
  virtual std::shared_ptr<const ErrorValue> Unwrap() const { return nullptr; }
};

using Error = std::shared_ptr<const ErrorValue>;

// A new error whose text is message.
Error NewError(std::string message);

// An error whose text is "message: <cause's text>" and which unwraps to cause.
Error Wrap(Error cause, std::string message);

// The innermost error of the chain (err itself when it wraps nothing).
Error RootCause(Error err);

// The error's text, or "<nil>" for no error.
std::string ErrorText(const Error& err);

// True when the root cause's text is exactly "timeout", the one way callers
// recognise a search that ran out of time.
bool IsTimeout(const Error& err);

}  // namespace zerone
