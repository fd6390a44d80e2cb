#pragma once
// ScrollRect: drags its content inside a viewport, clamped so the content
// always covers the viewport (content shorter than the viewport rests at its
// top or left), with inertia after release. Normalised positions run from 0
// (bottom / left) to 1 (top / right). onValueChanged reports the normalised
// position once per frame in which the content moved, however it was moved.
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Behaviour, public IDragHandler {
  ENGINE_COMPONENT(ScrollRect)

 public:
  static constexpr float DEFAULT_DECELERATION_RATE = 0.135f;

  Ref<RectTransform> content;
  // Empty: the scroll rect's own rect is the viewport.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  // Fraction of the speed left after one second.
  float decelerationRate = DEFAULT_DECELERATION_RATE;
  UiEvent<Vec2> onValueChanged;

  RectTransform* viewRect() const;
  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  // Clamped to 0..1.
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  // Scrolls the content so that `element`'s top meets the viewport's top, or
  // as near as the content's limits allow.
  void ScrollTopTo(const RectTransform& element);
  // Pixels per second in the viewport's space.
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Keys: content, viewport (child paths), horizontal, vertical, inertia, decelerationRate.
  void Configure(const Properties& properties) override;

 private:
  // The content's and the viewport's rects in the viewport's local space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;
  // Moves the content by a vector of the viewport's space.
  void MoveContent(Vec2 delta);
  // Brings the content back inside the limits; returns the move made.
  Vec2 Clamp();
  Vec2 PointerInView(Vec2 screenPoint) const;
  void SetNormalized(int axis, float value);
  float Normalized(int axis) const;

  bool dragging_ = false;
  Vec2 velocity_;
  Vec2 dragStartPointer_;
  Vec2 dragLastPointer_;
  Vec3 lastContentPosition_;
  bool hasLastPosition_ = false;
  bool moved_ = false;  // MoveContent moved it since the last report
};

}  // namespace engine
