/*
 * Works out the area an object may be drawn in by walking up its ancestors and intersecting the
 * world bounds of each enabled mask found there.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rects that do not meet would give a negative size; at zero, later intersections stay empty
  // too.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Rect RectMask2D::WorldRect() const {
  const auto* rect = gameObject() ? gameObject()->transform()->As<RectTransform>() : nullptr;
  if (!rect) return {};
  auto corners = rect->GetWorldCorners();
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  // A rotated mask yields the box around its corners, which is larger than the mask itself.
  for (const Vec3& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Rect> RectMask2D::ClipRectFor(const GameObject& object) {
  std::optional<Rect> clip;
  for (const GameObject* node = object.parent(); node; node = node->parent()) {
    for (const RectMask2D* mask : node->GetComponents<RectMask2D>()) {
      if (!mask->isActiveAndEnabled()) continue;
      Rect rect = mask->WorldRect();
      clip = clip ? Intersect(*clip, rect) : rect;
    }
  }
  return clip;
}

}  // namespace engine
