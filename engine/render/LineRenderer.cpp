/*
 * Builds the triangles of a polyline anew at every draw. Draw brings the points into world space,
 * measures the running length along them, emits a quad for each segment and hands the whole line
 * over in one AddTriangles call. The setters and Configure only change the stored points and
 * style, so an edit shows at the next Draw.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/base/Assert.h"
#include "engine/core/Properties.h"
#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  // Checked before the cast, since a negative count would turn into a huge unsigned size.
  ENGINE_ASSERT(count >= 0, "a line cannot have a negative number of points");
  positions_.resize(static_cast<std::size_t>(count));
}

Vec3 LineRenderer::GetPosition(int index) const {
  ENGINE_ASSERT(index >= 0 && index < positionCount(), "GetPosition outside the line's points");
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  ENGINE_ASSERT(index >= 0 && index < positionCount(), "SetPosition outside the line's points");
  positions_[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::Draw(RenderContext& context) const {
  if (positions_.size() < 2) return;
  std::vector<Vec2> points;
  points.reserve(positions_.size() + 1);
  Affine2 toWorld = useWorldSpace_ ? Affine2{} : WorldAffine(*transform());
  for (Vec3 p : positions_) points.push_back(toWorld.Apply(p.xy()));
  // Repeating the first point makes the closing segment an ordinary one: it counts towards the
  // length, so the end width and colour are reached back at the start.
  if (loop_) points.push_back(points.front());

  // Distance from the first point to each point. Points (0,0), (3,0), (3,4) give 0, 3, 7, so the
  // middle one is blended at 3/7 rather than at one half.
  std::vector<float> along(points.size(), 0.0f);
  for (std::size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + (points[i] - points[i - 1]).Length();
  float total = along.back() > 0 ? along.back() : 1.0f;

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i], b = points[i + 1], d = b - a;
    float length = d.Length();
    // Repeated points have no direction to divide by; skipping them leaves no gap because the
    // neighbouring segments meet at that same spot.
    if (length <= 0) continue;
    Vec2 normal{-d.y / length, d.x / length};
    float ta = along[i] / total, tb = along[i + 1] / total;
    Vec2 na = normal * (Lerp(startWidth_, endWidth_, ta) * 0.5f);
    Vec2 nb = normal * (Lerp(startWidth_, endWidth_, tb) * 0.5f);
    Color32 ca = Color32::From(Lerp(startColor_, endColor_, ta));
    Color32 cb = Color32::From(Lerp(startColor_, endColor_, tb));
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a - na, {ta, 0}, ca});
    vertices.push_back({b - nb, {tb, 0}, cb});
    vertices.push_back({b + nb, {tb, 1}, cb});
    vertices.push_back({a + na, {ta, 1}, ca});
    // Two triangles share the diagonal from corner 0 to corner 2. The second quad has base 4 and
    // gets 4, 5, 6, 6, 7, 4.
    for (std::uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + k);
  }
  context.SetSortKey(sortKey());
  context.AddTriangles(vertices, indices, nullptr, materialOrNull(), &propertyBlock());
}

void LineRenderer::Configure(const Properties& properties) {
  Renderer::Configure(properties);
  if (properties.Has("positions")) {
    std::vector<float> flat = properties.Floats("positions");
    positions_.clear();
    // Takes whole triples only: seven numbers make two points and the last number is dropped.
    for (std::size_t i = 0; i + 2 < flat.size(); i += 3) positions_.push_back({flat[i], flat[i + 1], flat[i + 2]});
  }
  useWorldSpace_ = properties.Bool("useWorldSpace", useWorldSpace_);
  loop_ = properties.Bool("loop", loop_);
  startWidth_ = properties.Float("startWidth", startWidth_);
  endWidth_ = properties.Float("endWidth", endWidth_);
  startColor_ = properties.ColorValue("startColor", startColor_);
  endColor_ = properties.ColorValue("endColor", endColor_);
}

}  // namespace engine
