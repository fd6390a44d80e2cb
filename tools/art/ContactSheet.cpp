/*
 * Draws a checkered sheet and sets each picture, scaled to fit, into its own cell, row by row. A
 * picture that fails to load costs just its cell; the result tells whether the sheet itself was
 * written.
 */
#include "tools/art/ContactSheet.h"

#include <algorithm>

#include "tools/art/Canvas.h"

namespace art {

bool WriteContactSheet(const std::filesystem::path& root, const std::vector<std::string>& paths, int cell, int columns,
                       const std::filesystem::path& file) {
  const int count = static_cast<int>(paths.size());
  // Rounds up: 7 pictures in 3 columns make 9 / 3 = 3 rows. An empty list still gets one row,
  // since Canvas needs a positive size; columns must not be 0.
  const int rows = std::max(1, (count + columns - 1) / columns);
  Canvas sheet(columns * cell, rows * cell);
  cairo_t* cr = sheet.Cr();
  for (int y = 0; y < rows * cell; y += 16)
    for (int x = 0; x < columns * cell; x += 16) {
      SetColor(cr, ((x + y) / 16) % 2 ? Hex(0xE9F2F7) : Hex(0xF7FBFD));
      cairo_rectangle(cr, x, y, 16, 16);
      cairo_fill(cr);
    }
  for (int i = 0; i < count; ++i) {
    const double cx = (i % columns) * cell, cy = (i / columns) * cell;
    cairo_surface_t* picture = cairo_image_surface_create_from_png((root / (paths[i] + ".png")).c_str());
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
      cairo_move_to(cr, cx + 8, cy + 8);
      cairo_line_to(cr, cx + cell - 8, cy + cell - 8);
      cairo_move_to(cr, cx + cell - 8, cy + 8);
      cairo_line_to(cr, cx + 8, cy + cell - 8);
      InkStroke(cr, 4, palette::RED);
    } else {
      const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
      // The longer side gets the cell less 8 pixels: 256 x 128 in a cell of 136 is halved to 128 x
      // 64. cell must be above 8.
      const double scale = (cell - 8.0) / std::max(w, h);
      cairo_save(cr);
      cairo_translate(cr, cx + (cell - w * scale) / 2, cy + (cell - h * scale) / 2);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, picture, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    // On failure cairo returns an error surface, not null, so this fits both branches.
    cairo_surface_destroy(picture);
  }
  return sheet.WritePng(file);
}

}  // namespace art
