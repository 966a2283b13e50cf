#include "maker/process_pool.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace maker {
namespace {

// What a child says on the shared pipe, one write at a time (so that the
// children's words never interleave): "." for a task done, "!" and the
// failure for one that failed.
void say(int fd, const std::string& message) {
  for (std::size_t at = 0; at < message.size();) {
    const ssize_t n = write(fd, message.data() + at, message.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}

// Whether the parent has asked the children to stop: it closes the pipe.
bool stopped(int fd) {
  char byte;
  return read(fd, &byte, 1) == 0;
}

}  // namespace

std::string RunInProcesses(std::size_t count, unsigned processes, const std::function<std::string(std::size_t)>& task,
                           const std::function<void()>& done) {
  if (processes <= 1 || count <= 1) {
    for (std::size_t k = 0; k < count; ++k) {
      if (std::string failure = task(k); !failure.empty()) return failure;
      done();
    }
    return "";
  }
  int news[2], stop[2];
  if (pipe2(news, O_CLOEXEC) != 0) return std::string("cannot start the drawing processes: ") + std::strerror(errno);
  if (pipe2(stop, O_CLOEXEC) != 0) {
    close(news[0]), close(news[1]);
    return std::string("cannot start the drawing processes: ") + std::strerror(errno);
  }
  fcntl(stop[0], F_SETFL, O_NONBLOCK);
  std::vector<pid_t> children;
  std::string failure;
  for (unsigned p = 0; p < processes && p < count; ++p) {
    const pid_t child = fork();
    if (child == 0) {
      close(news[0]), close(stop[1]);
      for (std::size_t k = p; k < count && !stopped(stop[0]); k += processes) {
        const std::string fault = task(k);
        std::string words = fault.empty() ? "." : "!";
        if (!fault.empty()) words.append(fault, 0, PIPE_BUF - 2).push_back('\n');
        say(news[1], words);
        if (!fault.empty()) break;
      }
      // Nothing of the parent's is torn down twice: no destructors, no
      // buffers flushed again.
      _exit(0);
    }
    if (child < 0) {
      failure = std::string("cannot start the drawing processes: ") + std::strerror(errno);
      break;
    }
    children.push_back(child);
  }
  close(news[1]);
  if (!failure.empty()) close(stop[1]), stop[1] = -1;
  // The children's news until every one has closed its end.
  std::string heard;
  char buffer[PIPE_BUF];
  for (;;) {
    const ssize_t n = read(news[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    heard.append(buffer, static_cast<std::size_t>(n));
    std::size_t at = 0;
    while (at < heard.size()) {
      if (heard[at] == '.') {
        if (failure.empty()) done();
        ++at;
        continue;
      }
      const std::size_t end = heard.find('\n', at);
      if (end == std::string::npos) break;  // the rest of it is on its way
      if (failure.empty()) {
        failure = heard.substr(at + 1, end - at - 1);
        close(stop[1]), stop[1] = -1;
      }
      at = end + 1;
    }
    heard.erase(0, at);
  }
  close(news[0]);
  if (stop[1] >= 0) close(stop[1]);
  close(stop[0]);
  for (const pid_t child : children) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      failure = "a drawing process ended without finishing its work";
  }
  return failure;
}

}  // namespace maker
