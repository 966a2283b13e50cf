// Boards read one after another from a stream of lines.
#include <string>
#include <string_view>
#include <vector>

#include "zerone/board_forms.h"

namespace zerone {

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

std::vector<BoardStream::Entry> BoardStream::add(const std::string& line) {
  std::vector<Entry> boards;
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

std::optional<BoardStream::Entry> BoardStream::finish() {
  if (rows_ == 0 && !headed_) return std::nullopt;
  const int last = rows_ == 0 ? gridStart_ : lastLine_;
  Entry board{std::move(grid_), last == gridStart_ ? "line " + std::to_string(gridStart_)
                                                   : "lines " + std::to_string(gridStart_) + "-" + std::to_string(last)};
  grid_.clear();
  rows_ = 0;
  headed_ = false;
  return board;
}

}  // namespace zerone
