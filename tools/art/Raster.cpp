#include "tools/art/Raster.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Assert.h"
#include "tools/art/Canvas.h"

namespace art {

namespace {

// One pass of a running-sum box filter along a line of `count` samples.
void BlurLine(uint8_t* data, int count, int step, int radius, std::vector<int>& scratch) {
  scratch.resize(count);
  for (int i = 0; i < count; ++i) scratch[i] = data[i * step];
  const int window = 2 * radius + 1;
  int sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += scratch[std::clamp(i, 0, count - 1)];
  for (int i = 0; i < count; ++i) {
    data[i * step] = static_cast<uint8_t>((sum + window / 2) / window);
    sum += scratch[std::min(i + radius + 1, count - 1)] - scratch[std::max(i - radius, 0)];
  }
}

struct AlphaGrid {
  int width, height;
  std::vector<uint8_t> solid;  // 1 where alpha >= threshold
};

AlphaGrid Threshold(Canvas& canvas, int threshold) {
  AlphaGrid grid{canvas.Width(), canvas.Height(), {}};
  grid.solid = canvas.Alphas();
  for (auto& cell : grid.solid) cell = cell >= threshold;
  return grid;
}

// Labels the 4-connected regions of cells equal to `value`; returns the number
// of regions, and of those, how many touch the border.
std::pair<int, int> LabelRegions(const AlphaGrid& grid, uint8_t value) {
  std::vector<uint8_t> seen(grid.solid.size(), 0);
  std::vector<int> stack;
  int regions = 0, touching = 0;
  for (int start = 0; start < static_cast<int>(grid.solid.size()); ++start) {
    if (seen[start] || grid.solid[start] != value) continue;
    ++regions;
    bool border = false;
    stack.push_back(start);
    seen[start] = 1;
    while (!stack.empty()) {
      int cell = stack.back();
      stack.pop_back();
      int x = cell % grid.width, y = cell / grid.width;
      if (x == 0 || y == 0 || x == grid.width - 1 || y == grid.height - 1) border = true;
      const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& n : neighbours) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= grid.width || n[1] >= grid.height) continue;
        int next = n[1] * grid.width + n[0];
        if (!seen[next] && grid.solid[next] == value) {
          seen[next] = 1;
          stack.push_back(next);
        }
      }
    }
    if (border) ++touching;
  }
  return {regions, touching};
}

}  // namespace

void BoxBlurAlpha(Canvas& mask, int radius, int passes) {
  ENGINE_ASSERT(radius >= 0 && passes >= 0, "blur radius and passes are not negative");
  if (radius == 0) return;
  uint8_t* data = mask.Data();
  const int stride = mask.Stride();
  std::vector<int> scratch;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < mask.Height(); ++y) BlurLine(data + y * stride, mask.Width(), 1, radius, scratch);
    for (int x = 0; x < mask.Width(); ++x) BlurLine(data + x, mask.Height(), stride, radius, scratch);
  }
  cairo_surface_mark_dirty(mask.Surface());
}

PixelBounds AlphaBounds(Canvas& canvas, int threshold) {
  PixelBounds bounds{canvas.Width(), canvas.Height(), -1, -1};
  const std::vector<uint8_t> alphas = canvas.Alphas();
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (alphas[static_cast<size_t>(y) * canvas.Width() + x] < threshold) continue;
      bounds.x0 = std::min(bounds.x0, x);
      bounds.y0 = std::min(bounds.y0, y);
      bounds.x1 = std::max(bounds.x1, x);
      bounds.y1 = std::max(bounds.y1, y);
    }
  }
  if (bounds.x1 < 0) return PixelBounds{};
  return bounds;
}

int CountOpaqueRegions(Canvas& canvas, int threshold) { return LabelRegions(Threshold(canvas, threshold), 1).first; }

int CountEnclosedHoles(Canvas& canvas, int threshold) {
  auto [regions, touching] = LabelRegions(Threshold(canvas, threshold), 0);
  return regions - touching;
}

}  // namespace art
