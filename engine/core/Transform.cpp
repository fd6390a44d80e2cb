/*
 * Converts points, rotations and scales between a transform's local space and the world by walking
 * the parent chain, which is read from the owning GameObject and not stored here. Going outward
 * applies each level's ParentMap from this transform up to the root; going inward undoes them from
 * the root down. World setters convert to local values and store them through the virtual local
 * setters.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
Vec2 Rotate(Vec2 v, float cosine, float sine) { return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine}; }
Vec2 Rotate(Vec2 v, float degrees) { return Rotate(v, std::cos(Radians(degrees)), std::sin(Radians(degrees))); }
// A scale of 0 has no inverse, so that axis collapses to 0 instead of becoming infinite or NaN.
float Divide(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

Transform::ParentMap::ParentMap(Vec3 scaleIn, Vec3 offsetIn, float degrees)
    : scale(scaleIn), offset(offsetIn), cosine(std::cos(Radians(degrees))), sine(std::sin(Radians(degrees))) {}

const Transform::ParentMap& Transform::CurrentParentMap() const {
  // The stamp starts at UNKNOWN_CHANGE, so the first call builds the map even for a transform
  // never changed.
  if (parentMapStamp_ != changeStamp_ || typeid(*this) != typeid(Transform)) {
    parentMap_ = ParentMap(localScale(), localPosition(), localRotation());
    parentMapStamp_ = changeStamp_;
  }
  return parentMap_;
}

Transform* Transform::parent() const {
  GameObject* owner = gameObject();
  return owner && owner->parent() ? owner->parent()->transform() : nullptr;
}

Vec3 Transform::ToParentSpace(Vec3 point) const { return CurrentParentMap()(point); }

Vec3 Transform::FromParentSpace(Vec3 point) const {
  const Vec3 scale = localScale();
  const Vec3 offset = localPosition();
  // Undoes the map in reverse order: offset, turn, scale. With scale 2, turn 90 and offset (10,
  // 0), local (1, 0) maps to (10, 2); back, (0, 2) turns to (2, 0) and divides to (1, 0).
  const Vec2 turned = Rotate({point.x - offset.x, point.y - offset.y}, -localRotation());
  return {Divide(turned.x, scale.x), Divide(turned.y, scale.y), Divide(point.z - offset.z, scale.z)};
}

Vec3 Transform::TransformPoint(Vec3 point) const {
  TransformPoints({&point, 1});
  return point;
}

void Transform::TransformPoints(std::span<Vec3> points) const {
  for (const Transform* t = this; t; t = t->parent()) {
    const ParentMap& map = t->CurrentParentMap();
    for (Vec3& point : points) point = map(point);
  }
}

Vec3 Transform::InverseTransformPoint(Vec3 point) const {
  const Transform* up = parent();
  // The recursion reaches the root first, so each level receives a point already in its parent's
  // space.
  return FromParentSpace(up ? up->InverseTransformPoint(point) : point);
}

Vec3 Transform::position() const {
  const Transform* up = parent();
  return up ? up->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vec3 position) {
  const Transform* up = parent();
  SetLocalPosition(up ? up->InverseTransformPoint(position) : position);
}

float Transform::rotation() const {
  float degrees = 0;
  for (const Transform* t = this; t; t = t->parent()) degrees += t->localRotation();
  return degrees;
}

void Transform::SetRotation(float degrees) {
  const Transform* up = parent();
  SetLocalRotation(up ? degrees - up->rotation() : degrees);
}

Vec3 Transform::lossyScale() const {
  Vec3 scale{1, 1, 1};
  for (const Transform* t = this; t; t = t->parent()) {
    const Vec3 own = t->localScale();
    scale = {scale.x * own.x, scale.y * own.y, scale.z * own.z};
  }
  return scale;
}

std::uint64_t Transform::NewestChangeInChain(const Transform* written, std::uint64_t writtenStamp) const {
  std::uint64_t newest = 0;
  for (const Transform* t = this; t; t = t->parent()) {
    if (typeid(*t) != typeid(Transform)) return UNKNOWN_CHANGE;
    // With stamp 7 here and 5 on the parent, passing this transform and 7 returns 5; once it is
    // stamped 8, the result is 8.
    if (t != written || t->changeStamp_ != writtenStamp) newest = std::max(newest, t->changeStamp_);
  }
  return newest;
}

}  // namespace engine
