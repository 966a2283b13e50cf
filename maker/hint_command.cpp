// zerone-maker hint: the mistakes on a board in progress, or its next step.
#include <cstdio>
#include <string>

#include "maker/arguments.h"
#include "maker/board_view.h"
#include "maker/commands.h"
#include "common/records/records.h"
#include "zerone/board_forms.h"
#include "zerone/grade.h"
#include "zerone/board.h"

namespace maker {
namespace {

}  // namespace

// Reads both texts into boards, hands them to NextHint and prints its answer as JSON or as text. A
// text that cannot be read ends the command before any hint is sought.
Status HintCommand(const Command& command, const std::vector<std::string>& args) {
  std::string puzzleText, boardText;
  bool json = false;
  const std::vector<Option> table = {
      {"--puzzle", "PUZZLE", "the puzzle, in string form", &puzzleText},
      {"--board", "BOARD", "the board in progress (the puzzle when not given)", &boardText},
      {"--json", "", "one JSON object", &json},
  };
  const Arguments parsed = ParseArguments(table, args);
  if (std::optional<Status> done = HelpOrUsageError(command, table, parsed)) return *done;
  if (!parsed.operands.empty()) return UsageError(command, "unexpected argument \"" + parsed.operands[0] + "\"");
  if (puzzleText.empty()) return UsageError(command, "--puzzle is required");
  // Without --board the puzzle stands in for the progress, so the hint is for someone who has
  // entered nothing yet.
  if (boardText.empty()) boardText = puzzleText;

  auto [puzzle, puzzleErr] = zerone::ReadBoard(puzzleText);
  if (puzzleErr) return Fail(command, "puzzle: " + puzzleErr->Error());
  auto [board, boardErr] = zerone::ReadBoard(boardText);
  if (boardErr) return Fail(command, "board: " + boardErr->Error());
  auto [hint, err] = zerone::NextHint(*puzzle, *board);
  if (err) return Fail(command, err->Error());

  if (json) {
    std::printf("%s\n", common::HintJson(*hint).c_str());
  } else {
    std::printf("%s\n", common::HintText(*hint).c_str());
    // The drawing is for a terminal only, so a file or pipe gets just the hint's text, and it is
    // left out when there is no step or mistake to mark.
    if (OutputIsTerminal() && (hint->step || hint->kind == zerone::HintKind::Mistake)) {
      zerone::Board shown = *puzzle;  // the person's digits over the puzzle's givens
      // Cells below 0 are empty and skipped: a given 1 that the progress board leaves blank still
      // shows as 1, while a digit entered there replaces it.
      for (int row = 0; row < shown.height(); ++row)
        for (int column = 0; column < shown.width(); ++column)
          if (const int digit = board->at({row, column}); digit >= 0) shown.set({row, column}, digit);
      const BoardMarks marks{hint->step, hint->mistakes};
      std::printf("\n%s", DrawBoard(*puzzle, shown, marks, TerminalHasColour(), TerminalWidth()).c_str());
    }
  }
  // The status speaks of the puzzle, not of the person's progress: a Mistake hint still ends in
  // success.
  const bool oneSolution = hint->kind != zerone::HintKind::NoSolution &&
                           hint->kind != zerone::HintKind::SeveralSolutions && hint->kind != zerone::HintKind::Broken;
  return oneSolution ? kSuccess : kNotOneSolution;
}

}  // namespace maker
