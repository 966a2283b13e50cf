// PDF mode: the board as a grid of 8 mm cells on one A4 page, digits and dots
// centred, one frame around the grid and no inner lines. A board too wide
// for 8 mm cells (above side 23) gets smaller cells and type, in the same
// proportion, so that the whole grid stays within the page's margins.
#include "tool/pdf.h"

#include <algorithm>

#include "common/output_file.h"
#include "common/pdf_writer.h"
#include "tool/modes.h"
#include "zerone/log.h"

namespace tool {
namespace {

using common::PdfWriter;

constexpr double kCellMillimetres = 8;
constexpr double kFontPoints = 14;

// The cell's side: 8 mm, or what lets `size` cells fit between the margins.
double cellMillimetres(const PdfWriter& pdf, int size) {
  const double room = std::min(pdf.PageWidth(), pdf.PageHeight()) - 2 * pdf.Margin();
  return std::min(kCellMillimetres, room / std::max(size, 1));
}

// Draws the board on a new A4 document.
void drawBoard(const zerone::Zerone& board, PdfWriter& pdf) {
  const int size = board.Size;
  const double side = cellMillimetres(pdf, size);
  pdf.SetFont("Arial", "", kFontPoints * side / kCellMillimetres);
  pdf.AddPage();

  auto drawGrid = [&board, size, &pdf, side] {
    for (int i = 0; i < size; ++i) {
      for (int j = 0; j < size; ++j) {
        // Only the grid's outer edges: always in the order T, L, B, R.
        std::string border;
        if (i == 0) border += "T";
        if (j == 0) border += "L";
        if (i + 1 == size) border += "B";
        if (j + 1 == size) border += "R";
        const zerone::Cell& cell = board.Board[i][j];
        const std::string text = cell.Defined ? std::to_string(cell.Value) : ".";
        pdf.CellFormat(side, side, text, border, 0, "CM", false, 0);
      }
      pdf.Ln(-1);
    }
  };
  drawGrid();
}

}  // namespace

std::pair<std::string, zerone::Error> RenderPdf(const zerone::Zerone& board) {
  PdfWriter pdf("P", "mm", "A4", "");
  drawBoard(board, pdf);
  return pdf.Output();
}

zerone::Error zerone2pdf(const zerone::Zerone& board, const std::string& fileName) {
  if (fileName.empty()) return zerone::NewError("no PDF file name");
  auto [bytes, err] = RenderPdf(board);
  if (err) return err;
  return common::WriteOutputFile(fileName, bytes);
}

ExitStatus RunPdfMode(const zerone::Zerone& board, const Options& options) {
  if (zerone::Error err = zerone2pdf(board, options.pdfFile)) {
    zerone::Log(err->Error());
    return kFailed;
  }
  if (options.out) board.DumpString();
  return kSuccess;
}

}  // namespace tool
