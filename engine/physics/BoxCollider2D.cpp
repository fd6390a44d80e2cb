/*
 * Turns the size and the inherited offset into a four-cornered polygon, and has the shapes rebuilt
 * when the size really changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Properties.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::Configure(const Properties& properties) {
  size_ = properties.Vector2("size", size_);
  // Comes last because it rebuilds the shapes, which must already see the new size.
  ConfigureCommon(properties);
}

void BoxCollider2D::CollectShapes(ColliderShapeSink& sink) const {
  Vec2 half = size_ * 0.5f, c = offset();
  const Vec2 corners[4] = {{c.x - half.x, c.y - half.y},
                           {c.x + half.x, c.y - half.y},
                           {c.x + half.x, c.y + half.y},
                           {c.x - half.x, c.y + half.y}};
  sink.AddConvexPolygon(corners);
}

}  // namespace engine
