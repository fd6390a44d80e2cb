#pragma once
// Transform: the object's place in 2D with depth kept. Rotation is in degrees
// about z; world values are composed through the parent chain on request.
#include <cstdint>
#include <span>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
  ENGINE_COMPONENT(Transform)

 public:
  Transform() = default;

  virtual Vec3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    MarkMoved();
  }
  virtual float localRotation() const { return localRotation_; }
  virtual void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkChanged();
  }
  virtual Vec3 localScale() const { return localScale_; }
  virtual void SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    MarkChanged();
  }

  Vec3 position() const;
  void SetPosition(Vec3 position);
  float rotation() const;
  void SetRotation(float degrees);
  // The product of the scales up the chain (exact without rotated non-uniform parents).
  Vec3 lossyScale() const;

  // From this transform's local space to world space, and back.
  Vec3 TransformPoint(Vec3 point) const;
  Vec3 InverseTransformPoint(Vec3 point) const;
  // TransformPoint of each point, walking the chain once for all of them.
  void TransformPoints(std::span<Vec3> points) const;
  // The local point through this transform alone (parent space).
  Vec3 ToParentSpace(Vec3 point) const;
  Vec3 FromParentSpace(Vec3 point) const;

  Transform* parent() const;

  // Change stamps let a reader that keeps a copy of a pose (the physics
  // world) skip the transforms that did not move. Every set of the local
  // pose or scale, and every change of parent, takes a fresh stamp from one
  // rising counter. All but a new local position also change the shape of
  // the local space (its turn and scale in the world), which a move of the
  // transform or of its parents only carries along.
  std::uint64_t changeStamp() const { return changeStamp_; }
  void MarkChanged() { changeStamp_ = shapeStamp_ = ++latestStamp_; }
  void MarkMoved() { changeStamp_ = ++latestStamp_; }
  static std::uint64_t LatestChangeStamp() { return latestStamp_; }
  // The newest stamp of this transform and its parents, so a move of any of
  // them shows; UNKNOWN_CHANGE when one of them derives its pose from
  // elsewhere (a RectTransform follows its parent's rect) and may have moved
  // without a stamp. The stamp of `written` counts only when it is not
  // `writtenStamp`: the reader's own write does not count as a change.
  static constexpr std::uint64_t UNKNOWN_CHANGE = UINT64_MAX;
  std::uint64_t NewestChangeInChain(const Transform* written = nullptr, std::uint64_t writtenStamp = 0) const;

 private:
  friend class ParentChain;

  // The local pose as a map into the parent's space: scale, turn, offset.
  struct ParentMap {
    ParentMap() = default;
    ParentMap(Vec3 scale, Vec3 offset, float degrees);
    // Inline: the physics sync maps every collider through its chain each step.
    Vec3 operator()(Vec3 point) const {
      const float x = point.x * scale.x, y = point.y * scale.y;
      return {x * cosine - y * sine + offset.x, x * sine + y * cosine + offset.y, point.z * scale.z + offset.z};
    }
    Vec3 scale{1, 1, 1}, offset;
    float cosine = 1, sine = 0;
  };
  // A plain transform keeps its map until its pose changes; one that derives
  // its pose (a RectTransform) makes it afresh each time.
  const ParentMap& CurrentParentMap() const;

  static inline std::uint64_t latestStamp_ = 0;
  std::uint64_t changeStamp_ = 0;
  std::uint64_t shapeStamp_ = 0;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  mutable ParentMap parentMap_;
  mutable std::uint64_t parentMapStamp_ = UNKNOWN_CHANGE;  // the change stamp parentMap_ was made at
};

}  // namespace engine
