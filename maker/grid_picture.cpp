#include "maker/grid_picture.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <memory>

namespace maker {
namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kCell = 8 * kPointsPerMillimetre;       // as the book's cells
constexpr double kCellLine = 0.15 * kPointsPerMillimetre;
constexpr double kFrameLine = 0.6 * kPointsPerMillimetre;
constexpr double kBorder = kFrameLine;                   // room for the frame's outer half, and a little
constexpr const char* kFont = "DejaVu Sans";

cairo_status_t append(void* bytes, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void draw(cairo_t* cr, const zerone::Zerone& board) {
  const int n = board.Size;
  const double size = n * kCell;
  cairo_translate(cr, kBorder, kBorder);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kCellLine);
  for (int k = 1; k < n; ++k) {
    cairo_move_to(cr, k * kCell, 0);
    cairo_line_to(cr, k * kCell, size);
    cairo_move_to(cr, 0, k * kCell);
    cairo_line_to(cr, size, k * kCell);
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, kFrameLine);
  cairo_rectangle(cr, 0, 0, size, size);
  cairo_stroke(cr);

  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 0.62 * kCell);
  for (int row = 0; row < n; ++row)
    for (int column = 0; column < n; ++column) {
      const zerone::Cell& cell = board.Board[row][column];
      if (!cell.Defined) continue;
      const char digit[2] = {static_cast<char>('0' + cell.Value), 0};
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

}  // namespace

std::pair<std::string, zerone::Error> DrawGridPicture(const zerone::Zerone& board, PictureFormat format, int dpi) {
  const double side = board.Size * kCell + 2 * kBorder;
  std::string bytes;
  if (format == PictureFormat::Svg) {
    Surface surface(cairo_svg_surface_create_for_stream(append, &bytes, side, side), cairo_surface_destroy);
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
  const int pixels = static_cast<int>(std::ceil(side * scale));
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels, pixels), cairo_surface_destroy);
  {
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), scale, scale);
    draw(cr.get(), board);
    if (zerone::Error err = statusError(cairo_status(cr.get()))) return {{}, err};
  }
  if (zerone::Error err = statusError(cairo_surface_write_to_png_stream(surface.get(), append, &bytes))) return {{}, err};
  return {std::move(bytes), nullptr};
}

}  // namespace maker
