// Rendering a board as a one-page A4 PDF grid.
#pragma once

#include <string>
#include <utility>

#include "zerone/error.h"
#include "zerone/zerone.h"

namespace tool {

// Writes the board to fileName: 8 mm cells at the top-left margin, digits or
// "." centred in 14-point Helvetica, one frame around the grid (cells and
// type smaller for a board that would not fit). The file is written as
// common::WriteOutputFile writes. Fails with "no PDF file name", or with the
// writer's or the file system's error.
zerone::Error zerone2pdf(const zerone::Zerone& board, const std::string& fileName);

// The same document, in memory.
std::pair<std::string, zerone::Error> RenderPdf(const zerone::Zerone& board);

}  // namespace tool
