/*
 * Moves a content element inside a view by drag, by inertia and by direct calls, and reports the
 * result from LateUpdate. Measuring happens in the view's local space: ContentBounds and
 * ViewBounds give the two rects there, and MoveContent turns an offset in that space into a world
 * move. Drag events move the content and measure a speed; LateUpdate spends that speed after
 * release, clamps again and fires the event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Time.h"
#include "engine/ui/ContentErrors.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Below this speed (pixels per second) inertia stops.
constexpr float REST_SPEED = 1.0f;
// How fast the measured drag speed follows the pointer (per second).
constexpr float VELOCITY_SMOOTHING = 10.0f;

float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
float& Get(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Takes the smallest upright box around the corners as seen in `space`, so a rotated element gets
// a box larger than itself.
Rect BoundsIn(const RectTransform& space, const RectTransform& element) {
  auto corners = element.GetWorldCorners();
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const Vec3& corner : corners) {
    Vec2 p = space.InverseTransformPoint(corner).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* view = viewport.Get()) return view;
  return gameObject() ? gameObject()->transform()->As<RectTransform>() : nullptr;
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* view = viewRect();
  return view ? view->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* view = viewRect();
  RectTransform* moved = content.Get();
  if (!view || !moved) return {};
  // The grid may have changed this frame; the bounds must see its final size.
  if (auto* grid = moved->GetComponent<GridLayoutGroup>(); grid && grid->isActiveAndEnabled()) grid->LayoutNow();
  return BoundsIn(*view, *moved);
}

void ScrollRect::MoveContent(Vec2 delta) {
  RectTransform* view = viewRect();
  RectTransform* moved = content.Get();
  if (!view || !moved || (delta.x == 0 && delta.y == 0)) return;
  // Subtracting the transformed origin cancels the view's position and leaves its rotation and
  // scale: under a scale of 2, a delta of 10 becomes a world move of 20.
  Vec3 worldDelta = view->TransformPoint(Vec3{delta}) - view->TransformPoint(Vec3{});
  moved->SetPosition(moved->position() + worldDelta);
  moved_ = true;
}

void ScrollRect::ScrollTopTo(const RectTransform& element) {
  RectTransform* view = viewRect();
  if (!view || !content) return;
  const Rect shown = ViewBounds();
  const Rect target = BoundsIn(*view, element);
  MoveContent({0, shown.yMax() - target.yMax()});
  Clamp();
  velocity_ = {};
}

float ScrollRect::Normalized(int axis) const {
  Rect c = ContentBounds(), v = ViewBounds();
  float hidden = Size(c, axis) - Size(v, axis);
  if (hidden <= 0) return axis == 1 ? 1.0f : 0.0f;  // content that fits rests at the top / left
  // Content from -150 to 150 in a view from 0 to 100 hides 200, and (0 + 150) / 200 gives 0.75.
  return (Min(v, axis) - Min(c, axis)) / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
  Rect c = ContentBounds(), v = ViewBounds();
  float hidden = Size(c, axis) - Size(v, axis);
  if (hidden <= 0) return;
  // Inverse of Normalized: for 0.25 with content from -150 to 150 and a view from 0 to 100, the
  // target minimum is 0 - 0.25 * 200 = -50, a move of 100.
  float target = Min(v, axis) - Clamp01(value) * hidden;
  Vec2 delta;
  Get(delta, axis) = target - Min(c, axis);
  MoveContent(delta);
}

float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

Vec2 ScrollRect::Clamp() {
  Rect c = ContentBounds(), v = ViewBounds();
  Vec2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float cMin = Min(c, axis), cMax = cMin + Size(c, axis);
    float vMin = Min(v, axis), vMax = vMin + Size(v, axis);
    float& move = Get(offset, axis);
    // Content that fits is aligned, top to top or left to left; larger content moves only when a
    // gap shows at one end. A content minimum of 20 against a view minimum of 0 gives -20.
    if (Size(c, axis) <= Size(v, axis)) {
      move = axis == 1 ? vMax - cMax : vMin - cMin;
    } else if (cMin > vMin) {
      move = vMin - cMin;
    } else if (cMax < vMax) {
      move = vMax - cMax;
    }
  }
  MoveContent(offset);
  return offset;
}

Vec2 ScrollRect::PointerInView(Vec2 screenPoint) const {
  RectTransform* view = viewRect();
  return view ? view->InverseTransformPoint(Vec3{screenPoint}).xy() : screenPoint;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  if (!content) return;
  dragging_ = true;
  velocity_ = {};
  dragLastPointer_ = PointerInView(data.position);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  if (!dragging_) return;
  Vec2 pointer = PointerInView(data.position);
  Vec2 delta = pointer - dragLastPointer_;
  dragLastPointer_ = pointer;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  MoveContent(delta);
  Vec2 stopped = Clamp();
  // Only the distance left after clamping counts towards the speed: a drag of 30 pushed back by 10
  // leaves 20.
  delta += stopped;
  float dt = Time::unscaledDeltaTime();
  // The weight is 0.2 for a frame of 0.02 seconds, so 20 pixels from rest give 200 rather than
  // 1000; from 0.1 seconds on it is 1. A zero frame time is skipped, as it would be the divisor.
  if (dt > 0) velocity_ = Lerp(velocity_, delta / dt, std::min(1.0f, dt * VELOCITY_SMOOTHING));
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

// The next LateUpdate then only records the position, so placement done before it is not reported
// unless MoveContent made it.
void ScrollRect::OnEnable() { hasLastPosition_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* moved = content.Get();
  if (!moved) return;
  float dt = Time::unscaledDeltaTime();
  if (!dragging_ && inertia && dt > 0 && (velocity_.x != 0 || velocity_.y != 0)) {
    // Raising the rate to the frame time makes the decay independent of frame rate: two
    // half-second steps multiply to the same fraction as one full second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (velocity_.Length() < REST_SPEED) velocity_ = {};
    MoveContent(velocity_ * dt);
  } else if (!dragging_ && !inertia) {
    velocity_ = {};
  }
  // Runs on idle frames too, so content or a view that changed size is brought back within the
  // limits.
  Vec2 stopped = Clamp();
  if (stopped.x != 0) velocity_.x = 0;
  if (stopped.y != 0) velocity_.y = 0;

  // Moves made here and moves made from outside (after the first frame) both count.
  Vec3 position = moved->localPosition();
  bool changed = moved_ || (hasLastPosition_ && !(position == lastContentPosition_));
  lastContentPosition_ = position;
  hasLastPosition_ = true;
  // Cleared before the listeners run, so a move made by a listener is reported in the next frame.
  moved_ = false;
  if (changed) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Configure(const Properties& p) {
  for (auto [key, target] : {std::pair{"content", &content}, std::pair{"viewport", &viewport}}) {
    if (!p.Has(key)) continue;
    std::string path = p.String(key);
    GameObject* found = gameObject()->Find(path);
    auto* rect = found ? found->transform()->As<RectTransform>() : nullptr;
    if (!rect) {
      ReportContentError(p, std::string(key) + ": no UI element at child path \"" + path + "\"");
      continue;
    }
    *target = rect;
  }
  horizontal = p.Bool("horizontal", horizontal);
  vertical = p.Bool("vertical", vertical);
  inertia = p.Bool("inertia", inertia);
  decelerationRate = p.Float("decelerationRate", decelerationRate);
}

}  // namespace engine
