// zerone-maker's commands, in one table: each reads its arguments, asks the
// library, and prints; its exit status comes back to main.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "maker/arguments.h"

namespace maker {

enum Status : int {
  kSuccess = 0,
  kFailed = 1,          // bad input, or the work could not be done
  kBadCommandLine = 2,
  kNotOneSolution = 3,  // hint: the puzzle has no solution, or several
};

struct Command {
  const char* name;
  const char* summary;  // one line, for the program's help
  const char* usage;    // the command's synopsis and what it does, for its own help
  Status (*run)(const Command& command, const std::vector<std::string>& args);
};

const std::vector<Command>& Commands();

Status GradeCommand(const Command& command, const std::vector<std::string>& args);
Status HintCommand(const Command& command, const std::vector<std::string>& args);
Status MakeCommand(const Command& command, const std::vector<std::string>& args);
Status BookCommand(const Command& command, const std::vector<std::string>& args);
Status DrawCommand(const Command& command, const std::vector<std::string>& args);
Status SiteCommand(const Command& command, const std::vector<std::string>& args);
Status CountCommand(const Command& command, const std::vector<std::string>& args);

// The status that ends a command whose arguments asked for its help (printed
// here) or are malformed (with a line on standard error); none otherwise.
std::optional<Status> HelpOrUsageError(const Command& command, const std::vector<Option>& options,
                                       const Arguments& parsed);

// One line on standard error, "zerone-maker NAME: message", and the status.
Status Fail(const Command& command, const std::string& message, Status status = kFailed);
// Whether what the command printed so far was lost, or standard output
// refuses more (a full device, a reader gone): the command then stops its
// work and returns kFailed; main names the cause in one line. Asked after
// each result written and before work that prints only at its end.
bool OutputLost();

// The same for a malformed command line, with a pointer to the help.
Status UsageError(const Command& command, const std::string& message);

}  // namespace maker
