#pragma once
// Closed paths, each one-sided: a path collides on the right of its
// direction, so a clockwise path holds bodies and drops inside it while
// things outside pass in. Made from a sprite, the paths are its traced
// outline (opaque side solid), which makes a picture a container. A collider
// added with no paths to an object that shows a sprite traces that sprite
// when it wakes (see SetSpriteLookup).
#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/OutlineTracer.h"

namespace engine {

class GameObject;
class Sprite;

class PolygonCollider2D : public Collider2D {
  ENGINE_COMPONENT(PolygonCollider2D)

 public:
  PolygonCollider2D() = default;
  // The outline of the sprite as drawn by a renderer on the same object.
  explicit PolygonCollider2D(const std::shared_ptr<const Sprite>& sprite, const OutlineOptions& options = {});

  int pathCount() const { return static_cast<int>(paths_.size()); }
  const std::vector<Vec2>& GetPath(int index) const;
  void SetPath(int index, std::vector<Vec2> points);
  void SetPathCount(int count);
  const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
  void SetPaths(std::vector<std::vector<Vec2>> paths);

  // Replaces the paths with the sprite's traced outline.
  void CreateFromSprite(const Sprite& sprite, const OutlineOptions& options = {});

  // How a waking collider finds the sprite its object shows. The module that
  // draws sprites sets it (physics knows no renderers); without it, or when
  // it finds no sprite, the collider keeps its paths.
  using SpriteLookup = std::function<std::shared_ptr<const Sprite>(const GameObject&)>;
  static void SetSpriteLookup(SpriteLookup lookup);

  void Awake() override;

  // "points": [x0, y0, x1, y1, ...] as the only path.
  void Configure(const Properties& properties) override;
  void CollectShapes(ColliderShapeSink& sink) const override;

 private:
  std::vector<std::vector<Vec2>> paths_;
};

}  // namespace engine
