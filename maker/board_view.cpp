#include "maker/board_view.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace maker {

std::string DrawBoard(const zerone::Zerone& board, const std::optional<zerone::Step>& step, bool colour) {
  constexpr const char* kCellColour = "\033[1;30;42m";    // the cell to fill: black on green
  constexpr const char* kBecauseColour = "\033[1;33m";  // the cells that show it: bold yellow
  constexpr const char* kReset = "\033[0m";
  std::string drawing;
  for (int row = 0; row < board.Size; ++row) {
    for (int column = 0; column < board.Size; ++column) {
      const zerone::Position here{row, column};
      const zerone::Cell& cell = board.Board[row][column];
      std::string digit = cell.Defined ? std::to_string(cell.Value) : ".";
      if (step && step->cell == here) {
        digit = std::to_string(step->digit);
        drawing += colour ? std::string(kCellColour) + " " + digit + " " + kReset : "[" + digit + "]";
      } else if (step && std::find(step->because.begin(), step->because.end(), here) != step->because.end()) {
        drawing += colour ? std::string(kBecauseColour) + " " + digit + " " + kReset : "(" + digit + ")";
      } else {
        drawing += " " + digit + " ";
      }
    }
    drawing += "\n";
  }
  return drawing;
}

std::string GridText(const zerone::Zerone& board) {
  std::string text;
  for (int row = 0; row < board.Size; ++row) {
    for (int column = 0; column < board.Size; ++column) {
      const zerone::Cell& cell = board.Board[row][column];
      text += cell.Defined ? static_cast<char>('0' + cell.Value) : '.';
      text += ' ';
    }
    text += '\n';
  }
  return text;
}

bool OutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool TerminalHasColour() {
  // NO_COLOR, as the convention for terminal programs has it; a dumb terminal has none.
  const char* noColour = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  return (noColour == nullptr || *noColour == '\0') && term != nullptr && std::strcmp(term, "dumb") != 0;
}

}  // namespace maker
