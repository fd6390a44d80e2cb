#pragma once
// The outline of a picture's opaque part as closed loops, for colliders.
//
// Loops run along pixel edges (a point (x, y) is the lower-left corner of
// pixel (x, y), y up as in textures) and are then simplified. Every loop has
// the opaque side on its right: outer boundaries run clockwise, the
// boundaries of holes counter-clockwise. Pixels that touch only at a corner
// belong to separate loops, so no loop touches itself.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Sprite;

using OutlineLoop = std::vector<Vec2>;

struct OutlineOptions {
  // A pixel is opaque when its alpha (0..1) is at least this.
  float alphaThreshold = 0.5f;
  // Douglas–Peucker tolerance in pixels; 0 keeps every corner.
  float tolerance = 1.0f;
  // Loops enclosing less than this many square pixels are dropped (specks).
  float minArea = 4.0f;
};

// Traces the rectangle (x0, y0, width, height) of an RGBA8 image whose rows
// run bottom-up; `imageWidth` is the row length in pixels. Points are
// relative to (x0, y0).
std::vector<OutlineLoop> TraceOutline(std::span<const std::uint8_t> rgba, int imageWidth, int x0, int y0, int width,
                                      int height, const OutlineOptions& options = {});

// The sprite's outline in its own world units, relative to its pivot.
std::vector<OutlineLoop> TraceSpriteOutline(const Sprite& sprite, const OutlineOptions& options = {});

// Douglas–Peucker on a closed loop; keeps at least a triangle when the loop
// has one (a loop that collapses below three points comes back empty).
OutlineLoop SimplifyLoop(const OutlineLoop& loop, float tolerance);

// Positive for counter-clockwise loops (y up).
float SignedArea(const OutlineLoop& loop);

}  // namespace engine
