#include "zerone/board_forms.h"

#include "zerone/board/unruly_description.h"

#include <cctype>
#include <algorithm>
#include <sstream>
#include <string_view>
#include <vector>

namespace zerone {
namespace {

std::pair<std::optional<Zerone>, Error> fromUnruly(const std::string& id) {
  const std::size_t colon = id.find(':');
  const std::string params = id.substr(0, colon), desc = id.substr(colon + 1);
  // WIDTHxHEIGHT, then Unruly's flags: "u" for unique rows and columns,
  // and maybe a difficulty ("de").
  std::size_t at = 0;
  const auto number = [&] {
    int value = 0;
    const std::size_t from = at;
    while (at < params.size() && std::isdigit(static_cast<unsigned char>(params[at])) && value < 10000)
      value = value * 10 + (params[at++] - '0');
    return at > from ? value : 0;
  };
  const int width = number();
  const bool by = at < params.size() && params[at] == 'x';
  at += by;
  const int height = number();
  const std::string flags = params.substr(at);
  if (!by || width < 2 || height < 2 || width > 1024)
    return {std::nullopt, NewError("an Unruly game ID starts with WIDTHxHEIGHT, not \"" + params + "\"")};
  if (width != height)
    return {std::nullopt, NewError("an Unruly game ID of " + std::to_string(width) + "x" + std::to_string(height) +
                                   ": the binary puzzle is square")};
  if (flags.empty() || flags[0] != 'u')
    return {std::nullopt, NewError("an Unruly game ID without \"u\" allows equal rows and columns, which the binary "
                                   "puzzle does not: only " + std::to_string(width) + "x" +
                                   std::to_string(height) + "u IDs are taken")};
  Zerone board = New(width);
  Cell* cells = board.Board.data();
  if (Error err = ReadUnrulyDescription(desc, width * width, [&](int k, int digit) {
        cells[k] = {true, static_cast<std::int8_t>(digit)};
      }))
    return {std::nullopt, err};
  return {board, nullptr};
}

std::string withoutSpaces(std::string_view line) {
  std::string out;
  for (const char c : line)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c == '-' ? '.' : c;
  return out;
}

}  // namespace

std::pair<std::optional<Zerone>, Error> ReadBoard(const std::string& text) {
  std::vector<std::string> rows;
  bool spaced = false;  // cells with spaces between them: rows of a grid
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (std::string row = withoutSpaces(line); !row.empty()) {
      const std::size_t first = line.find_first_not_of(" \t\r"), last = line.find_last_not_of(" \t\r");
      spaced |= line.substr(first, last - first + 1).find_first_of(" \t") != std::string::npos;
      rows.push_back(std::move(row));
    }
  if (rows.empty()) return {std::nullopt, NewError("no board")};
  if (rows.size() == 1 && !spaced) {
    if (rows[0].find(':') != std::string::npos) return fromUnruly(rows[0]);
    return NewFromString(rows[0]);
  }
  // A grid: as many rows as cells in each.
  const std::size_t side = rows.size();
  std::string cells;
  for (std::size_t r = 0; r < side; ++r) {
    if (rows[r].size() != side)
      return {std::nullopt, NewError("row " + std::to_string(r) + " of the grid has " + std::to_string(rows[r].size()) +
                                     " cells, not " + std::to_string(side))};
    cells += rows[r];
  }
  return NewFromString(cells);
}

std::string UnrulyGameId(const Zerone& board) {
  const Cell* cells = board.Board.data();
  return std::to_string(board.Size) + "x" + std::to_string(board.Size) + "u:" +
         UnrulyDescription(board.Size * board.Size, [&](int k) { return cells[k].Defined ? cells[k].Value : -1; });
}

namespace {

// A row of the grid zerone prints: cells with spaces between them.
bool isGridRow(const std::string& text) { return text.find_first_of(" \t") != std::string::npos; }

std::string trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// A line naming a rule set starts a grid of that set's board.
bool isRulesLine(const std::string& text) { return text == "classic" || text == "repeat" || text == "tango"; }

// A line of signs between two rows of a grid: "=" and "x" under cells.
bool isSignLine(const std::string& text) {
  return !text.empty() && text.find_first_not_of("=xX \t") == std::string::npos;
}

std::string rightTrimmed(const std::string& line) {
  const auto last = line.find_last_not_of(" \t\r");
  return last == std::string::npos ? std::string() : line.substr(0, last + 1);
}

}  // namespace

std::vector<BoardStream::Board> BoardStream::add(const std::string& line) {
  std::vector<Board> boards;
  const int number = ++number_;
  const std::string text = trimmed(line);
  const bool open = rows_ > 0 || headed_;
  // In a grid: its rows, the signs between them, and, after a first line
  // naming the rules, any line up to a blank one.
  const bool continues = open && !text.empty() && !isRulesLine(text) &&
                         (isGridRow(text) || (rows_ > 0 && isSignLine(text)) || headed_);
  if (open && !continues) boards.push_back(*finish());
  if (text.empty()) return boards;
  if (isRulesLine(text)) {
    headed_ = true;
    gridStart_ = number;
    grid_ = text + "\n";
    return boards;
  }
  if (!continues && !isGridRow(text)) {
    boards.push_back({text, "line " + std::to_string(number)});
    return boards;
  }
  if (rows_ == 0 && !headed_) gridStart_ = number;
  grid_ += rightTrimmed(line) + "\n";
  lastLine_ = number;
  if (isSignLine(text)) return boards;
  ++rows_;
  std::size_t cells = 0;
  for (const char c : text) cells += std::string_view(" \t=xX").find(c) == std::string_view::npos;
  // A grid without a first line ends at its last row: as many rows as cells in a row.
  if (!headed_ && static_cast<std::size_t>(rows_) == cells) boards.push_back(*finish());
  return boards;
}

std::optional<BoardStream::Board> BoardStream::finish() {
  if (rows_ == 0 && !headed_) return std::nullopt;
  const int last = rows_ == 0 ? gridStart_ : lastLine_;
  Board board{std::move(grid_), last == gridStart_ ? "line " + std::to_string(gridStart_)
                                                   : "lines " + std::to_string(gridStart_) + "-" + std::to_string(last)};
  grid_.clear();
  rows_ = 0;
  headed_ = false;
  return board;
}

}  // namespace zerone
