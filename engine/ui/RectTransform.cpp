/*
 * Converts between the stored anchoring and the forms callers work with: corner offsets, sizes,
 * rects, world corners and local position. No result is cached: rect() asks ParentRect, which asks
 * the parent's rect(), and so on up until an object has no RectTransform parent. Setters translate
 * their argument back into anchoredPosition and sizeDelta using the anchors and parent rect of
 * that moment, so those must be right before the call.
 */
#include "engine/ui/RectTransform.h"

#include <string>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"

namespace engine {

void RectTransform::SetAnchoredPosition3D(Vec3 position) {
  anchoring_.anchoredPosition = position.xy();
  depth_ = position.z;
}

// Size 100 with pivot 0.5 at position 0 gives offsetMin -50 and offsetMax 50 on that axis.
Vec2 RectTransform::offsetMin() const {
  const Vec2 size = anchoring_.sizeDelta, pivot = anchoring_.pivot;
  return anchoring_.anchoredPosition - Vec2{size.x * pivot.x, size.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  const Vec2 size = anchoring_.sizeDelta, pivot = anchoring_.pivot;
  return anchoring_.anchoredPosition + Vec2{size.x * (1 - pivot.x), size.y * (1 - pivot.y)};
}

// Moves the lower-left corner and keeps the upper-right one in place. With size 100, pivot 0.5 and
// position 0, going from -50 to -30 is a change of 20: the size becomes 80 and the position 10, so
// offsetMax is still 50.
void RectTransform::SetOffsetMin(Vec2 offset) {
  Vec2 change = offset - offsetMin();
  const Vec2 pivot = anchoring_.pivot;
  anchoring_.sizeDelta -= change;
  anchoring_.anchoredPosition += Vec2{change.x * (1 - pivot.x), change.y * (1 - pivot.y)};
}

// The mirror case: the lower-left corner stays, so the position moves by the pivot's share of the
// change.
void RectTransform::SetOffsetMax(Vec2 offset) {
  Vec2 change = offset - offsetMax();
  const Vec2 pivot = anchoring_.pivot;
  anchoring_.sizeDelta += change;
  anchoring_.anchoredPosition += Vec2{change.x * pivot.x, change.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  ENGINE_ASSERT(axis == 0 || axis == 1, "SetSizeWithCurrentAnchors takes axis 0 (x) or 1 (y)");
  Rect parent = ParentRect();
  if (axis == 0) {
    // Takes off what the anchors already stretch: in a parent 400 wide with anchors 0 and 1, a
    // size of 300 needs sizeDelta -100.
    anchoring_.sizeDelta.x = size - parent.width * (anchoring_.anchorMax.x - anchoring_.anchorMin.x);
  } else {
    anchoring_.sizeDelta.y = size - parent.height * (anchoring_.anchorMax.y - anchoring_.anchorMin.y);
  }
}

Rect RectTransform::ParentRect() const {
  const GameObject* owner = gameObject();
  const GameObject* parent = owner ? owner->parent() : nullptr;
  if (!parent) return {};
  const auto* parentRect = parent->transform()->As<RectTransform>();
  return parentRect ? parentRect->rect() : Rect{};
}

Rect RectTransform::rect() const { return AnchoredLocalRect(ParentRect(), anchoring_); }

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vec3{r.x, r.y}, Vec3{r.x, r.yMax()}, Vec3{r.xMax(), r.yMax()}, Vec3{r.xMax(), r.y}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vec3, 4> corners = GetLocalCorners();
  for (Vec3& corner : corners) corner = TransformPoint(corner);
  return corners;
}

// Tests in local space, so a rotated element is hit by its real shape and not by its
// screen-aligned bounds.
bool RectTransform::ContainsWorldPoint(Vec2 point) const {
  Vec3 scale = lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;  // a collapsed element covers nothing
  Vec3 local = InverseTransformPoint(Vec3{point});
  return rect().Contains(local.xy());
}

Vec3 RectTransform::localPosition() const { return {AnchoredPivotPosition(ParentRect(), anchoring_), depth_}; }

// Only the matching anchoredPosition is kept, so the local position can shift again when the
// parent's size or the anchors change.
void RectTransform::SetLocalPosition(Vec3 position) {
  anchoring_.anchoredPosition = AnchoredPositionFor(ParentRect(), anchoring_, position.xy());
  depth_ = position.z;
}

// Absent keys keep their current values. Changing the anchors here does not adjust
// anchoredPosition or sizeDelta to hold the element in place.
void RectTransform::Configure(const Properties& p) {
  anchoring_.anchorMin = p.Vector2("anchorMin", anchoring_.anchorMin);
  anchoring_.anchorMax = p.Vector2("anchorMax", anchoring_.anchorMax);
  anchoring_.pivot = p.Vector2("pivot", anchoring_.pivot);
  anchoring_.anchoredPosition = p.Vector2("anchoredPosition", anchoring_.anchoredPosition);
  anchoring_.sizeDelta = p.Vector2("sizeDelta", anchoring_.sizeDelta);
  anchoring_.maxAspect = p.Float("maxAspect", anchoring_.maxAspect);
  if (anchoring_.maxAspect < 0) {
    LogError(p.Context() + ": maxAspect " + std::to_string(anchoring_.maxAspect) +
             " is below 0; the width stays as anchored");
    anchoring_.maxAspect = 0;
  }
  depth_ = p.Float("z", depth_);
  SetLocalRotation(p.Float("rotation", localRotation()));
  SetLocalScale(p.Vector3("scale", localScale()));
}

}  // namespace engine
