// zerone-maker: grades, hints and graded puzzles, for the people who
// publish puzzles or build collections of them.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/standard_output.h"
#include "common/system_error.h"
#include "maker/commands.h"
#include "maker/progress.h"

using namespace maker;

namespace {

void printHelp(std::FILE* to) {
  std::fputs("Usage: zerone-maker COMMAND [options]\n\nCommands:\n", to);
  for (const Command& command : Commands()) std::fprintf(to, "  %-7s %s\n", command.name, command.summary);
  std::fputs("\nRun 'zerone-maker COMMAND --help' for a command's options.\n", to);
}

// The command's status, and its name ("" for the program's own help).
Status run(int argc, char** argv, std::string& name) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    printHelp(argc < 2 ? stderr : stdout);
    return argc < 2 ? kBadCommandLine : kSuccess;
  }
  for (const Command& command : Commands())
    if (argv[1] == std::string(command.name)) {
      name = command.name;
      return command.run(command, std::vector<std::string>(argv + 2, argv + argc));
    }
  std::fprintf(stderr, "zerone-maker: unknown command \"%s\"\nSee 'zerone-maker --help'.\n", argv[1]);
  return kBadCommandLine;
}

}  // namespace

int main(int argc, char** argv) {
  common::WatchStandardOutput();
  std::string name;
  Status status = run(argc, argv, name);
  // Output that could not be written whole is a failure, whatever the command said.
  if (const int cause = common::FinishStandardOutput()) {
    ClearProgress();
    std::fprintf(stderr, "zerone-maker%s%s: %s\n", name.empty() ? "" : " ", name.c_str(),
                 common::SystemError("write", "standard output", cause).c_str());
    status = kFailed;
  }
  return status;
}
