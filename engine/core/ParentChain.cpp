/*
 * Walks from the parent up to the root for the newest stamps; the maps are collected only when a
 * first point needs them.
 */
#include "engine/core/ParentChain.h"

#include <algorithm>

namespace engine {

void ParentChain::Read(const Transform* parent) {
  read_ = true;
  parent_ = parent;
  plain_ = true;
  newestChange_ = newestShapeChange_ = 0;
  mapsRead_ = false;
  for (const Transform* t = parent; t; t = t->parent()) {
    if (!IsPlain(*t)) {
      plain_ = false;
      // The stamps stay partial here; readers check plain_ before using them.
      return;
    }
    newestChange_ = std::max(newestChange_, t->changeStamp_);
    newestShapeChange_ = std::max(newestShapeChange_, t->shapeStamp_);
  }
}

Vec3 ParentChain::ToWorld(const Transform& child, Vec3 point) {
  if (!plain_) return child.TransformPoint(point);
  if (!mapsRead_) {
    maps_.clear();
    for (const Transform* t = parent_; t; t = t->parent()) maps_.push_back(t->CurrentParentMap());
    mapsRead_ = true;
  }
  // The child's own map must come first, then the parent's and so on up.
  point = child.CurrentParentMap()(point);
  for (const Transform::ParentMap& map : maps_) point = map(point);
  return point;
}

}  // namespace engine
