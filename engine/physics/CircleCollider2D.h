#pragma once
// A circle of `radius` around `offset`; a non-uniform scale uses its larger axis.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  ENGINE_COMPONENT(CircleCollider2D)

 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : radius_(radius) {}

  float radius() const { return radius_; }
  void SetRadius(float radius);

  void Configure(const Properties& properties) override;
  void CollectShapes(ColliderShapeSink& sink) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
