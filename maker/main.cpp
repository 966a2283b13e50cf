// zerone-maker: grades, hints and graded puzzles, for the people who
// publish puzzles or build collections of them.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "maker/commands.h"

using namespace maker;

namespace {

void printHelp(std::FILE* to) {
  std::fputs("Usage: zerone-maker COMMAND [options]\n\nCommands:\n", to);
  for (const Command& command : Commands()) std::fprintf(to, "  %-7s %s\n", command.name, command.summary);
  std::fputs("\nRun 'zerone-maker COMMAND --help' for a command's options.\n", to);
}

Status run(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    printHelp(argc < 2 ? stderr : stdout);
    return argc < 2 ? kBadCommandLine : kSuccess;
  }
  for (const Command& command : Commands())
    if (argv[1] == std::string(command.name)) return command.run(command, std::vector<std::string>(argv + 2, argv + argc));
  std::fprintf(stderr, "zerone-maker: unknown command \"%s\"\nSee 'zerone-maker --help'.\n", argv[1]);
  return kBadCommandLine;
}

}  // namespace

int main(int argc, char** argv) {
  Status status = run(argc, argv);
  // Output that could not be written whole is a failure, whatever the command said.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "zerone-maker: write standard output: %s\n", std::strerror(errno ? errno : EIO));
    status = kFailed;
  }
  return status;
}
