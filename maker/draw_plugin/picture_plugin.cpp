// zerone-maker's drawing library: one grid as a picture, drawn as the book
// draws its grids (thin lines between the cells inside a thick frame, the
// digits centred, in DejaVu Sans), through cairo: as SVG, or as PNG at a
// resolution.
#include "maker/draw_plugin/picture_abi.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "maker/grid_style.h"
#include "zerone/error.h"
#include "zerone/board.h"
#include "zerone/board_forms.h"

namespace maker {
namespace {

// In points, as cairo draws.
constexpr double kThinLine = kCellLine * kPointsPerMillimetre;
constexpr double kFrame = kFrameLine * kPointsPerMillimetre;
constexpr double kBorder = kFrame;  // room for the frame's outer half, and a little
constexpr const char* kFont = "DejaVu Sans";

cairo_status_t append(void* bytes, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void drawSigns(cairo_t* cr, const zerone::Board& board, double cell) {
  cairo_set_line_width(cr, kSignLine * kPointsPerMillimetre);
  for (const zerone::Sign& sign : board.signs()) {
    // On the middle of the edge the two cells share, as the book draws them.
    const double cx = (sign.second.column + (sign.across() ? 0.0 : 0.5)) * cell;
    const double cy = (sign.second.row + (sign.across() ? 0.5 : 0.0)) * cell;
    const double r = kSignShare * cell, patch = kSignPatch * cell;
    // The line under it cleared, so that a bar never reads as the grid's.
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, cx - patch, cy - patch, 2 * patch, 2 * patch);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    if (sign.kind == zerone::SignKind::Equal) {
      for (const double dy : {-r / 2.5, r / 2.5}) {
        cairo_move_to(cr, cx - r, cy + dy);
        cairo_line_to(cr, cx + r, cy + dy);
      }
    } else {
      cairo_move_to(cr, cx - r * 0.8, cy - r * 0.8);
      cairo_line_to(cr, cx + r * 0.8, cy + r * 0.8);
      cairo_move_to(cr, cx - r * 0.8, cy + r * 0.8);
      cairo_line_to(cr, cx + r * 0.8, cy - r * 0.8);
    }
  }
  cairo_stroke(cr);
}

// A grid of cells `cell` points wide.
void draw(cairo_t* cr, const zerone::Board& board, double cell) {
  const int w = board.width(), h = board.height();
  cairo_translate(cr, kBorder, kBorder);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kThinLine);
  for (int k = 1; k < w; ++k) {
    cairo_move_to(cr, k * cell, 0);
    cairo_line_to(cr, k * cell, h * cell);
  }
  for (int k = 1; k < h; ++k) {
    cairo_move_to(cr, 0, k * cell);
    cairo_line_to(cr, w * cell, k * cell);
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, kFrame);
  cairo_rectangle(cr, 0, 0, w * cell, h * cell);
  cairo_stroke(cr);
  drawSigns(cr, board, cell);

  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kDigitShare * cell);
  for (int row = 0; row < h; ++row)
    for (int column = 0; column < w; ++column) {
      const int value = board.at({row, column});
      if (value < 0) continue;
      const char digit[2] = {static_cast<char>('0' + value), 0};
      cairo_text_extents_t extents;
      cairo_text_extents(cr, digit, &extents);
      cairo_move_to(cr, (column + 0.5) * cell - extents.x_bearing - extents.width / 2,
                    (row + 0.5) * cell - extents.y_bearing - extents.height / 2);
      cairo_show_text(cr, digit);
    }
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

zerone::Error statusError(cairo_status_t status) {
  return status == CAIRO_STATUS_SUCCESS ? nullptr : zerone::NewError(std::string("draw: ") + cairo_status_to_string(status));
}

// The image in 8-bit grey, through libpng at a light compression: cairo's
// own writer keeps all three colours and compresses hard, four times slower
// for pictures that hold only black on white.
// Transparent: grey and alpha, the ink black in the alpha channel. One
// bit: black where the pixel is darker than middle grey.
// `row` holds two bytes a pixel, made by the caller: nothing here is built
// that libpng's long jump on a failure could skip.
zerone::Error writeGreyPng(cairo_surface_t* surface, const ZeronePictureStyle& style, std::vector<unsigned char>& row,
                           std::string& bytes) {
  const int dpi = style.dpi;
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return zerone::NewError("draw: out of memory");
  }
  if (setjmp(png_jmpbuf(png))) {  // libpng's way to report a failure
    png_destroy_write_struct(&png, &info);
    return zerone::NewError("draw: could not write the PNG image");
  }
  png_set_write_fn(
      png, &bytes,
      [](png_structp p, png_bytep chunk, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(chunk), length);
      },
      nullptr);
  const bool alpha = style.transparent && !style.bilevel;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), style.bilevel ? 1 : 8,
               alpha ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (style.bilevel && style.transparent) {
    png_color_16 white{};
    white.gray = 1;  // the paper, in one bit
    png_set_tRNS(png, info, nullptr, 0, &white);
  }
  const auto perMetre = static_cast<png_uint_32>(std::lround(dpi / 0.0254));
  png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  png_set_compression_level(png, 3);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    // Black on white: any channel is the grey.
    if (style.bilevel) {
      std::fill(row.begin(), row.end(), 0);
      for (int x = 0; x < width; ++x)
        if ((pixel[x] & 0xff) >= 128) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    } else if (alpha) {
      for (int x = 0; x < width; ++x) {
        row[2 * x] = 0;
        row[2 * x + 1] = static_cast<unsigned char>(255 - (pixel[x] & 0xff));
      }
    } else {
      for (int x = 0; x < width; ++x) row[x] = static_cast<unsigned char>(pixel[x] & 0xff);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return nullptr;
}

// A vector picture through one of cairo's stream surfaces, in points.
template <typename Create>
std::pair<std::string, zerone::Error> vectorPicture(const zerone::Board& board, double cell, Create create) {
  const double across = board.width() * cell + 2 * kBorder, down = board.height() * cell + 2 * kBorder;
  std::string bytes;
  Surface surface(create(&bytes, across, down), cairo_surface_destroy);
  {
    Context cr(cairo_create(surface.get()), cairo_destroy);
    draw(cr.get(), board, cell);
    if (zerone::Error err = statusError(cairo_status(cr.get()))) return {{}, err};
  }
  cairo_surface_finish(surface.get());
  if (zerone::Error err = statusError(cairo_surface_status(surface.get()))) return {{}, err};
  return {std::move(bytes), nullptr};
}

std::pair<std::string, zerone::Error> drawGridPicture(const zerone::Board& board, const ZeronePictureStyle& style) {
  const double cell = style.cellMillimetres * kPointsPerMillimetre;
  switch (style.format) {
    case 0:
      return vectorPicture(board, cell, [](std::string* bytes, double w, double h) {
        return cairo_svg_surface_create_for_stream(append, bytes, w, h);
      });
    case 2:
      return vectorPicture(board, cell, [](std::string* bytes, double w, double h) {
        cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(append, bytes, w, h);
        cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, "zerone-maker");
        return pdf;
      });
    case 3:
      return vectorPicture(board, cell, [](std::string* bytes, double w, double h) {
        cairo_surface_t* eps = cairo_ps_surface_create_for_stream(append, bytes, w, h);
        cairo_ps_surface_set_eps(eps, true);
        return eps;
      });
    default:
      break;
  }
  const double across = board.width() * cell + 2 * kBorder, down = board.height() * cell + 2 * kBorder;
  const double scale = style.dpi / 72.0;
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(across * scale)),
                                              static_cast<int>(std::ceil(down * scale))),
                  cairo_surface_destroy);
  {
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), scale, scale);
    draw(cr.get(), board, cell);
    if (zerone::Error err = statusError(cairo_status(cr.get()))) return {{}, err};
  }
  if (zerone::Error err = statusError(cairo_surface_status(surface.get()))) return {{}, err};
  std::string bytes;
  std::vector<unsigned char> row(static_cast<std::size_t>(cairo_image_surface_get_width(surface.get())) * 2);
  if (zerone::Error err = writeGreyPng(surface.get(), style, row, bytes)) return {{}, err};
  return {std::move(bytes), nullptr};
}

char* copied(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace
}  // namespace maker

extern "C" {

__attribute__((visibility("default"))) void zerone_draw_picture(const char* board, const ZeronePictureStyle* style,
                                                                ZeronePicture* picture) {
  *picture = {nullptr, 0, nullptr};
  auto [read, readErr] = zerone::ReadBoard(board);
  if (readErr) {
    picture->error = maker::copied("draw: " + readErr->Error());
    return;
  }
  auto [bytes, err] = maker::drawGridPicture(*read, *style);
  if (err) {
    picture->error = maker::copied(err->Error());
    return;
  }
  picture->bytes = static_cast<char*>(std::malloc(bytes.size() ? bytes.size() : 1));
  if (!picture->bytes) {
    picture->error = maker::copied("draw: out of memory");
    return;
  }
  std::memcpy(picture->bytes, bytes.data(), bytes.size());
  picture->size = bytes.size();
}

__attribute__((visibility("default"))) void zerone_free_picture(ZeronePicture* picture) {
  std::free(picture->bytes);
  std::free(picture->error);
  *picture = {nullptr, 0, nullptr};
}

__attribute__((visibility("default"))) void zerone_release_drawing(void) {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // extern "C"
