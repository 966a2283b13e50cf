// zerone-maker grade: the grade of each board, or the scale.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "maker/arguments.h"
#include "maker/commands.h"
#include "common/records/records.h"
#include "maker/steps_text.h"
#include "zerone/board_forms.h"
#include "zerone/grade.h"
#include "zerone/board.h"

namespace maker {
namespace {

// Grades boards given as arguments or, when there are none, read from standard input, and prints
// one result for each as text or JSON; --scale prints the list of levels instead. GradeCommand
// fills the options once and passes them down to gradeOne, which reads a board, grades it and
// prints the result itself or through printGrading. A board that fails is reported and the next is
// still tried, so the failure shows only in the final status.
struct GradeOptions {
  bool json = false, steps = false, scale = false;
};

void printScale(bool json) {
  for (const zerone::GradeLevel& level : zerone::GradeScale()) {
    if (json)
      std::printf("%s\n", common::GradeLevelJson(level).c_str());
    else
      std::printf("%d %s: %s\n", level.level, level.name, level.needs);
  }
}

void printGrading(const std::string& board, const zerone::Grading& grading, const GradeOptions& options) {
  // Must come first: a broken grid returns here, before its level and solution count are used as
  // indices below.
  if (grading.broken) {
    std::printf("%s: breaks a rule: %s\n", board.c_str(), zerone::DescribeBreak(*grading.broken).c_str());
    return;
  }
  // Levels count from 1 and the table from 0: level 3 is entry 2.
  const zerone::GradeLevel& level = zerone::GradeScale()[grading.level - 1];
  // Indexed by the solution count, 0, 1 or 2, where 2 stands for several; a single solution, the
  // normal case, adds nothing to the line.
  static const char* const kSolutions[] = {", no solution", "", ", several solutions"};
  std::printf("%s: %s (level %d of %d)%s\n", board.c_str(), level.name, level.level, zerone::kGuessingLevel,
              kSolutions[grading.solutions]);
  if (!options.steps) return;
  std::fputs(StepsText(grading.steps).c_str(), stdout);
}

// Grades one board, of any rule set, in any form ReadBoard takes;
// false, with its line on standard error, when it is not one.
bool gradeOne(const Command& command, const std::string& text, const std::string& where,
              const GradeOptions& options) {
  auto [board, err] = zerone::ReadBoard(text);
  std::optional<zerone::Grading> grading;
  std::string record;
  // Only one of record and grading is filled, by the same test of options.json that picks the
  // printing below, so grading is dereferenced only when set.
  if (!err && options.json) std::tie(record, err) = common::GradeRecord(*board, options.steps);
  else if (!err) std::tie(grading, err) = zerone::GradeBoard(*board);
  if (err) {
    Fail(command, where + ": " + err->Error());
    return false;
  }
  if (options.json) std::printf("%s\n", record.c_str());
  else printGrading(zerone::BoardText(*board), *grading, options);
  return true;
}

}  // namespace

Status GradeCommand(const Command& command, const std::vector<std::string>& args) {
  GradeOptions options;
  const std::vector<Option> table = {
      {"--json", "", "one JSON object per line", &options.json},
      {"--steps", "", "the solving path, step by step", &options.steps},
      {"--scale", "", "print the grading scale", &options.scale},
  };
  const Arguments parsed = ParseArguments(table, args);
  if (std::optional<Status> done = HelpOrUsageError(command, table, parsed)) return *done;
  if (options.scale) {
    if (!parsed.operands.empty()) return UsageError(command, "--scale takes no boards");
    printScale(options.json);
    return kSuccess;
  }

  bool allGraded = true;
  if (!parsed.operands.empty()) {
    // The &= still calls gradeOne after a failure, where && would skip the remaining boards.
    for (std::size_t k = 0; k < parsed.operands.size() && !OutputLost(); ++k)
      allGraded &= gradeOne(command, parsed.operands[k], "argument " + std::to_string(k + 1), options);
  } else {
    // With no boards and a terminal as input, show the usage rather than wait silently for typing.
    if (isatty(STDIN_FILENO) == 1) {
      std::fprintf(stderr, "Usage: %s", command.usage);
      return kBadCommandLine;
    }
    // A reader of the stream sees each grade as it comes (OutputLost
    // flushes), and no more boards are graded once one was lost.
    zerone::BoardStream stream;
    std::string line;
    while (!OutputLost() && std::getline(std::cin, line))
      for (const zerone::BoardStream::Entry& board : stream.add(line))
        allGraded &= gradeOne(command, board.text, board.where, options);
    // The end of input can complete a board that no further line will.
    if (const std::optional<zerone::BoardStream::Entry> last = stream.finish())
      allGraded &= gradeOne(command, last->text, last->where, options);
  }
  // OutputLost is asked once more because the loops ask only before a board, not after the last.
  return allGraded && !OutputLost() ? kSuccess : kFailed;
}

}  // namespace maker
