/*
 * Starts a program with its three standard streams redirected, gathers what it writes until both
 * pipes close or the time runs out, and then collects its exit status. The two binary-specific
 * runners only choose the program and its input and leave the rest to RunProgram. The log helpers
 * work afterwards on the captured standard error, removing time stamps so that tests can compare
 * exact text.
 */
#include "run_tool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>

ToolRun RunTool(const std::vector<std::string>& args, int timeoutSeconds, const std::string& outputFile) {
  return RunProgram(ZERONE_BINARY, args, "/dev/null", timeoutSeconds, outputFile);
}

ToolRun RunMaker(const std::vector<std::string>& args, const std::string& input) {
  // mkstemp writes the final name into this array, so it must be writable.
  char path[] = "/tmp/zerone-maker-input-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0 || write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
    throw std::runtime_error("standard input file");
  close(fd);
  ToolRun run = RunProgram(ZERONE_MAKER_BINARY, args, path, 120, "");
  // The child opens the file by its path, so the file can go only once the run is over.
  unlink(path);
  return run;
}

ToolRun RunProgram(const std::string& binary, const std::vector<std::string>& args, const std::string& inputFile,
                   int timeoutSeconds, const std::string& outputFile) {
  int outPipe[2], errPipe[2];
  // Close-on-exec keeps the original pipe ends out of the child; only the copies made as
  // descriptors 1 and 2 survive.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With an output file nothing writes to outPipe, so it reports its end at once and `out` stays
  // empty.
  if (outputFile.empty()) posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  else posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addopen(&actions, 0, inputFile.c_str(), O_RDONLY, 0);

  std::vector<std::string> argvStrings = {binary.substr(binary.rfind('/') + 1)};
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  // These pointers lead into argvStrings, which must not change until the spawn is done.
  std::vector<char*> argv;
  for (auto& a : argvStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid;
  if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("spawn " + binary);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a write end, read would never report the end of the stream and the loop
  // would not finish.
  close(outPipe[1]);
  close(errPipe[1]);

  ToolRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  // Both pipes are watched together, as a child blocked on one full pipe would never close the
  // other.
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open = 2;
  bool killed = false;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The kill is sent once; the loop then goes on reading what is left in the pipes.
    if (left.count() <= 0 && !killed) {
      kill(pid, SIGKILL);
      killed = true;
    }
    poll(fds, 2, killed ? 1000 : static_cast<int>(std::min<long>(left.count(), 1000)));
    for (int k = 0; k < 2; ++k) {
      // A closed pipe may report only POLLHUP, and the read that returns 0 is what counts it as
      // finished.
      if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP))) continue;
      char buffer[65536];
      ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[k]->append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[k].fd);
        // poll skips negative descriptors.
        fds[k].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A run killed at the deadline ends by a signal and so gives -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool HasLogPrefix(const std::string& line) {
  static const char pattern[] = "dddd/dd/dd dd:dd:dd ";
  // sizeof counts the closing null, so the pattern's length is 21 - 1 = 20.
  if (line.size() < sizeof pattern - 1) return false;
  for (size_t k = 0; k + 1 < sizeof pattern; ++k) {
    const bool digit = line[k] >= '0' && line[k] <= '9';
    if (pattern[k] == 'd' ? !digit : line[k] != pattern[k]) return false;
  }
  return true;
}

std::string StripLogPrefixes(const std::string& err) {
  // Must equal the length of the pattern in HasLogPrefix, which also ensures the line is long
  // enough for substr.
  constexpr size_t kPrefixLength = 20;
  std::istringstream lines(err);
  std::string line, out;
  while (std::getline(lines, line)) out += (HasLogPrefix(line) ? line.substr(kPrefixLength) : line) + "\n";
  return out;
}
