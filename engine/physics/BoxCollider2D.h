/*
 * Keeps only the size of the box; offset, material and trigger settings live in the base class,
 * and CollectShapes combines size and offset.
 */
#pragma once
// A rectangle of `size` centred on `offset`.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D)

 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size) : size_(size) {}

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

  void Configure(const Properties& properties) override;
  void CollectShapes(ColliderShapeSink& sink) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
