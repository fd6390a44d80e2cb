/*
 * Keeps a collider's closed paths and hands them, moved by the collider's offset, to a sink that
 * builds the physics shapes. Paths come from the caller, from a "points" property or from tracing
 * a sprite's outline. The path setters and CreateFromSprite end with ShapeChanged, so the base
 * class learns of the new geometry. The sprite lookup is one function shared by all colliders, and
 * Awake uses it only when it is set and there are no paths yet.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/sprite/Sprite.h"

namespace engine {
namespace {
PolygonCollider2D::SpriteLookup& Lookup() {
  static PolygonCollider2D::SpriteLookup lookup;
  return lookup;
}
}  // namespace

void PolygonCollider2D::SetSpriteLookup(SpriteLookup lookup) { Lookup() = std::move(lookup); }

void PolygonCollider2D::Awake() {
  // Paths given by the constructor, a setter or Configure win over the sprite's outline.
  if (!paths_.empty() || !Lookup()) return;
  if (std::shared_ptr<const Sprite> sprite = Lookup()(*gameObject())) paths_ = TraceSpriteOutline(*sprite);
}

PolygonCollider2D::PolygonCollider2D(const std::shared_ptr<const Sprite>& sprite, const OutlineOptions& options) {
  if (sprite) paths_ = TraceSpriteOutline(*sprite, options);
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
  ENGINE_ASSERT(index >= 0 && index < pathCount(), "GetPath index outside 0..pathCount - 1");
  return paths_[index];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
  ENGINE_ASSERT(index >= 0 && index < pathCount(), "SetPath index outside 0..pathCount - 1 (SetPathCount first)");
  paths_[index] = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::SetPathCount(int count) {
  ENGINE_ASSERT(count >= 0, "a path count cannot be negative");
  // Growing adds empty paths at the end, to be filled with SetPath; shrinking drops the last ones.
  paths_.resize(count);
  ShapeChanged();
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vec2>> paths) {
  paths_ = std::move(paths);
  ShapeChanged();
}

void PolygonCollider2D::CreateFromSprite(const Sprite& sprite, const OutlineOptions& options) {
  paths_ = TraceSpriteOutline(sprite, options);
  if (paths_.empty())
    LogWarning("PolygonCollider2D: sprite \"" + sprite.name() + "\" has no opaque pixels to outline" +
               (gameObject() ? " (on " + gameObject()->name() + ")" : std::string()));
  ShapeChanged();
}

void PolygonCollider2D::Configure(const Properties& properties) {
  if (properties.Has("points")) {
    std::vector<float> values = properties.Floats("points");
    // Six numbers make the smallest polygon: 0, 0, 1, 0, 1, 1 is a triangle. With 7 numbers the
    // last x would have no y, so the whole list is refused and the old paths stay.
    if (values.size() % 2 != 0 || values.size() < 6) {
      LogWarning(properties.Context() + ": PolygonCollider2D points need at least three x, y pairs; ignored");
    } else {
      std::vector<Vec2> path;
      for (std::size_t i = 0; i < values.size(); i += 2) path.push_back({values[i], values[i + 1]});
      paths_ = {std::move(path)};
    }
  }
  ConfigureCommon(properties);
}

void PolygonCollider2D::CollectShapes(ColliderShapeSink& sink) const {
  // One buffer serves every path and is cleared for each, so a sink must not hold on to it after
  // AddLoop returns. The stored paths stay without the offset.
  std::vector<Vec2> shifted;
  for (const auto& path : paths_) {
    shifted.clear();
    for (Vec2 p : path) shifted.push_back(p + offset());
    sink.AddLoop(shifted);
  }
}

}  // namespace engine
