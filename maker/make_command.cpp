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
#include "maker/steps_text.h"
#include "common/records/records.h"
#include "maker/progress.h"
#include "zerone/board_forms.h"
#include "zerone/grade.h"
#include "zerone/board.h"

namespace maker {
namespace {

// The parser's upper bound for --side, --width and --height; even numbers and the lower bound are
// checked later, by badSide.
constexpr std::uint64_t kMostSide = 64;

// How each puzzle is written.
struct Form {
  // All false means the printed grid. --format sets these same flags, so print() never needs to
  // know which option was used.
  bool json = false, strings = false, steps = false, unruly = false;
};

// The puzzle, with the seed of its batch (none when made alone from its
// own): as a classic square's, or, when asked for by its rules or size,
// with them.
void print(std::uint64_t index, const zerone::GradedPuzzle& made, std::optional<std::uint64_t> seed,
           std::uint64_t puzzleSeed, const Form& form, common::PuzzleLayout layout) {
  // JSON and Unruly IDs return early, because they are one line a puzzle and must not be mixed
  // with the header and solution that follow for people.
  const zerone::Board& puzzle = made.puzzle;
  if (form.json) {
    std::printf("%s\n", common::PuzzleJson(index, made, seed, puzzleSeed, form.steps, layout).c_str());
    return;
  }
  if (form.unruly) {
    std::printf("%s\n", zerone::UnrulyId(puzzle).first.c_str());
    return;
  }
  const bool square = layout == common::PuzzleLayout::Square;
  // Levels count from 1 and the scale from 0, so level 3 is entry 2.
  const zerone::GradeLevel& grade = zerone::GradeScale()[made.level - 1];
  std::vector<zerone::Step> steps;
  // The path is found by grading the finished puzzle again. If that gives no grading, the steps
  // stay empty and the puzzle is printed all the same.
  if (form.steps)
    if (auto [grading, err] = zerone::GradeBoard(puzzle); grading) steps = std::move(grading->steps);
  // Givens are the cells that are not empty: a 10x10 puzzle with 70 empty cells has 30.
  std::string header = "puzzle " + std::to_string(index) + ": " + grade.name + " (level " + std::to_string(grade.level) +
                       "), " + std::to_string(puzzle.width()) + "x" + std::to_string(puzzle.height()) +
                       (square ? "" : std::string(" ") + zerone::RuleSetText(puzzle.rules())) + ", " +
                       std::to_string(puzzle.width() * puzzle.height() - puzzle.emptyCells()) + " givens, ";
  if (!puzzle.signs().empty()) header += std::to_string(puzzle.signs().size()) + " signs, ";
  header += seed ? "seed " + std::to_string(*seed) : "puzzle seed " + std::to_string(puzzleSeed);
  // Dereferencing ZeroneOf relies on the Square layout, which MakeCommand picks only when neither
  // rules nor width and height were asked for, so the board is a classic square.
  const auto text = [&](const zerone::Board& board) {
    if (form.strings) return (square ? zerone::CellsText(board) : zerone::OneLineText(board)) + "\n";
    return square ? zerone::PrintedGrid(*zerone::ZeroneOf(board)) : zerone::GridText(board);
  };
  // The printed grid of a square stands apart from what follows it.
  const std::string apart = square && !form.strings ? "\n" : "";
  std::printf("%s\n%s%ssolution:\n%s", header.c_str(), text(puzzle).c_str(), apart.c_str(), text(made.solution).c_str());
  std::printf("%s\n", StepsText(steps).c_str());
}

}  // namespace

// Settles every option first, then takes one of two paths: a single puzzle from its own seed, or a
// batch whose puzzles are printed as MakeBatch hands them over.
Status MakeCommand(const Command& command, const std::vector<std::string>& args) {
  // Optional, so that a value of 0 differs from an option not given: --seed 0 is a seed like any
  // other, and no random one is drawn for it.
  std::optional<std::uint64_t> side, width, height, count, seed, puzzleSeed;
  Form form;
  std::string gradeText, formText, rulesText;
  Shard shard;
  Threads threads;
  bool quiet = false;
  const std::vector<Option> table = {
      {"--side", "S", "the side of the puzzles (even, 4 to 64)", &side, kMostSide},
      {"--rules", "R", "the rule set: classic (the default), repeat (lines may repeat) or tango (signs)", &rulesText},
      {"--width", "W", "with --height, puzzles of W x H cells (even, 4 to 64)", &width, kMostSide},
      {"--height", "H", "the height of the puzzles, with --width", &height, kMostSide},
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
    // Refused even when they agree, as in --format json --json, so the form is chosen in one
    // place.
    if (form.json || form.strings) return UsageError(command, "--format goes without --json and --strings");
    if (formText == "json") form.json = true;
    else if (formText == "strings") form.strings = true;
    else if (formText == "unruly") form.unruly = true;
    else if (formText != "grid") return UsageError(command, "--format takes json, strings, grid or unruly");
    if (form.unruly && form.steps) return UsageError(command, "--steps does not go with --format unruly");
  }
  // Puzzles asked for by their rules or size are written with them.
  // Puzzles asked for by their rules or size are written with them.
  const common::PuzzleLayout layout = !rulesText.empty() || width || height ? common::PuzzleLayout::WithRules
                                                                             : common::PuzzleLayout::Square;
  // These three checks leave two cases: --side alone, or --width and --height together. The
  // negations in the second turn each option into given or not given, so it fails when exactly one
  // is there.
  if (side && (width || height)) return UsageError(command, "--side goes without --width and --height");
  if (!width != !height) return UsageError(command, "--width and --height go together");
  if (!side && !width) return UsageError(command, "--side is required");
  // No --rules and --rules classic give the same rule set but not the same output: the layout went
  // by whether the option was typed.
  const std::optional<zerone::RuleSetName> rules = zerone::ParseRuleSet(rulesText.empty() ? "classic" : rulesText);
  if (!rules) return UsageError(command, "--rules takes classic, repeat or tango");
  if (form.unruly && *rules == zerone::RuleSetName::Tango)
    return UsageError(command, "--format unruly does not go with --rules tango: Unruly has no signs");
  // From here on width and height are always set. Copying the side any earlier, before the layout
  // was chosen, would make --side 10 look like a size asked for and print it with its rules.
  if (!width) width = height = side;
  if (gradeText.empty()) return UsageError(command, "--grade is required");
  // Shards that drew their own seeds would not make one batch.
  if (shard.given && !seed) return UsageError(command, "--shard needs --seed");
  const std::optional<int> level = zerone::ParseGrade(gradeText);
  if (!level) return Fail(command, "unknown grade \"" + gradeText + "\" (see 'zerone-maker grade --scale')");
  // Refuses 7 as odd and 2 as too small; 0 is even, so it is the lower bound that catches it.
  const auto badSide = [](std::uint64_t s) { return s % 2 != 0 || s < 4 || s > 64; };
  // Checked before width and height, which now hold the same number, so that --side 7 is answered
  // with "side 7" and not "7x7".
  if (side && badSide(*side))
    return Fail(command, "side " + std::to_string(*side) + ": graded puzzles take even sides from 4 to 64");
  if (badSide(*width) || badSide(*height))
    return Fail(command, std::to_string(*width) + "x" + std::to_string(*height) +
                             ": graded puzzles take even sides from 4 to 64");
  if (puzzleSeed) {
    // A puzzle's own seed fixes the one puzzle, so even --count 1 is refused here.
    if (seed || count || shard.given) return UsageError(command, "--puzzle-seed makes one puzzle: no --seed, --count or --shard");
    // Asked before the work starts, since making a puzzle for an output already lost would be
    // wasted time.
    if (OutputLost()) return kFailed;
    auto [made, err] =
        zerone::MakePuzzle(static_cast<int>(*width), static_cast<int>(*height), *rules, *level, *puzzleSeed);
    if (err) return Fail(command, err->Error());
    // With no batch seed to name, the header gives the puzzle seed instead; the index is 0.
    print(0, *made, std::nullopt, *puzzleSeed, form, layout);
    return OutputLost() ? kFailed : kSuccess;
  }
  // A drawn seed stays below 2^53, so that any JSON reader keeps it exact.
  if (!seed) seed = (std::random_device{}() | std::uint64_t{std::random_device{}()} << 32) & kMostExactInJson;

  // A run without --shard uses the Shard's defaults, and without --count makes one puzzle.
  const common::BatchSpec batch{static_cast<int>(*width), static_cast<int>(*height), *rules, *level, *seed,
                                count.value_or(1), shard.index, shard.count, threads.count};
  // Progress is measured against this shard's share, not the whole batch: --count 10 with --shard
  // 1/4 covers indices 1, 5 and 9, so 3 puzzles.
  const std::uint64_t mine = batch.puzzlesOfThisRun();
  if (OutputLost()) return kFailed;
  Progress progress("puzzles", mine, quiet);
  // Each line whole and at once, for a reader of the stream; no more work
  // once one was lost.
  const auto written = [&] {
    // A puzzle whose output was lost does not count as progress, and the false returned here goes
    // back to MakeBatch as the sign to stop.
    if (OutputLost()) return false;
    progress.advance();
    return true;
  };
  const zerone::Error err = common::MakeBatch(batch, [&](std::uint64_t index, const zerone::GradedPuzzle& made) {
    // The progress line has to go before the puzzle is printed, or the two would share a line on a
    // terminal; the advance in written() can draw it again.
    ClearProgressBeforeOutput();
    // The puzzle's seed is worked out from the batch seed and its index alone, whatever the shard
    // or thread. Given to --puzzle-seed with the same grade, rules and size, it asks for this
    // puzzle by itself.
    print(index, made, batch.seed, zerone::PuzzleSeed(batch.seed, index), form, layout);
    return written();
  });
  if (err) return Fail(command, err->Error());
  // A batch cut short by lost output may come back without an error, so the output is asked once
  // more before success is reported.
  return OutputLost() ? kFailed : kSuccess;
}

}  // namespace maker
