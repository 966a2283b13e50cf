// The book's layout, in millimetres from the top-left corner of a page.
#include "maker/book.h"

#include <algorithm>
#include <cstdio>

#include "common/output_file.h"
#include "common/pdf_writer.h"

namespace maker {
namespace {

constexpr double kMargin = 15;
constexpr double kFooter = 10;           // the page number's band
constexpr double kHeading = 8;           // above a puzzle's grid
constexpr double kSolutionHeading = 5;
constexpr double kGap = 6;               // between grids
constexpr double kCellLine = 0.15;       // thin lines between cells
constexpr double kFrameLine = 0.6;       // the thick frame
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// How many grids a page holds, as columns by rows, for a side.
struct Slots {
  int columns, rows;
  int count() const { return columns * rows; }
  bool operator==(const Slots&) const = default;
};

Slots puzzleSlots(int side) {
  if (side <= 10) return {2, 3};
  if (side <= 14) return {2, 2};
  if (side <= 20) return {1, 2};
  return {1, 1};
}

// Solutions are printed smaller, more to a page.
Slots solutionSlots(int side) {
  if (side <= 10) return {3, 4};
  if (side <= 14) return {3, 3};
  if (side <= 20) return {2, 2};
  return {1, 2};
}

// The grids of each page: consecutive puzzles of the same layout, as many
// as the page holds.
std::vector<std::vector<int>> pages(const std::vector<BookPuzzle>& puzzles, Slots (*slotsFor)(int)) {
  std::vector<std::vector<int>> laid;
  Slots current{0, 0};
  for (int k = 0; k < static_cast<int>(puzzles.size()); ++k) {
    const Slots slots = slotsFor(puzzles[k].puzzle.Size);
    if (laid.empty() || !(slots == current) || static_cast<int>(laid.back().size()) == slots.count())
      laid.emplace_back();
    current = slots;
    laid.back().push_back(k);
  }
  return laid;
}

void drawGrid(common::PdfWriter& pdf, const zerone::Zerone& board, double left, double top, double cell) {
  const int n = board.Size;
  const double size = cell * n;
  for (int k = 1; k < n; ++k) {
    pdf.Line(left + k * cell, top, left + k * cell, top + size, kCellLine);
    pdf.Line(left, top + k * cell, left + size, top + k * cell, kCellLine);
  }
  pdf.Line(left, top, left + size, top, kFrameLine);
  pdf.Line(left, top + size, left + size, top + size, kFrameLine);
  pdf.Line(left, top, left, top + size, kFrameLine);
  pdf.Line(left + size, top, left + size, top + size, kFrameLine);
  const double fontPoints = 0.62 * cell * kPointsPerMillimetre;
  pdf.SetFontSize(fontPoints);
  // A digit's baseline sits about a third of its height below the middle.
  const double drop = 0.36 * fontPoints / kPointsPerMillimetre;
  for (int row = 0; row < n; ++row)
    for (int column = 0; column < n; ++column)
      if (const zerone::Cell& c = board.Board[row][column]; c.Defined)
        pdf.Text(left + (column + 0.5) * cell, top + (row + 0.5) * cell + drop, std::to_string(c.Value), "C");
}

// One page of grids, each in its slot under its heading.
void drawPage(common::PdfWriter& pdf, const std::vector<BookPuzzle>& puzzles, const std::vector<int>& page,
              bool solutions, int pageNumber) {
  pdf.AddPage();
  const BookPuzzle& first = puzzles[page.front()];
  const Slots slots = solutions ? solutionSlots(first.puzzle.Size) : puzzleSlots(first.puzzle.Size);
  const double heading = solutions ? kSolutionHeading : kHeading;
  const double slotWidth = (pdf.PageWidth() - 2 * kMargin) / slots.columns;
  const double slotHeight = (pdf.PageHeight() - 2 * kMargin - kFooter) / slots.rows;
  for (int k = 0; k < static_cast<int>(page.size()); ++k) {
    const BookPuzzle& entry = puzzles[page[k]];
    const int n = entry.puzzle.Size;
    const double cell = std::min(slotWidth - kGap, slotHeight - heading - kGap) / n;
    const double left = kMargin + (k % slots.columns) * slotWidth + (slotWidth - cell * n) / 2;
    const double top = kMargin + (k / slots.columns) * slotHeight + heading;
    pdf.SetFontSize(solutions ? 8 : 11);
    const std::string title = solutions ? "Solution " + std::to_string(entry.number)
                                        : "Puzzle " + std::to_string(entry.number) + " (" + entry.grade + ")";
    pdf.Text(left, top - heading / 3, title, "L");
    drawGrid(pdf, solutions ? entry.solution : entry.puzzle, left, top, cell);
  }
  pdf.SetFontSize(9);
  pdf.Text(pdf.PageWidth() / 2, pdf.PageHeight() - kMargin, std::to_string(pageNumber), "C");
}

}  // namespace

int BookPages(const std::vector<BookPuzzle>& puzzles) {
  return static_cast<int>(pages(puzzles, puzzleSlots).size() + pages(puzzles, solutionSlots).size());
}

zerone::Error WriteBook(const std::vector<BookPuzzle>& puzzles, Paper paper, const std::string& fileName,
                        const std::function<void()>& pageDone) {
  common::PdfWriter pdf("P", "mm", paper == Paper::Letter ? "Letter" : "A4", "");
  pdf.Compress();
  pdf.SetFontSize(11);
  pdf.EmbedFont(kBookFont);
  int pageNumber = 0;
  for (bool solutions : {false, true})
    for (const std::vector<int>& page : pages(puzzles, solutions ? solutionSlots : puzzleSlots)) {
      drawPage(pdf, puzzles, page, solutions, ++pageNumber);
      pageDone();
    }
  auto [bytes, err] = pdf.Output();
  if (err) return err;
  return fileName == "-" ? common::WriteStandardOutput(bytes) : common::WriteOutputFile(fileName, bytes);
}

}  // namespace maker
