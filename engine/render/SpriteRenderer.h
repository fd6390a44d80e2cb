#pragma once
// Draws a sprite at its object's transform, tinted by `color`, optionally
// mirrored about the pivot.
#include <memory>

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
  ENGINE_COMPONENT(SpriteRenderer)

 public:
  SpriteRenderer() = default;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // The sprite's rectangle in world units (axis-aligned around a rotated
  // sprite); empty at the object's position without a sprite.
  Rect bounds() const;

  void Draw(RenderContext& context) const override;
  // Adds "sprite" (a resource path), "color", "flipX", "flipY".
  void Configure(const Properties& properties) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
