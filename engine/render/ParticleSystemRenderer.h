#pragma once
// Draws the live particles of the ParticleSystem on the same object as quads
// of their size and colour, with the sprite's picture or a soft round dot.
// Particles live in world space, so the object's transform does not move them.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/sprite/Sprite.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
  ENGINE_COMPONENT(ParticleSystemRenderer)

 public:
  ParticleSystemRenderer() = default;

  // Null: the default soft dot.
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

  void Draw(RenderContext& context) const override;
  // Adds "sprite" (a resource path).
  void Configure(const Properties& properties) override;

  // The dot drawn when no sprite is set: white, alpha falling off to the rim.
  static const std::shared_ptr<Texture>& DefaultParticleTexture();

 private:
  std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
