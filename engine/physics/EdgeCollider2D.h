#pragma once
// An open polyline through `points` (shifted by `offset`) that collides on
// both sides.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
  ENGINE_COMPONENT(EdgeCollider2D)

 public:
  EdgeCollider2D() = default;
  explicit EdgeCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  int pointCount() const { return static_cast<int>(points_.size()); }

  // "points": [x0, y0, x1, y1, ...]
  void Configure(const Properties& properties) override;
  void CollectShapes(ColliderShapeSink& sink) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
