// zerone-maker's drawing library: one grid as a picture, drawn as the book
// draws its grids (thin lines between the cells inside a thick frame, the
// digits centred, in DejaVu Sans), through cairo: as SVG, or as PNG at a
// resolution.
#include "maker/draw_plugin/picture_abi.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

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
#include "zerone/rule_set.h"

namespace maker {
namespace {

// In points, as cairo draws.
constexpr double kCell = 8 * kPointsPerMillimetre;  // as the book's cells at their largest
constexpr double kThinLine = kCellLine * kPointsPerMillimetre;
constexpr double kFrame = kFrameLine * kPointsPerMillimetre;
constexpr double kBorder = kFrame;  // room for the frame's outer half, and a little
constexpr const char* kFont = "DejaVu Sans";

cairo_status_t append(void* bytes, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void drawSigns(cairo_t* cr, const zerone::RuledBoard& board) {
  cairo_set_line_width(cr, kSignLine * kPointsPerMillimetre);
  for (const zerone::Sign& sign : board.signs()) {
    // On the middle of the edge the two cells share, as the book draws them.
    const double cx = (sign.second.column + (sign.across() ? 0.0 : 0.5)) * kCell;
    const double cy = (sign.second.row + (sign.across() ? 0.5 : 0.0)) * kCell;
    const double r = kSignShare * kCell, patch = kSignPatch * kCell;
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

void draw(cairo_t* cr, const zerone::RuledBoard& board) {
  const int w = board.width(), h = board.height();
  cairo_translate(cr, kBorder, kBorder);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kThinLine);
  for (int k = 1; k < w; ++k) {
    cairo_move_to(cr, k * kCell, 0);
    cairo_line_to(cr, k * kCell, h * kCell);
  }
  for (int k = 1; k < h; ++k) {
    cairo_move_to(cr, 0, k * kCell);
    cairo_line_to(cr, w * kCell, k * kCell);
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, kFrame);
  cairo_rectangle(cr, 0, 0, w * kCell, h * kCell);
  cairo_stroke(cr);
  drawSigns(cr, board);

  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kDigitShare * kCell);
  for (int row = 0; row < h; ++row)
    for (int column = 0; column < w; ++column) {
      const int value = board.at({row, column});
      if (value < 0) continue;
      const char digit[2] = {static_cast<char>('0' + value), 0};
      cairo_text_extents_t extents;
      cairo_text_extents(cr, digit, &extents);
      cairo_move_to(cr, (column + 0.5) * kCell - extents.x_bearing - extents.width / 2,
                    (row + 0.5) * kCell - extents.y_bearing - extents.height / 2);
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
zerone::Error writeGreyPng(cairo_surface_t* surface, int dpi, std::string& bytes) {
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
  std::vector<unsigned char> row(static_cast<std::size_t>(width));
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
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const auto perMetre = static_cast<png_uint_32>(std::lround(dpi / 0.0254));
  png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  png_set_compression_level(png, 3);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) row[x] = static_cast<unsigned char>(pixel[x] & 0xff);  // black on white: any channel
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return nullptr;
}

enum class PictureFormat { Svg, Png };

std::pair<std::string, zerone::Error> drawGridPicture(const zerone::RuledBoard& board, PictureFormat format, int dpi) {
  const double across = board.width() * kCell + 2 * kBorder, down = board.height() * kCell + 2 * kBorder;
  std::string bytes;
  if (format == PictureFormat::Svg) {
    Surface surface(cairo_svg_surface_create_for_stream(append, &bytes, across, down), cairo_surface_destroy);
    {
      Context cr(cairo_create(surface.get()), cairo_destroy);
      draw(cr.get(), board);
      if (zerone::Error err = statusError(cairo_status(cr.get()))) return {{}, err};
    }
    cairo_surface_finish(surface.get());
    if (zerone::Error err = statusError(cairo_surface_status(surface.get()))) return {{}, err};
    return {std::move(bytes), nullptr};
  }
  const double scale = dpi / 72.0;
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(across * scale)),
                                              static_cast<int>(std::ceil(down * scale))),
                  cairo_surface_destroy);
  {
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), scale, scale);
    draw(cr.get(), board);
    if (zerone::Error err = statusError(cairo_status(cr.get()))) return {{}, err};
  }
  if (zerone::Error err = statusError(cairo_surface_status(surface.get()))) return {{}, err};
  if (zerone::Error err = writeGreyPng(surface.get(), dpi, bytes)) return {{}, err};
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

__attribute__((visibility("default"))) void zerone_draw_picture(const char* board, int format, int dpi,
                                                                ZeronePicture* picture) {
  *picture = {nullptr, 0, nullptr};
  auto [read, readErr] = zerone::ReadRuledBoard(board);
  if (readErr) {
    picture->error = maker::copied("draw: " + readErr->Error());
    return;
  }
  auto [bytes, err] =
      maker::drawGridPicture(*read, format == 0 ? maker::PictureFormat::Svg : maker::PictureFormat::Png, dpi);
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
