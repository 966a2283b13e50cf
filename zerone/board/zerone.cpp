/*
 * Makes boards, turns them into text and back, prints them, and copies out their cells. Text and
 * cells share one reading order, so a string from ToString can be read again by NewFromString,
 * whereas PrintedGrid's spaced layout is for display. The dump functions build their whole text
 * first and pass it to one shared write.
 */
#include "zerone/base/std_compat.h"
#include "zerone/zerone.h"
#include "zerone/board_forms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zerone {
namespace {

void appendRow(std::string& out, const Cell* row, int size) {
  for (int j = 0; j < size; ++j) {
    if (row[j].Defined) {
      out.push_back(static_cast<char>('0' + row[j].Value));
      out.push_back(' ');
    } else {
      out += ". ";
    }
  }
  out.push_back('\n');
}

// One fwrite per dump, so that traces from several threads do not interleave.
void writeOut(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

// The side is widened to size_t before it is squared, so the product is not computed in int. With
// `uninitialized` set, the caller must write every cell before reading any.
Grid::Grid(int size, bool uninitialized)
    : cells_(uninitialized ? compat::make_shared_for_overwrite<Cell[]>(static_cast<size_t>(size) * size)
                           : compat::make_shared<Cell[]>(static_cast<size_t>(size) * size)),
      size_(size) {}

// A negative side is never asked for; it gives an empty board rather than a huge allocation.
Zerone New(int size) {
  size = std::max(size, 0);
  return Zerone{size, Grid(size)};
}

std::pair<std::optional<Zerone>, Error> NewFromString(const std::string& text) {
  const size_t n = text.size();
  // Without this check, lengths 0 and 1 would pass the square test below as sides 0 and 1.
  if (n < 4) return {std::nullopt, NewError("bad string length")};
  // The root is rounded down and squared again to find lengths that are not squares: 10 characters
  // give side 3, and 9 differs from 10. Odd sides such as 3 are accepted here.
  const auto side = static_cast<size_t>(std::floor(std::sqrt(static_cast<double>(n))));
  if (side * side != n) return {std::nullopt, NewError("bad string length")};

  Zerone board = New(static_cast<int>(side));
  Cell* cell = board.Board.data();
  for (char c : text) {
    switch (c) {
      // The cell stays as New made it; only the pointer moves on.
      case '.': break;
      case '0': case 'O': *cell = {true, 0}; break;
      case '1': case 'I': *cell = {true, 1}; break;
      default: return {std::nullopt, NewError("invalid char in string")};
    }
    ++cell;
  }
  return {board, nullptr};
}

std::string Zerone::ToString() const {
  std::string out;
  out.reserve(static_cast<size_t>(Size) * Size);
  const Cell* cells = Board.data();
  for (size_t k = 0, n = static_cast<size_t>(Size) * Size; k < n; ++k)
    out.push_back(cells[k].Defined ? static_cast<char>('0' + cells[k].Value) : '.');
  return out;
}

void Zerone::DumpString() const { writeOut(ToString() + "\n"); }

std::string PrintedGrid(const Zerone& board) {
  std::string out;
  // Each cell takes two characters and each row a newline: side 6 needs 6 * 13 = 78.
  out.reserve(static_cast<size_t>(board.Size) * (2 * board.Size + 1));
  for (int i = 0; i < board.Size; ++i) appendRow(out, board.Board[i], board.Size);
  return out;
}

void Zerone::DumpBoard() const {
  // Appended, not "\n" + PrintedGrid: a literal before a temporary string
  // makes GCC 12 warn (-Wrestrict, its bug 105329).
  std::string out = "\n";
  out += PrintedGrid(*this);
  writeOut(out);
}

void dumpRange(const std::vector<Cell>& row) {
  std::string out;
  appendRow(out, row.data(), static_cast<int>(row.size()));
  writeOut(out);
}

Zerone Zerone::Clone() const {
  // The cells can start uninitialized because the copy below overwrites all of them.
  Zerone copy{Size, Grid(Size, true)};
  std::copy_n(Board.data(), static_cast<size_t>(Size) * Size, copy.Board.data());
  return copy;
}

// The destination is const, yet its cells are overwritten; on a size mismatch they are left
// untouched.
Error Copy(const Zerone& source, const Zerone& destination) {
  if (source.Size != destination.Size) return NewError("sizes do not match");
  std::copy_n(source.Board.data(), static_cast<size_t>(source.Size) * source.Size, destination.Board.data());
  return nullptr;
}

std::vector<Cell> Zerone::GetColumn(int column) const {
  std::vector<Cell> cells(Size);
  for (int i = 0; i < Size; ++i) cells[i] = Board[i][column];
  return cells;
}

// Unlike GetColumn's copies, these pointers lead to the board's own cells, so writing through them
// changes the board.
std::vector<Cell*> Zerone::GetLinePointers(int row) const {
  std::vector<Cell*> cells(Size);
  for (int j = 0; j < Size; ++j) cells[j] = &Board[row][j];
  return cells;
}

std::vector<Cell*> Zerone::GetColumnPointers(int column) const {
  std::vector<Cell*> cells(Size);
  for (int i = 0; i < Size; ++i) cells[i] = &Board[i][column];
  return cells;
}

}  // namespace zerone
