/*
 * Draws a board as lines of text, and finds out the terminal's width and colour. DrawBoard asks
 * the terminal nothing: width and colour are passed in. For each cell it picks a digit and a mark,
 * turns the mark into a look, cuts that to the cell's width and puts colour codes round it last,
 * so they take no columns.
 */
#include "maker/board_view.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace maker {

namespace {

// Filled is a digit on the board that the puzzle does not give; Fill is the cell the hint's step
// sets.
enum class Mark { None, Given, Filled, Fill, Because, Mistake };

// Each mark's look: the characters around the digit, and its colour.
struct Look {
  char before, after;
  const char* colour;
};

Look lookOf(Mark mark) {
  switch (mark) {
    case Mark::Given: return {' ', ' ', "\033[1m"};           // bold
    case Mark::Filled: return {' ', '\'', "\033[2m"};         // dim, with a '
    case Mark::Fill: return {'[', ']', "\033[1;30;42m"};       // black on green
    case Mark::Because: return {'(', ')', "\033[1;4;36m"};     // bold underlined cyan
    case Mark::Mistake: return {'!', '!', "\033[1;37;41m"};    // white on red
    case Mark::None: break;
  }
  return {' ', ' ', ""};
}

}  // namespace

std::string DrawBoard(const zerone::Board& puzzle, const zerone::Board& board, const BoardMarks& marks, bool colour,
                      int width) {
  constexpr const char* kReset = "\033[0m";
  const int n = board.width(), rows = board.height();
  // Room for the row index and a space: 11 rows reach index 10 and need 3. A 14 by 14 board then
  // takes 3 + 42 = 45 columns at three characters a cell and 31 at two.
  const int label = rows > 10 ? 3 : 2;  // the row labels' width
  // Three characters a cell, or two, or one, whichever fits.
  const int cellWidth = label + 3 * n <= width ? 3 : label + 2 * n <= width ? 2 : 1;
  std::string drawing;
  if (cellWidth == 1)
    drawing += "(drawn one character a cell, without marks: the board is wider than the terminal)\n";
  // Column labels, the last digit of the index where a cell is one character.
  drawing += std::string(static_cast<std::size_t>(label), ' ');
  for (int column = 0; column < n; ++column) {
    const std::string number = std::to_string(cellWidth == 1 ? column % 10 : column);
    // At three characters the label's last digit stands over the cell's digit: column 7 gives " 7
    // ", column 12 gives "12 ".
    const int pad = cellWidth - static_cast<int>(number.size()) - (cellWidth == 3 ? 1 : 0);
    drawing += std::string(static_cast<std::size_t>(std::max(pad, 0)), ' ') + number;
    if (cellWidth == 3) drawing += ' ';
  }
  drawing += '\n';
  for (int row = 0; row < rows; ++row) {
    const std::string number = std::to_string(row);
    drawing += std::string(static_cast<std::size_t>(label - 1 - static_cast<int>(number.size())), ' ') + number + ' ';
    for (int column = 0; column < n; ++column) {
      const zerone::Position here{row, column};
      const int held = board.at(here);
      char digit = held >= 0 ? static_cast<char>('0' + held) : '.';
      Mark mark = held < 0 ? Mark::None : puzzle.at(here) >= 0 ? Mark::Given : Mark::Filled;
      const auto listed = [&](const std::vector<zerone::Position>& cells) {
        return std::find(cells.begin(), cells.end(), here) != cells.end();
      };
      // The first match wins: the step's digit replaces whatever the board holds there, and a cell
      // that is both a mistake and a reason shows as a mistake.
      if (marks.step && marks.step->cell == here) {
        mark = Mark::Fill;
        digit = static_cast<char>('0' + marks.step->digit);
      } else if (listed(marks.mistakes)) {
        mark = Mark::Mistake;
      } else if (marks.step && listed(marks.step->because)) {
        mark = Mark::Because;
      }
      const Look look = lookOf(mark);
      // At two characters the closing mark is kept: a 1 to fill in is "1]".
      std::string shown;
      if (cellWidth == 3) shown = std::string{look.before, digit, look.after};
      else if (cellWidth == 2) shown = std::string{digit, look.after == ' ' ? look.before : look.after};
      else shown = std::string{digit};
      if (colour && *look.colour) shown = look.colour + shown + kReset;
      drawing += shown;
    }
    drawing += '\n';
  }
  return drawing;
}

// Redirected output has no window size and a terminal may report 0 columns, hence the fallbacks; a
// COLUMNS that is not a positive number also ends at 80.
int TerminalWidth() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  if (const char* columns = std::getenv("COLUMNS"); columns && std::atoi(columns) > 0) return std::atoi(columns);
  return 80;
}

bool OutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

// Reads the environment only, so whether output is a terminal at all is for OutputIsTerminal to
// say. An empty NO_COLOR counts as unset.
bool TerminalHasColour() {
  // NO_COLOR, as the convention for terminal programs has it; a dumb terminal has none.
  const char* noColour = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  return (noColour == nullptr || *noColour == '\0') && term != nullptr && std::strcmp(term, "dumb") != 0;
}

}  // namespace maker
