#include "common/standard_output.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace common {
namespace {

// Search, builder and batch threads print too; stdio serializes their
// writes, but the exit path reads this without stdout's lock.
std::atomic<int> firstFailure{0};

void recordFailure(int cause) {
  int none = 0;
  firstFailure.compare_exchange_strong(none, cause != 0 ? cause : EIO);
}

// stdio forgets a failed write's cause, and its buffered bytes, once the
// buffer is reused; the cause is kept here instead.
ssize_t writeAll(void*, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(STDOUT_FILENO, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      recordFailure(n < 0 ? errno : EIO);
      break;
    }
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);  // short: stdio marks the stream failed
}

}  // namespace

void WatchStandardOutput() {
  // glibc lets `stdout` be replaced; buffering stays what it would have been.
  std::FILE* watched = fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, writeAll, nullptr, nullptr});
  if (!watched) return;  // left unwatched: a failure then shows as EIO
  std::setvbuf(watched, nullptr, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
  stdout = watched;
}

int StandardOutputRefuses() {
  if (const int cause = firstFailure.load()) return cause;
  // An empty write changes nothing anywhere, and stirs no SIGPIPE.
  if (::write(STDOUT_FILENO, "", 0) < 0 && errno != EINTR && errno != EAGAIN) recordFailure(errno);
  // A pipe whose reader closed its end reports an error to its writer.
  pollfd out{STDOUT_FILENO, 0, 0};
  if (poll(&out, 1, 0) == 1 && (out.revents & POLLERR)) recordFailure(EPIPE);
  return firstFailure.load();
}

bool StandardOutputLost() {
  using Clock = std::chrono::steady_clock;
  static std::atomic<Clock::rep> lastAsked{0};
  constexpr auto kBetween = std::chrono::milliseconds(100);
  const Clock::rep now = Clock::now().time_since_epoch().count();
  Clock::rep last = lastAsked.load(std::memory_order_relaxed);
  // One caller at a time asks the system; the others read the answer kept.
  if (now - last >= Clock::duration(kBetween).count() && lastAsked.compare_exchange_strong(last, now))
    return StandardOutputRefuses() != 0;
  return firstFailure.load(std::memory_order_relaxed) != 0;
}

int FlushStandardOutput() {
  const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout);
  if (const int cause = firstFailure.load()) return cause;
  return failed ? EIO : 0;
}

int FinishStandardOutput() {
  const int cause = FlushStandardOutput();
  if (cause == EPIPE) {
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
  }
  return cause;
}

}  // namespace common
