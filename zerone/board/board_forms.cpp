// The boards' text forms as written: the cells, the one-line form, the
// grid form and Unruly's game IDs.
#include "zerone/board_forms.h"

#include <string>
#include <vector>

#include "zerone/board/unruly_description.h"

namespace zerone {

// Cells run row by row, so cell (r, c) is character r * width + c, the order in which fillCells
// reads them back.
std::string CellsText(const Board& board) {
  std::string text;
  for (int r = 0; r < board.height(); ++r)
    for (int c = 0; c < board.width(); ++c) {
      const int digit = board.at({r, c});
      text += digit < 0 ? '.' : static_cast<char>('0' + digit);
    }
  return text;
}

// A classic square needs no header, as its side follows from the number of cells; other boards
// must carry their rules and size.
std::string BoardText(const Board& board) { return board.classicSquare() ? CellsText(board) : OneLineText(board); }

// A 2x2 repeat board with only its first cell set, to 1, reads repeat:2x2:1... and, with an equal
// sign along its top row, tango:2x2:1...:0,0=0,1.
std::string OneLineText(const Board& board) {
  std::string text = std::string(RuleSetText(board.rules())) + ":" + std::to_string(board.width()) + "x" +
                     std::to_string(board.height()) + ":" + CellsText(board);
  for (std::size_t k = 0; k < board.signs().size(); ++k) {
    const Sign& sign = board.signs()[k];
    text += k == 0 ? ':' : '/';
    text += std::to_string(sign.first.row) + "," + std::to_string(sign.first.column) + SignChar(sign.kind) +
            std::to_string(sign.second.row) + "," + std::to_string(sign.second.column);
  }
  return text;
}

std::string GridText(const Board& board) {
  const int width = board.width(), height = board.height();
  // Row r's line has cell c at 2c and the sign after it at 2c + 1; the
  // line below it has the signs under its cells.
  std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(2 * width - 1), ' '));
  std::vector<std::string> under(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(2 * width - 1), ' '));
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      const int digit = board.at({r, c});
      rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(2 * c)] = digit < 0 ? '.' : static_cast<char>('0' + digit);
    }
  for (const Sign& sign : board.signs()) {
    const auto r = static_cast<std::size_t>(sign.first.row);
    // A sign after column 1 lands at 2 * 1 + 1 = 3, between the cells at 2 and 4; one below that
    // cell lands at 2, straight under it. This relies on addSign having put the left or upper cell
    // first.
    const auto k = static_cast<std::size_t>(2 * sign.first.column);
    (sign.across() ? rows[r][k + 1] : under[r][k]) = SignChar(sign.kind);
  }
  std::string text = std::string(RuleSetText(board.rules())) + "\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    text += rows[r] + "\n";
    // Only trailing spaces are cut, because ReadBoard finds a sign's column by its offset in the
    // line. A line without signs is left out.
    if (const std::size_t end = under[r].find_last_not_of(' '); end != std::string::npos)
      text += under[r].substr(0, end + 1) + "\n";
  }
  return text;
}

// A board 8 wide and 6 high starts with 8x6u: when its lines must be distinct, else with 8x6:, and
// k counts its cells row by row.
std::pair<std::string, Error> UnrulyId(const Board& board) {
  if (!board.signs().empty()) return {"", NewError("Unruly's boards have no signs")};
  const std::string id = std::to_string(board.width()) + "x" + std::to_string(board.height()) +
                         (board.distinct() ? "u:" : ":") +
                         UnrulyDescription(board.width() * board.height(), [&](int k) {
                           return board.at({k / board.width(), k % board.width()});
                         });
  return {id, nullptr};
}

}  // namespace zerone
