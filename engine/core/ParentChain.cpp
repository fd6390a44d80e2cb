/*
 * Caches what siblings share, keyed on their parent pointer: Reach gathers the stamps, and ToWorld
 * collects the maps on first use.
 */
#include "engine/core/ParentChain.h"

#include <algorithm>
#include <typeinfo>

namespace engine {

namespace {
// Compares the exact type, so any Transform subclass counts as not plain.
bool IsPlain(const Transform& t) { return typeid(t) == typeid(Transform); }
}  // namespace

void ParentChain::Reach(const Transform& child) {
  const Transform* parent = child.parent();
  if (read_ && parent == parent_) return;
  read_ = true;
  parent_ = parent;
  plain_ = true;
  newestChange_ = newestShapeChange_ = 0;
  mapsRead_ = false;
  for (const Transform* t = parent; t; t = t->parent()) {
    if (!IsPlain(*t)) {
      plain_ = false;
      // The stamps are incomplete here, but plain_ being false keeps them from being read.
      return;
    }
    newestChange_ = std::max(newestChange_, t->changeStamp_);
    newestShapeChange_ = std::max(newestShapeChange_, t->shapeStamp_);
  }
}

std::uint64_t ParentChain::NewestChange(const Transform& child) const {
  if (!plain_ || !IsPlain(child)) return Transform::UNKNOWN_CHANGE;
  return std::max(newestChange_, child.changeStamp_);
}

std::uint64_t ParentChain::NewestShapeChange(const Transform& child) const {
  if (!plain_ || !IsPlain(child)) return Transform::UNKNOWN_CHANGE;
  return std::max(newestShapeChange_, child.shapeStamp_);
}

Vec3 ParentChain::ToWorld(const Transform& child, Vec3 point) {
  if (!plain_) return child.TransformPoint(point);
  // Read on demand, so callers that want only stamps do not pay for maps.
  if (!mapsRead_) {
    maps_.clear();
    for (const Transform* t = parent_; t; t = t->parent()) maps_.push_back(t->CurrentParentMap());
    mapsRead_ = true;
  }
  // The child's own map comes first, then its parent's and so on up; the maps do not commute.
  point = child.CurrentParentMap()(point);
  for (const Transform::ParentMap& map : maps_) point = map(point);
  return point;
}

}  // namespace engine
