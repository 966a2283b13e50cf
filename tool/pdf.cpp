// PDF mode: the board as a grid of 8 mm cells on one A4 page, digits and dots
// centred, one frame around the grid and no inner lines.
#include "tool/pdf.h"

#include "tool/modes.h"
#include "common/pdf_writer.h"
#include "zerone/log.h"

namespace tool {
namespace {

using common::PdfWriter;

constexpr double kCellMillimetres = 8;
constexpr double kFontPoints = 14;

// Draws the board on a new A4 document.
void drawBoard(const zerone::Zerone& board, PdfWriter& pdf) {
  pdf.SetFont("Arial", "", kFontPoints);
  pdf.AddPage();

  const int size = board.Size;
  auto drawGrid = [&board, size, &pdf] {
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
        pdf.CellFormat(kCellMillimetres, kCellMillimetres, text, border, 0, "CM", false, 0);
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
  PdfWriter pdf("P", "mm", "A4", "");
  drawBoard(board, pdf);
  return pdf.OutputFileAndClose(fileName);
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
