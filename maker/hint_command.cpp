// zerone-maker hint: the mistakes on a board in progress, or its next step.
#include <cstdio>
#include <string>

#include "maker/arguments.h"
#include "maker/board_view.h"
#include "maker/commands.h"
#include "maker/json.h"
#include "zerone/board_forms.h"
#include "zerone/grade.h"

namespace maker {
namespace {

std::string cellList(const std::vector<zerone::Position>& cells) {
  std::string list;
  for (const zerone::Position& cell : cells) {
    if (!list.empty()) list += ' ';
    list += zerone::PositionText(cell);
  }
  return list;
}

std::string plainText(const zerone::Hint& hint) {
  switch (hint.kind) {
    case zerone::HintKind::Mistake: {
      std::string text = "Check " + cellList(hint.mistakes) + ": ";
      text += hint.mistakes.size() == 1 ? "this digit differs" : "these digits differ";
      text += " from the solution.";
      if (hint.broken) {
        text += ' ';
        text += zerone::DescribeBreak(*hint.broken);
      }
      return text;
    }
    case zerone::HintKind::Step:
      return zerone::Describe(*hint.step);
    case zerone::HintKind::Solved:
      return "Solved.";
    case zerone::HintKind::NoSolution:
      return "The puzzle has no solution.";
    case zerone::HintKind::SeveralSolutions:
      return "The puzzle has several solutions.";
    case zerone::HintKind::Broken:
      return zerone::DescribeBreak(*hint.broken);
  }
  return {};
}

std::string hintJson(const zerone::Hint& hint) {
  JsonObject object;
  object.field("kind", zerone::HintKindName(hint.kind));
  if (hint.kind == zerone::HintKind::Mistake) object.field("cells", hint.mistakes);
  if (hint.broken) object.raw("broken", BreakJson(*hint.broken));
  if (hint.step)
    object.field("technique", zerone::TechniqueName(hint.step->technique))
        .field("cell", hint.step->cell)
        .field("digit", hint.step->digit)
        .field("because", hint.step->because);
  return object.field("text", plainText(hint)).str();
}

}  // namespace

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
  if (boardText.empty()) boardText = puzzleText;

  auto [puzzle, puzzleErr] = zerone::ReadBoard(puzzleText);
  if (puzzleErr) return Fail(command, "puzzle: " + puzzleErr->Error());
  auto [board, boardErr] = zerone::ReadBoard(boardText);
  if (boardErr) return Fail(command, "board: " + boardErr->Error());
  auto [hint, err] = zerone::NextHint(*puzzle, *board);
  if (err) return Fail(command, err->Error());

  if (json) {
    std::printf("%s\n", hintJson(*hint).c_str());
  } else {
    std::printf("%s\n", plainText(*hint).c_str());
    if (OutputIsTerminal() && (hint->step || hint->kind == zerone::HintKind::Mistake)) {
      zerone::Zerone shown = board->Clone();  // the puzzle's givens where the person left cells empty
      for (int row = 0; row < shown.Size; ++row)
        for (int column = 0; column < shown.Size; ++column)
          if (!shown.Board[row][column].Defined) shown.Board[row][column] = puzzle->Board[row][column];
      const BoardMarks marks{hint->step, hint->mistakes};
      std::printf("\n%s", DrawBoard(*puzzle, shown, marks, TerminalHasColour(), TerminalWidth()).c_str());
    }
  }
  const bool oneSolution = hint->kind != zerone::HintKind::NoSolution &&
                           hint->kind != zerone::HintKind::SeveralSolutions && hint->kind != zerone::HintKind::Broken;
  return oneSolution ? kSuccess : kNotOneSolution;
}

}  // namespace maker
