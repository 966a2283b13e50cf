// One grid as a picture, drawn as the book draws its grids (thin lines
// between the cells inside a thick frame, the digits centred, in DejaVu
// Sans), through cairo: as SVG, or as PNG at a resolution. Cairo lives in
// a library of its own, loaded on first use.
#pragma once

#include <string>
#include <utility>

#include "zerone/error.h"
#include "zerone/board.h"

namespace maker {

enum class PictureFormat { Svg, Png, Pdf, Eps };

struct PictureStyle {
  PictureFormat format = PictureFormat::Svg;
  double cell = 8;  // a cell's side in millimetres, as the book's at their largest
  int dpi = 300;    // a PNG's pixels
  bool transparent = false, bilevel = false;  // a PNG's backdrop and depth
};

// Loads the drawing library: the reason when it cannot be, asked before
// anything is written.
zerone::Error DrawingReady();

// The picture's bytes; vector formats are drawn in points, 72 to the inch.
// Safe to call from several threads at once.
std::pair<std::string, zerone::Error> DrawGridPicture(const zerone::Board& board, const PictureStyle& style);

// Frees what cairo and fontconfig keep for the whole process (fonts found,
// caches), once the drawing is over, so that leak checkers see nothing left.
void ReleaseDrawingCaches();

}  // namespace maker
