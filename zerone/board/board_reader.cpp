// The one reader of boards, of every rule set and in every text form:
// the one-line form, the grid form (with or without the rules' name and
// signs), Unruly's game IDs, and the classic board's string form and the
// grid that zerone prints.
#include <algorithm>
#include <cctype>
#include <sstream>
#include <string_view>
#include <vector>

#include "zerone/board/unruly_description.h"
#include "zerone/board_forms.h"

namespace zerone {
namespace {

// The sides Unruly's IDs of classic squares take.
constexpr int kMostUnrulySide = 1024;


bool validSide(int side) { return side >= 2 && side <= kMaxSide && side % 2 == 0; }

Error sizeError(int width, int height) {
  return NewError("a board of " + std::to_string(width) + "x" + std::to_string(height) +
                  ": width and height are even, from 2 to " + std::to_string(kMaxSide));
}

// A cell's character in any form: '.' or '-' empty, "0"/"O", "1"/"I".
std::optional<int> cellOf(char c) {
  switch (c) {
    case '.': case '-': return -1;
    case '0': case 'O': return 0;
    case '1': case 'I': return 1;
  }
  return std::nullopt;
}

std::optional<SignKind> signOf(char c) {
  if (c == '=') return SignKind::Equal;
  if (c == 'x' || c == 'X') return SignKind::Opposite;
  return std::nullopt;
}

std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

// A non-negative number of at most four digits at `at`, or -1.
int numberAt(std::string_view text, std::size_t& at) {
  const std::size_t from = at;
  int value = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - from < 4)
    value = value * 10 + (text[at++] - '0');
  return at > from ? value : -1;
}

// "WxH" at the start of `text`, moving `at` past it.
bool sizeAt(std::string_view text, std::size_t& at, int& width, int& height) {
  width = numberAt(text, at);
  if (width < 0 || at >= text.size() || text[at] != 'x') return false;
  ++at;
  height = numberAt(text, at);
  return height >= 0;
}

Error fillCells(Board& board, std::string_view cells) {
  const std::size_t n = static_cast<std::size_t>(board.width()) * static_cast<std::size_t>(board.height());
  if (cells.size() != n)
    return NewError("a board of " + std::to_string(board.width()) + "x" + std::to_string(board.height()) + " has " +
                    std::to_string(n) + " cells, not " + std::to_string(cells.size()));
  for (std::size_t k = 0; k < n; ++k) {
    const std::optional<int> digit = cellOf(cells[k]);
    if (!digit) return NewError(std::string("invalid char in the cells: '") + cells[k] + "'");
    board.set({static_cast<int>(k) / board.width(), static_cast<int>(k) % board.width()}, *digit);
  }
  return nullptr;
}

std::pair<std::optional<Board>, Error> fromUnruly(const std::string& id) {
  const std::size_t colon = id.find(':');
  const std::string params = id.substr(0, colon), desc = id.substr(colon + 1);
  std::size_t at = 0;
  int width = 0, height = 0;
  if (!sizeAt(params, at, width, height))
    return {std::nullopt, NewError("an Unruly game ID starts with WIDTHxHEIGHT, not \"" + params + "\"")};
  // Unruly's flags: "u" for unique rows and columns, maybe a difficulty ("dn").
  const bool unique = at < params.size() && params[at] == 'u';
  // A square with unique lines is a classic board of any side the string
  // form takes; other boards keep to the sides of lines of masks.
  const bool classicSquare = unique && width == height && width >= 2 && width <= kMostUnrulySide;
  if (!classicSquare && (!validSide(width) || !validSide(height))) return {std::nullopt, sizeError(width, height)};
  Board board(width, height, unique ? RuleSetName::Classic : RuleSetName::Repeat);
  if (Error err = ReadUnrulyDescription(desc, width * height, [&](int k, int digit) { board.set({k / width, k % width}, digit); }))
    return {std::nullopt, err};
  return {board, nullptr};
}

// "2,3" at `at`.
bool positionAt(std::string_view text, std::size_t& at, Position& p) {
  p.row = numberAt(text, at);
  if (p.row < 0 || at >= text.size() || text[at++] != ',') return false;
  p.column = numberAt(text, at);
  return p.column >= 0;
}

// RULES:WxH:CELLS[:SIGNS]
std::pair<std::optional<Board>, Error> fromOneLine(const std::string& line, RuleSetName rules) {
  const std::size_t first = line.find(':'), second = line.find(':', first + 1);
  const std::string_view size = std::string_view(line).substr(first + 1, second - first - 1);
  std::size_t at = 0;
  int width = 0, height = 0;
  if (second == std::string::npos || !sizeAt(size, at, width, height) || at != size.size())
    return {std::nullopt, NewError("a board in one line reads RULES:WIDTHxHEIGHT:CELLS[:SIGNS]")};
  if (!validSide(width) || !validSide(height)) return {std::nullopt, sizeError(width, height)};
  Board board(width, height, rules);
  const std::size_t third = line.find(':', second + 1);
  if (Error err = fillCells(board, std::string_view(line).substr(second + 1, third - second - 1)))
    return {std::nullopt, err};
  if (third == std::string::npos) return {board, nullptr};
  std::string_view signs = std::string_view(line).substr(third + 1);
  while (!signs.empty()) {
    const std::size_t end = std::min(signs.find('/'), signs.size());
    const std::string_view one = signs.substr(0, end);
    std::size_t k = 0;
    Sign sign{};
    std::optional<SignKind> kind;
    const bool read = positionAt(one, k, sign.first) && k < one.size() && (kind = signOf(one[k++])) &&
                      positionAt(one, k, sign.second) && k == one.size();
    if (!read) return {std::nullopt, NewError("a sign reads ROW,COLUMN=ROW,COLUMN or ROW,COLUMNxROW,COLUMN, not \"" +
                                              std::string(one) + "\"")};
    sign.kind = *kind;
    if (Error err = board.addSign(sign)) return {std::nullopt, err};
    signs.remove_prefix(std::min(end + 1, signs.size()));
  }
  return {board, nullptr};
}

// A row of the grid form: its cells, where each stands in the line, and
// the signs between them.
struct GridRow {
  std::vector<int> cells;
  std::vector<std::size_t> offsets;
  std::vector<std::pair<int, SignKind>> signs;  // after cell k
};

std::pair<std::optional<GridRow>, Error> readRow(const std::string& line, int number) {
  GridRow row;
  char pending = 0;  // a sign read since the last cell
  for (std::size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (c == ' ' || c == '\t' || c == '\r') continue;
    if (signOf(c)) {
      if (row.cells.empty() || pending)
        return {std::nullopt, NewError("line " + std::to_string(number) + ": a sign stands between two cells")};
      pending = c;
    } else if (const std::optional<int> digit = cellOf(c)) {
      if (pending) row.signs.emplace_back(static_cast<int>(row.cells.size()) - 1, *signOf(pending));
      pending = 0;
      row.cells.push_back(*digit);
      row.offsets.push_back(k);
    } else {
      return {std::nullopt, NewError("line " + std::to_string(number) + ": invalid char '" + std::string(1, c) + "'")};
    }
  }
  if (pending) return {std::nullopt, NewError("line " + std::to_string(number) + ": a sign stands between two cells")};
  return {row, nullptr};
}

bool isSignLine(const std::string& line) {
  bool any = false;
  for (const char c : line) {
    if (signOf(c)) any = true;
    else if (c != ' ' && c != '\t' && c != '\r') return false;
  }
  return any;
}

// The grid form; `header` names the rules when the first line did.
std::pair<std::optional<Board>, Error> fromGrid(const std::vector<std::string>& lines,
                                                      std::optional<RuleSetName> header) {
  std::vector<GridRow> rows;
  struct Between {
    std::size_t above;  // signs between row `above` and the next
    std::string line;
    int number;
  };
  std::vector<Between> signLines;
  bool anySign = false;
  for (std::size_t k = header ? 1 : 0; k < lines.size(); ++k) {
    const int number = static_cast<int>(k) + 1;
    if (isSignLine(lines[k])) {
      if (rows.empty()) return {std::nullopt, NewError("line " + std::to_string(number) + ": signs above the first row")};
      signLines.push_back({rows.size() - 1, lines[k], number});
      anySign = true;
      continue;
    }
    auto [row, err] = readRow(lines[k], number);
    if (err) return {std::nullopt, err};
    anySign |= !row->signs.empty();
    if (!rows.empty() && row->cells.size() != rows[0].cells.size())
      return {std::nullopt, NewError("row " + std::to_string(rows.size()) + " of the grid has " +
                                     std::to_string(row->cells.size()) + " cells, not " +
                                     std::to_string(rows[0].cells.size()))};
    rows.push_back(std::move(*row));
  }
  if (rows.empty()) return {std::nullopt, NewError("no board")};
  const int width = static_cast<int>(rows[0].cells.size()), height = static_cast<int>(rows.size());
  if (!validSide(width) || !validSide(height)) return {std::nullopt, sizeError(width, height)};
  Board board(width, height, header.value_or(anySign ? RuleSetName::Tango : RuleSetName::Classic));
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) board.set({r, c}, rows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)]);
    for (const auto& [c, kind] : rows[static_cast<std::size_t>(r)].signs) board.addSign({{r, c}, {r, c + 1}, kind});
  }
  for (const Between& between : signLines) {
    if (between.above + 1 >= rows.size())
      return {std::nullopt, NewError("line " + std::to_string(between.number) + ": signs below the last row")};
    for (std::size_t k = 0; k < between.line.size(); ++k) {
      const std::optional<SignKind> kind = signOf(between.line[k]);
      if (!kind) continue;
      // The sign stands under a cell of the row above (or over one below).
      const auto column = [&](const GridRow& row) {
        const auto found = std::find(row.offsets.begin(), row.offsets.end(), k);
        return found == row.offsets.end() ? -1 : static_cast<int>(found - row.offsets.begin());
      };
      int c = column(rows[between.above]);
      if (c < 0) c = column(rows[between.above + 1]);
      if (c < 0)
        return {std::nullopt, NewError("line " + std::to_string(between.number) + ": a sign stands under no cell")};
      const int r = static_cast<int>(between.above);
      board.addSign({{r, c}, {r + 1, c}, *kind});
    }
  }
  return {board, nullptr};
}

// The square forms of the classic board: the string form (a '-' for an
// empty cell too), and a grid of as many rows as cells in each, with or
// without spaces between the cells.
std::string withoutSpaces(std::string_view line) {
  std::string out;
  for (const char c : line)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c == '-' ? '.' : c;
  return out;
}

std::pair<std::optional<Board>, Error> fromSquare(const std::string& text) {
  std::vector<std::string> rows;
  bool spaced = false;  // cells with spaces between them: rows of a grid
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (std::string row = withoutSpaces(line); !row.empty()) {
      const std::size_t first = line.find_first_not_of(" \t\r"), last = line.find_last_not_of(" \t\r");
      spaced |= line.substr(first, last - first + 1).find_first_of(" \t") != std::string::npos;
      rows.push_back(std::move(row));
    }
  std::string cells;
  if (rows.size() == 1 && !spaced) {
    cells = rows[0];
  } else {
    const std::size_t side = rows.size();
    for (std::size_t r = 0; r < side; ++r) {
      if (rows[r].size() != side)
        return {std::nullopt, NewError("row " + std::to_string(r) + " of the grid has " + std::to_string(rows[r].size()) +
                                       " cells, not " + std::to_string(side))};
      cells += rows[r];
    }
  }
  auto [square, err] = NewFromString(cells);
  if (err) return {std::nullopt, err};
  return {BoardOf(*square), nullptr};
}

}  // namespace

std::pair<std::optional<Board>, Error> ReadBoard(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!trim(line).empty()) lines.push_back(line);
  }
  if (lines.empty()) return {std::nullopt, NewError("no board")};
  const std::string first = trim(lines[0]);
  if (lines.size() == 1 && first.find_first_of(" \t") == std::string::npos && first.find(':') != std::string::npos) {
    if (const std::optional<RuleSetName> rules = ParseRuleSet(first.substr(0, first.find(':'))))
      return fromOneLine(first, *rules);
    return fromUnruly(first);
  }
  if (const std::optional<RuleSetName> header = ParseRuleSet(first)) return fromGrid(lines, header);
  // A grid with signs, or one whose rows are not as many as its first row's
  // cells (a rectangle), is read cell by cell; the rest is a square.
  const bool signs = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find_first_of("=xX") != std::string::npos;
  });
  const auto cells = static_cast<std::size_t>(std::count_if(first.begin(), first.end(), [](char c) { return c != ' ' && c != '\t'; }));
  if (lines.size() > 1 && (signs || cells != lines.size())) return fromGrid(lines, std::nullopt);
  return fromSquare(text);
}

std::pair<std::optional<Board>, Error> WithCells(const Board& board, const std::string& cells) {
  Board with = board;
  if (Error err = fillCells(with, cells)) return {std::nullopt, err};
  return {with, nullptr};
}

}  // namespace zerone
