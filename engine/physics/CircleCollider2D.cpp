/*
 * Describes one circle at the inherited offset and rebuilds it when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Properties.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::Configure(const Properties& properties) {
  radius_ = properties.Float("radius", radius_);
  // Comes last, as it rebuilds with the radius read above.
  ConfigureCommon(properties);
}

void CircleCollider2D::CollectShapes(ColliderShapeSink& sink) const { sink.AddCircle(offset(), radius_); }

}  // namespace engine
