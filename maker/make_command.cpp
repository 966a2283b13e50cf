// zerone-maker make: puzzles of a chosen grade, reproducible from a seed.
#include <algorithm>
#include <thread>
#include <utility>
#include <cstdio>
#include <random>
#include <string>

#include "maker/arguments.h"
#include "maker/commands.h"
#include "common/batch.h"
#include "maker/board_view.h"
#include "zerone/board_forms.h"
#include "maker/steps_text.h"
#include "common/records/records.h"
#include "maker/progress.h"
#include "zerone/board_forms.h"
#include "zerone/grade.h"

namespace maker {
namespace {

constexpr std::uint64_t kMostSide = 64;

// How each puzzle is written.
struct Form {
  bool json = false, strings = false, steps = false, unruly = false;
};

// The puzzle, with the seed of its batch (none when made alone from its own).
void print(std::uint64_t index, const zerone::GradedPuzzle& made, int side, std::optional<std::uint64_t> seed,
           std::uint64_t puzzleSeed, const Form& form) {
  const zerone::GradeLevel& grade = zerone::GradeScale()[made.level - 1];
  const std::string puzzle = made.puzzle.ToString(), solution = made.solution.ToString();
  const auto givens = static_cast<std::int64_t>(puzzle.size() - std::count(puzzle.begin(), puzzle.end(), '.'));
  if (form.json) {
    std::printf("%s\n", common::PuzzleJson(index, made, seed, puzzleSeed, form.steps).c_str());
    return;
  }
  if (form.unruly) {
    std::printf("%s\n", zerone::UnrulyGameId(made.puzzle).c_str());
    return;
  }
  std::vector<zerone::Step> steps;
  if (form.steps)
    if (auto [grading, err] = zerone::GradeBoard(made.puzzle); grading) steps = std::move(grading->steps);
  std::string header = "puzzle " + std::to_string(index) + ": " + grade.name + " (level " + std::to_string(grade.level) +
                       "), " + std::to_string(side) + "x" + std::to_string(side) + ", " + std::to_string(givens) + " givens, ";
  header += seed ? "seed " + std::to_string(*seed) : "puzzle seed " + std::to_string(puzzleSeed);
  if (form.strings)
    std::printf("%s\n%s\nsolution:\n%s\n", header.c_str(), puzzle.c_str(), solution.c_str());
  else
    std::printf("%s\n%s\nsolution:\n%s", header.c_str(), zerone::GridText(made.puzzle).c_str(), zerone::GridText(made.solution).c_str());
  std::printf("%s\n", StepsText(steps).c_str());
}

}  // namespace

Status MakeCommand(const Command& command, const std::vector<std::string>& args) {
  std::optional<std::uint64_t> side, count, seed, puzzleSeed;
  Form form;
  std::string gradeText, formText;
  Shard shard;
  Threads threads;
  bool quiet = false;
  const std::vector<Option> table = {
      {"--side", "S", "the side of the puzzles (even, 4 to 64)", &side, kMostSide},
      {"--grade", "G", "the grade, by name or number (see grade --scale)", &gradeText},
      {"--count", "N", "how many puzzles in the batch (1)", &count, kMostExactInJson},
      {"--seed", "X", "the seed that makes the same batch again (0 to 2^53 - 1)", &seed, kMostExactInJson},
      {"--shard", "K/N", "make only the puzzles whose index is K modulo N", &shard, kMostExactInJson},
      {"--threads", "T", "threads to make puzzles on (all cores)", &threads},
      {"--puzzle-seed", "P", "make the one puzzle of this seed (a puzzle's puzzle_seed)", &puzzleSeed},
      {"--json", "", "one JSON object per puzzle", &form.json},
      {"--format", "F", "json, strings, grid (the default) or unruly: Unruly's game IDs, a line each", &formText},
      {"--strings", "", "each puzzle and solution in string form, not as a grid", &form.strings},
      {"--steps", "", "with each puzzle, the path a person follows", &form.steps},
      {"--quiet", "", "no progress line on a terminal", &quiet},
  };
  const Arguments parsed = ParseArguments(table, args);
  if (std::optional<Status> done = HelpOrUsageError(command, table, parsed)) return *done;
  if (!parsed.operands.empty()) return UsageError(command, "unexpected argument \"" + parsed.operands[0] + "\"");
  if (!formText.empty()) {
    if (form.json || form.strings) return UsageError(command, "--format goes without --json and --strings");
    if (formText == "json") form.json = true;
    else if (formText == "strings") form.strings = true;
    else if (formText == "unruly") form.unruly = true;
    else if (formText != "grid") return UsageError(command, "--format takes json, strings, grid or unruly");
    if (form.unruly && form.steps) return UsageError(command, "--steps does not go with --format unruly");
  }
  if (!side) return UsageError(command, "--side is required");
  if (gradeText.empty()) return UsageError(command, "--grade is required");
  // Shards that drew their own seeds would not make one batch.
  if (shard.given && !seed) return UsageError(command, "--shard needs --seed");
  const std::optional<int> level = zerone::ParseGrade(gradeText);
  if (!level) return Fail(command, "unknown grade \"" + gradeText + "\" (see 'zerone-maker grade --scale')");
  if (*side % 2 != 0 || *side < 4 || *side > 64)
    return Fail(command, "side " + std::to_string(*side) + ": graded puzzles take even sides from 4 to 64");
  if (puzzleSeed) {
    if (seed || count || shard.given) return UsageError(command, "--puzzle-seed makes one puzzle: no --seed, --count or --shard");
    if (OutputLost()) return kFailed;
    auto [made, err] = zerone::MakeGradedPuzzle(static_cast<int>(*side), *level, *puzzleSeed);
    if (err) return Fail(command, err->Error());
    print(0, *made, made->puzzle.Size, std::nullopt, *puzzleSeed, form);
    return OutputLost() ? kFailed : kSuccess;
  }
  // A drawn seed stays below 2^53, so that any JSON reader keeps it exact.
  if (!seed) seed = (std::random_device{}() | std::uint64_t{std::random_device{}()} << 32) & kMostExactInJson;

  const common::BatchSpec batch{static_cast<int>(*side), *level, *seed, count.value_or(1), shard.index, shard.count, threads.count};
  const std::uint64_t mine = batch.puzzlesOfThisRun();
  if (OutputLost()) return kFailed;
  Progress progress("puzzles", mine, quiet);
  const zerone::Error err = common::MakeBatch(batch, [&](std::uint64_t index, const zerone::GradedPuzzle& made) {
    ClearProgressBeforeOutput();
    print(index, made, batch.side, batch.seed, zerone::PuzzleSeed(batch.seed, index), form);
    // Each line whole and at once, for a reader of the stream; no more
    // work once one was lost.
    if (OutputLost()) return false;
    progress.advance();
    return true;
  });
  if (err) return Fail(command, err->Error());
  return OutputLost() ? kFailed : kSuccess;
}

}  // namespace maker
