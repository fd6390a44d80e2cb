#pragma once
// The chain above a run of sibling transforms, read once for all of them:
// its newest change and shape change, and its maps into the world. A
// sibling then costs its own part only, with the same arithmetic as
// Transform's own walks. Valid while no transform in the chain changes.
#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class ParentChain {
 public:
  // Reads the chain above `child` unless it is the one read last. Inline, as
  // are the stamps: the physics asks them for every collider every step.
  void Reach(const Transform& child) {
    const Transform* parent = child.parent();
    if (!read_ || parent != parent_) Read(parent);
  }
  // For the child last reached: what child.NewestChangeInChain() gives, the
  // same for changes of shape only (turns and scales), and what
  // child.TransformPoint(point) gives.
  std::uint64_t NewestChange(const Transform& child) const {
    if (!plain_ || !IsPlain(child)) return Transform::UNKNOWN_CHANGE;
    return std::max(newestChange_, child.changeStamp_);
  }
  std::uint64_t NewestShapeChange(const Transform& child) const {
    if (!plain_ || !IsPlain(child)) return Transform::UNKNOWN_CHANGE;
    return std::max(newestShapeChange_, child.shapeStamp_);
  }
  Vec3 ToWorld(const Transform& child, Vec3 point);

 private:
  static bool IsPlain(const Transform& t) { return typeid(t) == typeid(Transform); }
  void Read(const Transform* parent);

  bool read_ = false;
  const Transform* parent_ = nullptr;
  bool plain_ = true;  // no transform in it derives its pose
  std::uint64_t newestChange_ = 0;
  std::uint64_t newestShapeChange_ = 0;
  bool mapsRead_ = false;
  std::vector<Transform::ParentMap> maps_;  // from the parent up
};

}  // namespace engine
