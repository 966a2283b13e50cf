// The drawing library's entry points, as zerone-maker loads them (only
// when `draw` runs, so that no other command pays for cairo, libpng and
// fontconfig at start-up). Plain C across the boundary: the two sides may
// carry C++ run-times of their own.
#pragma once

#include <cstddef>

extern "C" {

// One picture's bytes, or the error in words; both from malloc, freed
// with zerone_free_picture.
struct ZeronePicture {
  char* bytes;
  std::size_t size;
  char* error;
};

// How a picture is drawn: format 0 SVG, 1 PNG, 2 PDF, 3 EPS; a cell's side
// in millimetres; for a PNG, its dots per inch, and whether it is
// transparent (the ink in an alpha channel) or one bit deep.
struct ZeronePictureStyle {
  int format;
  double cellMillimetres;
  int dpi;
  int transparent, bilevel;
};

// The board (its string form, or any form of a board of another rule set)
// as a picture.
void zerone_draw_picture(const char* board, const ZeronePictureStyle* style, ZeronePicture* picture);
void zerone_free_picture(ZeronePicture* picture);

// Frees what cairo and fontconfig keep for the whole process.
void zerone_release_drawing(void);

}  // extern "C"

// The library's file name, and where it lies from the program's folder.
constexpr const char* kDrawLibraryName = "zerone-draw.so";
