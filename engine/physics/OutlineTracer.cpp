/*
 * Turns the alpha channel of a pixel rectangle into closed polygons. TraceOutline puts a directed
 * unit edge into an EdgeGrid wherever an opaque pixel meets a transparent one, then scans the
 * pixel corners and lets TakeLoop use up the edges loop by loop. Each loop is simplified before
 * its size and area are checked, so minArea judges the simplified shape. TraceSpriteOutline runs
 * this on a sprite's texture and scales the result to world units last, which keeps the options in
 * pixels.
 */
#include "engine/physics/OutlineTracer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Assert.h"
#include "engine/sprite/Sprite.h"

namespace engine {
namespace {

// Directions in counter-clockwise order, so (d + 3) % 4 turns right.
enum Direction { EAST, NORTH, WEST, SOUTH };
constexpr int DX[4] = {1, 0, -1, 0};
constexpr int DY[4] = {0, 1, 0, -1};

// One byte per pixel corner, where bit d is set while an unwalked edge leaves that corner in
// direction d; two edges can leave the same corner. A rectangle of w by h pixels has (w + 1) by (h
// + 1) corners, hence the stride.
class EdgeGrid {
 public:
  EdgeGrid(int width, int height) : stride_(width + 1), out_(static_cast<std::size_t>(width + 1) * (height + 1), 0) {}

  void Add(int x, int y, Direction d) { out_[Index(x, y)] |= static_cast<std::uint8_t>(1 << d); }

  // Follows edges from (x, y) until the loop closes, taking the sharpest
  // right turn where two edges leave a vertex (diagonal neighbours).
  OutlineLoop TakeLoop(int x, int y) {
    OutlineLoop corners;
    const int startX = x, startY = y;
    const int first = FirstDirection(out_[Index(x, y)]);
    int d = first;
    int previous = -1;
    do {
      if (d != previous) corners.push_back({static_cast<float>(x), static_cast<float>(y)});
      // Walked edges are removed, so no edge lands in two loops and the caller's HasEdges loop
      // comes to an end.
      out_[Index(x, y)] &= static_cast<std::uint8_t>(~(1 << d));
      x += DX[d], y += DY[d];
      previous = d;
      std::uint8_t here = out_[Index(x, y)];
      if (x == startX && y == startY) break;
      // Arriving EAST (0) tries SOUTH (3), EAST (0), then NORTH (1). With only pixels (0, 0) and
      // (1, 1) opaque, the walk along the top of (0, 0) reaches corner (1, 1) and turns SOUTH,
      // staying on its own pixel.
      const int order[3] = {(d + 3) % 4, d, (d + 1) % 4};
      int next = -1;
      for (int candidate : order)
        if (here & (1 << candidate)) {
          next = candidate;
          break;
        }
      ENGINE_ASSERT(next >= 0, "outline edges always continue until their loop closes");
      d = next;
    } while (true);
    // The start vertex is no corner when the loop arrives going the way it left.
    if (previous == first) corners.erase(corners.begin());
    return corners;
  }

  bool HasEdges(int x, int y) const { return out_[Index(x, y)] != 0; }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * stride_ + x; }
  static int FirstDirection(std::uint8_t bits) {
    for (int d = 0; d < 4; ++d)
      if (bits & (1 << d)) return d;
    return -1;
  }
  int stride_;
  std::vector<std::uint8_t> out_;
};

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float lengthSquared = Vec2::Dot(ab, ab);
  if (lengthSquared <= 0) return (p - a).Length();
  float t = std::clamp(Vec2::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
  return (p - (a + ab * t)).Length();
}

// Marks the points of points[first..last] that Douglas–Peucker keeps.
void Simplify(const OutlineLoop& points, std::size_t first, std::size_t last, float tolerance,
              std::vector<bool>& keep) {
  std::vector<std::pair<std::size_t, std::size_t>> stack{{first, last}};
  while (!stack.empty()) {
    auto [a, b] = stack.back();
    stack.pop_back();
    float farthest = 0;
    std::size_t index = a;
    for (std::size_t i = a + 1; i < b; ++i) {
      float distance = DistanceToSegment(points[i], points[a], points[b % points.size()]);
      if (distance > farthest) farthest = distance, index = i;
    }
    // A span with no points inside leaves farthest at 0, so the tolerance must not be negative:
    // such a span would push itself again without end. SimplifyLoop returns early for 0 and below.
    if (farthest > tolerance) {
      keep[index] = true;
      stack.push_back({a, index});
      stack.push_back({index, b});
    }
  }
}

}  // namespace

// Shoelace formula, summed in double to limit rounding. The square (0, 0), (0, 1), (1, 1), (1, 0)
// runs clockwise and gives -2 / 2 = -1.
float SignedArea(const OutlineLoop& loop) {
  double twice = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    Vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(twice / 2);
}

OutlineLoop SimplifyLoop(const OutlineLoop& loop, float tolerance) {
  if (loop.size() < 3) return {};
  if (tolerance <= 0) return loop;
  // Anchor the loop at point 0 and the point farthest from it, then simplify
  // both halves (index loop.size() stands for point 0 again).
  std::size_t far = 0;
  float farthest = -1;
  for (std::size_t i = 1; i < loop.size(); ++i) {
    float distance = (loop[i] - loop[0]).Length();
    if (distance > farthest) farthest = distance, far = i;
  }
  std::vector<bool> keep(loop.size(), false);
  keep[0] = keep[far] = true;
  Simplify(loop, 0, far, tolerance, keep);
  Simplify(loop, far, loop.size(), tolerance, keep);
  OutlineLoop simplified;
  for (std::size_t i = 0; i < loop.size(); ++i)
    if (keep[i]) simplified.push_back(loop[i]);
  // With tolerance 1, the square (0, 0), (0, 1), (1, 1), (1, 0) is anchored at (0, 0) and (1, 1).
  // The other two corners lie about 0.71 from that line and are dropped, which leaves two points;
  // the fallback then adds (0, 1), the first of the equally distant corners.
  if (simplified.size() < 3) {
    // A thin sliver: keep the point farthest from the anchor line instead.
    std::size_t best = 0;
    float bestDistance = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
      float distance = DistanceToSegment(loop[i], loop[0], loop[far]);
      if (distance > bestDistance) bestDistance = distance, best = i;
    }
    if (bestDistance <= 0) return {};
    simplified.clear();
    for (std::size_t i = 0; i < loop.size(); ++i)
      if (i == 0 || i == far || i == best) simplified.push_back(loop[i]);
  }
  return simplified;
}

std::vector<OutlineLoop> TraceOutline(std::span<const std::uint8_t> rgba, int imageWidth, int x0, int y0, int width,
                                      int height, const OutlineOptions& options) {
  ENGINE_ASSERT(width >= 0 && height >= 0 && x0 >= 0 && y0 >= 0 && x0 + width <= imageWidth,
                "the traced rectangle must lie inside the image");
  ENGINE_ASSERT(rgba.size() >= static_cast<std::size_t>(imageWidth) * (y0 + height) * 4,
                "the traced rectangle must lie inside the image");
  if (width == 0 || height == 0) return {};
  // The default 0.5 gives ceil(127.5) = 128. A threshold of 0 is raised to 1 in the test below, so
  // alpha 0 never counts as opaque.
  const int threshold = static_cast<int>(std::ceil(options.alphaThreshold * 255.0f));
  auto opaque = [&](int x, int y) {
    // Pixels outside the rectangle count as transparent even where the image goes on, so a shape
    // cut by the border gets edges there and its loop still closes.
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    std::size_t index = (static_cast<std::size_t>(y0 + y) * imageWidth + (x0 + x)) * 4 + 3;
    return static_cast<int>(rgba[index]) >= std::max(threshold, 1);
  };

  EdgeGrid grid(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!opaque(x, y)) continue;
      // The start corner and direction put the opaque pixel on the edge's right: for pixel (0, 0)
      // the top runs EAST from (0, 1) and the bottom WEST from (1, 0).
      if (!opaque(x, y + 1)) grid.Add(x, y + 1, EAST);
      if (!opaque(x, y - 1)) grid.Add(x + 1, y, WEST);
      if (!opaque(x - 1, y)) grid.Add(x, y, NORTH);
      if (!opaque(x + 1, y)) grid.Add(x + 1, y + 1, SOUTH);
    }

  std::vector<OutlineLoop> loops;
  for (int y = 0; y <= height; ++y)
    for (int x = 0; x <= width; ++x)
      while (grid.HasEdges(x, y)) {
        OutlineLoop loop = SimplifyLoop(grid.TakeLoop(x, y), options.tolerance);
        if (loop.size() >= 3 && std::abs(SignedArea(loop)) >= options.minArea) loops.push_back(std::move(loop));
      }
  return loops;
}

std::vector<OutlineLoop> TraceSpriteOutline(const Sprite& sprite, const OutlineOptions& options) {
  const Texture& texture = *sprite.texture();
  Rect rect = sprite.rect();
  int x0 = static_cast<int>(std::lround(rect.x)), y0 = static_cast<int>(std::lround(rect.y));
  int width = static_cast<int>(std::lround(rect.width)), height = static_cast<int>(std::lround(rect.height));
  std::vector<OutlineLoop> loops = TraceOutline(texture.pixels(), texture.width(), x0, y0, width, height, options);
  // The pivot is a fraction of the rectangle. For a 32 by 32 sprite with pivot (0.5, 0.5) and 16
  // pixels per unit, the origin is (16, 16) and the point (32, 0) becomes (1, -1).
  const Vec2 origin{sprite.pivot().x * rect.width, sprite.pivot().y * rect.height};
  const float unitsPerPixel = 1.0f / sprite.pixelsPerUnit();
  for (OutlineLoop& loop : loops)
    for (Vec2& point : loop) point = (point - origin) * unitsPerPixel;
  return loops;
}

}  // namespace engine
