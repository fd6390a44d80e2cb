/*
 * Builds axis-aligned rectangles from world corners and tests them on both axes, after optionally
 * turning negative sizes positive.
 */
#include "game/helpers/RectHelpers.h"

#include "engine/ui/RectTransform.h"

namespace MyUtils {
namespace {

engine::Rect Normalized(engine::Rect r) {
  if (r.width < 0) {
    // The origin moves before the sign flips: x 5 with width -3 becomes x 2 with width 3.
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

}  // namespace

engine::Rect WorldRect(const engine::RectTransform& element) {
  auto corners = element.GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[3].x - corners[0].x, corners[1].y - corners[0].y};
}

bool Overlaps(const engine::RectTransform& a, const engine::RectTransform& b, bool allowInverse) {
  engine::Rect ra = WorldRect(a);
  engine::Rect rb = WorldRect(b);
  if (allowInverse) {
    ra = Normalized(ra);
    rb = Normalized(rb);
  }
  // One separated axis is enough to rule out an overlap.
  return rb.xMax() > ra.x && rb.x < ra.xMax() && rb.yMax() > ra.y && rb.y < ra.yMax();
}

}  // namespace MyUtils
