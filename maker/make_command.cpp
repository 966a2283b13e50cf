// zerone-maker make: puzzles of a chosen grade, reproducible from a seed.
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "maker/arguments.h"
#include "maker/commands.h"
#include "maker/json.h"
#include "zerone/grade.h"

namespace maker {

Status MakeCommand(const Command& command, const std::vector<std::string>& args) {
  std::optional<std::uint64_t> side, count, seed;
  std::string gradeText;
  bool json = false;
  const std::vector<Option> table = {
      {"--side", "S", "the side of the puzzles (even, 4 to 64)", &side},
      {"--grade", "G", "the grade, by name or number (see grade --scale)", &gradeText},
      {"--count", "N", "how many puzzles (1)", &count},
      {"--seed", "X", "the seed that makes the same puzzles again", &seed},
      {"--json", "", "one JSON object per puzzle", &json},
  };
  const Arguments parsed = ParseArguments(table, args);
  if (std::optional<Status> done = HelpOrUsageError(command, table, parsed)) return *done;
  if (!parsed.operands.empty()) return UsageError(command, "unexpected argument \"" + parsed.operands[0] + "\"");
  if (!side) return UsageError(command, "--side is required");
  if (gradeText.empty()) return UsageError(command, "--grade is required");
  const std::optional<int> level = zerone::ParseGrade(gradeText);
  if (!level) return Fail(command, "unknown grade \"" + gradeText + "\" (see 'zerone-maker grade --scale')");
  if (*side % 2 != 0 || *side < 4 || *side > 64) return Fail(command, "side " + std::to_string(*side) + ": graded puzzles take even sides from 4 to 64");
  // A drawn seed stays below 2^53, so that any JSON reader keeps it exact.
  if (!seed) seed = (std::random_device{}() | std::uint64_t{std::random_device{}()} << 32) & ((std::uint64_t{1} << 53) - 1);

  const zerone::GradeLevel& grade = zerone::GradeScale()[*level - 1];
  for (std::uint64_t index = 0; index < count.value_or(1); ++index) {
    auto [made, err] = zerone::MakeGradedPuzzle(static_cast<int>(*side), *level, zerone::PuzzleSeed(*seed, index));
    if (err) return Fail(command, err->Error());
    const std::string puzzle = made->puzzle.ToString(), solution = made->solution.ToString();
    const auto givens = static_cast<std::int64_t>(puzzle.size() - std::count(puzzle.begin(), puzzle.end(), '.'));
    if (json) {
      std::printf("%s\n", JsonObject()
                              .field("index", static_cast<std::int64_t>(index))
                              .field("side", static_cast<std::int64_t>(*side))
                              .field("grade", grade.name)
                              .field("level", grade.level)
                              .field("puzzle", puzzle)
                              .field("solution", solution)
                              .raw("seed", std::to_string(*seed))
                              .field("givens", givens)
                              .str()
                              .c_str());
    } else {
      std::printf("puzzle %llu: %s (level %d), %llux%llu, %lld givens, seed %llu\n%s\nsolution:\n%s\n\n",
                  static_cast<unsigned long long>(index), grade.name, grade.level,
                  static_cast<unsigned long long>(*side), static_cast<unsigned long long>(*side),
                  static_cast<long long>(givens), static_cast<unsigned long long>(*seed), puzzle.c_str(),
                  solution.c_str());
    }
    std::fflush(stdout);
  }
  return kSuccess;
}

}  // namespace maker
