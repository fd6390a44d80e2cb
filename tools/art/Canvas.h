#pragma once
// A cairo image surface with its drawing context, and the drawing helpers the
// painters share. Cairo's own header stays here and in the painters' .cpp files.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <numbers>
#include <vector>

#include "tools/art/Color.h"

namespace art {

inline constexpr double kPi = std::numbers::pi;

// Owns one ARGB32 (or A8) image surface and a context drawing on it.
class Canvas {
 public:
  enum class Format { Color, Alpha };
  Canvas(int width, int height, Format format = Format::Color);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  int Width() const { return width; }
  int Height() const { return height; }
  cairo_t* Cr() const { return cr; }
  cairo_surface_t* Surface() const { return surface; }

  // Pixel access after cairo_surface_flush (done by the callers of Data).
  unsigned char* Data();
  int Stride() const;
  // The alpha plane, row by row without padding, 0..255, for either format.
  std::vector<uint8_t> Alphas();

  // Writes a PNG, creating the folders on the way; false with a log line on failure.
  bool WritePng(const std::filesystem::path& file);

 private:
  int width, height;
  Format format;
  cairo_surface_t* surface;
  cairo_t* cr;
};

void SetColor(cairo_t* cr, Rgba c);
// A vertical linear gradient from top (y0) to bottom (y1) as the source.
void SetVerticalGradient(cairo_t* cr, double y0, Rgba top, double y1, Rgba bottom);
void SetRadialGradient(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer);

// A closed circle as a sub-path of its own.
void CirclePath(cairo_t* cr, double x, double y, double r);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A five-pointed star (points up) with inner radius ratio `inner`, rounded corners.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, double roundness);
// A four-pointed sparkle.
void SparklePath(cairo_t* cr, double cx, double cy, double r);

// Round caps and joins, the one stroke style of the art.
void InkStroke(cairo_t* cr, double width, Rgba color = palette::INK);

// An alpha canvas of what `paint` draws (in full-size coordinates), blurred
// by about `blurRadius` pixels.
std::unique_ptr<Canvas> SoftAlpha(int width, int height, int blurRadius, const std::function<void(cairo_t*)>& paint);

// Soft shadow of what `source` holds: its alpha, blurred, tinted and offset,
// painted under the current content of `target`.
void PaintSoftShadow(Canvas& target, Canvas& source, double dx, double dy, int blurRadius, Rgba color);

}  // namespace art
