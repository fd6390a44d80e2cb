#pragma once
// RectTransform: a Transform whose position follows anchors in the parent's
// rect. The stored state is the anchoring (anchors, pivot, anchoredPosition,
// sizeDelta) plus depth; localPosition is derived from it on every read, so a
// parent that changes size carries its children with it. Under a parent that
// is not a RectTransform the parent's rect is empty and anchoredPosition is
// the local position. Adding a RectTransform to an object keeps the old local
// position (so anchoredPosition is measured from the default centred
// anchors), and changing anchors keeps anchoredPosition: set anchors first,
// then anchoredPosition.
#include <array>

#include "engine/core/Transform.h"
#include "engine/ui/RectLayout.h"

namespace engine {

class RectTransform : public Transform {
  ENGINE_COMPONENT(RectTransform)

 public:
  RectTransform() = default;

  Vec2 anchorMin() const { return anchoring_.anchorMin; }
  void SetAnchorMin(Vec2 anchor) { anchoring_.anchorMin = anchor; }
  Vec2 anchorMax() const { return anchoring_.anchorMax; }
  void SetAnchorMax(Vec2 anchor) { anchoring_.anchorMax = anchor; }
  Vec2 pivot() const { return anchoring_.pivot; }
  void SetPivot(Vec2 pivot) { anchoring_.pivot = pivot; }
  Vec2 anchoredPosition() const { return anchoring_.anchoredPosition; }
  void SetAnchoredPosition(Vec2 position) { anchoring_.anchoredPosition = position; }
  Vec3 anchoredPosition3D() const { return {anchoring_.anchoredPosition, depth_}; }
  void SetAnchoredPosition3D(Vec3 position);
  Vec2 sizeDelta() const { return anchoring_.sizeDelta; }
  void SetSizeDelta(Vec2 size) { anchoring_.sizeDelta = size; }
  // See RectAnchoring::maxAspect; the offsets below describe the rect before
  // it is narrowed.
  float maxAspect() const { return anchoring_.maxAspect; }
  void SetMaxAspect(float aspect) { anchoring_.maxAspect = aspect; }
  const RectAnchoring& anchoring() const { return anchoring_; }

  // The lower-left and upper-right corners relative to the anchors.
  Vec2 offsetMin() const;
  void SetOffsetMin(Vec2 offset);
  Vec2 offsetMax() const;
  void SetOffsetMax(Vec2 offset);

  // Sets the size along one axis (0 = x, 1 = y) whatever the anchors stretch.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Anchors and pivot at the parent's lower-left corner, covering `area`
  // (parent units measured from that corner): UI built in code.
  void PlaceFromLowerLeft(Rect area) {
    anchoring_.anchorMin = anchoring_.anchorMax = anchoring_.pivot = {0, 0};
    anchoring_.anchoredPosition = {area.x, area.y};
    anchoring_.sizeDelta = {area.width, area.height};
  }

  // The rect in local space, pivot at the origin.
  Rect rect() const;
  // Corners in local and world space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vec3, 4> GetLocalCorners() const;
  std::array<Vec3, 4> GetWorldCorners() const;
  // Whether a world point (a screen point for screen-space canvases) is inside the rect.
  bool ContainsWorldPoint(Vec2 point) const;

  Vec3 localPosition() const override;
  void SetLocalPosition(Vec3 position) override;

  // Keys: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta,
  // maxAspect, z, rotation, scale.
  void Configure(const Properties& properties) override;

  // The rect of the parent when it is a RectTransform, else an empty rect.
  Rect ParentRect() const;

 private:
  RectAnchoring anchoring_;
  float depth_ = 0;
};

}  // namespace engine
