#pragma once
// Pixel-level operations on canvases: blur, bounds and the connectivity checks
// that keep a level's shape a single closed region.
namespace art {

class Canvas;

// Separable box blur of an A8 canvas, repeated `passes` times (3 passes are
// close to a Gaussian of sigma ~ radius).
void BoxBlurAlpha(Canvas& mask, int radius, int passes);

struct PixelBounds {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
  bool Empty() const { return x1 < x0; }
  int Width() const { return x1 - x0 + 1; }
  int Height() const { return y1 - y0 + 1; }
};

// Bounds of the pixels whose alpha is at least `threshold` (0..255).
PixelBounds AlphaBounds(Canvas& canvas, int threshold);

// Number of 4-connected regions of pixels with alpha >= threshold.
int CountOpaqueRegions(Canvas& canvas, int threshold);
// Number of 4-connected regions of pixels with alpha < threshold that do not
// touch the border: holes enclosed by the opaque area.
int CountEnclosedHoles(Canvas& canvas, int threshold);

}  // namespace art
