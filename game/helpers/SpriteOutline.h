#pragma once
// Switches the outline of the sprite on its own object: while enabled the
// renderer's per-renderer values ask the outline material for "_Outline" 1 in
// `color`; disabled, "_Outline" 0.
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

class SpriteOutline : public engine::Behaviour {
  ENGINE_COMPONENT(SpriteOutline)

 public:
  static constexpr const char* OUTLINE = "_Outline";
  static constexpr const char* OUTLINE_COLOR = "_OutlineColor";

  // Keys: color.
  void Configure(const engine::Properties& properties) override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  engine::Color color = engine::Color::White();

 private:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
};
