/*
 * Softens and measures the alpha of canvases and counts connected areas in it. The blur edits an
 * A8 mask in place, rows first and then columns, with running sums, so its cost per pixel does not
 * grow with the radius. The counts first turn alpha into a grid of ones and zeros and then label
 * one of the two values: ones give the opaque regions, zeros the gaps from which enclosed holes
 * are found.
 */
#include "tools/art/Raster.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Assert.h"
#include "tools/art/Canvas.h"

namespace art {

namespace {

// One horizontal pass of a running-sum box filter over a row.
void BlurRow(uint8_t* row, int count, int radius, std::vector<int>& scratch) {
  // The sums must read unblurred values, and `row` is overwritten while later windows still need
  // them.
  scratch.assign(row, row + count);
  const int window = 2 * radius + 1;
  int sum = 0;
  // Cells past either end repeat the end cell, so `count` must be at least 1. With radius 1, {0,
  // 0, 90} starts at sum 0 and becomes {0, 30, 60}.
  for (int i = -radius; i <= radius; ++i) sum += scratch[std::clamp(i, 0, count - 1)];
  for (int i = 0; i < count; ++i) {
    row[i] = static_cast<uint8_t>((sum + window / 2) / window);
    sum += scratch[std::min(i + radius + 1, count - 1)] - scratch[std::max(i - radius, 0)];
  }
}

// The vertical pass runs over whole rows at once, keeping one running sum per
// column, so it reads memory in order.
void BlurColumns(uint8_t* data, int width, int height, int stride, int radius, std::vector<uint8_t>& copy,
                 std::vector<int>& sums) {
  copy.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    std::copy_n(data + static_cast<size_t>(y) * stride, width, &copy[static_cast<size_t>(y) * width]);
  // Rows outside the picture stand for the nearest edge row, and all are read from the packed
  // copy, which has no stride padding.
  auto row = [&](int y) { return &copy[static_cast<size_t>(std::clamp(y, 0, height - 1)) * width]; };
  const int window = 2 * radius + 1;
  sums.assign(width, 0);
  for (int i = -radius; i <= radius; ++i) {
    const uint8_t* r = row(i);
    for (int x = 0; x < width; ++x) sums[x] += r[x];
  }
  for (int y = 0; y < height; ++y) {
    uint8_t* out = data + static_cast<size_t>(y) * stride;
    const uint8_t* enter = row(y + radius + 1);
    const uint8_t* leave = row(y - radius);
    for (int x = 0; x < width; ++x) {
      out[x] = static_cast<uint8_t>((sums[x] + window / 2) / window);
      sums[x] += enter[x] - leave[x];
    }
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

// Counts the 4-connected regions of cells equal to `value` by joining runs
// of equal cells row by row; returns the number of regions and, of those,
// how many touch the border.
std::pair<int, int> LabelRegions(const AlphaGrid& grid, uint8_t value) {
  struct Run {
    int x0, x1;  // inclusive
  };
  // A union-find over runs: parent[i] leads to the region's root, and border[i] is kept up to date
  // for roots only.
  std::vector<int> parent;
  std::vector<uint8_t> border;
  auto find = [&](int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  auto join = [&](int a, int b) {
    a = find(a), b = find(b);
    if (a == b) return;
    parent[b] = a;
    border[a] = border[a] || border[b];
  };
  std::vector<Run> previous, current;
  std::vector<int> previousIds, currentIds;
  for (int y = 0; y < grid.height; ++y) {
    const uint8_t* row = &grid.solid[static_cast<size_t>(y) * grid.width];
    current.clear();
    currentIds.clear();
    for (int x = 0; x < grid.width;) {
      if (row[x] != value) {
        ++x;
        continue;
      }
      int start = x;
      while (x < grid.width && row[x] == value) ++x;
      current.push_back({start, x - 1});
      const int id = static_cast<int>(parent.size());
      parent.push_back(id);
      // x is now one past the run, so x == width means it reaches the right edge.
      border.push_back(y == 0 || y == grid.height - 1 || start == 0 || x == grid.width);
      currentIds.push_back(id);
    }
    // Runs of two rows touch when their column ranges overlap.
    size_t p = 0;
    // Both rows are sorted by column, so a previous run that ends before this one cannot touch a
    // later one, and p never moves back. The inner loop leaves p alone because one wide run above
    // may touch several here. Runs 0..3 and 4..6 meet only diagonally and stay apart.
    for (size_t c = 0; c < current.size(); ++c) {
      while (p < previous.size() && previous[p].x1 < current[c].x0) ++p;
      for (size_t q = p; q < previous.size() && previous[q].x0 <= current[c].x1; ++q)
        join(previousIds[q], currentIds[c]);
    }
    std::swap(previous, current);
    std::swap(previousIds, currentIds);
  }
  int regions = 0, touching = 0;
  for (int i = 0; i < static_cast<int>(parent.size()); ++i) {
    if (find(i) != i) continue;
    ++regions;
    if (border[i]) ++touching;
  }
  return {regions, touching};
}

}  // namespace

void BoxBlurAlpha(Canvas& mask, int radius, int passes) {
  ENGINE_ASSERT(radius >= 0 && passes >= 0, "blur radius and passes are not negative");
  if (radius == 0) return;
  uint8_t* data = mask.Data();
  const int stride = mask.Stride();
  std::vector<int> scratch, sums;
  std::vector<uint8_t> copy;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < mask.Height(); ++y)
      BlurRow(data + static_cast<size_t>(y) * stride, mask.Width(), radius, scratch);
    BlurColumns(data, mask.Width(), mask.Height(), stride, radius, copy, sums);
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
  // Without a hit x0 is still the canvas width, which would make Width() negative; the default
  // bounds give 0.
  if (bounds.x1 < 0) return PixelBounds{};
  return bounds;
}

int CountOpaqueRegions(Canvas& canvas, int threshold) { return LabelRegions(Threshold(canvas, threshold), 1).first; }

// A ring in the middle of a canvas leaves two clear regions, outside and inside; one touches the
// border, so the result is 2 - 1 = 1.
int CountEnclosedHoles(Canvas& canvas, int threshold) {
  auto [regions, touching] = LabelRegions(Threshold(canvas, threshold), 0);
  return regions - touching;
}

}  // namespace art
