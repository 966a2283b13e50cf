#include "tool/standard_output.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace tool {
namespace {

// Search and builder threads print too; stdio serializes their writes, but
// the exit path reads this without stdout's lock.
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

int FlushStandardOutput() {
  const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout);
  if (const int cause = firstFailure.load()) return cause;
  return failed ? EIO : 0;
}

}  // namespace tool
