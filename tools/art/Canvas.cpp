/*
 * Wraps a cairo surface and its context, and adds the drawing calls the painters build on. Path
 * helpers append to the current path and colour helpers set the source; it takes a fill or stroke
 * afterwards to put pixels down. InkStroke uses up the path, so a fill that comes before it has to
 * preserve it. Soft shadows go through alpha-only canvases: SoftAlpha draws and blurs at half
 * size, and PaintSoftShadow tints the result beneath the finished picture.
 */
#include "tools/art/Canvas.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <system_error>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "tools/art/Geometry.h"
#include "tools/art/PngFile.h"
#include "tools/art/Raster.h"

namespace art {

Canvas::Canvas(int width_, int height_, Format format_) : width(width_), height(height_), format(format_) {
  ENGINE_ASSERT(width > 0 && height > 0, "Canvas needs a positive size");
  surface = cairo_image_surface_create(format == Format::Color ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_A8, width, height);
  cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// Flushes first, so that the pixels hold all drawing done so far. Code that writes through the
// pointer has to call cairo_surface_mark_dirty before cairo draws again.
unsigned char* Canvas::Data() {
  cairo_surface_flush(surface);
  return cairo_image_surface_get_data(surface);
}

int Canvas::Stride() const { return cairo_image_surface_get_stride(surface); }

std::vector<uint8_t> Canvas::Alphas() {
  const unsigned char* data = Data();
  std::vector<uint8_t> alphas(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + static_cast<size_t>(y) * Stride();
    if (format == Format::Alpha) {
      std::memcpy(&alphas[static_cast<size_t>(y) * width], row, width);
      continue;
    }
    for (int x = 0; x < width; ++x) {
      // ARGB32 is a native-endian 32-bit word with alpha on top, so the shift works on either byte
      // order: 0x80402010 gives 128. memcpy avoids an aliased read.
      uint32_t pixel;
      std::memcpy(&pixel, row + x * 4, 4);
      alphas[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(pixel >> 24);
    }
  }
  return alphas;
}

bool Canvas::WritePng(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  if (format == Format::Color) {
    if (WriteRgbaPng(surface, file, error)) return true;
  } else {
    cairo_surface_flush(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = cairo_status_to_string(status);
  }
  engine::LogError("Cannot write picture " + file.string() + ": " + error);
  return false;
}

void SetColor(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The context keeps its own reference to the pattern, so the destroy drops just ours. Beyond y0
// and y1 the end colours go on, cairo's default for gradients.
void SetVerticalGradient(cairo_t* cr, double y0, Rgba top, double y1, Rgba bottom) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

void SetRadialGradient(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer) {
  cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(pattern, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(pattern, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

void CirclePath(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  AppendPath(cr, Rect{x, y, w, h, r});
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, double roundness) {
  // Corners are cut by quadratic-like curves through the point, so the star
  // keeps its size but loses its needle tips.
  auto point = [&](int i) {
    // Even points are tips, odd ones the notches between; outer 34 with inner 0.5 puts the notches
    // at radius 17.
    double radius = (i % 2 == 0) ? outer : outer * inner;
    double angle = -kPi / 2 + i * kPi / 5;
    return std::pair{cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
  };
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    auto [px, py] = point(i);
    auto [ax, ay] = point((i + 9) % 10);
    auto [bx, by] = point((i + 1) % 10);
    // The cut starts this share of the edge before the corner and ends as far behind it. roundness
    // must stay below 0.5, or the cuts at both ends of an edge overlap.
    double sx = px + (ax - px) * roundness, sy = py + (ay - py) * roundness;
    double ex = px + (bx - px) * roundness, ey = py + (by - py) * roundness;
    if (i == 0)
      cairo_move_to(cr, sx, sy);
    else
      cairo_line_to(cr, sx, sy);
    cairo_curve_to(cr, px, py, px, py, ex, ey);
  }
  cairo_close_path(cr);
}

void SparklePath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - r);
  // Both control points lie near the centre and pull the side inwards: halfway along, it is 0.215
  // r to the right of the centre and as much above it.
  cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
  cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
  cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
  cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
  cairo_close_path(cr);
}

void InkStroke(cairo_t* cr, double width, Rgba color) {
  SetColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

std::unique_ptr<Canvas> SoftAlpha(int width, int height, int blurRadius, const std::function<void(cairo_t*)>& paint) {
  // Blurred at half size: a soft edge loses nothing, and the blur is a
  // quarter of the work.
  Canvas half((width + 1) / 2, (height + 1) / 2, Canvas::Format::Alpha);
  // Lets paint use full-size coordinates. The half canvas rounds its size up, so that a width of 5
  // gets 3 pixels and no edge column is lost.
  cairo_scale(half.Cr(), 0.5, 0.5);
  paint(half.Cr());
  BoxBlurAlpha(half, std::max(1, blurRadius / 2), 3);
  auto mask = std::make_unique<Canvas>(width, height, Canvas::Format::Alpha);
  cairo_scale(mask->Cr(), 2, 2);
  cairo_set_source_surface(mask->Cr(), half.Surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(mask->Cr()), CAIRO_FILTER_BILINEAR);
  cairo_paint(mask->Cr());
  return mask;
}

// The mask is finished before target is touched, so both arguments may be the same canvas.
void PaintSoftShadow(Canvas& target, Canvas& source, double dx, double dy, int blurRadius, Rgba color) {
  ENGINE_ASSERT(target.Width() == source.Width() && target.Height() == source.Height(),
                "a shadow is cast between canvases of one size");
  auto mask = SoftAlpha(source.Width(), source.Height(), blurRadius, [&](cairo_t* cr) {
    cairo_set_source_surface(cr, source.Surface(), dx, dy);
    cairo_paint(cr);
  });
  cairo_t* cr = target.Cr();
  cairo_save(cr);
  // The mask matches the canvas pixel for pixel, so a transform left by the caller must not move
  // it. DEST_OVER then puts the colour behind what is there.
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
  SetColor(cr, color);
  cairo_mask_surface(cr, mask->Surface(), 0, 0);
  cairo_restore(cr);
}

}  // namespace art
