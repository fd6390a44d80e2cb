/*
 * Paints the shared pieces of the interface sprites with cairo. The path functions only append
 * outlines, scaled from a 10-unit grid, to the current path; PaintGlyph and PaintShaded then fill
 * and ink whatever path is there. A shadow is derived from what the canvas already holds, so
 * AddDropShadow has to follow the drawing calls it should cover.
 */
#include "tools/art/Sprites.h"

#include <algorithm>
#include <numbers>

namespace art {

// The lip is a full darker copy moved down by `lip`, so it has to be painted before the face. The
// whole slab is h + lip high.
void PaintSlab(cairo_t* cr, double x, double y, double w, double h, double radius, double lip, Rgba color) {
  RoundedRectPath(cr, x, y + lip, w, h, radius);
  SetColor(cr, Darker(color, 0.3));
  cairo_fill(cr);
  RoundedRectPath(cr, x, y, w, h, radius);
  SetVerticalGradient(cr, y, Lighter(color, 0.3), y + h, color);
  cairo_fill(cr);
}

void PaintTile(Canvas& canvas, double x, double y, double w, double h, double radius, Rgba color) {
  // The tile gets its own canvas so that its shadow follows the tile alone, not what `canvas`
  // already holds.
  Canvas tile(canvas.Width(), canvas.Height());
  cairo_t* cr = tile.Cr();
  // At least 4 px: h = 50 would give only 3.5, h = 100 gives 7.
  const double lip = std::max(4.0, h * 0.07);
  PaintSlab(cr, x, y, w, h, radius, lip, color);
  RoundedRectPath(cr, x + w * 0.08, y + h * 0.07, w * 0.84, h * 0.3, radius * 0.6);
  SetColor(cr, WithAlpha(palette::WHITE, 0.22));
  cairo_fill(cr);
  RoundedRectPath(cr, x, y, w, h + lip, radius);
  InkStroke(cr, std::max(4.0, std::min(w, h) * 0.04));
  AddDropShadow(tile, lip * 0.8, static_cast<int>(lip * 1.2));
  cairo_save(canvas.Cr());
  // The tile is copied pixel for pixel whatever transform the caller has set, so x, y, w and h are
  // canvas pixels too.
  cairo_identity_matrix(canvas.Cr());
  cairo_set_source_surface(canvas.Cr(), tile.Surface(), 0, 0);
  cairo_paint(canvas.Cr());
  cairo_restore(canvas.Cr());
}

void PaintGlyph(cairo_t* cr, double ink, Rgba color) {
  SetColor(cr, color);
  // The path has to survive the fill, because InkStroke draws along it.
  cairo_fill_preserve(cr);
  InkStroke(cr, ink);
}

void PaintShaded(cairo_t* cr, double y0, double y1, Rgba color, double ink) {
  SetVerticalGradient(cr, y0, Lighter(color, 0.35), y1, Darker(color, 0.1));
  cairo_fill_preserve(cr);
  InkStroke(cr, ink);
}

namespace {

// A blur cut off by the canvas edge shows on screen as a rectangle around
// the sprite: the shadow fades out over `ramp` pixels before the edge.
void FadeTowardsEdges(Canvas& canvas, int ramp) {
  if (ramp <= 0) return;
  cairo_surface_flush(canvas.Surface());
  unsigned char* data = canvas.Data();
  const int width = canvas.Width(), height = canvas.Height(), stride = canvas.Stride();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
      if (edge >= ramp) continue;
      // With ramp 5 the outermost pixels drop to 0, the next keep 0.2, and those 5 or more away
      // stay whole.
      const double keep = static_cast<double>(edge) / ramp;
      unsigned char* pixel = data + y * stride + x * 4;  // premultiplied: every channel scales
      for (int c = 0; c < 4; ++c) pixel[c] = static_cast<unsigned char>(pixel[c] * keep);
    }
  }
  cairo_surface_mark_dirty(canvas.Surface());
}

}  // namespace

void AddDropShadow(Canvas& canvas, double drop, int blur) {
  Canvas shadow(canvas.Width(), canvas.Height());
  PaintSoftShadow(shadow, canvas, 0, drop, blur, WithAlpha(palette::SHADOW, 0.35));
  FadeTowardsEdges(shadow, blur);
  cairo_t* cr = canvas.Cr();
  cairo_save(cr);
  // A drawing may leave a transform behind, as the mirrored back icon does; without this reset its
  // shadow would be mirrored too.
  cairo_identity_matrix(cr);
  // Paints beneath the existing pixels, so the shadow shows only where they are not opaque.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
  cairo_set_source_surface(cr, shadow.Surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

void QuestionMarkPath(cairo_t* cr, double cx, double cy, double height) {
  const double u = height / 10;  // drawn on a 10-unit grid
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - 3.2 * u, cy - 2.2 * u);
  cairo_curve_to(cr, cx - 3.2 * u, cy - 6.2 * u, cx + 3.4 * u, cy - 6.4 * u, cx + 3.4 * u, cy - 2.4 * u);
  cairo_curve_to(cr, cx + 3.4 * u, cy + 0.2 * u, cx + 1.0 * u, cy + 0.6 * u, cx + 1.0 * u, cy + 2.2 * u);
  cairo_line_to(cr, cx - 1.2 * u, cy + 2.2 * u);
  cairo_curve_to(cr, cx - 1.2 * u, cy - 0.6 * u, cx + 1.4 * u, cy - 0.8 * u, cx + 1.4 * u, cy - 2.4 * u);
  cairo_curve_to(cr, cx + 1.4 * u, cy - 4.4 * u, cx - 1.2 * u, cy - 4.2 * u, cx - 1.2 * u, cy - 2.2 * u);
  cairo_close_path(cr);
  // Without a new sub-path, a line would tie the dot's arc to the hook.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx - 0.1 * u, cy + 4.0 * u, 1.2 * u, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
}

void CrownPath(cairo_t* cr, double cx, double cy, double width) {
  // The points span 10u across but only 7u down, 4u above cy and 3u below: a width of 100 gives a
  // height of 70.
  const double u = width / 10;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - 4.2 * u, cy + 3 * u);
  cairo_line_to(cr, cx - 5 * u, cy - 2.6 * u);
  cairo_line_to(cr, cx - 2.4 * u, cy - 0.2 * u);
  cairo_line_to(cr, cx, cy - 4 * u);
  cairo_line_to(cr, cx + 2.4 * u, cy - 0.2 * u);
  cairo_line_to(cr, cx + 5 * u, cy - 2.6 * u);
  cairo_line_to(cr, cx + 4.2 * u, cy + 3 * u);
  cairo_close_path(cr);
}

void DropPath(cairo_t* cr, double cx, double cy, double height) {
  // The drop is 10u high and 7.6u across at its widest, which lies 1.6u below cy.
  const double u = height / 10;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - 5 * u);
  cairo_curve_to(cr, cx + 1.5 * u, cy - 2.6 * u, cx + 3.8 * u, cy - 0.6 * u, cx + 3.8 * u, cy + 1.6 * u);
  cairo_curve_to(cr, cx + 3.8 * u, cy + 3.8 * u, cx + 2 * u, cy + 5 * u, cx, cy + 5 * u);
  cairo_curve_to(cr, cx - 2 * u, cy + 5 * u, cx - 3.8 * u, cy + 3.8 * u, cx - 3.8 * u, cy + 1.6 * u);
  cairo_curve_to(cr, cx - 3.8 * u, cy - 0.6 * u, cx - 1.5 * u, cy - 2.6 * u, cx, cy - 5 * u);
  cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double width) {
  const double u = width / 10;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + 4.2 * u);
  cairo_curve_to(cr, cx - 2.4 * u, cy + 2.4 * u, cx - 5 * u, cy + 0.6 * u, cx - 5 * u, cy - 1.8 * u);
  cairo_curve_to(cr, cx - 5 * u, cy - 4.4 * u, cx - 1.6 * u, cy - 5.2 * u, cx, cy - 2.6 * u);
  cairo_curve_to(cr, cx + 1.6 * u, cy - 5.2 * u, cx + 5 * u, cy - 4.4 * u, cx + 5 * u, cy - 1.8 * u);
  cairo_curve_to(cr, cx + 5 * u, cy + 0.6 * u, cx + 2.4 * u, cy + 2.4 * u, cx, cy + 4.2 * u);
  cairo_close_path(cr);
}

}  // namespace art
