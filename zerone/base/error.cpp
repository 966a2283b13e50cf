/*
 * Builds error values that may each hold the error that caused them, forming a chain that is
 * printed outermost first and searched for its innermost member. A null Error means no failure.
 */
#include "zerone/error.h"

#include <utility>

namespace zerone {
namespace {

class MessageError : public ErrorValue {
 public:
  MessageError(std::string message, zerone::Error cause) : message_(std::move(message)), cause_(std::move(cause)) {}
  std::string Error() const override { return cause_ ? message_ + ": " + cause_->Error() : message_; }
  zerone::Error Unwrap() const override { return cause_; }

 private:
  std::string message_;
  zerone::Error cause_;
};

}  // namespace

Error NewError(std::string message) { return std::make_shared<MessageError>(std::move(message), nullptr); }

Error Wrap(Error cause, std::string message) {
  return std::make_shared<MessageError>(std::move(message), std::move(cause));
}

Error RootCause(Error err) {
  while (err) {
    Error inner = err->Unwrap();
    if (!inner) break;
    err = std::move(inner);
  }
  return err;
}

std::string ErrorText(const Error& err) { return err ? err->Error() : "<nil>"; }

// Compares the innermost message's text, so a timeout is still recognised after wrapping, but not
// if its wording changes.
bool IsTimeout(const Error& err) { return err && RootCause(err)->Error() == "timeout"; }

}  // namespace zerone
