/*
 * Turns a sprite into one textured quad in world space. Draw and bounds both take their corners
 * from LocalCorners and map them with WorldAffine, so the box fits the picture drawn. Draw sets
 * the sort key itself, but leaves the layer and scissor as the caller set them.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"

namespace engine {
namespace {

// Corners lower-left, lower-right, upper-right, upper-left in local units.
void LocalCorners(const Sprite& sprite, bool flipX, bool flipY, Vec2 (&corners)[4]) {
  Rect b = sprite.bounds();
  float x0 = b.x, x1 = b.xMax(), y0 = b.y, y1 = b.yMax();
  // Negating both edges mirrors about local zero: -1 to 3 becomes 1 to -3. The texture coordinates
  // keep their corner order, which is what mirrors the picture.
  if (flipX) x0 = -x0, x1 = -x1;
  if (flipY) y0 = -y0, y1 = -y1;
  corners[0] = {x0, y0}, corners[1] = {x1, y0}, corners[2] = {x1, y1}, corners[3] = {x0, y1};
}

}  // namespace

Rect SpriteRenderer::bounds() const {
  Affine2 toWorld = WorldAffine(*transform());
  if (!sprite_) return {toWorld.origin.x, toWorld.origin.y, 0, 0};
  Vec2 corners[4];
  LocalCorners(*sprite_, flipX_, flipY_, corners);
  // Starts from a real corner, since starting at zero would stretch the box to the world origin. A
  // unit square turned by 45 degrees gets a box about 1.41 wide.
  Vec2 lo = toWorld.Apply(corners[0]), hi = lo;
  for (Vec2 corner : corners) {
    Vec2 p = toWorld.Apply(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::Draw(RenderContext& context) const {
  if (!sprite_ || color_.a <= 0) return;
  Affine2 toWorld = WorldAffine(*transform());
  Vec2 corners[4];
  LocalCorners(*sprite_, flipX_, flipY_, corners);
  Rect uv = sprite_->uvRect();
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
  Color32 tint = Color32::From(color_);
  Vertex quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = {toWorld.Apply(corners[i]), uvs[i], tint};
  // Must precede AddQuad, which copies the key into the item.
  context.SetSortKey(sortKey());
  context.AddQuad(quad, sprite_->texture().get(), materialOrNull(), &propertyBlock());
}

void SpriteRenderer::Configure(const Properties& properties) {
  Renderer::Configure(properties);
  if (properties.Has("sprite")) {
    std::string path = properties.String("sprite");
    // A failed load also drops the sprite held before.
    sprite_ = Resources::Load<Sprite>(path);
    // A missing picture shows nothing; the object is still made.
    if (!sprite_) LogWarning(properties.Context() + ": no sprite \"" + path + "\"");
  }
  color_ = properties.ColorValue("color", color_);
  flipX_ = properties.Bool("flipX", flipX_);
  flipY_ = properties.Bool("flipY", flipY_);
}

}  // namespace engine
