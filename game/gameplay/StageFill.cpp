/*
 * Measures how full the shape looks against how full it is scored. The first and last drawn rows
 * of the sprite are found in its pixels and carried into world space, where the liquid surface is
 * placed between them. The row scan is kept from call to call until the shape's sprite changes.
 */
#include "game/gameplay/StageFill.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sprite/Sprite.h"
#include "game/gameplay/PopupIngame.h"
#include "game/stage/Water.h"

namespace {

// The collider and the mask take a pixel from half coverage on.
constexpr int DRAWN_ALPHA = 128;

struct Rows {
  int first = -1, last = -1;  // bottom-up, inside the sprite's rect
};

// Stays at -1 for both rows when no pixel is opaque enough, which the caller takes as nothing to
// measure.
Rows DrawnRows(const engine::Sprite& sprite) {
  const engine::Texture& texture = *sprite.texture();
  const engine::Rect rect = sprite.rect();
  const int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
  const int width = static_cast<int>(rect.width), height = static_cast<int>(rect.height);
  const auto pixels = texture.pixels();
  Rows rows;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Four bytes per pixel with alpha last, offset by the sprite's corner within its texture.
      const std::size_t alpha = (static_cast<std::size_t>(y0 + y) * texture.width() + (x0 + x)) * 4 + 3;
      if (pixels[alpha] >= DRAWN_ALPHA) {
        if (rows.first < 0) rows.first = y;
        rows.last = y;
        break;
      }
    }
  }
  return rows;
}

}  // namespace

// A score of 1.2 with 0.9 visible gives 0.1, not 0.3.
float StageFill::Gap() const { return std::fabs(visible - std::min(scored, 1.0f)); }

StageFill MeasureStageFill(const PopupIngame& session) {
  const engine::SpriteRenderer* shape = session.itemShape.Get();
  const Water* liquid = session.liquidSolid.Get();
  if (!shape || !liquid || !shape->sprite() || session.heightShape <= 0) return {};
  const engine::Sprite& sprite = *shape->sprite();
  // A pour measures every frame against the same picture.
  static std::weak_ptr<const engine::Sprite> measured;
  static Rows rows;
  // The weak pointer does not keep the sprite alive. Once it expires it yields null, which differs
  // from the sprite checked above, so the rows are scanned again.
  if (measured.lock() != shape->sprite()) {
    rows = DrawnRows(sprite);
    measured = shape->sprite();
  }
  if (rows.first < 0) return {};
  // Sprite pixels to world: the rect's bottom row sits at -pivot.y of its height.
  const engine::Rect bounds = sprite.bounds();
  const float ppu = sprite.pixelsPerUnit();
  const engine::Transform& place = *shape->transform();
  const float bottom = place.TransformPoint({0, bounds.y + rows.first / ppu, 0}).y;
  // The extra 1 reaches the last row's upper edge: rows 10 to 109 at 100 pixels per unit span 1.0
  // before scaling.
  const float top = place.TransformPoint({0, bounds.y + (rows.last + 1) / ppu, 0}).y;
  const float surface = liquid->transform()->position().y;
  StageFill fill;
  fill.scored = session.posY / session.heightShape;
  fill.visible = std::clamp((surface - bottom) / (top - bottom), 0.0f, 1.0f);
  return fill;
}
