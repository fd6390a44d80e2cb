/*
 * Passes its points, each moved by the inherited offset, to the sink as an open polyline; they
 * come from code or from a flat list of numbers.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/base/Log.h"
#include "engine/core/Properties.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::Configure(const Properties& properties) {
  if (properties.Has("points")) {
    std::vector<float> values = properties.Floats("points");
    // Four values make one segment: 0, 0, 2, 1 runs from (0, 0) to (2, 1). A rejected list leaves
    // points_ alone, and the common settings are still read.
    if (values.size() % 2 != 0 || values.size() < 4) {
      LogWarning(properties.Context() + ": EdgeCollider2D points need at least two x, y pairs; kept the default");
    } else {
      points_.clear();
      for (std::size_t i = 0; i < values.size(); i += 2) points_.push_back({values[i], values[i + 1]});
    }
  }
  ConfigureCommon(properties);
}

void EdgeCollider2D::CollectShapes(ColliderShapeSink& sink) const {
  std::vector<Vec2> shifted;
  shifted.reserve(points_.size());
  for (Vec2 p : points_) shifted.push_back(p + offset());
  sink.AddSegments(shifted);
}

}  // namespace engine
