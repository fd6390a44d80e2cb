#pragma once
// Transform: the object's place in 2D with depth kept. Rotation is in degrees
// about z; world values are composed through the parent chain on request.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
  ENGINE_COMPONENT(Transform)

 public:
  Transform() = default;

  virtual Vec3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vec3 position) { localPosition_ = position; }
  virtual float localRotation() const { return localRotation_; }
  virtual void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  virtual Vec3 localScale() const { return localScale_; }
  virtual void SetLocalScale(Vec3 scale) { localScale_ = scale; }

  Vec3 position() const;
  void SetPosition(Vec3 position);
  float rotation() const;
  void SetRotation(float degrees);
  // The product of the scales up the chain (exact without rotated non-uniform parents).
  Vec3 lossyScale() const;

  // From this transform's local space to world space, and back.
  Vec3 TransformPoint(Vec3 point) const;
  Vec3 InverseTransformPoint(Vec3 point) const;
  // The local point through this transform alone (parent space).
  Vec3 ToParentSpace(Vec3 point) const;
  Vec3 FromParentSpace(Vec3 point) const;

  Transform* parent() const;

 private:
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
